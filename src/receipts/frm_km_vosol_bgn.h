// frm_KM_Vosol_BGN: marks the receipts handed over (g_List_ID) collected. It shows their total,
// takes the collection date, the bank deposit voucher and the document number, and marks them
// with one log row each and, when the user wants them, the thank-you messages, as one unit of
// work. A receipt no longer open, or already posted to accounting, is left as it is.
#pragma once

#include "receipts/receipt_dialog.h"

#include <QList>
#include <optional>

class QLabel;
class QLineEdit;
class Z_Date;
class Z_Price;

class frm_KM_Vosol_BGN : public ReceiptDialog {
    Q_OBJECT
public:
    explicit frm_KM_Vosol_BGN(QWidget* parent = nullptr);

    ControlArray<::Z_Date> Z_Date{"Z_Date"};     // 0: collection date
    ControlArray<QLineEdit> TxT{"TxT"};          // 0: bank deposit voucher, 1: document number
    ControlArray<::Z_Price> Z_Price{"Z_Price"};  // 0: total of the receipts
    ControlArray<QLabel> lblHorof{"lblHorof"};   // 0: the total in words

public Q_SLOTS:
    void CmdSave_Click();
    // Shows the total of the handed-over receipts.
    void L_Data();
    // Marks the receipts; true when marked and logged.
    bool S_Data();

private:
    void createControls();
    void layOut();
    bool checkInput();
    // Whether messages go with the collection: `messages` is the template then. False after a
    // reported failure to read the settings: nothing is marked.
    bool messagesWanted(std::optional<QString>& messages);

    QList<qint64> m_receipts;
};
