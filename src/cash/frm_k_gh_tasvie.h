// frm_K_Gh_Tasvie: settles a range of a book's sheets that a collector brought back (state
// 2 → 5, with the account, the amount of each sheet, the date and a description). For a single
// sheet it can record the money as a cash donation too; the sheet and the donation are then one
// unit: a taken donation number asks for a new one, and the sheet stays with the collector.
// Opened from list 56 on a sheet, whose key it takes from its ID_Ghabz property.
#pragma once

#include "cash/sheet_range_form.h"

class PayerChoice;
class QCheckBox;
class QGroupBox;
class QRadioButton;
class Z_Price;
class Z_Select;

class frm_K_Gh_Tasvie : public SheetRangeForm {
    Q_OBJECT
    Q_PROPERTY(qint32 ID_Ghabz READ ID_Ghabz WRITE setID_Ghabz)
public:
    explicit frm_K_Gh_Tasvie(QWidget* parent = nullptr);

    // TxT: 2 description, 3 the donation's receipt number. Z_SH: 1 general benefactor,
    // 2 cashier, 3 participating benefactor.
    ControlArray<::Z_Select> Z_Select{"Z_Select"};  // 0 account, 1 the extra code (g_KNX1)
    ControlArray<::Z_Price> Z_Price{"Z_Price"};     // 0 amount
    ControlArray<QLabel> lblHorof{"lblHorof"};      // 0 the amount in words
    ControlArray<QCheckBox> CheBox{"CheBox"};       // 0 record a cash donation too
    ControlArray<QRadioButton> ChBox{"ChBox"};      // 0 general, 1 participating benefactor
    PayerChoice& payer() const { return *m_payer; }

    // The sheet to start with (K_Ghabz.ID_Ghabz); 0 for none. Used once, when the window shows.
    qint32 ID_Ghabz() const { return m_sheet; }
    void setID_Ghabz(qint32 sheet) { m_sheet = sheet; }

public Q_SLOTS:
    void cmdNew_Click() override;
    void CmdSave_Click();
    // Settles the range, with the donation when ticked; true when written.
    bool S_Data();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void layOutDonation();
    void showDonation(bool shown);
    bool checkDonation();

    PayerChoice* m_payer = nullptr;
    QGroupBox* m_donationFrame = nullptr;
    qint32 m_sheet = 0;
};
