// The bulk and instant message window: the part counter, the recipients' grid and its ticks,
// the personalised queue rows of one Save, the party column, the preview, the checks before a
// Save, the instant send through the fake gateway, and the keys.
#include "audience_database.h"
#include "fake_gateway.h"
#include "support/common_messages.h"
#include "support/keyboard.h"
#include "support/mouse_caret.h"

#include "controls/z_date.h"
#include "controls/z_select.h"
#include "forms_common/tick_list_model.h"
#include "forms_common/tick_list_model.h"
#include "sms/frm_sms.h"

#include <QCheckBox>
#include <QLabel>
#include "sms/sms_gateway.h"
#include "sms/sms_message_parts.h"

#include <QFile>
#include <QTest>

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

const QString Saved = QStringLiteral("پيام شما در بانك اطلاعاتي ذخيره شد - براي ارسال نرم افزار پيامك را باز نماييد");

const QStringList BenefactorColumns{QStringLiteral("Code_S"), QStringLiteral("Code_K"), QStringLiteral("Code_KM"),
                                    QStringLiteral("Mobile"),  QStringLiteral("Tel"),    QStringLiteral("Name_S"),
                                    QStringLiteral("P_ADD"),   QStringLiteral("Onvan")};

class BulkMessages : public AudienceDatabase {
protected:
    // Seven people of a report: three reachable and one more to untick, the others with a
    // mobile of 10 or 12 characters or not beginning "09". One name holds a placeholder.
    static void buildSeven()
    {
        for (const int code : {1, 2, 4, 5, 6, 7})
            addGeneral(code, QStringLiteral("09129999999"));
        addParticipating(3, QStringLiteral("09129999999"));
        ASSERT_TRUE(buildLiteral(
            BenefactorColumns,
            {QStringLiteral("1, 1, CAST(NULL AS BIGINT), '09120000001', '021111', 'علي @TEL', 'خيابان يك', 'جناب آقاي'"),
             QStringLiteral("2, 2, NULL, '09120000002', '021222', 'مريم', NULL, 'سركار خانم'"),
             QStringLiteral("3, NULL, 3, '09120000003', NULL, 'رضا', 'كوچه', ''"),
             QStringLiteral("4, 4, NULL, '0912000004', '', 'x', '', ''"),
             QStringLiteral("5, 5, NULL, '091200000055', '', 'y', '', ''"),
             QStringLiteral("6, 6, NULL, '08120000006', '', 'z', '', ''"),
             QStringLiteral("7, 7, NULL, '09120000007', '', 'پرويز', '', ''")}));
    }

    static void untick(frm_SMS& window, qint64 code)
    {
        TickListModel* model = window.model();
        for (int row = 0; row < model->totalRows(); ++row) {
            if (model->index(row, 0).data().toLongLong() == code)
                model->setTicked(row, false);
        }
    }

    static void fillBulk(frm_SMS& window, const QString& text)
    {
        window.title()->setText(QStringLiteral("يادآوري"));
        window.Z_Select[0]->setZ_ID(1);
        window.Z_Date[0]->setText(QStringLiteral("1394/07/01"));
        window.text()->setPlainText(text);
    }
};

}

TEST(PartCounter, PartsAre160CharactersOr70OnceALetterLiesAbove200)
{
    const struct {
        QString text;
        int length, parts, remaining;
    } cases[] = {
        {QString(), 0, 0, 0},
        {QString(160, QLatin1Char('a')), 160, 1, 0},
        {QString(161, QLatin1Char('a')), 161, 2, 159},
        {QString(320, QLatin1Char('7')), 320, 2, 0},
        {QString(70, QLatin1Char('a')) + QStringLiteral("ت"), 71, 2, 69},
        {QStringLiteral("ت"), 1, 1, 69},
        {QStringLiteral("ا ب پ چ ژ ک گ"), 13, 1, 147},
        {QStringLiteral("ا ب پ چ ژ ک گ") + QString(150, QLatin1Char('b')), 163, 2, 157},
    };
    for (const auto& c : cases) {
        const SmsParts parts = MdlSMS_Count_Parts(c.text);
        EXPECT_EQ((QList<int>{parts.length, parts.parts, parts.remaining}), (QList<int>{c.length, c.parts, c.remaining}))
            << c.text.toStdString();
    }
}

