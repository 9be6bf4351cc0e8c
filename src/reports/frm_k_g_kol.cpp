/*
 * Gathers nine kinds of donation into one list by stacking two views. makeDonations joins the
 * branches of AidKinds with UNION ALL into V_tmp_Kol_P, unfiltered, and MDL_Make_Detail_View then
 * builds V_tmp_Kol from it with the benefactors and the conditions. The second view reads the
 * first, so they are created in that order and dropped in the reverse. Printing and messaging read
 * V_tmp_Kol.
 */
#include "reports/frm_k_g_kol.h"

#include "core/connection.h"
#include "core/data_helpers.h"
#include "reports/detail_view.h"

namespace {

// One kind of donation as a branch of V_tmp_Kol_P, its columns in the view's order: the two
// benefactor codes; number, date, amount and text of the record; its state; heading and user;
// its tables; and the record's own key, which under the kind makes the row's key (a cheque
// receipt gives one row per cheque).
struct AidKind {
    // Stored as Noe, and also the upper part of Row_ID, so it must differ for each entry.
    int kind;
    const char* name;  // Noe_Komak
    // Two columns, Code_K first. A kind without one of them gives a typed NULL to hold the place.
    const char* codes;
    // Four columns. The amount is cast to BIGINT in each kind so that the branches of the union
    // agree in type.
    const char* record;
    const char* state;
    // Three columns: number and name of the heading, then the user. Goods take theirs from K_SetK,
    // the other kinds from K_SetN.
    const char* heading;
    // Ends the branch, so it may close with a GROUP BY. Where the amount is a SUM, each other
    // selected column, the key included, must be grouped.
    const char* from;
    // Must be unique within its kind. Cheques use the line's ID_Check because several lines can
    // share one Code_Ch.
    const char* key;
};

// Kinds with lines are summed to one row per record: a goods note with 3 pieces at 50000 and 2 at
// 20000 gives one row of 190000. The inner joins leave out a record that has no lines or whose
// heading is missing.
const AidKind AidKinds[] = {
    {2, "كمك غير نقدي", "A.Code_K, A.Code_KM", "A.Code_F, A.Date_F, CAST(SUM(L.Price * L.Num_K) AS BIGINT), A.Matn", "A.BGN",
     "S.ID_K_SetK, S.Name_K_SetK, A.ID_U",
     "FROM A_Faktor A INNER JOIN A_FFaktor L ON A.Code_F = L.Code_F INNER JOIN K_SetK S ON A.ID_K_SetK = S.ID_K_SetK "
     "GROUP BY A.Code_F, A.Date_F, A.Code_K, A.Code_KM, A.Matn, A.BGN, S.ID_K_SetK, S.Name_K_SetK, A.ID_U",
     "A.Code_F"},
    {3, "خدمات دريافتي", "A.Code_K, A.Code_KM", "A.Code_KH, A.Date_KH, CAST(SUM(L.Price * L.Num) AS BIGINT), A.Babat", "A.BGN",
     "S.ID_K_SetN, S.Name_K_SetN, A.ID_U",
     "FROM KH_Khadamat A INNER JOIN KH_Khadamat_Dtl L ON A.Code_KH = L.Code_KH INNER JOIN K_SetN S ON A.ID_K_SetN = S.ID_K_SetN "
     "GROUP BY A.Code_KH, A.Date_KH, A.Code_K, A.Code_KM, A.Babat, A.BGN, S.ID_K_SetN, S.Name_K_SetN, A.ID_U",
     "A.Code_KH"},
    {1, "كمك نقدي", "A.Code_K, A.Code_KM", "A.Code_N, A.Date_N, CAST(A.Price AS BIGINT), A.Matn", "A.BGN",
     "S.ID_K_SetN, S.Name_K_SetN, A.ID_U", "FROM B_Naghd A INNER JOIN K_SetN S ON A.ID_K_SetN = S.ID_K_SetN", "A.Code_N"},
    {4, "چكهاي دريافتي", "A.Code_K, A.Code_KM", "A.Code_Ch, A.Date_Ch, CAST(L.Price AS BIGINT), L.Matn", "A.BGN",
     "S.ID_K_SetN, S.Name_K_SetN, A.ID_U",
     "FROM K_Check A INNER JOIN K_Check_Dtl L ON A.Code_Ch = L.Code_Ch INNER JOIN K_SetN S ON L.ID_K_Setn = S.ID_K_SetN",
     "L.ID_Check"},
    // Only collected receipts; they belong to participating benefactors alone.
    {5, "قبوض مشاركت", "CAST(NULL AS INTEGER), A.Code_KM", "A.ID_K_MG, A.Date_V, CAST(A.Price AS BIGINT), A.Babat", "A.BGN",
     "S.ID_K_SetN, S.Name_K_SetN, A.ID_U", "FROM K_KM_Ghabz A INNER JOIN K_SetN S ON A.ID_K_SetN = S.ID_K_SetN AND A.BGM = 9",
     "A.ID_K_MG"},
    {6, "تعهدات", "A.Code_K, A.Code_KM", "A.Code_B, A.Date_B, CAST(A.Price AS BIGINT), A.Matn", "A.BGN",
     "S.ID_K_SetN, S.Name_K_SetN, A.ID_U", "FROM K_Bedehi A INNER JOIN K_SetN S ON A.ID_K_SetN = S.ID_K_SetN", "A.Code_B"},
    {7, "سفارش خدمات", "A.Code_K, A.Code_KM", "A.Code_KTH, A.Date_KTH, CAST(SUM(L.Price * L.Num) AS BIGINT), A.Babat", "A.BGN",
     "S.ID_K_SetN, S.Name_K_SetN, A.ID_U",
     "FROM KT_Khadamat A INNER JOIN KT_Khadamat_Dtl L ON A.Code_KTH = L.Code_KTH INNER JOIN K_SetN S ON A.ID_K_SetN = "
     "S.ID_K_SetN GROUP BY A.Code_KTH, A.Date_KTH, A.Code_K, A.Code_KM, A.Babat, A.BGN, S.ID_K_SetN, S.Name_K_SetN, A.ID_U",
     "A.Code_KTH"},
    {8, "تاج گل", "A.Code_K, A.Code_KM", "A.Code_TJ, A.Date_TJ, CAST(A.Price AS BIGINT), A.Matn", "A.BGN",
     "S.ID_K_SetN, S.Name_K_SetN, A.ID_U", "FROM KT_Marasem A INNER JOIN K_SetN S ON A.ID_K_SetN = S.ID_K_SetN", "A.Code_TJ"},
    // The amount is the unit price times the weight, as a whole number of rials.
    {9, "سفارش قرباني", "A.Code_K, A.Code_KM", "A.Code_BB, A.Date_BB, CAST(A.Price * A.Vazn AS BIGINT), A.Matn_BB", "A.BGN",
     "S.ID_K_SetN, S.Name_K_SetN, A.ID_U", "FROM BB_Sefartvk A INNER JOIN K_SetN S ON A.ID_K_SetN = S.ID_K_SetN", "A.Code_BB"},
};

// Puts the kind above the record's key, so cheque 17 gets 4 * 4294967296 + 17 = 17179869201. The
// kind is widened to 64 bits before the shift, since shifting a 32-bit int by 32 is undefined.
QString branch(const AidKind& kind)
{
    // Record keys stay below 2^32, so the kind above them keeps the rows apart.
    const QString key = QString::number(qint64(kind.kind) << 32) + QStringLiteral(" + ") + QLatin1String(kind.key);
    // The order must match the thirteen column names in makeDonations, because the view names its
    // columns by position. The kind's name goes between single quotes as it stands, so it must not
    // contain one.
    return QStringLiteral("SELECT ") + QLatin1String(kind.codes) + QStringLiteral(", ") + QLatin1String(kind.record)
        + QStringLiteral(", ") + QString::number(kind.kind) + QStringLiteral(", ") + QLatin1String(kind.state)
        + QStringLiteral(", '") + QString::fromUtf8(kind.name) + QStringLiteral("', ") + QLatin1String(kind.heading)
        + QStringLiteral(", ") + key + QLatin1Char(' ') + QLatin1String(kind.from);
}

// Defines V_tmp_Kol_P for one population. The steps stop at the first failure, and a failed create
// leaves neither view behind, as both are dropped by then.
bool makeDonations(qint16 population)
{
    QStringList branches;
    for (const AidKind& kind : AidKinds) {
        // Participation receipts have a NULL Code_K, so none of them could join a benefactor by
        // that code.
        if (kind.kind == 5 && population == 1)
            continue;
        branches << branch(kind);
    }
    // V_tmp_Kol goes first because it reads V_tmp_Kol_P. IF EXISTS lets the first run on a
    // connection pass.
    return MDL_Command_Recordset(Con_H, QStringLiteral("DROP VIEW IF EXISTS V_tmp_Kol"), true)
        && MDL_Command_Recordset(Con_H, QStringLiteral("DROP VIEW IF EXISTS V_tmp_Kol_P"), true)
        && MDL_Command_Recordset(Con_H,
                                 QStringLiteral("CREATE TEMPORARY VIEW V_tmp_Kol_P (Code_K, Code_KM, Code_S, Date_S, Price, Matn, "
                                                "Noe, BGN, Noe_Komak, ID_K_Hesab, Name_K_Set, ID_U, Row_ID) AS ")
                                     + branches.join(QStringLiteral(" UNION ALL ")),
                                 true);
}

// A column added to V_tmp_Kol_P shows up by itself in the first form but has to be written into
// the second by hand. The second leaves out Row_ID, so readers of V_tmp_Kol cannot rely on it.
QString aidColumns(const DetailHalf& half, qint16 population)
{
    if (population != 3)
        return QStringLiteral("V_tmp_Kol_P.*, ") + MDL_Detail_Person(half) + QStringLiteral(", G_Groh.ID_G_Groh, G_Groh.Name_G");
    const QString& n = half.name;
    return QStringLiteral("V_tmp_Kol_P.Code_K, V_tmp_Kol_P.Code_KM, V_tmp_Kol_P.Code_S, V_tmp_Kol_P.Date_S, V_tmp_Kol_P.Price, "
                          "V_tmp_Kol_P.Matn, V_tmp_Kol_P.Noe, V_tmp_Kol_P.BGN, V_tmp_Kol_P.Noe_Komak, V_tmp_Kol_P.ID_K_Hesab, "
                          "V_tmp_Kol_P.Name_K_Set, ")
        + MDL_Detail_Party(half) + QStringLiteral(", G_Groh.Name_G, AD_Mantaghe.Name_AM, Name_K_Jop, ") + MDL_Detail_Person(half) + QStringLiteral(", ")
        + n + QStringLiteral(".Fax, ") + n + QStringLiteral(".Email, ") + n + QStringLiteral(".ID_SH, V_tmp_Kol_P.ID_U, ") + n
        + QStringLiteral(".Date_T, G_Groh.ID_G_Groh, ") + n + QStringLiteral(".ID_K_Jazb");
}

// Each half joins on its own code. A donation whose code for that half is NULL equals nothing and
// drops out of it.
QString aidJoins(const DetailHalf& half, qint16 population)
{
    return QStringLiteral(" INNER JOIN V_tmp_Kol_P ON ") + half.name + QLatin1Char('.') + half.key + QStringLiteral(" = V_tmp_Kol_P.")
        + half.key + MDL_Detail_Name_Joins(population);
}

// Row_ID is the key because Code_S repeats between kinds: a goods note and a pledge may both be
// number 12.
const DetailViewSpec KolView{QStringLiteral("V_tmp_Kol"), QStringLiteral("tmp_Kol_Keys"), QStringLiteral("V_tmp_Kol_P.Row_ID"),
                             QString(), aidColumns, aidJoins};

// The kind list stands in the order of the kind numbers 1 to 9, unlike AidKinds, which begins with
// 2 and 3. The filter row gives no values of its own, so keep this order when adding a kind.
ReportTable aidTable()
{
    return {
        .key = "frm_K_G_Kol",
        .caption = QStringLiteral("گزارش كل كمكهاي ولمارين"),
        .rows = MDL_Aid_Report_Rows(),
        .codes = {{0, "E_Sorvane.PUser", "Code_U", "Name_U", 98}},
        .choices = {{0,
                     {QStringLiteral("كمكهاي نقدي"), QStringLiteral("كمكهاي غير نقدي"), QStringLiteral("خدمات دريافتي"),
                      QStringLiteral("چكهاي دريافتي"), QStringLiteral("قبوض مشاركتي"), QStringLiteral("تعهدات"),
                      QStringLiteral("سفارش خدمات"), QStringLiteral("تاج گل"), QStringLiteral("سفارش قرباني")}}},
        .digits = {0, 1, 2, 3},
        .sortCombo = 2,
        .layoutCombo = 1,
        .sorts = {{"كد خير", "Code_K", "Code_KM"},
                  {"نام خير", "Name_S", MDL_Participating_Surname},
                  {"شماره رسيد", "Code_S"},
                  {"تاريخ رسيد", "Date_S"},
                  {"مبلغ", "Price"},
                  {"نوع كمك", "Noe"}},
        .layouts = {{"گزارش ساده", "_Kol"},
                    {"گزارش گروهي خير", "_Kol_G"},
                    {"گزارش گروهها", "_Kol_GG"},
                    {"گزارش ماهيانه", "_Kol_Mah"},
                    {"گزارش تعهدات - كمكها", "K_Kol_Bedehi", true},
                    {"گزارش گروهي كمك", "KT_Kol_GK", true},
                    {"گزارش كاربران", "_Kol_User"}},
        .firstMode = 1,
        .enterLists = {1, 2},
        .fromDates = {0},
        .firstDate = QStringLiteral("1387/01/01"),
        .toDates = {1},
        .chartKinds = {9, 17, 19},
        .makeView = MDL_Where_Only<MDL_Make_Kol_View>,
        .audience = MDL_Aid_Audience,
        .printSource = QStringLiteral("SELECT V.*, substr(V.Date_S, 1, 7) AS Mah_S FROM V_tmp_Kol V"),
    };
}

}  // namespace

