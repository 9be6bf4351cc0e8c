// The code-table row editor: the next free code (within a street's region), the cap at 32000,
// a changed code, the street extras, the operation log, and what it refuses.
#include "control_database.h"

#include "forms_common/code_row_editor.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

// Runs the row dialog against real code tables and checks its text boxes, the stored rows, the
// operation log and the messages shown. The static builders describe the table to edit: a code of
// 0 asks for a new row, another value for the row holding that code. A test hands such a
// description to save(), which fills a fresh dialog and presses its save button. The dialog stays
// in the fixture afterwards, so a test can still read what a refused save left on screen. Tests
// that expect a message queue its answer in the prompter first.
class CodeRowEditor : public ControlDatabase {
protected:
    static CodeTableRow table(const char* name, const char* key, qint32 code = 0)
    {
        CodeTableRow row;
        row.Name_Fild = QLatin1String(name);
        row.Name_ID = QLatin1String(key);
        row.me_Caption = QStringLiteral("شغل");
        row.Code_Data = code;
        row.zCon = &Con_H;
        return row;
    }

    // The region goes in twice, as the value bound to the "?" in SQL_Plus and as ID_AM. Keep the
    // two equal, and keep one parameter for each placeholder.
    static CodeTableRow streets(qint32 region, qint32 code = 0)
    {
        CodeTableRow row = table("AD_Koche", "ID_AK", code);
        row.SQL_Plus = QStringLiteral(" And ID_AM = ?");
        row.SQL_Plus_Params = {region};
        row.ID_AM = region;
        return row;
    }

    // Opens the editor, types the code (unless null) and the name, saves; true when it closed.
    bool save(const CodeTableRow& row, const QString& code, const QString& name)
    {
        editor = std::make_unique<frm_Z_Sel_New>(row);
        if (!showActive(editor.get()))
            return false;
        // Null and empty differ here: a null code leaves the proposed one in the box, while ""
        // empties the box, which is how the missing-code case is made.
        if (!code.isNull())
            editor->TxT_0->setText(code);
        editor->TxT_1->setText(name);
        editor->CmdSave_Click();
        // A refused save leaves the dialog open. False also comes back when the window could not
        // be shown, so a test of a refusal should check the message too.
        return !editor->isVisible();
    }

    std::unique_ptr<frm_Z_Sel_New> editor;
};

TEST_P(CodeRowEditor, ProposesTheNextFreeCode)
{
    ASSERT_TRUE(exec(QStringLiteral("DELETE FROM K_Jop")));
    editor = std::make_unique<frm_Z_Sel_New>(table("K_Jop", "ID_K_Jop"));
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("تعريف شغل"));
    EXPECT_EQ(editor->TxT_0->text(), QStringLiteral("1"));

    addCodes("K_Jop", "ID_K_Jop", "Name_K_Jop", {{7, "هفت"}});
    // The dialog is never shown, so the proposal must be ready once it is constructed. It is one
    // past the highest code, 7 + 1 = 8; the gap from 1 to 6 is not filled.
    EXPECT_EQ(frm_Z_Sel_New(table("K_Jop", "ID_K_Jop")).TxT_0->text(), QStringLiteral("8"));

    // Streets count within their region.
    addCodes("AD_Mantaghe", "ID_AM", "Name_AM", {{5, "منطقه پنج"}});
    for (int street : {1, 2, 3})
        ASSERT_TRUE(exec(QStringLiteral("INSERT INTO AD_Koche (ID_AK, Name_AK, ID_AM) VALUES (?, ?, 5)"),
                         {street, QStringLiteral("خيابان %1").arg(street)}));
    // Region 5 holds streets 1 to 3, so 4 comes next; region 9 has none and starts at 1, whatever
    // the other regions hold.
    EXPECT_EQ(frm_Z_Sel_New(streets(5)).TxT_0->text(), QStringLiteral("4"));
    EXPECT_EQ(frm_Z_Sel_New(streets(9)).TxT_0->text(), QStringLiteral("1"));
}

TEST_P(CodeRowEditor, SavesTheTypedRowCappedAndTrimmed)
{
    // In turn: a code above the cap is lowered to it, the spaces around a name go, and a name
    // typed with the Persian kaf is stored with the Arabic one.
    const struct {
        QString code;
        QString name;
        QString stored;
    } cases[] = {
        {"40000", "چهل هزار", "32000|چهل هزار"},
        {"15", "  كارگر  ", "15|كارگر"},
        {"16", "کشاورز", "16|كشاورز"},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(save(table("K_Jop", "ID_K_Jop"), c.code, c.name)) << c.code.toStdString();
        EXPECT_TRUE(rows(QStringLiteral("SELECT ID_K_Jop, Name_K_Jop FROM K_Jop")).contains(c.stored)) << c.code.toStdString();
        EXPECT_TRUE(Sel_Saved);
    }
    // The log takes the code the editor was opened with, which is 0 for a new row, not the code
    // that was typed.
    EXPECT_EQ(loggedOperations(), (QStringList{"4|0", "4|0", "4|0"}));
}