// The window shows the counters as the text changes.
TEST_P(BulkMessages, TheWindowCountsTheAudienceTheTextAndTheTicks)
{
    buildSeven();
    insert("SMS_Send", {{"Mobile", QStringLiteral("09120000009")}, {"BGN", 1}});
    frm_SMS window;
    window.Noe_Software = 10;
    window.show();
    EXPECT_EQ((QStringList{window.lbl[0]->text(), window.lbl[1]->text(), window.lbl[2]->text(), window.lbl[6]->text()}),
              (QStringList{QStringLiteral("7"), QStringLiteral("4"), QStringLiteral("1"), QStringLiteral("4")}));
    EXPECT_TRUE(window.cmdSend->isHidden());
    EXPECT_TRUE(window.cmd_Magic[6]->isHidden());
    EXPECT_EQ(window.Z_Date[0]->Text(), g_Today);
    untick(window, 7);
    EXPECT_EQ(window.lbl[6]->text(), QStringLiteral("3"));
    window.Check1->click();
    EXPECT_EQ(window.lbl[6]->text(), QStringLiteral("0"));
    window.text()->setPlainText(QString(70, QLatin1Char('a')) + QStringLiteral("ت"));
    EXPECT_EQ((QStringList{window.lbl[3]->text(), window.lbl[4]->text(), window.lbl[5]->text()}),
              (QStringList{QStringLiteral("71"), QStringLiteral("2"), QStringLiteral("69")}));
    window.text()->clear();
    window.cmd_Magic_Click(0);
    window.cmd_Magic_Click(5);
    window.cmd_Magic_Click(2);
    EXPECT_EQ(window.text()->toPlainText(), QStringLiteral("@NAMEموسسه خيريه@CODE"));
    window.close();
}

// Three ticked reachable rows give three queue rows with one title, date and kind and three texts
// of their own; placeholders without a column ("@PRICE", "@PAY_MELI") and in lower case stay,
// and a name holding "@TEL" has it filled, as every later placeholder is.
TEST_P(BulkMessages, ThreeTickedRowsGiveThreeQueueRowsWithOneTitleDateAndKind)
{
    buildSeven();
    frm_SMS window;
    window.Noe_Software = 10;
    window.show();
    untick(window, 7);
    fillBulk(window, QStringLiteral("@ONVAN @NAME كد @CODE تلفن @TEL نشاني @ADD @PRICE @PAY_MELI @name"));
    prompter.everyAnswer = MsgAnswer::Yes;
    window.CmdSave_Click();
    EXPECT_EQ(prompter.texts(), QStringList{Saved});
    EXPECT_EQ(queueRows(),
              (QStringList{
                  QStringLiteral("1394/07/01|يادآوري|1|09120000001|جناب آقاي علي 021111 كد 1 تلفن 021111 نشاني خيابان يك @PRICE @PAY_MELI @name|1|1|-|-"),
                  QStringLiteral("1394/07/01|يادآوري|1|09120000002|سركار خانم مريم كد 2 تلفن 021222 نشاني  @PRICE @PAY_MELI @name|1|2|-|-"),
                  QStringLiteral("1394/07/01|يادآوري|1|09120000003|رضا كد 3 تلفن  نشاني كوچه @PRICE @PAY_MELI @name|1|-|3|-")}));
    EXPECT_EQ(window.lbl[2]->text(), QStringLiteral("3"));
    EXPECT_EQ(errors, QStringList());
    window.close();
}

