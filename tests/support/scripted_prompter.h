// A prompter for tests: answers message boxes, input boxes and file dialogs from queues, records
// what was asked, and drives modal windows through handlers keyed by the window's object name.
// Anything the test did not script is reported (the test runner fails the test) and cancelled.
#pragma once

#include "core/prompter.h"

#include <QDialog>
#include <QHash>
#include <QStringList>
#include <deque>
#include <functional>
#include <initializer_list>
#include <utility>

class ScriptedPrompter : public Prompter {
public:
    struct Shown {
        QString text;
        MsgKind kind = MsgKind::Notice;
        std::optional<QString> title;
    };

    // How an unscripted prompt is reported; the test runner makes it fail the current test.
    static inline std::function<void(const QString& what)> reportUnscripted;

    // Installs itself until destroyed, then puts back the prompter it replaced.
    ScriptedPrompter() : m_previous(setPrompter(this)) {}
    ~ScriptedPrompter() override { setPrompter(m_previous); }
    ScriptedPrompter(const ScriptedPrompter&) = delete;
    ScriptedPrompter& operator=(const ScriptedPrompter&) = delete;

    // Answers given in order; once they are used up, `everyAnswer` answers the rest. Without
    // it, a message beyond the queue is unscripted.
    std::deque<MsgAnswer> answers;
    std::optional<MsgAnswer> everyAnswer;
    std::deque<std::optional<QString>> inputs;
    // Answers for the input boxes of these labels, whenever they are asked; before `inputs`.
    QHash<QString, std::optional<QString>> inputsByLabel;
    // The input boxes asked so far: title, label and the proposed answer.
    std::vector<QStringList> inputsAsked;
    std::deque<QString> files;
    std::vector<Shown> messages;
    // Runs once, while the next message box is open and before it is answered (another
    // workstation's work done while the user reads the question).
    std::function<void(const QString& text)> whileAsked;

    // Handler for a modal window by object name: it drives the window and returns its result.
    // `rejected` closes it at once, as a user pressing its Cancel button.
    QHash<QString, std::function<int(QDialog*)>> windows;
    static int rejected(QDialog* dialog)
    {
        dialog->reject();
        return QDialog::Rejected;
    }
    // The windows of these names are expected and closed at once.
    void reject(std::initializer_list<const char*> names)
    {
        for (const char* name : names)
            windows[QLatin1String(name)] = rejected;
    }
    // Windows that run their own real modal loop (they close themselves).
    QStringList realWindows;
    QStringList windowsShown;

    // The texts of the message boxes shown so far, in order.
    QStringList texts() const
    {
        QStringList shown;
        for (const Shown& message : messages)
            shown << message.text;
        return shown;
    }

    // The message box shown `index`-th (from 0), the last one, and the last one's text. A box
    // that was never shown fails the test and reads as an empty notice: a test that expects a
    // prompt fails without it (reported as unscripted), and the rest of the binary's tests still run.
    Shown shown(std::size_t index) const
    {
        if (index < messages.size())
            return messages[index];
        unscripted(QStringLiteral("a message box number %1 that was never shown (%2 were)").arg(index + 1).arg(messages.size()));
        return {};
    }
    Shown lastShown() const { return shown(messages.empty() ? 0 : messages.size() - 1); }
    QString lastText() const { return lastShown().text; }
    // The name of the last modal window shown; empty, failing the test, when none was.
    QString lastWindow() const
    {
        if (!windowsShown.isEmpty())
            return windowsShown.last();
        unscripted(QStringLiteral("the last modal window, when none was shown"));
        return {};
    }

    MsgAnswer message(const QString& text, MsgKind kind, const std::optional<QString>& title) override
    {
        messages.push_back({text, kind, title});
        if (const auto once = std::exchange(whileAsked, nullptr))
            once(text);
        if (!answers.empty()) {
            const MsgAnswer answer = answers.front();
            answers.pop_front();
            return answer;
        }
        if (everyAnswer)
            return *everyAnswer;
        unscripted(QStringLiteral("message box: ") + text);
        return MsgAnswer::Cancel;
    }
    std::optional<QString> inputText(const QString& title, const QString& label, const QString& initial) override
    {
        inputsAsked.push_back({title, label, initial});
        if (inputsByLabel.contains(label))
            return inputsByLabel.value(label);
        if (inputs.empty()) {
            unscripted(QStringLiteral("input box: ") + title);
            return std::nullopt;
        }
        auto value = inputs.front();
        inputs.pop_front();
        return value;
    }
    QString openFileName(QWidget*, const QString& caption, const QString&, const QString&) override
    {
        return nextFile(caption);
    }
    QString saveFileName(QWidget*, const QString& caption, const QString&, const QString&) override
    {
        return nextFile(caption);
    }
    QString existingFolder(QWidget*, const QString& caption, const QString&) override { return nextFile(caption); }
    int exec(QDialog* dialog) override
    {
        const QString name = dialog->objectName();
        windowsShown << name;
        if (realWindows.contains(name)) {
            dialog->setProperty(RealModalLoop, true);
            return dialog->exec();
        }
        const auto handler = windows.value(name);
        if (handler)
            return handler(dialog);
        unscripted(QStringLiteral("modal window ") + name);
        return rejected(dialog);
    }

    // The property that marks a window allowed to run a real modal loop.
    static constexpr char RealModalLoop[] = "testRealModalLoop";

private:
    static void unscripted(const QString& what)
    {
        if (reportUnscripted)
            reportUnscripted(what);
    }

    QString nextFile(const QString& caption)
    {
        if (files.empty()) {
            unscripted(QStringLiteral("file dialog: ") + caption);
            return {};
        }
        QString f = files.front();
        files.pop_front();
        return f;
    }

    Prompter* m_previous;
};
