// The aid side's files and what is given to them: the aid-recipient files (10) and a file's
// family members (11), the investigators (12), cash aid (23), goods issue notes (21, and 33 for
// those no longer active), goods baskets (22), cheques (28), investigations (20), allocated credit
// (26) and services (27). New and Edit open the warehouse's goods note for 21 and 22 and the
// cash-donation window, on a new donation, for 23.
#include "core/globals.h"
#include "db/person_name.h"
#include "forms_common/input_helpers.h"
#include "lists/definitions/definitions.h"
#include "lists/definitions/suite_lists.h"
#include "lists/list_services.h"
#include "lists/list_window.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTableView>
#include <cmath>

// Definitions are written with designated initializers; the members they leave out are meant empty.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {

using SuiteLists::constantColumn;
using SuiteLists::rowColumn;

const QString NorelMemberName = MDL_Name_Sql({"M_Afrad.Name_AM", "M_Afrad.Fame_AM"});

qint32 chosenKey(const frm_Z_SH& list)
{
    return MDL_Whole_Int32(std::trunc(list.currentNumber(0))).value_or(0);
}

// What a file's record card prints: the file with its look-ups and address, its head's first name
// and surname, the size of the family and the names linked to it. A file without a street or a
// member still prints.
QString fileCard()
{
    return QStringLiteral(
        "SELECT M.*, H.Name_AM AS Name_M, H.Fame_AM AS Fame_M, Num_Afrad(M.Code_M, 1) AS Num_Afrad, "
        "Get_MXM(M.Code_M) AS MXM, Get_Add(M.ID_AKx, M.P_ADD) AS Address, K.Name_M_Khadamat, N.Name_M_Sahm, "
        "P.Name_M_Parvandeh, E.Name_M_Elat FROM M_Norel M "
        "LEFT JOIN M_Afrad H ON H.Code_AM = (SELECT F.Code_AM FROM M_Afrad F WHERE F.Code_M = M.Code_M "
        "ORDER BY CASE WHEN F.ID_M_Nesbat = 1 THEN 0 ELSE 1 END, F.Code_AM LIMIT 1) "
        "LEFT JOIN M_Khadamat K ON M.ID_M_Khadamat = K.ID_M_Khadamat LEFT JOIN M_Sahm N ON M.ID_M_Sahm = N.ID_M_Sahm "
        "LEFT JOIN M_Parvandeh P ON M.ID_M_Parvandeh = P.ID_M_Parvandeh LEFT JOIN M_Elat E ON M.ID_M_Elat = E.ID_M_Elat");
}

// The number of the file's members, handed to its record card as its text.
std::optional<QString> familySize(Connection& con, qint64 file)
{
    Recordset rs;
    if (!MDL_Open_Recordset(rs, con, QStringLiteral("SELECT Num_Afrad(CAST(? AS INTEGER), 1)"), RecordsetMode::Read, {file}))
        return std::nullopt;
    return QString::number(rs.eof() ? 0 : rs.value(0).toLongLong());
}

