/*
 * Fills a cheque receipt with three cheques and the number window with open receipts, and saves a
 * picture of each. Both windows are worked through their own handlers, such as cmdNew_Click and
 * ADD_Ghabz, so the entries take the same path as a clerk's. Modal showing is off meanwhile, so
 * that opening the line dialog does not hold up the function that has to fill it.
 */
#include "../stderr_prompter.h"
#include "cheque_windows.h"
#include "shot_helpers.h"

#include "cash/frm_k_check.h"
#include "cash/frm_k_check_dtl.h"
#include "controls/z_date.h"
#include "controls/z_price.h"
#include "controls/z_select.h"
#include "controls/z_sh.h"
#include "core/globals.h"
#include "documents/lines_panel.h"
#include "documents/payer_choice.h"
#include "forms_common/edit_keys.h"
#include "forms_common/form_show.h"
#include "receipt_common/receipt_state.h"
#include "receipts/frm_km_barcode.h"

#include <QLineEdit>
#include <QSqlQuery>

namespace {

constexpr qint32 General = 1001;
constexpr qint32 ChequeCashier = 91;

// One cheque as typed into the line dialog. The texts are UTF-8 literals, so they go through
// QString::fromUtf8 before a box gets them.
struct Shown {
    const char* number;
    const char* due;
    const char* account;
    const char* bank;
    const char* purpose;
    qint64 amount;
};

bool shootCheques(const QString& out)
{
    // Cleared before the window is constructed, so that it does not start from a receipt chosen
    // earlier.
    g_Edit_K_Check = 0;
    frm_K_Check window;
    window.show();
    window.cmdNew_Click();
    window.payer().choose(true);
    window.Z_SH[0]->setZ_ID(General);
    window.Z_SH[2]->setZ_ID(ChequeCashier);
    window.TxT[1]->setText(QStringLiteral("چكهاي تعهد ساخت مدرسه"));
    window.cmdSNew_Click();
    // Asked for only after cmdSNew_Click, which opens the dialog for a new line.
    frm_K_Check_Dtl* dialog = window.lineDialog();
    const Shown cheques[] = {
        {"452301", "1394/07/01", "0102345678001", "ملي شعبه مركزي", "قسط اول", 15000000},
        {"452302", "1394/08/01", "0102345678001", "ملي شعبه مركزي", "قسط دوم", 15000000},
        {"452303", "1394/09/01", "0102345678001", "ملي شعبه مركزي", "قسط سوم", 20000000},
    };
    // One dialog serves all three cheques, so it has to stay usable after each CmdSave_Click.
    // Every field is set again in each round, so nothing carries over from the cheque before; the
    // amounts add up to 50000000.
    for (const Shown& cheque : cheques) {
        dialog->TxT[0]->setText(QString::fromUtf8(cheque.number));
        dialog->Z_Date[0]->setText(QString::fromUtf8(cheque.due));
        dialog->Z_Price[0]->setPrice(cheque.amount);
        dialog->Z_Select[0]->setZ_ID(1);
        dialog->TxT[1]->setText(QString::fromUtf8(cheque.account));
        dialog->TxT[2]->setText(QString::fromUtf8(cheque.bank));
        dialog->TxT[3]->setText(QString::fromUtf8(cheque.purpose));
        dialog->CmdSave_Click();
    }
    dialog->close();
    window.lines().selectLine(1);
    return shotWindow(&window, out + QStringLiteral("/cheque-receipt.png"));
}

// The first open receipts scanned one by one, and one scanned twice, as a clerk leaves it.
bool shootNumbers(const QString& out)
{
    g_Barcode_Mode = false;
    frm_KM_Barcode window;
    window.show();
    shotSettle(200);
    QSqlQuery open(Con_H.database());
    // Takes at most six receipts in state 1 or 2, the highest ID_K_MG first.
    if (!open.exec(QStringLiteral("SELECT ID_K_MG FROM K_KM_Ghabz WHERE BGM IN (1, 2) ORDER BY ID_K_MG DESC LIMIT 6")))
        return shotFail(QStringLiteral("no open receipts to scan"));
    qint64 last = 0;
    while (open.next()) {
        last = open.value(0).toLongLong();
        window.TxT[0]->setText(QString::number(last));
        window.ADD_Ghabz();
    }
    // `last` still holds the final number of the loop: for receipts 40 down to 35 it is 35, which
    // is now entered a second time.
    window.TxT[0]->setText(QString::number(last));
    window.ADD_Ghabz();
    return shotWindow(&window, out + QStringLiteral("/receipt-numbers.png"));
}

}

bool MDL_Shoot_Cheque_Windows(const QString& out)
{
    StderrPrompter prompter;
    MDL_Set_Modal_Showing(false);
    // A failed cheque picture skips the number window, but modal showing is switched on again
    // either way.
    const bool shot = shootCheques(out) && shootNumbers(out);
    MDL_Set_Modal_Showing(true);
    return shot;
}
