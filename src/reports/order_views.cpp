/*
 * Builds the SQL behind the wreath, service and sacrifice order reports and their payments
 * reports: filter rows, views, print sources and message audiences. A view is made in two steps: a
 * query picks the keys that pass the conditions into a key table, and the view then shows the rows
 * of those keys. Services and sacrifice orders go through MDL_Make_Detail_View with a spec, wreath
 * orders and payments through MDL_Make_Keyed_View. Payments are limited to orders in the order
 * report's key table, so the order view must be built first; print sources and audiences in turn
 * read the views by name.
 */
#include "reports/order_views.h"

#include "core/party_names.h"
#include "core/payment_ids.h"
#include "lists/definitions/velmaris_common.h"
#include "print_rows/service_print_rows.h"
#include "print_rows/wreath_order_rows.h"
#include "reports/detail_view.h"

namespace {

using K = FilterKind;
using C = RowControl;
namespace A = SmsAudienceColumn;

// Filled by MDL_Make_Wreath_View and read again by the wreath payments, whose condition in
// payments() spells the same name out; a rename has to change both.
const QString WreathKeys = QStringLiteral("tmp_Khadamat_Taj_Keys");

// The part of a wreath order `order` not yet paid, as the payments stand when the view is read.
QString unpaid(const QString& order)
{
    // COALESCE matters for an order without payments: its SUM is null, and the remainder would be
    // null too instead of the full price. With price 1000 and payments of 300 and 200 the result
    // is 500. The alias passed in must not be P, which the inner query uses itself.
    return order + QStringLiteral(".Price - COALESCE((SELECT SUM(P.Price) FROM KT_Pardakht P WHERE P.Code_TJ = ") + order
        + QStringLiteral(".Code_TJ), 0)");
}

QString personColumns(const DetailHalf& half)
{
    // The half supplies its table name and the expression for the person's name, so one text
    // serves both populations and yields the same column names for each.
    const QString& n = half.name;
    return n + QStringLiteral(".Mobile, ") + half.person + QStringLiteral(" AS Name_S, ") + n + QStringLiteral(".Tel, ")
        + MDL_Detail_Address(half);
}

// The donated services and the service orders: a header table with its lines, each line a kind
// of a catalogue; one view row per line.
struct ServiceTables {
    // Joined to the person by the half's key; its columns all enter the view through header.*.
    const char* header;   // KH_Khadamat
    // Holds ID_KK, the line key by which both specs choose their rows.
    const char* lines;    // KH_Khadamat_Dtl
    // The column that ties lines to their header, also used as the number row and as the first
    // audience column.
    const char* key;      // Code_KH
    const char* date;     // Date_KH
    const char* kind;     // Code_KHS
    // Used by the invoices, together with kindName; the view does not join the catalogue and takes
    // a service's name from the line's Sharh.
    const char* catalogue;
    const char* kindName;
    // Its two callbacks are instantiated on the very object that holds the spec, so table names
    // and SQL cannot drift apart.
    DetailViewSpec spec;
};

// Taking the object as a template argument makes this a plain function that fits the spec, which
// passes just the half and a number. The names are read when the function is called, not while the
// object is being initialised.
template <const ServiceTables& T>
QString serviceColumns(const DetailHalf& half, qint16)
{
    const QString h = QLatin1String(T.header);
    const QString l = QLatin1String(T.lines);
    // header.* already brings the order's code, date and BGN, the last being the keep column of
    // both service reports. From the line come its own price, count and text, which is why an
    // order with three lines gives three view rows.
    return personColumns(half) + QStringLiteral(", K_SetN.Name_K_SetN, ") + h + QStringLiteral(".*, ") + l
        + QStringLiteral(".ID_KK, ") + l + QLatin1Char('.') + QLatin1String(T.kind) + QStringLiteral(", ") + l
        + QStringLiteral(".num AS Num, ") + l + QStringLiteral(".Price, ") + l + QStringLiteral(".Sharh AS Name_Khadamat, ")
        + half.name + QStringLiteral(".Jens");
}

template <const ServiceTables& T>
QString serviceJoins(const DetailHalf& half, qint16)
{
    const QString h = QLatin1String(T.header);
    const QString l = QLatin1String(T.lines);
    const QString key = QLatin1String(T.key);
    // Inner joins throughout: a header without lines, or one whose account is missing from K_SetN,
    // does not appear in the view. The person is matched through half.key, so the header must have
    // a column of that name for either population.
    return QStringLiteral(" INNER JOIN ") + h + QStringLiteral(" ON ") + half.name + QLatin1Char('.') + half.key
        + QStringLiteral(" = ") + h + QLatin1Char('.') + half.key + QStringLiteral(" INNER JOIN K_SetN ON ") + h
        + QStringLiteral(".ID_K_SetN = K_SetN.ID_K_SetN INNER JOIN ") + l + QStringLiteral(" ON ") + h + QLatin1Char('.')
        + key + QStringLiteral(" = ") + l + QLatin1Char('.') + key;
}

// Each object is named inside its own initialiser, as the argument of its two callbacks.
extern const ServiceTables Donated;
extern const ServiceTables Ordered;
const ServiceTables Donated{"KH_Khadamat", "KH_Khadamat_Dtl", "Code_KH", "Date_KH", "Code_KHS", "KH_Sharh", "Name_KHS",
                            {QStringLiteral("V_tmp_Khadamat"), QStringLiteral("tmp_Khadamat_Keys"),
                             QStringLiteral("KH_Khadamat_Dtl.ID_KK"), QStringLiteral(" AND KH_Khadamat.BGN > 0"),
                             serviceColumns<Donated>, serviceJoins<Donated>}};
// Because the key is the line's ID_KK, tmp_KT_Khadamat_Keys holds line numbers and not order
// codes; the service payments have to go back through KT_Khadamat_Dtl to find the orders.
const ServiceTables Ordered{"KT_Khadamat", "KT_Khadamat_Dtl", "Code_KTH", "Date_KTH", "Code_KTHS", "KT_Sharh", "Name_KTHS",
                            {QStringLiteral("V_tmp_KT_Khadamat"), QStringLiteral("tmp_KT_Khadamat_Keys"),
                             QStringLiteral("KT_Khadamat_Dtl.ID_KK"), QStringLiteral(" AND KT_Khadamat.BGN > 0"),
                             serviceColumns<Ordered>, serviceJoins<Ordered>, true}};

// Both reports share these five rows and differ in tables and in the two captions passed in. The
// conditions use full table names, which therefore must appear unaliased in every query they are
// added to.
QList<ReportRow> serviceRows(const ServiceTables& t, const char* number, const char* date)
{
    const QString h = QLatin1String(t.header) + QLatin1Char('.');
    const QString l = QLatin1String(t.lines) + QLatin1Char('.');
    return {
        {{0, K::NumberRange, h + QLatin1String(t.key)}, number, C::Text, 0, 1, 0, 0},
        {{1, K::NumberRange, l + QStringLiteral("Price")}, "مبلغ", C::Text, 2, 3, 1, 1},
        {{2, K::DateRange, h + QLatin1String(t.date)}, date, C::Date, 0, 1, 2, 2},
        {{3, K::CodeRange, h + QStringLiteral("ID_K_SetN")}, "حساب", C::Select, 0, 1, 3, 3},
        {{4, K::CodeRange, l + QLatin1String(t.kind)}, "كد خدمات", C::Select, 2, 3, 4, 4},
    };
}

bool makeServiceView(const ServiceTables& t, qint16 population, const ChartCondition& hub, const FilterConditions& own)
{
    // Hands on just the WHERE part, which is enough because no row of serviceRows is placed in
    // HAVING. A row added there with FilterPlace::Having would have no effect until this call
    // changes.
    return MDL_Make_Detail_View(t.spec, population, hub, own.where);
}

SmsAudience serviceAudience(const ServiceTables& t, const QString& paymentId)
{
    // Names and selected columns correspond by position, so both lists have to change together.
    // Code_S receives the header's key and Date_S its date.
    QStringList columns{A::Code_S, QStringLiteral("Code_K"), QStringLiteral("Code_KM"), A::Mobile, A::Tel,
                        A::Name_S,  A::P_ADD,                A::Onvan,                A::Price,  A::Date_S};
    const QString key = QLatin1String(t.key);
    QString select = QStringLiteral("SELECT DISTINCT ") + key
        + QStringLiteral(", Code_K, Code_KM, Mobile, Tel, Name_S, P_ADD, Jens(Jens), Price, ") + QLatin1String(t.date);
    // The extra name and the extra column are added in the same step, which keeps the lists
    // equally long: ten columns without a payment id, eleven with one.
    if (!paymentId.isEmpty()) {
        columns << A::Payment_ID_Meli;
        select += QStringLiteral(", ") + paymentId;
    }
    // With DISTINCT, two lines of an order at the same price make one message row, while lines at
    // different prices stay separate.
    return {columns, select + QStringLiteral(" FROM ") + t.spec.view + QStringLiteral(" WHERE ") + key + QStringLiteral(" > -1"),
            {}};
}

// Sacrifice orders, in the columns of the order list's print: the order, its amount (Mablagh),
// the benefactor's kind, state, account, job, region, group and contacts.
QString sacrificeColumns(const DetailHalf& half, qint16)
{
    // Population 1 gets the first label and any other value the second.
    const QString kind = half.population == 1 ? QStringLiteral("'ولمارين عمومي'") : QStringLiteral("'ولمارين مشاركتي'");
    // The person's BGN is renamed K_BGN so that the plain name BGN stays with the order from
    // BB_Sefaresh.*; the report's keep column tests that one.
    return QStringLiteral("BB_Sefaresh.*, ") + Velmaris::sacrificeAmount(QStringLiteral("BB_Sefaresh"))
        + QStringLiteral(" AS Mablagh, ") + kind + QStringLiteral(" AS Noe_Velmar, ") + half.name
        + QStringLiteral(".BGN AS K_BGN, K_SetN.Name_K_SetN, K_Jop.Name_K_Jop, AD_Mantaghe.Name_AM, G_Groh.Name_G, ")
        + personColumns(half) + QStringLiteral(", ") + half.name + QStringLiteral(".Jens, ") + half.name
        + QStringLiteral(".ID_K_Jazb");
}

QString sacrificeJoins(const DetailHalf& half, qint16)
{
    // The source is BB_Sefartvk under the alias BB_Sefaresh, the name that the rows, the columns
    // and the key all use. AD_Koche is not joined here, so the query that receives this text must
    // already contain it, and before this point.
    return QStringLiteral(" INNER JOIN BB_Sefartvk AS BB_Sefaresh ON ") + half.name + QLatin1Char('.') + half.key
        + QStringLiteral(" = BB_Sefaresh.") + half.key
        + QStringLiteral(" INNER JOIN K_SetN ON BB_Sefaresh.ID_K_SetN = K_SetN.ID_K_SetN INNER JOIN K_Jop ON ") + half.name
        + QStringLiteral(".ID_K_Jop = K_Jop.ID_K_Jop INNER JOIN AD_Mantaghe ON AD_Koche.ID_AM = AD_Mantaghe.ID_AM");
}

// One row per order, keyed by Code_BB, which lets the payments join this view directly. Its own
// extra condition is empty, where the service specs ask for BGN above 0.
const DetailViewSpec SefareshView{QStringLiteral("V_tmp_Sefaresh"), QStringLiteral("tmp_Sefaresh_Keys"),
                                  QStringLiteral("BB_Sefaresh.Code_BB"), QString(), sacrificeColumns, sacrificeJoins, true};

// A member of the payments family: its table under its alias, its columns, the orders it may
// list (those in the order report's key table), and what its view adds to the payment's columns.
struct PaymentsTables {
    const char* view;
    // The key table of the payments view itself, separate from the order report's key table named
    // in listedOrders.
    const char* keys;
    const char* table;
    // Must match the prefix written out in listedOrders and joins, since those are fixed text and
    // are not built from this field.
    const char* alias;
    const char* key;
    const char* date;
    // Follows an AND in the choosing query, so it must be a complete condition. Wreath and
    // sacrifice keys are order codes and compare directly; service keys are line numbers and need
    // the detour through the lines.
    const char* listedOrders;  // a condition on the alias: the order is among the listed ones
    // Starts with a blank where it is not empty, as it is appended straight after the alias.
    const char* joins;         // what the view joins to the payments
};

const PaymentsTables& payments(PaymentsMember member)
{
    static const PaymentsTables members[] = {
        {"V_tmp_Khadamat_P", "tmp_Khadamat_P_Keys", "KT_Pardakht", "KP", "Code_TP", "Date_TP",
         "KP.Code_TJ IN (SELECT Row_Key FROM tmp_Khadamat_Taj_Keys)", " INNER JOIN KT_Marasem KT ON KT.Code_TJ = KP.Code_TJ"},
        // Each payment once, however many lines its order has.
        {"V_tmp_KT_Khadamat_P", "tmp_KT_Khadamat_P_Keys", "KTH_Pardakht", "KP", "Code_TPH", "Date_TPH",
         "KP.Code_KTH IN (SELECT D.Code_KTH FROM KT_Khadamat_Dtl D INNER JOIN tmp_KT_Khadamat_Keys L ON L.Row_Key = D.ID_KK)", ""},
        {"V_tmp_Sefaresh_P", "tmp_Sefaresh_P_Keys", "BB_Pardakht", "BP", "Code_BBP", "Date_BBP",
         "BP.Code_BB IN (SELECT Row_Key FROM tmp_Sefaresh_Keys)", ""},
    };
    // The enumerator's value is the index, so the entries must stand in the order of
    // PaymentsMember and a new member needs an entry at its own position.
    return members[int(member)];
}

}  // namespace