// Pressing Save again queues nothing until the text, the date, the title, the kind or the ticks
// change; then the whole batch is queued once more.
TEST_P(BulkMessages, ASecondSaveWaitsForAChange)
{
    buildSeven();
    frm_SMS window;
    window.Noe_Software = 10;
    window.show();
    fillBulk(window, QStringLiteral("سلام @NAME"));
    prompter.everyAnswer = MsgAnswer::Yes;
    window.CmdSave_Click();
    ASSERT_EQ(queueRows().size(), 4);
    const std::function<void()> changes[] = {
        [] {},
        [&window] { window.text()->setPlainText(QStringLiteral("درود @NAME")); },
        [&window] { window.Z_Date[0]->setText(QStringLiteral("1394/07/02")); },
        [&window] { window.title()->setText(QStringLiteral("دوم")); },
        [&window] { window.Z_Select[0]->setZ_ID(2); },
        [&window] { untick(window, 1); },
    };
    insert("SMS_Noe", {{"ID_S_SMS", 2}, {"Name_S_SMS", QStringLiteral("ديگر")}});
    const int expected[] = {4, 8, 12, 16, 20, 23};
    for (size_t i = 0; i < std::size(changes); ++i) {
        changes[i]();
        prompter.messages.clear();
        window.CmdSave_Click();
        EXPECT_EQ(queueRows().size(), expected[i]) << i;
        prompter.messages.clear();
        window.CmdSave_Click();
        EXPECT_EQ(queueRows().size(), expected[i]) << i;
        EXPECT_EQ(prompter.texts(),
                  QStringList{QStringLiteral("اين پيامها يك بار ذخيره شده اند؛ براي ذخيره دوباره متن، تاريخ، عنوان، نوع يا مخاطبين را "
                                             "تغيير دهيد")});
    }
    window.close();
}

// A queue row carries the first party column in the audience's order that holds a code (not
// null, not 0), and only that one; a charity box's audience puts the box into Code_S.
TEST_P(BulkMessages, AQueueRowCarriesTheFirstPartyThatHoldsACode)
{
    const QStringList columns{QStringLiteral("Code_S"), QStringLiteral("Code_TJ"), QStringLiteral("Code_K"), QStringLiteral("Code_KM"),
                              QStringLiteral("Mobile"), QStringLiteral("Tel"),     QStringLiteral("Name_S"), QStringLiteral("P_ADD"),
                              QStringLiteral("Onvan")};
    ASSERT_TRUE(exec(QStringLiteral("INSERT INTO KT_Noe (ID_KT_Noe, Name_KT_Noe) SELECT 1, 'n' WHERE NOT EXISTS (SELECT 1 FROM KT_Noe)")));
    const auto row = [](int code, const char* tj, const char* k, const char* km) {
        return QStringLiteral("%1, CAST(%2 AS BIGINT), CAST(%3 AS BIGINT), CAST(%4 AS BIGINT), '0912000000%1', '', 'n', '', ''")
            .arg(code)
            .arg(QLatin1String(tj), QLatin1String(k), QLatin1String(km));
    };
    addGeneral(4, QStringLiteral("09129999999"));
    addParticipating(5, QStringLiteral("09129999999"));
    ASSERT_TRUE(buildLiteral(columns, {row(1, "NULL", "NULL", "5"), row(2, "0", "4", "5"), row(3, "NULL", "NULL", "NULL"),
                                       row(4, "NULL", "0", "0")}));
    ASSERT_EQ(MdlSMS_Queue_Batch({QStringLiteral("m"), g_Today, QString(), 1, 10}, {.all = true}), 4);
    EXPECT_EQ(rows(QStringLiteral("SELECT Mobile, Code_TJ, Code_K, Code_KM FROM SMS_Send")),
              (QStringList{QStringLiteral("09120000001|-|-|5"), QStringLiteral("09120000002|-|4|-"),
                           QStringLiteral("09120000003|-|-|-"), QStringLiteral("09120000004|-|-|-")}));
    ASSERT_TRUE(exec(QStringLiteral("DELETE FROM SMS_Send")));
    ASSERT_TRUE(buildLiteral({QStringLiteral("Code_S"), QStringLiteral("Code_SS"), QStringLiteral("Mobile"), QStringLiteral("Tel"),
                              QStringLiteral("Name_S"), QStringLiteral("P_ADD")},
                             {QStringLiteral("8, 8, '09120000008', '', 'n', ''")}));
    ASSERT_EQ(MdlSMS_Queue_Batch({QStringLiteral("m"), g_Today, QString(), 1, 12}, {.all = true}), 1);
    ASSERT_EQ(MdlSMS_Queue_Batch({QStringLiteral("m"), g_Today, QString(), 1, 10}, {.all = true}), 1);
    EXPECT_EQ(rows(QStringLiteral("SELECT Code_S, Code_K FROM SMS_Send")), (QStringList{QStringLiteral("-|-"), QStringLiteral("8|-")}));
}