// List 10: the aid-recipient files. Enter on a file copies its members for this run and lists
// them (list 11); investigations lists the file's investigations.
ListDefinition files()
{
    const QString address = QStringLiteral("Get_Add(M.ID_AKx, M.P_ADD)");
    const QString family = QStringLiteral("Num_Afrad(M.Code_M, 1)");
    const QString head = QStringLiteral("Name_Norel(M.Code_M)");
    ListDefinition list;
    list.number = 10;
    list.archiveBox = true;
    list.columns = {
        {"M.Code_M", {}, 0, Key},
        {"M.Matn", "توضيحات"},
        {address, "آدرس", 0.338},
        {family, "عائله", 0.04, NumberFont},
        {"P.Name_M_Parvandeh", "پرونده", 0.09},
        {"K.Name_M_Khadamat", "خدمات", 0.09},
        {"E.Name_M_Elat", "علت", 0.1},
        {"N.Name_M_Sahm", "سهم", 0.05},
        {head, "نام سرپرست", 0.17, Bold},
        {"M.Code_M", "كد پرونده", 0.06, NumberFont},
        rowColumn(0.04),
    };
    list.from = "M_Norel M INNER JOIN M_Khadamat K ON M.ID_M_Khadamat = K.ID_M_Khadamat"
                " INNER JOIN M_Sahm N ON M.ID_M_Sahm = N.ID_M_Sahm"
                " INNER JOIN M_Parvandeh P ON M.ID_M_Parvandeh = P.ID_M_Parvandeh"
                " INNER JOIN M_Elat E ON M.ID_M_Elat = E.ID_M_Elat";
    list.status = "M.BGN";
    list.orderBy = "M.Code_M";
    // Slot 9 is empty and slots 10 to 12 are the files' user fields, captioned by settings this
    // program never sets: all four are shown empty and never searched.
    list.search = {
        {"M.Code_M", "كد پرونده", true},
        {head, "نام سرپرست"},
        {"N.Name_M_Sahm", "سهم"},
        {"E.Name_M_Elat", "علت تحت پوشش"},
        {"K.Name_M_Khadamat", "نوع خدمات"},
        {"P.Name_M_Parvandeh", "نوع پرونده"},
        {family, "تعداد عائله"},
        {address, "آدرس"},
        {"M.Matn", "توضيحات"},
        {},
        {},
        {},
        {},
    };
    list.table = "M_Norel";
    list.key = "Code_M";
    list.print = ListPrint{.title = "كارتكس مشخصات مددجويان",
                           .layouts = {"M_Kardex"},
                           .source = fileCard(),
                           .keyColumn = "Code_M",
                           .launch = PrintLaunch::WithDialog,
                           .readText = familySize};
    list.sms = ListSms{.lookupTable = "M_Norel", .lookupKey = "Code_M", .audience = 13};
    // The files are edited by the suite's aid program: New and Edit open nothing and leave the
    // file key as they found none.
    list.editor = {.open = [](frm_Z_SH&, qint32) { g_Edit_M_Norel = 0; }};
    // A file whose members, aid or letters are still recorded stays.
    list.remove = ListDelete{.prefix = " پرونده شماره ",
                             .namedBy = {"M_Afrad.Code_M", "MM_Emkan.Code_M", "MM_MXM.Code_M", "M_Naghd.Code_M",
                                         "A_Faktor.Code_M", "M_Check.Code_M", "M_Tahghigh.Code_M", "M_Etebar.Code_M",
                                         "KH_Khadamat.Code_M", "D_Moarefi.Code_M", "M_Moarefi.Code_M", "G_Vam.Code_M",
                                         "M_Hami_E.Code_M", "M_HG_Kasr.Code_M", "M_Darkhast.Code_M", "A_Tozie.Code_M",
                                         "M_Dyabet.Code_M", "M_Peyvast.Code_M"}};
    list.reactivate = "BGM = 1, BGN = 1";
    list.followUps = {SuiteLists::fileInvestigations(0)};
    list.hooks.afterFill = [](frm_Z_SH& window) { window.MSH->setColumnHidden(1, true); };
    list.hooks.enter = [](frm_Z_SH& window) {
        constexpr int Members = 11;
        g_Edit_M_Norel = chosenKey(window);
        if (!Ins_Afrad(g_Edit_M_Norel) || g_Edit_M_Norel <= 0)
            return;
        g_Is_Save = false;
        MDL_Open_List(&window, Members, false, 1);
        if (g_Is_Save)
            window.SMA(false);
    };
    return list;
}

