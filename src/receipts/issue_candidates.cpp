#include "receipts/issue_candidates.h"

#include "core/connection.h"
#include "core/data_helpers.h"
#include "core/error_handler.h"
#include "core/party_names.h"
#include "db/dialect.h"
#include "forms_common/input_helpers.h"
#include "forms_common/persian_date.h"
#include "receipt_common/receipt_state.h"
#include "sql/reading_expressions.h"

#include <algorithm>

namespace {

namespace IssueCandidatesTexts {
const QString Sender = QStringLiteral("S_Data");
const QString UnreadableDue = QStringLiteral("تاريخ سررسيد ولمار مشاركتي %1 خوانده نمي شود («%2»)؛ "
                                             "اين ولمار در صدور قبوض ماهيانه نيامد");
}

// The blocks of benefactor codes the candidates are read in, so that progress can be shown.
constexpr qint64 Blocks = 20;
constexpr int DayDigits = 2;
constexpr qint64 LargestDay = 99;

// The column each range row tests; the day of the month is the last part of the start date.
const char* rangeColumn(IssueRange row)
{
    switch (row) {
    case IssueRange::Benefactor: return "M.Code_KM";
    case IssueRange::Heading: return "M.ID_K_SetN";
    case IssueRange::Route: return "M.ID_K_M";
    case IssueRange::Region: return "K.ID_AM";
    case IssueRange::Extra: return "M.ID_KM_X1";
    case IssueRange::RouteRow: return "M.Radif";
    case IssueRange::DayOfMonth: return "substr(M.Date_S, 9, 2)";
    case IssueRange::Group: return "M.ID_G_Groh";
    }
    return "";
}

// A day as the start date writes it: two digits. Compared as text, a malformed date never
// fails the statement.
QString dayText(qint64 day)
{
    return QStringLiteral("%1").arg(std::clamp<qint64>(day, 0, LargestDay), DayDigits, 10, QLatin1Char('0'));
}

// " AND ..." for every used row, with its values.
QString conditions(const IssueFilter& filter, QVariantList& values)
{
    // Unary plus keeps SQLite off the index led by BGN (nearly every benefactor is active), so
    // that each block is read as a range of codes.
    QString sql = QStringLiteral(" WHERE +M.BGN = 1");
    for (int row = 0; row < IssueRangeCount; ++row) {
        const CodeRange& range = filter.ranges[size_t(row)];
        if (!range.used)
            continue;
        const auto kind = IssueRange(row);
        sql += QStringLiteral(" AND ") + QLatin1String(rangeColumn(kind)) + QStringLiteral(" BETWEEN ? AND ?");
        if (kind == IssueRange::DayOfMonth)
            values << dayText(range.from) << dayText(range.to);
        else
            values << range.from << range.to;
    }
    if (filter.period) {
        sql += QStringLiteral(" AND M.Modat = ?");
        values << *filter.period;
    }
    return sql;
}

QString orderColumns(IssueOrder order, const Dialect& dialect)
{
    switch (order) {
    case IssueOrder::Benefactor: return QStringLiteral("Code_KM");
    case IssueOrder::Route: return QStringLiteral("ID_K_M, Code_KM");
    case IssueOrder::Address: return dialect.textOrder(QStringLiteral("P_ADD")) + QStringLiteral(", Code_KM");
    case IssueOrder::Amount: return QStringLiteral("Price, Code_KM");
    case IssueOrder::Period: return QStringLiteral("Modat, Code_KM");
    case IssueOrder::RouteRow: return QStringLiteral("ID_K_M, Radif, Code_KM");
    }
    return QStringLiteral("Code_KM");
}

const QString CandidateColumns = QStringLiteral(
    "Code_KM INTEGER NOT NULL, Name_K TEXT, Tel TEXT, Mobile TEXT, Date_Next TEXT, Modat INTEGER, Price BIGINT, "
    "Date_E TEXT, P_ADD TEXT, ID_K_M INTEGER, ID_K_SetN INTEGER, Radif INTEGER, Resid INTEGER");
const QString CandidateNames =
    QStringLiteral("Code_KM, Name_K, Tel, Mobile, Date_Next, Modat, Price, Date_E, P_ADD, ID_K_M, ID_K_SetN, Radif, Resid");

// 1 when a row's due date cannot be read. A date Date_ADD made always reads, so only a start
// date taken as it stands (a benefactor without receipts) is parsed, and that only when the due
// date equals it: a date from the receipts that happens to equal it reads all the same.
const QString UnreadableTest =
    QStringLiteral("CASE WHEN Date_Next IS NULL OR (Date_Next = Start AND Date_ADD(Date_Next, 0) IS NULL) THEN 1 ELSE 0 END");

// After the candidates' statement S: every row due or unreadable into `all`, marked.
QString intoAll(const QString& all)
{
    return QStringLiteral(" INSERT INTO ") + all + QStringLiteral(" (") + CandidateNames + QStringLiteral(", Unreadable) SELECT ")
           + CandidateNames + QStringLiteral(", ") + UnreadableTest + QStringLiteral(" FROM S WHERE substr(Date_Next, 1, 7) <= ? OR ")
           + UnreadableTest + QStringLiteral(" = 1");
}

// The same, but the readable rows straight into the list, numbered on from its last row, and only
// the unreadable ones into `all` (PostgreSQL, the list in the order of the blocks): the list is
// not written twice.
QString intoNumbered(const QString& all, const QString& view)
{
    return QStringLiteral(", Marked AS (SELECT ") + CandidateNames + QStringLiteral(", ") + UnreadableTest
           + QStringLiteral(" AS Unreadable FROM S WHERE substr(Date_Next, 1, 7) <= ? OR ") + UnreadableTest
           + QStringLiteral(" = 1), Unread AS (INSERT INTO ") + all + QStringLiteral(" (") + CandidateNames
           + QStringLiteral(", Unreadable) SELECT ") + CandidateNames + QStringLiteral(", 1 FROM Marked WHERE Unreadable = 1) INSERT INTO ")
           + view + QStringLiteral(" (Position, ") + CandidateNames + QStringLiteral(") SELECT COALESCE((SELECT MAX(Position) FROM ")
           + view + QStringLiteral("), 0) + ROW_NUMBER() OVER (ORDER BY Code_KM), ") + CandidateNames
           + QStringLiteral(" FROM Marked WHERE Unreadable = 0");
}

// The benefactors the ranges let through that are due by the month, and those whose due date
// cannot be read (marked), each due date computed once.
bool readBenefactors(const QString& into, const QString& numbered, const QString& where, const QVariantList& values,
                     const QString& monthKey, const ReportProgress& progress)
{
    Recordset bounds;
    if (!MDL_Open_Recordset(bounds, Con_H,
                            QStringLiteral("SELECT MIN(M.Code_KM), MAX(M.Code_KM) FROM K_Velmar_M M "
                                           "INNER JOIN AD_Koche K ON M.ID_AKx = K.ID_AKx")
                                + where,
                            RecordsetMode::Read, values))
        return false;
    if (bounds.eof() || bounds.value(0).isNull())
        return true;
    const qint64 first = bounds.value(0).toLongLong();
    const qint64 last = bounds.value(1).toLongLong();
    const qint64 width = std::max<qint64>(1, (last - first) / Blocks + 1);
    // Materialized, so that the due date's seek runs once a row however often the outer
    // statement names it.
    const QString insert =
        QStringLiteral("WITH S AS MATERIALIZED (SELECT M.Code_KM, ") + MDL_Participating_Name(QStringLiteral("M"))
        + QStringLiteral(" AS Name_K, M.Tel, M.Mobile, ")
        + MDL_Next_Due_Expression(QStringLiteral("M"))
        + QStringLiteral(" AS Date_Next, M.Modat, (M.Price * M.Modat + 5) / 10 * 10 AS Price, M.Date_E, ")
        + MDL_Address_Expression(QStringLiteral("M"), QStringLiteral("K"), QStringLiteral("Region"))
        + QStringLiteral(" AS P_ADD, M.ID_K_M, M.ID_K_SetN, M.Radif, 0 AS Resid, substr(M.Date_S, 1, 10) AS Start "
                         "FROM K_Velmar_M M INNER JOIN AD_Koche K ON M.ID_AKx = K.ID_AKx "
                         "LEFT JOIN AD_Mantaghe Region ON Region.ID_AM = K.ID_AM")
        + where + QStringLiteral(" AND M.Code_KM BETWEEN ? AND ?)")
        + (numbered.isEmpty() ? intoAll(into) : intoNumbered(into, numbered));
    const qint64 blocks = (last - first) / width + 1;
    for (qint64 block = 0; block < blocks; ++block) {
        if (progress && !progress(block, blocks))
            return false;
        const qint64 from = first + block * width;
        if (!runOnProgram(insert, QVariantList(values) << from << std::min(last, from + width - 1) << monthKey))
            return false;
    }
    return !progress || progress(blocks, blocks);
}

// Names in Log.log the benefactors whose due date is no date.
bool logUnreadableDates(const QString& table)
{
    Recordset rs;
    if (!MDL_Open_Recordset(rs, Con_H,
                            QStringLiteral("SELECT Code_KM, Date_Next FROM ") + table
                                + QStringLiteral(" WHERE Unreadable = 1 ORDER BY Code_KM"),
                            RecordsetMode::Read))
        return false;
    for (; !rs.eof(); rs.moveNext())
        MDL_Activity_Log(nullptr, 0, IssueCandidatesTexts::UnreadableDue.arg(rs.value(0).toString(), rs.value(1).toString()),
                         IssueCandidatesTexts::Sender);
    return true;
}
// The readable candidates into the (empty) list, numbered in the chosen order. SQLite numbers an
// empty table's rows 1, 2, ... in the order they are inserted, which spares the window
// function's sort of whole rows; PostgreSQL is given the numbers.
QString numberedInsert(const QString& view, const QString& all, IssueOrder order)
{
    const Dialect& dialect = Con_H.dialect();
    const QString orderBy = orderColumns(order, dialect);
    const QString readable = QStringLiteral(" FROM ") + all + QStringLiteral(" WHERE Unreadable = 0");
    if (dialect.engine() == Engine::SQLite)
        return QStringLiteral("INSERT INTO ") + view + QStringLiteral(" (") + CandidateNames + QStringLiteral(") SELECT ")
               + CandidateNames + readable + QStringLiteral(" ORDER BY ") + orderBy;
    return QStringLiteral("INSERT INTO ") + view + QStringLiteral(" (Position, ") + CandidateNames
           + QStringLiteral(") SELECT ROW_NUMBER() OVER (ORDER BY ") + orderBy + QStringLiteral("), ") + CandidateNames
           + readable;
}
}

