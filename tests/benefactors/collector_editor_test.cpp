#include "editor_database.h"
#include "support/common_messages.h"

#include "benefactors/frm_k_tahsildar.h"

#include "support/keyboard.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

const QString TooLarge = QStringLiteral("مقدار ورودي شما بيشتر از حد مجاز است");

class CollectorEditor : public EditorDatabase {};

// What Save says of the code and name boxes, and whether the collector was written.
TEST_P(CollectorEditor, CodeAndNameChecks)
{
    struct Case {
        QString code, name, heading;
        QStringList messages;
        bool saved;
    };
    const QString name = QStringLiteral("حسن");
    const std::vector<Case> cases = {
        {{}, name, {}, {TooSmallText}, false},
        {QStringLiteral("0"), name, {}, {TooSmallText}, false},
        {QStringLiteral("7"), {}, {}, {IncompleteText}, false},
        {QStringLiteral("32768"), name, {}, {TooLarge}, false},
        {QStringLiteral("7"), name, QStringLiteral("99999999999999999999"), {TooLarge}, false},
        {QStringLiteral("32767"), name, QStringLiteral("1101"), {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code.toStdString() + " " + c.heading.toStdString());
        prompter.messages.clear();
        prompter.answers = {MsgAnswer::Yes};
        auto editor = open<Frm_K_Tahsildar>();
        editor->TxT[0]->setText(c.code);
        editor->TxT[1]->setText(c.name);
        editor->TxT[6]->setText(c.heading);
        editor->CmdSave_Click();
        EXPECT_EQ(prompter.texts(), c.messages);
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM K_Tahsildar")).toInt(), c.saved ? 1 : 0);
    }
}

// Empty number boxes are 0, empty text boxes empty text; the save is logged and leaves the
// window browsing.
TEST_P(CollectorEditor, NewCollectorIsSavedWithItsBoxes)
{
    auto editor = open<Frm_K_Tahsildar>();
    EXPECT_EQ(editor->TxT[0]->text(), QStringLiteral("1"));
    editor->TxT[1]->setText(QStringLiteral(" رضا كريمي "));
    editor->TxT[3]->setText(QStringLiteral("09121234567"));
    editor->TxT[5]->setText(QStringLiteral("10203"));
    editor->CmdSave_Click();
    EXPECT_EQ(rows(QStringLiteral("SELECT Code_KT, Name_KT, Tel, Mobile, Darsad_KT, Code_H, Code_SF, Code_Hz, Code_SFz, "
                                  "ID_U, BGN, ID_SH FROM K_Tahsildar")),
              QStringList{QStringLiteral("1|رضا كريمي||09121234567|0|10203|0||0|12|1|100")});
    EXPECT_FALSE(editor->cmdSave->isEnabled());
    EXPECT_TRUE(g_Is_Save);
    EXPECT_EQ(loggedSaves(), QStringList{QStringLiteral("4|0")});
}

// New asks for the add right; without it the window stays as it was.
// A collector another workstation deleted while his editor was open: the save says so, claims
// nothing saved and does not make him anew.
TEST_P(CollectorEditor, ADeletedCollectorIsNotMadeAnew)
{
    insert("K_Tahsildar", {{"Code_KT", 7}, {"Name_KT", QStringLiteral("حسن")}});
    g_Edit_K_Tahsildar = 7;
    auto editor = open<Frm_K_Tahsildar>();
    EXPECT_EQ(editor->TxT[1]->text(), QStringLiteral("حسن"));
    exec(QStringLiteral("DELETE FROM K_Tahsildar"));
    prompter.messages.clear();
    prompter.answers = {MsgAnswer::Yes, MsgAnswer::Yes};
    g_Is_Save = false;
    editor->TxT[1]->setText(QStringLiteral("حسن رضايي"));
    editor->CmdSave_Click();
    EXPECT_EQ(prompter.lastText(), QStringLiteral("اين اطلاعات در ايستگاه كاري ديگري حذف شده است و ذخيره نشد"));
    EXPECT_FALSE(g_Is_Save);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM K_Tahsildar")).toInt(), 0);
    EXPECT_TRUE(loggedSaves().isEmpty());
}

TEST_P(CollectorEditor, NewNeedsTheAddRight)
{
    insert("K_Tahsildar", {{"Code_KT", 3}, {"Name_KT", QStringLiteral("الف")}});
    g_Edit_K_Tahsildar = 3;
    auto editor = open<Frm_K_Tahsildar>();
    EXPECT_EQ(editor->TxT[1]->text(), QStringLiteral("الف"));
    editor->cmdCancel_Click();
    EXPECT_EQ(editor->currentCode(), 0);
    g_EN_Add = false;
    prompter.answers = {MsgAnswer::Yes};
    editor->cmdNew_Click();
    EXPECT_EQ(prompter.texts(), QStringList{QStringLiteral("شما اجازه اضافه كردن اطلاعات را نداريد")});
    EXPECT_TRUE(editor->cmdNew->isEnabled());
    EXPECT_EQ(editor->TxT[1]->text(), QStringLiteral("الف"));
    g_EN_Add = true;
    editor->cmdNew_Click();
    EXPECT_EQ(editor->TxT[0]->text(), QStringLiteral("4"));
}

// Esc after changing boxes drops the changes from the screen too: the stored collector comes
// back, or the empty form when he was new, and the window browses with New focused.
TEST_P(CollectorEditor, EscShowsTheStoredCollectorAgain)
{
    insert("K_Tahsildar", {{"Code_KT", 3}, {"Name_KT", QStringLiteral("الف")}, {"Mobile", QStringLiteral("0912")}});
    for (const bool stored : {true, false}) {
        SCOPED_TRACE(stored ? "stored" : "new");
        g_Edit_K_Tahsildar = stored ? 3 : 0;
        auto editor = open<Frm_K_Tahsildar>();
        ASSERT_TRUE(editor->cmdSave->isEnabled());
        editor->TxT[1]->setFocus();
        editor->TxT[1]->selectAll();
        typeText(QStringLiteral("ب"));
        editor->TxT[0]->setText(QStringLiteral("9"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_EQ(editor->TxT[0]->text(), stored ? QStringLiteral("3") : QString());
        EXPECT_EQ(editor->TxT[1]->text(), stored ? QStringLiteral("الف") : QString());
        EXPECT_EQ(editor->TxT[3]->text(), stored ? QStringLiteral("0912") : QString());
        EXPECT_FALSE(editor->cmdSave->isEnabled());
        EXPECT_EQ(QApplication::focusWidget(), editor->cmdNew);
        EXPECT_TRUE(editor->isVisible());
    }
    EXPECT_EQ(rows(QStringLiteral("SELECT Code_KT, Name_KT FROM K_Tahsildar")), QStringList{QStringLiteral("3|الف")});
}

VELMARIS_ON_EVERY_ENGINE(CollectorEditor);

}
