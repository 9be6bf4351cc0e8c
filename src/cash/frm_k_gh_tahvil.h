// frm_K_Gh_Tahvil: hands a range of a book's sheets that are at the institution to a collector
// (state 1 → 2, with the collector, the date and a description) and opens the acknowledgement
// he signs. A range of one serial is a hand-over of one sheet.
#pragma once

#include "cash/sheet_range_form.h"

class frm_K_Gh_Tahvil : public SheetRangeForm {
    Q_OBJECT
public:
    explicit frm_K_Gh_Tahvil(QWidget* parent = nullptr);

public Q_SLOTS:
    void CmdSave_Click();
    // Hands the range over; true when at least one sheet moved.
    bool S_Data();

private:
    void bookChosen();
};