QList<ReportRow> MDL_Wreath_Report_Rows()
{
    // The rows name the alias KT of the choosing query in MDL_Make_Wreath_View. The remaining
    // amount is the one row in HAVING, because it sums the payments of a group and a WHERE
    // condition cannot contain SUM. With price 1000 and 500 paid, a range from 400 to 600 lists
    // the order. Region and street use one select each, hence no second index.
    return {
        {{0, K::CodeRange, QStringLiteral("KT.Code_TJ")}, "كد سفارش", C::Code, 0, 1, 0, 0},
        {{1, K::DateRange, QStringLiteral("KT.Date_TJ")}, "تاريخ ثبت", C::Date, 0, 1, 1, 1},
        {{2, K::DateRange, QStringLiteral("KT.Date_M")}, "تاريخ مراسم", C::Date, 2, 3, 2, 2},
        {{3, K::DateRange, QStringLiteral("KT.Date_B")}, "تاريخ برگشت", C::Date, 4, 5, 3, 3},
        {{4, K::CodeRange, QStringLiteral("KT.ID_KT_Taj")}, "نوع سفارش", C::Select, 0, 1, 4, 4},
        {{5, K::CodeRange, QStringLiteral("KT.ID_KT_Marhom")}, "نام مرحوم", C::Select, 2, 3, 5, 5},
        {{6, K::CodeRange, QStringLiteral("KT.ID_K_SetN")}, "حساب درآمد", C::Select, 4, 5, 6, 6},
        {{7, K::CodeRange, QStringLiteral("KT.ID_KT_Noe")}, "نوع مراسم", C::Select, 6, 7, 7, 7},
        {{8, K::NumberRange, QStringLiteral("KT.Price")}, "مبلغ تعهد", C::Price, 0, 1, 8, 8},
        {{9, K::NumberRange, QStringLiteral("KT.Price - COALESCE(SUM(KT_Pardakht.Price), 0)"), FilterPlace::Having},
         "مبلغ باقيمانده", C::Price, 2, 3, 9, 9},
        {{10, K::Lookup, QStringLiteral("AD_Koche.ID_AM")}, "خيابان", C::Select, 8},
        {{11, K::Lookup, QStringLiteral("AD_Koche.ID_AK")}, "كوچه", C::Select, 9},
        // Whoever the report prints as the orderer: a benefactor's order has no free name.
        {{12, K::TextContains, Velmaris::wreathOrdererName(QStringLiteral("KT"))}, "سفارش دهنده", C::Text, 0},
        {{13, K::TextContains, QStringLiteral("KT.Marhom")}, "اهدا كننده", C::Text, 1},
    };
}

