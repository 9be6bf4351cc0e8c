// The prompter of the command-line tools: every question is answered "yes" and every message
// and error window is written to stderr, so the program's own routines run unattended.
#pragma once

#include "core/globals.h"
#include "core/prompter.h"

#include <QDialog>
#include <QTextStream>

inline QTextStream& toolErr()
{
    static QTextStream stream(stderr);
    return stream;
}

class StderrPrompter : public Prompter {
public:
    StderrPrompter() { setPrompter(this); }
    ~StderrPrompter() override { setPrompter(nullptr); }
    StderrPrompter(const StderrPrompter&) = delete;
    StderrPrompter& operator=(const StderrPrompter&) = delete;

    MsgAnswer message(const QString& text, MsgKind, const std::optional<QString>& title) override
    {
        toolErr() << (title ? *title + QStringLiteral(": ") : QString()) << text << Qt::endl;
        return MsgAnswer::Yes;
    }
    std::optional<QString> inputText(const QString&, const QString&, const QString& initial) override
    {
        return initial;
    }
    QString openFileName(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QString saveFileName(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QString existingFolder(QWidget*, const QString&, const QString&) override { return {}; }
    int exec(QDialog* dialog) override
    {
        // The error window shows g_Error_Text; print it instead.
        toolErr() << dialog->objectName() << QStringLiteral(": ") << g_Error_Text << Qt::endl;
        return QDialog::Rejected;
    }
};
