// The aid side's care of its files: doctors with the admissions left this month (30),
// institutions (13), referral letters to doctors (31) and to institutions (14), loans with what
// was paid back (15), orphan sponsors (17), their links to orphans (18) and their payments (19),
// admissions of applicants (70) and their investigations (71), pension deductions (75) and
// factors (76), requests (29) and scheduled distribution visits (32). New and Edit open nothing.
#include "core/globals.h"
#include "db/person_name.h"
#include "lists/definitions/definitions.h"
#include "lists/definitions/suite_lists.h"
#include "lists/list_window.h"
#include "shell/window_table.h"

#include <QRegularExpression>

// Definitions are written with designated initializers; the members they leave out are meant empty.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {

using SuiteLists::rowColumn;

// Spells out the table name M_Afrad, so a list using it must join that table without an alias.
const QString MemberName = MDL_Name_Sql({"M_Afrad.Name_AM", "M_Afrad.Fame_AM"});
// Likewise needs M_Hami joined under its own name, as lists 17, 18 and 19 do.
const QString SponsorName = MDL_Name_Sql({"M_Hami.Name_MH", "M_Hami.Fame_MH"});
// Shared by the three sponsor lists, so their messages go out under the same audience number.
constexpr qint32 SponsorAudience = 14;

// The month of today ("1394/06") as a literal of the admissions column; a today that is not a
// date gives a month no letter is dated in.
QString admissionsLeft()
{
    // The month is pasted into the SQL between quotes rather than bound, so only four digits, a
    // slash and two digits get through; a quote or any other text in g_Today becomes an empty
    // literal.
    static const QRegularExpression month(QStringLiteral("^\\d{4}/\\d{2}$"));
    // The first seven characters of a date are its year and month: "1394/06/15" gives "1394/06".
    const QString current = g_Today.left(7);
    const QString literal = month.match(current).hasMatch() ? current : QString();
    // The monthly allowance less what Num_Doctor reports for the month: 20 allowed and 12 reported
    // show 8. The expression relies on the alias D in the list's FROM.
    return QStringLiteral("D.Num_D - Num_Doctor(D.Code_D, '%1')").arg(literal);
}

// List 30: doctors with the admissions they have left this month.
ListDefinition doctors()
{
    ListDefinition list;
    list.number = 30;
    list.width = 12000;
    list.archiveBox = true;
    // Columns are counted from 0 wherever this file refers to them by number. The one at index 4
    // has no expression here; the shape hook supplies it, so a column put in before it shifts the
    // index used there. The width fractions add up to 0.97.
    list.columns = {
        {"D.Code_D", {}, 0, Key},
        {"D.Matn", "توضيحات", 0.24},
        {"D.ADD_D", "آدرس", 0.25},
        {"D.Tel", "تلفن", 0.08, NumberFont},
        {{}, "پذيرش", 0.05, NumberFont},
        {"D.Name_D_Takhasos", "تخصص", 0.12},
        {"D.Name_Do", "نام", 0.13, Bold},
        {"D.Code_D", "كد", 0.05},
        rowColumn(0.05),
    };
    // The alias must stay D: admissionsLeft writes D.Num_D and D.Code_D into the query.
    list.from = "V_D_Doctor D";
    list.status = "D.BGN";
    list.orderBy = "D.Code_D";
    list.rowLimit = false;
    // The field at index 3 is empty for the same reason as column 4 and is filled by the same
    // hook.
    list.search = {
        {"D.Code_D", "كد پزشك", true},
        {"D.Name_Do", "نام پزشك"},
        {"D.Name_D_Takhasos", "تخصص"},
        {{}, "تعداد پذيرش در ماه", true},
        {"D.Tel", "تلفن"},
        {"D.ADD_D", "آدرس"},
        {"D.Matn", "توضيحات"},
    };
    // Rows are read from the view V_D_Doctor, but changes to a record go to the table itself, so
    // the key is named without the alias D.
    list.table = "D_Doctor";
    list.key = "Code_D";
    // Column 6 is Name_Do; moving the columns means changing this number too.
    list.remove = ListDelete{.column = 6};
    list.reactivate = "BGN = 1";
    // No code column is given, since the key of the row is already the code looked up in D_Doctor.
    list.sms = ListSms{.lookupTable = "D_Doctor", .lookupKey = "Code_D"};
    // Today's month is read at each fill, in the column and in its search field alike.
    list.hooks.shape = [](const frm_Z_SH&, ListDefinition& shaped) {
        // Worked out here and not when the definition is built, because a program left running
        // past the end of a month would otherwise go on counting the old one. One value serves
        // both places, so a search finds what the column shows.
        const QString left = admissionsLeft();
        // Must point at the column left without an expression above.
        shaped.columns[4].expression = left;
        // Must point at the search field left without a name above.
        shaped.search[3].name = left;
    };
    return list;
}

