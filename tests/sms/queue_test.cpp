/*
 * Drives the message window along its two ways out: saving a row into SMS_Send and sending a
 * datagram through the gateway. The Queue tests work against a database and read the table back,
 * while the SendWindow tests look at what the fake gateway received. Both script the prompter
 * before each click, because the window asks its questions during the click itself. The prompter's
 * messages pile up until cleared, so a test that reuses it clears them before comparing texts.
 */
#include "gateway_fixture.h"
#include "sms_database.h"

#include "core/helper_object.h"
#include "forms_common/code_picker.h"
#include "sms/frm_sms_send.h"
#include "sms/sms_gateway.h"
#include "sms/sms_queue.h"
#include "forms_common/form_show.h"
#include "support/keyboard.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

const QString SaveQuestion = QStringLiteral("آيا مايل به ذخيره اصلاحات هستيد؟");
const QString QueueSaved = QStringLiteral("پيام ذخيره شد - به نرم افزار پيامك مراجعه كنيد");
const QString InvalidMobile = QStringLiteral("شماره همراه نا معتبر است");

class Queue : public SmsDatabase {
protected:
    void SetUp() override
    {
        SmsDatabase::SetUp();
        g_ID_U = 0;
    }

    // L_Data carries the four fields into the window's boxes, so they are set before it. The
    // window is shown as well, since the tests read "closed" from isVisible, and a window never
    // shown would pass that check for nothing.
    static void fill(frm_SMS_Send& window, const QString& number, const QString& text, double code, qint32 kind)
    {
        window.SMS_Number = number;
        window.SMS_Matn = text;
        window.SMS_Code_S = code;
        window.Noe_Software = kind;
        window.L_Data();
        window.show();
    }
};

}

// Save writes one waiting row: today, "رسيد نقد" whatever the transaction, kind 1, the number and
// the text without their blanks, and the party's column chosen by the audience kind.
TEST_P(Queue, SavingQueuesOneRowWithThePartysColumn)
{
    addGeneral(4, QStringLiteral("09121234567"));
    addParticipating(5, QStringLiteral("09361111111"));
    // The last three columns of a row are the party's: kind 10 fills the first, 11 the second, 12
    // the third, and 100 leaves all three empty, printed as dashes. Code 7 of the last case
    // therefore appears nowhere in its row.
    const struct {
        qint32 kind;
        double code;
        QString row;
    } cases[] = {
        {10, 4, QStringLiteral("1394/06/25|رسيد نقد|1|09121234567|متن|1|4|-|-")},
        {11, 5, QStringLiteral("1394/06/25|رسيد نقد|1|09121234567|متن|1|-|5|-")},
        {12, 6, QStringLiteral("1394/06/25|رسيد نقد|1|09121234567|متن|1|-|-|6")},
        {100, 7, QStringLiteral("1394/06/25|رسيد نقد|1|09121234567|متن|1|-|-|-")},
    };
    for (const auto& c : cases) {
        // Each case starts from an empty table, so the single row expected below can only be its
        // own.
        ASSERT_TRUE(exec(QStringLiteral("DELETE FROM SMS_Send")));
        prompter.messages.clear();
        // One answer is for the save question, the other for the notice that the message was
        // queued.
        prompter.answers = {MsgAnswer::Yes, MsgAnswer::Yes};
        frm_SMS_Send window;
        // The number mixes Persian and ASCII digits between blanks; the stored row must hold plain
        // 09121234567, so digits are converted as well as trimmed.
        fill(window, QStringLiteral("  ۰۹۱۲1234567 "), QStringLiteral("  متن \n"), c.code, c.kind);
        window.CmdSave_Click();
        EXPECT_FALSE(window.isVisible());
        EXPECT_EQ(prompter.texts(), (QStringList{SaveQuestion, QueueSaved}));
        EXPECT_EQ(queueRows(), QStringList{c.row}) << c.kind;
    }
    EXPECT_EQ(errors, QStringList());
}

// Bad input: the window says what is wrong, keeps the input and queues nothing; the database is
// not asked.
TEST_P(Queue, OnlyAValidMobileAndATextThatIsNotBlankAreQueued)
{
    // An empty field and a text of blanks alone get different messages. The bad numbers are, in
    // order, ten digits, twelve digits, one with a blank inside, and one that does not begin with
    // "09".
    const struct {
        QString number;
        QString text;
        QString message;
    } cases[] = {
        {QString(), QStringLiteral("متن"), QStringLiteral("لطفاً اطلاعات را كامل كنيد")},
        {QStringLiteral("0912123456"), QStringLiteral("متن"), InvalidMobile},
        {QStringLiteral("091212345678"), QStringLiteral("متن"), InvalidMobile},
        {QStringLiteral("0912 1234567"), QStringLiteral("متن"), InvalidMobile},
        {QStringLiteral("19121234567"), QStringLiteral("متن"), InvalidMobile},
        {QStringLiteral("09121234567"), QString(), QStringLiteral("لطفاً اطلاعات را كامل كنيد")},
        {QStringLiteral("09121234567"), QStringLiteral("   \n  "), QStringLiteral("متن پيامك خالي است")},
    };
    for (const auto& c : cases) {
        prompter.messages.clear();
        prompter.answers = {MsgAnswer::Yes};
        frm_SMS_Send window;
        fill(window, c.number, c.text, 1, 10);
        window.CmdSave_Click();
        EXPECT_TRUE(window.isVisible());
        // The list holds the complaint alone, which shows that the input is checked before the
        // save question is asked.
        EXPECT_EQ(prompter.texts(), QStringList{c.message}) << c.number.toStdString();
        EXPECT_EQ(window.number()->text(), c.number);
    }
    EXPECT_EQ(queueRows(), QStringList());
}

