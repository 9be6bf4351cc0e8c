// The program's own message box: a notice or a question of kind 0..5.
#pragma once

#include <QDialog>
#include <QString>
#include <QVariant>
#include <optional>

class frmMsgBox : public QDialog {
    Q_OBJECT
public:
    // Shows the box modally and returns 6, 7 or 2.
    static int ask(const QString& text, int kind, const std::optional<QString>& title);
};

// MDL_Msgbox: the entry point every window calls. Goes through the prompter.
int MDL_Msgbox(const QVariant& text, int kind, const std::optional<QString>& title = std::nullopt);