// An audience with amounts fills "@PRICE" with plain digits and "@DATE"; "@PAY_MELI" with the
// wreath order's identifier while "@CODE" is the payment's.
TEST_P(BulkMessages, AWreathPaymentsMessageNamesThePaymentAndTheOrdersIdentifier)
{
    seedLookUps({{"KT_Noe", "ID_KT_Noe"}, {"KT_Taj", "ID_KT_Taj"}, {"AD_Mantaghe", "ID_AM"}, {"AD_Koche", "ID_AKx"}});
    insert("KT_Marasem", {{"Code_TJ", 11}, {"Name_TJ", QStringLiteral("صالحي")}, {"Mobile", QStringLiteral("09120000015")}, {"ID_AKx", 1},
                          {"Price", 500000}, {"BGN", 1}});
    insert("KT_Pardakht", {{"Code_TP", 12}, {"Code_TJ", 11}, {"Price", 1250000}, {"Date_TP", QStringLiteral("1394/06/02")}, {"BGN", 1}});
    const QString orderId = scalar(QStringLiteral("SELECT PaymentId_Meli(14, 11, 0)")).toString();
    ASSERT_FALSE(orderId.isEmpty());
    frm_SMS window;
    window.Is_Fori = true;
    window.cNumber = QStringLiteral("09120000015");
    window.cCode_s = 12;
    window.Noe_Software = 16;
    window.cIS_Price = true;
    window.show();
    EXPECT_FALSE(window.cmd_Magic[6]->isHidden());
    window.text()->setPlainText(QStringLiteral("@CODE @PRICE @DATE @PAY_MELI"));
    window.cmdPer_Click();
    EXPECT_EQ(window.preview()->toPlainText(), QStringLiteral("12 1250000 1394/06/02 ") + orderId);
    prompter.everyAnswer = MsgAnswer::Yes;
    window.CmdSave_Click();
    EXPECT_EQ(queueRows(), QStringList{QStringLiteral("1394/06/25||1|09120000015|12 1250000 1394/06/02 ") + orderId
                                       + QStringLiteral("|1|-|-|-")});
    window.close();
}

// Preview shows the text of the first chosen row as the server gives it and queues nothing.
TEST_P(BulkMessages, PreviewShowsTheFirstChosenRecipientsText)
{
    buildSeven();
    frm_SMS window;
    window.Noe_Software = 10;
    window.show();
    untick(window, 1);
    window.text()->setPlainText(QStringLiteral("سلام @NAME"));
    window.cmdPer_Click();
    EXPECT_TRUE(window.preview()->toPlainText() == QStringLiteral("سلام مريم") || window.preview()->toPlainText() == QStringLiteral("سلام رضا")
                || window.preview()->toPlainText() == QStringLiteral("سلام پرويز"))
        << window.preview()->toPlainText().toStdString();
    EXPECT_EQ(queueRows(), QStringList());
    window.close();
}

