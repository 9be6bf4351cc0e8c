// frm_K_Check: a cheque receipt, the cheques one benefactor handed in to one cashier's fund on
// one date. The header is a K_Check row keyed by its receipt code, the cheques its K_Check_Dtl
// lines, entered on screen through the line dialog and written only by Save, header and lines in
// one unit: a save that fails, or a workstation that dies half-way, leaves the receipt as it was.
// A receipt above the user's access level is shown without Save; one accounting has posted is
// not saved again.
#pragma once

#include "core/named_controls.h"
#include "documents/document_form.h"

class QLabel;
class frm_K_Check_Dtl;

class frm_K_Check : public DocumentForm {
    Q_OBJECT
public:
    explicit frm_K_Check(QWidget* parent = nullptr);

    // TxT 0 receipt code, 1 description; Z_SH 2 the cashier; Z_Select 0 the extra code (g_KNX1).
    QLabel* lbl_Code = nullptr;  // the state of the printed sheet of that number
    frm_K_Check_Dtl* lineDialog() const { return m_dialog; }

public Q_SLOTS:
    void SMA() override;
    void L_Data(qint64 code);
    void cmdNew_Click() override;

protected:
    void showStored() override;
    bool checkInput() override;
    void writeHeader(Recordset& rs) override;
    QList<QVariantList> lineValues() const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void layOut();
    void setEnterSteps();
    void loadLines(qint64 code);
    void showHeader(const Recordset& header);

    frm_K_Check_Dtl* m_dialog = nullptr;
};