TEST_P(CodeRowEditor, RefusesAMissingCodeOrName)
{
    const struct {
        QString code;
        QString name;
        QString message;
    } cases[] = {
        {"", "نام", "مقدار ورودي شما كمتر از حد مجاز است"},
        {"0", "نام", "مقدار ورودي شما كمتر از حد مجاز است"},
        {"5", "", "لطفاً اطلاعات را كامل كنيد"},
    };
    for (const auto& c : cases) {
        prompter.messages.clear();
        prompter.answers = {MsgAnswer::Yes};
        // Sel_Saved is a global that outlives a dialog; resetting it keeps an earlier save from
        // showing through.
        Sel_Saved = false;
        EXPECT_FALSE(save(table("K_Jop", "ID_K_Jop"), c.code, c.name));
        EXPECT_EQ(prompter.texts(), QStringList{c.message});
        EXPECT_FALSE(Sel_Saved);
    }
    // Only the starting row, code 1, is left.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM K_Jop")).toInt(), 1);
    EXPECT_TRUE(loggedOperations().isEmpty());

    // Letters never reach the code box.
    editor = std::make_unique<frm_Z_Sel_New>(table("K_Jop", "ID_K_Jop"));
    ASSERT_TRUE(showActive(editor.get()));
    focus(editor->TxT_0);
    // The box opens with a proposed code, which would otherwise mix with the typed digits.
    editor->TxT_0->clear();
    typeText(QStringLiteral("a1b۲"));
    EXPECT_EQ(editor->TxT_0->text(), QStringLiteral("12"));
}

TEST_P(CodeRowEditor, EditsARowAndItsCode)
{
    addCodes("K_Jop", "ID_K_Jop", "Name_K_Jop", {{7, "هفت"}, {8, "هشت"}});
    editor = std::make_unique<frm_Z_Sel_New>(table("K_Jop", "ID_K_Jop", 7));
    EXPECT_EQ(editor->TxT_0->text(), QStringLiteral("7"));
    EXPECT_EQ(editor->TxT_1->text(), QStringLiteral("هفت"));

    // The row is found by its old code 7 and moved to 9, so 7 disappears and 8 stays as it was.
    // The log names the old code.
    EXPECT_TRUE(save(table("K_Jop", "ID_K_Jop", 7), QStringLiteral("9"), QStringLiteral("نه")));
    EXPECT_EQ(rows(QStringLiteral("SELECT ID_K_Jop, Name_K_Jop FROM K_Jop WHERE ID_K_Jop > 1 ORDER BY ID_K_Jop")),
              (QStringList{QStringLiteral("8|هشت"), QStringLiteral("9|نه")}));
    EXPECT_EQ(loggedOperations(), QStringList{QStringLiteral("5|7")});

    // A code another row holds is refused by the database; the dialog stays open with the input.
    prompter.answers = {MsgAnswer::Yes};
    EXPECT_FALSE(save(table("K_Jop", "ID_K_Jop", 9), QStringLiteral("8"), QStringLiteral("نه")));
    EXPECT_EQ(prompter.texts(), QStringList{QStringLiteral("اين كد تكراري است")});
    EXPECT_EQ(editor->TxT_0->text(), QStringLiteral("8"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Name_K_Jop FROM K_Jop WHERE ID_K_Jop = 9")).toString(), QStringLiteral("نه"));
    EXPECT_EQ(loggedOperations().size(), 1);
}

// A row another workstation deleted after the picker offered it: the save says so and does not
// make it anew.
TEST_P(CodeRowEditor, ADeletedRowIsNotMadeAnew)
{
    addCodes("K_Jop", "ID_K_Jop", "Name_K_Jop", {{7, "هفت"}});
    exec(QStringLiteral("DELETE FROM K_Jop WHERE ID_K_Jop = 7"));
    prompter.answers = {MsgAnswer::Yes};
    // The description still carries code 7, so this save is an edit of a row that is gone, not a
    // new row.
    EXPECT_FALSE(save(table("K_Jop", "ID_K_Jop", 7), QStringLiteral("7"), QStringLiteral("هفت")));
    EXPECT_EQ(prompter.texts(), QStringList{QStringLiteral("اين اطلاعات در ايستگاه كاري ديگري حذف شده است و ذخيره نشد")});
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM K_Jop WHERE ID_K_Jop = 7")).toInt(), 0);
    EXPECT_FALSE(Sel_Saved);
    EXPECT_TRUE(loggedOperations().isEmpty());
}

TEST_P(CodeRowEditor, AStreetRowCarriesItsRegion)
{
    addCodes("AD_Mantaghe", "ID_AM", "Name_AM", {{5, "منطقه پنج"}});
    EXPECT_TRUE(save(streets(5), QStringLiteral("12"), QStringLiteral("بهار")));
    // The last two columns are built from the region: 5 and code 12 give "5_12", 5 and the name
    // give "5_بهار".
    EXPECT_EQ(rows(QStringLiteral("SELECT ID_AK, Name_AK, ID_AM, Code_AMK, Name_AMK FROM AD_Koche WHERE ID_AM = 5")),
              QStringList{QStringLiteral("12|بهار|5|5_12|5_بهار")});

    // Any other table's later columns are left alone.
    ASSERT_TRUE(exec(QStringLiteral("UPDATE K_SetN SET Code_H = '4001', Code_SF = 40 WHERE ID_K_SetN = 1")));
    EXPECT_TRUE(save(table("K_SetN", "ID_K_SetN", 1), QStringLiteral("1"), QStringLiteral("درآمد")));
    EXPECT_EQ(rows(QStringLiteral("SELECT Name_K_SetN, Code_H, Code_SF FROM K_SetN")),
              QStringList{QStringLiteral("درآمد|4001|40")});
}

// TEST_P only defines the tests; this line instantiates them for the engines.
VELMARIS_ON_EVERY_ENGINE(CodeRowEditor);

}
