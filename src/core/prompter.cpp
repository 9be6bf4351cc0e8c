/*
 * Sends each modal question to whichever prompter is current: a replacement set through
 * setPrompter(), or else a shared window-based one that forwards to the message box and Qt's
 * dialogs and returns once the user has answered.
 */
#include "core/prompter.h"

#include "core/msgbox.h"

#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <utility>

namespace {
WindowPrompter& windowPrompter()
{
    // Built on first use, so a run that installs its own prompter before asking anything never
    // creates it.
    static WindowPrompter instance;
    return instance;
}
// Borrowed, so the object must outlive its installation.
Prompter* installed = nullptr;
}

Prompter& prompter()
{
    return installed ? *installed : windowPrompter();
}

Prompter* setPrompter(Prompter* replacement)
{
    // Nested replacements unwind correctly when each returned pointer is put back in reverse
    // order.
    return std::exchange(installed, replacement);
}

MsgAnswer WindowPrompter::message(const QString& text, MsgKind kind, const std::optional<QString>& title)
{
    return frmMsgBox::ask(text, kind, title);
}

std::optional<QString> WindowPrompter::inputText(const QString& title, const QString& label,
                                                 const QString& initial)
{
    bool ok = false;
    const QString text = QInputDialog::getText(nullptr, title, label, QLineEdit::Normal, initial, &ok);
    // Accepting an empty line also gives empty text, so only the flag tells it from a cancel.
    if (!ok)
        return std::nullopt;
    return text;
}

QString WindowPrompter::openFileName(QWidget* parent, const QString& caption, const QString& folder,
                                     const QString& filter)
{
    return QFileDialog::getOpenFileName(parent, caption, folder, filter);
}

QString WindowPrompter::saveFileName(QWidget* parent, const QString& caption, const QString& folder,
                                     const QString& filter)
{
    return QFileDialog::getSaveFileName(parent, caption, folder, filter);
}

QString WindowPrompter::existingFolder(QWidget* parent, const QString& caption, const QString& folder)
{
    return QFileDialog::getExistingDirectory(parent, caption, folder);
}

int WindowPrompter::exec(QDialog* dialog)
{
    return dialog->exec();
}
