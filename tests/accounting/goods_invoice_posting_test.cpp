// Goods invoices sent to the stand-in accounting database: what is posted, which notes are
// archived, what is refused, and that every note is posted once, also by two and three
// workstations at once and by a workstation killed half-way.
#include "goods_invoice_fixture.h"

#include "support/engine_fixture.h"

#include <QSqlQuery>

namespace {

constexpr const char* PostTest = "GoodsInvoiceWorkstation.DISABLED_SendsTheNotes";
constexpr const char* KilledTest = "GoodsInvoiceWorkstation.DISABLED_StopsAfterTheInvoices";
constexpr const char* NoteTenTest = "GoodsInvoiceWorkstation.DISABLED_SendsNoteTen";

class GoodsInvoicePosting : public GoodsInvoiceDatabase {
protected:
    static QStringList previewRows(const GoodsNoteSelection& selection, const QString& database)
    {
        const BoundSql preview = MDL_Goods_Invoice_Preview(selection, database);
        QSqlQuery shown(Con_H.database());
        EXPECT_TRUE(shown.prepare(preview.sql));
        for (const QVariant& value : preview.params)
            shown.addBindValue(value);
        EXPECT_TRUE(shown.exec());
        QStringList lines;
        while (shown.next()) {
            QStringList values;
            for (int column : {0, 1, 2, 4, 6, 7, 8, 9, 10})
                values << (shown.isNull(column) ? QStringLiteral("-") : shown.value(column).toString());
            lines << values.join(QLatin1Char('|'));
        }
        return lines;
    }

