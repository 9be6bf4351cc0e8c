// frm_KM_Barcode: the receipts (or, with g_Barcode_Mode, the commitments) a collector brought
// back, typed or scanned one number at a time into a work list, then marked all at once
// collected, to be revisited or not paid. The list is the window's own, in the order of entry;
// a scan is one look-up and one row more. An action changes only what is still open: a record
// another workstation closed, or accounting posted, meanwhile stays as it is and is counted in
// a notice.
#pragma once

#include "core/named_controls.h"
#include "forms_common/form.h"

#include <QSet>
#include <memory>

class KeyLookUp;
class QAbstractItemModel;
class QLabel;
class QLineEdit;
class QTableView;
class ScanListModel;
class Z_Date;

class frm_KM_Barcode : public ExitForm {
    Q_OBJECT
public:
    explicit frm_KM_Barcode(QWidget* parent = nullptr);
    ~frm_KM_Barcode() override;

    ControlArray<QLineEdit> TxT{"TxT"};             // 0 the number being entered
    ControlArray<::Z_Date> Z_Date{"Z_Date"};        // 0 the action date
    ControlArray<QPushButton> cmdVosol{"cmdVosol"}; // 0 collected, 1 to be revisited, 2 not paid
    QLabel* txtError = nullptr;                     // the status line of a refused number
    QLabel* txtNUM = nullptr;                       // count and total of the list
    QTableView* MSH = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmd_MSHPrint = nullptr;

    bool commitments() const { return m_commitments; }
    // The listed numbers, in the order of entry.
    QList<qint64> listed() const;
    // The list's rows, each column's text at Qt::DisplayRole.
    QAbstractItemModel* model() const;

    bool Form_KeyDown(QKeyEvent* event) override;

public Q_SLOTS:
    // Refills the count line (the rows number themselves).
    void SMA();
    // The listed numbers joined by commas.
    QString Ghabz_Select() const;
    // Takes the number in TxT(0): lists it when it is open and not listed yet, else tells its state.
    void ADD_Ghabz();
    void cmdDelete_Click();
    void cmdVosol_Click(int index);
    void cmdPrint_Click();
    void cmd_MSHPrint_Click();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void createControls();
    void layOut();
    void setColumnWidths();
    bool lookUp(qint64 number, QList<QVariant>& row);
    void showCount();
    void addRow(const QList<QVariant>& row);
    void showStatus(qint64 number);
    bool markCommitments(int index);
    bool markReceipts(int index);
    void emptyList();

    bool m_commitments = false;
    ScanListModel* m_model = nullptr;
    QSet<qint64> m_numbers;
    qint64 m_total = 0;
    // The scan's look-up, prepared once for the window's life.
    std::unique_ptr<KeyLookUp> m_lookUp;
};