// Uses both parts of the conditions: WHERE on the order, HAVING on the remaining amount. The LEFT
// JOIN keeps orders without payments, and HAVING 1 = 1 gives the added text, which begins with its
// own AND, something to follow.
bool MDL_Make_Wreath_View(const FilterConditions& own)
{
    // An order is listed when its street exists; its payments count towards the remaining amount.
    // The orderer's benefactors are joined for the orderer row, one row each at most.
    const QString chosen = QStringLiteral("SELECT KT.Code_TJ, 0 FROM KT_Marasem AS KT LEFT JOIN KT_Pardakht ON KT.Code_TJ = "
                                          "KT_Pardakht.Code_TJ INNER JOIN AD_Koche ON KT.ID_AKx = AD_Koche.ID_AKx")
        + Velmaris::wreathOrdererJoins(QStringLiteral("KT")) + QStringLiteral(" WHERE KT.Code_TJ > 0") + own.where.text
        + QStringLiteral(" GROUP BY KT.Code_TJ, KT.Price HAVING 1 = 1") + own.having.text;
    // The remainder is computed afresh by unpaid() and not taken from the grouped query, so the
    // view needs no GROUP BY. Code_K, Code_KM and Name_TJ are carried because MDL_Wreath_Audience
    // resolves the orderer from the view's row.
    const QString shown = QStringLiteral("SELECT KT.Code_TJ, ") + unpaid(QStringLiteral("KT"))
        + QStringLiteral(" AS Price_M, KT.Price, Get_Add(KT.ID_AKx, KT.P_ADD) AS P_ADD, KT.Mobile, KT.Tel, KT.Name_TJ, "
                         "KT.Date_TJ, KT.Code_K, KT.Code_KM, KT.Date_M, KT.Date_B FROM KT_Marasem KT INNER JOIN ")
        + WreathKeys + QStringLiteral(" T ON T.Row_Key = KT.Code_TJ");
    // The values must follow the order of their conditions in the text: WHERE comes before HAVING,
    // so where.values go first.
    return MDL_Make_Keyed_View(QStringLiteral("V_tmp_Khadamat"), WreathKeys, chosen, own.where.values + own.having.values,
                               shown);
}