    static QStringList notePrices()
    {
        return rows(QStringLiteral("SELECT Code_F, Code_K, CAST(Price AS INTEGER) FROM A_FFaktor"));
    }
};

// Notes 5 to 9: three invoices, one per date, party account, project and cost centre; each line
// at its own unit price with the quantities of equal lines added; the accounting database's keys;
// exactly notes 5 to 9 archived, no note's prices touched; a second send finds nothing.
TEST_P(GoodsInvoicePosting, NotesFiveToNineMakeThreeInvoicesAndAreArchived)
{
    addNotesFourToTen();
    const QStringList prices = notePrices();
    const GoodsInvoiceSend sent = Send_Faktor(1, notes(5, 9), invoiceOf(40));
    ASSERT_EQ(sent.result, GoodsInvoiceSend::Result::Sent);
    EXPECT_EQ(sent.invoices, 3);
    EXPECT_EQ(sent.lines, 5);
    EXPECT_EQ(sent.marked, 5);
    EXPECT_EQ(postedLines(), (QStringList{QStringLiteral("1394/06/01|501|7|8|0105001|1|15|1000|1000"),
                                          QStringLiteral("1394/06/01|501|7|8|0105001|1|4|1200|1200"),
                                          QStringLiteral("1394/06/01|501|7|8|0105002|2|2|5000|5000"),
                                          QStringLiteral("1394/06/01|501|9|8|0105002|2|1|5000|5000"),
                                          QStringLiteral("1394/06/02|503|-|-|0105002|2|3|5000|5000")}));
    EXPECT_EQ(rows(QStringLiteral("SELECT DISTINCT Code_S, Date_S, Sharh, ID_U, Matn FROM %1").arg(standin("Faktor"))),
              QStringList{QStringLiteral("40|1394/06/31|%1|12|%1").arg(invoiceOf().description)});
    EXPECT_EQ(archivedNotes(), (QStringList{QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"),
                                            QStringLiteral("8"), QStringLiteral("9")}));
    EXPECT_EQ(notePrices(), prices);

    EXPECT_EQ(Send_Faktor(1, notes(5, 9), invoiceOf()).result, GoodsInvoiceSend::Result::Nothing);
    EXPECT_EQ(invoiceCount(), 3);
    // The notes left out go with the next send, under the next number.
    ASSERT_EQ(Send_Faktor(1, {}, invoiceOf()).result, GoodsInvoiceSend::Result::Sent);
    EXPECT_EQ(rows(QStringLiteral("SELECT DISTINCT Code_S FROM %1").arg(standin("Faktor"))),
              (QStringList{QStringLiteral("40"), QStringLiteral("41")}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM A_Faktor WHERE BGN <> 3")).toInt(), 0);
}

// The preview: one row per goods, date, kind and unit price, names and keys of the period's
// database whatever catalogue the note was written against; with no accounting database the
// program's own goods and no party account.
TEST_P(GoodsInvoicePosting, PreviewShowsThePeriodsNamesAndKeys)
{
    addNote(5, QStringLiteral("1394/06/01"), 1, {{1, 10, 1000}});
    addNote(6, QStringLiteral("1394/06/01"), 1, {{1, 5, 1000}, {3, 1, 700}});
    const QString costCentre = scalar(QStringLiteral("SELECT ID_Hz FROM %1 WHERE Code_Hz = 8").arg(standin("H_Hazine"))).toString();
    const QString project = scalar(QStringLiteral("SELECT ID_Pr FROM %1 WHERE Code_Pr = 7").arg(standin("H_Project"))).toString();
    EXPECT_EQ(previewRows({}, g_DBName_Hesab),
              (QStringList{QStringLiteral("%1|%2|حساب 501|1394/06/01|1000|15|كيسه|برنج 94|0105001").arg(costCentre, project),
                           QStringLiteral("%1|%2|حساب 501|1394/06/01|700|1|-|-|0105003").arg(costCentre, project)}));
    EXPECT_EQ(previewRows({}, g_DBName_H),
              (QStringList{QStringLiteral("|||1394/06/01|1000|15|كيسه|برنج|0105001"),
                           QStringLiteral("|||1394/06/01|700|1|كيسه|حبوبات|0105003")}));
}

// What the accounting side cannot take is refused with nothing sent, written or archived.
TEST_P(GoodsInvoicePosting, RefusedSendsWriteNothing)
{
    addNotesFourToTen();
    addNote(11, QStringLiteral("1394/06/04"), 4, {{1, 1, 100}, {3, 1, 100}});
    addNote(12, QStringLiteral("1394/06/04"), 4, {{1, 1, 100}});
    GoodsInvoiceHeader quoted = invoiceOf();
    quoted.description = QStringLiteral("حواله 'ها");
    GoodsInvoiceHeader tooLong = invoiceOf();
    tooLong.description = QString(InvoiceDescriptionLength + 1, QChar(0x0643));
    GoodsInvoiceHeader elsewhere = invoiceOf();
    elsewhere.period = 95;
    GoodsInvoiceHeader noProcedure = invoiceOf();
    noProcedure.suffix = QStringLiteral("9");
    const struct {
        const char* name;
        GoodsNoteSelection selection;
        GoodsInvoiceHeader header;
        GoodsInvoiceSend::Result result;
        QStringList missing;
    } cases[] = {
        {"goods first", notes(11, 12), invoiceOf(), GoodsInvoiceSend::Result::MissingGoods, {QStringLiteral("0105003")}},
        {"party account", notes(12, 12), invoiceOf(), GoodsInvoiceSend::Result::MissingPartyAccounts, {QStringLiteral("599")}},
        {"quote", notes(5, 9), quoted, GoodsInvoiceSend::Result::BadDescription, {}},
        {"51 characters", notes(5, 9), tooLong, GoodsInvoiceSend::Result::BadDescription, {}},
        {"no database", notes(5, 9), elsewhere, GoodsInvoiceSend::Result::NoDatabase, {}},
        {"no notes", notes(20, 30), invoiceOf(), GoodsInvoiceSend::Result::Nothing, {}},
        {"no invoice procedure", notes(5, 9), noProcedure, GoodsInvoiceSend::Result::Failed, {}},
    };
    prompter.reject({"frmError"});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const GoodsInvoiceSend sent = Send_Faktor(1, c.selection, c.header);
        EXPECT_EQ(sent.result, c.result);
        EXPECT_EQ(sent.missing, c.missing);
        EXPECT_EQ(invoiceCount(), 0);
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(standin("Tmp_FFaktor"))).toInt(), 0);
        EXPECT_TRUE(archivedNotes().isEmpty());
    }
    // Exactly 50 characters go.
    GoodsInvoiceHeader fits = invoiceOf();
    fits.description = QString(InvoiceDescriptionLength, QChar(0x0643));
    EXPECT_EQ(Send_Faktor(1, notes(5, 9), fits).result, GoodsInvoiceSend::Result::Sent);
}

// Archiving without sending marks every note of the selection, and only those.
TEST_P(GoodsInvoicePosting, ArchivingMarksTheSelection)
{
    addNotesFourToTen();
    const std::optional<qint64> marked = MDL_Archive_Goods_Notes(
        {.kind = {true, 2, 3}, .date = {true, QStringLiteral("1394/06/01"), QStringLiteral("1394/06/02")}});
    ASSERT_TRUE(marked.has_value());
    EXPECT_EQ(*marked, 2);
    EXPECT_EQ(archivedNotes(), (QStringList{QStringLiteral("8"), QStringLiteral("9")}));
    EXPECT_EQ(invoiceCount(), 0);
}