// List 11: family members; as a picker every member, otherwise this run's copy of the file
// chosen in list 10 (Ins_Afrad).
ListDefinition members()
{
    ListDefinition list;
    list.number = 11;
    list.width = 13000;
    list.height = 7500;
    list.columns = {
        {"Code_AM", {}, 0, Key},
        {"Matn", "توضيحات", 0.19},
        {"Name_M_Vaziat", "وضعيت", 0.08},
        {"Name_M_Tahsilat", "تحصيلات", 0.08},
        {"Name_M_Jesm", "سلامت", 0.08},
        {"Name_M_Sahm", "سهم", 0.08},
        {"Name_Jens", "جنسيت", 0.05},
        {"Name_M_Nesbat", "نسبت", 0.08},
        {"Date_T", "تاريخ تولد", 0.09, NumberFont},
        {MDL_Name_Sql({"Name_AM", "Fame_AM"}), "نام و نام خانوادگي", 0.15},
        {"Code_M", "پرونده", 0.05},
        rowColumn(0.04),
    };
    list.from = "V_M_tmp_Afrad";
    list.where = "Code_AM > 0";
    list.orderBy = "Code_AM, ID_M_Nesbat";
    // Slots 10 and 11 are the members' user fields: shown empty, never searched.
    list.search = {
        {"Code_M", "كد پرونده", true},
        {MDL_Name_Sql({"Name_AM", "Fame_AM"}), "نام و نام خانوادگي"},
        {"Date_T", "تاريخ تولد"},
        {"Name_M_Nesbat", "نسبت"},
        {"Name_Jens", "جنسيت"},
        {"Name_M_Sahm", "سهم"},
        {"Name_M_Jesm", "سلامت"},
        {"Name_M_Tahsilat", "تحصيلات"},
        {"Name_M_Vaziat", "وضعيت"},
        {"Matn", "توضيحات"},
        {},
        {},
    };
    // Outside a picker the rows are this run's copy of the members; Delete removes a member from
    // that copy only, never from another run's.
    list.table = "tmp_Afrad";
    list.key = "Code_AM";
    list.remove = ListDelete{.statement = "DELETE FROM tmp_Afrad WHERE Code_AM = ? AND ID_SYS = ? AND ID_WS = ?",
                             .column = 9,
                             .moreValues = [] { return QVariantList{g_Start_Sec, g_ID_Sys}; }};
    // The diabetes records and attachments are kept by the suite's aid program.
    list.followUps = {SuiteLists::shownDisabled(ListButton::Diabet), SuiteLists::shownDisabled(ListButton::Peyvast)};
    list.hooks.shape = [](const frm_Z_SH& window, ListDefinition& shaped) {
        if (window.IS_Select)
            shaped.from = "V_M_Afrad";
    };
    list.hooks.settings = [](frm_Z_SH& window) { window.cmdDelete->setEnabled(!window.IS_Select); };
    list.hooks.conditions = [](const frm_Z_SH& window, ListFilter& own) {
        if (window.IS_Select)
            return;
        own << FilterTerm{QStringLiteral("ID_SYS"), FilterOp::Equal, {g_Start_Sec}}
            << FilterTerm{QStringLiteral("ID_WS"), FilterOp::Equal, {g_ID_Sys}};
    };
    return list;
}

// List 12: the investigators who visit the files.
ListDefinition investigators()
{
    ListDefinition list;
    list.number = 12;
    list.width = 10000;
    list.height = 7500;
    list.archiveBox = true;
    list.columns = {
        {"Code_MH", {}, 0, Key},
        {"Mobile", "تلفن همراه", 0.2, NumberFont},
        {"Tel", "تلفن", 0.15, NumberFont},
        {"Name_MH", "نام محقق", 0.4, Bold},
        {"Code_MH", "كد محقق", 0.1},
        rowColumn(0.11),
    };
    list.from = "M_Mohaghegh";
    list.status = "BGN";
    list.orderBy = "Code_MH";
    list.rowLimit = false;
    list.search = {
        {"Code_MH", "كد محقق", true},
        {"Name_MH", "نام محقق"},
        {"Tel", "تلفن"},
        {"Mobile", "همراه"},
    };
    list.table = "M_Mohaghegh";
    list.key = "Code_MH";
    list.remove = ListDelete{.prefix = "محقق كد "};
    list.reactivate = "BGN = 1";
    list.sms = ListSms{.numberColumn = 1};
    return list;
}