QString MDL_Issue_Month_Key(const QString& year, int month)
{
    const QString digits = QString::number(qint64(MDL_Val(year)));
    const bool fourDigits = year.trimmed().size() == 4 && digits.size() == 4;
    if (!fourDigits || month < 1 || month > 12)
        return {};
    return MDL_Date_Format(digits + QLatin1Char('/') + QString::number(month) + QStringLiteral("/01")).left(7);
}

std::optional<IssueRange> MDL_Reversed_Range(const IssueFilter& filter)
{
    for (int row = 0; row < IssueRangeCount; ++row) {
        const CodeRange& range = filter.ranges[size_t(row)];
        if (range.used && range.from > range.to)
            return IssueRange(row);
    }
    return std::nullopt;
}

// Keyed by the position, so that a block of the list is a range of keys; and its benefactors
// found by code.
bool MDL_Make_Issue_View()
{
    const QString view = MDL_Issue_View();
    return runOnProgram(QStringLiteral("CREATE TEMPORARY TABLE IF NOT EXISTS ") + view
                + QStringLiteral(" (Position INTEGER PRIMARY KEY, ") + CandidateColumns + QLatin1Char(')'))
           && runOnProgram(QStringLiteral("CREATE INDEX IF NOT EXISTS ") + view + QStringLiteral("_Code ON ") + view
                   + QStringLiteral(" (Code_KM)"));
}