// The number in front identifies the filter, which is why 4 can stand before 3 and 2. ID_K_Hesab
// mixes numbers from K_SetK and K_SetN, so one typed range can match goods headings and money
// headings alike.
QList<ReportRow> MDL_Aid_Report_Rows()
{
    using K = FilterKind;
    using C = RowControl;
    // In screen order: amount, date, heading, user, kind.
    return {
        {{0, K::NumberRange, QStringLiteral("V_tmp_Kol_P.Price")}, "مبلغ", C::Text, 0, 1, 0, 0},
        {{1, K::DateRange, QStringLiteral("V_tmp_Kol_P.Date_S")}, "تاريخ", C::Date, 0, 1, 1, 1},
        {{4, K::NumberRange, QStringLiteral("V_tmp_Kol_P.ID_K_Hesab")}, "حساب", C::Text, 2, 3, 2, 2},
        {{3, K::Lookup, QStringLiteral("V_tmp_Kol_P.ID_U")}, "كاربر:", C::Code, 0},
        {{2, K::Choice, QStringLiteral("V_tmp_Kol_P.Noe")}, "نوع كمك", C::Choice, 0},
    };
}

bool MDL_Make_Kol_View(qint16 population, const ChartCondition& hub, const ChartCondition& own)
{
    // A population without halves counts as success, and the views stay as they were.
    if (MDL_Detail_Halves(population).isEmpty())
        return true;
    // The donations come first, since KolView joins V_tmp_Kol_P; if they fail, V_tmp_Kol is not
    // attempted.
    return makeDonations(population) && MDL_Make_Detail_View(KolView, population, hub, own);
}

// The key is the kind's digit followed by the record's number, so pledge 120 becomes 6120. This
// stays unambiguous while kinds have one digit: kind 11 with record 5 and kind 1 with record 15
// would both give 115. DISTINCT folds rows that agree in all ten columns.
SmsAudience MDL_Aid_Audience()
{
    namespace A = SmsAudienceColumn;
    return {{A::Code_S, QStringLiteral("Code_K"), QStringLiteral("Code_KM"), A::Mobile, A::Tel, A::Name_S, A::P_ADD,
             A::Onvan, A::Price, A::Date_S},
            QStringLiteral("SELECT DISTINCT CAST(Noe AS VARCHAR(2)) || CAST(Code_S AS VARCHAR(20)), Code_K, Code_KM, Mobile, Tel, "
                           "Name_S, P_ADD, Jens(Jens), Price, Date_S FROM V_tmp_Kol WHERE Code_S > -1"),
            {}};
}

ReportTable frm_K_G_Kol::reportTable()
{
    return aidTable();
}

frm_K_G_Kol::frm_K_G_Kol(QWidget* parent)
    : TableReport(parent, reportTable())
{
}
