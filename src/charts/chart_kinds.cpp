/*
 * Keeps the catalogue of charts a report can offer: per report kind, the joined source of its
 * rows, the unit, the amount to sum if there is one, and the ordered dimensions to group by. Small
 * helpers assemble the join text and the dimension lists, buildKinds() files them under the kind
 * number, and kinds() holds the result for the rest of the run. The look-ups at the end read that
 * table. The captions of two dimensions come from global settings and are resolved on every call,
 * not stored. SQL is only text here, so a dimension's column must be reachable through its kind's
 * joins.
 */
#include "charts/chart_kinds.h"

#include "core/globals.h"

#include <algorithm>
#include <map>

namespace {

namespace Units {
// The leading blank separates digits and unit when a legend joins them, as in "label : 1,200 نفر";
// without it they would run together.
const QString Persons = QStringLiteral(" نفر");
const QString Rials = QStringLiteral(" ريال");
const QString Sheets = QStringLiteral(" برگه");
}

namespace Captions {
// The captions are spelt with the Arabic letters ي and ك, not the Persian ی and ک, so a text
// search typed with the Persian forms does not find them.
const QString Job = QStringLiteral("شغل ولمار");
const QString Sex = QStringLiteral("جنسيت");
const QString Archive = QStringLiteral("بايگاني");
const QString Street = QStringLiteral("خيابان");
const QString Joined = QStringLiteral("تاريخ عضويت");
const QString Group = QStringLiteral("گروه");
const QString Recruiter = QStringLiteral("جذب كننده");
const QString Route = QStringLiteral("مسير");
const QString Heading = QStringLiteral("سرفصل كمك");
const QString Period = QStringLiteral("شيوه پرداخت");
const QString Amount = QStringLiteral("مبلغ");
const QString Ended = QStringLiteral("تاريخ اتمام عضويت");
// A caption does not identify a column. This one stands for Noe_Komak in the kinds over V_tmp_Kol
// and for Name_K_SetN in the cash and pledge kinds, while Name_K_SetN also appears under the
// heading, account and income account captions.
const QString DonationKind = QStringLiteral("نوع كمك");
const QString DonationMonth = QStringLiteral("تاريخ كمك");
const QString Collector = QStringLiteral("تحصيلدار");
const QString ReceiptKind = QStringLiteral("نوع قبض");
const QString Issued = QStringLiteral("تاريخ صدور");
const QString Collected = QStringLiteral("تاريخ وصول");
const QString Cashier = QStringLiteral("صندوقدار");
const QString Book = QStringLiteral("عنوان دسته قبض");
const QString Account = QStringLiteral("حساب");
const QString SheetState = QStringLiteral("وضعيت قبض");
const QString Party = QStringLiteral("نوع ولمار");
const QString Age = QStringLiteral("سن ولمار");
const QString Deceased = QStringLiteral("مرحوم/مرحومه");
const QString Registered = QStringLiteral("تاريخ ثبت");
const QString Ceremony = QStringLiteral("تاريخ مراسم");
const QString Returned = QStringLiteral("تاريخ برگشت");
const QString IncomeAccount = QStringLiteral("حساب درآمد");
const QString OrderKind = QStringLiteral("نوع سفارش");
const QString Paid = QStringLiteral("تاريخ پرداخت");
const QString PledgeKind = QStringLiteral("نوع تعهد");
const QString PledgeMonth = QStringLiteral("تاريخ تعهد");
const QString State = QStringLiteral("وضعيت");
}

using F = ChartFamily;

// The null last member marks the caption as fixed, so MDL_Chart_Dimensions() passes it on
// unchanged. The column is left out for F::Cashier; each source that offers that family joins
// B_Kelvash instead. Columns go through Latin-1, which suits SQL names but not Persian text, so
// the caption is taken as a QString.
ChartDimension dim(const QString& caption, F family, const char* column = "")
{
    return {caption, family, QString::fromLatin1(column), nullptr};
}
ChartDimension col(const QString& caption, const char* column)
{
    return dim(caption, F::Column, column);
}

// The look-ups of a benefactor table or view: recruiter and group, then street, job and region.
QString recruiterAndGroup(const char* table)
{
    // Each join starts with a blank, so the text can follow a table name directly. Because the
    // joins are inner, a row whose recruiter or group code has no match leaves the chart for every
    // dimension, not only for these two. The single arg() call fills in every %1.
    return QStringLiteral(" Inner Join K_Jazb On %1.ID_K_Jazb = K_Jazb.ID_K_Jazb"
                          " Inner Join G_Groh On %1.ID_G_Groh = G_Groh.ID_G_Groh")
        .arg(QLatin1String(table));
}
// The region hangs on the street, not on the benefactor, so AD_Koche has to be joined before
// AD_Mantaghe. The table must carry ID_AKx and ID_K_Jop itself.
QString streetAndJob(const char* table)
{
    return QStringLiteral(" INNER JOIN AD_Koche ON %1.ID_AKx = AD_Koche.ID_AKx"
                          " INNER JOIN K_Jop ON %1.ID_K_Jop = K_Jop.ID_K_Jop"
                          " INNER JOIN AD_Mantaghe ON AD_Koche.ID_AM = AD_Mantaghe.ID_AM")
        .arg(QLatin1String(table));
}
// The name only qualifies columns, so an alias works as well: kind 18 reads V_tmp_Velmar_TG under
// the alias K_Velmar and passes that.
QString lookups(const char* table)
{
    return recruiterAndGroup(table) + streetAndJob(table);
}

// A benefactor table joined to a report view of his transactions on his code.
QString benefactorWithView(const char* table, const char* view, const char* code)
{
    // For ("K_Velmar", "V_tmp_Kol", "Code_K") the middle part becomes " INNER JOIN V_tmp_Kol ON
    // V_tmp_Kol.Code_K = K_Velmar.Code_K". A benefactor with several transactions gives one row
    // for each, and one without any gives none, so these kinds group transactions, not people.
    return QLatin1String(table) + recruiterAndGroup(table)
           + QStringLiteral(" INNER JOIN %1 ON %1.%3 = %2.%3").arg(QLatin1String(view), QLatin1String(table), QLatin1String(code))
           + streetAndJob(table);
}

// The job, region and recruiter columns are named with their tables: the report views of both
// parties carry columns of the same names, which would make the unqualified names ambiguous.
QList<ChartDimension> benefactorHead(const char* table)
{
    // The sex and archive columns follow the table given, K_Velmar_M.Jens for K_Velmar_M. The four
    // entries hold indexes 0 to 3 in every list that starts with this head, so an insertion here
    // moves all later dimensions of those kinds.
    const QString t = QLatin1String(table);
    return {col(Captions::Job, "K_Jop.Name_K_Jop"),
            {Captions::Sex, F::Title, t + QStringLiteral(".Jens"), nullptr},
            {Captions::Archive, F::Status, t + QStringLiteral(".BGN"), nullptr},
            col(Captions::Street, "AD_Mantaghe.Name_AM")};
}

// Noe_Komak and Name_K_Set carry no table name, so they must stay unique among the joined tables:
// a further join bringing a second column of either name would make them ambiguous.
QList<ChartDimension> allDonationsDimensions(const char* table)
{
    return benefactorHead(table)
           + QList<ChartDimension>{col(Captions::DonationKind, "Noe_Komak"), col(Captions::Heading, "Name_K_Set"),
                                   dim(Captions::DonationMonth, F::Month, "V_tmp_Kol.Date_S"),
                                   col(Captions::Group, "G_Groh.Name_G"), col(Captions::Recruiter, "K_Jazb.Name_K_Jazb")};
}

// The last entry has no caption of its own, only a pointer to the setting that holds it. It comes
// after the nine fixed entries, at index 9, so when an empty setting hides it no other dimension
// changes its position.
QList<ChartDimension> cashDimensions(const char* table, const char* extraColumn, const QString* extraCaption)
{
    return benefactorHead(table)
           + QList<ChartDimension>{col(Captions::DonationKind, "Name_K_SetN"), dim(Captions::Cashier, F::Cashier),
                                   dim(Captions::DonationMonth, F::Month, "V_tmp_Naghd.Date_N"),
                                   col(Captions::Group, "G_Groh.Name_G"), col(Captions::Recruiter, "K_Jazb.Name_K_Jazb"),
                                   {QString(), F::Column, QLatin1String(extraColumn), extraCaption}};
}

// The collector and pledge kind columns depend on the joins in pledgeJoins; a source using this
// list without them would name tables it does not have.
QList<ChartDimension> pledgeDimensions(const char* table)
{
    return benefactorHead(table)
           + QList<ChartDimension>{col(Captions::DonationKind, "Name_K_SetN"), col(Captions::PledgeKind, "Name_K_NBedehi"),
                                   dim(Captions::PledgeMonth, F::Month, "V_tmp_Bedehi.Date_B"),
                                   col(Captions::Group, "G_Groh.Name_G"), col(Captions::Recruiter, "K_Jazb.Name_K_Jazb"),
                                   col(Captions::Collector, "K_Tahsildar.Name_KT"), col(Captions::State, "Vaziat")};
}

// Name_K_SetN is offered as the heading here, where the cash kinds call it the donation kind.
// There is also no dimension with a configurable caption, so the list has a fixed length of nine.
QList<ChartDimension> chequeDimensions(const char* table)
{
    return benefactorHead(table)
           + QList<ChartDimension>{col(Captions::Heading, "Name_K_SetN"), dim(Captions::Cashier, F::Cashier),
                                   dim(Captions::DonationMonth, F::Month, "V_tmp_Check.Date_Ch"),
                                   col(Captions::Group, "G_Groh.Name_G"), col(Captions::Recruiter, "K_Jazb.Name_K_Jazb")};
}

// The report views over both parties carry the benefactor's columns themselves.
QList<ChartDimension> bothPartiesHead()
{
    // The bare names work because the sources using this head join neither K_Jop nor AD_Mantaghe;
    // adding either join would bring a second Name_K_Jop or Name_AM. The archive state is read
    // from K_BGN here, not from BGN.
    return {col(Captions::Job, "Name_K_Jop"), dim(Captions::Sex, F::Title, "Jens"), dim(Captions::Archive, F::Status, "K_BGN"),
            col(Captions::Street, "Name_AM")};
}

// Kinds 8 and 23 share this list, so a position means the same dimension whether people are
// counted or amounts summed. The route and heading columns need the K_Mantaghe and K_SetN joins
// that their common source adds to the usual look-ups.
QList<ChartDimension> participatingDimensions()
{
    return {col(Captions::Job, "K_Jop.Name_K_Jop"),
            dim(Captions::Sex, F::Title, "V_tmp_Velmar_M.Jens"),
            dim(Captions::Archive, F::Status, "V_tmp_Velmar_M.BGN"),
            col(Captions::Route, "K_Mantaghe.Name_K_M"),
            col(Captions::Street, "AD_Mantaghe.Name_AM"),
            col(Captions::Heading, "K_SetN.Name_K_SetN"),
            dim(Captions::Period, F::Period, "V_tmp_Velmar_M.Modat"),
            dim(Captions::Amount, F::Amount, "V_tmp_Velmar_M.Price"),
            dim(Captions::Joined, F::Month, "V_tmp_Velmar_M.Date_S"),
            dim(Captions::Ended, F::Month, "V_tmp_Velmar_M.Date_E"),
            col(Captions::Group, "G_Groh.Name_G"),
            col(Captions::Recruiter, "K_Jazb.Name_K_Jazb")};
}

QList<ChartDimension> wreathDimensions()
{
    // The report view and the order both have the three dates; the chart reads the view's.
    return {col(Captions::Deceased, "Name_KT_Taj"),         dim(Captions::Registered, F::Month, "KTT.Date_TJ"),
            dim(Captions::Ceremony, F::Month, "KTT.Date_M"), dim(Captions::Returned, F::Month, "KTT.Date_B"),
            col(Captions::Street, "Name_AM"),               col(Captions::IncomeAccount, "Name_K_SetN"),
            col(Captions::OrderKind, "Name_KT_Noe")};
}

// KTT is the report view and KT the order it belongs to, matched on Code_TJ. Street, deceased,
// income account and order kind are looked up through the order's codes, while dates and price
// come from the view. Both aliases have Code_TJ, so callers must qualify it in their Where clause.
QString wreathSource(const char* view)
{
    return QStringLiteral(" %1 KTT Inner Join KT_Marasem AS KT On KT.Code_TJ = KTT.Code_TJ"
                          " Inner Join AD_Koche ON KT.ID_AKx = AD_Koche.ID_AKx"
                          " INNER JOIN AD_Mantaghe ON AD_Koche.ID_AM = AD_Mantaghe.ID_AM"
                          " INNER JOIN KT_Taj ON KT.ID_KT_Taj = KT_Taj.ID_KT_Taj"
                          " INNER JOIN K_SetN ON KT.ID_K_SetN = K_SetN.ID_K_SetN"
                          " INNER JOIN KT_Noe ON KT.ID_KT_Noe = KT_Noe.ID_KT_Noe")
        .arg(QLatin1String(view));
}

// Every source ends in its own Where clause, so a new join has to go in front of it. An entry with
// an empty amount has its rows counted, in persons or sheets; one that names an amount has it
// summed, in rials.
std::map<qint16, ChartKind> buildKinds()
{
    std::map<qint16, ChartKind> kinds;
    // emplace() keeps the entry already present, so a second add() with the same number would be
    // dropped without a sign. The map orders by number, so the order of the add() calls has no
    // effect.
    const auto add = [&kinds](ChartKind kind) { kinds.emplace(kind.kind, std::move(kind)); };

    add({4, QStringLiteral("K_Velmar") + lookups("K_Velmar") + QStringLiteral(" Where Code_K > -1 "), Units::Persons, {},
         benefactorHead("K_Velmar")
             + QList<ChartDimension>{dim(Captions::Joined, F::Month, "K_Velmar.Date_S"), col(Captions::Group, "G_Groh.Name_G"),
                                     col(Captions::Recruiter, "K_Jazb.Name_K_Jazb")}});

    // Shared by kinds 8 and 23, which therefore chart exactly the same rows and differ only in
    // unit and amount. Changing a join or the filter here changes both.
    const QString participating = QStringLiteral("V_tmp_Velmar_M") + lookups("V_tmp_Velmar_M")
                                  + QStringLiteral(" INNER JOIN K_SetN ON V_tmp_Velmar_M.ID_K_SetN = K_SetN.ID_K_SetN"
                                                   " INNER JOIN K_Mantaghe ON V_tmp_Velmar_M.ID_K_M = K_Mantaghe.ID_K_M"
                                                   " Where V_tmp_Velmar_M.Code_KM > -1 ");
    add({8, participating, Units::Persons, {}, participatingDimensions()});
    add({23, participating, Units::Rials, QStringLiteral("V_tmp_Velmar_M.Price"), participatingDimensions()});

    // Kinds 9 and 17 read the same view, V_tmp_Kol, and differ in the party joined to it: Code_K
    // with K_Velmar here, Code_KM with K_Velmar_M in 17. The code column and the table have to
    // change together.
    add({9, benefactorWithView("K_Velmar", "V_tmp_Kol", "Code_K") + QStringLiteral(" Where V_tmp_Kol.Code_K > -1 "),
         Units::Rials, QStringLiteral("V_tmp_Kol.Price"), allDonationsDimensions("K_Velmar")});
    add({17, benefactorWithView("K_Velmar_M", "V_tmp_Kol", "Code_KM") + QStringLiteral(" Where V_tmp_Kol.Code_KM > -1 "),
         Units::Rials, QStringLiteral("V_tmp_Kol.Price"), allDonationsDimensions("K_Velmar_M")});

    // The receipt view carries the region code ID_AM itself, so the region is joined directly,
    // without the street, and streetAndJob() is not used. The filter also differs from the other
    // kinds: BGN must be above 0, so receipts with 0 are left out as well as negative ones.
    add({10,
         QStringLiteral(" V_tmp_Ghabz") + recruiterAndGroup("V_tmp_Ghabz")
             + QStringLiteral(" INNER JOIN K_Jop ON V_tmp_Ghabz.ID_K_Jop = K_Jop.ID_K_Jop"
                              " INNER JOIN AD_Mantaghe ON V_tmp_Ghabz.ID_AM = AD_Mantaghe.ID_AM"
                              " INNER JOIN K_Tahsildar ON V_tmp_Ghabz.Code_KT = K_Tahsildar.Code_KT"
                              " INNER JOIN K_Mantaghe ON V_tmp_Ghabz.ID_K_M = K_Mantaghe.ID_K_M"
                              " Where V_tmp_Ghabz.BGN > 0 "),
         Units::Rials,
         QStringLiteral("V_tmp_Ghabz.Price"),
         {col(Captions::Job, "K_Jop.Name_K_Jop"), dim(Captions::Sex, F::Title, "V_tmp_Ghabz.Jens"),
          col(Captions::Route, "K_Mantaghe.Name_K_M"), col(Captions::Street, "AD_Mantaghe.Name_AM"), col(Captions::Heading, "V_tmp_Ghabz.Name_K_SetN"),
          dim(Captions::Period, F::Period, "V_tmp_Ghabz.Modat"), col(Captions::Collector, "K_Tahsildar.Name_KT"),
          col(Captions::ReceiptKind, "Noe_Ghabz"), dim(Captions::Issued, F::Month, "V_tmp_Ghabz.Date_S"),
          dim(Captions::Collected, F::Month, "V_tmp_Ghabz.Date_V"), col(Captions::Group, "G_Groh.Name_G"),
          col(Captions::Recruiter, "K_Jazb.Name_K_Jazb")}});

    // Gives the cashier dimension its table. Being an inner join, it also drops donations whose
    // Code_SN has no match in B_Kelvash.
    const QString cashJoins = QStringLiteral(" INNER JOIN B_Kelvash ON V_tmp_Naghd.Code_SN = B_Kelvash.Code_SN");
    // K_X1 is joined with Left so that a benefactor without an entry there still counts in the
    // other dimensions. When grouped by K_X1 itself his label is null, and such a group is not
    // charted. The address of g_SX1 is stored, not its text, so a later change of the setting
    // reaches the captions.
    add({14,
         benefactorWithView("K_Velmar", "V_tmp_Naghd", "Code_K") + cashJoins
             + QStringLiteral(" Left JOIN K_X1 ON K_Velmar.ID_K_X1 = K_X1.ID_K_X1 Where V_tmp_Naghd.Code_K > -1 "),
         Units::Rials, QStringLiteral("V_tmp_Naghd.Price"), cashDimensions("K_Velmar", "K_X1.Name_K_X1", &g_SX1)});
    add({16,
         benefactorWithView("K_Velmar_M", "V_tmp_Naghd", "Code_KM") + cashJoins
             + QStringLiteral(" Left JOIN KM_X1 ON K_Velmar_M.ID_KM_X1 = KM_X1.ID_KM_X1 Where V_tmp_Naghd.Code_KM > -1 "),
         Units::Rials, QStringLiteral("V_tmp_Naghd.Price"), cashDimensions("K_Velmar_M", "KM_X1.Name_KM_X1", &g_KMX1)});

    // The printed-receipt view has no recruiter or group columns: the kind joins neither and
    // offers neither.
    add({15,
         QStringLiteral("V_tmp_K_Ghabz INNER JOIN B_Kelvash ON V_tmp_K_Ghabz.Code_SN = B_Kelvash.Code_SN"
                        " INNER JOIN K_NG ON V_tmp_K_Ghabz.ID_K_NG = K_NG.ID_K_NG"
                        " Left JOIN K_Tahsildar ON V_tmp_K_Ghabz.Code_KT = K_Tahsildar.Code_KT"
                        " Left JOIN K_SetN ON V_tmp_K_Ghabz.ID_K_SetN = K_SetN.ID_K_SetN"
                        " Where V_tmp_K_Ghabz.ID_K_D_Ghabz > -1 "),
         Units::Sheets,
         {},
         {col(Captions::Book, "Name_K_D_Ghabz"), col(Captions::ReceiptKind, "K_NG.Name_K_NG"), dim(Captions::Cashier, F::Cashier),
          col(Captions::Collector, "K_Tahsildar.Name_KT"), col(Captions::Account, "K_SetN.Name_K_SetN"),
          dim(Captions::SheetState, F::SheetState, "V_tmp_K_Ghabz.BGN")}});

    // The alias lets this view take the place of the benefactor table in the shared look-ups. This
    // is the only kind with an age dimension, and the age is worked out from Date_T.
    add({18,
         QStringLiteral(" V_tmp_Velmar_TG K_Velmar") + lookups("K_Velmar") + QStringLiteral(" Where Code_K > -1 "),
         Units::Persons,
         {},
         {col(Captions::Party, "K_Velmar.Noe_Velmar"), col(Captions::Job, "K_Jop.Name_K_Jop"),
          dim(Captions::Sex, F::Title, "K_Velmar.Jens"), dim(Captions::Archive, F::Status, "K_Velmar.BGN"),
          col(Captions::Street, "AD_Mantaghe.Name_AM"), dim(Captions::Joined, F::Month, "K_Velmar.Date_S"),
          col(Captions::Group, "G_Groh.Name_G"), dim(Captions::Age, F::Age, "K_Velmar.Date_T"),
          col(Captions::Recruiter, "K_Jazb.Name_K_Jazb")}});

    // Since the view carries the names of job, region and group itself, only the recruiter is
    // joined, and its column is qualified.
    add({19, QStringLiteral("V_tmp_Kol Inner Join K_Jazb On V_tmp_Kol.ID_K_Jazb = K_Jazb.ID_K_Jazb Where V_tmp_Kol.Code_S > -1 "),
         Units::Rials, QStringLiteral("V_tmp_Kol.Price"),
         bothPartiesHead()
             + QList<ChartDimension>{col(Captions::DonationKind, "Noe_Komak"), col(Captions::Heading, "Name_K_Set"),
                                     dim(Captions::DonationMonth, F::Month, "V_tmp_Kol.Date_S"), col(Captions::Group, "Name_G"),
                                     col(Captions::Party, "Noe_Velmar"), col(Captions::Recruiter, "K_Jazb.Name_K_Jazb")}});

    add({20,
         QStringLiteral("V_tmp_Naghd Inner Join K_Jazb On V_tmp_Naghd.ID_K_Jazb = K_Jazb.ID_K_Jazb") + cashJoins
             + QStringLiteral(" Where V_tmp_Naghd.Code_N > -1 "),
         Units::Rials, QStringLiteral("V_tmp_Naghd.Price"),
         bothPartiesHead()
             + QList<ChartDimension>{col(Captions::DonationKind, "Name_K_SetN"), dim(Captions::Cashier, F::Cashier),
                                     dim(Captions::DonationMonth, F::Month, "V_tmp_Naghd.Date_N"), col(Captions::Group, "Name_G"),
                                     col(Captions::Party, "Noe_Velmar"), col(Captions::Recruiter, "K_Jazb.Name_K_Jazb")}});

    // The received cheques, by population 1, 2 and 3: the cheques' amounts, as the cash kinds
    // 14, 16 and 20 group the donations.
    const QString chequeCashier = QStringLiteral(" INNER JOIN B_Kelvash ON V_tmp_Check.Code_SN = B_Kelvash.Code_SN");
    add({28,
         benefactorWithView("K_Velmar", "V_tmp_Check", "Code_K") + chequeCashier + QStringLiteral(" Where V_tmp_Check.Code_K > -1 "),
         Units::Rials, QStringLiteral("V_tmp_Check.Price"), chequeDimensions("K_Velmar")});
    add({29,
         benefactorWithView("K_Velmar_M", "V_tmp_Check", "Code_KM") + chequeCashier
             + QStringLiteral(" Where V_tmp_Check.Code_KM > -1 "),
         Units::Rials, QStringLiteral("V_tmp_Check.Price"), chequeDimensions("K_Velmar_M")});
    // Cheques of both parties are selected by their own ID_Check, whereas 28 and 29 filter on one
    // party's code. The party dimension sits before the recruiter, which moves from index 8 there
    // to index 9 here.
    add({30,
         QStringLiteral("V_tmp_Check Inner Join K_Jazb On V_tmp_Check.ID_K_Jazb = K_Jazb.ID_K_Jazb") + chequeCashier
             + QStringLiteral(" Where V_tmp_Check.ID_Check > -1 "),
         Units::Rials, QStringLiteral("V_tmp_Check.Price"),
         bothPartiesHead()
             + QList<ChartDimension>{col(Captions::Heading, "Name_K_SetN"), dim(Captions::Cashier, F::Cashier),
                                     dim(Captions::DonationMonth, F::Month, "V_tmp_Check.Date_Ch"), col(Captions::Group, "Name_G"),
                                     col(Captions::Party, "Noe_Velmar"), col(Captions::Recruiter, "K_Jazb.Name_K_Jazb")}});

    // Kinds 21 and 22 use the same order joins over different views. Kind 22 adds the payment's
    // date and cashier after the seven shared dimensions, so indexes 0 to 6 mean the same in both.
    add({21, wreathSource("V_tmp_Khadamat") + QStringLiteral(" Where KT.Code_TJ > -1 "), Units::Rials,
         QStringLiteral("KTT.Price"), wreathDimensions()});
    add({22,
         wreathSource("V_tmp_Khadamat_P")
             + QStringLiteral(" Inner Join B_Kelvash On B_Kelvash.Code_SN = KTT.Code_SN Where KT.Code_TJ > -1 "),
         Units::Rials, QStringLiteral("KTT.Price"),
         wreathDimensions()
             + QList<ChartDimension>{dim(Captions::Paid, F::Month, "KTT.Date_TP"), col(Captions::Cashier, "B_Kelvash.Name_SN")}});

    // The sacrifice orders (V_tmp_Sefaresh) by the benefactor's columns and the order's, as 20
    // groups the cash donations; their amounts.
    add({1,
         QStringLiteral("V_tmp_Sefaresh Inner Join K_Jazb On V_tmp_Sefaresh.ID_K_Jazb = K_Jazb.ID_K_Jazb"
                        " Inner Join BB_Noe On V_tmp_Sefaresh.ID_BB_Noe = BB_Noe.ID_BB_Noe Where V_tmp_Sefaresh.Code_BB > -1 "),
         Units::Rials, QStringLiteral("V_tmp_Sefaresh.Mablagh"),
         bothPartiesHead()
             + QList<ChartDimension>{col(Captions::IncomeAccount, "Name_K_SetN"), col(Captions::OrderKind, "BB_Noe.Name_BB_Noe"),
                                     dim(Captions::Registered, F::Month, "V_tmp_Sefaresh.Date_BB"), col(Captions::Group, "Name_G"),
                                     col(Captions::Party, "Noe_Velmar"), col(Captions::Recruiter, "K_Jazb.Name_K_Jazb")}});
    // The service-order payments (V_tmp_KT_Khadamat_P) by their order and their own dates and
    // cashier, as 22 groups the wreath payments.
    add({2,
         QStringLiteral(" V_tmp_KT_Khadamat_P KTT Inner Join KT_Khadamat AS KT On KT.Code_KTH = KTT.Code_KTH"
                        " INNER JOIN K_SetN ON KT.ID_K_SetN = K_SetN.ID_K_SetN"
                        " Inner Join B_Kelvash On B_Kelvash.Code_SN = KTT.Code_SN Where KT.Code_KTH > -1 "),
         Units::Rials, QStringLiteral("KTT.Price"),
         {dim(Captions::Registered, F::Month, "KT.Date_KTH"), col(Captions::IncomeAccount, "Name_K_SetN"),
          dim(Captions::Paid, F::Month, "KTT.Date_TPH"), col(Captions::Cashier, "B_Kelvash.Name_SN")}});

    // Collector and pledge kind are inner joins, so a pledge without a matching collector row is
    // missing from kinds 24, 25 and 26 altogether. Kind 15 uses a Left join for the collector and
    // keeps such rows.
    const QString pledgeJoins = QStringLiteral(" INNER JOIN K_NBedehi ON V_tmp_Bedehi.ID_K_NBedehi = K_NBedehi.ID_K_NBedehi"
                                               " INNER JOIN K_Tahsildar ON V_tmp_Bedehi.Code_KT = K_Tahsildar.Code_KT");
    add({24, benefactorWithView("K_Velmar", "V_tmp_Bedehi", "Code_K") + pledgeJoins + QStringLiteral(" Where V_tmp_Bedehi.Code_K > -1 "),
         Units::Rials, QStringLiteral("V_tmp_Bedehi.Price"), pledgeDimensions("K_Velmar")});
    add({25,
         benefactorWithView("K_Velmar_M", "V_tmp_Bedehi", "Code_KM") + pledgeJoins
             + QStringLiteral(" Where V_tmp_Bedehi.Code_KM > -1 "),
         Units::Rials, QStringLiteral("V_tmp_Bedehi.Price"), pledgeDimensions("K_Velmar_M")});
    // The party dimension at index 8 pushes recruiter, collector and state to 9, 10 and 11; in
    // kinds 24 and 25 they are at 8, 9 and 10. A position is therefore meaningful only together
    // with its kind.
    add({26,
         QStringLiteral("V_tmp_Bedehi Inner Join K_Jazb On V_tmp_Bedehi.ID_K_Jazb = K_Jazb.ID_K_Jazb") + pledgeJoins
             + QStringLiteral(" Where V_tmp_Bedehi.Code_B > -1 "),
         Units::Rials, QStringLiteral("V_tmp_Bedehi.Price"),
         bothPartiesHead()
             + QList<ChartDimension>{col(Captions::DonationKind, "Name_K_SetN"), col(Captions::PledgeKind, "Name_K_NBedehi"),
                                     dim(Captions::PledgeMonth, F::Month, "V_tmp_Bedehi.Date_B"), col(Captions::Group, "Name_G"),
                                     col(Captions::Party, "Noe_Velmar"), col(Captions::Recruiter, "K_Jazb.Name_K_Jazb"),
                                     col(Captions::Collector, "K_Tahsildar.Name_KT"), col(Captions::State, "Vaziat")}});
    return kinds;
}

const std::map<qint16, ChartKind>& kinds()
{
    // Built on the first call and never changed afterwards, which keeps pointers into it valid.
    // Building late also lets the captions above be initialised first; a call from another file's
    // static initialiser could come too early for that.
    static const std::map<qint16, ChartKind> table = buildKinds();
    return table;
}

}

