/*
 * Picks goods notes that are not yet archived (BGN other than 3), adds up their goods lines, and
 * previews them, sends them to the accounting database as invoices, or archives them unsent. A
 * send is one unit of work on Con_H: locks, a temporary table of lines with their accounting keys,
 * the check for missing keys, the work tables, the number check, Save_Faktor and, last, the
 * archiving. Later steps build on the tables filled earlier, so the order matters. Preview, send
 * and archive share the same builders of conditions and values, so one rule decides which notes
 * are meant.
 */
#include "accounting/goods_invoice_posting.h"

#include "accounting/accounting_database.h"
#include "core/data_helpers.h"
#include "core/globals.h"
#include "core/recordset.h"
#include "core/user_settings.h"

namespace {

// The work table of one send, on the sending connection only.
const QString SentLinesTable = QStringLiteral("Goods_Send_Lines");

// The note conditions of the selection over A_Faktor under `alias` ("F." or empty), with the
// values they bind, in order.
QString noteConditions(const GoodsNoteSelection& selection, const QString& alias)
{
    // The fixed BGN test opens the WHERE clause, so the three range conditions can simply be
    // appended to it, whichever of them the user ticked.
    return QStringLiteral(" WHERE %1BGN <> 3").arg(alias) + selection.number.condition(alias + QStringLiteral("Code_F"))
           + selection.kind.condition(alias + QStringLiteral("ID_K_SetK"))
           + selection.date.condition(alias + QStringLiteral("Date_F"));
}

// The placeholders are positional, so number, kind and date must be bound in the order in which
// noteConditions writes them. A change of order in one of the two needs the same change in the
// other.
QVariantList noteValues(const GoodsNoteSelection& selection)
{
    QVariantList values;
    selection.number.bind(values);
    selection.kind.bind(values);
    selection.date.bind(values);
    return values;
}

// Shared by the lines query and by the archiving after a send, so both see the same notes. The
// inner joins drop a note that has no lines or whose kind is not in K_SetK; such a note is neither
// sent nor archived by a send.
const QString NotesWithLines = QStringLiteral(
    "FROM A_Faktor F INNER JOIN K_SetK S ON F.ID_K_SetK = S.ID_K_SetK INNER JOIN A_FFaktor FF ON F.Code_F = FF.Code_F");

// The goods lines of the selection with the program's codes: one row per note database, goods,
// date, kind and unit price. Every line keeps its own unit price.
BoundSql goodsLines(const GoodsNoteSelection& selection)
{
    // Price is part of the grouping: for one goods, date and kind, quantities 5 and 3 at 1000
    // become one row of 8, while 2 at 1200 stay a row of their own. Adding a column to the SELECT
    // means adding it to the GROUP BY too.
    return {QStringLiteral("SELECT F.Dore, FF.Code_K, F.Date_F, S.Code_HT, S.Code_Pr, S.Code_Hz, S.Name_K_SetK, FF.Price, "
                           "SUM(FF.Num_K) AS Num_K %1%2 "
                           "GROUP BY F.Dore, FF.Code_K, F.Date_F, S.Code_HT, S.Code_Pr, S.Code_Hz, S.Name_K_SetK, FF.Price")
                .arg(NotesWithLines, noteConditions(selection, QStringLiteral("F."))),
            noteValues(selection)};
}

// The joins that turn the lines' codes (alias L) into the keys of the accounting database.
QString accountingJoins(const QString& database)
{
    const auto table = [&](const char* name) { return MDL_Accounting_Table(Con_H, database, QLatin1String(name)); };
    // Outer joins keep a line whose code the accounting database does not know, with a null key.
    // Inner joins would drop it silently, and refusal would have nothing to find.
    return QStringLiteral(" LEFT OUTER JOIN %1 K ON K.Code_K = L.Code_K LEFT OUTER JOIN %2 V ON V.ID_VH = K.ID_VH "
                          "LEFT OUTER JOIN %3 HT ON HT.Code_HT = L.Code_HT LEFT OUTER JOIN %4 P ON P.Code_Pr = L.Code_Pr "
                          "LEFT OUTER JOIN %5 Z ON Z.Code_Hz = L.Code_Hz")
        .arg(table("A_Kala"), table("A_T_Vahed"), table("H_THesab"), table("H_Project"), table("H_Hazine"));
}

bool isProgramDatabase(const QString& database)
{
    return database.compare(g_DBName_H, Qt::CaseInsensitive) == 0;
}

// Project and cost-centre keys are null-safe parts of an invoice header's identity.
QString sameKey(const char* column)
{
    // In SQL, NULL = NULL is not true. Without the second half, lines with no project or cost
    // centre would match no header and be missing from the invoice.
    return QStringLiteral("(H.%1 = L.%1 OR (H.%1 IS NULL AND L.%1 IS NULL))").arg(QLatin1String(column));
}

// On PostgreSQL a send holds the goods notes and the period's work tables until it commits: a
// note written meanwhile waits and is neither sent nor archived, and workstations take turns, so
// that the next number and whether a given one is taken are read with no other send under way.
// SQLite's unit already holds the write lock.
bool holdNotes(const QString& database)
{
    if (Con_H.engine() != Engine::PostgreSQL)
        return true;
    // An empty name means that only notes are archived, so no work table is locked. A send takes
    // the work table first and the notes second; keeping that one order stops two sends from each
    // waiting for the other.
    return (database.isEmpty()
            || MDL_Command_Recordset(Con_H, QStringLiteral("LOCK TABLE %1 IN EXCLUSIVE MODE")
                                                .arg(MDL_Accounting_Table(Con_H, database, QStringLiteral("Tmp_Faktor"))),
                                     true))
           && MDL_Command_Recordset(Con_H, QStringLiteral("LOCK TABLE A_Faktor, A_FFaktor IN SHARE ROW EXCLUSIVE MODE"),
                                    true);
}

std::optional<QStringList> firstColumn(const QString& sql)
{
    QStringList values;
    Recordset rs;
    // No value means that the query failed, an empty list that it found no rows. refusal relies on
    // the difference.
    if (!MDL_Open_Recordset(rs, Con_H, sql, RecordsetMode::Read))
        return std::nullopt;
    for (; !rs.eof(); rs.moveNext())
        values << rs.value(0).toString();
    return values;
}

bool makeLinesTable(const GoodsNoteSelection& selection, const QString& database)
{
    // PostgreSQL drops the table at commit by itself. In SQLite a temporary table lasts as long as
    // the connection, so there the drops in the code do that work.
    const QString create = QStringLiteral("CREATE TEMP TABLE %1 (Date_F VARCHAR(10), Code_K VARCHAR(20), Code_HT INT, "
                                          "Price BIGINT, Num_K DOUBLE PRECISION, ID_K INT, ID_HT INT, ID_Pr INT, ID_Hz INT)%2")
                               .arg(SentLinesTable, Con_H.engine() == Engine::PostgreSQL ? QStringLiteral(" ON COMMIT DROP")
                                                                                     : QString());
    const BoundSql lines = goodsLines(selection);
    // The drop comes first because a table left on this connection would make the CREATE fail. An
    // insert of zero rows still counts as success here; Send_Faktor later reports it as Nothing.
    return MDL_Command_Recordset(Con_H, QStringLiteral("DROP TABLE IF EXISTS %1").arg(SentLinesTable), true)
           && MDL_Command_Recordset(Con_H, create, true)
           && MDL_Command_Changed(Con_H,
                                  QStringLiteral("INSERT INTO %1 (Date_F, Code_K, Code_HT, Price, Num_K, ID_K, ID_HT, ID_Pr, ID_Hz) "
                                                 "SELECT L.Date_F, L.Code_K, L.Code_HT, L.Price, L.Num_K, K.ID_K, HT.ID_HT, "
                                                 "P.ID_Pr, Z.ID_Hz FROM (%2) L")
                                          .arg(SentLinesTable, lines.sql)
                                      + accountingJoins(database),
                                  lines.params)
                  .has_value();
}

// Why the accounting database cannot take these lines: goods it lacks first, then party accounts.
GoodsInvoiceSend::Result refusal(QStringList& missing)
{
    const std::optional<QStringList> goods =
        firstColumn(QStringLiteral("SELECT DISTINCT Code_K FROM %1 WHERE ID_K IS NULL ORDER BY 1").arg(SentLinesTable));
    // Party accounts are looked up only when no goods are missing; otherwise an empty list stands
    // in, so that skipping the query is not taken for a failure. A kind without a party code still
    // yields one entry and so still stops the send.
    const std::optional<QStringList> parties =
        goods && goods->isEmpty() ? firstColumn(QStringLiteral("SELECT DISTINCT COALESCE(CAST(Code_HT AS VARCHAR(12)), '') "
                                                               "FROM %1 WHERE ID_HT IS NULL ORDER BY 1")
                                                    .arg(SentLinesTable))
                                  : std::optional<QStringList>(QStringList{});
    if (!goods || !parties)
        return GoodsInvoiceSend::Result::Failed;
    missing = !goods->isEmpty() ? *goods : *parties;
    return !goods->isEmpty() ? GoodsInvoiceSend::Result::MissingGoods
           : !parties->isEmpty() ? GoodsInvoiceSend::Result::MissingPartyAccounts
                                 : GoodsInvoiceSend::Result::Sent;
}

// The invoice headers (one per date, party account, project and cost centre) and their lines
// in the period's work tables; the numbers of each.
bool fillWorkTables(qint32 workstation, const GoodsInvoiceHeader& header, const QString& database, GoodsInvoiceSend& sent)
{
    const QString headers = MDL_Accounting_Table(Con_H, database, QStringLiteral("Tmp_Faktor"));
    const QString lines = MDL_Accounting_Table(Con_H, database, QStringLiteral("Tmp_FFaktor"));
    // The work tables are emptied whole, so that Save_Faktor finds this send's rows only. Lines go
    // before headers because they point to them through ID_F.
    if (!MDL_Command_Recordset(Con_H, QStringLiteral("DELETE FROM %1").arg(lines), true)
        || !MDL_Command_Recordset(Con_H, QStringLiteral("DELETE FROM %1").arg(headers), true))
        return false;
    // GROUP BY puts nulls together, so lines without a project share one header. Two dates for one
    // party account, with the same project and cost centre, make two headers. The bound values
    // follow the placeholders: description, user, workstation.
    const std::optional<qint64> invoices = MDL_Command_Changed(
        Con_H,
        QStringLiteral("INSERT INTO %1 (Code_F, Date_F, SN_F, ID_HT, Takhfif_Kol, Matn, Noe_F, ID_U, SN, ID_S, ID_Pr, ID_hz) "
                       "SELECT 1, Date_F, '1', ID_HT, 0, ?, 2, ?, 2, ?, ID_Pr, ID_Hz FROM %2 "
                       "GROUP BY Date_F, ID_HT, ID_Pr, ID_Hz")
            .arg(headers, SentLinesTable),
        {header.description, header.user, workstation});
    if (!invoices)
        return false;
    // Runs after the headers because it needs their ID_F. The lines are added up once more, since
    // rows of different note databases or kinds can fall under one header: 8 and 4 of the same
    // goods at 1000 become one line of 12. ID_HT can be compared plainly, as refusal has already
    // turned away null ones.
    const std::optional<qint64> written = MDL_Command_Changed(
        Con_H,
        QStringLiteral("INSERT INTO %1 (ID_F, ID_K, Num_K, Price, Takhfif, Noe_FF, Price_M) "
                       "SELECT H.ID_F, L.ID_K, SUM(L.Num_K), L.Price, 0, 1, L.Price FROM %2 L INNER JOIN %3 H "
                       "ON H.Date_F = L.Date_F AND H.ID_HT = L.ID_HT AND %4 AND %5 GROUP BY H.ID_F, L.ID_K, L.Price")
            .arg(lines, SentLinesTable, headers, sameKey("ID_Pr"), sameKey("ID_Hz")));
    if (!written)
        return false;
    sent.invoices = *invoices;
    sent.lines = *written;
    return true;
}

// Sets BGN 3 on exactly the notes whose lines the selection takes; the number set.
std::optional<qint64> archiveSentNotes(const GoodsNoteSelection& selection)
{
    // Repeats the selection of goodsLines instead of reading the temporary table, which holds no
    // note numbers. This is exact only while the notes cannot change in between, which is what
    // holdNotes is for.
    return MDL_Command_Changed(Con_H,
                               QStringLiteral("UPDATE A_Faktor SET BGN = 3 WHERE BGN <> 3 AND Code_F IN (SELECT F.Code_F %1%2)")
                                   .arg(NotesWithLines, noteConditions(selection, QStringLiteral("F."))),
                               noteValues(selection));
}

bool descriptionFits(const QString& description)
{
    // The limit is inclusive: 50 characters pass, 51 do not.
    return !description.contains(QLatin1Char('\'')) && description.size() <= InvoiceDescriptionLength;
}

}