QString MDL_Wreath_Print_Source()
{
    // Paid is found by subtraction: price 1000 with 500 remaining prints 500. Joining KT_Marasem
    // again supplies the fields the view leaves out, and the LEFT JOINs keep an order in print
    // when one of its look-ups has no match.
    return QStringLiteral("SELECT V.*, V.Price - V.Price_M AS Paid, ") + Velmaris::wreathOrdererName(QStringLiteral("KT"))
        + QStringLiteral(" AS Name_Party, KT.Marhom, KT.Matn, KT.ADD_TJ, KT_Taj.Name_KT_Taj, KT_Marhom.Name_KT_Marhom, "
                         "KT_Noe.Name_KT_Noe, K_SetN.Name_K_SetN, AD_Mantaghe.Name_AM, AD_Koche.Name_AK "
                         "FROM V_tmp_Khadamat V INNER JOIN KT_Marasem KT ON KT.Code_TJ = V.Code_TJ")
        + Velmaris::wreathOrdererJoins(QStringLiteral("KT"))
        + QStringLiteral(" LEFT JOIN KT_Taj ON KT.ID_KT_Taj = KT_Taj.ID_KT_Taj "
                         "LEFT JOIN KT_Marhom ON KT.ID_KT_Marhom = KT_Marhom.ID_KT_Marhom "
                         "LEFT JOIN KT_Noe ON KT.ID_KT_Noe = KT_Noe.ID_KT_Noe LEFT JOIN K_SetN ON KT.ID_K_SetN = K_SetN.ID_K_SetN "
                         "LEFT JOIN AD_Koche ON KT.ID_AKx = AD_Koche.ID_AKx "
                         "LEFT JOIN AD_Mantaghe ON AD_Koche.ID_AM = AD_Mantaghe.ID_AM");
}

