/*
 * Checks the messages offered after a donation, from the composed text to the queued row. The
 * first test calls MdlSMS_Compose_Transaction directly with a table of settings, kinds and
 * parties, and compares the result with text built from the same database functions. The second
 * goes through the service hook, where a scripted window handler plays the user and the queue
 * shows the outcome. Both depend on the fixture's settings row, whose switches and templates are
 * set before a message is asked for.
 */
#include "sms_database.h"

#include "forms_common/service_hooks.h"
#include "sms/frm_sms_send.h"
#include "sms/sms_transaction.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <functional>

namespace {

// The bars keep the values apart, so an empty one still shows as a gap between two separators.
const QString Everything = QStringLiteral("@ONVAN|@NAME|@CODE|@GHABZ|@BABAT|@DATE|@PRICE|@TEL|@SUM|@ADD|@PAY_MELI");

class TransactionMessages : public SmsDatabase {
protected:
    QString sqlText(const QString& sql) { return scalar(sql).toString(); }
    // What Everything becomes for a party: the values the database functions give.
    QString filled(int payKind, const QString& mobile, const QString& tel, int jens, const QString& name, qint64 code,
                   const QString& sum, const QString& address)
    {
        // The title and the payment id come from the database functions themselves, so the
        // expectation follows the engine under test instead of a copied literal.
        const QString onvan = sqlText(QStringLiteral("SELECT Jens(%1)").arg(jens));
        const QString pay = scalar(QStringLiteral("SELECT PaymentId_Meli(?, ?, ?)"), {payKind, mobile, tel}).toString();
        // The order must match the placeholders in Everything. The receipt 77, the description,
        // the date and the price 125000 are the arguments the first test passes to the compose
        // call.
        return QStringList{onvan, name, QString::number(code), QStringLiteral("77"), QStringLiteral("بابت"),
                           QStringLiteral("1394/06/25"), QStringLiteral("125000"), tel, sum, address, pay}
            .join(QLatin1Char('|'));
    }
    QString addressOf(const QVariant& rest) { return scalar(QStringLiteral("SELECT Get_Add(1, ?)"), {rest}).toString(); }
};

}

