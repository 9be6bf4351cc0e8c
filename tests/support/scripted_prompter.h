// A prompter for tests: answers message boxes from a queue, records what was asked, and drives
// modal windows through handlers keyed by the window's object name.
#pragma once

#include "core/prompter.h"

#include <QDialog>
#include <QHash>
#include <QStringList>
#include <deque>
#include <functional>

class ScriptedPrompter : public Prompter {
public:
    struct Shown {
        QString text;
        int kind;
        std::optional<QString> title;
    };

    ScriptedPrompter() { setPrompter(this); }
    ~ScriptedPrompter() override { setPrompter(nullptr); }

    // Answers given in order; when the queue is empty every question answers `defaultAnswer`.
    std::deque<int> answers;
    int defaultAnswer = 6;
    std::deque<std::optional<QString>> inputs;
    std::deque<QString> files;
    std::vector<Shown> messages;

    // Handler for a modal window by object name: it drives the window and returns its result.
    // A window without a handler is rejected at once.
    QHash<QString, std::function<int(QDialog*)>> windows;
    QStringList windowsShown;

    // The texts of the message boxes shown so far, in order.
    QStringList texts() const
    {
        QStringList shown;
        for (const Shown& message : messages)
            shown << message.text;
        return shown;
    }

    int message(const QString& text, int kind, const std::optional<QString>& title) override
    {
        messages.push_back({text, kind, title});
        if (answers.empty())
            return defaultAnswer;
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    }
    std::optional<QString> inputText(const QString&, const QString&, const QString& initial) override
    {
        if (inputs.empty())
            return initial;
        auto value = inputs.front();
        inputs.pop_front();
        return value;
    }
    QString openFileName(QWidget*, const QString&, const QString&, const QString&) override { return nextFile(); }
    QString saveFileName(QWidget*, const QString&, const QString&, const QString&) override { return nextFile(); }
    QString existingFolder(QWidget*, const QString&, const QString&) override { return nextFile(); }
    int exec(QDialog* dialog) override
    {
        windowsShown << dialog->objectName();
        const auto handler = windows.value(dialog->objectName());
        if (!handler) {
            dialog->reject();
            return QDialog::Rejected;
        }
        return handler(dialog);
    }

private:
    QString nextFile()
    {
        if (files.empty())
            return {};
        QString f = files.front();
        files.pop_front();
        return f;
    }
};
