/*
 * Builds the common frame of a one-action dialog and gives its Enter chain the first look at a
 * key. A derived window makes its fields, then the two buttons, and calls layOutSaveExit last,
 * because that uses the cmdExit pointer createExitButton has set.
 */
#include "forms_common/dialog_form.h"

#include "core/named_controls.h"
#include "forms_common/dialog_layout.h"
#include "forms_common/form_show.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace {
namespace DialogFormTexts {
const QString Save = QStringLiteral("ذخيره");
const QString Exit = QStringLiteral("خروج");
}
}

DialogForm::DialogForm(QWidget* parent, const QString& name, const QString& caption)
    : ExitForm(parent, name, caption)
{
}

QPushButton* DialogForm::createSaveButton()
{
    return MDL_New_Control<QPushButton>(this, QStringLiteral("cmdSave"), DialogFormTexts::Save);
}

void DialogForm::createExitButton()
{
    cmdExit = MDL_New_Control<QPushButton>(this, QStringLiteral("cmdExit"), DialogFormTexts::Exit);
}

void DialogForm::layOutSaveExit(QLayout* fields, QPushButton* save, QSize size)
{
    // This becomes the window's own layout, and a widget takes just one, so the method is meant
    // for a single call.
    auto* window = new QVBoxLayout(this);
    window->addLayout(fields);
    window->addLayout(MDL_Leading_Button_Row({save, cmdExit}));
    resize(size);
}

bool DialogForm::Form_KeyDown(QKeyEvent* event)
{
    return m_enter.keyPressed(event) || Form::Form_KeyDown(event);
}
