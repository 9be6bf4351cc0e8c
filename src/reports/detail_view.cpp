/*
 * Assembles a SELECT for each half from shared fragments and the spec's two callbacks, then makes
 * the connection's temporary view of them. MDL_Make_Detail_View writes two statements per half,
 * one choosing row keys and one showing columns, and joins the halves with UNION ALL. With no
 * bound values the view is created directly; otherwise MDL_Make_Keyed_View fills the key table
 * before the view is made. A report's joins are appended last, so they can refer to the half's
 * name, G_Groh and AD_Koche.
 */
#include "reports/detail_view.h"

#include "core/connection.h"
#include "core/data_helpers.h"
#include "core/party_names.h"
#include "sql/reading_expressions.h"

namespace {

// The benefactor's street is the view's AD_Koche; its region is joined again under this name
// for the address alone, so that a view whose address is not read does not join it at all.
const QString AddressRegion = QStringLiteral("Address_Region");

DetailHalf general(const QString& name)
{
    return {1, QStringLiteral("K_Velmar"), name, QStringLiteral("Code_K"), MDL_General_Name(name)};
}

DetailHalf participating(const QString& name)
{
    return {2, QStringLiteral("K_Velmar_M"), name, QStringLiteral("Code_KM"), MDL_Participating_Name(name)};
}

// FROM the half's benefactors with their group and street, and the report's tables.
QString source(const DetailViewSpec& spec, const DetailHalf& half, qint16 population)
{
    const QString& n = half.name;
    QString from = QStringLiteral(" FROM ") + half.table;
    if (n != half.table)
        from += QStringLiteral(" AS ") + n;
    // AD_Koche must come before the region, whose ON reads it. The LEFT JOIN keeps a benefactor
    // whose street has no region row, while a benefactor without a group or street row drops out.
    // The alias also leaves the plain name AD_Mantaghe free for the join population 3 adds.
    return from + QStringLiteral(" INNER JOIN G_Groh ON ") + n + QStringLiteral(".ID_G_Groh = G_Groh.ID_G_Groh")
        + QStringLiteral(" INNER JOIN AD_Koche ON ") + n + QStringLiteral(".ID_AKx = AD_Koche.ID_AKx")
        + QStringLiteral(" LEFT JOIN AD_Mantaghe AS ") + AddressRegion + QStringLiteral(" ON ") + AddressRegion
        + QStringLiteral(".ID_AM = AD_Koche.ID_AM") + spec.joins(half, population);
}

}  // namespace

QString MDL_Detail_Address(const DetailHalf& half)
{
    return MDL_Address_Expression(half.name, QStringLiteral("AD_Koche"), AddressRegion) + QStringLiteral(" AS P_ADD");
}

QString MDL_Detail_Person(const DetailHalf& half)
{
    return QStringLiteral("Mobile, ") + half.person + QStringLiteral(" AS Name_S, Tel, ") + MDL_Detail_Address(half)
        + QStringLiteral(", Jens");
}

QString MDL_Detail_Party(const DetailHalf& half)
{
    return (half.population == 1 ? QStringLiteral("'ولمارين عمومي'") : QStringLiteral("'ولمارين مشاركتي'"))
        + QStringLiteral(" AS Noe_Velmar, ") + half.name + QStringLiteral(".BGN AS K_BGN");
}

QString MDL_Detail_Name_Joins(qint16 population)
{
    if (population != 3)
        return {};
    // The literal K works because both halves of population 3 carry that name; renaming them in
    // MDL_Detail_Halves would break this text.
    return QStringLiteral(" INNER JOIN K_Jop ON K.ID_K_Jop = K_Jop.ID_K_Jop"
                          " INNER JOIN AD_Mantaghe ON AD_Koche.ID_AM = AD_Mantaghe.ID_AM");
}