// List 13: institutions with their field of cooperation.
ListDefinition institutions()
{
    ListDefinition list;
    list.number = 13;
    list.width = 12000;
    list.columns = {
        {"M.Code_MM", {}, 0, Key},
        {"M.Matn", "توضيحات", 0.2},
        {"M.Tel", "تلفن", 0.1, NumberFont},
        {"M.Date_S", "تاريخ شروع", 0.11, NumberFont},
        {"N.Name_M_Nahad", "زمينه همكاري", 0.15},
        {"M.Name_Modir", "نام مدير", 0.15},
        {"M.Name_MM", "نام نهاد", 0.15, Bold},
        {"M.Code_MM", "كد نهاد", 0.06},
        rowColumn(0.05, "''"),
    };
    // An institution whose ID_M_Nahad has no row in M_Nahad is not listed, because of the inner
    // join.
    list.from = "M_Moasese M INNER JOIN M_Nahad N ON M.ID_M_Nahad = N.ID_M_Nahad";
    list.status = "M.BGN";
    list.orderBy = "M.Code_MM";
    list.rowLimit = false;
    list.search = {
        {"M.Code_MM", "كد نهاد", true},
        {"M.Name_MM", "نام نهاد"},
        {"M.Name_Modir", "نام مدير"},
        {"N.Name_M_Nahad", "زمينه همكاري"},
        {"M.Date_S", "تاريخ شروع"},
        {"M.Tel", "تلفن"},
        {"M.Matn", "توضيحات"},
    };
    list.table = "M_Moasese";
    list.key = "Code_MM";
    // Column 6 is Name_MM, the institution's name.
    list.remove = ListDelete{.column = 6};
    list.reactivate = "BGN = 1";
    list.sms = ListSms{.lookupTable = "M_Moasese", .lookupKey = "Code_MM"};
    return list;
}

// List 31: referral letters to doctors, the letters of one doctor together.
ListDefinition doctorLetters()
{
    ListDefinition list;
    list.number = 31;
    list.columns = {
        {"Code_DM", {}, 0, Key},
        {"Price", "ارزش ريالي", 0.115, Amount | NumberFont},
        {"Name_D_Takhasos", "تخصص", 0.12},
        {"Name_DD", "نام پزشك", 0.12},
        {"Tashkhis", "تشخيص اوليه", 0.3},
        {"Name_MD", "نام بيمار", 0.12, Bold},
        {"Date_DM", "تاريخ", 0.1},
        {"Code_DM", "كد معرفي", 0.05},
        rowColumn(0.05),
    };
    list.fontColumns = 3;
    // One view supplies all the fields, so the names need no alias; the delete below works on the
    // table D_Moarefi instead.
    list.from = "V_D_Moarefi";
    list.status = "BGN";
    // Sorting by the doctor's code is what brings one doctor's letters together, although that
    // code is not among the columns. The order of the letters within one doctor is not fixed by
    // it.
    list.orderBy = "Code_D";
    list.rowLimit = false;
    list.search = {
        {"Code_DM", "كد معرفي", true},
        {"Code_M", "كد پرونده"},
        {"Date_DM", "تاريخ"},
        {"Name_MD", "نام بيمار"},
        {"Tashkhis", "تشخيص اوليه"},
        {"Name_DD", "نام پزشك"},
        {"Name_D_Takhasos", "تخصص"},
        {"Price", "ارزش ريالي", true},
    };
    list.table = "D_Moarefi";
    list.key = "Code_DM";
    list.remove = ListDelete{.prefix = " معرفي شماره "};
    // The layout reads the same view as the list, by the letter's code. Text column 5 is Name_MD,
    // the patient, and has to follow if the columns are moved.
    list.print = ListPrint{.title = "معرفي نامه به پزشكان",
                           .layouts = {"M_D_Chap"},
                           .source = "V_D_Moarefi",
                           .keyColumn = "Code_DM",
                           .textColumn = 5};
    return list;
}

