/*
 * Turns Enter in an empty description box into an offer of ready-made text: the step calls
 * MDL_Choose_Sharh, which asks the picker held in one shared hook.
 */
#include "documents/choose_sharh.h"

#include "core/globals.h"

#include <QLineEdit>
#include <QPlainTextEdit>

SharhHooks& sharhHooks()
{
    // Built on the first call, so a picker can be installed even during static initialization.
    static SharhHooks hooks;
    return hooks;
}

QString MDL_Choose_Sharh(QWidget* form)
{
    // Calling an empty std::function would throw, so the hook is tested first.
    if (g_Dore == 0 || !sharhHooks().choose)
        return {};
    return sharhHooks().choose(form);
}

EnterStep MDL_Description_Step(QWidget* form, QLineEdit* description, QWidget* next)
{
    return {description, [form, description, next]() -> QWidget* {
                if (!description->text().isEmpty())
                    return next;
                description->setText(MDL_Choose_Sharh(form));
                description->cursorBackward(false);
                // Also when nothing was chosen: the box is still empty, so the next Enter offers
                // the picker again.
                return nullptr;
            }};
}

EnterStep MDL_Description_Step(QWidget* form, QPlainTextEdit* description, QWidget* next)
{
    return {description, [form, description, next]() -> QWidget* {
                // Untrimmed: a lone space or line break counts as filled.
                if (!description->toPlainText().isEmpty())
                    return next;
                description->setPlainText(MDL_Choose_Sharh(form));
                description->moveCursor(QTextCursor::Left);
                return nullptr;
            }};
}
