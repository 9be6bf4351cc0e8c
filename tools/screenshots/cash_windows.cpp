/*
 * Sets up a small cash desk in the register, then pictures a donation being entered and the
 * acknowledgement for a book of sheets. The desk comes first, because the donation window is given
 * its cashier and a sheet from its book. The donation is only typed into the window and is not
 * saved here, while the acknowledgement is filled entirely from a titles record.
 */
#include "cash_windows.h"
#include "shot_helpers.h"

#include "cash/frm_b_naghd.h"
#include "cash/frm_k_ghabz.h"
#include "cash/frm_resid.h"
#include "controls/z_price.h"
#include "controls/z_select.h"
#include "controls/z_sh.h"
#include "core/globals.h"
#include "documents/payer_choice.h"
#include "forms_common/edit_keys.h"
#include "receipt_common/sheet_label.h"

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// The three codes may be equal because each belongs to a different table. The K_NG row 91 is
// written into the SQL by itself and does not follow these constants.
constexpr qint32 Cashier = 91;
constexpr qint32 Collector = 91;
constexpr qint32 Book = 91;

// The order matters: the book names the cashier and the K_NG row, the sheets need the book, and
// the last update hands over sheets that must exist by then. The range 1001 to 1050 appears both
// as the book's MN and MX and in the call that creates the sheets, and the two must agree.
bool addCashDesk()
{
    return shotExec(Con_H, QStringLiteral("INSERT INTO B_Kelvash (Code_SN, Name_SN, Fame_SN, BGN) VALUES (?, 'مينا', 'شريفي', 1)"),
                    {Cashier})
           && shotExec(Con_H, QStringLiteral("INSERT INTO K_Tahsildar (Code_KT, Name_KT, BGN) VALUES (?, 'حميد نادري', 1)"),
                       {Collector})
           && shotExec(Con_H, QStringLiteral("INSERT INTO K_NG (ID_K_NG, Name_K_NG) SELECT 91, 'قبض عمومي' WHERE NOT EXISTS "
                                             "(SELECT 1 FROM K_NG WHERE ID_K_NG = 91)"))
           && shotExec(Con_H, QStringLiteral("INSERT INTO K_D_Ghabz (ID_K_D_Ghabz, Name_K_D_Ghabz, ID_K_NG, Code_SN, Date_G, Matn, "
                                             "BGN, ID_SH, ID_U, MN, MX) VALUES (?, 'قبوض رمضان', 91, ?, ?, '', 1, 100, 1, 1001, 1050)"),
                       {Book, Cashier, g_Today})
           && MDL_Create_Sheets(Book, 1001, 1050)
           && shotExec(Con_H, QStringLiteral("UPDATE K_Ghabz SET BGN = 2, Code_KT = ?, Date_T = ? WHERE ID_K_D_Ghabz = ?"),
                       {Collector, g_Today, Book});
}

bool shootDonation(const QString& out)
{
    // Cleared before the window is built, so that a code left by an earlier edit does not reach
    // it.
    g_Edit_B_Naghd = 0;
    frm_B_Naghd window;
    // Sheet 1025 lies inside the range 1001 to 1050 that addCashDesk handed to the collector.
    window.codeBox()->setText(QStringLiteral("1025"));
    window.Z_Select[0]->setZ_ID(1);
    // The choice comes before shownBox(), so that 302 goes into the box belonging to that choice.
    window.payer().choose(false);
    window.payer().shownBox()->setZ_ID(302);
    window.Z_Price[0]->setPrice(2500000);
    window.Z_SH[2]->setZ_ID(Cashier);
    window.depositBox()->setText(QStringLiteral("448120"));
    window.descriptionBox()->setPlainText(QStringLiteral("كمك به هزينه درمان"));
    // The state is given here, not looked up, and has to agree with the handover addCashDesk
    // recorded.
    MDL_Show_Sheet_Label(window.lbl_Code, 1025, SheetState::WithCollector);
    return shotWindow(&window, out + QStringLiteral("/cash-donation.png"));
}

// The acknowledgement as it prints: the window's picture without its two buttons.
bool shootAcknowledgement(const QString& out)
{
    ReceiptTitles titles;
    titles.Titr_Resid = QStringLiteral("تحويل قبوض چاپي");
    titles.Noe_Resid = 3;
    // The fields carry other things than their names suggest: C_Num and C_Code hold the first and
    // last sheet, and C_Price holds the book's number as text.
    titles.C_Num = 1001;
    titles.C_Code = 1050;
    titles.C_Price = QString::number(Book);
    titles.C_Date = g_Today;
    titles.C_Babat = QStringLiteral(" براي محله بهار");
    titles.C_Kelvash = QStringLiteral("حميد نادري");
    titles.C_Name_Hesab = QStringLiteral("قبوض رمضان");
    frmResid window(titles);
    window.show();
    shotSettle(400);
    return window.printedPage().save(out + QStringLiteral("/acknowledgement.png"))
           || shotFail(QStringLiteral("cannot write acknowledgement.png"));
}

}

bool MDL_Shoot_Cash_Windows(const QString& out)
{
    return addCashDesk() && shootDonation(out) && shootAcknowledgement(out);
}