// Null means that the kind has no chart, so callers must check before use. Otherwise the pointer
// refers to the shared table and must not be deleted. Its dimensions still include entries whose
// caption setting is empty; MDL_Chart_Dimensions() gives the list to show.
const ChartKind* MDL_Chart_Kind(qint16 kind)
{
    const auto found = kinds().find(kind);
    return found == kinds().end() ? nullptr : &found->second;
}

// The list can be shorter than the table's: kind 14 has ten entries, but nine are returned while
// g_SX1 is empty. An unknown kind gives an empty list.
QList<ChartDimension> MDL_Chart_Dimensions(qint16 kind)
{
    QList<ChartDimension> offered;
    const ChartKind* entry = MDL_Chart_Kind(kind);
    if (!entry)
        return offered;
    // Taken by value, because the caption is overwritten below and the table must keep its own
    // empty one.
    for (ChartDimension dimension : entry->dimensions) {
        if (dimension.captionSetting) {
            // An empty setting means the dimension is not offered at all, rather than shown
            // without a name.
            if (dimension.captionSetting->isEmpty())
                continue;
            dimension.caption = *dimension.captionSetting;
        }
        offered << dimension;
    }
    return offered;
}

// Built from the same filtered list, so the caption at index i belongs to dimension i of
// MDL_Chart_Dimensions(), as long as the settings do not change between the two calls.
QStringList MDL_Chart_Captions(qint16 kind)
{
    QStringList captions;
    for (const ChartDimension& dimension : MDL_Chart_Dimensions(kind))
        captions << dimension.caption;
    return captions;
}

// Numbers come in ascending order with gaps, starting 1, 2, 4, 8, so they must not be used as list
// indexes.
QList<qint16> MDL_Chart_Kinds()
{
    QList<qint16> numbers;
    for (const auto& entry : kinds())
        numbers << entry.first;
    return numbers;
}
