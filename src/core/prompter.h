// Every modal question, message, input box, file dialog and modal window of the program goes
// through the prompter, so that tests can answer them without a nested event loop.
#pragma once

#include <QString>
#include <QVariant>
#include <optional>

class QDialog;
class QWidget;

// The kinds of the program's message box: its picture, its sound, and whether it asks (a No
// button between OK and Cancel).
enum class MsgKind { Notice = 0, Warning = 1, WarningQuestion = 2, Question = 3, Stop = 4, StopQuestion = 5 };
// Its answers, numbered as the hand-over value g_MsgBox_Result keeps them.
enum class MsgAnswer { Yes = 6, No = 7, Cancel = 2 };

class Prompter {
public:
    virtual ~Prompter() = default;

    // The program's message box. A missing title becomes the program's title; an empty one
    // stays empty.
    virtual MsgAnswer message(const QString& text, MsgKind kind, const std::optional<QString>& title) = 0;

    // A line of text; nullopt when the user cancelled.
    virtual std::optional<QString> inputText(const QString& title, const QString& label,
                                             const QString& initial) = 0;

    // File and folder choosers; an empty text when the user cancelled.
    virtual QString openFileName(QWidget* parent, const QString& caption, const QString& folder,
                                 const QString& filter) = 0;
    virtual QString saveFileName(QWidget* parent, const QString& caption, const QString& folder,
                                 const QString& filter) = 0;
    virtual QString existingFolder(QWidget* parent, const QString& caption, const QString& folder) = 0;

    // Runs a modal window and returns its QDialog result. Tests drive the window instead.
    virtual int exec(QDialog* dialog) = 0;
};

// The prompter in use; the real one unless a test installed its own.
Prompter& prompter();
// Installs a prompter (not owned); nullptr restores the real one. Returns the prompter it
// replaced (nullptr for the real one), for the caller to put back.
Prompter* setPrompter(Prompter* replacement);

// The real prompter: the program's own message box and Qt's standard dialogs.
class WindowPrompter : public Prompter {
public:
    MsgAnswer message(const QString& text, MsgKind kind, const std::optional<QString>& title) override;
    std::optional<QString> inputText(const QString& title, const QString& label,
                                     const QString& initial) override;
    QString openFileName(QWidget* parent, const QString& caption, const QString& folder,
                         const QString& filter) override;
    QString saveFileName(QWidget* parent, const QString& caption, const QString& folder,
                         const QString& filter) override;
    QString existingFolder(QWidget* parent, const QString& caption, const QString& folder) override;
    int exec(QDialog* dialog) override;
};
