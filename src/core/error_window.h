// The error window: the heading "error number ..." with the details of the last error shown
// by the central error handler behind the ">>" button.
#pragma once

#include "core/notice_dialog.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

class frmError : public NoticeDialog {
    Q_OBJECT
public:
    // Reads g_Error_Title and g_Error_Text; shown through prompter().exec above `owner` (the
    // window the error belongs to), with a look of its own.
    explicit frmError(QWidget* owner = nullptr);

    bool detailsShown() const;

    QLabel* Image1 = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdMore = nullptr;
    QPlainTextEdit* txtMore = nullptr;

public Q_SLOTS:
    void cmdOK_Click();
    void cmdMore_Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void createControls();
    void layOut();
    void loadTexts();
    void setDetailsShown(bool shown);
};
