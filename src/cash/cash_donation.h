// A cash donation (one B_Naghd row) and the printed sheet its receipt code settles, written as
// one unit: a donation is never saved without its sheet, nor a sheet settled without the
// donation. A donation already posted to accounting (BGN 3) is not written again: saved, it
// would be unposted and posted a second time.
#pragma once

#include "core/read_stamp.h"
#include "report_engine/report_launch.h"

#include <QString>
#include <optional>

class PayerChoice;
class QWidget;

struct CashDonation {
    qint64 code = 0;     // Code_N: the receipt code, also the serial of the sheet it settles
    QString date;        // Date_N
    qint32 account = 0;  // ID_K_SetN
    qint64 amount = 0;   // Price
    qint32 cashier = 0;  // Code_SN
    std::optional<qint32> extraCode;  // ID_KN_X1, only while its caption is in use
    std::optional<QString> words;     // Horof, when the window stores it
    QString description;              // Matn
    QString deposit = QStringLiteral("0");  // Fish: the deposit form's number
};

enum class DonationWrite { Written, Taken, Posted, Gone, Changed, Failed };

// Inside the caller's unit: writes the donation into the row of `currentCode` (0 or a code
// without a row adds one), the payer from the window's choice, the saving user's code, level,
// office and BGN 1. A donation read by the window (`read` taken) is written only while it holds
// what was read: Gone when another workstation removed it meanwhile (it is not made anew), Changed
// when it changed it. Taken, Posted, Gone and Changed are the caller's to tell; Failed was reported under `sender`. `stored` receives the
// row as written, for the next save to name.
DonationWrite MDL_Write_Cash_Donation(qint64 currentCode, const CashDonation& donation, const PayerChoice& payer,
                                      const QString& sender, const ReadStamp& read = {}, ReadStamp* stored = nullptr);

enum class SheetSettle { Settled, NoSheet, TooLarge, Failed };

// Inside the caller's unit: settles the sheets whose serial is the donation's code and that are
// with a collector or already settled (never one still at the institution, in any book) with the
// donation's account, amount, date, description and the saving user. Nothing is written when no
// such sheet has the serial (NoSheet), nor when the amount is more than a sheet's column holds
// (TooLarge, the caller's to tell). Failed was reported.
SheetSettle MDL_Settle_Donation_Sheet(const CashDonation& donation);

// The amount a sheet's Price can hold (its column is a 32-bit integer).
constexpr qint64 LargestSheetPrice = 2147483647;

// The printed receipt "K_R_Naghd" of the donation of that code.
ReportRequest MDL_Cash_Receipt(QWidget* owner, qint64 code);
// The layout of that receipt.
QString MDL_Cash_Receipt_Layout();
