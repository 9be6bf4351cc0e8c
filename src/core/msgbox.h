// The program's own message box: a notice or a question of kind 0..5.
#pragma once

#include <QDialog>
#include <QString>
#include <QVariant>
#include <optional>

class QFrame;
class QLabel;
class QPushButton;

// Hand-over values of the last message box: what was asked and what was answered.
extern QString g_MsgBox_Text;
extern qint32 g_MsgBox_Style;
extern QString g_MsgBox_Title;
extern qint32 g_MsgBox_Result;  // 6 confirmed, 7 no, 2 cancelled or closed

class frmMsgBox : public QDialog {
    Q_OBJECT
public:
    enum Answer { Confirmed = 6, No = 7, Cancelled = 2 };

    // Loads the box: caption, text, picture, sound and buttons of the kind. A missing title
    // becomes the program's title; an empty one stays empty. The box is not shown.
    frmMsgBox(const QString& text, int kind, const std::optional<QString>& title, QWidget* parent = nullptr);

    // Shows the box modally and returns 6, 7 or 2.
    static int ask(const QString& text, int kind, const std::optional<QString>& title);

    // 6, 7 or 2; 2 until a button was pressed.
    int answer() const { return m_answer; }

public Q_SLOTS:
    void cmdSelect_Click();
    void cmdNO_Click();
    void cmdExit_Click();
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void createControls();
    void layOut();
    void loadKind();
    void fitToText();
    void focusFirstButton();
    void finish(int answer);

    int m_kind = 0;
    int m_answer = Cancelled;
    QLabel* Image1 = nullptr;  // cross in a circle
    QLabel* Image2 = nullptr;  // tick or notice
    QLabel* Image3 = nullptr;  // exclamation mark
    QLabel* lblCap = nullptr;
    QFrame* FrOK = nullptr;
    QPushButton* cmdSelect = nullptr;
    QPushButton* cmdNO = nullptr;
    QPushButton* cmdExit = nullptr;
};

// MDL_Msgbox: the entry point every window calls. Goes through the prompter.
int MDL_Msgbox(const QVariant& text, int kind, const std::optional<QString>& title = std::nullopt);