// Each order greeted as the report prints its orderer; the view's row carries the order's parties
// and free name as the order does.
SmsAudience MDL_Wreath_Audience()
{
    // Twelve names for twelve selected columns. Code_TJ is selected twice because it fills both
    // Code_S and the Code_TJ column, and the empty string holds the place of Onvan.
    return {{A::Code_S, QStringLiteral("Code_TJ"), QStringLiteral("Code_K"), QStringLiteral("Code_KM"), A::Mobile, A::Tel,
             A::Name_S, A::P_ADD, A::Onvan, A::Price, A::Date_S, A::Payment_ID_Meli},
            QStringLiteral("SELECT V.Code_TJ, V.Code_TJ, V.Code_K, V.Code_KM, V.Mobile, V.Tel, ")
                + Velmaris::wreathOrdererName(QStringLiteral("V")) + QStringLiteral(", V.P_ADD, '', V.Price, V.Date_TJ, ")
                + MDL_PayId_Taj(true, QStringLiteral("V.")) + QStringLiteral(" FROM V_tmp_Khadamat V")
                + Velmaris::wreathOrdererJoins(QStringLiteral("V")) + QStringLiteral(" WHERE V.Code_TJ > -1"),
            {}};
}

QList<ReportRow> MDL_Services_Report_Rows()
{
    // Two captions are all that separates these rows from those of the service orders; the tables
    // come from Donated.
    return serviceRows(Donated, "شماره حواله", "تاريخ");
}

bool MDL_Make_Services_View(qint16 population, const ChartCondition& hub, const FilterConditions& own)
{
    return makeServiceView(Donated, population, hub, own);
}

SmsAudience MDL_Services_Audience()
{
    // The empty payment id leaves the audience at ten columns, without Payment_ID_Meli.
    return serviceAudience(Donated, {});
}

QList<ReportRow> MDL_Service_Orders_Report_Rows()
{
    return serviceRows(Ordered, "كد سفارش", "تاريخ ثبت");
}