// List 23: the cash aid paid to the files.
ListDefinition cashAid()
{
    ListDefinition list;
    list.number = 23;
    list.buttons = {{ListButton::Print, true}};
    list.columns = {
        {"Code_N", {}, 0, Key},
        {"Matn", "توضيحات", 0.23},
        {"Name_M_SetN", "حساب", 0.15},
        {"Price", "مبلغ", 0.12, Amount},
        {"Date_N", "تاريخ", 0.1, NumberFont},
        {"Name_Norel", "نام سرپرست", 0.2, Bold},
        {"Code_M", "كد مددجو", 0.07},
        {"Code_N", "رسيد", 0.05},
        rowColumn(0.05),
    };
    list.fontColumns = 3;
    list.from = "V_M_Naghd";
    list.status = "BGN";
    list.orderBy = "Code_N";
    list.search = {
        {"Code_N", "شماره رسيد", true},
        {"Code_M", "كد پرونده", true},
        {"Name_Norel", "نام سرپرست"},
        {"Date_N", "تاريخ"},
        {"Price", "مبلغ", true},
        {"Name_M_SetN", "حساب"},
        {"Matn", "توضيحات"},
    };
    // The rows are the aid payments (M_Naghd): Print and Delete act on the payment the row shows,
    // never on a benefactor's cash donation of the same number.
    list.table = "M_Naghd";
    list.key = "Code_N";
    list.print = ListPrint{.title = "پرداخت كمك نقدي به مددجويان",
                           .layouts = {"M_R_Naghd"},
                           .source = "V_M_Naghd",
                           .keyColumn = "Code_N"};
    list.editor = {.form = "frm_B_Naghd", .key = &g_Edit_B_Naghd, .checkRight = true, .newOnly = true};
    list.remove = ListDelete{.prefix = " رسيد نقدي شماره "};
    return list;
}

// Lists 21 and 33: goods issue notes to the files with their number of lines; a note without
// lines is not listed. The number of lines is searchable: the user's conditions stand in the
// HAVING clause.
ListDefinition goodsNotes(int number)
{
    const QString lines = QStringLiteral("COUNT(A_FFaktor.ID_FF)");
    const QString family = QStringLiteral("Num_Afrad(A_Faktor.Code_M, 1)");
    const QString head = QStringLiteral("Name_Norel(A_Faktor.Code_M)");
    ListDefinition list;
    list.number = number;
    list.width = 13000;
    list.columns = {
        {"A_Faktor.Code_F", {}, 0, Key},
        {"A_Faktor.Matn", "توضيحات", 0.355},
        {lines, "تعداد اقلام", 0.06, NumberFont},
        {"A_Faktor.Date_F", "تاريخ", 0.11, NumberFont},
        {family, "عائله", 0.06, NumberFont},
        {head, "نام سرپرست", 0.2, Bold},
        {"A_Faktor.Code_M", "كد مددجو", 0.075},
        {"A_Faktor.Code_F", "حواله", 0.05},
        rowColumn(0.06),
    };
    list.fontColumns = 3;
    list.from = "A_Faktor INNER JOIN A_FFaktor ON A_Faktor.Code_F = A_FFaktor.Code_F";
    list.groupBy = "A_Faktor.Code_F, A_Faktor.Matn, A_Faktor.Date_F, A_Faktor.Code_M";
    list.filtersInHaving = true;
    list.orderBy = "A_Faktor.Code_F";
    list.search = {
        {"A_Faktor.Code_F", "شماره حواله", true},
        {"A_Faktor.Code_M", "كد پرونده", true},
        {head, "نام سرپرست"},
        {family, "عائله", true},
        {"A_Faktor.Date_F", "تاريخ"},
        {lines, "تعداد اقلام", true},
        {"A_Faktor.Matn", "توضيحات"},
    };
    list.table = "A_Faktor";
    list.key = "Code_F";
    return list;
}

// The warehouse's goods note of a kind: New a new note, Edit the chosen one. After Edit the note
// kind is left at `kindAfterEdit` where one is given.
ListEditor goodsNoteEditor(qint32 kind, std::optional<qint32> kindAfterEdit = std::nullopt)
{
    return {.open = [kind, kindAfterEdit](frm_Z_SH& window, qint32 key) {
                if (listServices().anbarOpenList)
                    listServices().anbarOpenList(&window, kind, key == 0 ? -1 : key);
                if (key != 0 && kindAfterEdit)
                    g_Havale_Mode = *kindAfterEdit;
            },
            .available = [] { return bool(listServices().anbarOpenList); }};
}