// List 14: referrals of family members to institutions.
ListDefinition institutionLetters()
{
    ListDefinition list;
    list.number = 14;
    // The member's name comes from the database function Name_Afrad, so M_Afrad is not joined and
    // a letter is listed whether or not its member is found there.
    list.columns = {
        {"Mr.Code_MR", {}, 0, Key},
        {"Mr.Price", "ارزش ريالي", 0.115, Amount | NumberFont},
        {"Mr.Matn", "توضيحات", 0.3},
        {"M.Name_MM", "نام نهاد", 0.12},
        {"Name_Afrad(Mr.Code_AM)", "نام مددجو", 0.2},
        {"Mr.Date_MR", "تاريخ", 0.1, Bold},
        {"Mr.Code_MR", "كد معرفي", 0.085},
        rowColumn(0.05, "''"),
    };
    list.fontColumns = 3;
    // The institution, in contrast, is joined: a letter whose Code_MM matches no institution does
    // not appear.
    list.from = "M_Moarefi Mr INNER JOIN M_Moasese M ON Mr.Code_MM = M.Code_MM";
    list.status = "Mr.BGN";
    list.orderBy = "Mr.Code_MR";
    list.rowLimit = false;
    // The name is searched by the very expression its column shows; change the two together.
    list.search = {
        {"Mr.Code_MR", "كد معرفي", true},
        {"Mr.Code_M", "كد پرونده"},
        {"Mr.Date_MR", "تاريخ"},
        {"Name_Afrad(Mr.Code_AM)", "نام مددجو"},
        {"M.Name_MM", "نام نهاد"},
        {"Mr.Matn", "توضيحات"},
        {"Mr.Price", "ارزش ريالي", true},
    };
    list.table = "M_Moarefi";
    list.key = "Code_MR";
    list.remove = ListDelete{.prefix = " معرفي شماره "};
    // Text column 4 is the member's name here, not 5 as in the letters to doctors, whose columns
    // stand in another order.
    list.print = ListPrint{.title = "معرفي نامه به نهادها و سازمانها",
                           .layouts = {"M_M_Chap"},
                           .source = "M_Moarefi",
                           .keyColumn = "Code_MR",
                           .textColumn = 4};
    return list;
}

// List 15: running loans (state 1) with what was paid back; a loan without instalments has
// paid 0. The state test and the user's conditions stand in the HAVING clause, so the amount
// paid is searchable.
ListDefinition loans()
{
    // For a loan without instalments the sum is NULL and COALESCE makes it 0; instalments of 300
    // and 200 give 500. The cast settles the type as a 64-bit whole number, whatever type the sum
    // has.
    const QString paid = QStringLiteral("CAST(COALESCE(SUM(G.Price), 0) AS BIGINT)");
    // Kept in one string because the column and the search field must be the same expression; it
    // depends on V.Code_M, which is grouped below.
    const QString head = QStringLiteral("Name_Norel(V.Code_M)");
    ListDefinition list;
    list.number = 15;
    list.buttons = {{ListButton::Print, true}};
    list.columns = {
        {"V.Code_V", {}, 0, Key},
        {paid, "مبلغ پرداختي", 0.08, NumberFont | Grouped},
        {"V.Price_B", "بازپرداخت", 0.08, Amount},
        {"V.Num_G", "تعداد قسط", 0.04, NumberFont},
        {"V.Price_V", "مبلغ وام", 0.08, SecondAmount},
        {"H.Name_M_SetN", "حساب", 0.1},
        {MDL_Name_Sql({"V.Name_Z", "V.Fame_Z"}), "ضامن", 0.12},
        {"M.Name_V_Mored", "مورد مصرف", 0.1},
        {"V.Date_S", "تاريخ", 0.1, NumberFont},
        {head, "نام مددجو", 0.12, Bold},
        {"V.Code_M", "كد پرونده", 0.06},
        {"V.Code_V", "كد وام", 0.05},
        rowColumn(0.042),
    };
    list.fontColumns = 3;
    // The outer join keeps loans that have no instalment yet. A further join matching several rows
    // for one loan would repeat each instalment and inflate the paid sum.
    list.from = "G_Vam V INNER JOIN G_Mored M ON V.ID_V_Mored = M.ID_V_Mored"
                " INNER JOIN M_SetN H ON V.ID_M_SetN = H.ID_M_SetN"
                " LEFT OUTER JOIN G_Ghest G ON V.Code_V = G.Code_V";
    // Holds each plain column that is shown, searched or tested in HAVING; a column added to the
    // list without an aggregate has to be added here as well. V.BGM is here for the status test,
    // and V.Code_M also serves the name function.
    list.groupBy = "V.Code_V, V.Price_B, V.Price_V, H.Name_M_SetN, M.Name_V_Mored, V.Code_M, V.Date_S, V.Name_Z, "
                   "V.Fame_Z, V.Num_G, V.BGN, V.BGM";
    // The state of a loan is in BGM, not in BGN as in the other lists here that set a status.
    list.status = "V.BGM";
    list.statusInHaving = true;
    // A sum cannot be tested in WHERE, since that is applied before the rows are grouped. In
    // HAVING a condition such as a paid amount above 500 sees the finished total.
    list.filtersInHaving = true;
    list.orderBy = "V.Code_V";
    list.rowLimit = false;
    // Because these conditions are tested after grouping, a field here must be a grouped column,
    // an expression over grouped columns, or an aggregate such as the paid sum.
    list.search = {
        {"V.Code_V", "كد وام", true},
        {"V.Code_M", "كد پرونده", true},
        {head, "نام مددجو"},
        {"V.Date_S", "تاريخ"},
        {"M.Name_V_Mored", "مورد مصرف"},
        {MDL_Name_Sql({"V.Name_Z", "V.Fame_Z"}), "ضامن"},
        {"H.Name_M_SetN", "حساب"},
        {"V.Price_V", "مبلغ وام", true},
        {"V.Num_G", "تعداد قسط", true},
        {"V.Price_B", "بازپرداخت", true},
        {paid, "مبلغ پرداختي", true},
    };
    list.table = "G_Vam";
    list.key = "Code_V";
    list.remove = ListDelete{.prefix = "وام شماره "};
    return list;
}

