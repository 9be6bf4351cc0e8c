// frm_BB_Zebh: the slaughter of a sacrifice order (its Zebh_ columns): date, butcher, net weight
// of the meat and a description. After a save the benefactor's slaughter message (kind 8) is
// offered, with the order's price per unit times the slaughter weight as its amount.
#pragma once

#include "orders/order_step_form.h"

class Z_Select;

class frm_BB_Zebh : public OrderStepForm {
    Q_OBJECT
public:
    explicit frm_BB_Zebh(QWidget* parent = nullptr);

    ControlArray<QLineEdit> TxT{"TxT"};             // 0 net weight, 1 description
    ControlArray<::Z_Select> Z_Select{"Z_Select"};  // 0 the butcher

protected:
    void readStep(const Recordset& rs) override;
    bool checkStep() override;
    QString assignments(QVariantList& values) const override;
    void saved(qint32 order) override;
};