QList<DetailHalf> MDL_Detail_Halves(qint16 population)
{
    switch (population) {
    case 1: return {general(QStringLiteral("K_Velmar"))};
    case 2: return {participating(QStringLiteral("K_Velmar_M"))};
    // Both halves are called K so that one hub condition text fits either. They do not clash,
    // since each stands in its own SELECT of the union.
    case 3: return {general(QStringLiteral("K")), participating(QStringLiteral("K"))};
    default: return {};
    }
}

bool MDL_Make_Detail_View(const DetailViewSpec& spec, qint16 population, const ChartCondition& hub,
                          const ChartCondition& own)
{
    const QList<DetailHalf> halves = MDL_Detail_Halves(population);
    if (halves.isEmpty())
        return true;
    // A view holds no bound values: with some, the rows are chosen by one bound statement into
    // the key table, which the view joins back; without, the conditions are the program's own
    // text and the view carries them itself.
    const bool bound = spec.keysRead || !hub.values.isEmpty() || !own.values.isEmpty();
    QStringList chosen;
    QStringList shown;
    QVariantList values;
    for (const DetailHalf& half : halves) {
        const QString from = source(spec, half, population);
        const QString noe = QString::number(half.population);
        const QString where = QStringLiteral(" WHERE ") + half.name + QLatin1Char('.') + half.key + QStringLiteral(" > 0")
                              + spec.keep + hub.text + own.text;
        // Noe records which half chose the row: transaction 57 of the general half is stored as
        // (57, 1). The shown SELECT tests the same number, so a key chosen by one half never
        // brings in a row of the other.
        chosen << QStringLiteral("SELECT ") + spec.rowKey + QStringLiteral(", ") + noe + from + where;
        // Every half repeats both condition texts, so the values are repeated too, in text order.
        // One hub value h and two own values a, b give h, a, b, h, a, b on population 3.
        values << hub.values << own.values;
        shown << QStringLiteral("SELECT ") + spec.columns(half, population) + from
                     + (bound ? QStringLiteral(" INNER JOIN ") + spec.keys + QStringLiteral(" T ON T.Row_Key = ")
                                    + spec.rowKey + QStringLiteral(" AND T.Noe = ") + noe
                              : where);
    }
    const QString all = QStringLiteral(" UNION ALL ");
    if (!bound) {
        return runOnProgram(QStringLiteral("DROP VIEW IF EXISTS ") + spec.view)
            && runOnProgram(QStringLiteral("CREATE TEMPORARY VIEW ") + spec.view + QStringLiteral(" AS ") + shown.join(all));
    }
    return MDL_Make_Keyed_View(spec.view, spec.keys, chosen.join(all), values, shown.join(all));
}

bool MDL_Make_Keyed_View(const QString& view, const QString& keys, const QString& chosen, const QVariantList& values,
                         const QString& shown)
{
    // The chain stops at the first failure, and by then the old view may already be gone. The key
    // table outlives a rebuild, hence the DELETE before the INSERT. Its primary key makes the
    // INSERT fail if `chosen` gives the same key and number twice, so a report's joins must not
    // multiply a transaction. ANALYZE follows the fill so that the planner knows the new contents
    // when the view is read.
    return runOnProgram(QStringLiteral("DROP VIEW IF EXISTS ") + view)
        && runOnProgram(QStringLiteral("CREATE TEMPORARY TABLE IF NOT EXISTS ") + keys
               + QStringLiteral(" (Row_Key BIGINT, Noe SMALLINT, PRIMARY KEY (Row_Key, Noe))"))
        && runOnProgram(QStringLiteral("DELETE FROM ") + keys)
        && runOnProgram(QStringLiteral("INSERT INTO ") + keys + QStringLiteral(" (Row_Key, Noe) ") + chosen, values)
        && runOnProgram(QStringLiteral("ANALYZE ") + keys)
        && runOnProgram(QStringLiteral("CREATE TEMPORARY VIEW ") + view + QStringLiteral(" AS ") + shown);
}