// List 17: orphan sponsors with their job.
ListDefinition sponsors()
{
    // Shared by the column and the search field, so a search looks through the same address the
    // user sees.
    const QString address = QStringLiteral("Get_Add(M_Hami.ID_AKx, M_Hami.P_ADD)");
    ListDefinition list;
    list.number = 17;
    list.width = 15000;
    list.columns = {
        {"M_Hami.Code_MH", {}, 0, Key},
        {"M_Hami.Matn", "توضيحات", 0.12},
        {address, "آدرس", 0.18},
        {"M_Hami.Mobile", "همراه", 0.09},
        {"M_Hami.Tel", "تلفن", 0.08, NumberFont},
        {"M_Hami.Date_EMH", "تاريخ اتمام", 0.09, NumberFont},
        {"M_Hami.Date_SMH", "تاريخ شروع", 0.09, NumberFont},
        {"N.Name_M_Jop", "شغل حامي", 0.1},
        {SponsorName, "نام حامي", 0.12, Bold},
        {"M_Hami.Code_MH", "كد حامي", 0.06},
        rowColumn(0.05, "''"),
    };
    // M_Hami keeps its own name because SponsorName and the address spell it out. A sponsor
    // without a matching job row is left out by the inner join.
    list.from = "M_Hami INNER JOIN M_JOP N ON M_Hami.ID_M_JOP = N.ID_M_JOP";
    list.status = "M_Hami.BGN";
    list.orderBy = "M_Hami.Code_MH";
    list.rowLimit = false;
    list.search = {
        {"M_Hami.Code_MH", "كد حامي", true},
        {SponsorName, "نام حامي"},
        {"N.Name_M_Jop", "شغل حامي"},
        {"M_Hami.Date_SMH", "تاريخ شروع"},
        {"M_Hami.Date_EMH", "تاريخ اتمام"},
        {"M_Hami.Tel", "تلفن"},
        {"M_Hami.Mobile", "همراه"},
        {address, "آدرس"},
        {"M_Hami.Matn", "توضيحات"},
    };
    list.table = "M_Hami";
    list.key = "Code_MH";
    list.remove = ListDelete{.column = 6};
    // No code column is given: the key of this list is itself the sponsor's code, unlike in the
    // lists of links and payments.
    list.sms = ListSms{.lookupTable = "M_Hami", .lookupKey = "Code_MH", .audience = SponsorAudience};
    return list;
}

// List 18: links of sponsors to orphans with the amount pledged.
ListDefinition sponsorLinks()
{
    ListDefinition list;
    list.number = 18;
    list.width = 12000;
    // Turns the button off, while the rows are still chosen by the BGN status below.
    list.buttons = {{ListButton::BGN, false}};
    list.columns = {
        {"M_Hami_E.Code_MHE", {}, 0, Key},
        {"M_Hami_E.Matn", "توضيحات", 0.25},
        {MemberName, "نام يتيم", 0.19},
        {"M_Hami_E.Code_M", "پرونده مددجو", 0.06, NumberFont},
        {"M_Hami_E.Price", "مبلغ تعهد", 0.1, NumberFont},
        {SponsorName, "نام حامي", 0.2, Bold},
        {"M_Hami.Code_MH", "كد حامي", 0.06, NumberFont},
        {"M_Hami_E.Code_MHE", "كد ارتباط", 0.06},
        rowColumn(0.05, "''"),
    };
    // Neither table may be given an alias, as SponsorName and MemberName refer to them by full
    // name. A link missing its sponsor or its orphan is not listed.
    list.from = "M_Hami_E INNER JOIN M_Hami ON M_Hami_E.Code_MH = M_Hami.Code_MH"
                " INNER JOIN M_Afrad ON M_Hami_E.Code_AM = M_Afrad.Code_AM";
    list.status = "M_Hami_E.BGN";
    list.orderBy = "M_Hami_E.Code_MHE";
    list.rowLimit = false;
    list.search = {
        {"M_Hami_E.Code_MHE", "كد ارتباط", true},
        {"M_Hami.Code_MH", "كد حامي", true},
        {SponsorName, "نام حامي"},
        {"M_Hami_E.Price", "مبلغ تعهد", true},
        {"M_Hami_E.Code_M", "پرونده مددجو", true},
        {MemberName, "نام يتيم"},
        {"M_Hami_E.Matn", "توضيحات"},
    };
    list.table = "M_Hami_E";
    list.key = "Code_MHE";
    list.remove = ListDelete{.column = 6};
    // The key here is the link's code, so the sponsor is taken from column 6, M_Hami.Code_MH.
    // Pointing it at the key would look up a sponsor by a link number.
    list.sms = ListSms{.codeColumn = 6, .lookupTable = "M_Hami", .lookupKey = "Code_MH", .audience = SponsorAudience};
    return list;
}

