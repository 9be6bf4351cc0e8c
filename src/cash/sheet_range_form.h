// What the hand-over and the settlement windows share: a book (Z_SH(0), list 45), a range of
// serials (TxT(0), TxT(1)) and the two counts beside it, the number of serials (lblHrf(0)) and
// the number of the book's sheets in the range that are in the state the window acts on
// (lblHrf(1)), both recounted after every change of a text box; and the two states of an entry
// window, New entering the edit state and a save or Cancel leaving it.
#pragma once

#include "cash/sheet_ranges.h"
#include "core/named_controls.h"
#include "forms_common/dialog_form.h"

class QLabel;
class QLineEdit;
class QPushButton;
class Z_Date;
class Z_SH;

class SheetRangeForm : public DialogForm {
    Q_OBJECT
public:
    ControlArray<QLineEdit> TxT{"TxT"};         // 0 first serial, 1 last serial, then the window's own
    ControlArray<::Z_SH> Z_SH{"Z_SH"};          // 0 the book, then the window's own
    ControlArray<::Z_Date> Z_Date{"Z_Date"};    // 0 the date of the move
    ControlArray<QLabel> lblHrf{"lblHrf"};      // 0 serials in the range, 1 sheets that can move
    QPushButton* cmdNew = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCancel = nullptr;

    SheetRange range() const;
    // The number lblHrf(1) shows.
    qint64 movableSheets() const;

public Q_SLOTS:
    virtual void cmdNew_Click();
    void cmdCancel_Click();

protected:
    // `state`: the state of the sheets the window moves; `movableCaption` labels their count.
    SheetRangeForm(qint32 state, QString movableCaption, QWidget* parent);

    // The book box, the range boxes and their counts, and the buttons, with their labels.
    void createRangeControls();
    QLayout* rangeLayout();
    QLayout* buttonLayout();
    // The last step of building: the window's look and wiring, in the edit state of a new entry.
    void openEntry();

    // The range's own checks: a range of at least one serial holding a sheet that can move;
    // "سريال وارد شده اشتباه است" with the focus on the last serial otherwise.
    bool checkRange();

    void countSheets();
    void setEnterSteps(QList<EnterStep> steps) { m_enter.setSteps(std::move(steps)); }

private:
    qint32 m_state;
    QString m_movableCaption;
};