bool MDL_Make_Service_Orders_View(qint16 population, const ChartCondition& hub, const FilterConditions& own)
{
    // Also refills tmp_KT_Khadamat_Keys, and with it decides which orders the service payments
    // report can list.
    return makeServiceView(Ordered, population, hub, own);
}

SmsAudience MDL_Service_Orders_Audience()
{
    // A payment id expression is passed here, so the audience gets the eleventh column.
    return serviceAudience(Ordered, MDL_PayId_Khadamat(true, {}));
}

ReportData MDL_Service_Invoices(const FilterConditions& own)
{
    // The rows' conditions name the order and line tables as they stand here; every one of them
    // is a WHERE condition.
    const QString h = QLatin1String(Ordered.header);
    const QString l = QLatin1String(Ordered.lines);
    const QString key = QLatin1String(Ordered.key);
    // Chooses line keys straight from the header and line tables, unaliased, because the rows'
    // conditions carry those full names. No other table is joined, so a row on another table's
    // column would make the query fail. The filter text follows a complete condition and brings
    // its own AND.
    const QString chosen = QStringLiteral("SELECT ") + l + QStringLiteral(".ID_KK FROM ") + h + QStringLiteral(" INNER JOIN ")
        + l + QStringLiteral(" ON ") + h + QLatin1Char('.') + key + QStringLiteral(" = ") + l + QLatin1Char('.') + key
        + QStringLiteral(" WHERE ") + h + QLatin1Char('.') + key + QStringLiteral(" > 0") + own.where.text;
    ReportData invoices;
    invoices.source = QStringLiteral("SELECT * FROM (")
        + Velmaris::serviceDocumentRows(Ordered.header, Ordered.key, Ordered.date, Ordered.lines, Ordered.catalogue,
                                        Ordered.kind, Ordered.kindName)
        + QStringLiteral(") I WHERE I.ID_KK IN (") + chosen + QLatin1Char(')');
    // Must accompany the source, whose conditions refer to these values; the HAVING part is left
    // out because serviceRows places nothing there.
    invoices.params = own.where.values;
    return invoices;
}

QList<ReportRow> MDL_Sacrifice_Report_Rows()
{
    // Prefixes the alias from sacrificeJoins, not a table name, so the rows work inside the detail
    // view's query.
    const auto column = [](const char* name) { return QStringLiteral("BB_Sefaresh.") + QLatin1String(name); };
    // Box numbers count per kind of control: the weight row takes text boxes 4 and 5 after number
    // and amount. Order kind uses selects 4 and 5 and ID_KN_X1 uses 2 and 3, following
    // SacrificeSelects. The flag rows have no box, shown by -1, and their numbers 8 to 12 are
    // repeated in SacrificeTickRows.
    return {
        {{0, K::NumberRange, column("Code_BB")}, "شماره سفارش", C::Text, 0, 1, 0, 0},
        {{1, K::NumberRange, column("Price")}, "مبلغ", C::Text, 2, 3, 1, 1},
        {{2, K::DateRange, column("Date_BB")}, "تاريخ سفارش", C::Date, 0, 1, 2, 2},
        {{3, K::CodeRange, column("ID_K_SetN")}, "حساب", C::Select, 0, 1, 3, 3},
        {{4, K::CodeRange, column("ID_BB_Noe")}, "نوع سفارش", C::Select, 4, 5, 4, 4},
        {{5, K::CodeRange, column("ID_KN_X1")}, "", C::Select, 2, 3, 5, 5},
        {{6, K::NumberRange, column("Zebh_Vazn")}, "وزن", C::Text, 4, 5, 6, 6},
        {{7, K::DateRange, column("Zebh_Date")}, "تاريخ ذبح", C::Date, 2, 3, 7, 7},
        {{8, K::Flag, column("IS_Jigar")}, "جگر", C::None, -1},
        {{9, K::Flag, column("IS_Kale")}, "كله و پاچه", C::None, -1},
        {{10, K::Flag, column("IS_Ran")}, "ران", C::None, -1},
        {{11, K::Flag, column("IS_Shaghe")}, "شقه", C::None, -1},
        {{12, K::Flag, column("Gosht")}, "گوشت", C::None, -1},
    };
}

bool MDL_Make_Sefaresh_View(qint16 population, const ChartCondition& hub, const FilterConditions& own)
{
    // As with the services, just the WHERE part is passed; no sacrifice row is placed in HAVING.
    return MDL_Make_Detail_View(SefareshView, population, hub, own.where);
}