// Kinds 2, 4, 5, 6 and 8 with their templates, switches, parties and totals; every reason not to
// offer a message gives none.
TEST_P(TransactionMessages, EachKindFindsItsPartyAndFillsItsTemplate)
{
    // Parties 1 and 5 have a usable mobile of 11 characters starting with 09. Party 2 is one
    // character short, party 3 has the length but not the prefix, and party 4 has a null mobile.
    // Party 5 also lacks a telephone and an address.
    addGeneral(1, QStringLiteral("09121234567"));
    addGeneral(2, QStringLiteral("0912123456"));
    addGeneral(3, QStringLiteral("19121234567"));
    addGeneral(4, QVariant(QMetaType(QMetaType::QString)));
    addGeneral(5, QStringLiteral("09125555555"), QVariant(QMetaType(QMetaType::QString)), QVariant(QMetaType(QMetaType::QString)));
    addParticipating(11, QStringLiteral("09361111111"));
    // Party 1 gave 1000 and 2500, so its cash sum is 3500; participating party 11 has 400, and
    // party 5 has no cash at all, which must give 0.
    addCash(1, 1, 1000);
    addCash(2, 1, 2500);
    addCash(3, -11, 400);
    // The goods sum is price times number over the lines: 300 * 2 + 50 * 1.5 = 675 for party 1,
    // and 1000 * 3 = 3000 for party 11.
    addGoodsNote(1, 1, {{300, 2}, {50, 1.5}});
    addGoodsNote(2, -11, {{1000, 3}});
    // Here the sum is price times weight: 40000 * 12.5 = 500000 and 40000 * 20 = 800000. The third
    // row has a null weight, so its sum comes out empty, not 0.
    addSacrifice(1, 1, 40000, 12.5);
    addSacrifice(2, -11, 40000, 20);
    addSacrifice(3, 5, 40000, QVariant(QMetaType(QMetaType::Double)));

    const QString general = filled(10, QStringLiteral("09121234567"), QStringLiteral("0211234"), 1,
                                   QStringLiteral("علي رضايي"), 1, QStringLiteral("3500"), addressOf(QStringLiteral("خيابان يك")));
    // Only the sum differs between the cash, goods and slaughter cases of one party, so it is the
    // sole parameter.
    const auto generalWith = [&](const QString& sum) {
        return filled(10, QStringLiteral("09121234567"), QStringLiteral("0211234"), 1, QStringLiteral("علي رضايي"), 1, sum,
                      addressOf(QStringLiteral("خيابان يك")));
    };
    // addParticipating stores no address, hence the null handed to Get_Add.
    const auto participatingWith = [&](const QString& sum) {
        return filled(11, QStringLiteral("09361111111"), QStringLiteral("0317654"), 2, QStringLiteral("مريم احمدي"), 11, sum,
                      addressOf(QVariant(QMetaType(QMetaType::QString))));
    };
    // Party 5 as reached through sacrifice 3: telephone and sum are empty strings, while the
    // address and payment id are whatever the functions return for null input.
    const QString nullParty = QStringList{sqlText(QStringLiteral("SELECT Jens(1)")), QStringLiteral("علي رضايي"), QStringLiteral("5"),
                                          QStringLiteral("77"), QStringLiteral("بابت"), QStringLiteral("1394/06/25"),
                                          QStringLiteral("125000"), QString(), QString(), addressOf(QVariant(QMetaType(QMetaType::QString))),
                                          scalar(QStringLiteral("SELECT PaymentId_Meli(10, '09125555555', NULL)")).toString()}
                                  .join(QLatin1Char('|'));

    const struct {
        const char* what;
        std::function<void()> settings;
        qint32 kind;
        // For kinds 2, 4, 5 and 6 this is the benefactor's code, but for kind 8 it is the code of
        // the sacrifice, from which the benefactor is found: 2 leads to participating party 11,
        // and 3 to general party 5.
        qint64 party;
        QString text;  // empty: no message
        // The expected audience is 10 for a general and 11 for a participating benefactor; the 0
        // in rows without a message is never compared.
        qint32 audience;
    } cases[] = {
        {"cash, general", [] { setCashMessage(1, Everything); }, 2, 1, general, 10},
        {"cash, participating", [] { setCashMessage(1, Everything); }, 4, 11, participatingWith(QStringLiteral("400")), 11},
        {"goods, general", [] { setGoodsMessage(1, Everything); }, 5, 1, generalWith(QStringLiteral("675")), 10},
        {"goods, participating", [] { setGoodsMessage(1, Everything); }, 6, 11, participatingWith(QStringLiteral("3000")), 11},
        {"slaughter, general", [] { setSacrificeMessage(1, Everything); }, 8, 1, generalWith(QStringLiteral("500000")), 10},
        {"slaughter, participating", [] { setSacrificeMessage(1, Everything); }, 8, 2, participatingWith(QStringLiteral("800000")), 11},
        {"null columns are empty", [] { setSacrificeMessage(1, Everything); }, 8, 3, nullParty, 10},
        {"never gave cash: found, sum 0", [] { setCashMessage(1, QStringLiteral("@SUM/@NAME")); }, 2, 5,
         QStringLiteral("0/علي رضايي"), 10},
        {"lower case kept", [] { setCashMessage(1, QStringLiteral("@name @NAME @Sum")); }, 2, 1,
         QStringLiteral("@name علي رضايي @Sum"), 10},
        {"a value holding a later placeholder", [] { setCashMessage(1, QStringLiteral("@BABAT")); }, 2, 1, QStringLiteral("بابت"), 10},
        {"switch off", [] { setCashMessage(0, Everything); }, 2, 1, QString(), 0},
        {"blank template", [] { setCashMessage(1, QStringLiteral("   ")); }, 2, 1, QString(), 0},
        {"null template", [] { setCashMessage(1, QVariant(QMetaType(QMetaType::QString))); }, 2, 1, QString(), 0},
        {"10-character mobile", [] { setCashMessage(1, Everything); }, 2, 2, QString(), 0},
        {"11 characters not 09", [] { setCashMessage(1, Everything); }, 2, 3, QString(), 0},
        {"no mobile", [] { setCashMessage(1, Everything); }, 2, 4, QString(), 0},
        {"no such party", [] { setCashMessage(1, Everything); }, 2, 99, QString(), 0},
        {"only empty values", [] { setCashMessage(1, QStringLiteral("@TEL  ")); }, 2, 5, QString(), 0},
        {"kind 1", [] { setCashMessage(1, Everything); }, 1, 1, QString(), 0},
        {"kind 3", [] { setCashMessage(1, Everything); }, 3, 1, QString(), 0},
        {"kind 7", [] { setCashMessage(1, Everything); }, 7, 11, QString(), 0},
        {"kind 9", [] { setCashMessage(1, Everything); }, 9, 1, QString(), 0},
    };
    for (const auto& c : cases) {
        // All three switches go off first, so a template left by the previous case cannot supply a
        // message for this one.
        setCashMessage(0, QString());
        setGoodsMessage(0, QString());
        setSacrificeMessage(0, QString());
        c.settings();
        SmsTransactionMessage message;
        // With the template @BABAT and the description @NAME, the inserted text is itself
        // replaced, giving the party's name. This case therefore overrides both the description
        // and the expected text from the table.
        const QString description = QString::fromUtf8(c.what) == QLatin1String("a value holding a later placeholder")
                                        ? QStringLiteral("@NAME")
                                        : QStringLiteral("بابت");
        const bool composed = MdlSMS_Compose_Transaction(message, 77, description, 125000, QStringLiteral("1394/06/25"), c.party, c.kind);
        const QString expected = QString::fromUtf8(c.what) == QLatin1String("a value holding a later placeholder")
                                     ? QStringLiteral("علي رضايي")
                                     : c.text;
        // An empty expected text means the call must return false, and only composed messages are
        // checked further.
        EXPECT_EQ(composed, !expected.isEmpty()) << c.what;
        if (!composed)
            continue;
        EXPECT_EQ(message.text, expected) << c.what;
        EXPECT_EQ(message.audienceKind, c.audience) << c.what;
    }
    // Refusing a message is an ordinary outcome, so none of the cases may have raised the error
    // window.
    EXPECT_EQ(errors, QStringList());
}

