// A small window with one action button (Save, Confirm) and Exit: Exit closes it, and Enter goes
// along the window's own chain (m_enter) before the standard keys. The settings windows, the
// receipt filter windows and the receipt dialogs derive from it.
#pragma once

#include "forms_common/enter_chain.h"
#include "forms_common/form.h"

class QLayout;
class QPushButton;

class DialogForm : public ExitForm {
    Q_OBJECT
public:
    bool Form_KeyDown(QKeyEvent* event) override;

protected:
    // The window is named `name` and captioned `caption` (empty: none yet).
    DialogForm(QWidget* parent, const QString& name = {}, const QString& caption = {});

    // Save (cmdSave, "ذخيره") and Exit are made after the fields, so that Tab reaches them last.
    QPushButton* createSaveButton();
    void createExitButton();
    // The fields over a row of `save` and Exit at the row's start; the window sized `size`.
    void layOutSaveExit(QLayout* fields, QPushButton* save, QSize size);

    EnterChain m_enter;
};