BoundSql MDL_Goods_Invoice_Preview(const GoodsNoteSelection& selection, const QString& database)
{
    BoundSql lines = goodsLines(selection);
    if (isProgramDatabase(database)) {
        // The program database has no cost centres, projects or party accounts to join, so these
        // three columns are blank. They must stay in place, because both forms of the query give
        // the same twelve columns in the same order.
        lines.sql = QStringLiteral("SELECT '' AS ID_Hz, '' AS ID_Pr, '' AS Name_HT, L.Name_K_SetK, L.Date_F, L.Price * L.Num_K, "
                                   "L.Price, L.Num_K, V.Name_VH, K.Name_K, L.Code_K, 1 FROM (%1) L "
                                   "LEFT OUTER JOIN A_Kala K ON K.Code_K = L.Code_K LEFT OUTER JOIN A_T_Vahed V ON V.ID_VH = K.ID_VH "
                                   "ORDER BY L.Date_F, L.Code_K, L.Price")
                        .arg(lines.sql);
        return lines;
    }
    lines.sql = QStringLiteral("SELECT Z.ID_Hz, P.ID_Pr, HT.Name_HT, L.Name_K_SetK, L.Date_F, L.Price * L.Num_K, L.Price, L.Num_K, "
                               "V.Name_VH, K.Name_K, L.Code_K, 1 FROM (%1) L")
                    .arg(lines.sql)
                + accountingJoins(database) + QStringLiteral(" ORDER BY L.Date_F, L.Code_K, L.Price");
    return lines;
}

