// frmResid: a one-page acknowledgement that somebody received money or printed receipt sheets:
// the institution's name, a number, a date, one composed sentence and the captions of the
// signatures. Its caller (MDL_Receipt_Titles) fills it; the user prints it as a picture of the
// window itself, after which it closes.
#pragma once

#include "core/named_controls.h"
#include "forms_common/form.h"
#include "report_engine/report_launch.h"

class QImage;
class QLabel;
class QPushButton;

class frmResid : public ExitForm {
    Q_OBJECT
public:
    frmResid(const ReceiptTitles& titles, QWidget* parent = nullptr);

    // The acknowledgement's sentence for its kind (1 cash received, 2 cash paid, 3 sheets handed
    // over); empty for another kind.
    static QString sentence(const ReceiptTitles& titles);

    // The page as it prints: the window's picture without its buttons, on white paper.
    QImage printedPage();

    ControlArray<QLabel> Label1{"Label1"};  // 0 to 11, as the acknowledgement's parts
    QPushButton* cmdPrint = nullptr;

public Q_SLOTS:
    void cmdPrint_Click();

private:
    void createControls();
    void layOut();
    void fill();

    ReceiptTitles m_titles;
};
