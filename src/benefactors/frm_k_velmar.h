// frm_K_Velmar: a general benefactor, one K_Velmar row at a time. Before writing it looks for
// benefactors registered with the same full name, telephone or mobile and lets the user decide.
#pragma once

#include "benefactors/benefactor_editor.h"

class frm_K_Velmar : public BenefactorEditor {
    Q_OBJECT
public:
    explicit frm_K_Velmar(QWidget* parent = nullptr);

    // The benefactors the duplicate search finds for what the window holds, as the question
    // lists them; empty when there are none. False when the search failed (reported).
    bool findDuplicates(QString& entries);

protected:
    bool checkInput() override;
    bool confirmSave() override;
    void readRow(const Recordset& rs) override;
    void writeRow(Recordset& rs) override;
};
