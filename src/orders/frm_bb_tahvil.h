// frm_BB_Tahvil: the delivery of a sacrifice order's meat (its Tahvil_ columns): who received it,
// the date, which parts and how many of each, the weight of the meat and a description.
#pragma once

#include "orders/order_step_form.h"

class PartCounts;
class QCheckBox;

class frm_BB_Tahvil : public OrderStepForm {
    Q_OBJECT
public:
    explicit frm_BB_Tahvil(QWidget* parent = nullptr);

    ControlArray<QLineEdit> TxT{"TxT"};        // 0 receiver, 1 weight, 2 description
    ControlArray<QCheckBox> CheBox{"CheBox"};  // the parts delivered
    ControlArray<QLineEdit> TxTL{"TxTL"};      // their counts
    PartCounts& parts() const { return *m_parts; }

protected:
    void readStep(const Recordset& rs) override;
    bool checkStep() override { return true; }
    QString assignments(QVariantList& values) const override;

private:
    PartCounts* m_parts = nullptr;
};