bool MDL_Build_Issue_Candidates(const IssueFilter& filter, const ReportProgress& progress)
{
    WaitCursor wait;
    g_KM_Month.clear();
    const QString view = MDL_Issue_View();
    const QString all = view + QStringLiteral("_All");
    if (!runOnProgram(QStringLiteral("DROP TABLE IF EXISTS ") + view) || !runOnProgram(QStringLiteral("DROP TABLE IF EXISTS ") + all)
        || !runOnProgram(QStringLiteral("CREATE TEMPORARY TABLE ") + all + QStringLiteral(" (") + CandidateColumns
                 + QStringLiteral(", Unreadable INTEGER NOT NULL)"))
        || !MDL_Make_Issue_View())
        return false;
    QVariantList values;
    const QString where = conditions(filter, values);
    // The blocks run in the benefactors' order; PostgreSQL numbers each block's rows on from the last.
    const bool numberedByBlocks = filter.order == IssueOrder::Benefactor && Con_H.dialect().engine() == Engine::PostgreSQL;
    const bool built = readBenefactors(all, numberedByBlocks ? view : QString(), where, values, filter.monthKey, progress)
                       && logUnreadableDates(all) && (numberedByBlocks || runOnProgram(numberedInsert(view, all, filter.order)));
    if (!built)
        runOnProgram(QStringLiteral("DELETE FROM ") + view);
    if (!runOnProgram(QStringLiteral("DROP TABLE IF EXISTS ") + all) || !built)
        return false;
    g_KM_Month = filter.monthKey;
    return true;
}
