#include "sql/posting_views.h"

#include "sql/schema_step.h"

#include <QStringList>
#include <cstring>

namespace {

// One SELECT of a view: where its rows come from and which account they post to.
struct Side {
    const char* from;
    const char* account;
    const char* heading;
    const char* project = nullptr;     // null: no project
    const char* costCentre = nullptr;  // null: no cost centre
};

struct ViewDef {
    PostingView view;
    const char* name;
    int source;
    const char* where;        // null: every row
    const char* description;  // expression
    const char* date;
    const char* incomeHeading;
    const char* status;
    const char* amount;       // summed
    const char* extraGroup;   // further grouping columns, or null
    bool creditFirst;
    Side debit;
    Side credit;
    const char* table;  // the records posted
    const char* key;    // their key, with the alias the sides give the table
    const char* alsoMarked = nullptr;  // what marking sets besides the status column
};

// Account of an income heading, with its project and cost centre.
constexpr const char* kIncomeAccount = "N.Code_H";
constexpr const char* kIncomeHeading = "N.Code_SF";
constexpr const char* kIncomeProject = "N.Code_Pr";
constexpr const char* kIncomeCostCentre = "N.Code_Hz";

#define INCOME_SIDE(fromText) Side{fromText, kIncomeAccount, kIncomeHeading, kIncomeProject, kIncomeCostCentre}

// The cheque description: "cheque received, number ..., dated ..., due date: ..., for ...".
#define CHEQUE_DESCRIPTION(line)                                                            \
    "'دريافت چك به شماره ' || " line ".SN_Ch || ' در مورخه ' || C.Date_Ch || ' تاريخ سررسيد: ' || " \
    line ".Date_SC || ' بابت ' || C.Matn"

// Services received and sacrifice orders post from the same rows in every form of their views.
const Side ServicesWorth{"KH_Khadamat K INNER JOIN KH_Khadamat_Dtl D ON K.Code_KH = D.Code_KH "
                         "INNER JOIN K_Setting S ON K.ID_SH = S.ID_SH",
                         "S.Code_H_KH", "S.Code_SF_KH"};
const Side ServicesIncome = INCOME_SIDE("KH_Khadamat K INNER JOIN KH_Khadamat_Dtl D ON K.Code_KH = D.Code_KH "
                                        "INNER JOIN K_Setting S ON K.ID_SH = S.ID_SH "
                                        "INNER JOIN K_SetN N ON K.ID_K_SetN = N.ID_K_SetN");
const Side SacrificeOrder{"BB_Sefartvk O INNER JOIN K_Setting S ON O.ID_SH = S.ID_SH", "S.Code_H_KT", "S.Code_SF_KT"};
const Side SacrificeIncome = INCOME_SIDE("BB_Sefartvk O INNER JOIN K_Setting S ON O.ID_SH = S.ID_SH "
                                         "INNER JOIN K_SetN N ON O.ID_K_SetN = N.ID_K_SetN");

// An issued receipt is owed by its collector (his second account) against the income heading.
const Side ReceiptOwed{"K_KM_Ghabz G INNER JOIN K_Tahsildar KT ON G.Code_KT = KT.Code_KT "
                       "INNER JOIN K_Velmar_M KM ON G.Code_KM = KM.Code_KM INNER JOIN K_Setting S ON KM.ID_SH = S.ID_SH",
                       "KT.Code_Hz", "KT.Code_SFz"};
const Side ReceiptIncome = INCOME_SIDE("K_KM_Ghabz G INNER JOIN K_Tahsildar KT ON G.Code_KT = KT.Code_KT "
                                       "INNER JOIN K_Velmar_M KM ON G.Code_KM = KM.Code_KM "
                                       "INNER JOIN K_SetN N ON KM.ID_K_SetN = N.ID_K_SetN "
                                       "INNER JOIN K_Setting S ON KM.ID_SH = S.ID_SH");

const ViewDef kViews[] = {
    // Cash received into a cash box against the income heading.
    {PostingView::Naghd, "V_H_Naghd", 55, nullptr, "S.SharhS || ' ' || T.Date_N", "T.Date_N", "T.ID_K_SetN",
     "T.BGN", "CAST(T.Price AS BIGINT)", nullptr, false,
     Side{"B_Naghd T INNER JOIN K_Setting S ON T.ID_SH = S.ID_SH INNER JOIN B_Kelvash B ON T.Code_SN = B.Code_SN",
          "B.Code_H", "B.Code_SFH"},
     INCOME_SIDE("B_Naghd T INNER JOIN K_Setting S ON T.ID_SH = S.ID_SH "
                 "INNER JOIN K_SetN N ON T.ID_K_SetN = N.ID_K_SetN"),
     "B_Naghd", "T.Code_N"},

    // An issued receipt is owed by its collector until collected or returned: the collector's
    // second account is debited against the income heading; both sides read the same receipts.
    {PostingView::Sodor, "V_H_Sodor", 54, "G.BGM IN (1, 2)", "S.SharhSM || ' ' || G.Date_S", "G.Date_S",
     "KM.ID_K_SetN", "G.BGN", "CAST(G.Price AS BIGINT)", nullptr, false,
     ReceiptOwed, ReceiptIncome,
     "K_KM_Ghabz", "G.ID_K_MG"},

    // The issue of a receipt posts once, whatever later becomes of the receipt: its own status
    // BGN_S tells whether it was posted, while BGN follows the receipt's latest event (a
    // collection or a return starts a new one, posted by V_H_Vosol or V_H_Barghasht). While the
    // receipt is open its issue is its latest event, so marking the issue marks BGN too.
    {PostingView::SodorOnce, "V_H_Sodor", 54, nullptr, "S.SharhSM || ' ' || G.Date_S", "G.Date_S",
     "KM.ID_K_SetN", "G.BGN_S", "CAST(G.Price AS BIGINT)", nullptr, false,
     ReceiptOwed, ReceiptIncome,
     "K_KM_Ghabz", "G.ID_K_MG", "BGN = CASE WHEN BGM IN (1, 2) THEN 3 ELSE BGN END"},

    {PostingView::Vosol, "V_H_Vosol", 54, "G.BGM = 9", "S.SharhVM || ' ' || G.Date_V", "G.Date_V", "KM.ID_K_SetN",
     "G.BGN", "CAST(G.Price AS BIGINT)", nullptr, true,
     Side{"K_KM_Ghabz G INNER JOIN K_Tahsildar KT ON G.Code_KT = KT.Code_KT "
          "INNER JOIN K_Velmar_M KM ON G.Code_KM = KM.Code_KM INNER JOIN K_Setting S ON KM.ID_SH = S.ID_SH",
          "KT.Code_H", "KT.Code_SF"},
     ReceiptOwed,
     "K_KM_Ghabz", "G.ID_K_MG"},

    // The debit side books the income heading back and does not need the collector.
    {PostingView::Barghasht, "V_H_Barghasht", 54, "G.BGM = 10", "S.SharhBM || ' ' || G.Date_V", "G.Date_V",
     "KM.ID_K_SetN", "G.BGN", "CAST(G.Price AS BIGINT)", nullptr, true,
     INCOME_SIDE("K_KM_Ghabz G INNER JOIN K_Velmar_M KM ON G.Code_KM = KM.Code_KM "
                 "INNER JOIN K_SetN N ON KM.ID_K_SetN = N.ID_K_SetN INNER JOIN K_Setting S ON G.ID_SH = S.ID_SH"),
     ReceiptOwed,
     "K_KM_Ghabz", "G.ID_K_MG"},

    {PostingView::Marasem, "V_H_Marasem", 55, nullptr, "S.Sharh_KT || ' ' || M.Date_TJ", "M.Date_TJ", "M.ID_K_SetN",
     "M.BGN", "CAST(M.Price AS BIGINT)", nullptr, false,
     Side{"KT_Marasem M INNER JOIN K_Setting S ON M.ID_SH = S.ID_SH", "S.Code_H_KT", "S.Code_SF_KT"},
     INCOME_SIDE("KT_Marasem M INNER JOIN K_Setting S ON M.ID_SH = S.ID_SH "
                 "INNER JOIN K_SetN N ON M.ID_K_SetN = N.ID_K_SetN"),
     "KT_Marasem", "M.Code_TJ"},

    {PostingView::Pardakht, "V_H_Pardakht", 55, nullptr, "S.Sharh_KTP || ' ' || P.Date_TP", "P.Date_TP",
     "M.ID_K_SetN", "P.BGN", "CAST(P.Price AS BIGINT)", nullptr, false,
     Side{"KT_Pardakht P INNER JOIN KT_Marasem M ON P.Code_TJ = M.Code_TJ INNER JOIN K_Setting S ON M.ID_SH = S.ID_SH "
          "INNER JOIN B_Kelvash B ON P.Code_SN = B.Code_SN",
          "B.Code_H", "B.Code_SFH"},
     Side{"KT_Pardakht P INNER JOIN KT_Marasem M ON P.Code_TJ = M.Code_TJ INNER JOIN K_Setting S ON M.ID_SH = S.ID_SH",
          "S.Code_H_KT", "S.Code_SF_KT"},
     "KT_Pardakht", "P.Code_TP"},

    {PostingView::ChecksOnReceipt, "V_H_Checks", 55, nullptr, CHEQUE_DESCRIPTION("C"), "C.Date_Ch", "C.ID_K_SetN",
     "C.BGN", "CAST(C.Price AS BIGINT)", "C.Date_SC, C.SN_Ch, C.Matn, S.SharhS", false,
     Side{"K_Check C INNER JOIN K_Setting S ON C.ID_SH = S.ID_SH INNER JOIN B_Kelvash B ON C.Code_SN = B.Code_SN",
          "B.Code_H", "B.Code_SFH"},
     INCOME_SIDE("K_Check C INNER JOIN K_Setting S ON C.ID_SH = S.ID_SH "
                 "INNER JOIN K_SetN N ON C.ID_K_SetN = N.ID_K_SetN"),
     "K_Check", "C.Code_Ch"},

    {PostingView::Checks, "V_H_Checks", 55, nullptr, CHEQUE_DESCRIPTION("D"), "C.Date_Ch", "D.ID_K_Setn", "C.BGN",
     "CAST(D.Price AS BIGINT)", "D.Date_SC, D.SN_Ch, C.Matn, S.SharhS", false,
     Side{"K_Check_Dtl D INNER JOIN K_Check C ON D.Code_Ch = C.Code_Ch INNER JOIN K_Setting S ON C.ID_SH = S.ID_SH "
          "INNER JOIN B_Kelvash B ON C.Code_SN = B.Code_SN",
          "B.Code_H", "B.Code_SFH"},
     INCOME_SIDE("K_Check_Dtl D INNER JOIN K_Check C ON D.Code_Ch = C.Code_Ch "
                 "INNER JOIN K_Setting S ON C.ID_SH = S.ID_SH INNER JOIN K_SetN N ON D.ID_K_Setn = N.ID_K_SetN"),
     "K_Check", "C.Code_Ch"},

    // The line's value is posted as it stands: its quantity does not multiply it.
    {PostingView::Khadamat, "V_H_Khadamat", 55, nullptr, "S.Sharh_KH || ' ' || K.Date_KH", "K.Date_KH",
     "K.ID_K_SetN", "K.BGN", "D.Price", nullptr, false,
     ServicesWorth, ServicesIncome,
     "KH_Khadamat", "K.Code_KH"},

    // The line posts what the services are worth: its unit value times its count.
    {PostingView::KhadamatTotal, "V_H_Khadamat", 55, nullptr, "S.Sharh_KH || ' ' || K.Date_KH", "K.Date_KH",
     "K.ID_K_SetN", "K.BGN", "D.Price * D.num", nullptr, false,
     ServicesWorth, ServicesIncome,
     "KH_Khadamat", "K.Code_KH"},

    {PostingView::BB_SefartvkFirst, "V_H_BB_Sefartvk", 55, nullptr, "S.Sharh_KT || ' ' || O.Date_BB", "O.Date_BB",
     "O.ID_K_SetN", "O.BGN", "CAST(O.Price AS BIGINT)", nullptr, false,
     SacrificeOrder, SacrificeIncome,
     "BB_Sefartvk", "O.Code_BB"},

    {PostingView::BB_Sefartvk, "V_H_BB_Sefartvk", 55, nullptr, "S.Sharh_KBB || ' ' || O.Date_BB", "O.Date_BB",
     "O.ID_K_SetN", "O.BGN", "CAST(O.Price AS BIGINT)", nullptr, false,
     SacrificeOrder, SacrificeIncome,
     "BB_Sefartvk", "O.Code_BB"},

    // The order posts what it costs: its price per weight unit times the weight.
    {PostingView::BB_SefartvkTotal, "V_H_BB_Sefartvk", 55, nullptr, "S.Sharh_KBB || ' ' || O.Date_BB", "O.Date_BB",
     "O.ID_K_SetN", "O.BGN", "CAST(ROUND(O.Price * O.Vazn) AS BIGINT)", nullptr, false,
     SacrificeOrder, SacrificeIncome,
     "BB_Sefartvk", "O.Code_BB"},

    {PostingView::BB_PardakhtFirst, "V_H_BB_Pardakht", 55, nullptr, "S.Sharh_KTP || ' ' || P.Date_BBP", "P.Date_BBP",
     "O.ID_K_SetN", "P.BGN", "CAST(P.Price AS BIGINT)", nullptr, false,
     Side{"BB_Pardakht P INNER JOIN BB_Sefartvk O ON P.Code_BB = O.Code_BB INNER JOIN K_Setting S ON O.ID_SH = S.ID_SH "
          "INNER JOIN B_Kelvash B ON P.Code_SN = B.Code_SN",
          "B.Code_H", "B.Code_SFH"},
     Side{"BB_Pardakht P INNER JOIN BB_Sefartvk O ON P.Code_BB = O.Code_BB INNER JOIN K_Setting S ON O.ID_SH = S.ID_SH",
          "S.Code_H_KT", "S.Code_SF_KT"},
     "BB_Pardakht", "P.Code_BBP"},

    {PostingView::BB_Pardakht, "V_H_BB_Pardakht", 55, nullptr, "S.Sharh_KBBP || ' ' || P.Date_BBP", "P.Date_BBP",
     "O.ID_K_SetN", "P.BGN", "CAST(P.Price AS BIGINT)", nullptr, false,
     Side{"BB_Pardakht P INNER JOIN BB_Sefartvk O ON P.Code_BB = O.Code_BB INNER JOIN K_Setting S ON O.ID_SH = S.ID_SH "
          "INNER JOIN B_Kelvash B ON P.Code_SN = B.Code_SN",
          "B.Code_H", "B.Code_SFH"},
     Side{"BB_Pardakht P INNER JOIN BB_Sefartvk O ON P.Code_BB = O.Code_BB INNER JOIN K_Setting S ON O.ID_SH = S.ID_SH",
          "S.Code_H_KT", "S.Code_SF_KT"},
     "BB_Pardakht", "P.Code_BBP"},

    {PostingView::BedehiFirst, "V_H_Bedehi", 55, nullptr, "S.Sharh_KT || ' ' || B.Date_B", "B.Date_B", "B.ID_K_SetN",
     "B.BGN", "CAST(B.Price AS BIGINT)", nullptr, false,
     Side{"K_Bedehi B INNER JOIN K_Setting S ON B.ID_SH = S.ID_SH", "S.Code_H_KT", "S.Code_SF_KT"},
     INCOME_SIDE("K_Bedehi B INNER JOIN K_Setting S ON B.ID_SH = S.ID_SH "
                 "INNER JOIN K_SetN N ON B.ID_K_SetN = N.ID_K_SetN"),
     "K_Bedehi", "B.Code_B"},

    {PostingView::Bedehi, "V_H_Bedehi", 55, nullptr, "S.Sharh_KB || ' ' || B.Date_B", "B.Date_B", "B.ID_K_SetN",
     "B.BGN", "CAST(B.Price AS BIGINT)", nullptr, false,
     Side{"K_Bedehi B INNER JOIN K_Setting S ON B.ID_SH = S.ID_SH", "S.Code_H_KT", "S.Code_SF_KT"},
     INCOME_SIDE("K_Bedehi B INNER JOIN K_Setting S ON B.ID_SH = S.ID_SH "
                 "INNER JOIN K_SetN N ON B.ID_K_SetN = N.ID_K_SetN"),
     "K_Bedehi", "B.Code_B"},
};

#undef INCOME_SIDE
#undef CHEQUE_DESCRIPTION

const ViewDef& definition(PostingView view)
{
    for (const ViewDef& def : kViews) {
        if (def.view == view)
            return def;
    }
    return kViews[0];
}

// Every column is cast to one type, so that the views unite on PostgreSQL whatever the account
// columns of the joined tables hold (codes are text in some tables, numbers in others) and a
// side without a project still has a typed column.
QString sideSelect(const ViewDef& def, const Side& side, bool debit)
{
    const QString amount = QStringLiteral("CAST(SUM(%1) AS BIGINT)").arg(QLatin1String(def.amount));
    const QString zero = QStringLiteral("CAST(0 AS BIGINT)");
    const auto optional = [](const char* column) {
        return QStringLiteral("CAST(%1 AS INT)").arg(column ? QLatin1String(column) : QLatin1String("NULL"));
    };

    QString sql = QStringLiteral("SELECT CAST(%1 AS VARCHAR(25)) AS Code_H, ").arg(QLatin1String(side.account));
    sql += QString::fromUtf8(def.description) + QStringLiteral(" AS SHarh, ");
    sql += (debit ? amount : zero) + QStringLiteral(" AS Bed, ");
    sql += (debit ? zero : amount) + QStringLiteral(" AS bes, ");
    sql += QStringLiteral("CAST(%1 AS BIGINT) AS Code_SF, ").arg(QLatin1String(side.heading));
    sql += optional(side.project) + QStringLiteral(" AS Code_Pr, ");
    sql += optional(side.costCentre) + QStringLiteral(" AS Code_Hz, ");
    sql += QStringLiteral("%1 AS source, ").arg(def.source);
    sql += QStringLiteral("CAST(%1 AS VARCHAR(10)) AS Date_S, ").arg(QLatin1String(def.date));
    sql += QStringLiteral("CAST(%1 AS SMALLINT) AS ID_K_SetN, ").arg(QLatin1String(def.incomeHeading));
    sql += QStringLiteral("CAST(%1 AS SMALLINT) AS BGN").arg(QLatin1String(def.status));
    sql += QStringLiteral(" FROM ") + QLatin1String(side.from);
    if (def.where)
        sql += QStringLiteral(" WHERE ") + QLatin1String(def.where);

    QStringList group{QLatin1String(side.account), QLatin1String(side.heading)};
    if (side.project)
        group << QLatin1String(side.project);
    if (side.costCentre)
        group << QLatin1String(side.costCentre);
    group << QString::fromUtf8(def.description) << QLatin1String(def.date) << QLatin1String(def.incomeHeading)
          << QLatin1String(def.status);
    if (def.extraGroup)
        group << QLatin1String(def.extraGroup);
    return sql + QStringLiteral(" GROUP BY ") + group.join(QStringLiteral(", "));
}

}

