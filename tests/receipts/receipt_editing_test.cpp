// One receipt at a time on both engines: the single receipt editor and re-activation by number.
#include "collection_database.h"
#include "support/common_messages.h"

#include "controls/z_date.h"
#include "controls/z_price.h"
#include "controls/z_select.h"
#include "controls/z_sh.h"
#include "forms_common/edit_keys.h"
#include "receipts/frm_km_ghabz.h"
#include "receipts/frm_km_vosol_bgn.h"
#include "receipts/frm_z_active.h"
#include "receipts/receipt_marking.h"
#include "support/date_keys.h"
#include "support/enter_keys.h"
#include "support/keyboard.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

const QString NotValid = QStringLiteral("شماره قبض معتبر نمي باشد");
const QString Reactivated = QStringLiteral("فعال سازي با موفقيت انجام شد");
const QString EditCaption = QStringLiteral("اصلاح قبوض ماهيانه");
const QString ActiveCaption = QStringLiteral("فعال سازي قبوض مشاركتي");

class ReceiptEditing : public CollectionDatabase {
protected:
    void SetUp() override
    {
        CollectionDatabase::SetUp();
        add({.code = 1});
        insert("K_Tahsildar", {{"Code_KT", 8}, {"Name_KT", QStringLiteral("رضا تحصيلدار")}});
        insert("K_SetN", {{"ID_K_SetN", 2}, {"Name_K_SetN", QStringLiteral("كمك ماهانه")}});
    }

    // The columns the editor never writes, and those it does.
    static QString untouched(qint64 number)
    {
        return rows(QStringLiteral("SELECT Code_KM, BGM, BGN, Date_V, ID_UV, ID_U, ID_SH FROM K_KM_Ghabz WHERE ID_K_MG = ")
                    + QString::number(number))
            .value(0);
    }
    static QString written(qint64 number)
    {
        return rows(QStringLiteral("SELECT Code_KT, Date_S, Price, ID_K_SetN, Babat, Fish, Resid, Ghabz_Daste, Noe_BG "
                                   "FROM K_KM_Ghabz WHERE ID_K_MG = ")
                    + QString::number(number))
            .value(0);
    }
};

// The editor loads the receipt; saving writes its nine columns and stamps the user's level, logs
// the edit, and leaves the benefactor, the state, the action stamp and the issuing user alone,
// also for a collected receipt. Empty number boxes store 0.
TEST_P(ReceiptEditing, EditorWritesItsNineColumns)
{
    for (const qint32 state : {1, 9}) {
        SCOPED_TRACE(state);
        const qint64 number = receipt({.price = 120000, .state = state});
        exec(QStringLiteral("UPDATE K_KM_Ghabz SET Date_V = '1394/05/20', ID_UV = 3, ID_U = 4, ID_SH = 100, Fish = 77, "
                            "Resid = 66, Ghabz_Daste = 55 WHERE ID_K_MG = ?"),
             {number});
        const QString before = untouched(number);
        g_Edit_KM_Ghabz = qint32(number);
        frm_KM_Ghabz editor;
        editor.show();
        EXPECT_EQ(editor.windowTitle(), EditCaption);
        EXPECT_EQ(editor.TxT[0]->text(), QString::number(number));
        EXPECT_EQ(editor.Z_SH[0]->z_ID(), 1);
        EXPECT_FALSE(editor.Z_SH[0]->isEnabled());
        EXPECT_TRUE(editor.Z_Price[0]->isEnabled() && editor.Z_SH[1]->isEnabled() && editor.Z_Date[0]->isEnabled());
        EXPECT_EQ(editor.Z_SH[1]->z_ID(), Collector);
        EXPECT_EQ(editor.Z_Price[0]->Price(), 120000);
        EXPECT_EQ(editor.lblHorof[0]->text(), editor.Z_Price[0]->Horof());
        EXPECT_EQ(editor.TxT[2]->text(), QStringLiteral("77"));
        EXPECT_TRUE(editor.cmdSave->isVisible());

        editor.Z_SH[1]->setZ_ID(8);
        editor.Z_Date[0]->setText(QStringLiteral("1394/05/02"));
        editor.Z_Price[0]->setPrice(130000);
        editor.Z_Select[0]->setZ_ID(2);
        editor.TxT[1]->setText(QStringLiteral("بابت اصلاح شده"));
        for (int box = 2; box <= 4; ++box)
            editor.TxT[box]->clear();
        editor.CmdSave_Click();
        EXPECT_TRUE(prompter.texts().isEmpty());
        EXPECT_FALSE(editor.isVisible());
        EXPECT_TRUE(g_Is_Save);
        EXPECT_EQ(written(number), QStringLiteral("8|1394/05/02|130000|2|بابت اصلاح شده|0|0|0|1"));
        EXPECT_EQ(untouched(number), before);
        EXPECT_EQ(logRows().last(), QStringLiteral("5|") + QString::number(number) + QLatin1Char('|') + EditCaption);
    }
}

