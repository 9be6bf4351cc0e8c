#include "accounting/voucher_posting.h"

#include "accounting/accounting_database.h"
#include "core/data_helpers.h"
#include "core/globals.h"
#include "core/recordset.h"
#include "sql/posting_views.h"

#include <algorithm>
#include <vector>

namespace {

using PV = PostingView;

struct Source {
    const char* caption;
    std::vector<PostingView> views;
};

// Row 0 takes every view, in the order the vouchers have always listed them.
const Source kSources[VoucherSourceCount] = {
    {"1 - همه",
     {PV::Marasem, PV::Pardakht, PV::Naghd, PV::Checks, PV::Khadamat, PV::SodorOnce, PV::Vosol, PV::Barghasht,
      PV::BB_Sefartvk, PV::BB_Pardakht, PV::Bedehi}},
    {"2 - دريافتهاي نقد", {PV::Naghd}},
    {"3 - صدور قبوض مشاركت", {PV::SodorOnce}},
    {"4 - وصول قبوض مشاركت", {PV::Vosol}},
    {"5 - برگشت قبوض مشاركت", {PV::Barghasht}},
    {"6 - دريات خدمات", {PV::Khadamat}},
    {"7 - دريافت چك", {PV::Checks}},
    {"8 - سفارش تاج گل", {PV::Marasem}},
    {"9 - تسويه تاج گل", {PV::Pardakht}},
    {"10 - سفارش ذبح", {PV::BB_Sefartvk}},
    {"11 - پرداخت ذبح", {PV::BB_Pardakht}},
    {"12 - تعهدات", {PV::Bedehi}},
};

const Source& sourceOf(const VoucherSelection& selection)
{
    return kSources[selection.source >= 0 && selection.source < VoucherSourceCount ? selection.source : 0];
}

// The range values in the order the range conditions bind them.
QVariantList rangeValues(const VoucherSelection& selection)
{
    QVariantList values;
    selection.heading.bind(values);
    selection.date.bind(values);
    return values;
}

QString rangeConditions(const VoucherSelection& selection)
{
    return selection.heading.condition(QStringLiteral("ID_K_SetN")) + selection.date.condition(QStringLiteral("Date_S"));
}

// The tables whose records the selection archives, each once, in a fixed order.
QStringList postedTables(const VoucherSelection& selection)
{
    QStringList tables;
    for (const PostingView view : sourceOf(selection).views)
        tables << QLatin1String(MDL_Posting_View_Records(view).table);
    tables.removeDuplicates();
    tables.sort();
    return tables;
}

// On PostgreSQL a send holds the records it reads until it commits: a record written meanwhile
// waits, and is neither sent nor archived by it. SQLite's unit already holds the write lock.
bool holdRecords(const VoucherSelection& selection)
{
    if (Con_H.engine() != Engine::PostgreSQL)
        return true;
    return MDL_Command_Recordset(Con_H, QStringLiteral("LOCK TABLE %1 IN SHARE ROW EXCLUSIVE MODE")
                                            .arg(postedTables(selection).join(QStringLiteral(", "))),
                                 true);
}

// The views whose records one statement marks: those of one table that mark the same status
// the same way within the same date column (a receipt's collection and its return), so that the
// statement reads the table once for them all.
struct Marking {
    PostedRecords records;
    std::vector<PostingView> views;
};

std::vector<Marking> markings(const VoucherSelection& selection)
{
    std::vector<Marking> found;
    for (const PostingView view : sourceOf(selection).views) {
        const PostedRecords records = MDL_Posting_View_Records(view);
        const auto same = [&](const Marking& m) {
            return qstrcmp(m.records.table, records.table) == 0 && qstrcmp(m.records.status, records.status) == 0
                && qstrcmp(m.records.alsoSet, records.alsoSet) == 0 && qstrcmp(m.records.date, records.date) == 0;
        };
        const auto marking = std::find_if(found.begin(), found.end(), same);
        if (marking == found.end())
            found.push_back({records, {view}});
        else
            marking->views.push_back(view);
    }
    return found;
}

// Marks sent (3) exactly the records whose lines the selection takes; the number marked. The
// table's own status and date range come first, so that the engine reads the table once and
// looks up the lines of each record in range by its key, one side after the other until one
// yields a line. Gathering the keys first read both sides of each view whole (on PostgreSQL also
// when asked per record with EXISTS ... OR EXISTS, which it answers by hashing every key).
std::optional<qint64> archiveRecords(const VoucherSelection& selection)
{
    qint64 marked = 0;
    const QVariantList ranges = rangeValues(selection);
    for (const Marking& marking : markings(selection)) {
        const PostedRecords& records = marking.records;
        const QString status = QLatin1String(records.status);
        QString set = status + QStringLiteral(" = 3");
        if (records.alsoSet)
            set += QStringLiteral(", ") + QLatin1String(records.alsoSet);
        QVariantList values;
        selection.date.bind(values);
        QStringList lines;
        for (const PostingView view : marking.views) {
            lines << MDL_Posting_View_Record_Lines(view, selection.heading.ticked, selection.date.ticked);
            values += ranges + ranges;
        }
        const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3 <> 3%4 AND EXISTS (%5)")
                                .arg(QLatin1String(records.table), set, status,
                                     selection.date.condition(QLatin1String(records.date)),
                                     lines.join(QStringLiteral(" UNION ALL ")));
        const std::optional<qint64> changed = MDL_Command_Changed(Con_H, sql, values);
        if (!changed)
            return std::nullopt;
        marked += *changed;
    }
    return marked;
}

// The headings and lines of the copied voucher lines whose account code is empty or missing from
// the accounting database's accounts, each once: a line posting to its income heading's account
// names the heading, any other its description. The line's side tells them apart, not its code:
// a heading and the other side of its lines may lack an account alike, and the one refusal names
// both.
std::optional<QList<UnpostedLine>> unpostedLines(const QString& lineTable, const QString& accounts)
{
    const QString code = QStringLiteral("COALESCE(TRIM(L.Code_H), '')");
    const QString ofHeading = QStringLiteral("L.OfHeading = 1");
    Recordset rs;
    if (!MDL_Open_Recordset(
            rs, Con_H,
            QStringLiteral("SELECT DISTINCT %1 AS Code_H, CASE WHEN %2 THEN N.Name_K_SetN ELSE '' END AS Heading, "
                           "CASE WHEN %2 THEN '' ELSE COALESCE(L.Sharh, '') END AS Line "
                           "FROM %3 L LEFT OUTER JOIN K_SetN N ON L.ID_K_SetN = N.ID_K_SetN "
                           "WHERE %1 = '' OR NOT EXISTS (SELECT 1 FROM %4 H WHERE H.Code_H = L.Code_H) "
                           "ORDER BY 1, 2, 3")
                .arg(code, ofHeading, lineTable, accounts),
            RecordsetMode::Read))
        return std::nullopt;
    QList<UnpostedLine> unposted;
    for (; !rs.eof(); rs.moveNext())
        unposted.append({rs.value(0).toString(), rs.value(1).toString(), rs.value(2).toString()});
    return unposted;
}

// The lines of the chosen views; `marked` adds OfHeading, 1 on the lines that post to their
// income heading's own account.
BoundSql voucherLines(const VoucherSelection& selection, bool marked)
{
    BoundSql lines;
    QStringList parts;
    for (const PostingView view : sourceOf(selection).views) {
        const QString mark = marked ? QStringLiteral(", CASE WHEN %1 THEN 1 ELSE 0 END AS OfHeading")
                                          .arg(MDL_Posting_View_Heading_Lines(view))
                                    : QString();
        parts << QStringLiteral("SELECT Code_H, SHarh, Bed, bes, Code_SF, Code_Pr, Code_Hz, source, Date_S, ID_K_SetN, BGN%1 "
                                "FROM %2 WHERE BGN <> 3")
                         .arg(mark, QLatin1String(MDL_Posting_View_Name(view)))
                     + rangeConditions(selection);
        lines.params += rangeValues(selection);
    }
    lines.sql = parts.join(QStringLiteral(" UNION ALL "));
    return lines;
}

}

