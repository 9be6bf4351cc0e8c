#include "sql/catalogue_views.h"

#include <QRegularExpression>

namespace {

// A database name comes from the program, never from input; anything but a plain name would
// not be one.
QString nameLiteral(const QString& name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_]+$"));
    return plain.match(name).hasMatch() ? QLatin1Char('\'') + name + QLatin1Char('\'') : QStringLiteral("NULL");
}

// Groups carry their level number; a group below the first level has no store of its own, so
// its store is the one its code begins with. Code_AN stays on first-level rows only: the
// next-code proposal of a first-level group picks its siblings by it.
const char* const GroupsSelect =
    "SELECT G.ID_G, G.Code_G, G.Name_G, G.Code_GT, G.ID_SG, G.Code_GG, "
    "COALESCE(G.ID_AN, (SELECT MIN(S.ID_AN) FROM A_TAnbar S WHERE S.Code_AN = substr(G.Code_G, 1, 2))) AS ID_An, "
    "G.Code_AN "
    "FROM A_Groh G";

const char* const NotesStock =
    "COALESCE((SELECT SUM(FF.Num_K) FROM A_FFaktor FF INNER JOIN A_Faktor F ON F.Code_F = FF.Code_F "
    "WHERE FF.ID_K = K.ID_K AND (F.Dore IS NULL OR upper(F.Dore) = upper({program}))), 0)";

// A goods code begins with its store's code; the full name is the store's, the group's and the
// goods item's names.
const char* const GoodsSelect =
    "SELECT K.ID_K, K.Code_K, K.Code_KT, K.Code_G, K.SN, K.Name_K, K.Matn_K, K.ID_VH, V.Name_VH, "
    "K.Num_J, K.ID_VH_J, K.Had, K.Price_1, K.Price_2, K.Price_3, K.Vazn, "
    "{stock} AS Num_K, "
    "COALESCE((SELECT MIN(S.Name_AN) FROM A_TAnbar S WHERE S.Code_AN = substr(K.Code_K, 1, 2)), '') "
    "|| ' - ' || COALESCE(G.Name_G, '') || ' - ' || K.Name_K AS Name_Kol, "
    "K.BGN "
    "FROM A_Kala K LEFT OUTER JOIN A_T_Vahed V ON V.ID_VH = K.ID_VH LEFT OUTER JOIN A_Groh G ON G.ID_G = K.ID_G";

}

QStringList MDL_Catalogue_View_Names()
{
    return {QStringLiteral("AN_G_Sath"), QStringLiteral("AN_Kala")};
}

QString MDL_Catalogue_View_Select(const QString& name, const QString& programDatabase, bool countNotes)
{
    if (name.compare(QLatin1String("AN_G_Sath"), Qt::CaseInsensitive) == 0)
        return QString::fromLatin1(GroupsSelect);
    if (name.compare(QLatin1String("AN_Kala"), Qt::CaseInsensitive) == 0)
        return QString::fromLatin1(GoodsSelect)
            .replace(QStringLiteral("{stock}"), countNotes ? QString::fromLatin1(NotesStock) : QStringLiteral("0"))
            .replace(QStringLiteral("{program}"), nameLiteral(programDatabase));
    return {};
}