SmsAudience MDL_Sacrifice_Audience()
{
    // Eleven names for eleven columns, the last being the payment id. Price is the order's own
    // Price column, not the computed Mablagh.
    return {{A::Code_S, QStringLiteral("Code_K"), QStringLiteral("Code_KM"), A::Mobile, A::Tel, A::Name_S, A::P_ADD,
             A::Onvan, A::Price, A::Date_S, A::Payment_ID_Meli},
            QStringLiteral("SELECT DISTINCT Code_BB, Code_K, Code_KM, Mobile, Tel, Name_S, P_ADD, Jens(Jens), Price, Date_BB, ")
                + MDL_PayId_BB(true, {}) + QStringLiteral(" FROM V_tmp_Sefaresh WHERE Code_BB > -1"),
            {}};
}

QList<ReportRow> MDL_Payments_Rows(PaymentsMember member)
{
    const PaymentsTables& t = payments(member);
    // The alias and not the table name, since MDL_Make_Payments_View selects from the table under
    // that alias.
    const QString a = QLatin1String(t.alias) + QLatin1Char('.');
    return {
        {{0, K::CodeRange, a + QLatin1String(t.key)}, "شماره رسيد", C::Code, 0, 1, 0, 0},
        {{1, K::NumberRange, a + QStringLiteral("Price")}, "مبلغ", C::Text, 0, 1, 1, 1},
        {{2, K::DateRange, a + QLatin1String(t.date)}, "تاريخ", C::Date, 0, 1, 2, 2},
        {{3, K::CodeRange, a + QStringLiteral("Code_SN")}, "صندوقدار", C::Code, 2, 3, 3, 3},
    };
}

QString MDL_Payments_View(PaymentsMember member)
{
    return QLatin1String(payments(member).view);
}

// Picks the payments that belong to listed orders and pass the report's own rows, then defines the
// view over those keys. The order report's view must have been built beforehand: its key table
// decides which orders count as listed.
bool MDL_Make_Payments_View(PaymentsMember member, const FilterConditions& own)
{
    const PaymentsTables& t = payments(member);
    const QString alias = QLatin1String(t.alias);
    const QString key = alias + QLatin1Char('.') + QLatin1String(t.key);
    const QString from = QStringLiteral(" FROM ") + QLatin1String(t.table) + QStringLiteral(" AS ") + alias;
    // Because the order test is an IN and not a join, a payment is chosen once even if its service
    // order has several listed lines. The constant 0 fills the second key column, as in the wreath
    // query.
    const QString chosen = QStringLiteral("SELECT ") + key + QStringLiteral(", 0") + from + QStringLiteral(" WHERE ") + key
        + QStringLiteral(" > 0 AND ") + QLatin1String(t.listedOrders) + own.where.text;
    QString columns = alias + QStringLiteral(".*");
    // Only the wreath entry joins the order table as KT, so these columns would not resolve for
    // the other two members.
    if (member == PaymentsMember::Wreath)
        columns += QStringLiteral(", ") + unpaid(QStringLiteral("KT"))
            + QStringLiteral(" AS Price_M, KT.Date_TJ, KT.Date_M, KT.Date_B");
    // The key table is joined on the payment's own key, which limits the view to the payments
    // chosen above.
    const QString shown = QStringLiteral("SELECT ") + columns + from + QLatin1String(t.joins) + QStringLiteral(" INNER JOIN ")
        + QLatin1String(t.keys) + QStringLiteral(" T ON T.Row_Key = ") + key;
    return MDL_Make_Keyed_View(QLatin1String(t.view), QLatin1String(t.keys), chosen, own.where.values, shown);
}

