// What happens to participation receipts after their issue, each change one unit of work:
// marked collected (with the deposit voucher, the document number, one log row per receipt and
// the thank-you messages), marked to be revisited or not paid, deleted (one log row each),
// edited one at a time, and re-activated. A receipt posts to accounting at its issue and again
// at its collection or return: BGN_S keeps whether its issue was posted, BGN whether its latest
// event was (while it is open, the issue). A state change takes only receipts that are still
// open, whatever was posted of their issue; collecting or returning one starts its next event
// (BGN 1), a revisit keeps its posting. A deletion or an edit leaves alone a receipt accounting
// holds anything of. A receipt that another workstation collected meanwhile stays as it is, so
// each event is posted once and nothing is lost after it was paid.
#pragma once

#include "report_engine/report_document.h"

#include <QList>
#include <QString>
#include <optional>

// Receipt states (BGM): 1 and 2 are open.
namespace ReceiptState {
constexpr qint32 Issued = 1;
constexpr qint32 Revisit = 2;
constexpr qint32 Collected = 9;
constexpr qint32 NotPaid = 10;
}

// Receipt status (BGN).
namespace ReceiptStatus {
constexpr qint32 Active = 1;
constexpr qint32 Posted = 3;  // written by the accounting link (BGN_S: the issue's posting)
}

// The sum of the receipts' amounts as a 64-bit number; none after a reported failure.
std::optional<qint64> MDL_Receipts_Total(const QList<qint64>& receipts);

// The highest access level (Noe_BG) among the receipts, 0 for none; none after a reported failure.
std::optional<qint32> MDL_Receipts_Level(const QList<qint64>& receipts);

struct ReceiptCollection {
    QString date;         // Date_V, yyyy/mm/dd
    qint64 voucher = 0;   // Fish, the bank deposit voucher
    qint32 document = 0;  // Ghabz_Daste
};

// Marks collected those of the receipts that are open, stamping the user, the
// date and the two numbers; writes one log row of kind 5 per receipt marked (`logText`) and,
// given a template, queues each marked receipt's message ("@DATE" is the collection date), all
// in one unit of work. Steps are told to `progress`, which may stop the work. `marked` receives
// how many were marked. False when stopped or after a reported failure: nothing then changed.
bool MDL_Mark_Collected(const QList<qint64>& receipts, const ReceiptCollection& collection,
                        const std::optional<QString>& smsTemplate, const QString& logText, qint64& marked,
                        const ReportProgress& progress = {});

// Marks to be revisited (ReceiptState::Revisit) or not paid (NotPaid) those of the receipts
// that are open, with the action date and the user. False after a reported
// failure; nothing then changed.
bool MDL_Mark_Receipts(const QList<qint64>& receipts, qint32 state, const QString& date, qint64& marked);

// Deletes those of the receipts that are open, of which nothing is posted and whose access level does not pass
// `level`, with one log row of kind 3 each (`logText`), in one unit of work. False after a
// reported failure.
bool MDL_Delete_Receipts(const QList<qint64>& receipts, qint32 level, const QString& logText, qint64& deleted,
                         const ReportProgress& progress = {});

// The columns the single receipt editor writes.
struct ReceiptEdit {
    qint32 collector = 0;  // Code_KT
    QString issueDate;     // Date_S
    qint64 amount = 0;     // Price
    qint32 heading = 0;    // ID_K_SetN
    QString description;   // Babat
    qint64 voucher = 0;    // Fish
    qint64 handReceipt = 0;  // Resid
    qint32 document = 0;   // Ghabz_Daste
    qint32 level = 0;      // Noe_BG: the level of the user who saves
};

// AlreadyOpen: the receipt is in the issued state already.
enum class ReceiptWrite { Done, Missing, Posted, AlreadyOpen, Failed };

// What the windows that change a receipt accounting holds say when they refuse.
extern const QString MDL_Receipt_Posted_Text;

// Writes the edit into the receipt with its log row (kind 5, `logText`) as one unit. Missing when
// the receipt is no longer there; Posted, with nothing written, for a receipt accounting holds
// anything of (its amount and voucher are in the accounts); Failed after a reported failure.
ReceiptWrite MDL_Save_Receipt(qint64 number, const ReceiptEdit& edit, const QString& logText);

// What re-activation shows of a receipt before it reopens it.
struct ReceiptSummary {
    qint32 state = 0;        // BGM
    qint32 status = 0;       // BGN
    qint64 benefactor = 0;   // Code_KM
    QString name;            // the benefactor's name and family name
    qint64 amount = 0;       // Price
};
// Reads the receipt: Done with `summary` filled; Missing for a number no receipt has; Failed after
// a reported failure.
ReceiptWrite MDL_Read_Receipt_Summary(qint64 number, ReceiptSummary& summary);

// Puts the receipt back into the issued state, its action date emptied, the user stamped and its
// status that of its issue's posting, with its log row (kind 5, `logText`). Missing for a number
// no receipt has; Posted, with nothing changed, for a receipt whose latest event accounting
// holds; AlreadyOpen, with nothing changed, for a receipt in the issued state; Failed after a
// reported failure.
ReceiptWrite MDL_Reactivate_Receipt(qint64 number, const QString& logText);
