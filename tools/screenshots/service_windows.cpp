#include "../stderr_prompter.h"
#include "service_windows.h"
#include "shot_helpers.h"

#include "controls/z_price.h"
#include "controls/z_select.h"
#include "controls/z_sh.h"
#include "core/globals.h"
#include "documents/lines_panel.h"
#include "forms_common/edit_keys.h"
#include "forms_common/form_show.h"
#include "services/frm_kh_khadamat.h"
#include "services/order_payment.h"

#include <QImage>
#include <QLineEdit>
#include <QPainter>

namespace {

constexpr qint32 ServiceGeneral = 1001;
constexpr qint32 ServiceCashier = 91;
constexpr qint32 ServiceOrder = 27;

bool addServiceCatalogue()
{
    return shotExec(Con_H, QStringLiteral("INSERT INTO KT_Sharh (Code_KTHS, Name_KTHS) VALUES (1, 'نقاشي'), (2, 'برق كاري'), "
                                          "(3, 'لوله كشي')"));
}

void typeLine(ServiceLineDialog* dialog, qint32 kind, const QString& text, qint64 unit, qint64 count)
{
    dialog->Z_Select[0]->setZ_ID(kind);
    dialog->TxT[0]->setText(text);
    dialog->TxT[1]->setText(QString::number(count));
    dialog->Z_Price[0]->setPrice(unit);
    dialog->CmdSave_Click();
}

// The order with three lines, the dialog open on a fourth; the dialog drawn over the window's
// lower part, where it stands on the screen.
bool shootOrder(const QString& out)
{
    g_Edit_KH_Khadamat = 0;
    frm_KH_Khadamat window;
    window.TxT[0]->setText(QString::number(ServiceOrder));
    window.Z_Select[0]->setZ_ID(1);
    window.Z_SH[0]->setZ_ID(ServiceGeneral);
    window.TxT[1]->setText(QStringLiteral("بازسازي خانه سالمندان"));
    window.show();
    window.cmdSNew_Click();
    ServiceLineDialog* dialog = window.lineDialog();
    typeLine(dialog, 1, QStringLiteral("نقاشي اتاقها"), 1500000, 4);
    typeLine(dialog, 2, QStringLiteral("سيم كشي سالن"), 2750000, 1);
    typeLine(dialog, 3, QStringLiteral("تعويض لوله ها"), 900000, 3);
    dialog->Z_Select[0]->setZ_ID(1);
    dialog->TxT[0]->setText(QStringLiteral("رنگ آميزي نرده"));
    dialog->TxT[1]->setText(QStringLiteral("2"));
    dialog->Z_Price[0]->setPrice(650000);
    shotSettle(400);
    const QImage picture = shotWithDialog(&window, dialog);
    dialog->close();
    // Saved, so that the payment below names a stored order.
    window.CmdSave_Click();
    window.hide();
    return picture.save(out + QStringLiteral("/service-order.png")) || shotFail(QStringLiteral("cannot write service-order.png"));
}

bool shootPayment(const QString& out)
{
    // As the "پرداخت" button of the order list leaves it: the order's code in its editor's key.
    g_Edit_KH_Pardakht = 0;
    g_Edit_KH_Khadamat = ServiceOrder;
    frm_KH_Pardakht window;
    window.Z_Price[0]->setPrice(5000000);
    window.Z_SH[1]->setZ_ID(ServiceCashier);
    window.TxT[1]->setText(QStringLiteral("قسط اول"));
    return shotWindow(&window, out + QStringLiteral("/order-payment.png"));
}

}

bool MDL_Shoot_Service_Windows(const QString& out)
{
    // A message the windows show would wait for a click no one gives: it goes to stderr.
    StderrPrompter prompter;
    // The line dialog is shown over its window without a modal loop of its own.
    MDL_Set_Modal_Showing(false);
    const bool shot = addServiceCatalogue() && shootOrder(out) && shootPayment(out);
    MDL_Set_Modal_Showing(true);
    return shot;
}
