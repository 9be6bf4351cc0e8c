// The charity boxes (1), their emptyings (2), the box collectors (3) and the coin vouchers: coins
// taken in (4) and given out (5). New and Edit open nothing in this program; the records are
// deleted, and the archived ones brought back, from the lists.
#include "db/person_name.h"
#include "lists/definitions/definitions.h"
#include "lists/definitions/suite_lists.h"

// Definitions are written with designated initializers; the members they leave out are meant empty.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {

using SuiteLists::constantColumn;
using SuiteLists::periodText;
using SuiteLists::rowColumn;

const QString Custodian = MDL_Name_Sql({"S_KELVASH.Name_S", "S_KELVASH.Fame_S"});
const QString BoxAddress = QStringLiteral("Get_Add(S_KELVASH.ID_AKx, S_KELVASH.P_ADD, S_KELVASH.Pelak)");

// List 1: the charity boxes with their custodian, route and period.
ListDefinition boxes()
{
    ListDefinition list;
    list.number = 1;
    list.archiveBox = true;
    list.columns = {
        {"S_KELVASH.Code_S", {}, 0, Key},
        {BoxAddress, "آدرس", 0.338},
        {"S_KELVASH.Mobile", "همراه", 0.1, NumberFont},
        {"S_KELVASH.Tel", "تلفن", 0.08, NumberFont},
        {periodText("S_KELVASH.Modat"), "مدت", 0.05, NumberFont},
        {"S_Noe.Name_S_N", "نوع", 0.05},
        {"S_Mantaghe.Name_S_M", "مسير", 0.07},
        {Custodian, "نام امين صندوق", 0.17},
        {"S_KELVASH.Code_S", "كد صندوق", 0.08},
        rowColumn(0.04, "0", {}),
    };
    list.from = "S_KELVASH INNER JOIN S_Mantaghe ON S_KELVASH.ID_S_M = S_Mantaghe.ID_S_M"
                " INNER JOIN S_Noe ON S_KELVASH.ID_S_N = S_Noe.ID_S_N"
                " INNER JOIN G_Groh ON S_KELVASH.ID_G_Groh = G_Groh.ID_G_Groh"
                " LEFT JOIN S_X1 ON S_X1.ID_S_X1 = S_KELVASH.ID_S_X1";
    list.status = "S_KELVASH.BGN";
    list.orderBy = "S_KELVASH.Code_S";
    // Slots 13 and 14 are the boxes' user fields, captioned by settings this program never
    // sets: they are shown empty and never searched.
    list.search = {
        {"S_KELVASH.Code_S", "كد صندوق", true},
        {Custodian, "نام امين صندوق"},
        {"S_Mantaghe.Name_S_M", "مسير صندوق"},
        {"S_Noe.Name_S_N", "نوع صندوق"},
        {"S_KELVASH.Modat", "مدت"},
        {"S_KELVASH.Tel", "تلفن"},
        {BoxAddress, "آدرس"},
        {"S_KELVASH.Name_S_NM", "محل"},
        {"S_KELVASH.Matn", "توضيحات"},
        {"G_Groh.Name_G", "گروه"},
        {"S_KELVASH.Code_SS", "سريال صندوق", true},
        {"S_KELVASH.Mobile", "همراه"},
        {"S_KELVASH.ID_S_M", "كد مسير", true},
        {},
        {},
    };
    list.table = "S_KELVASH";
    list.key = "Code_S";
    list.remove = ListDelete{.prefix = "صندوق شماره "};
    list.reactivate = "BGN = 1";
    // The message goes to the box's custodian.
    list.sms = ListSms{.lookupTable = "S_KELVASH", .lookupKey = "Code_S", .audience = 12};
    return list;
}

// List 2: the emptyings of boxes, status 1 only whatever the archive box (which it hides).
ListDefinition emptyings()
{
    ListDefinition list;
    list.number = 2;
    list.columns = {
        {"ST.ID_S_T", {}, 0, Key},
        {"Noe_T.Name_Noe_T", "عمليات", 0.06},
        {"ST.Date_T", "تاريخ", 0.1, NumberFont},
        {"S_Tahsildar.Name_ST", "نام تحصيلدار", 0.12},
        {"ST.Ghabz", "شماره قبض", 0.05, NumberFont},
        {"ST.Price", "مبلغ", 0.1, Amount | NumberFont},
        {"SM.Name_S_M", "مسير", 0.1},
        {periodText("S.Modat"), "مدت", 0.06, NumberFont},
        {MDL_Name_Sql({"S.Name_S", "S.Fame_S"}), "نام امين صندوق", 0.2, Bold, 12},
        {"S.Code_S", "كد صندوق", 0.08, Plain, 11, "H_Titr"},
        {"ST.ID_S_T", "كد", 0.05},
        rowColumn(0.05, "0"),
    };
    list.fontColumns = 3;
    list.from = "S_Takhlie ST INNER JOIN Noe_T ON Noe_T.ID_Noe_T = ST.ID_Noe_T"
                " INNER JOIN S_KELVASH S ON S.Code_S = ST.Code_S"
                " INNER JOIN S_Tahsildar ON S_Tahsildar.Code_ST = ST.Code_ST"
                " INNER JOIN S_Mantaghe SM ON SM.ID_S_M = S.ID_S_M";
    list.where = "ST.BGN = 1";
    list.orderBy = "ST.ID_S_T";
    list.search = {
        {"ST.ID_S_T", "كد تخليه", true},
        {"S.Code_S", "كد صندوق", true},
        {MDL_Name_Sql({"S.Name_S", "S.Fame_S"}), "نام امين صندوق"},
        {"S.Modat", "مدت"},
        {"SM.Name_S_M", "مسير صندوق"},
        {"ST.Price", "مبلغ", true},
        {"ST.Ghabz", "شماره قبض", true},
        {"S_Tahsildar.Name_ST", "نام تحصيلدار"},
        {"ST.Date_T", "تاريخ تخليه"},
        {"Noe_T.Name_Noe_T", "نوع عمليات"},
        {"ST.Code_SS", "سريال جديد"},
        {"S.Code_SS", "سريال صندوق"},
        {},
    };
    list.table = "S_Takhlie";
    list.key = "ID_S_T";
    list.remove = ListDelete{.prefix = "تخليه سند شماره "};
    list.print = ListPrint{.title = "رسيد تخليه صندوق",
                           .layouts = {"S_Fish", "S_Fish2"},
                           .kinds = {"رسيد نوع 1", "رسيد نوع 2"},
                           .source = "S_Takhlie",
                           .keyColumn = "ID_S_T",
                           .launch = PrintLaunch::WithDialog};
    return list;
}