// What Save refuses: an empty title, no message kind, an empty text, nobody ticked, and a text
// that grows past 500 characters for one recipient: the user is told and nothing is queued,
// not even the messages of the other recipients.
TEST_P(BulkMessages, SaveQueuesNothingFromBadInput)
{
    buildSeven();
    const QString longName = QString(480, QLatin1Char('n'));
    ASSERT_TRUE(exec(QStringLiteral("UPDATE ") + MdlSMS_Audience_View() + QStringLiteral("_Rows SET Name_S = ? WHERE Code_S = '3'"),
                     {longName}));
    const QString tooLong = QStringLiteral("متن پيامك براي بعضي از مخاطبين بيش از 500 حرف مي شود؛ پيامي ذخيره نشد");
    const struct {
        std::function<void(frm_SMS&)> spoil;
        QString told;
    } cases[] = {
        {[](frm_SMS& w) { w.title()->clear(); }, IncompleteText},
        {[](frm_SMS& w) { w.Z_Select[0]->setZ_ID(0); }, IncompleteText},
        {[](frm_SMS& w) { w.text()->clear(); }, IncompleteText},
        {[](frm_SMS& w) { w.Check1->click(); }, QStringLiteral("هيچ مخاطبي انتخاب نشده است")},
        {[](frm_SMS& w) { w.text()->setPlainText(QString(40, QLatin1Char('t')) + QStringLiteral("@NAME")); }, tooLong},
    };
    prompter.everyAnswer = MsgAnswer::Yes;
    for (const auto& c : cases) {
        frm_SMS window;
        window.Noe_Software = 10;
        window.show();
        fillBulk(window, QStringLiteral("سلام @NAME"));
        c.spoil(window);
        prompter.messages.clear();
        window.CmdSave_Click();
        EXPECT_EQ(prompter.texts().value(0), c.told);
        EXPECT_EQ(queueRows(), QStringList());
        window.close();
    }
    if (GetParam() == Engine::SQLite)
        EXPECT_EQ(errors, QStringList());
}

// The title holds 50 characters and the text 500, as the queue's columns do.
TEST_P(BulkMessages, TheBoxesHoldNoMoreThanTheQueueTakes)
{
    buildSeven();
    frm_SMS window;
    window.Noe_Software = 10;
    window.show();
    window.title()->setText(QString(51, QLatin1Char('a')));
    window.text()->setPlainText(QString(501, QLatin1Char('b')));
    EXPECT_EQ(window.title()->text().size(), 50);
    EXPECT_EQ(window.text()->toPlainText().size(), 500);
    EXPECT_EQ(MdlSMS_Queue_Batch({QStringLiteral("m"), g_Today, QString(51, QLatin1Char('a')), 1, 10}, {.all = true}), std::nullopt);
    EXPECT_EQ(queueRows(), QStringList());
    errors.clear();
    window.close();
}

// Nobody reachable: Save is disabled at opening.
TEST_P(BulkMessages, AnAudienceWithoutAReachableMobileCannotBeSaved)
{
    ASSERT_TRUE(buildLiteral(BenefactorColumns, {QStringLiteral("4, 4, CAST(NULL AS BIGINT), '0912000004', '', 'x', '', ''")}));
    frm_SMS window;
    window.Noe_Software = 10;
    window.show();
    EXPECT_FALSE(window.cmdSave->isEnabled());
    window.close();
}