const char* MDL_Posting_View_Name(PostingView view)
{
    return definition(view).name;
}

QString MDL_Posting_View_Select(PostingView view)
{
    const ViewDef& def = definition(view);
    const QString debit = sideSelect(def, def.debit, true);
    const QString credit = sideSelect(def, def.credit, false);
    return def.creditFirst ? credit + QStringLiteral(" UNION ") + debit : debit + QStringLiteral(" UNION ") + credit;
}

// A side's amount goes into its own column and the literal zero into the other's, so the zero
// tells the side of a line with an amount.
QString MDL_Posting_View_Heading_Lines(PostingView view)
{
    const ViewDef& def = definition(view);
    const auto postsToHeading = [](const Side& side) { return std::strcmp(side.account, kIncomeAccount) == 0; };
    if (postsToHeading(def.debit))
        return QStringLiteral("bes = 0");
    if (postsToHeading(def.credit))
        return QStringLiteral("Bed = 0");
    return QStringLiteral("1 = 0");
}

PostedRecords MDL_Posting_View_Records(PostingView view)
{
    const ViewDef& def = definition(view);
    // The status and the date are the table's columns under the alias the sides give it.
    return {def.table, def.key, std::strchr(def.status, '.') + 1, def.alsoMarked, std::strchr(def.date, '.') + 1};
}