// List 19: payments received from sponsors (state 1), whatever the archive box.
ListDefinition sponsorPayments()
{
    ListDefinition list;
    list.number = 19;
    list.width = 15000;
    list.buttons = {{ListButton::BGN, false}};
    // Two amounts stand side by side: what was paid (Price_D) and what the link pledges (Price).
    // They carry different amount flags so that they are kept apart.
    list.columns = {
        {"M_Hami_D.Code_MHD", {}, 0, Key},
        {"M_Hami_D.Matn", "توضيحات", 0.22},
        {"M_Hami_D.Price_D", "مبلغ پرداختي", 0.09, Amount | NumberFont},
        {"M_Hami_E.Price", "مبلغ تعهد", 0.09, SecondAmount | NumberFont},
        {MemberName, "نام يتيم", 0.18, Bold},
        {"M_Hami_E.Code_M", "پرونده مددجو", 0.06, NumberFont},
        {SponsorName, "نام حامي", 0.18, Bold},
        {"M_Hami_E.Code_MH", "كد حامي", 0.06},
        {"M_Hami_E.Code_MHE", "كد ارتباط", 0.05},
        rowColumn(0.05, "''"),
    };
    list.fontColumns = 3;
    // Starts at the links and joins the payments last: a link with three payments gives three
    // rows, one without payments gives none. The payment's code is therefore the key, since the
    // link's code repeats.
    list.from = "M_Hami_E INNER JOIN M_Hami ON M_Hami_E.Code_MH = M_Hami.Code_MH"
                " INNER JOIN M_Afrad ON M_Hami_E.Code_AM = M_Afrad.Code_AM"
                " INNER JOIN M_Hami_D ON M_Hami_E.Code_MHE = M_Hami_D.Code_MHE";
    // Stands as a fixed condition, with no status set for this list.
    list.where = "M_Hami_D.BGM = 1";
    list.orderBy = "M_Hami_D.Code_MHD";
    list.rowLimit = false;
    list.search = {
        {"M_Hami_E.Code_MHE", "كد ارتباط", true},
        {"M_Hami.Code_MH", "كد حامي", true},
        {SponsorName, "نام حامي"},
        {"M_Hami_E.Code_M", "پرونده مددجو", true},
        {MemberName, "نام يتيم"},
        {"M_Hami_E.Price", "مبلغ تعهد", true},
        {"M_Hami_D.Price_D", "مبلغ پرداختي", true},
        {"M_Hami_D.Matn", "توضيحات"},
    };
    list.table = "M_Hami_D";
    list.key = "Code_MHD";
    // Column 6 is the sponsor's name; the sponsor's code is next to it in column 7.
    list.remove = ListDelete{.column = 6};
    // The message goes to the sponsor of the chosen payment.
    list.sms = ListSms{.codeColumn = 7, .lookupTable = "M_Hami", .lookupKey = "Code_MH", .audience = SponsorAudience};
    return list;
}

