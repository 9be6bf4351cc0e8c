// What benefactors give: cash donations (43), cheque receipts (49), goods donations (41) and
// pledges (58). Lists 43, 49 and 41 show status 1 only: a record sent to the accounting database
// (3) is never listed. List 58 shows every pledge of state 1 or more, coloured by its state, and
// records the outcome of the chosen one with its three state buttons.
#include "core/payment_ids.h"
#include "forms_common/edit_keys.h"
#include "lists/definitions/definitions.h"
#include "lists/definitions/velmaris_common.h"
#include "lists/list_services.h"
#include "lists/list_window.h"
#include "print_rows/cash_receipt_rows.h"
#include "print_rows/cheque_receipt_rows.h"
#include "print_rows/goods_note_rows.h"

#include <QPushButton>

// Definitions are written with designated initializers; the members they leave out are meant empty.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {

using Velmaris::cashierName;
using Velmaris::partyColumns;
using Velmaris::partyJoins;
using Velmaris::partySearch;
using Velmaris::rowNumber;

// List 43: the cash donations.
ListDefinition cashDonations()
{
    ListDefinition list;
    list.number = 43;
    list.columns = QList<GridColumn>{
                       {"N.Code_N", {}, 0, Key},
                       {"N.Matn", "توضيحات", 0.2},
                       {cashierName("S"), "صندوقدار", 0.1},
                       {"H.Name_K_SetN", "حساب", 0.13},
                       {"N.Price", "مبلغ", 0.09, Amount},
                       {"N.Date_N", "تاريخ", 0.1, NumberFont},
                   }
                   + partyColumns("N", 0.18, 0.07, Bold)
                   + QList<GridColumn>{
                       {"N.Code_N", "رسيد", 0.05, NumberFont},
                       rowNumber(0.05),
                   };
    list.fontColumns = 3;
    list.from = "B_Naghd N INNER JOIN K_SetN H ON N.ID_K_SetN = H.ID_K_SetN" + partyJoins("N")
                + " INNER JOIN B_Kelvash S ON N.Code_SN = S.Code_SN LEFT JOIN KN_X1 ON N.ID_KN_X1 = KN_X1.ID_KN_X1";
    list.status = "N.BGN";
    list.orderBy = "N.Code_N";
    list.search = QList<SearchField>{{"N.Code_N", "شماره رسيد", true}} + partySearch("N")
                  + QList<SearchField>{
                      {"N.Date_N", "تاريخ"},
                      {"N.Price", "مبلغ", true},
                      {"H.Name_K_SetN", "حساب"},
                      {cashierName("S"), "صندوقدار"},
                      {"N.Matn", "توضيحات"},
                      Velmaris::cashExtraSearch(),
                  };
    list.table = "B_Naghd";
    list.key = "Code_N";
    list.editor = {.form = "frm_B_Naghd", .key = &g_Edit_B_Naghd, .checkRight = true};
    list.remove = ListDelete{.prefix = " رسيد نقدي شماره ", .levelCheck = true};
    list.print = ListPrint{.title = "دريافت كمك نقدي از ولمارين",
                           .layouts = {"K_R_Naghd"},
                           .source = Velmaris::CashReceiptRows,
                           .keyColumn = "Code_N"};
    return list;
}