namespace {

// The SELECT of one side's keys: the records it yields lines of, within the ranges.
QString keysOfSide(const ViewDef& def, const Side& from, bool headingRange, bool dateRange)
{
    QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE ").arg(QLatin1String(def.key), QLatin1String(from.from));
    if (def.where)
        sql += QLatin1String(def.where) + QStringLiteral(" AND ");
    sql += QStringLiteral("%1 <> 3").arg(QLatin1String(def.status));
    if (headingRange)
        sql += QStringLiteral(" AND %1 BETWEEN ? AND ?").arg(QLatin1String(def.incomeHeading));
    if (dateRange)
        sql += QStringLiteral(" AND %1 BETWEEN ? AND ?").arg(QLatin1String(def.date));
    return sql;
}

}

QString MDL_Posting_View_Keys(PostingView view, bool headingRange, bool dateRange)
{
    const ViewDef& def = definition(view);
    return keysOfSide(def, def.debit, headingRange, dateRange) + QStringLiteral(" UNION ")
         + keysOfSide(def, def.credit, headingRange, dateRange);
}

QString MDL_Posting_View_Record_Lines(PostingView view, bool headingRange, bool dateRange)
{
    const ViewDef& def = definition(view);
    const QString own = QStringLiteral(" AND %1 = %2.%3")
                            .arg(QLatin1String(def.key), QLatin1String(def.table),
                                 QLatin1String(std::strchr(def.key, '.') + 1));
    return keysOfSide(def, def.debit, headingRange, dateRange) + own + QStringLiteral(" UNION ALL ")
         + keysOfSide(def, def.credit, headingRange, dateRange) + own;
}

bool MDL_Create_Posting_View(StepContext& context, PostingView view)
{
    return context.createView(MDL_Posting_View_Name(view), MDL_Posting_View_Select(view));
}

bool MDL_Create_Base_Views(StepContext& context)
{
    return MDL_Create_Posting_View(context, PostingView::Naghd) && MDL_Create_Posting_View(context, PostingView::Sodor);
}
