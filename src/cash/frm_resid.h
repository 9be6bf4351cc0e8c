// frmResid: a one-page acknowledgement that somebody received money or printed receipt sheets:
// the institution's name, a number, a date, one composed sentence and the captions of the
// signatures, with the receipts' saying, signature captions and note of the print settings
// where they are given. Its caller (MDL_Receipt_Titles) fills it; the user prints it as the
// window itself, drawn on the printer, after which it closes.
#pragma once

#include "core/named_controls.h"
#include "forms_common/form.h"
#include "report_engine/report_launch.h"

#include <initializer_list>

class QGridLayout;
class QImage;
class QLabel;
class QPainter;
class QPushButton;

class frmResid : public ExitForm {
    Q_OBJECT
public:
    frmResid(const ReceiptTitles& titles, QWidget* parent = nullptr);

    // The acknowledgement's sentence for its kind (1 cash received, 2 cash paid, 3 sheets handed
    // over); empty for another kind.
    static QString sentence(const ReceiptTitles& titles);

    // The page as it prints: the window without its buttons, black on white paper, drawn on the
    // painter in the window's pixels (scaled, on the printer's own resolution).
    void paintPage(QPainter& painter);
    // That page as a picture of the window's size.
    QImage printedPage();

    ControlArray<QLabel> Label1{"Label1"};  // 0 to 11, as the acknowledgement's parts
    // The print settings' receipt texts (Matn_R_Hadis, Matn_R_Emza1 to 3, Matn_R_Tazakor), read
    // as the window fills; each hidden while its text is not given.
    QLabel* lblSaying = nullptr;
    ControlArray<QLabel> lblSignature{"lblSignature"};  // 0 to 2
    QLabel* lblNote = nullptr;
    QPushButton* cmdPrint = nullptr;

public Q_SLOTS:
    void cmdPrint_Click();

private:
    void createControls();
    void layOut();
    // A label of Label1 in its cell of a grid.
    struct LabelPlace {
        int label;
        int row;
        int column;
    };
    void placeLabels(QGridLayout* grid, std::initializer_list<LabelPlace> places);
    void fitToTexts();
    void fill();
    void fillSettings();

    ReceiptTitles m_titles;
};