constexpr qint32 IssueNote = 2;

ListDefinition goodsIssued()
{
    ListDefinition list = goodsNotes(21);
    list.archiveBox = true;
    list.status = "A_Faktor.BGN";
    list.buttons = {{ListButton::BGN, false}};
    list.print = ListPrint{.title = "حواله كمك غير نقدي به مددجويان",
                           .layouts = {"M_Faktor", "M_Faktor1", "M_Faktor2"},
                           .kinds = {"حواله نمونه 1", "حواله نمونه 2", "حواله نمونه 3"},
                           .source = "V_A_Faktor",
                           .keyColumn = "Code_F"};
    list.editor = goodsNoteEditor(IssueNote);
    // No reference takes a note's lines with it.
    list.lines = GoodsNoteLines;
    list.remove = ListDelete{.prefix = " حواله شماره ", .alsoRemoves = {"DELETE FROM A_FFaktor WHERE Code_F = ?"}};
    list.reactivate = "BGN = 1";
    // The archive and re-activate buttons are shown by the archive box and never pressed; the
    // archived notes are not edited, added to or deleted.
    list.hooks.settings = [](frm_Z_SH& window) {
        window.cmdBGN->setEnabled(false);
        window.cmdActive->setEnabled(false);
        const bool archived = window.CheBox[0]->isChecked();
        for (QPushButton* button : {window.cmdEdit, window.cmdNew, window.cmdDelete})
            button->setVisible(!archived);
    };
    return list;
}

ListDefinition goodsNoLongerActive()
{
    ListDefinition list = goodsNotes(33);
    list.where = "A_Faktor.BGN <> 1";
    list.buttons = {{ListButton::Edit, false}, {ListButton::New, false}, {ListButton::Delete, false}, {ListButton::BGN, false}};
    list.hooks.settings = [](frm_Z_SH& window) {
        window.cmdBGN->setEnabled(false);
        window.cmdActive->setEnabled(false);
    };
    return list;
}

// List 22: goods baskets.
ListDefinition baskets()
{
    constexpr qint32 BasketNote = 3;
    ListDefinition list;
    list.number = 22;
    list.width = 10000;
    list.columns = {
        {"Code_Sb", {}, 0, Key},
        {"Matn", "توضيحات", 0.375},
        {"ID_U", "كاربر", 0.12, NumberFont},
        {"Date_Sb", "تاريخ", 0.15, NumberFont},
        {"Name_Sb", "عنوان سبد", 0.2, Bold},
        {"Code_Sb", "كد سبد", 0.075},
        rowColumn(0.05),
    };
    list.fontColumns = 3;
    list.from = "A_Sabad";
    list.status = "BGN";
    list.orderBy = "Code_Sb";
    list.rowLimit = false;
    list.search = {
        {"Code_Sb", "كد سبد", true},
        {"Name_Sb", "عنوان سبد"},
        {"Date_Sb", "تاريخ"},
        {"Matn", "توضيحات"},
    };
    list.table = "A_Sabad";
    list.key = "Code_Sb";
    // Editing a basket leaves the note window set to issue notes.
    list.editor = goodsNoteEditor(BasketNote, IssueNote);
    list.remove = ListDelete{.prefix = " سبد شماره "};
    return list;
}

