// Frm_K_Tahsildar: a collector, one K_Tahsildar row at a time: name, telephones, commission and
// the two accounts the accounting link posts the collector's receipts to.
#pragma once

#include "documents/record_editor.h"

class Frm_K_Tahsildar : public RecordEditor {
    Q_OBJECT
public:
    explicit Frm_K_Tahsildar(QWidget* parent = nullptr);

protected:
    bool checkInput() override;
};