QString MDL_Payments_Print_Source(PaymentsMember member)
{
    const QString cashier = QStringLiteral(", ") + MDL_Cashier_Name(QStringLiteral("S")) + QStringLiteral(" AS Name_Kelvash");
    // A LEFT JOIN, so a payment whose cashier is not in B_Kelvash still prints, with nothing found
    // for the name. The alias S must match the one given to MDL_Cashier_Name.
    const QString cashiers = QStringLiteral(" LEFT JOIN B_Kelvash S ON P.Code_SN = S.Code_SN");
    switch (member) {
    case PaymentsMember::Wreath:
        // The orderer is resolved from KT_Marasem, so the payments report names the same party as
        // the order report does.
        return QStringLiteral("SELECT P.*, ") + Velmaris::wreathOrdererName(QStringLiteral("M"))
            + QStringLiteral(" AS Name_S, M.Marhom") + cashier
            + QStringLiteral(" FROM V_tmp_Khadamat_P P INNER JOIN KT_Marasem M ON P.Code_TJ = M.Code_TJ")
            + Velmaris::wreathOrdererJoins(QStringLiteral("M")) + cashiers;
    case PaymentsMember::Service:
        // V_tmp_KT_Khadamat has one row per line. Joined directly, a payment for an order with
        // three lines would print three times; the DISTINCT subquery reduces the order to one row
        // first, as long as name and Babat are equal on its lines.
        return QStringLiteral("SELECT P.*, O.Name_S, O.Babat") + cashier
            + QStringLiteral(" FROM V_tmp_KT_Khadamat_P P LEFT JOIN (SELECT DISTINCT Code_KTH, Name_S, Babat FROM "
                             "V_tmp_KT_Khadamat) O ON P.Code_KTH = O.Code_KTH")
            + cashiers;
    case PaymentsMember::Sacrifice:
        // The sacrifice view has one row per order, so it can be joined without a DISTINCT step.
        return QStringLiteral("SELECT P.*, O.Name_S, O.Noe_Velmar, O.Mablagh, O.Niat, O.Date_BB") + cashier
            + QStringLiteral(" FROM V_tmp_Sefaresh_P P LEFT JOIN V_tmp_Sefaresh O ON P.Code_BB = O.Code_BB") + cashiers;
    }
    // Reached just for a value that matches none of the cases; the caller then gets an empty
    // source.
    return {};
}

SmsAudience MDL_Payments_Audience(PaymentsMember member)
{
    switch (member) {
    // The receipt number is not selected, so two payments of 500 on the same day for one order
    // become one row, while a payment on another day adds its own.
    case PaymentsMember::Wreath:
        // One row per order and distinct payment amount and date, named as the report prints the
        // order's orderer.
        return {{A::Code_S, QStringLiteral("Code_TJ"), QStringLiteral("Code_K"), QStringLiteral("Code_KM"), A::Mobile, A::Tel,
                 A::Name_S, A::P_ADD, A::Onvan, A::Price, A::Date_S, A::Payment_ID_Meli},
                QStringLiteral("SELECT DISTINCT M.Code_TJ, M.Code_TJ, M.Code_K, M.Code_KM, M.Mobile, M.Tel, ")
                    + Velmaris::wreathOrdererName(QStringLiteral("M"))
                    + QStringLiteral(", Get_Add(M.ID_AKx, M.P_ADD), '', P.Price, P.Date_TP, ")
                    + MDL_PayId_Taj(true, QStringLiteral("M."))
                    + QStringLiteral(" FROM V_tmp_Khadamat_P P INNER JOIN KT_Marasem M ON P.Code_TJ = M.Code_TJ")
                    + Velmaris::wreathOrdererJoins(QStringLiteral("M")) + QStringLiteral(" WHERE P.Code_TP > -1"),
                {}};
    // Onvan stands before P_ADD here, the reverse of the order audiences, and the select follows
    // that order. Code_S is the receipt number, not the order's code.
    case PaymentsMember::Service:
        // One row per payment: the order's benefactor is the same on each of its lines.
        return {{A::Code_S, A::Mobile, A::Tel, A::Name_S, A::Onvan, A::P_ADD, A::Price, A::Date_S},
                QStringLiteral("SELECT P.Code_TPH, O.Mobile, O.Tel, O.Name_S, Jens(O.Jens), O.P_ADD, P.Price, P.Date_TPH "
                               "FROM V_tmp_KT_Khadamat_P P INNER JOIN (SELECT DISTINCT Code_KTH, Mobile, Tel, Name_S, Jens, "
                               "P_ADD FROM V_tmp_KT_Khadamat) O ON P.Code_KTH = O.Code_KTH WHERE P.Code_TPH > -1"),
                {}};
    case PaymentsMember::Sacrifice:
        // Same columns as the service payments plus the payment id. The plain join is enough
        // because the sacrifice view has one row per order.
        return {{A::Code_S, A::Mobile, A::Tel, A::Name_S, A::Onvan, A::P_ADD, A::Price, A::Date_S, A::Payment_ID_Meli},
                QStringLiteral("SELECT P.Code_BBP, O.Mobile, O.Tel, O.Name_S, Jens(O.Jens), O.P_ADD, P.Price, P.Date_BBP, ")
                    + MDL_PayId_BB(true, QStringLiteral("P."))
                    + QStringLiteral(" FROM V_tmp_Sefaresh_P P INNER JOIN V_tmp_Sefaresh O ON P.Code_BB = O.Code_BB "
                                     "WHERE P.Code_BBP > -1"),
                {}};
    }
    return {};
}