// List 3: the collectors who empty the boxes.
ListDefinition collectors()
{
    ListDefinition list;
    list.number = 3;
    list.width = 10000;
    list.buttons = {{ListButton::Print, true}};
    list.columns = {
        {"Code_ST", {}, 0, Key},
        {"Mobile", "همراه", 0.2, NumberFont},
        {"Tel", "تلفن", 0.15, NumberFont},
        {"Name_ST", "نام تحصيلدار", 0.4, Bold},
        {"Code_ST", "كد تحصيلدار", 0.1},
        rowColumn(0.11),
    };
    list.from = "S_Tahsildar";
    list.status = "BGN";
    list.orderBy = "Code_ST";
    list.rowLimit = false;
    list.search = {
        {"Code_ST", "كد تحصيلدار", true},
        {"Name_ST", "نام تحصيلدار"},
        {"Tel", "تلفن"},
        {"Mobile", "همراه"},
    };
    list.table = "S_Tahsildar";
    list.key = "Code_ST";
    list.remove = ListDelete{.prefix = "تحصيلدار كد "};
    list.reactivate = "BGN = 1";
    return list;
}

// Lists 4 and 5: the coin vouchers of one kind (1 coins taken in, 0 given out) with their total.
// The total is searchable: the user's conditions stand in the HAVING clause. A voucher without a
// collector is listed with empty collector columns and is found by the collector code 0.
ListDefinition coinVouchers(bool coinsIn)
{
    const QString total = QStringLiteral("SUM(SP_Pol_DTL.Price * SP_Pol_DTL.NUM)");
    ListDefinition list;
    list.number = coinsIn ? 4 : 5;
    list.caption = "ثبت مسكوكات";
    list.width = 12000;
    list.archiveBox = true;
    list.buttons = {{ListButton::Print, true}, {ListButton::BGN, false}};
    list.columns = {
        {"SP_Pol.Code_SP", {}, 0, Key},
        {total, "جمع كل", 0.1, Amount},
        {"SP_Pol.BABAT", "توضيحات", 0.3},
        {"SP_Pol.Date_SP", "تاريخ", 0.1, NumberFont},
        {"K.Name_ST", "نام تحصيلدار", 0.21},
        {"SP_Pol.Code_ST", "كد تحصيلدار", 0.1},
        {"SP_Pol.Code_SP", "شماره رسيد", 0.1},
        constantColumn(0.06),
    };
    list.fontColumns = 3;
    list.from = "SP_Pol LEFT JOIN S_Tahsildar K ON SP_Pol.Code_ST = K.Code_ST"
                " INNER JOIN SP_Pol_DTL ON SP_Pol.Code_SP = SP_Pol_DTL.Code_SP";
    list.where = coinsIn ? "SP_Pol.Noe_SP = 1" : "SP_Pol.Noe_SP = 0";
    list.status = "SP_Pol.BGN";
    list.groupBy = "SP_Pol.Code_SP, SP_Pol.BABAT, K.Name_ST, SP_Pol.Date_SP, SP_Pol.Code_ST";
    list.having = "SP_Pol.Code_SP > 0";
    list.filtersInHaving = true;
    list.orderBy = "SP_Pol.Code_SP";
    list.rowLimit = false;
    list.search = {
        {"SP_Pol.Code_SP", "شماره حواله", true},
        {"COALESCE(SP_Pol.Code_ST, 0)", "كد تحصيلدار", true},
        {"COALESCE(K.Name_ST, '')", "نام تحصيلدار"},
        {"SP_Pol.Date_SP", "تاريخ"},
        {"SP_Pol.BABAT", "توضيحات"},
        {total, "مبلغ كل", true},
    };
    list.table = "SP_Pol";
    list.key = "Code_SP";
    // No reference takes a voucher's lines with it: left behind, they would be counted into the
    // next voucher given the same number.
    list.remove = ListDelete{.prefix = " رسيد شماره ", .alsoRemoves = {"DELETE FROM SP_Pol_DTL WHERE Code_SP = ?"}};
    list.reactivate = "BGN = 1";
    return list;
}

}

QList<ListDefinition> MdlZSH_Kelvash_Boxes()
{
    return {boxes(), emptyings(), collectors(), coinVouchers(true), coinVouchers(false)};
}
