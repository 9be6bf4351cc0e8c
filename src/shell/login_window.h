// frmSplash: the first window of a run and the only way in. A borderless picture fades in, then
// the frame with the user code and password is shown; a successful login loads the user's rights
// and closes it. Leaving it without a login ends the program.
#pragma once

#include "core/named_controls.h"
#include "forms_common/form.h"

class QFrame;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTimer;

class frmSplash : public Form {
    Q_OBJECT
public:
    explicit frmSplash(QWidget* parent = nullptr);

    // Steps of the fade: 2 at the start-up login, 10 when shown again later in the run, 25
    // where the window cannot be made translucent.
    int fadeStep() const { return m_step; }
    bool isTranslucent() const { return m_translucent; }
    // Runs the rest of the fade at once (tests, and a desktop that wants no animation). The
    // fade is prepared when the window is first shown.
    void finishFade();

    bool Form_KeyDown(QKeyEvent* event) override;

    QLabel* Image1 = nullptr;
    QLabel* lblTitle = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* lblCompany = nullptr;
    QLabel* Label3 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QTimer* Timer1 = nullptr;
    QFrame* Frame1 = nullptr;
    ControlArray<QLineEdit> TxT{"TxT"};  // 0: user code, 1: password
    ControlArray<QLabel> Label4{"Label4"};
    QPushButton* cmdSelect = nullptr;
    QPushButton* cmdExit = nullptr;

public Q_SLOTS:
    void cmdExit_Click();
    void cmdSelect_Click();
    void L_Data();
    void Timer1_Timer();
    void Label3_Click();

protected:
    // The window's alpha, 0..255; false where the desktop cannot make it translucent.
    virtual bool makeTranslucent(quint8 alpha);

    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void createControls();
    void createFrame();
    void layOut();
    void applyLook();
    void setTexts();
    void prepareFade();
    void endFade();

    int m_step = 2;
    bool m_translucent = true;
    bool m_fadeStarted = false;
};

// Shows frmSplash through the prompter; true after a successful login (a user or the master).
bool MDL_Show_Login();

// Registers the login as the start-up's login step and the rights check of MDL_Show_Child.
void MDL_Register_Login();
