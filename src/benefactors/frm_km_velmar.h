// frm_KM_Velmar: a participating benefactor, one K_Velmar_M row at a time: the person as the
// general benefactor window has it, plus the pledge (an amount a month, paid every one to six
// months or once a year), the collection route with the row along it and the income heading of
// the receipts. It saves without looking for duplicates.
#pragma once

#include "benefactors/benefactor_editor.h"

class QLabel;
class Z_Price;

class frm_KM_Velmar : public BenefactorEditor {
    Q_OBJECT
public:
    explicit frm_KM_Velmar(QWidget* parent = nullptr);

    ControlArray<::Z_Price> Z_Price{"Z_Price"};  // 0: the amount a month
    ControlArray<QLabel> lblHorof{"lblHorof"};   // 0: the amount in words

    // The months a receipt covers for a period item (0 to 6), and back; -1 for a value the list
    // does not hold.
    static qint32 monthsOfItem(int item);
    static int itemOfMonths(qint32 months);

public Q_SLOTS:
    void Z_Price_0_Change();

protected:
    bool checkReceiptAmount();
    bool checkInput() override;
    void readRow(const Recordset& rs) override;
    void writeRow(Recordset& rs) override;
    void newCleared() override;
    void windowDefaults() override;
};
