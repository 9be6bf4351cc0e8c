/*
 * Builds V_A_Faktor, one row for each line of a goods note, with the names of the two people on
 * the note. The inner join drops notes without lines, while the outer joins keep a note whose K or
 * KM record is absent and show an empty name. Jens, Get_NameKala and Get_VahedKala must exist
 * before the view is created.
 */
#include "sql/goods_note_view.h"

#include "db/person_name.h"
#include "sql/schema_step.h"

namespace {

// The benefactor of `alias` named as `names` says, from his title code and his two names.
QString nameOf(GoodsNoteNames names, const QString& alias, const QString& first, const QString& family)
{
    const QString title = QStringLiteral("Jens(") + alias + QStringLiteral(".Jens)");
    const QString firstName = alias + QLatin1Char('.') + first;
    const QString familyName = alias + QLatin1Char('.') + family;
    // In this form any NULL part, a missing first name included, empties the whole name, since ||
    // passes NULL on to COALESCE.
    if (names == GoodsNoteNames::Concatenated)
        return QStringLiteral("COALESCE(") + title + QStringLiteral(" || ' ' || ") + firstName + QStringLiteral(" || ' ' || ")
               + familyName + QStringLiteral(", '')");
    // Here only a NULL salutation gives the empty name; the parts are otherwise left to
    // MDL_Name_Sql.
    return QStringLiteral("CASE WHEN ") + title + QStringLiteral(" IS NULL THEN '' ELSE ")
           + MDL_Name_Sql({title, firstName, familyName}) + QStringLiteral(" END");
}

}

bool MDL_Create_Goods_Note_View(StepContext& c, GoodsNoteNames names)
{
    return c.createView("V_A_Faktor",
                        QStringLiteral("SELECT F.Code_F, F.Date_F, F.Code_K, F.ID_K_SetK, F.Matn, F.BGN, F.ID_SH, F.ID_U, ")
                            + nameOf(names, QStringLiteral("K"), QStringLiteral("Name_K"), QStringLiteral("Fame_K"))
                            + QStringLiteral(" AS Name_K, FF.ID_FF, FF.ID_K, FF.Num_K, FF.Code_K AS Code_KL, FF.Price, "
                                             "Get_NameKala(FF.ID_K, F.Dore) AS Name_Kala, "
                                             "Get_VahedKala(FF.ID_K, F.Dore) AS Vahed, F.Dore, F.Code_KM, ")
                            + nameOf(names, QStringLiteral("KM"), QStringLiteral("Name_KM"), QStringLiteral("Fame_KM"))
                            + QStringLiteral(" AS Name_KM FROM A_Faktor F INNER JOIN A_FFaktor FF ON F.Code_F = FF.Code_F "
                                             "LEFT OUTER JOIN K_Velmar_M KM ON F.Code_KM = KM.Code_KM "
                                             "LEFT OUTER JOIN K_Velmar K ON F.Code_K = K.Code_K"));
}
