#include "shell_database.h"

#include "core/data_helpers.h"
#include "shell/organisation_dialog.h"

#include <QLineEdit>
#include <QTest>

class OrganisationDialog : public ShellDatabase {
protected:
    void SetUp() override
    {
        ShellDatabase::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(MDL_Command_Recordset(
            Con, QStringLiteral("INSERT INTO Setting (Code_Company, Name_Company, Matn, Company_Add, ServerName) "
                                "VALUES (0, '', 'x', 'y', 'Velmaris')"),
            true));
        g_Code_Company = 0;
        g_Name_Company.clear();
    }

    static QVariant settingValue(const char* column)
    {
        return MDL_Find_Data(Con, QStringLiteral("SELECT %1 FROM Setting").arg(QLatin1String(column)));
    }
};

// The name is typed, Enter moves past the read-only version to the save button, and Enter
// there saves: a name with an apostrophe is kept as typed and a new organisation gets a code.
TEST_P(OrganisationDialog, EnterTwiceSavesTheNameAsTypedAndGivesTheOrganisationACode)
{
    frmTSetting dialog;
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("TxT_5"));
    ASSERT_NE(name, nullptr);
    name->setFocus();
    const QString typed = QStringLiteral("خيريه امام علي's");
    name->setText(typed);
    QTest::keyClick(name, Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), dialog.findChild<QWidget*>(QStringLiteral("cmdSave")));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

    EXPECT_EQ(settingValue("Name_Company").toString(), typed);
    EXPECT_EQ(settingValue("Code_Company").toInt(), 1);
    EXPECT_EQ(settingValue("Matn").toString(), QString());
    EXPECT_EQ(g_Code_Company, 1);
    EXPECT_EQ(g_Name_Company, typed);
}

TEST_P(OrganisationDialog, AnEmptyNameSavesNothing)
{
    prompter.answers = {MsgAnswer::Yes};
    frmTSetting dialog;
    dialog.CmdSave_Click();
    EXPECT_EQ(settingValue("Code_Company").toInt(), 0);
    EXPECT_EQ(settingValue("Matn").toString(), QStringLiteral("x"));
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.shown(0).text, QStringLiteral("لطفاً اطلاعات را كامل كنيد"));
}

// A statement that fails half-way takes the ones before it back: the row keeps its old name
// and code, and so does the program.
TEST_P(OrganisationDialog, ASaveThatFailsHalfWayChangesNothing)
{
    prompter.reject({"frmError"});
    ASSERT_TRUE(exec(QStringLiteral("ALTER TABLE Setting DROP COLUMN Company_Add"), {}, Con));
    frmTSetting dialog;
    dialog.TxT[5]->setText(QStringLiteral("خيريه نمونه"));
    dialog.CmdSave_Click();
    EXPECT_EQ(prompter.windowsShown, QStringList{QStringLiteral("frmError")});
    EXPECT_EQ(settingValue("Name_Company").toString(), QString());
    EXPECT_EQ(settingValue("Code_Company").toInt(), 0);
    EXPECT_EQ(g_Code_Company, 0);
    EXPECT_EQ(g_Name_Company, QString());
}

VELMARIS_ON_EVERY_ENGINE(OrganisationDialog);
