// The code-and-name dialogs of the one-table code lists and of the benefactor groups over a row
// another workstation changed after the dialog read it: the save writes nothing, logs nothing,
// says so once, stays open and shows the row as stored. Another workstation is a connection of
// its own to the same database.
#include "control_database.h"

#include "support/changed_meanwhile.h"
#include "support/other_workstation.h"

#include "controls/group_tree.h"
#include "forms_common/one_table_editor.h"

#include <QLineEdit>

#include <functional>

namespace {

class CodeDialogsMeanwhile : public ControlDatabase {
protected:
    void SetUp() override
    {
        ControlDatabase::SetUp();
        insert("K_SetN", {{"ID_K_SetN", 8}, {"Name_K_SetN", QStringLiteral("حساب")}, {"Code_H", QStringLiteral("4001")}});
        insert("K_SetK", {{"ID_K_SetK", 30}, {"Name_K_SetK", QStringLiteral("پوشاك")}, {"Code_Pr", 12}});
        insert("G_Groh", {{"ID_G_Groh", 5}, {"Code_GB", 1}, {"Name_G", QStringLiteral("بازار")}, {"Code_GC", "1-5"}});
        insert("G_Groh", {{"ID_G_Groh", 7}, {"Code_GB", 5}, {"Name_G", QStringLiteral("طلا فروشان")}, {"Code_GC", "1-5-7"}});
    }

    void TearDown() override
    {
        frm_G_New::Code_G = 0;
        frm_G_New::Code_GB = 0;
        ControlDatabase::TearDown();
    }
};
VELMARIS_ON_EVERY_ENGINE(CodeDialogsMeanwhile);

CodeTableRow codeTable(const char* name, qint32 code)
{
    CodeTableRow row;
    row.Name_Fild = QLatin1String(name);
    row.Name_ID = QStringLiteral("ID_") + QLatin1String(name);
    row.me_Caption = QStringLiteral("حساب");
    row.Code_Data = code;
    row.zCon = &Con_H;
    return row;
}

// A dialog opened on a stored row, its name box, and its Save.
struct Dialog {
    std::unique_ptr<QWidget> window;
    QLineEdit* name;
    std::function<void()> save;
};

Dialog oneTable(const char* table, qint32 code)
{
    auto window = std::make_unique<frm_Z_Noe>(codeTable(table, code));
    auto* dialog = window.get();
    return {std::move(window), dialog->TxT[1], [dialog] { dialog->CmdSave_Click(); }};
}

Dialog group(qint32 code)
{
    frm_G_New::Code_G = code;
    auto window = std::make_unique<frm_G_New>();
    auto* dialog = window.get();
    return {std::move(window), dialog->TxT_1, [dialog] { dialog->CmdSave_Click(); }};
}

struct Case {
    const char* what;
    std::function<Dialog()> open;
    QString meanwhile;  // run by the other workstation
    QString row;        // the row as the test compares it
};

}

TEST_P(CodeDialogsMeanwhile, SaveOverARowChangedMeanwhileWritesNothing)
{
    const QString incomeRow = QStringLiteral("SELECT ID_K_SetN, Name_K_SetN, Code_H, Code_Pr FROM K_SetN WHERE ID_K_SetN = 8");
    const QString goodsRow = QStringLiteral("SELECT ID_K_SetK, Name_K_SetK, Code_HT, Code_Pr FROM K_SetK WHERE ID_K_SetK = 30");
    const QString groupRow = QStringLiteral("SELECT ID_G_Groh, Code_GB, Name_G, Code_GC FROM G_Groh WHERE ID_G_Groh = 7");
    const auto income = [] { return oneTable("K_SetN", 8); };
    const auto goods = [] { return oneTable("K_SetK", 30); };
    const auto gold = [] { return group(7); };
    const std::vector<Case> cases = {
        {"income heading renamed", income, QStringLiteral("UPDATE K_SetN SET Name_K_SetN = 'x' WHERE ID_K_SetN = 8"), incomeRow},
        {"income account code set", income, QStringLiteral("UPDATE K_SetN SET Code_Pr = 44 WHERE ID_K_SetN = 8"), incomeRow},
        {"income account code cleared", income, QStringLiteral("UPDATE K_SetN SET Code_H = NULL WHERE ID_K_SetN = 8"), incomeRow},
        {"goods kind project changed", goods, QStringLiteral("UPDATE K_SetK SET Code_Pr = 13 WHERE ID_K_SetK = 30"), goodsRow},
        {"group renamed", gold, QStringLiteral("UPDATE G_Groh SET Name_G = 'x' WHERE ID_G_Groh = 7"), groupRow},
        {"group moved", gold, QStringLiteral("UPDATE G_Groh SET Code_GB = 1, Code_GC = '1-7' WHERE ID_G_Groh = 7"), groupRow},
        {"group removed", gold, QStringLiteral("DELETE FROM G_Groh WHERE ID_G_Groh = 7"), groupRow},
    };
    OtherWorkstation other;
    prompter.everyAnswer = MsgAnswer::Yes;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Dialog dialog = c.open();
        ASSERT_TRUE(showActive(dialog.window.get()));
        ASSERT_FALSE(dialog.name->text().isEmpty());
        other.exec(c.meanwhile);
        const QStringList left = rows(c.row, Con_H);
        const QStringList logged = loggedOperations();
        dialog.name->setText(QStringLiteral("نام تازه"));
        prompter.messages.clear();
        dialog.save();
        EXPECT_EQ(prompter.texts(), QStringList{ChangedMeanwhileText});
        EXPECT_EQ(rows(c.row, Con_H), left);
        EXPECT_EQ(loggedOperations(), logged);
        EXPECT_TRUE(dialog.window->isVisible());
        // The row as stored is shown again (nothing, once it went).
        EXPECT_NE(dialog.name->text(), QStringLiteral("نام تازه"));
        dialog.window->close();
        // Put back for the next case.
        exec(QStringLiteral("DELETE FROM G_Groh WHERE ID_G_Groh = 7"));
        insert("G_Groh", {{"ID_G_Groh", 7}, {"Code_GB", 5}, {"Name_G", QStringLiteral("طلا فروشان")}, {"Code_GC", "1-5-7"}});
    }
}

// What the dialog itself saved is not taken for another workstation's change: a row still as read
// is written, also where a box read NULL.
TEST_P(CodeDialogsMeanwhile, ARowStillAsReadIsWritten)
{
    for (const auto& open : std::vector<std::function<Dialog()>>{[] { return oneTable("K_SetN", 8); },
                                                                [] { return oneTable("K_SetK", 30); },
                                                                [] { return group(7); }}) {
        Dialog dialog = open();
        ASSERT_TRUE(showActive(dialog.window.get()));
        dialog.name->setText(QStringLiteral("نام تازه"));
        prompter.messages.clear();
        dialog.save();
        EXPECT_TRUE(prompter.messages.empty());
        EXPECT_FALSE(dialog.window->isVisible());
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT Name_K_SetN FROM K_SetN WHERE ID_K_SetN = 8")).toString(), QStringLiteral("نام تازه"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Name_K_SetK FROM K_SetK WHERE ID_K_SetK = 30")).toString(), QStringLiteral("نام تازه"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Name_G FROM G_Groh WHERE ID_G_Groh = 7")).toString(), QStringLiteral("نام تازه"));
    EXPECT_EQ(loggedOperations().size(), 3);
}