// List 70: open admissions of applicants (state 1); "تحقيقات اوليه" lists the investigations.
ListDefinition admissions()
{
    // Being constexpr, it can be used in both lambdas below without a capture, so they hold no
    // reference to this function's locals after it returns.
    constexpr int ApplicantInvestigations = 71;
    ListDefinition list;
    list.number = 70;
    list.columns = {
        {"MP_Paziresh.Code_MP", {}, 0, Key},
        {"MP_Paziresh.BGM", "وضعيت", 0.05},
        {"MP_Paziresh.Matn_MP", "توضيحات", 0.2},
        {"M_Mohaghegh.Name_MH", "پذيرنده", 0.19},
        {"MP_Paziresh.Shenasname_MP", "شماره شناسنامه", 0.06, NumberFont},
        {"MP_Paziresh.Hamsar_MP", "نام همسر", 0.1},
        {"MP_Paziresh.Date_MP", "تاريخ", 0.13, NumberFont},
        {MDL_Name_Sql({"MP_Paziresh.Name_MP", "MP_Paziresh.Fame_MP"}), "نام مددجو", 0.13, Bold},
        {"MP_Paziresh.Code_MP", "پرونده مددجو", 0.06},
        rowColumn(0.05, "''"),
    };
    list.from = "MP_Paziresh INNER JOIN M_Mohaghegh ON MP_Paziresh.Code_MH = M_Mohaghegh.Code_MH";
    // Applies together with the BGN status below. As only state 1 passes, the BGM column shows 1
    // in each row.
    list.where = "MP_Paziresh.BGM = 1";
    list.status = "MP_Paziresh.BGN";
    list.orderBy = "MP_Paziresh.Code_MP";
    list.rowLimit = false;
    list.search = {
        {"MP_Paziresh.Code_MP", "شماره", true},
        {MDL_Name_Sql({"MP_Paziresh.Name_MP", "MP_Paziresh.Fame_MP"}), "نام مددجو"},
        {"MP_Paziresh.Date_MP", "تاريخ"},
        {"MP_Paziresh.Hamsar_MP", "نام همسر"},
        {"MP_Paziresh.Shenasname_MP", "شماره سناسنامه", true},
        {"M_Mohaghegh.Name_MH", "نام محقق"},
        {"MP_Paziresh.Matn_MP", "توضيحات"},
        {"MP_Paziresh.BGM", "وضعيت"},
    };
    list.table = "MP_Paziresh";
    list.key = "Code_MP";
    list.remove = ListDelete{.prefix = " پذيرش شماره "};
    // A single layout, so no kinds are named for it.
    list.print = ListPrint{.title = "كارتكس مشخصات مددجويان",
                           .layouts = {"MP_Kardex"},
                           .source = "MP_Paziresh",
                           .keyColumn = "Code_MP",
                           .launch = PrintLaunch::WithDialog};
    ListFollowUp investigations{ListButton::Diabet, "تحقيقات اوليه"};
    // The investigations of every applicant, and only from a list that has an admission.
    investigations.run = [](frm_Z_SH& window) {
        // needsRow is off, so this test is what stops the action on an empty list, for example
        // after a search that found nothing.
        if (!window.hasDataRows())
            return;
        // Only the list number is passed; the chosen admission is not, so the new window is not
        // narrowed to one applicant.
        MDL_Open_List(&window, ApplicantInvestigations);
        window.SMA(false);
    };
    // Asked when the button's state is needed, not while this definition is built: at that moment
    // list 71, built after this one, may not be registered yet.
    investigations.available = [] { return MDL_List_Registered(ApplicantInvestigations); };
    // No row has to be chosen, since the investigations shown do not depend on one.
    investigations.needsRow = false;
    // The list takes a copy, so the members of investigations have to be set before this line.
    list.followUps = {investigations};
    return list;
}

// List 71: investigations of applicants.
ListDefinition applicantInvestigations()
{
    // The name parts come from the admission, not from M_Afrad, so MemberName cannot serve here;
    // the query must join MP_Paziresh unaliased.
    const QString applicant = MDL_Name_Sql({"MP_Paziresh.Name_MP", "MP_Paziresh.Fame_MP"});
    ListDefinition list;
    list.number = 71;
    list.width = 12000;
    list.columns = {
        {"MP_Tahghigh.Code_MPT", {}, 0, Key},
        {"MP_Tahghigh.Tahghigh", "توضيحات", 0.25},
        {applicant, "نام مددجو", 0.19},
        {"MP_Tahghigh.Code_MP", "پرونده مددجو", 0.06, NumberFont},
        {"MP_Tahghigh.Date_MPT", "تاريخ", 0.1, NumberFont},
        {"M_Natije.Name_M_Natije", "نتيجه تحقيق", 0.13, Bold},
        {"M_Mohaghegh.Name_MH", "محقق", 0.13},
        {"MP_Tahghigh.Code_MPT", "شماره", 0.06},
        rowColumn(0.05, "''"),
    };
    // Each investigation needs its investigator, its admission and its result to be listed. The
    // admission's state is not tested, so investigations of admissions that list 70 no longer
    // shows appear here too.
    list.from = "MP_Tahghigh INNER JOIN M_Mohaghegh ON MP_Tahghigh.Code_MH = M_Mohaghegh.Code_MH"
                " INNER JOIN MP_Paziresh ON MP_Tahghigh.Code_MP = MP_Paziresh.Code_MP"
                " INNER JOIN M_Natije ON MP_Tahghigh.ID_M_Natije = M_Natije.ID_M_Natije";
    list.status = "MP_Tahghigh.BGN";
    list.orderBy = "MP_Tahghigh.Code_MPT";
    list.rowLimit = false;
    list.search = {
        {"MP_Tahghigh.Code_MPT", "شماره", true},
        {"M_Mohaghegh.Name_MH", "نام محقق"},
        {"M_Natije.Name_M_Natije", "نتيجه تحقيق"},
        {"MP_Tahghigh.Date_MPT", "تاريخ"},
        {"MP_Tahghigh.Code_MP", "پرونده مددجو", true},
        {applicant, "نام مددجو"},
        {"MP_Tahghigh.Tahghigh", "توضيحات"},
    };
    list.table = "MP_Tahghigh";
    list.key = "Code_MPT";
    list.remove = ListDelete{.prefix = " پذيرش شماره "};
    return list;
}