// List 28: cheques paid to the files; the file code is found by the digits it holds.
ListDefinition cheques()
{
    const QString head = QStringLiteral("Name_Norel(M_Check.Code_M)");
    ListDefinition list;
    list.number = 28;
    list.columns = {
        {"M_Check.Code_Ch", {}, 0, Key},
        {"M_Check.Matn", "توضيحات", 0.19},
        {"M_Check.Date_SC", "سررسيد", 0.1, NumberFont},
        {"M_Check.SN_Ch", "سريال چك", 0.1, NumberFont},
        {"M_Check.Price", "مبلغ", 0.1, Amount},
        {"M_Check.Date_Ch", "تاريخ", 0.1, NumberFont},
        {head, "نام سرپرست", 0.15, Bold},
        {"M_Check.Code_M", "كد پرونده", 0.09},
        {"M_Check.Code_Ch", "رسيد", 0.09},
        rowColumn(0.05),
    };
    list.fontColumns = 3;
    list.from = "M_Check INNER JOIN M_SetN ON M_Check.ID_M_SetN = M_SetN.ID_M_SetN";
    list.status = "M_Check.BGN";
    list.orderBy = "M_Check.Code_Ch";
    list.search = {
        {"M_Check.Code_Ch", "كد رسيد", true},
        {"M_Check.Code_M", "كد پرونده"},
        {head, "نام سرپرست"},
        {"M_Check.Date_Ch", "تاريخ"},
        {"M_Check.Price", "مبلغ", true},
        {"M_Check.SN_Ch", "سريال چك", true},
        {"M_Check.Date_SC", "تاريخ سررسيد"},
        {"M_Check.Matn", "توضيحات"},
    };
    list.table = "M_Check";
    list.key = "Code_Ch";
    list.print = ListPrint{.title = "رسيد پرداخت چك", .layouts = {"M_R_Check"}, .source = "M_Check", .keyColumn = "Code_Ch"};
    list.remove = ListDelete{.prefix = " چك شماره "};
    return list;
}

// List 20: investigations of the files; lists 10 and 29 open it on one file.
ListDefinition investigations()
{
    ListDefinition list;
    list.number = 20;
    list.width = 12000;
    list.buttons = {{ListButton::BGN, false}};
    list.columns = {
        {"M_Tahghigh.Code_MG", {}, 0, Key},
        {"M_Tahghigh.Tahghigh", "توضيحات", 0.25},
        {NorelMemberName, "نام مددجو", 0.19},
        {"M_Tahghigh.Code_M", "پرونده مددجو", 0.06, NumberFont},
        {"M_Tahghigh.Date_MG", "تاريخ", 0.1, NumberFont},
        {"M_MG.Name_M_MG", "نوع", 0.13, Bold},
        {"M_Mohaghegh.Name_MH", "محقق", 0.13},
        {"M_Tahghigh.Code_MG", "شماره", 0.06},
        rowColumn(0.05, "''"),
    };
    list.from = "M_Tahghigh INNER JOIN M_Mohaghegh ON M_Tahghigh.Code_MH = M_Mohaghegh.Code_MH"
                " INNER JOIN M_Afrad ON M_Tahghigh.Code_AM = M_Afrad.Code_AM"
                " INNER JOIN M_MG ON M_Tahghigh.ID_M_MG = M_MG.ID_M_MG";
    list.status = "M_Tahghigh.BGN";
    list.orderBy = "M_Tahghigh.Code_MG";
    list.rowLimit = false;
    list.search = {
        {"M_Tahghigh.Code_MG", "شماره", true},
        {"M_Mohaghegh.Name_MH", "نام محقق"},
        {"M_MG.Name_M_MG", "نوع"},
        {"M_Tahghigh.Date_MG", "تاريخ"},
        {"M_Tahghigh.Code_M", "پرونده مددجو", true},
        {NorelMemberName, "نام مددجو"},
        {"M_Tahghigh.Tahghigh", "توضيحات"},
    };
    list.table = "M_Tahghigh";
    list.key = "Code_MG";
    list.remove = ListDelete{.prefix = " تحقيقات شماره "};
    return list;
}