// What the editor refuses, told, with nothing written: an amount of 0, no collector; a receipt
// above the user's level shows the level message and no Save; no receipt handed over leaves Save
// disabled; a receipt accounting took meanwhile is refused; a receipt deleted meanwhile is told;
// neither is logged.
TEST_P(ReceiptEditing, EditorRefusals)
{
    const qint64 number = receipt({});
    const QString before = written(number);
    struct Case {
        const char* name;
        std::function<void(frm_KM_Ghabz&)> set;
        QString told;
    };
    const Case cases[] = {
        {"no amount", [](frm_KM_Ghabz& e) { e.Z_Price[0]->setPrice(0); }, TooSmallText},
        {"no collector", [](frm_KM_Ghabz& e) { e.Z_SH[1]->setZ_ID(0); }, IncompleteText},
        {"an unknown collector", [](frm_KM_Ghabz& e) { e.Z_SH[1]->setZ_ID(99); }, IncompleteText},
        {"an amount past the column", [](frm_KM_Ghabz& e) { e.Z_Price[0]->setPrice(3000000000LL); },
         QStringLiteral("مقدار ورودي شما بيشتر از حد مجاز است")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedPrompter told;
        told.answers = {MsgAnswer::Yes};
        g_Edit_KM_Ghabz = qint32(number);
        frm_KM_Ghabz editor;
        editor.show();
        c.set(editor);
        editor.CmdSave_Click();
        EXPECT_EQ(told.texts(), QStringList{c.told});
        EXPECT_TRUE(editor.isVisible());
        EXPECT_EQ(written(number), before);
    }

    exec(QStringLiteral("UPDATE K_KM_Ghabz SET Noe_BG = 2 WHERE ID_K_MG = ?"), {number});
    {
        ScriptedPrompter told;
        told.answers = {MsgAnswer::Yes};
        frm_KM_Ghabz editor;
        editor.show();
        EXPECT_EQ(told.texts(), QStringList{LevelClosedText});
        EXPECT_FALSE(editor.cmdSave->isVisible());
        editor.CmdSave_Click();
        EXPECT_EQ(told.texts().size(), 1);
    }

    g_Edit_KM_Ghabz = 0;
    {
        frm_KM_Ghabz editor;
        EXPECT_FALSE(editor.cmdSave->isEnabled());
        EXPECT_TRUE(editor.TxT[0]->text().isEmpty());
    }

    // Accounting takes the receipt while it is open in the editor: the save is refused as
    // re-activation refuses it, and nothing is written.
    exec(QStringLiteral("UPDATE K_KM_Ghabz SET Noe_BG = 0 WHERE ID_K_MG = ?"), {number});
    g_Edit_KM_Ghabz = qint32(number);
    {
        ScriptedPrompter told;
        told.answers = {MsgAnswer::Yes};
        frm_KM_Ghabz editor;
        editor.show();
        exec(QStringLiteral("UPDATE K_KM_Ghabz SET BGN = 3 WHERE ID_K_MG = ?"), {number});
        editor.Z_Price[0]->setPrice(999000);
        editor.TxT[2]->setText(QStringLiteral("4321"));
        editor.CmdSave_Click();
        EXPECT_EQ(told.texts(), QStringList{QStringLiteral("اين قبض به حسابداري ارسال شده است و فعال سازي آن ممكن نيست")});
        EXPECT_TRUE(editor.isVisible());
        EXPECT_FALSE(g_Is_Save);
        EXPECT_EQ(written(number), before);
    }
    exec(QStringLiteral("UPDATE K_KM_Ghabz SET BGN = 1 WHERE ID_K_MG = ?"), {number});
    {
        ScriptedPrompter told;
        told.answers = {MsgAnswer::Yes};
        frm_KM_Ghabz editor;
        editor.show();
        exec(QStringLiteral("DELETE FROM K_KM_Ghabz"));
        editor.CmdSave_Click();
        EXPECT_EQ(told.texts(), QStringList{QStringLiteral("اين قبض در ايستگاه كاري ديگري حذف شده است")});
        EXPECT_TRUE(editor.isVisible());
    }
    EXPECT_TRUE(logRows().isEmpty());
}

// The question re-activation asks, showing the receipt before it is reopened.
QString reopenQuestion(qint64 number)
{
    return QStringLiteral("قبض شماره %1\nولمار: علي رضايي (كد 1)\nمبلغ: 100,000 ريال\nاين قبض دوباره فعال شود؟").arg(number);
}

// Re-activation by number: a collected receipt is shown (benefactor, amount) and, on yes, becomes
// issued with an empty action date and the user's stamp, logged and told; on no it stays as it
// is. One already issued is told so and not written. A posted one is refused where the naive
// statement would reopen it; bad numbers and a missing right are told and change nothing; after
// each save the box is empty (a refused one keeps the number).
TEST_P(ReceiptEditing, ReactivationByNumber)
{
    const qint64 collected = receipt({.state = 9});
    const qint64 issued = receipt({.state = 1});
    const qint64 posted = receipt({.state = 9, .status = 3});
    const qint64 postedCopy = receipt({.state = 9, .status = 3});
    const qint64 declined = receipt({.state = 10});
    exec(QStringLiteral("UPDATE K_KM_Ghabz SET Date_V = '1394/05/30', ID_UV = 3"));

    exec(QStringLiteral("UPDATE K_KM_Ghabz SET BGM = 1, Date_V = NULL, ID_UV = 12 WHERE ID_K_MG = ?"), {postedCopy});
    EXPECT_EQ(stateOf(postedCopy), QStringLiteral("1|3|-|12"));

    const QString postedText = QStringLiteral("اين قبض به حسابداري ارسال شده است و فعال سازي آن ممكن نيست");
    struct Case {
        const char* name;
        QString typed;
        MsgAnswer answer;
        QStringList told;
        qint64 number;
        QString after;
    };
    const Case cases[] = {
        {"not paid, no", QString::number(declined), MsgAnswer::No, {reopenQuestion(declined)}, declined,
         QStringLiteral("10|1|1394/05/30|3")},
        {"collected", QString::number(collected), MsgAnswer::Yes, {reopenQuestion(collected), Reactivated}, collected,
         QStringLiteral("1|1|-|12")},
        {"already issued", QString::number(issued), MsgAnswer::Yes,
         {QStringLiteral("اين قبض هم اكنون فعال است و نيازي به فعال سازي ندارد")}, issued,
         QStringLiteral("1|1|1394/05/30|3")},
        {"posted", QString::number(posted), MsgAnswer::Yes, {postedText}, posted, QStringLiteral("9|3|1394/05/30|3")},
        {"posted and open", QString::number(postedCopy), MsgAnswer::Yes, {postedText}, postedCopy,
         QStringLiteral("1|3|-|12")},
        {"unknown", QStringLiteral("999"), MsgAnswer::Yes, {NotValid}, posted, QStringLiteral("9|3|1394/05/30|3")},
        {"past any key", QStringLiteral("9999999999"), MsgAnswer::Yes, {NotValid}, posted,
         QStringLiteral("9|3|1394/05/30|3")},
        {"empty", QString(), MsgAnswer::Yes, {TooSmallText}, posted, QStringLiteral("9|3|1394/05/30|3")},
    };
    frm_Z_Active window;
    window.show();
    EXPECT_EQ(window.windowTitle(), ActiveCaption);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedPrompter told;
        told.answers = {c.answer, MsgAnswer::Yes};
        window.TxT[0]->setText(c.typed);
        window.CmdSave_Click();
        EXPECT_EQ(told.texts(), c.told);
        EXPECT_EQ(stateOf(c.number), c.after);
        EXPECT_TRUE(window.TxT[0]->text().isEmpty());
    }
    EXPECT_EQ(logRows(), QStringList{QStringLiteral("5|") + QString::number(collected) + QLatin1Char('|') + ActiveCaption});

    g_EN_Edit = false;
    ScriptedPrompter told;
    told.answers = {MsgAnswer::Yes};
    exec(QStringLiteral("UPDATE K_KM_Ghabz SET BGM = 9 WHERE ID_K_MG = ?"), {collected});
    window.TxT[0]->setText(QString::number(collected));
    window.CmdSave_Click();
    EXPECT_EQ(told.texts(), QStringList{QStringLiteral("شما اجازه اصلاح اطلاعات را نداريد")});
    EXPECT_EQ(stateOf(collected).left(2), QStringLiteral("9|"));
    EXPECT_EQ(window.TxT[0]->text(), QString::number(collected));
}

