#include "core/msgbox.h"

#include "core/prompter.h"

int frmMsgBox::ask(const QString& text, int kind, const std::optional<QString>& title)
{
    Q_UNUSED(text);
    Q_UNUSED(kind);
    Q_UNUSED(title);
    return 2;
}

int MDL_Msgbox(const QVariant& text, int kind, const std::optional<QString>& title)
{
    return prompter().message(text.toString(), kind, title);
}
