#include "reports/benefactor_view.h"

#include "core/connection.h"
#include "core/data_helpers.h"

const BenefactorTable GeneralBenefactors{"K_Velmar", "Code_K", "tmp_Velmar_Keys", "V_tmp_Velmar"};
const BenefactorTable ParticipatingBenefactors{"K_Velmar_M", "Code_KM", "tmp_Velmar_M_Keys", "V_tmp_Velmar_M"};

namespace {

}  // namespace

bool MDL_Make_Benefactor_View(const BenefactorTable& population, const ChartCondition& where)
{
    const QString table = QLatin1String(population.table);
    const QString key = QLatin1String(population.key);
    const QString keys = QLatin1String(population.keys);
    const QString view = QLatin1String(population.view);
    const QString group = QStringLiteral(" JOIN G_Groh ON ") + table + QStringLiteral(".ID_G_Groh = G_Groh.ID_G_Groh");
    const QString street = QStringLiteral(" JOIN AD_Koche ON ") + table + QStringLiteral(".ID_AKx = AD_Koche.ID_AKx");
    // The names the list prints come with the view, so that the list joins each table once;
    // a reader that takes none of them loses the two outer joins on unique keys in either engine.
    const QString shown = QStringLiteral("CREATE TEMPORARY VIEW ") + view + QStringLiteral(" AS SELECT ") + table
                          + QStringLiteral(".*, K_Jop.Name_K_Jop, AD_Mantaghe.Name_AM, AD_Koche.Name_AK, G_Groh.Name_G FROM ")
                          + table;
    const QString jobAndRegion = QStringLiteral(" LEFT JOIN K_Jop ON ") + table
                                 + QStringLiteral(".ID_K_Jop = K_Jop.ID_K_Jop LEFT JOIN AD_Mantaghe ON AD_Koche.ID_AM = AD_Mantaghe.ID_AM");
    const QString chosen = QStringLiteral(" INNER") + group + QStringLiteral(" INNER") + street;
    const QString filter = QStringLiteral(" WHERE ") + table + QLatin1Char('.') + key + QStringLiteral(" > 0") + where.text;
    // A view holds no bound values: conditions that have some choose the codes by one bound
    // statement into the key table, which the view joins back. Conditions without values are
    // the program's own text and go into the view itself, which then reads the table directly
    // (filling the key table with every code costs about as much as reading the list).
    if (where.values.isEmpty()) {
        return runOnProgram(QStringLiteral("DROP VIEW IF EXISTS ") + view) && runOnProgram(shown + chosen + jobAndRegion + filter);
    }
    return runOnProgram(QStringLiteral("CREATE TEMPORARY TABLE IF NOT EXISTS ") + keys + QLatin1String(" (") + key
               + QStringLiteral(" INTEGER PRIMARY KEY)"))
        && runOnProgram(QStringLiteral("DELETE FROM ") + keys)
        && runOnProgram(QStringLiteral("INSERT INTO ") + keys + QLatin1String(" (") + key + QStringLiteral(") SELECT ") + table
                   + QLatin1Char('.') + key + QStringLiteral(" FROM ") + table + chosen + filter,
               where.values)
        && runOnProgram(QStringLiteral("ANALYZE ") + keys)
        && runOnProgram(QStringLiteral("DROP VIEW IF EXISTS ") + view)
        && runOnProgram(shown + QStringLiteral(" INNER JOIN ") + keys + QStringLiteral(" ON ") + table + QLatin1Char('.') + key
               + QStringLiteral(" = ") + keys + QLatin1Char('.') + key + QStringLiteral(" LEFT") + group + QStringLiteral(" LEFT")
               + street + jobAndRegion);
}

QString MDL_Benefactor_List_Source(const BenefactorTable& population)
{
    return QStringLiteral("SELECT * FROM ") + QLatin1String(population.view);
}

QStringList MDL_Benefactor_Sort(int index, const QString& code, const QString& surname)
{
    switch (index) {
    case 0: return {code};
    case 1: return {surname};
    case 2: return {QStringLiteral("Date_S")};
    case 3: return {QStringLiteral("Name_K_Jop")};
    case 4: return {QStringLiteral("Tel")};
    case 5: return {QStringLiteral("Name_AM"), QStringLiteral("Name_AK"), QStringLiteral("P_ADD")};
    default: return {};
    }
}
