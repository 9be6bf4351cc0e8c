// The accounting link's settings: the row written whole, the period refused outside what the
// accounting procedures take, and the program pointed at the period's database at once.
#include "accounting_fixture.h"

#include "accounting/frm_h_setting.h"

#include <QLineEdit>

namespace {

class AccountingSettings : public AccountingDatabase {
protected:
    void SetUp() override
    {
        AccountingDatabase::SetUp();
        prompter.everyAnswer = MsgAnswer::Yes;
    }

    static QVariant stored(const char* column)
    {
        return scalar(QStringLiteral("SELECT %1 FROM K_Setting WHERE ID_SH = 100").arg(QLatin1String(column)));
    }
};

// Period 91 after 94, then 0: the name, the connection and the accounting tables follow at once.
TEST_P(AccountingSettings, PeriodPointsTheProgramAtItsDatabase)
{
    g_DBName_Hesab = MDL_Accounting_Database(91);
    ASSERT_TRUE(MDL_Make_Accounting_Standin(91));
    exec(QStringLiteral("INSERT INTO %1 (Code_H) VALUES ('9191')")
             .arg(MDL_Accounting_Table(Con_H, QStringLiteral("E_RQ_91"), QStringLiteral("Hesab"))));

    struct Case {
        const char* typed;
        int period;
        QString database;
    };
    for (const Case& c : {Case{"91", 91, QStringLiteral("E_RQ_91")}, Case{"0", 0, g_DBName_H}}) {
        SCOPED_TRACE(c.typed);
        frm_H_Setting window;
        window.show();
        window.TxT[5]->setText(QLatin1String(c.typed));
        window.CmdSave_Click();
        EXPECT_FALSE(window.isVisible());
        EXPECT_EQ(stored("Dore").toInt(), c.period);
        EXPECT_EQ(g_Dore, c.period);
        EXPECT_EQ(g_DBName_Hesab, c.database);
        EXPECT_TRUE(ConH.isOpen());
        EXPECT_EQ(ConH.databaseName(), c.database);
    }
    EXPECT_TRUE(prompter.texts().isEmpty());
}

// A period of letters or above 99 is refused and nothing is written; an empty heading code is
// stored as 0; the texts are stored as typed.
TEST_P(AccountingSettings, BoxesAreCheckedAndStored)
{
    for (const char* typed : {"9a", "120"}) {
        SCOPED_TRACE(typed);
        prompter.messages.clear();
        frm_H_Setting window;
        window.show();
        window.TxT[5]->setText(QLatin1String(typed));
        window.TxT[0]->setText(QStringLiteral("تغيير نكند"));
        window.CmdSave_Click();
        EXPECT_EQ(prompter.texts(), QStringList{QStringLiteral("سال مالي بايد عددي از 0 تا 99 باشد")});
        EXPECT_EQ(stored("SharhS").toString(), QStringLiteral("كمك نقدي"));
        EXPECT_EQ(g_Dore, Period);
    }
    frm_H_Setting window;
    window.show();
    EXPECT_EQ(window.TxT[0]->text(), QStringLiteral("كمك نقدي"));
    window.TxT[5]->setText(QStringLiteral("94"));
    window.TxT[10]->clear();
    window.TxT[11]->setText(QStringLiteral("خدمات دريافتي"));
    window.CmdSave_Click();
    EXPECT_EQ(stored("Code_SF_KH").toInt(), 0);
    EXPECT_EQ(stored("Sharh_KH").toString(), QStringLiteral("خدمات دريافتي"));
    EXPECT_EQ(stored("ID_U").toInt(), 12);
}

// A period whose database is not there is stored, and the user is told.
TEST_P(AccountingSettings, PeriodWithoutItsDatabaseIsTold)
{
    frm_H_Setting window;
    window.show();
    window.TxT[5]->setText(QStringLiteral("93"));
    window.CmdSave_Click();
    EXPECT_EQ(stored("Dore").toInt(), 93);
    EXPECT_EQ(prompter.texts(), QStringList{QStringLiteral("بانك اطلاعاتي حسابداري سال مالي 93 وجود ندارد")});
}

VELMARIS_ON_EVERY_ENGINE(AccountingSettings);

}