// The queue writer itself refuses what no window should hand it, and writes a list whole.
TEST_P(Queue, TheWriterRefusesBadRowsAndWritesAListWhole)
{
    SmsQueueRow good{g_Today, QStringLiteral("عنوان"), 1, QStringLiteral("09121234567"), QStringLiteral("متن"), SmsParty::None, {}, {}};
    SmsQueueRow longText = good;
    longText.Matn_SMS = QString(501, QLatin1Char('a'));
    SmsQueueRow longTitle = good;
    longTitle.Onvan = QString(51, QLatin1Char('a'));
    SmsQueueRow badMobile = good;
    badMobile.Mobile = QStringLiteral("0912123456");
    // The good row stands first in each list, so a writer that kept rows up to the first bad one
    // would leave it in the table. The check for an empty table further down covers these three
    // lists and the unknown kind together.
    for (const SmsQueueRow& bad : {longText, longTitle, badMobile}) {
        errors.clear();
        EXPECT_FALSE(MdlSMS_Queue(Con_H, {good, bad}));
        EXPECT_EQ(errors.size(), 1);
    }
    SmsQueueRow unknownKind = good;
    unknownKind.ID_S_SMS = 9;
    errors.clear();
    prompter.everyAnswer = MsgAnswer::Yes;
    EXPECT_FALSE(MdlSMS_Queue(Con_H, {good, unknownKind}));
    EXPECT_EQ(queueRows(), QStringList());

    // For a Code_MH party the row carries two codes: partyCode 12 lands in Code_MH and boxCode 3
    // in Code_S, while Code_M stays empty. The row without a party leaves all three empty.
    SmsQueueRow box = good;
    box.party = SmsParty::Code_MH;
    box.partyCode = 12;
    box.boxCode = 3;
    EXPECT_TRUE(MdlSMS_Queue(Con_H, {good, box}));
    EXPECT_EQ(rows(QStringLiteral("SELECT Mobile, Code_MH, Code_S, Code_M FROM SMS_Send")),
              (QStringList{QStringLiteral("09121234567|-|-|-"), QStringLiteral("09121234567|12|3|-")}));
}

// A template picked replaces the text; the user's edits are what is queued. Cancelling the picker
// leaves the text.
TEST_P(Queue, ATemplatePickedReplacesTheText)
{
    ASSERT_TRUE(exec(QStringLiteral("INSERT INTO SMS_Template (Name_Tmpl, Matn_Tmpl) VALUES ('تشكر', 'با سپاس @NAME')"), {}, Con));
    frm_SMS_Send window;
    fill(window, QStringLiteral("09121234567"), QStringLiteral("متن قبلي"), 1, 100);
    // The picker is answered by a handler registered under its window name. It has to be in place
    // before the click that opens the picker, and the second registration replaces this one.
    prompter.windows[QStringLiteral("frm_Z_Sel_HPS")] = ScriptedPrompter::rejected;
    window.cmd_Template->click();
    EXPECT_EQ(window.text()->toPlainText(), QStringLiteral("متن قبلي"));
    prompter.windows[QStringLiteral("frm_Z_Sel_HPS")] = [](QDialog* dialog) {
        static_cast<frm_Z_Sel_HPS*>(dialog)->cmdSelect_Click();
        // Handing back the dialog's own result lets the window see the outcome that
        // cmdSelect_Click set, as it would after a real choice.
        return dialog->result();
    };
    window.cmd_Template->click();
    EXPECT_EQ(window.text()->toPlainText(), QStringLiteral("با سپاس @NAME"));
    // appendPlainText starts a new paragraph, hence the line break before "!" in the stored text.
    // The placeholder @NAME is queued as it stands.
    window.text()->appendPlainText(QStringLiteral("!"));
    prompter.answers = {MsgAnswer::Yes, MsgAnswer::Yes};
    window.CmdSave_Click();
    EXPECT_EQ(prompter.texts(), (QStringList{SaveQuestion, QueueSaved}));
    EXPECT_EQ(errors, QStringList());
    EXPECT_EQ(rows(QStringLiteral("SELECT Matn_SMS FROM SMS_Send")), QStringList{QStringLiteral("با سپاس @NAME\n!")});
}