// The cash desk's hook opens the prefilled window modally; Save queues the message with the
// party's column, Exit leaves no trace.
TEST_P(TransactionMessages, TheHookOpensThePrefilledWindowWhichQueuesOrCloses)
{
    addGeneral(1, QStringLiteral("09121234567"));
    addParticipating(11, QStringLiteral("09361111111"));
    setCashMessage(1, QStringLiteral("@NAME عزيز، @PRICE ريال دريافت شد"));
    QStringList shown;
    // Notes what the window was prefilled with before saving, then returns the dialog's own
    // result, as a user's click would.
    prompter.windows[QStringLiteral("frm_SMS_Send")] = [&shown](QDialog* dialog) {
        auto* window = static_cast<frm_SMS_Send*>(dialog);
        shown << window->number()->text() + QLatin1Char('|') + window->text()->toPlainText();
        window->CmdSave_Click();
        return dialog->result();
    };
    // Each save shows two boxes, the question and the confirmation, so two messages use up four
    // answers.
    prompter.answers = {MsgAnswer::Yes, MsgAnswer::Yes, MsgAnswer::Yes, MsgAnswer::Yes};
    MDL_Service_Send_Transaction_Sms(nullptr, 5, QString(), 1000, g_Today, 1, 2);
    MDL_Service_Send_Transaction_Sms(nullptr, 6, QString(), 2000, g_Today, 11, 4);
    EXPECT_EQ(shown, (QStringList{QStringLiteral("09121234567|علي رضايي عزيز، 1000 ريال دريافت شد"),
                                  QStringLiteral("09361111111|مريم احمدي عزيز، 2000 ريال دريافت شد")}));
    EXPECT_EQ(prompter.texts(), (QStringList{QStringLiteral("آيا مايل به ذخيره اصلاحات هستيد؟"),
                                             QStringLiteral("پيام ذخيره شد - به نرم افزار پيامك مراجعه كنيد"),
                                             QStringLiteral("آيا مايل به ذخيره اصلاحات هستيد؟"),
                                             QStringLiteral("پيام ذخيره شد - به نرم افزار پيامك مراجعه كنيد")}));
    // The general benefactor's code lands in Code_K and the participating one's in Code_KM; a dash
    // marks the null column.
    EXPECT_EQ(queueRows(), (QStringList{QStringLiteral("1394/06/25|رسيد نقد|1|09121234567|علي رضايي عزيز، 1000 ريال دريافت شد|1|1|-|-"),
                                        QStringLiteral("1394/06/25|رسيد نقد|1|09361111111|مريم احمدي عزيز، 2000 ريال دريافت شد|1|-|11|-")}));

    // Replaces the saving handler under the same window name, so the next call leaves through
    // Exit.
    prompter.windows[QStringLiteral("frm_SMS_Send")] = [](QDialog* dialog) {
        static_cast<frm_SMS_Send*>(dialog)->cmdExit_Click();
        return dialog->result();
    };
    MDL_Service_Send_Transaction_Sms(nullptr, 7, QString(), 3000, g_Today, 1, 2);
    // Still the two rows saved earlier; the third message added none.
    EXPECT_EQ(queueRows().size(), 2);
}

VELMARIS_ON_EVERY_ENGINE(TransactionMessages);
