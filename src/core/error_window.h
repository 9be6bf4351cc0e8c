// The error window: the heading "error number ..." with the details of the last error shown
// by the central error handler behind the ">>" button.
#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

class frmError : public QDialog {
    Q_OBJECT
public:
    // Reads g_Error_Title and g_Error_Text; shown through prompter().exec above `owner` (the
    // window the error belongs to), with a look of its own.
    explicit frmError(QWidget* owner = nullptr);

    bool detailsShown() const;

    QLabel* lblCap = nullptr;
    QLabel* Image1 = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdExit = nullptr;
    QPushButton* cmdMore = nullptr;
    QPlainTextEdit* txtMore = nullptr;

public Q_SLOTS:
    void cmdOK_Click();
    void cmdExit_Click();
    void cmdMore_Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void createControls();
    void layOut();
    void loadTexts();
    void setDetailsShown(bool shown);
};
