// The program's own message box: a notice or a question of one of the kinds MsgKind names.
#pragma once

#include "core/notice_dialog.h"
#include "core/prompter.h"

#include <QString>
#include <QVariant>
#include <optional>

class QFrame;
class QLabel;
class QPushButton;

// Hand-over values of the last message box: what was asked and what was answered.
extern QString g_MsgBox_Text;
extern MsgKind g_MsgBox_Style;
extern QString g_MsgBox_Title;
extern MsgAnswer g_MsgBox_Result;  // Cancel until a button was pressed
void MDL_Reset_Msgbox_Values();

class frmMsgBox : public NoticeDialog {
    Q_OBJECT
public:
    // Loads the box: caption, text, picture, sound and buttons of the kind. A missing title
    // becomes the program's title; an empty one stays empty. The box is not shown. It stands
    // above `owner` (the window that asks) with a look of its own.
    frmMsgBox(const QString& text, MsgKind kind, const std::optional<QString>& title, QWidget* owner = nullptr);

    // Shows the box modally and returns its answer.
    static MsgAnswer ask(const QString& text, MsgKind kind, const std::optional<QString>& title);

    // Cancel until a button was pressed.
    MsgAnswer answer() const { return m_answer; }

    QLabel* Image1 = nullptr;  // cross in a circle
    QLabel* Image2 = nullptr;  // tick or notice
    QLabel* Image3 = nullptr;  // exclamation mark
    QFrame* FrOK = nullptr;
    QPushButton* cmdSelect = nullptr;
    QPushButton* cmdNO = nullptr;

public Q_SLOTS:
    void cmdSelect_Click();
    void cmdNO_Click();
    // Cancel, as the exit button and closing the box answer.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void createControls();
    void layOut();
    void loadKind();
    void fitToText();
    int textWidth() const;
    void focusFirstButton();
    void finish(MsgAnswer answer);

    MsgKind m_kind = MsgKind::Notice;
    MsgAnswer m_answer = MsgAnswer::Cancel;
};

// MDL_Msgbox: the entry point every window calls. Goes through the prompter.
MsgAnswer MDL_Msgbox(const QVariant& text, MsgKind kind, const std::optional<QString>& title = std::nullopt);
