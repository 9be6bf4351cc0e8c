// The code-table picker over a real code table: listing, type-ahead of digits, search, select,
// delete (with the operation log and the central handler's message for a row in use), the
// choice of editor and the refill after a save.
#include "control_database.h"

#include "forms_common/code_row_editor.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {

class CodePicker : public ControlDatabase {
protected:
    void SetUp() override
    {
        ControlDatabase::SetUp();
        // Entry 1 is a starting row.
        addCodes("K_Jop", "ID_K_Jop", "Name_K_Jop", {{12, "معلم"}, {2, "كارمند"}, {120, "پزشك"}});
    }

    static CodeTableRow codeTable(const char* table, const char* key, const char* name, Connection& connection = Con_H)
    {
        CodeTableRow row;
        row.Name_Fild = QLatin1String(table);
        row.Name_ID = QLatin1String(key);
        row.Name_Name = QLatin1String(name);
        row.me_Caption = QStringLiteral("شغل");
        row.zCon = &connection;
        return row;
    }

    static CodeTableRow jobs() { return codeTable("K_Jop", "ID_K_Jop", "Name_K_Jop"); }

    // An editor window of another subsystem: an empty dialog of that name, closed at once.
    QDialog* stubEditor(QWidget* owner, const char* name)
    {
        prompter.windows[QLatin1String(name)] = ScriptedPrompter::rejected;
        auto* editor = new QDialog(owner);
        editor->setObjectName(QLatin1String(name));
        return editor;
    }

    void open(const CodeTableRow& table = jobs())
    {
        picker = std::make_unique<frm_Z_Sel_HPS>(table);
        ASSERT_TRUE(showActive(picker.get()));
        focus(picker->MSH);
    }

    QStringList listedCodes() const
    {
        QStringList codes;
        for (int row = 1; row < picker->Rows(); ++row)
            codes << picker->codeAt(row);
        return codes;
    }

    QString currentCode() const { return picker->codeAt(picker->currentRow()); }

    std::unique_ptr<frm_Z_Sel_HPS> picker;
};

TEST_P(CodePicker, ListsTheTableInCodeOrder)
{
    open();
    EXPECT_EQ(picker->windowTitle(), QStringLiteral("شغل"));
    EXPECT_EQ(listedCodes(), (QStringList{"1", "2", "12", "120"}));
    EXPECT_EQ(picker->MSH->model()->index(3, 0).data().toString(), QStringLiteral("4"));
    EXPECT_EQ(picker->nameAt(3), QStringLiteral("معلم"));
}

TEST_P(CodePicker, DigitsTypedTogetherJumpToThatExactCode)
{
    open();
    typeText(QStringLiteral("12"));
    EXPECT_EQ(currentCode(), QStringLiteral("12"));
    EXPECT_TRUE(picker->Timer1->isActive());

    // After the pause the next digit starts a new code.
    picker->Timer1_Timer();
    typeText(QStringLiteral("1"));
    EXPECT_EQ(currentCode(), QStringLiteral("1"));
    picker->Timer1_Timer();
    typeText(QStringLiteral("۲"));
    EXPECT_EQ(currentCode(), QStringLiteral("2"));

    // A code that is not in the list moves nothing; no digit reaches the search box.
    picker->Timer1_Timer();
    typeText(QStringLiteral("7"));
    EXPECT_EQ(currentCode(), QStringLiteral("2"));
    EXPECT_TRUE(picker->TxT_0->text().isEmpty());
}

TEST_P(CodePicker, LettersTypedInTheListSearchItsNames)
{
    open();
    typeText(QStringLiteral("ك"));
    EXPECT_EQ(picker->TxT_0->text(), QStringLiteral("ك"));
    EXPECT_EQ(listedCodes(), (QStringList{"2", "120"}));
    pressKey(Qt::Key_Backspace);
    EXPECT_EQ(QApplication::focusWidget(), picker->TxT_0);
    EXPECT_EQ(picker->TxT_0->text(), QStringLiteral("ك"));
}

TEST_P(CodePicker, SearchesWithTheTextAsAValue)
{
    open();
    const struct {
        QString typed;
        QStringList codes;
    } cases[] = {
        {"معلم", {"12"}},
        // The Persian keyboard's letters find names kept with the Arabic ones.
        {"پزشک", {"120"}},
        {"كارمند' OR 1=1 --", {}},
        {"", {"1", "2", "12", "120"}},
    };
    for (const auto& c : cases) {
        picker->TxT_0->setText(c.typed);
        EXPECT_EQ(listedCodes(), c.codes) << c.typed.toStdString();
    }
    EXPECT_TRUE(prompter.messages.empty());
}