// The link functions answer from the period the office's settings hold: the period's keys, null
// for a code it lacks; with no period the program's own goods, empty project and cost centre
// and party account 0.
TEST_P(GoodsInvoicePosting, LinkFunctionsAnswerFromThePeriodsDatabase)
{
    const auto key = [](const QString& standinTable, const char* column, const char* codeColumn, const QVariant& code) {
        return scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(QLatin1String(column), standinTable,
                                                                           QLatin1String(codeColumn)),
                      {code})
            .toString();
    };
    const auto answers = [] {
        return rows(QStringLiteral("SELECT Get_IDKala('0105002'), Get_IDKala('0105003'), Get_ID_Pr(9), Get_ID_Pr(77), "
                                   "Get_ID_Hz(8), Get_ID_HT(503), Get_ID_HT(599)"));
    };
    exec(QStringLiteral("UPDATE K_Setting SET Dore = 94"));
    EXPECT_EQ(answers(), QStringList{QStringLiteral("%1|-|%2|-|%3|%4|-")
                                         .arg(key(standin("A_Kala"), "ID_K", "Code_K", QStringLiteral("0105002")),
                                              key(standin("H_Project"), "ID_Pr", "Code_Pr", 9),
                                              key(standin("H_Hazine"), "ID_Hz", "Code_Hz", 8),
                                              key(standin("H_THesab"), "ID_HT", "Code_HT", 503))});
    exec(QStringLiteral("UPDATE K_Setting SET Dore = 0"));
    EXPECT_EQ(answers(), QStringList{QStringLiteral("2|3||||0|0")});
    // A period whose database is not there knows nothing.
    exec(QStringLiteral("UPDATE K_Setting SET Dore = 95"));
    EXPECT_EQ(answers(), QStringList{QStringLiteral("-|-|-|-|-|-|-")});
}

// Workstations sending one period at once take turns: every note is sent once, whoever sends it.
TEST_P(GoodsInvoicePosting, TwoAndThreeWorkstationsSendEveryNoteOnce)
{
    for (const int stations : {2, 3}) {
        SCOPED_TRACE(stations);
        exec(QStringLiteral("DELETE FROM A_FFaktor"));
        exec(QStringLiteral("DELETE FROM A_Faktor"));
        exec(QStringLiteral("DELETE FROM %1").arg(standin("FFaktor")));
        exec(QStringLiteral("DELETE FROM %1").arg(standin("Faktor")));
        qint64 quantity = 0;
        for (int number = 1; number <= 90; ++number) {
            addNote(number, QStringLiteral("1394/06/%1").arg(number % 28 + 1, 2, 10, QLatin1Char('0')), number % 3 + 1,
                    {{number % 2 + 1, number, 1000}});
            quantity += number;
        }
        runWorkstations(PostTest, stations);
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM A_Faktor WHERE BGN <> 3")).toInt(), 0);
        EXPECT_EQ(scalar(QStringLiteral("SELECT SUM(Num_K) FROM %1").arg(standin("FFaktor"))).toLongLong(), quantity);
    }
}

// Two workstations sending other notes into one period at once never give two sends one number:
// held once its invoices are recorded, a send keeps the other waiting, which then takes the next
// number, or is refused the number this one took and leaves its note unsent.
TEST_P(GoodsInvoicePosting, SendsMeetingAtOnceNeverShareANumber)
{
    if (GetParam() != Engine::PostgreSQL)
        GTEST_SKIP() << "SQLite's unit holds the accounting database's write lock from its start";
    struct Case {
        qint64 number;
        QStringList sends;  // number|invoices
        int noteTen;        // its status after both sends
    };
    const Case cases[] = {
        {0, {QStringLiteral("1|3"), QStringLiteral("2|1")}, 3},
        {40, {QStringLiteral("40|3")}, 1},
    };
    addNotesFourToTen();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        exec(QStringLiteral("UPDATE A_Faktor SET BGN = 1"));
        exec(QStringLiteral("DELETE FROM %1").arg(standin("FFaktor")));
        exec(QStringLiteral("DELETE FROM %1").arg(standin("Faktor")));
        SendMeetingAnother other(NoteTenTest, c.number, pgDatabase);
        const GoodsInvoiceSend sent = Send_Faktor(1, notes(5, 9), invoiceOf(c.number), other.halfWay());
        other.finish();
        EXPECT_EQ(sent.result, GoodsInvoiceSend::Result::Sent) << g_Last_Err_Text.toStdString();
        EXPECT_EQ(sent.number, c.number ? c.number : 1);
        EXPECT_EQ(rows(QStringLiteral("SELECT Code_S, COUNT(*) FROM %1 GROUP BY Code_S").arg(standin("Faktor"))), c.sends);
        EXPECT_EQ(scalar(QStringLiteral("SELECT BGN FROM A_Faktor WHERE Code_F = 10")).toInt(), c.noteTen);
    }
}

