// frm_BB_Sefaresh: one sacrifice order (a BB_Sefartvk row keyed by Code_BB) of a general or a
// participating benefactor: kind, weight, price per unit of weight, intention, the parts of the
// animal and the meat to hand back, the place of slaughter, the slaughter tag. A save writes only
// the order's own columns and the tag, so a slaughter or a delivery recorded meanwhile stays;
// then the benefactor's transaction message is offered. A taken order number asks for a new one;
// an order accounting holds is not saved over; an order deleted meanwhile is said so.
#pragma once

#include "documents/money_entry_form.h"

class PartCounts;
class PayerChoice;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class Z_Select;

class frm_BB_Sefaresh : public MoneyEntryForm {
    Q_OBJECT
public:
    explicit frm_BB_Sefaresh(QWidget* parent = nullptr);

    // 0 order number, 1 weight, 2 intention, 3 who placed it, 4 meat, 5 address,
    // 6 description (several lines), 7 number of animals, 8 slaughter tag.
    ControlArray<QWidget> TxT{"TxT"};
    ControlArray<QLineEdit> TxTL{"TxTL"};              // the parts' counts
    ControlArray<QCheckBox> CheBox{"CheBox"};          // the parts
    ControlArray<QComboBox> Combox{"Combox"};          // 0 place of slaughter
    // Z_Date: 0 order date
    ControlArray<::Z_Select> Z_Select{"Z_Select"};     // 0 income heading, 1 kind, 2 the extra code (g_KNX1)
    ControlArray<QRadioButton> ChBox{"ChBox"};         // 0 general, 1 participating benefactor
    // Z_SH: 0 general, 1 participating benefactor
    // Z_Price: 0 the price per unit of weight, in words in lblHorof 0

    QLineEdit* box(int index) const;
    QPlainTextEdit* descriptionBox() const;
    PayerChoice& payer() const { return *m_payer; }
    PartCounts& parts() const { return *m_parts; }

public Q_SLOTS:
    void cmdNew_Click() override;
    void L_Data(qint64 code) override;
    // Writes the window into the order of `code` (0 adds one); true once written.
    bool S_Data(qint64 code) override;

private:
    bool checkInput() override;
    void forgetGoneOrder();

    PayerChoice* m_payer = nullptr;
    PartCounts* m_parts = nullptr;
};