// As a clerk uses it: Enter from the number to the text, Ctrl+S saves, Esc leaves without a trace.
TEST_P(Queue, KeysOfTheWindow)
{
    frm_SMS_Send window;
    fill(window, QStringLiteral("09121234567"), QStringLiteral("متن"), 1, 10);
    // Keyboard focus belongs to the active window, so without this focusWidget would not reliably
    // name the window's boxes.
    QApplication::setActiveWindow(&window);
    EXPECT_EQ(QApplication::focusWidget(), window.TxT[0]);
    QTest::keyClick(window.TxT[0], Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), window.TxT[1]);
    QTest::keyClick(window.TxT[1], Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(queueRows(), QStringList());

    frm_SMS_Send again;
    fill(again, QStringLiteral("09121234567"), QStringLiteral("متن"), 1, 100);
    QApplication::setActiveWindow(&again);
    prompter.answers = {MsgAnswer::Yes, MsgAnswer::Yes};
    QTest::keyClick(again.TxT[1], Qt::Key_S, Qt::ControlModifier);
    // The wait polls for the window to close instead of checking at once, so a save that finishes
    // only after events are processed is still seen.
    EXPECT_TRUE(QTest::qWaitFor([&again] { return !again.isVisible(); }, 2000));
    EXPECT_EQ(queueRows().size(), 1);
}

// A TEST_P body runs only when its suite is instantiated with parameters, so the Queue tests
// depend on this line. The SendWindow tests below use TEST_F and need no such step.
VELMARIS_ON_EVERY_ENGINE(Queue);

namespace {

class SendWindow : public GatewayFixture {
protected:
    void SetUp() override
    {
        GatewayFixture::SetUp();
    }
};

}

// Send asks, then sends the text as it stands, once: no repeat and no timeout follow. The
// gateway's answer, 500 ms after the window closed, still shows its box.
TEST_F(SendWindow, SendGoesOutOnceAndTheLateAnswerStillShows)
{
    ASSERT_TRUE(startGateway());
    // The start-up pair is waited for first, so that the third datagram further down is known to
    // be the request.
    ASSERT_TRUE(gateway.waitForDatagrams(2));
    frm_SMS_Send window;
    window.SMS_Number = QStringLiteral("09121234567");
    window.SMS_Matn = QStringLiteral("متن");
    window.SMS_Code_S = 1234;
    window.Noe_Software = 11;
    window.L_Data();
    window.show();
    // Editing after L_Data makes the box differ from SMS_Matn, so the test can tell that the box's
    // text is what gets sent.
    window.text()->setPlainText(QStringLiteral("متن ويرايش شده"));
    // Answering No must leave the window open and send nothing; the single request counted below
    // proves the second half.
    prompter.answers = {MsgAnswer::No};
    window.cmdSend_Click();
    EXPECT_TRUE(window.isVisible());
    prompter.answers = {MsgAnswer::Yes};
    window.cmdSend_Click();
    EXPECT_FALSE(window.isVisible());
    ASSERT_TRUE(gateway.waitForDatagrams(3));
    // A full second gives a repeated send time to arrive before the requests are counted.
    QTest::qWait(1000);
    ASSERT_EQ(gateway.requests().size(), 1);
    EXPECT_EQ(gateway.requests()[0].text, QStringLiteral("متن ويرايش شده"));
    EXPECT_EQ(gateway.requests()[0].kind, QByteArray("011"));
    EXPECT_EQ(prompter.texts(), (QStringList{QStringLiteral("آيا مايل به ارسال پيامك هستيد؟"), QStringLiteral("آيا مايل به ارسال پيامك هستيد؟")}));

    prompter.messages.clear();
    // The reply is held back 500 ms: at 200 ms no box may be there yet, and then one must come
    // although the window is already closed. Workstation 5 is the number SetUp gave this one; a
    // reply for another would show nothing.
    gateway.reply(replyFor(5, '1', 1234), ownPort(), 500);
    QTest::qWait(200);
    EXPECT_EQ(boxes(), QStringList());
    ASSERT_TRUE(waitForBoxes(1));
    EXPECT_EQ(prompter.texts(), QStringList{QStringLiteral(" پيامك شما به كد 1234 با موفقيت ارسال شد")});
}

// A send the link cannot make keeps the window open with its input, so the message can still
// be queued; an invalid number is refused before the question.
TEST_F(SendWindow, AFailedSendKeepsTheWindowOpen)
{
    // Names under .invalid are reserved and never resolve, so the send fails on any network. The
    // file is written before MdlSMS_InitSocket because that call reads it.
    writeSettingFile("no-such-host.invalid\r\n0\r\n1003\r\n");
    MdlSMS_InitSocket();
    frm_SMS_Send window;
    window.SMS_Number = QStringLiteral("09121234567");
    window.SMS_Matn = QStringLiteral("متن");
    window.L_Data();
    window.show();
    prompter.answers = {MsgAnswer::Yes};
    window.cmdSend_Click();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(errors.size(), 1);
    EXPECT_EQ(window.text()->toPlainText(), QStringLiteral("متن"));

    // Clearing the messages drops the first send's question, so the list compared below shows that
    // the bad number brought up only the complaint.
    prompter.messages.clear();
    window.number()->setText(QStringLiteral("0912123456"));
    window.cmdSend_Click();
    EXPECT_EQ(prompter.texts(), QStringList{InvalidMobile});
    EXPECT_TRUE(window.isVisible());
}