QString MDL_Invoice_Procedure_Suffix()
{
    return MDL_User_Settings()->value(QStringLiteral("Accounting/InvoiceProcedureSuffix"),
                                      QString::fromLatin1(StandinInvoiceSuffix))
        .toString();
}

GoodsInvoiceSend Send_Faktor(qint32 workstation, const GoodsNoteSelection& selection, const GoodsInvoiceHeader& header,
                             const std::function<void()>& halfWay)
{
    GoodsInvoiceSend sent;
    if (!descriptionFits(header.description)) {
        sent.result = GoodsInvoiceSend::Result::BadDescription;
        return sent;
    }
    const QString database = MDL_Accounting_Database(header.period);
    // The range is tested first, so a period outside it is refused without trying to reach a
    // database.
    if (header.period < 1 || header.period > MaxAccountingPeriod || !MDL_Accounting_Reachable(Con_H, database)) {
        sent.result = GoodsInvoiceSend::Result::NoDatabase;
        return sent;
    }
    const bool committed = MDL_Run_In_Transaction(Con_H, QStringLiteral("Send_Faktor"), {database}, [&] {
        // Starts the body from the default result, Failed, so that a plain return false before
        // refusal is reported as a failure.
        sent = GoodsInvoiceSend{};
        if (!holdNotes(database) || !makeLinesTable(selection, database))
            return false;
        sent.result = refusal(sent.missing);
        // From here on the result reads Sent although nothing is recorded yet. Later exits either
        // set their own reason or leave Sent, which is turned into Failed after the unit ends.
        if (sent.result != GoodsInvoiceSend::Result::Sent)
            return false;
        if (!fillWorkTables(workstation, header, database, sent))
            return false;
        if (sent.lines == 0) {
            sent.result = GoodsInvoiceSend::Result::Nothing;
            return false;
        }
        // Asked under the locks, so that on PostgreSQL no other send can take the number between
        // this answer and the commit. No value means the question itself failed, which is not the
        // same as a free number.
        const std::optional<bool> taken = MDL_Accounting_Number_Taken(Con_H, database, AccountingDocument::Invoice, header.number);
        if (!taken)
            return false;
        if (*taken) {
            sent.result = GoodsInvoiceSend::Result::NumberTaken;
            return false;
        }
        sent.send = Save_Faktor(Con_H, database, header.suffix, header.number, header.description, header.date, header.user);
        if (!sent.send.isValid())
            return false;
        // Read back because a header number of 0 lets the accounting database choose.
        sent.number = MDL_Accounting_Number_Of(Con_H, database, AccountingDocument::Invoice, sent.send);
        if (halfWay)
            halfWay();
        // Part of the same unit as the invoices: if the notes cannot be marked, the invoices are
        // undone too, and the notes can be sent again without doubling.
        const std::optional<qint64> marked = archiveSentNotes(selection);
        if (!marked)
            return false;
        sent.marked = *marked;
        return MDL_Command_Recordset(Con_H, QStringLiteral("DROP TABLE IF EXISTS %1").arg(SentLinesTable), true);
    });
    // Only a commit makes a send Sent. A specific reason such as NumberTaken is kept, and a
    // leftover Sent becomes Failed. The counts and the number may already be filled in after a
    // failure, so they mean something only together with Sent.
    if (committed)
        sent.result = GoodsInvoiceSend::Result::Sent;
    else if (sent.result == GoodsInvoiceSend::Result::Sent)
        sent.result = GoodsInvoiceSend::Result::Failed;
    return sent;
}

std::optional<qint64> MDL_Archive_Goods_Notes(const GoodsNoteSelection& selection)
{
    std::optional<qint64> marked;
    const bool committed = MDL_Run_In_Transaction(Con_H, QStringLiteral("cmdBGN_Click"), [&] {
        // Only A_Faktor is read here, so the conditions take no alias and notes without lines are
        // archived as well, unlike in a send. Matching no note is a success with the count 0.
        marked = holdNotes({}) ? MDL_Command_Changed(Con_H,
                                                     QStringLiteral("UPDATE A_Faktor SET BGN = 3")
                                                         + noteConditions(selection, QString()),
                                                     noteValues(selection))
                               : std::nullopt;
        return marked.has_value();
    });
    // The count was taken before the commit, so it is passed on only if the commit succeeded.
    return committed ? marked : std::nullopt;
}