// Re-activation as a clerk keys it: Enter in the empty number box stays, after a number it goes
// to Save, Ctrl+S reopens the receipt on yes, Esc leaves the window.
TEST_P(ReceiptEditing, ReactivationByKeys)
{
    const qint64 collected = receipt({.state = 9});
    frm_Z_Active window;
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    const auto focused = [] { return QApplication::focusWidget(); };
    window.TxT[0]->setFocus();
    QTest::keyClick(window.TxT[0], Qt::Key_Return);
    EXPECT_EQ(focused(), window.TxT[0]);
    typeText(QString::number(collected));
    QTest::keyClick(window.TxT[0], Qt::Key_Return);
    EXPECT_EQ(focused(), window.cmdSave);
    ScriptedPrompter told;
    told.answers = {MsgAnswer::Yes, MsgAnswer::Yes};
    QTest::keyClick(focused(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return told.messages.size() == 2; }, 5000));
    EXPECT_EQ(told.texts(), (QStringList{reopenQuestion(collected), Reactivated}));
    EXPECT_EQ(stateOf(collected), QStringLiteral("1|1|-|12"));
    QTest::keyClick(focused() ? focused() : &window, Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
}

// The receipt editor by its keys: Enter goes from field to field down to Save, an empty number or
// description keeps the focus; Ctrl+S saves what was typed and closes; Esc and F12 leave without
// writing.
TEST_P(ReceiptEditing, EditorByKeys)
{
    const qint64 number = receipt({.price = 120000});
    g_Edit_KM_Ghabz = qint32(number);
    {
        frm_KM_Ghabz editor;
        showActive(&editor);
        const QString description = editor.TxT[1]->text();
        editor.TxT[0]->clear();
        editor.TxT[1]->clear();
        expectEnterMoves({{"empty number", editor.TxT[0], editor.TxT[0]},
                          {"empty description", editor.TxT[1], editor.TxT[1]}});
        editor.TxT[0]->setText(QString::number(number));
        editor.TxT[1]->setText(description);
        expectEnterMoves({{"number", editor.TxT[0], editor.Z_SH[1]},
                          {"collector", editor.Z_SH[1], editor.Z_Date[0]},
                          {"date", editor.Z_Date[0]->TxT[2], editor.Z_Price[0]},
                          {"amount", editor.Z_Price[0], editor.Z_Select[0]},
                          {"kind", editor.Z_Select[0], editor.TxT[1]},
                          {"description", editor.TxT[1], editor.TxT[2]},
                          {"voucher", editor.TxT[2], editor.TxT[3]},
                          {"hand receipt", editor.TxT[3], editor.TxT[4]},
                          {"document", editor.TxT[4], editor.cmdSave}});
        editor.TxT[2]->setFocus();
        editor.TxT[2]->selectAll();
        typeText(QStringLiteral("4321"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !editor.isVisible(); }, 5000));
        EXPECT_TRUE(prompter.texts().isEmpty());
        EXPECT_EQ(scalar(QStringLiteral("SELECT Fish FROM K_KM_Ghabz WHERE ID_K_MG = ?"), {number}).toInt(), 4321);
    }
    expectEscAndF12Close<frm_KM_Ghabz>([](frm_KM_Ghabz& editor) {
        editor.TxT[2]->setText(QStringLiteral("99"));
        return editor.TxT[2];
    });
    EXPECT_EQ(scalar(QStringLiteral("SELECT Fish FROM K_KM_Ghabz WHERE ID_K_MG = ?"), {number}).toInt(), 4321);
}

// The date boxes of the receipt editor and the collection dialog, typed with or without Enter after each part: the
// same date and the same next field.
TEST_P(ReceiptEditing, DatesTypedWithOrWithoutEnterAlike)
{
    const qint64 number = receipt({});
    const auto shown = [](QWidget* window) {
        window->show();
        QApplication::setActiveWindow(window);
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    };
    {
        SCOPED_TRACE("frm_KM_Ghabz");
        g_Edit_KM_Ghabz = qint32(number);
        frm_KM_Ghabz editor;
        shown(&editor);
        expectDateTypedAlikeWithAndWithoutEnter(editor.Z_Date[0]);
    }
    {
        SCOPED_TRACE("frm_KM_Vosol_BGN");
        g_List_ID = {number};
        frm_KM_Vosol_BGN dialog;
        shown(&dialog);
        expectDateTypedAlikeWithAndWithoutEnter(dialog.Z_Date[0]);
    }
}

VELMARIS_ON_EVERY_ENGINE(ReceiptEditing);

}