// List 75: deductions from and additions to pensions.
ListDefinition pensionDeductions()
{
    ListDefinition list;
    list.number = 75;
    list.width = 12000;
    list.buttons = {{ListButton::BGN, false}};
    list.columns = {
        {"M_HG_Kasr.Code_HGK", {}, 0, Key},
        {"M_HG_Kasr.IS_Block", "بلوكه", 0.06},
        {"M_HG_Kasr.Matn", "توضيحات", 0.21},
        {MemberName, "نام مددجو", 0.25, Bold},
        {"M_HG_Kasr.Code_M", "پرونده مددجو", 0.1, NumberFont},
        {"M_HG_Kasr.Date_ET", "تاريخ", 0.1, NumberFont},
        {"M_HG_Kasr.Price", "مبلغ", 0.13, Amount},
        {"M_HG_Kasr.Code_HGK", "شماره", 0.06},
        rowColumn(0.05, "''"),
    };
    // MemberName needs M_Afrad under its own name. The join goes by the member's code, Code_AM,
    // while the file number shown comes from the deduction itself.
    list.from = "M_HG_Kasr INNER JOIN M_Afrad ON M_HG_Kasr.Code_AM = M_Afrad.Code_AM";
    list.status = "M_HG_Kasr.BGN";
    list.orderBy = "M_HG_Kasr.Code_HGK";
    list.rowLimit = false;
    list.search = {
        {"M_HG_Kasr.Code_HGK", "شماره رسيد", true},
        {"M_HG_Kasr.Price", "مبلغ", true},
        {"M_HG_Kasr.Date_ET", "تاريخ"},
        {"M_HG_Kasr.Code_M", "كد پرونده", true},
        {MemberName, "نام مددجو"},
        {"M_HG_Kasr.Matn", "توضيحات"},
        {"M_HG_Kasr.IS_Block", "بلوكه"},
    };
    list.table = "M_HG_Kasr";
    list.key = "Code_HGK";
    list.remove = ListDelete{.prefix = " رسيد شماره "};
    return list;
}

// List 76: pension factors, active and inactive together. It has no delete: the factors are
// kept by the suite's aid program.
ListDefinition pensionFactors()
{
    ListDefinition list;
    list.number = 76;
    list.width = 12000;
    // Both buttons are turned off; in keeping with that, no remove or reactivate is set below.
    list.buttons = {{ListButton::BGN, false}, {ListButton::Delete, false}};
    list.columns = {
        {"Code_HGA", {}, 0, Key},
        {"Matn_HGA", "توضيحات", 0.26},
        {"Num_HGA", "تعداد عائله", 0.06, NumberFont},
        {"Date_HGA_TA", "تا تاريخ", 0.12, NumberFont},
        {"Date_HGA_AZ", "از تاريخ", 0.12, NumberFont},
        {"Price_HGA", "مبلغ", 0.1, Amount},
        {"Name_HGA", "عنوان", 0.2, Bold},
        {"Code_HGA", "كد", 0.06},
        rowColumn(0.05, "''"),
    };
    list.from = "M_HG_Avamel";
    // Takes the place of a status, which would show only one side at a time. Rows with BGN 0, 1 or
    // higher are listed; a negative or NULL value is not.
    list.where = "BGN > -1";
    list.orderBy = "Code_HGA";
    list.rowLimit = false;
    list.search = {
        {"Code_HGA", "كد", true},
        {"Name_HGA", "عنوان"},
        {"Price_HGA", "مبلغ", true},
        {"Date_HGA_AZ", "از تاريخ"},
        {"Date_HGA_TA", "تا تاريخ"},
        {"Num_HGA", "تعداد عائله", true},
        {"Matn_HGA", "توضيحات"},
    };
    list.table = "M_HG_Avamel";
    list.key = "Code_HGA";
    return list;
}