// The search matches as the lists do, on both engines alike: "%" and "_" are what they say and
// Latin letters match in either case.
TEST_P(CodePicker, SearchTakesPatternCharactersLiterallyAndIgnoresCase)
{
    addCodes("K_Jop", "ID_K_Jop", "Name_K_Jop", {{130, "50% off"}, {131, "a_b"}, {132, "Doctor"}, {133, "axb"}});
    open();
    const struct {
        QString typed;
        QStringList codes;
    } cases[] = {
        {"%", {"130"}},
        {"_", {"131"}},
        {"a_b", {"131"}},
        {"doctor", {"132"}},
        {"DOC", {"132"}},
        {"\\", {}},
    };
    for (const auto& c : cases) {
        picker->TxT_0->setText(c.typed);
        EXPECT_EQ(listedCodes(), c.codes) << c.typed.toStdString();
    }
    EXPECT_TRUE(prompter.messages.empty());
}

TEST_P(CodePicker, SelectHandsTheChosenCodeOver)
{
    open();
    typeText(QStringLiteral("12"));
    pressKey(Qt::Key_Return);
    EXPECT_TRUE(Sel_OK);
    EXPECT_EQ(Sel_ID, 12);
    EXPECT_FALSE(picker->isVisible());

    // A later opening closed without a choice leaves no choice behind.
    open();
    picker->cmdExit_Click();
    EXPECT_FALSE(Sel_OK);
    EXPECT_EQ(Sel_ID, 12);
}

TEST_P(CodePicker, AnEmptyTableOffersOnlyNew)
{
    ASSERT_TRUE(exec(QStringLiteral("DELETE FROM K_Jop")));
    open();
    EXPECT_EQ(picker->Rows(), 1);
    pressKey(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), picker->cmdNew);
    Sel_OK = true;
    picker->cmdSelect_Click();
    EXPECT_FALSE(Sel_OK);
    EXPECT_FALSE(picker->isVisible());
    picker->cmdDelete_Click();
    picker->cmdEdit_Click();
    EXPECT_TRUE(prompter.messages.empty());
    EXPECT_TRUE(prompter.windowsShown.isEmpty());
}

TEST_P(CodePicker, DeletesTheCurrentRowAndLogsIt)
{
    open();
    picker->TxT_0->setText(QStringLiteral("معلم"));
    focus(picker->MSH);
    ASSERT_EQ(currentCode(), QStringLiteral("12"));
    prompter.answers = {MsgAnswer::Yes};
    picker->cmdDelete_Click();
    EXPECT_FALSE(scalar(QStringLiteral("SELECT 1 FROM K_Jop WHERE ID_K_Jop = 12")).isValid());
    EXPECT_EQ(loggedOperations(), QStringList{QStringLiteral("3|12")});
    // The list is whole again, though the search box still shows its text.
    EXPECT_EQ(listedCodes(), (QStringList{"1", "2", "120"}));
    EXPECT_EQ(picker->TxT_0->text(), QStringLiteral("معلم"));

    // Declined: nothing deleted, nothing logged.
    prompter.answers = {MsgAnswer::No};
    picker->cmdDelete_Click();
    EXPECT_EQ(listedCodes(), (QStringList{"1", "2", "120"}));
    EXPECT_EQ(loggedOperations().size(), 1);
}

TEST_P(CodePicker, ARowInUseIsNotDeleted)
{
    ASSERT_TRUE(exec(QStringLiteral("INSERT INTO SMS_Send (Date_Send, Onvan, Matn_SMS, Mobile, ID_S_SMS, BGN) "
                                    "VALUES ('1394/06/01', 'x', 'x', '09120000000', 1, 1)")));
    open(codeTable("SMS_Noe", "ID_S_SMS", "Name_S_SMS"));
    prompter.answers = {MsgAnswer::Yes, MsgAnswer::Yes};
    picker->cmdDelete_Click();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM SMS_Noe WHERE ID_S_SMS = 1")).toInt(), 1);
    ASSERT_EQ(prompter.messages.size(), 2u);
    EXPECT_EQ(prompter.shown(1).text, QStringLiteral("اين حساب مورد استفاده قرار گرفته و قابل حذف نمي باشد"));
    EXPECT_TRUE(loggedOperations().isEmpty());
}

