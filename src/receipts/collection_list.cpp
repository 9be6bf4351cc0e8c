/*
 * Builds the workstation's list of open receipts. MDL_Build_Collection_List turns a filter into
 * SQL conditions with bound values and hands them to MDL_Fill_Collection_List, which stores the
 * matching receipt numbers in a temporary table and lays a temporary view over it. Which receipts
 * can appear is settled at the fill, while their details are read live through the view. The check
 * for reversed ranges is separate: the build does not call it, and a reversed range simply matches
 * nothing.
 */
#include "receipts/collection_list.h"

#include "core/data_helpers.h"
#include "core/party_names.h"
#include "receipt_common/receipt_state.h"

namespace {

// The column each range criterion tests.
const char* rangeColumn(CollectionRange row)
{
    switch (row) {
    case CollectionRange::Receipt: return "G.ID_K_MG";
    case CollectionRange::Benefactor: return "G.Code_KM";
    case CollectionRange::Collector: return "G.Code_KT";
    case CollectionRange::IssueDate: return "G.Date_S";
    case CollectionRange::Route: return "KM.ID_K_M";
    case CollectionRange::Region: return "K.ID_AM";
    case CollectionRange::RouteRow: return "KM.Radif";
    case CollectionRange::Group: return "KM.ID_G_Groh";
    case CollectionRange::Document: return "G.Ghabz_Daste";
    }
    // Reached only by a value outside the enumeration.
    return "";
}

// Adds two placeholders, so the caller must append "from" and "to" to its values at the same
// point, or later placeholders take the wrong values.
QString between(CollectionRange row)
{
    return QStringLiteral(" AND ") + QLatin1String(rangeColumn(row)) + QStringLiteral(" BETWEEN ? AND ?");
}

// The LEFT JOIN leaves K's columns NULL for a benefactor without a street, and BETWEEN on NULL is
// not true, so his receipts drop out only when the region criterion is used.
const QString Joins = QStringLiteral(
    " FROM K_KM_Ghabz G INNER JOIN K_Velmar_M KM ON KM.Code_KM = G.Code_KM "
    "INNER JOIN K_Tahsildar T ON T.Code_KT = G.Code_KT LEFT JOIN AD_Koche K ON K.ID_AKx = KM.ID_AKx");

bool exec(const QString& sql, const QVariantList& values = {})
{
    return MDL_Command_Recordset(Con_H, sql, true, values);
}

// Derived from the view's name, so it carries the workstation's number too, as in
// V_tmp_KM_Vosol7_Chosen.
QString chosenTable()
{
    return MDL_Collection_View() + QStringLiteral("_Chosen");
}

}

std::optional<CollectionRange> MDL_Reversed_Collection_Range(const CollectionFilter& filter)
{
    for (int row = 0; row < CollectionRangeCount; ++row) {
        const auto kind = CollectionRange(row);
        // Issue dates live in their own text range, so the entry in `ranges` at that position is
        // never read.
        const bool reversed = kind == CollectionRange::IssueDate
                                  ? filter.issueDates.used && filter.issueDates.from > filter.issueDates.to
                                  : filter.ranges[size_t(row)].used && filter.ranges[size_t(row)].from > filter.ranges[size_t(row)].to;
        if (reversed)
            return kind;
    }
    return std::nullopt;
}

bool MDL_Build_Collection_List(const CollectionFilter& filter)
{
    // Conditions and values grow side by side: receipts 10 to 20 with state 2 give " AND G.ID_K_MG
    // BETWEEN ? AND ? AND G.BGM = ?" and the values 10, 20, 2.
    QString where;
    QVariantList values;
    for (int row = 0; row < CollectionRangeCount; ++row) {
        const auto kind = CollectionRange(row);
        if (kind == CollectionRange::IssueDate) {
            if (filter.issueDates.used) {
                where += between(kind);
                values << filter.issueDates.from << filter.issueDates.to;
            }
            continue;
        }
        const CodeRange& range = filter.ranges[size_t(row)];
        if (range.used) {
            where += between(kind);
            values << range.from << range.to;
        }
    }
    if (filter.period) {
        where += QStringLiteral(" AND KM.Modat = ?");
        values << *filter.period;
    }
    if (filter.state) {
        where += QStringLiteral(" AND G.BGM = ?");
        values << *filter.state;
    }
    return MDL_Fill_Collection_List(where, values);
}

// `where` is appended to an existing WHERE condition, so it must be empty or begin with " AND ".
bool MDL_Fill_Collection_List(const QString& where, const QVariantList& values)
{
    WaitCursor wait;
    const QString view = MDL_Collection_View();
    const QString chosen = chosenTable();
    // The chain stops at the first step that fails. ID_K_MG is the primary key, so the insert
    // relies on the joins giving a receipt no more than one row. The view tests BGM again because
    // the table holds only numbers: a receipt whose BGM has reached 9 since the fill drops out of
    // the view though its number is still stored.
    return exec(QStringLiteral("CREATE TEMPORARY TABLE IF NOT EXISTS ") + chosen
                + QStringLiteral(" (ID_K_MG INTEGER PRIMARY KEY)"))
           && exec(QStringLiteral("DELETE FROM ") + chosen)
           && exec(QStringLiteral("INSERT INTO ") + chosen + QStringLiteral(" (ID_K_MG) SELECT G.ID_K_MG") + Joins
                       + QStringLiteral(" WHERE G.BGM < 9") + where,
                   values)
           && exec(QStringLiteral("DROP VIEW IF EXISTS ") + view)
           && exec(QStringLiteral("CREATE TEMPORARY VIEW ") + view
                   + QStringLiteral(" AS SELECT G.ID_K_MG, KM.Code_KM, ") + MDL_Participating_Name(QStringLiteral("KM"))
                   + QStringLiteral(" AS Name_K, T.Code_KT, T.Name_KT, G.Date_S, G.Price, Noe_Ghabz(G.BGM) AS Noe_Ghabz, G.BGN, "
                                    "G.BGM, G.Date_V, KM.Modat, G.ID_UV FROM ")
                   + chosen
                   + QStringLiteral(" C INNER JOIN K_KM_Ghabz G ON G.ID_K_MG = C.ID_K_MG "
                                    "INNER JOIN K_Velmar_M KM ON KM.Code_KM = G.Code_KM "
                                    "INNER JOIN K_Tahsildar T ON T.Code_KT = G.Code_KT WHERE G.BGM < 9"));
}
