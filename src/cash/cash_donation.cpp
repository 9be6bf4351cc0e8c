/*
 * Stores a cash donation, settles the printed sheets that bear its code and describes its receipt
 * for the report engine. The caller runs both writes in one transaction, the donation first and
 * the sheets only after it was Written. Outcomes come back as enum values, so the caller can undo
 * the unit and choose the message. The saving user and office come from program-wide globals.
 */
#include "cash/cash_donation.h"

#include "core/data_helpers.h"
#include "core/globals.h"
#include "core/recordset.h"
#include "documents/cash_texts.h"
#include "documents/payer_choice.h"
#include "documents/taken_code.h"
#include "print_rows/cash_receipt_rows.h"
#include "receipt_common/sheet_label.h"
#include "shell/users.h"

namespace {
constexpr qint32 Posted = 3;
const QString ReceiptLayout = QStringLiteral("K_R_Naghd");
}

DonationWrite MDL_Write_Cash_Donation(qint64 currentCode, const CashDonation& donation, const PayerChoice& payer,
                                      const QString& sender, const ReadStamp& read, ReadStamp* stored)
{
    Recordset rs;
    if (!MDL_Open_Recordset(rs, Con_H, QStringLiteral("SELECT * FROM B_Naghd WHERE Code_N = ?"), RecordsetMode::Update,
                            {currentCode}))
        return DonationWrite::Failed;
    // Tested before the stamp, so a donation posted since it was read is reported as Posted and
    // not merely as Changed.
    if (!rs.eof() && rs.value(QStringLiteral("BGN")).toInt() == Posted)
        return DonationWrite::Posted;
    // Without a current code or a stamp there is nothing to compare, and the write goes on with
    // the row found or a new one.
    if (currentCode > 0 && read.isTaken()) {
        if (rs.eof())
            return DonationWrite::Gone;
        if (!read.heldBy(rs))
            return DonationWrite::Changed;
        // The comparison above covers only the moment of reading; a row changed between here and
        // the save comes back as an error and is returned as Changed below.
        rs.matchAsRead(read.columns());
    }
    if (rs.eof() && !rs.addNew())
        return DonationWrite::Failed;
    // May differ from currentCode: the row is found by the old code and takes the new one here.
    rs.setValue(QStringLiteral("Code_N"), donation.code);
    rs.setValue(QStringLiteral("Date_N"), donation.date);
    rs.setValue(QStringLiteral("ID_K_SetN"), donation.account);
    payer.write(rs);
    rs.setValue(QStringLiteral("Price"), donation.amount);
    rs.setValue(QStringLiteral("Code_SN"), donation.cashier);
    // An unset optional leaves the column alone, so an existing row keeps its earlier value.
    if (donation.extraCode)
        rs.setValue(QStringLiteral("ID_KN_X1"), *donation.extraCode);
    if (donation.words)
        rs.setValue(QStringLiteral("Horof"), *donation.words);
    rs.setValue(QStringLiteral("Matn"), donation.description);
    rs.setValue(QStringLiteral("Fish"), donation.deposit);
    rs.setValue(QStringLiteral("ID_U"), g_Code_U);
    rs.setValue(QStringLiteral("BGN"), 1);
    rs.setValue(QStringLiteral("ID_SH"), g_ID_SH);
    rs.setValue(QStringLiteral("Noe_BG"), MDL_Access_Level());
    AppError error;
    if (rs.save(false, &error)) {
        // Taken after the save, so the stamp describes the row as just written.
        if (stored)
            stored->takeRow(rs);
        return DonationWrite::Written;
    }
    // These two outcomes are returned without a message because the caller tells them; other
    // errors are reported here.
    if (MDL_Is_Taken_Code(error))
        return DonationWrite::Taken;
    if (MDL_Row_Changed_Meanwhile(error))
        return DonationWrite::Changed;
    MDL_Error_Handler(g_Active_Form, error, sender);
    return DonationWrite::Failed;
}

// The amount is bound only when a sheet takes it: the column is 32-bit and PostgreSQL refuses a
// larger value even for an update that matches no row.
SheetSettle MDL_Settle_Donation_Sheet(const CashDonation& donation)
{
    const QVariant settled =
        MDL_Find_Data(Con_H, QStringLiteral("SELECT COUNT(*) FROM K_Ghabz WHERE SN = ? AND BGN IN (?, ?)"),
                      {donation.code, SheetState::WithCollector, SheetState::Settled});
    // COUNT yields a row even when nothing matches, so an invalid value means the query failed,
    // not that there is no sheet.
    if (!settled.isValid())
        return SheetSettle::Failed;
    if (settled.toLongLong() == 0)
        return SheetSettle::NoSheet;
    if (donation.amount > LargestSheetPrice)
        return SheetSettle::TooLarge;
    // The states are the same as in the count. Settled sheets are included so that saving a
    // corrected donation again also corrects its sheet.
    const bool written = MDL_Command_Recordset(
        Con_H,
        QStringLiteral("UPDATE K_Ghabz SET BGN = ?, ID_K_SetN = ?, Price = ?, Date_S = ?, Matn_S = ?, "
                       "ID_U = ? WHERE SN = ? AND BGN IN (?, ?)"),
        true,
        {SheetState::Settled, donation.account, donation.amount, donation.date, donation.description, g_Code_U,
         donation.code, SheetState::WithCollector, SheetState::Settled});
    return written ? SheetSettle::Settled : SheetSettle::Failed;
}

QString MDL_Cash_Receipt_Layout()
{
    // Shared with the window registration, so that the registered layout and the printed one
    // cannot differ.
    return ReceiptLayout;
}

ReportRequest MDL_Cash_Receipt(QWidget* owner, qint64 code)
{
    ReportRequest request;
    request.owner = owner;
    request.title = CashTexts::Donation;
    request.name = ReceiptLayout;
    request.data.source = Velmaris::CashReceiptRows;
    request.data.where = {{QStringLiteral("Code_N"), ReportOperator::Equal, {code}}};
    return request;
}