QString MDL_Voucher_Source_Caption(int source)
{
    return QString::fromUtf8(kSources[source >= 0 && source < VoucherSourceCount ? source : 0].caption);
}

BoundSql MDL_Voucher_Lines(const VoucherSelection& selection)
{
    return voucherLines(selection, false);
}

BoundSql MDL_Voucher_Preview(const VoucherSelection& selection)
{
    BoundSql lines = MDL_Voucher_Lines(selection);
    lines.sql = QStringLiteral("SELECT Code_Hz, Code_Pr, SHarh, bes, Bed, Code_SF, Code_H, 1 AS radif FROM (%1) L "
                               "WHERE Bed + bes > 0 ORDER BY bes, Bed, SHarh")
                    .arg(lines.sql);
    return lines;
}

VoucherSend Send_Sanad(qint32 workstation, const VoucherSelection& selection, const VoucherHeader& header,
                       const std::function<void()>& halfWay)
{
    VoucherSend sent;
    const QString database = MDL_Accounting_Database(header.period);
    if (header.period < 1 || header.period > MaxAccountingPeriod || !MDL_Accounting_Reachable(Con_H, database)) {
        sent.result = VoucherSend::Result::NoDatabase;
        return sent;
    }
    const auto table = [&](const QString& name) { return MDL_Accounting_Table(Con_H, database, name); };
    const QString lineTable = table(QStringLiteral("Tmp_SSanad") + QString::number(workstation));
    const QString workTable = table(QStringLiteral("Tmp_SD"));

    const bool committed = MDL_Run_In_Transaction(Con_H, QStringLiteral("Send_Sanad"), {database}, [&] {
        sent = VoucherSend{};
        // Workstations sending into one period take turns on its shared work table, and so on its
        // numbers: the next number, and whether a given one is taken, are read with no other send
        // of the period under way.
        if (Con_H.engine() == Engine::PostgreSQL
            && !MDL_Command_Recordset(Con_H, QStringLiteral("LOCK TABLE %1 IN EXCLUSIVE MODE").arg(workTable), true))
            return false;
        if (!holdRecords(selection))
            return false;
        if (!MDL_Command_Recordset(Con_H, QStringLiteral("DROP TABLE IF EXISTS %1").arg(lineTable), true)
            || !MDL_Command_Recordset(Con_H, QStringLiteral("CREATE TABLE %1 (Code_H VARCHAR(100), Sharh VARCHAR(250) NOT NULL, "
                                                            "Bed BIGINT NOT NULL, Bes BIGINT NOT NULL, Code_SF VARCHAR(10), "
                                                            "ID_Pr SMALLINT, ID_Hz SMALLINT, Source SMALLINT, ID_K_SetN INTEGER, "
                                                            "OfHeading SMALLINT)")
                                                 .arg(lineTable),
                                      true))
            return false;
        const BoundSql lines = voucherLines(selection, true);
        const std::optional<qint64> copied = MDL_Command_Changed(
            Con_H,
            QStringLiteral("INSERT INTO %1 (Code_H, Sharh, Bed, Bes, Code_SF, ID_Pr, ID_Hz, Source, ID_K_SetN, OfHeading) "
                           "SELECT Code_H, SHarh, Bed, bes, CAST(Code_SF AS VARCHAR(10)), Code_Pr, Code_Hz, source, ID_K_SetN, "
                           "OfHeading FROM (%2) L WHERE Bed + bes > 0")
                .arg(lineTable, lines.sql),
            lines.params);
        if (!copied)
            return false;
        sent.lines = *copied;
        if (sent.lines == 0) {
            sent.result = VoucherSend::Result::Nothing;
            return false;
        }
        const std::optional<QList<UnpostedLine>> unposted = unpostedLines(lineTable, table(QStringLiteral("Hesab")));
        if (!unposted)
            return false;
        if (!unposted->isEmpty()) {
            sent.unposted = *unposted;
            for (const UnpostedLine& line : *unposted)
                sent.missingAccounts << line.account;
            sent.missingAccounts.removeDuplicates();
            sent.result = VoucherSend::Result::MissingAccounts;
            return false;
        }
        const std::optional<bool> taken = MDL_Accounting_Number_Taken(Con_H, database, AccountingDocument::Voucher, header.number);
        if (!taken)
            return false;
        if (*taken) {
            sent.result = VoucherSend::Result::NumberTaken;
            return false;
        }
        if (!MDL_Command_Recordset(Con_H, QStringLiteral("DELETE FROM %1").arg(workTable), true)
            || !MDL_Command_Recordset(
                Con_H,
                QStringLiteral("INSERT INTO %1 (ID_H, Sharh, Bed, Bes, ID_SFH, ID_Pr, ID_Hz, Source) "
                               "SELECT H.ID_H, T.Sharh, T.Bed, T.Bes, S.ID_SFH, P.ID_Pr, Z.ID_Hz, T.Source FROM %2 T "
                               "INNER JOIN %3 H ON T.Code_H = H.Code_H "
                               "LEFT OUTER JOIN %4 S ON S.Code_SF = T.Code_SF AND S.Code_H = T.Code_H "
                               "LEFT OUTER JOIN %5 P ON T.ID_Pr = P.Code_Pr LEFT OUTER JOIN %6 Z ON T.ID_Hz = Z.Code_Hz")
                    .arg(workTable, lineTable, table(QStringLiteral("Hesab")), table(QStringLiteral("H_Sarfasl_Hesab")),
                         table(QStringLiteral("H_Project")), table(QStringLiteral("H_Hazine"))),
                true))
            return false;
        sent.voucher = New_Sanad(Con_H, database, header.number, header.date, header.description, header.user,
                                 header.source, 1);
        if (!sent.voucher.isValid())
            return false;
        sent.number = MDL_Accounting_Number_Of(Con_H, database, AccountingDocument::Voucher, sent.voucher);
        if (halfWay)
            halfWay();
        const std::optional<qint64> marked = archiveRecords(selection);
        if (!marked)
            return false;
        sent.marked = *marked;
        return true;
    });
    if (committed)
        sent.result = VoucherSend::Result::Sent;
    else if (sent.result == VoucherSend::Result::Sent)
        sent.result = VoucherSend::Result::Failed;
    return sent;
}

std::optional<qint64> MDL_Archive_Voucher_Records(const VoucherSelection& selection)
{
    std::optional<qint64> marked;
    const bool committed = MDL_Run_In_Transaction(Con_H, QStringLiteral("cmdBGN_Click"), [&] {
        marked = holdRecords(selection) ? archiveRecords(selection) : std::nullopt;
        return marked.has_value();
    });
    return committed ? marked : std::nullopt;
}
