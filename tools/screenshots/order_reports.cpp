/*
 * Takes the pictures of three report windows and prints the wreath orders to a PDF. The hub and
 * the cash report are each built in a block of their own, so one window is destroyed before the
 * next is made. addWreathOrders then inserts orders and payments, and a single OrderReport window
 * serves both the picture and printWreaths, which turns its conditions into a document. The
 * inserts rely on streets, a B_Kelvash row and look-up rows that must already be in the Con_H
 * database.
 */
#include "order_reports.h"

#include "controls/z_price.h"
#include "core/data_helpers.h"
#include "core/globals.h"
#include "report_engine/report_document.h"
#include "reports/frm_k_g_naghd.h"
#include "reports/frm_km_g_velmar.h"
#include "reports/order_report.h"
#include "reports/order_views.h"
#include "shot_helpers.h"

#include <QCheckBox>
#include <QComboBox>

namespace {

// A few wreath orders beside the one the order window saved: unpaid, paid in part and paid.
bool addWreathOrders()
{
    // Takes the lowest ID_AKx among the streets above ID_AK 1, such as those the input controls'
    // pictures add, so the orders do not depend on a fixed key.
    const qint32 street = MDL_Find_Data(Con_H, QStringLiteral("SELECT MIN(ID_AKx) FROM AD_Koche WHERE ID_AK > 1")).toInt();
    const qint32 cashier = MDL_Find_Data(Con_H, QStringLiteral("SELECT MIN(Code_SN) FROM B_Kelvash")).toInt();
    const struct {
        qint32 code;
        const char* orderer;
        const char* donor;
        qint64 price;
        // The amount paid so far; 0 means that no payment row is inserted. Order 4014 costs
        // 4,000,000 with 1,500,000 paid, which leaves 2,500,000, while 4015 is paid in full and
        // leaves nothing. The codes start at 4013 because 4012 belongs to the order saved in
        // order_windows.cpp.
        qint64 paid;
    } orders[] = {
        {4013, "خانواده رضايي", "همكاران اداره", 2500000, 0},
        {4014, "آقاي محمدي", "دوستان مرحوم", 4000000, 1500000},
        {4015, "خانم كريمي", "همسايگان", 1800000, 1800000},
    };
    for (const auto& o : orders) {
        if (!shotExec(Con_H,
                      QStringLiteral("INSERT INTO KT_Marasem (Code_TJ, Date_TJ, ID_KT_Taj, Name_TJ, Marhom, Tel, Fax, Mobile, "
                                     "ID_AKx, P_ADD, ID_K_SetN, Date_M, ID_KT_Noe, Date_B, Matn, Price, ID_U, BGN, ID_SH, "
                                     "ID_KT_Marhom, ADD_TJ) VALUES (?, ?, 1, ?, ?, '', '', '', ?, '', 1, ?, 1, ?, '', ?, 1, 1, "
                                     "100, 1, '')"),
                      {o.code, g_Today, QString::fromUtf8(o.orderer), QString::fromUtf8(o.donor), street, g_Today, g_Today,
                       o.price}))
            return false;
        // The payment reuses the order's code as its own number, Code_TP, and names the order in
        // Code_TJ. That works with one payment per order; a second one would need another number.
        if (o.paid && !shotExec(Con_H,
                                QStringLiteral("INSERT INTO KT_Pardakht (Code_TP, Date_TP, Price, Code_SN, Code_TJ, Matn, BGN, "
                                               "ID_U, Horof) VALUES (?, ?, ?, ?, ?, '', 1, 1, '')"),
                                {o.code, g_Today, o.paid, cashier, o.code}))
            return false;
    }
    return true;
}

// The wreath orders report's first layout, as its preview would show it.
bool printWreaths(OrderReport& window, const QString& out)
{
    // S_Data comes before the layout is asked for, and its failure text is in g_Error_Text,
    // whereas the report steps below write theirs to the local error.
    if (!window.S_Data(0))
        return shotFail(QStringLiteral("the wreath orders: ") + g_Error_Text);
    ReportRequest request = window.layout(1, 0);
    QString error;
    std::unique_ptr<ReportDocument> document = MDL_Report_Prepare(request, &error);
    // A null document means that preparing failed. The pages are laid out here, before writePdf
    // puts them in the file.
    if (!document || !document->paginate({}))
        return shotFail(QStringLiteral("the wreath orders: ") + error);
    return document->writePdf(out + QStringLiteral("/report-wreaths.pdf"), {}, &error) || shotFail(error);
}

}  // namespace

bool MDL_Shoot_Order_Reports(const QString& out)
{
    {
        frm_KM_G_Velmar hub;
        hub.CheBox[0]->setChecked(true);
        if (!shotWindow(&hub, out + QStringLiteral("/report-participating-hub.png")))
            return false;
    }
    {
        // Set before the window is constructed and put back to 0 before the result is looked at,
        // so a failed picture does not leave the 1 behind for later windows.
        g_Noe_Velmar = 1;
        frm_K_G_Naghd cash;
        cash.CheBox[2]->setChecked(true);
        const bool shot = shotWindow(&cash, out + QStringLiteral("/report-cash.png"));
        g_Noe_Velmar = 0;
        if (!shot)
            return false;
    }
    if (!addWreathOrders())
        return false;
    OrderReport wreaths(nullptr, frm_KT_G_Reprot);
    wreaths.CheBox[1]->setChecked(true);
    wreaths.CheBox[9]->setChecked(true);
    // The two bounds enclose the prices of the sample orders, 1,800,000 to 4,000,000.
    wreaths.Z_Price[2]->setPrice(1);
    wreaths.Z_Price[3]->setPrice(999999999);
    wreaths.Combox[0]->setCurrentIndex(5);
    if (!shotWindow(&wreaths, out + QStringLiteral("/report-wreaths-window.png")))
        return false;
    // Box 9 is ticked for the picture only. It is cleared before printWreaths calls S_Data, so the
    // printed report is made without it.
    wreaths.CheBox[9]->setChecked(false);
    return printWreaths(wreaths, out);
}
