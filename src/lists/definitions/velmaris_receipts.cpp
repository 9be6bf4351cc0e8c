// The printed receipt books (45) and their sheets: with a collector (56) and settled (57). A
// sheet's state is its BGN: 1 with the institution, 2 with a collector, 5 settled; each list
// selects its rows by a condition of its own, never by the archive box.
#include "core/data_helpers.h"
#include "core/msgbox.h"
#include "forms_common/form_show.h"
#include "forms_common/grid.h"
#include "lists/definitions/velmaris_common.h"
#include "lists/list_window.h"
#include "report_engine/report_launch.h"
#include "shell/window_table.h"

#include <QTableView>

// Definitions are written with designated initializers; the members they leave out are meant empty.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {

using Velmaris::rowNumber;

namespace VelmarisReceiptsTexts {
const QString SheetsHandedOver = QStringLiteral("اين قبوض تحويل تحصيلدار شده اند - آيا مايل به حذف همه آنها هستيد؟");
const QString SettledSheet = QStringLiteral(
    "ممكن است براي اين قبض سند دريافت نقدي صادر شده باشد و در اين صورت به صورت خودكار حذف نخواهد شد آيا مايل به حذف قبض هستيد؟");
}

constexpr qint16 HandedOverReceiptState = 3;  // the acknowledgement of receipt books handed over
const QString SettlementForm = QStringLiteral("frm_K_Gh_Tasvie");

// The sheets of a printed book, as its rows and the statements of its sheets join them.
const QString SheetJoins = QStringLiteral("K_Ghabz G INNER JOIN K_D_Ghabz D ON G.ID_K_D_Ghabz = D.ID_K_D_Ghabz "
                                          "INNER JOIN K_NG N ON D.ID_K_NG = N.ID_K_NG "
                                          "INNER JOIN K_Tahsildar T ON G.Code_KT = T.Code_KT");

QVariant currentValue(const frm_Z_SH& list, int column)
{
    return MDL_Grid_Value(list.MSH, list.gridCurrentRow(), column);
}

// The acknowledgement of the chosen book: its serial range, title, date and cashier.
void printAcknowledgement(frm_Z_SH& list)
{
    const auto number = [&list](int column) { return qint32(currentValue(list, column).toLongLong()); };
    const auto text = [&list](int column) { return currentValue(list, column).toString(); };
    MDL_Receipt_Titles(&list, number(3), HandedOverReceiptState, text(8), text(4), text(1), text(5), text(7), number(2));
}

// A book some of whose sheets have left the institution goes only with all of them.
bool confirmBookDelete(frm_Z_SH& list, const QString& key)
{
    const qint64 away = MDL_Find_Data(list.connection(),
                                      QStringLiteral("SELECT COUNT(*) FROM K_Ghabz WHERE BGN <> 1 AND ID_K_D_Ghabz = ?"),
                                      {key.toLongLong()})
                            .toLongLong();
    if (away != 0 && MDL_Msgbox(VelmarisReceiptsTexts::SheetsHandedOver, MsgKind::StopQuestion) != MsgAnswer::Yes)
        return false;
    return MDL_Delete_Question(QStringLiteral("قبض شماره") + key);
}

// The settlement window of the chosen sheet; it reads the sheet from its ID_Ghabz property.
void openSettlement(frm_Z_SH& list, qint32 sheet)
{
    if (sheet <= 0)
        return;
    if (QWidget* form = MDL_Build_Form(SettlementForm, &list)) {
        form->setAttribute(Qt::WA_DeleteOnClose);
        form->setProperty("ID_Ghabz", sheet);
        MDL_Show_Child(form);
    }
}

// List 45: the printed receipt books.
ListDefinition receiptBooks()
{
    ListDefinition list;
    list.number = 45;
    list.buttons = {{ListButton::Edit, false}};
    list.columns = {
        {"G.ID_K_D_Ghabz", {}, 0, Key},
        {"G.Matn", "توضيحات", 0.12},
        {"G.MX", "آخرين سريال", 0.1, SecondAmount},
        {"G.MN", "اولين سريال", 0.1, Amount},
        {"G.Date_G", "تاريخ ثبت", 0.1, NumberFont},
        {Velmaris::cashierName("B"), "صندوقدار", 0.15, Bold},
        {"N.Name_K_NG", "نوع قبض", 0.15, NumberFont},
        {"G.Name_K_D_Ghabz", "عنوان قبض", 0.15, NumberFont},
        {"G.ID_K_D_Ghabz", "دسته قبض", 0.05, NumberFont},
        rowNumber(0.05),
    };
    list.fontColumns = 4;
    list.from = "K_D_Ghabz G INNER JOIN B_Kelvash B ON G.Code_SN = B.Code_SN INNER JOIN K_NG N ON G.ID_K_NG = N.ID_K_NG";
    list.where = "G.ID_K_D_Ghabz > 0";
    list.orderBy = "G.ID_K_D_Ghabz";
    list.search = {
        {"G.ID_K_D_Ghabz", "دسته قبض", true},
        {"G.Name_K_D_Ghabz", "عنوان قبض"},
        {"N.Name_K_NG", "نوع قبض"},
        {Velmaris::cashierName("B"), "صندوقدار"},
        {"G.Date_G", "تاريخ ثبت"},
        {"G.MN", "اولين سريال", true},
        {"G.MX", "آخرين سريال"},
        {"G.Matn", "توضيحات"},
    };
    list.table = "K_D_Ghabz";
    list.key = "ID_K_D_Ghabz";
    list.editor = {.form = "frm_K_Ghabz", .checkRight = true, .onEdit = false};
    // The book's sheets go with it: one handed over or settled after the question counted them
    // is not deleted unseen.
    list.remove = ListDelete{.confirm = &confirmBookDelete,
                             .takesAlong = "SELECT ID_Ghabz, SN, Code_KT, Date_T, Matn_T, Date_S, Matn_S, Price, "
                                           "ID_K_SetN, BGN, ID_U FROM K_Ghabz WHERE ID_K_D_Ghabz = ? ORDER BY ID_Ghabz"};
    list.print = ListPrint{.custom = &printAcknowledgement};
    return list;
}

