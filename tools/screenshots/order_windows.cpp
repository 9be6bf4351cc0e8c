/*
 * Takes the pictures of a wreath order and a sacrifice order and prints the wreath order to a PDF.
 * Both windows are filled by setting their controls directly, and the wreath order is then written
 * to KT_Marasem by an insert here instead of through the window's own saving. The print reads that
 * row back by its number, Order, so it has to come after the insert. The look-up rows go in before
 * everything else, because the wreath window and the insert both refer to them by id 1.
 */
#include "order_windows.h"
#include "shot_helpers.h"

#include "controls/z_add.h"
#include "controls/z_price.h"
#include "controls/z_select.h"
#include "controls/z_sh.h"
#include "core/data_helpers.h"
#include "core/globals.h"
#include "documents/payer_choice.h"
#include "forms_common/edit_keys.h"
#include "orders/frm_bb_sefaresh.h"
#include "orders/frm_kt_taj.h"
#include "print_rows/wreath_order_rows.h"
#include "report_engine/report_launch.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace {

// The number typed into the window, inserted as Code_TJ and used to find the row for printing. All
// three must agree, or the printed page would not show this order.
constexpr qint32 Order = 4012;

bool addLookUps()
{
    // Table and column names are joined into the statement because SQL placeholders can stand only
    // for values; the text itself is bound. Each table gets its row under id 1.
    for (const auto& [table, key, name, text] :
         {std::tuple{"KT_Taj", "ID_KT_Taj", "Name_KT_Taj", "تاج گل دو طبقه"}, std::tuple{"KT_Noe", "ID_KT_Noe", "Name_KT_Noe", "مراسم هفتم"},
          std::tuple{"KT_Marhom", "ID_KT_Marhom", "Name_KT_Marhom", "مرحوم حاج محمد كريمي"}}) {
        if (!shotExec(Con_H, QStringLiteral("INSERT INTO ") + QLatin1String(table) + QStringLiteral(" (") + QLatin1String(key)
                                 + QStringLiteral(", ") + QLatin1String(name) + QStringLiteral(") VALUES (1, ?)"),
                      {QString::fromUtf8(text)}))
            return false;
    }
    return true;
}

// Looks up the key of a street instead of fixing it. It is called once for the window and once for
// the insert, and gives the same key both times as no street is added in between.
qint32 street()
{
    return MDL_Find_Data(Con_H, QStringLiteral("SELECT MIN(ID_AKx) FROM AD_Koche WHERE ID_AK > 1")).toInt();
}

bool shootWreathOrder(const QString& out)
{
    // Set before the window is constructed, so that it opens for a new order and not for one left
    // over from an earlier edit.
    g_Edit_KT_Taj = 0;
    frm_KT_Taj window;
    window.TxT[0]->setText(QString::number(Order));
    window.ChBox[0]->setChecked(true);
    // 1001 is the code addBenefactors in screenshots.cpp gives its first row, so that step has to
    // run before this one. The insert below stores the same number in Code_K.
    window.Z_SH[0]->setZ_ID(1001);
    window.TxT[2]->setText(QStringLiteral("كاركنان شركت نمونه"));
    window.Z_Select[3]->setZ_ID(1);
    window.Z_Select[0]->setZ_ID(1);
    window.TxT[3]->setText(QStringLiteral("2188776655"));
    window.TxT[5]->setText(QStringLiteral("09121112233"));
    window.Z_Add[0]->setZ_ID(street());
    window.Z_Add[0]->setFreeText(QStringLiteral("كوچه ياس، پلاك 12"));
    window.TxT[7]->setText(QStringLiteral("مسجد الرضا، خيابان بهار"));
    window.Z_Select[1]->setZ_ID(1);
    window.Z_Select[2]->setZ_ID(1);
    window.TxT[6]->setText(QStringLiteral("ارسال تا ساعت 16"));
    window.Z_Price[0]->setPrice(3500000);
    // The picture is taken before the insert, so a failure here leaves no order behind. The insert
    // then reads most of its values back from the controls, which keeps the printed page in line
    // with the picture.
    if (!shotWindow(&window, out + QStringLiteral("/wreath-order.png")))
        return false;
    // The order as the window saves it, for its printout.
    return shotExec(Con_H,
                    QStringLiteral("INSERT INTO KT_Marasem (Code_TJ, Date_TJ, ID_KT_Taj, Name_TJ, Marhom, Tel, Fax, Mobile, ID_AKx, "
                                   "P_ADD, ID_K_SetN, Date_M, ID_KT_Noe, Date_B, Matn, Price, ID_U, BGN, ID_SH, ID_KT_Marhom, "
                                   "Code_K, ADD_TJ) VALUES (?, ?, 1, '', ?, ?, '', ?, ?, ?, 1, ?, 1, ?, ?, ?, 1, 1, 100, 1, 1001, ?)"),
                    {Order, g_Today, window.TxT[2]->text(), window.TxT[3]->text(), window.TxT[5]->text(), street(),
                     window.Z_Add[0]->freeText(), g_Today, g_Today, window.TxT[6]->text(), window.Z_Price[0]->Price(),
                     window.TxT[7]->text()});
}

bool shootSacrificeOrder(const QString& out)
{
    // The window guards itself by its number, which the pictures' user was not given.
    const bool master = g_Is_Master;
    g_Is_Master = true;
    // The sacrifice window gets a number here where the wreath window gets 0; it is set before the
    // constructor runs.
    g_Edit_BB_Sefaresh = 12;
    frm_BB_Sefaresh window;
    // The right is needed only while the window is constructed. The saved value is put back rather
    // than false, so a caller that already was master stays so.
    g_Is_Master = master;
    window.box(7)->setText(QStringLiteral("1"));
    window.box(2)->setText(QStringLiteral("سلامتي خانواده"));
    window.box(3)->setText(QStringLiteral("خانم كريمي"));
    window.CheBox[0]->setChecked(true);
    window.CheBox[1]->setChecked(true);
    window.box(4)->setText(QStringLiteral("5"));
    window.box(8)->setText(QStringLiteral("ذ-1204"));
    return shotWindow(&window, out + QStringLiteral("/sacrifice-order.png"));
}

// The saved wreath order as "KT_R_Print" lays it out.
bool printWreathOrder(const QString& out)
{
    ReportRequest request;
    request.title = QStringLiteral("فرم تاج گل");
    request.name = QStringLiteral("KT_R_Print");
    request.data.source = Velmaris::WreathOrderRows;
    // Narrows the rows to the one order just inserted; without it the page would take in any other
    // wreath order in the table.
    request.data.where = {{QStringLiteral("Code_TJ"), ReportOperator::Equal, {Order}}};
    QString error;
    std::unique_ptr<ReportDocument> document = MDL_Report_Prepare(request, &error);
    // On failure either the document is null or it could not be laid out in pages; both end in the
    // same message. writePdf comes after the pagination.
    if (!document || !document->paginate({}))
        return shotFail(QStringLiteral("the wreath order: ") + error);
    return document->writePdf(out + QStringLiteral("/wreath-order-page.pdf"), {}, &error) || shotFail(error);
}

}

bool MDL_Shoot_Order_Windows(const QString& out)
{
    // The && chain fixes the order and stops at the first failure: look-ups, then the order that
    // uses them, and the print last because it needs the saved row.
    return addLookUps() && shootWreathOrder(out) && shootSacrificeOrder(out) && printWreathOrder(out);
}
