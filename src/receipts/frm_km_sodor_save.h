// frm_KM_Sodor_Save: the issue dialog. It takes the collector, the issue date, the description
// and the document number for the benefactors the receipt list handed over (g_List_ID), issues
// their receipts with the run's log row and, when the user wants them, their messages, all as
// one unit of work, and prints the receipts it issued.
#pragma once

#include "receipts/receipt_dialog.h"

#include <QList>
#include <optional>

class QLabel;
class QLineEdit;
class Z_Date;
class Z_Price;
class Z_SH;

class frm_KM_Sodor_Save : public ReceiptDialog {
    Q_OBJECT
public:
    explicit frm_KM_Sodor_Save(QWidget* parent = nullptr);

    ControlArray<QLineEdit> TxT{"TxT"};       // 0: description, 1: document number
    ControlArray<::Z_Date> Z_Date{"Z_Date"};  // 0: issue date
    ControlArray<::Z_SH> Z_SH{"Z_SH"};        // 0: collector
    ControlArray<::Z_Price> Z_Price{"Z_Price"};  // 0: total of the chosen benefactors
    QLabel* lblHorof = nullptr;

    // The receipts the last issue made, in the order of the candidates.
    const QList<qint64>& issued() const { return m_issued; }

public Q_SLOTS:
    // Fills the dialog for the handed-over benefactors.
    void L_Data();
    void CmdSave_Click();

private:
    void createControls();
    void layOut();
    void keepDocumentNumeric();
    // The message template when messages are to be queued: switched on, in use, somebody chosen
    // has a mobile for them and the user agrees.
    // Whether messages go with the run, asked when they can: `messages` is the template then.
    // False after a reported failure to read what decides it: the run does not go.
    bool messagesWanted(std::optional<QString>& messages);

    QList<qint64> m_chosen;
    QList<qint64> m_issued;
};