// List 26: credit allocated to family members.
ListDefinition credit()
{
    ListDefinition list;
    list.number = 26;
    list.width = 12000;
    list.buttons = {{ListButton::BGN, false}};
    list.columns = {
        {"M_Etebar.Code_ET", {}, 0, Key},
        {"M_Etebar.Matn", "توضيحات", 0.25},
        {NorelMemberName, "نام مددجو", 0.19, Bold},
        {"M_Etebar.Code_M", "پرونده مددجو", 0.06, NumberFont},
        {"M_Etebar.Date_ET", "تاريخ", 0.1, NumberFont},
        {"M_Etebar.Price", "مبلغ تخصيصي", 0.13, Amount},
        {"M_Mohaghegh.Name_MH", "محقق", 0.13},
        {"M_Etebar.Code_ET", "شماره", 0.06},
        rowColumn(0.05, "''"),
    };
    list.from = "M_Etebar INNER JOIN M_Mohaghegh ON M_Etebar.Code_MH = M_Mohaghegh.Code_MH"
                " INNER JOIN M_Afrad ON M_Etebar.Code_AM = M_Afrad.Code_AM";
    list.status = "M_Etebar.BGN";
    list.orderBy = "M_Etebar.Code_ET";
    list.rowLimit = false;
    list.search = {
        {"M_Etebar.Code_ET", "شماره رسيد", true},
        {"M_Mohaghegh.Name_MH", "نام محقق"},
        {"M_Etebar.Price", "مبلغ تخصيصي", true},
        {"M_Etebar.Date_ET", "تاريخ"},
        {"M_Etebar.Code_M", "كد پرونده", true},
        {NorelMemberName, "نام مددجو"},
        {"M_Etebar.Matn", "توضيحات"},
    };
    list.table = "M_Etebar";
    list.key = "Code_ET";
    list.remove = ListDelete{.prefix = " اعتبار شماره ", .column = 7};
    return list;
}

// List 27: services given to family members, whatever their status, with the total of their
// lines; the user's conditions stand in the HAVING clause, so the total is searchable.
ListDefinition services()
{
    const QString total = QStringLiteral("SUM(KH_Khadamat_DTL.Price * KH_Khadamat_DTL.NUM)");
    const QString& member = NorelMemberName;
    ListDefinition list;
    list.number = 27;
    list.caption = "ثبت فاكتور خدمات";
    list.width = 14000;
    list.buttons = {{ListButton::Print, true}, {ListButton::BGN, false}, {ListButton::Active, false}};
    list.columns = {
        {"KH_Khadamat.Code_KH", "كد", 0, Key},
        {"KH_Khadamat.BABAT", "توضيحات", 0.34},
        {"KH_Khadamat.Date_KH", "تاريخ", 0.1, NumberFont},
        {"M_SetN.Name_M_SetN", "حساب", 0.09},
        {total, "مبلغ كل/ريال", 0.12, Amount},
        {member, "نام مددجو", 0.165},
        {"KH_Khadamat.Code_M", "كد مددجو", 0.06},
        {"KH_Khadamat.Code_KH", "شماره رسيد", 0.06},
        {"1", "رديف", 0.04, Constant},
    };
    list.fontColumns = 3;
    list.from = "KH_Khadamat INNER JOIN M_Afrad ON KH_Khadamat.Code_AM = M_Afrad.Code_AM"
                " INNER JOIN KH_Khadamat_DTL ON KH_Khadamat.Code_KH = KH_Khadamat_DTL.Code_KH"
                " INNER JOIN M_SetN ON KH_Khadamat.ID_M_SetN = M_SetN.ID_M_SetN";
    list.groupBy = "KH_Khadamat.Code_KH, KH_Khadamat.BABAT, M_Afrad.Name_AM, M_Afrad.Fame_AM, KH_Khadamat.Date_KH, "
                   "KH_Khadamat.Code_M, M_SetN.Name_M_SetN";
    list.having = "KH_Khadamat.Code_KH > 0";
    list.filtersInHaving = true;
    list.orderBy = "KH_Khadamat.Code_KH";
    list.rowLimit = false;
    list.search = {
        {"KH_Khadamat.Code_KH", "شماره رسيد", true},
        {"KH_Khadamat.Code_M", "كد مددجو", true},
        {member, "نام مددجو"},
        {total, "مبلغ كل", true},
        {"M_SetN.Name_M_SetN", "حساب"},
        {"KH_Khadamat.Date_KH", "تاريخ"},
        {"KH_Khadamat.BABAT", "توضيحات"},
    };
    list.table = "KH_Khadamat";
    list.key = "Code_KH";
    list.sms = ListSms{};
    list.remove = ListDelete{.prefix = " خدمات شماره ", .column = 7};
    return list;
}

}

QList<ListDefinition> MdlZSH_Norel_Files()
{
    return {files(),       members(),       investigators(), cashAid(), goodsIssued(), goodsNoLongerActive(),
            baskets(),     cheques(),       investigations(), credit(), services()};
}