// A send begun while another workstation's unit ends, between its letting go of the program
// database and of the accounting one, waits for the accounting database; it would be refused at
// once coming to write there after reading it, and no lock wait of any length would help.
TEST_P(GoodsInvoicePosting, SendBegunAsAnotherUnitEndsWaitsForTheAccountingDatabase)
{
    if (GetParam() != Engine::SQLite)
        GTEST_SKIP() << "PostgreSQL waits for a lock whatever the unit read before";
    addNotesFourToTen();
    EndingUnit other;
    ASSERT_TRUE(other.holds());
    const GoodsInvoiceSend sent = Send_Faktor(1, notes(5, 9), invoiceOf());
    EXPECT_TRUE(other.waitedFor());
    EXPECT_EQ(sent.result, GoodsInvoiceSend::Result::Sent) << g_Last_Err_Text.toStdString();
    EXPECT_EQ(invoiceCount(), 3);
}

// A workstation killed once the invoices are recorded, before the notes are archived, leaves
// neither invoices nor a mark, and the period is not left held.
TEST_P(GoodsInvoicePosting, KilledHalfWayLeavesNeitherInvoiceNorMarks)
{
    addNotesFourToTen();
    ASSERT_TRUE(killWorkstationHalfWay(KilledTest));
    EXPECT_EQ(invoiceCount(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(standin("Tmp_Faktor"))).toInt(), 0);
    EXPECT_TRUE(archivedNotes().isEmpty());
    EXPECT_EQ(Send_Faktor(1, notes(5, 9), invoiceOf()).result, GoodsInvoiceSend::Result::Sent);
}

VELMARIS_ON_EVERY_ENGINE(GoodsInvoicePosting);

// --- One workstation, in a process of its own ----------------------------------------------

GoodsInvoiceHeader workstationInvoice()
{
    return {.period = Period, .date = QStringLiteral("1394/06/31"), .description = QStringLiteral("حواله كالا"), .user = 12,
            .suffix = QString::fromLatin1(StandinInvoiceSuffix)};
}

TEST(GoodsInvoiceWorkstation, DISABLED_SendsTheNotes)
{
    const int number = joinAsWorkstation();
    if (number == 0)
        GTEST_SKIP() << "run by GoodsInvoicePosting.TwoAndThreeWorkstationsSendEveryNoteOnce only";
    openAsWorkstation(number);
    ScriptedPrompter prompter;
    prompter.reject({"frmError"});
    const GoodsInvoiceSend sent = Send_Faktor(number, GoodsNoteSelection{}, workstationInvoice());
    EXPECT_TRUE(sent.result == GoodsInvoiceSend::Result::Sent || sent.result == GoodsInvoiceSend::Result::Nothing)
        << int(sent.result) << " " << g_Last_Err_Text.toStdString();
}

TEST(GoodsInvoiceWorkstation, DISABLED_StopsAfterTheInvoices)
{
    const int number = joinAsWorkstation();
    if (number == 0)
        GTEST_SKIP() << "run by GoodsInvoicePosting.KilledHalfWayLeavesNeitherInvoiceNorMarks only";
    openAsWorkstation(number);
    ScriptedPrompter prompter;
    prompter.reject({"frmError"});
    Send_Faktor(number, GoodsNoteSelection{}, workstationInvoice(), [] { holdHalfWay(); });
    ADD_FAILURE() << "the send went on past its invoices";
}

// Sends note 10 under the number the parent test gives, once it may.
TEST(GoodsInvoiceWorkstation, DISABLED_SendsNoteTen)
{
    const int number = joinAsWorkstation();
    if (number == 0)
        GTEST_SKIP() << "run by GoodsInvoicePosting.SendsMeetingAtOnceNeverShareANumber only";
    openAsWorkstation(number);
    ScriptedPrompter prompter;
    prompter.reject({"frmError"});
    GoodsInvoiceHeader header = workstationInvoice();
    header.number = otherSendNumber();
    const GoodsInvoiceSend sent = Send_Faktor(number, {.number = {true, 10, 10}}, header);
    // The parent's send took the number given.
    EXPECT_EQ(sent.result, header.number == 0 ? GoodsInvoiceSend::Result::Sent : GoodsInvoiceSend::Result::NumberTaken)
        << g_Last_Err_Text.toStdString();
}

}