// List 56: the sheets a collector holds; Edit settles the chosen one, Delete takes it back.
ListDefinition sheetsWithCollectors()
{
    ListDefinition list;
    list.number = 56;
    list.caption = "تسويه قبوض تحويلي";
    list.buttons = {{ListButton::New, false}, {ListButton::Edit, true, "تسويه"}};
    list.columns = {
        {"G.ID_Ghabz", {}, 0, Key},
        {"G.Matn_T", "توضيحات", 0.2},
        {"D.Name_K_D_Ghabz", "عنوان قبض", 0.15},
        {"N.Name_K_NG", "نوع قبض", 0.15},
        {"G.Date_T", "تاريخ تحويل", 0.1, NumberFont},
        {"T.Name_KT", "نام تحصيلدار", 0.15, Bold},
        {"G.SN", "شماره سريال", 0.15, NumberFont},
        rowNumber(0.065),
    };
    list.from = SheetJoins;
    list.where = "G.BGN = 2";
    list.orderBy = "G.SN";
    list.search = {
        {"G.SN", "شماره سريال", true},
        {"T.Name_KT", "نام تحصيلدار"},
        {"G.Date_T", "تاريخ تحويل"},
        {"N.Name_K_NG", "نوع قبض"},
        {"D.Name_K_D_Ghabz", "عنوان قبض"},
        {"G.Matn_T", "توضيحات"},
    };
    list.table = "K_Ghabz";
    list.key = "ID_Ghabz";
    list.editor = {.onNew = false,
                   .open = &openSettlement,
                   .available = [] { return MDL_Form_Registered(SettlementForm); }};
    list.remove = ListDelete{
        .statement = "UPDATE K_Ghabz SET Code_KT = NULL, Date_T = NULL, Matn_T = NULL, BGN = 1 WHERE ID_Ghabz = ?",
        .secondQuestion = false};
    return list;
}

// List 57: the settled sheets; Delete gives the sheet back to its collector.
ListDefinition settledSheets()
{
    ListDefinition list;
    list.number = 57;
    list.caption = "عمليات قبوض تسويه شده";
    list.buttons = {{ListButton::New, false}, {ListButton::Edit, false}};
    list.columns = {
        {"G.ID_Ghabz", {}, 0, Key},
        {"G.Matn_S", "توضيحات", 0.2},
        {"D.Name_K_D_Ghabz", "عنوان قبض", 0.15},
        {"K_SetN.Name_K_SetN", "حساب", 0.1},
        {"G.Price", "مبلغ", 0.1, Amount},
        {"G.Date_S", "تاريخ تسويه", 0.1, NumberFont},
        {"T.Name_KT", "نام تحصيلدار", 0.125, Bold},
        {"G.SN", "شماره سريال", 0.13, NumberFont},
        rowNumber(0.065),
    };
    list.from = SheetJoins + QStringLiteral(" INNER JOIN K_SetN ON G.ID_K_SetN = K_SetN.ID_K_SetN");
    list.where = "G.BGN = 5";
    list.orderBy = "G.SN";
    list.search = {
        {"G.SN", "شماره سريال", true},
        {"T.Name_KT", "نام تحصيلدار"},
        {"G.Date_S", "تاريخ تسويه"},
        {"G.Price", "مبلغ", true},
        {"K_SetN.Name_K_SetN", "حساب"},
        {"D.Name_K_D_Ghabz", "عنوان قبض"},
        {"G.Matn_S", "توضيحات"},
    };
    list.table = "K_Ghabz";
    list.key = "ID_Ghabz";
    list.remove = ListDelete{
        .statement = "UPDATE K_Ghabz SET ID_K_SetN = NULL, Price = NULL, Date_S = NULL, Matn_S = NULL, BGN = 2 "
                     "WHERE ID_Ghabz = ?",
        .confirm = [](frm_Z_SH&, const QString&) {
            return MDL_Msgbox(VelmarisReceiptsTexts::SettledSheet, MsgKind::StopQuestion) == MsgAnswer::Yes;
        }};
    return list;
}

}  // namespace

QList<ListDefinition> MdlZSH_Velmaris_Receipts()
{
    return {receiptBooks(), sheetsWithCollectors(), settledSheets()};
}