// Enter goes from the title to the kind and on to the text; Esc closes the window.
TEST_P(BulkMessages, KeysOfTheWindow)
{
    buildSeven();
    frm_SMS window;
    window.Noe_Software = 10;
    window.show();
    QApplication::setActiveWindow(&window);
    window.title()->setFocus();
    window.title()->setText(QStringLiteral("t"));
    QTest::keyClick(window.title(), Qt::Key_Return);
    EXPECT_TRUE(window.Z_Select[0]->isAncestorOf(QApplication::focusWidget()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
}

namespace {

// The bulk window for benefactors shown with `text`, its kind chosen by its keys, and Enter
// leading on to the text.
void chooseKindByKeys(frm_SMS& window, const QString& text)
{
    window.Noe_Software = 10;
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    window.text()->setPlainText(text);
    window.Z_Select[0]->setFocus(Qt::TabFocusReason);
    typeText(QStringLiteral("1"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), window.TxT[1]);
}

}

// The kind chosen by its keys leads on to the text with the caret at its end, and a placeholder
// button leaves the caret after what it added: a template picked first and what the clerk types
// afterwards both stay.
TEST_P(BulkMessages, TypingGoesOnAfterTheKindAndAPlaceholder)
{
    buildSeven();
    frm_SMS window;
    ASSERT_NO_FATAL_FAILURE(chooseKindByKeys(window, QStringLiteral("سلام ")));
    typeText(QStringLiteral("آقاي "));
    QTest::mouseClick(window.cmd_Magic[0], Qt::LeftButton);
    QApplication::processEvents();
    typeText(QStringLiteral(" عزيز"));
    EXPECT_EQ(window.text()->toPlainText(), QStringLiteral("سلام آقاي @NAME عزيز"));
    EXPECT_EQ(window.Z_Select[0]->z_ID(), 1);
    window.close();
}

// After the kind is chosen the clerk goes to the title and clicks back into the middle of the
// text: the caret lands there and what he types goes in there, with the text around it kept.
TEST_P(BulkMessages, AClickIntoTheTextAfterTheKindTypesWhereItLands)
{
    buildSeven();
    frm_SMS window;
    ASSERT_NO_FATAL_FAILURE(chooseKindByKeys(window, QStringLiteral("سلام @NAME عزيز")));
    clickAt(window.title(), window.title()->rect().center());
    ASSERT_EQ(QApplication::focusWidget(), window.title());
    clickAt(window.text()->viewport(), caretPoint(window.text(), 4));  // after "سلام"
    ASSERT_EQ(QApplication::focusWidget(), window.TxT[1]);
    EXPECT_EQ(window.text()->textCursor().position(), 4);
    typeText(QStringLiteral(" آقاي"));
    EXPECT_EQ(window.text()->toPlainText(), QStringLiteral("سلام آقاي @NAME عزيز"));
    window.close();
}

// In the instant mode the datagram goes to the number the list handed over, whatever the
// record's mobile; a stored message takes the record's own mobile. A record whose own mobile is
// not reachable gets nothing.
TEST_P(BulkMessages, AnInstantMessageIsSentToTheHandedNumberOrQueuedForTheRecordsMobile)
{
    FakeGateway gateway;
    ASSERT_TRUE(gateway.start());
    QFile file(MdlSMS_Setting_File_Path());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("127.0.0.1\r\n0\r\n" + QByteArray::number(gateway.port()) + "\r\n");
    file.close();
    MdlSMS_InitSocket();
    ASSERT_TRUE(gateway.waitForDatagrams(2));
    addGeneral(4, QStringLiteral("09121111111"));
    addGeneral(5, QStringLiteral("0912111111"));
    prompter.everyAnswer = MsgAnswer::Yes;
    prompter.windows[QStringLiteral("frm_SMS")] = [](QDialog* dialog) {
        auto* window = static_cast<frm_SMS*>(dialog);
        window->text()->setPlainText(QStringLiteral("سلام @ONVAN @NAME"));
        window->cmdSend_Click();
        window->CmdSave_Click();
        window->cmdExit_Click();
        return int(QDialog::Rejected);
    };
    MdlSMS_ShowInstantSms(nullptr, QStringLiteral("09350000000"), 4, 10, false);
    ASSERT_TRUE(gateway.waitForDatagrams(3));
    ASSERT_EQ(gateway.requests().size(), 1);
    EXPECT_EQ(gateway.requests()[0].mobile, QByteArray("09350000000"));
    EXPECT_EQ(gateway.requests()[0].text, QStringLiteral("سلام سركار خانم علي رضايي"));
    EXPECT_EQ(gateway.requests()[0].kind, QByteArray("010"));
    EXPECT_EQ(queueRows(), QStringList{QStringLiteral("1394/06/25||1|09121111111|سلام سركار خانم علي رضايي|1|4|-|-")});
    prompter.messages.clear();
    MdlSMS_ShowInstantSms(nullptr, QStringLiteral("09350000000"), 5, 10, false);
    EXPECT_EQ(gateway.requests().size(), 1);
    EXPECT_EQ(queueRows().size(), 1);
    EXPECT_EQ(prompter.texts(), QStringList{QStringLiteral("هيچ يك از مخاطبين انتخاب شده شماره همراه معتبر ندارد")});
}

VELMARIS_ON_EVERY_ENGINE(BulkMessages);