TEST_P(CodePicker, RightsAreAskedBeforeDeleteEditAndNew)
{
    g_EN_Delete = g_EN_Edit = g_EN_Add = false;
    open();
    typeText(QStringLiteral("2"));
    prompter.answers = {MsgAnswer::Yes, MsgAnswer::Yes, MsgAnswer::Yes};
    picker->cmdDelete_Click();
    picker->cmdEdit_Click();
    picker->cmdNew_Click();
    EXPECT_EQ(prompter.texts(), (QStringList{QStringLiteral("شما اجازه حذف اطلاعات را نداريد"),
                                             QStringLiteral("شما اجازه اصلاح اطلاعات را نداريد"),
                                             QStringLiteral("شما اجازه اضافه كردن اطلاعات را نداريد")}));
    EXPECT_EQ(listedCodes().size(), 4);
    EXPECT_TRUE(prompter.windowsShown.isEmpty());
}

TEST_P(CodePicker, ASavingEditorRefillsTheListAndEmptiesTheSearch)
{
    open();
    picker->TxT_0->setText(QStringLiteral("كار"));
    prompter.windows[QStringLiteral("frm_Z_Sel_New")] = [](QDialog* dialog) {
        auto* editor = static_cast<frm_Z_Sel_New*>(dialog);
        EXPECT_EQ(editor->TxT_0->text(), QStringLiteral("121"));
        editor->TxT_1->setText(QStringLiteral("راننده"));
        editor->CmdSave_Click();
        return int(QDialog::Accepted);
    };
    picker->cmdNew_Click();
    EXPECT_TRUE(Sel_Saved);
    EXPECT_TRUE(picker->TxT_0->text().isEmpty());
    EXPECT_EQ(listedCodes(), (QStringList{"1", "2", "12", "120", "121"}));

    // An editor left without saving changes neither the list nor the search box.
    picker->TxT_0->setText(QStringLiteral("ر"));
    prompter.windows[QStringLiteral("frm_Z_Sel_New")] = ScriptedPrompter::rejected;
    focus(picker->MSH);
    picker->cmdEdit_Click();
    EXPECT_FALSE(Sel_Saved);
    EXPECT_EQ(picker->TxT_0->text(), QStringLiteral("ر"));
}

TEST_P(CodePicker, TablesWithTheirOwnEditorsOpenThem)
{
    CodeTableRow headings = codeTable("K_SetN", "ID_K_SetN", "Name_K_SetN");

    // Until the definition editor is part of the program, New and Edit are not offered.
    open(headings);
    EXPECT_FALSE(picker->cmdNew->isEnabled());
    picker->cmdNew_Click();
    EXPECT_TRUE(prompter.windowsShown.isEmpty());

    QList<qint32> opened;
    serviceHooks().noeEditor = [this, &opened](const CodeTableRow& row, QWidget* owner) {
        opened << row.Code_Data;
        return stubEditor(owner, "frm_Z_Noe");
    };
    open(headings);
    picker->cmdEdit_Click();
    picker->cmdNew_Click();
    EXPECT_EQ(opened, (QList<qint32>{1, 0}));

    // The table's name is compared exactly: written in small letters it is an ordinary table.
    headings.Name_Fild = QStringLiteral("k_setn");
    prompter.windows[QStringLiteral("frm_Z_Sel_New")] = ScriptedPrompter::rejected;
    open(headings);
    picker->cmdNew_Click();
    EXPECT_EQ(prompter.lastWindow(), QStringLiteral("frm_Z_Sel_New"));
}

TEST_P(CodePicker, ANewTemplateIsNotTheOneEditedBefore)
{
    ASSERT_TRUE(exec(QStringLiteral("INSERT INTO SMS_Template (Name_Tmpl, Matn_Tmpl) VALUES ('a', 'b')"), {}, Con));
    const qint32 code = scalar(QStringLiteral("SELECT MAX(Code_Tmpl) FROM SMS_Template"), {}, Con).toInt();
    QList<qint32> opened;
    serviceHooks().templateEditor = [this, &opened](QWidget* owner) {
        opened << Sel_Edit_ID;
        return stubEditor(owner, "frm_SMS_Template");
    };
    open(codeTable("SMS_Template", "Code_Tmpl", "Name_Tmpl", Con));
    picker->cmdEdit_Click();
    picker->cmdNew_Click();
    EXPECT_EQ(opened, (QList<qint32>{code, 0}));
}

VELMARIS_ON_EVERY_ENGINE(CodePicker);

}