// List 29: requests with the result of their review; investigations lists the file's.
ListDefinition requests()
{
    ListDefinition list;
    list.number = 29;
    list.buttons = {{ListButton::BGN, false}};
    list.columns = {
        {"M_Darkhast.Code_ED", {}, 0, Key},
        {"M_Darkhast.Matn", "توضيحات", 0.25},
        {"M_Darkhast.Price", "مبلغ تخصيصي", 0.1, Amount},
        {"M_SNatije.Name_M_SNatije", "نتيجه بررسي", 0.11},
        {"M_MG.Name_M_MG", "نوع درخواست", 0.11},
        {"M_Darkhast.Date_ED", "تاريخ بررسي", 0.09, NumberFont},
        {"M_Darkhast.Code_M", "كد پرونده", 0.06, NumberFont},
        {MemberName, "نام مددجو", 0.16, Bold},
        {"M_Darkhast.Code_ED", "شماره", 0.05},
        rowColumn(0.05, "''"),
    };
    // No column of M_Mohaghegh is shown, yet its inner join still decides which rows appear: a
    // request without a matching investigator is left out, so dropping the join could change the
    // list. The same holds for a missing member, request type or result.
    list.from = "M_Darkhast INNER JOIN M_Mohaghegh ON M_Darkhast.Code_MH = M_Mohaghegh.Code_MH"
                " INNER JOIN M_Afrad ON M_Darkhast.Code_AM = M_Afrad.Code_AM"
                " INNER JOIN M_MG ON M_Darkhast.ID_M_MG = M_MG.ID_M_MG"
                " INNER JOIN M_SNatije ON M_Darkhast.ID_M_SNatije = M_SNatije.ID_M_SNatije";
    list.status = "M_Darkhast.BGN";
    list.orderBy = "M_Darkhast.Code_ED";
    list.rowLimit = false;
    list.search = {
        {"M_Darkhast.Code_ED", "شماره رسيد", true},
        {MemberName, "نام مددجو"},
        {"M_Darkhast.Code_M", "كد پرونده", true},
        {"M_Darkhast.Date_ED", "تاريخ بررسي"},
        {"M_MG.Name_M_MG", "نوع درخواست"},
        {"M_SNatije.Name_M_SNatije", "نتيجه بررسي"},
        {"M_Darkhast.Price", "مبلغ تخصيصي", true},
        {"M_Darkhast.Matn", "توضيحات"},
    };
    list.table = "M_Darkhast";
    list.key = "Code_ED";
    // Column 7 is the member's name, used along with the prefix.
    list.remove = ListDelete{.prefix = " درخواست شماره ", .column = 7};
    // Layouts and kinds are paired by position, so a new form needs an entry in both, at the same
    // place.
    list.print = ListPrint{.title = "درخواستها و مصوبات مددجويان",
                           .layouts = {"M_Darkhast_R1", "M_Darkhast_R2", "M_Darkhast_R3"},
                           .kinds = {"فرم نمونه 1", "فرم نمونه 2", "فرم نمونه 3"},
                           .source = "M_Darkhast",
                           .keyColumn = "Code_ED"};
    // Column 6 holds Code_M, the file's number, by which the investigations are found. The number
    // has to change if a column is added before it.
    list.followUps = {SuiteLists::fileInvestigations(6)};
    return list;
}

// List 32: visits scheduled for the files at the distribution of goods; the family size is
// found by the digits it holds.
ListDefinition distributionVisits()
{
    // Counted by the database function for each row, not stored in A_Tozie; the column and the
    // search field share the expression.
    const QString family = QStringLiteral("Num_Afrad(Code_M, 1)");
    ListDefinition list;
    list.number = 32;
    // Only the Edit button is turned off here; the delete and the print are defined below.
    list.buttons = {{ListButton::Edit, false}};
    list.columns = {
        {"Code_TZ", {}, 0, Key},
        {"Matn", "توضيحات", 0.22},
        {"Date_TG", "مراجعه", 0.13, NumberFont},
        {"Date_TZ", "تاريخ", 0.13, NumberFont},
        {family, "عائله", 0.05, NumberFont},
        {"Name_Norel(Code_M)", "نام سرپرست", 0.25, Bold},
        {"Code_M", "كد مددجو", 0.07},
        {"Code_TZ", "رسيد", 0.07},
        rowColumn(0.05),
    };
    list.fontColumns = 3;
    // One table without joins, so a visit is listed even if its file has no match elsewhere; the
    // name and family size come from functions given Code_M.
    list.from = "A_Tozie";
    list.status = "BGN";
    // The row limit is not switched off here, as it is in the other lists of this area.
    list.orderBy = "Code_TZ";
    // The family size lacks the true given to the codes, so it is matched as text: typing 4 finds
    // 4 and also 14.
    list.search = {
        {"Code_TZ", "شماره رسيد", true},
        {"Code_M", "كد پرونده", true},
        {"Name_Norel(Code_M)", "نام سرپرست"},
        {family, "عائله"},
        {"Date_TZ", "تاريخ"},
        {"Date_TG", "مراجعه"},
        {"Matn", "توضيحات"},
    };
    list.table = "A_Tozie";
    list.key = "Code_TZ";
    list.remove = ListDelete{.prefix = " رسيد شماره "};
    // The two kinds name the two layouts in the same order.
    list.print = ListPrint{.title = "زمان بندي مراجعه مددجويان",
                           .layouts = {"M_Tozie1", "M_Tozie2"},
                           .kinds = {"فرم نمونه 1", "فرم نمونه 2"},
                           .source = "A_Tozie",
                           .keyColumn = "Code_TZ"};
    return list;
}

}

// A list function written above takes effect only once it is called here. The definitions are
// built anew at each call.
QList<ListDefinition> MdlZSH_Norel_Care()
{
    return {doctors(),  institutions(),      doctorLetters(),           institutionLetters(), loans(),
            sponsors(), sponsorLinks(),      sponsorPayments(),         admissions(),         applicantInvestigations(),
            pensionDeductions(), pensionFactors(), requests(),          distributionVisits()};
}