// List 49: the cheque receipts, one row per receipt with the sum of its cheques; a receipt
// without cheques is not listed. The user's conditions stand in the HAVING clause, beside the
// sum; the extra field's name is grouped so that it can stand there too.
ListDefinition chequeReceipts()
{
    ListDefinition list;
    list.number = 49;
    list.columns = QList<GridColumn>{
                       {"K_Check.Code_Ch", {}, 0, Key},
                       {"K_Check.Matn", "توضيحات", 0.39},
                       {"SUM(K_Check_Dtl.Price)", "مبلغ", 0.1, Amount},
                       {"K_Check.Date_Ch", "تاريخ", 0.1, NumberFont},
                   }
                   + partyColumns("K_Check", 0.15, 0.09, Bold)
                   + QList<GridColumn>{
                       {"K_Check.Code_Ch", "رسيد", 0.09, NumberFont},
                       rowNumber(0.05),
                   };
    list.fontColumns = 3;
    list.from = "K_Check INNER JOIN K_Check_Dtl ON K_Check.Code_Ch = K_Check_Dtl.Code_Ch" + partyJoins("K_Check")
                + " LEFT JOIN KN_X1 ON K_Check.ID_KN_X1 = KN_X1.ID_KN_X1";
    list.status = "K_Check.BGN";
    list.groupBy = "K_Check.Code_Ch, K_Check.Matn, K.Name_K, K.Fame_K, KM.Name_KM, KM.Fame_KM, K_Check.Code_K, "
                   "K_Check.Code_KM, K_Check.Date_Ch, K_Check.BGN, KN_X1.Name_KN_X1";
    list.filtersInHaving = true;
    list.orderBy = "K_Check.Code_Ch";
    list.search = QList<SearchField>{{"K_Check.Code_Ch", "شماره رسيد", true}} + partySearch("K_Check")
                  + QList<SearchField>{
                      {"K_Check.Date_Ch", "تاريخ"},
                      {"SUM(K_Check_Dtl.Price)", "مبلغ", true},
                      {"K_Check.Matn", "توضيحات"},
                      Velmaris::cashExtraSearch(),
                  };
    list.table = "K_Check";
    list.key = "Code_Ch";
    list.lines = ListLines{"K_Check_Dtl", "ID_Check", "Code_Ch",
                           {"SN_Ch", "Date_SC", "Hesab_Ch", "Bank_Ch", "Matn", "Price", "ID_K_Setn", "Horof"}};
    list.editor = {.form = "frm_K_Check", .key = &g_Edit_K_Check};
    list.remove = ListDelete{.prefix = " چك شماره ", .column = 6, .levelCheck = true};
    list.print = ListPrint{.title = "رسيد دريافت چك",
                           .layouts = {"K_R_Check"},
                           .source = Velmaris::ChequeReceiptRows,
                           .keyColumn = "Code_Ch"};
    return list;
}

// List 41: the goods donated by benefactors, every note of status 1 whatever the row limit; a
// note is opened in the goods-note window of the warehouse.
ListDefinition goodsDonations()
{
    constexpr qint32 DonatedGoods = 1;
    ListDefinition list;
    list.number = 41;
    list.width = 13000;
    list.columns = QList<GridColumn>{
                       {"A_Faktor.Code_F", {}, 0, Key},
                       {"A_Faktor.Matn", "توضيحات", 0.375},
                       {"Sum_Faktor(A_Faktor.Code_F)", "مبلغ كل", 0.1, Amount | NumberFont},
                       {"A_Faktor.Date_F", "تاريخ", 0.11, NumberFont},
                   }
                   + partyColumns("A_Faktor", 0.2, 0.075, Bold)
                   + QList<GridColumn>{
                       {"A_Faktor.Code_F", "حواله", 0.05, NumberFont},
                       rowNumber(0.06),
                   };
    list.fontColumns = 3;
    list.from = "A_Faktor" + partyJoins("A_Faktor");
    list.status = "A_Faktor.BGN";
    list.orderBy = "A_Faktor.Code_F";
    list.rowLimit = false;
    list.search = QList<SearchField>{{"A_Faktor.Code_F", "شماره حواله", true}} + partySearch("A_Faktor")
                  + QList<SearchField>{
                      {"A_Faktor.Date_F", "تاريخ"},
                      {"Sum_Faktor(A_Faktor.Code_F)", "مبلغ كل", true},
                      {"A_Faktor.Matn", "توضيحات"},
                  };
    list.table = "A_Faktor";
    list.key = "Code_F";
    list.editor = {.open = [](frm_Z_SH& window, qint32 key) {
                       listServices().anbarOpenList(&window, DonatedGoods, key == 0 ? -1 : key);
                   },
                   .available = [] { return bool(listServices().anbarOpenList); }};
    // No reference takes a note's lines with it.
    list.lines = GoodsNoteLines;
    list.remove = ListDelete{.prefix = " حواله شماره ",
                             .levelCheck = true,
                             .alsoRemoves = {"DELETE FROM A_FFaktor WHERE Code_F = ?"}};
    list.print = ListPrint{.title = "قبض رسيد كالاهاي اهدايي",
                           .layouts = {"K_Faktor", "K_Faktor1", "K_Faktor2"},
                           .kinds = {"حواله نمونه 1", "حواله نمونه 2", "حواله نمونه 3"},
                           .source = Velmaris::GoodsNoteRows,
                           .keyColumn = "Code_F"};
    return list;
}

// The pledge states the list shows and the three buttons write (Noe_Ghabz gives the texts).
namespace Pledge {
constexpr qint16 Revisit = 2;
constexpr qint16 Collected = 9;
constexpr qint16 NotPaid = 10;
}

// A row's colour by its state text: issued rows stay plain, every text but the three named is
// "not paid".
std::optional<QColor> pledgeColour(const QString& state)
{
    if (state == QStringLiteral("صدوري"))
        return std::nullopt;
    if (state == QStringLiteral("وصولي"))
        return QColor(210, 223, 230);
    if (state == QStringLiteral("مراجعه مجدد"))
        return QColor(100, 141, 145);
    return QColor(0, 255, 0);
}

// A state button: the chosen pledge takes the state, dated with the window's date box; the list
// refills when it did.
std::function<void(frm_Z_SH&)> recordState(qint16 state)
{
    return [state](frm_Z_SH& list) {
        if (MdlZSH_Velmaris_SetBedehiStatus(Velmaris::chosenKey(list), state, list.Z_Date[0]->Text()))
            list.SMA(false);
    };
}

// List 58: the pledges. The archive box switches only the buttons: both of its states list
// every pledge of state 1 or more.
ListDefinition pledges()
{
    ListDefinition list;
    list.number = 58;
    list.archiveBox = true;
    list.dateBox = true;
    // Nothing prints for a pledge: the print button is shown, never enabled.
    list.buttons = {{ListButton::BGN, true, "اعلام وصول"}, {ListButton::Print, true}};
    list.columns = QList<GridColumn>{
                       {"N.Code_B", {}, 0, Key},
                       {"Noe_Ghabz(N.BGN)", "وضعيت", 0.09},
                       {"N.Matn2", "توضيحات", 0.1},
                       {"N.Matn", "بابت", 0.1},
                       {"S.Name_K_NBedehi", "نوع تعهد", 0.1},
                       {"H.Name_K_SetN", "حساب", 0.08},
                       {"N.Price", "مبلغ", 0.09, Amount},
                       {"N.Date_B", "تاريخ", 0.1, NumberFont},
                   }
                   + partyColumns("N", 0.15, 0.07, Bold)
                   + QList<GridColumn>{
                       {"N.Code_B", "رسيد", 0.05, NumberFont},
                       rowNumber(0.05),
                   };
    list.fontColumns = 3;
    list.rowColourColumn = 1;
    list.rowColour = &pledgeColour;
    list.from = "K_Bedehi N INNER JOIN K_SetN H ON N.ID_K_SetN = H.ID_K_SetN" + partyJoins("N")
                + " INNER JOIN K_NBedehi S ON N.ID_K_NBedehi = S.ID_K_NBedehi";
    list.where = "N.BGN >= 1";
    list.orderBy = "N.Code_B";
    list.search = QList<SearchField>{{"N.Code_B", "شماره رسيد", true}} + partySearch("N")
                  + QList<SearchField>{
                      {"N.Date_B", "تاريخ"},
                      {"N.Price", "مبلغ", true},
                      {"H.Name_K_SetN", "حساب"},
                      {"S.Name_K_NBedehi", "نوع تعهد"},
                      {"N.Matn", "بابت"},
                      {"N.Matn2", "توضيحات"},
                      {"Noe_Ghabz(N.BGN)", "وضعيت"},
                      Velmaris::paymentIdSearch(MDL_PayId_Bedehi(true, "N.")),
                  };
    list.table = "K_Bedehi";
    list.key = "Code_B";
    list.editor = {.form = "frm_K_Bedehi", .key = &g_Edit_K_Bedehi};
    list.remove = ListDelete{.prefix = " تعهد شماره ", .levelCheck = true};
    list.hooks.archiveButton = recordState(Pledge::Collected);
    // Revisit asks even without a row (the key read is then 0 and nothing changes); not paid
    // needs one.
    ListFollowUp revisit{ListButton::Peyvast, "مراجعه مجدد", recordState(Pledge::Revisit)};
    revisit.needsRow = false;
    list.followUps = {revisit, {ListButton::Diabet, "عدم پرداخت", recordState(Pledge::NotPaid)}};
    return list;
}

}  // namespace

QList<ListDefinition> MdlZSH_Velmaris_Donations()
{
    return {cashDonations(), chequeReceipts(), goodsDonations(), pledges()};
}
