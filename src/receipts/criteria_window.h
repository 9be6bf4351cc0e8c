// What the two receipt filter windows (frm_KM_Sodor, frm_KM_Vosol) share: the criteria rows, each
// a tick box with its inputs and, on a range row, the "از" and "تا" labels; the criteria framed
// above whatever else the window asks and the Confirm and Exit buttons; Enter going down the
// rows; the refusal of a range whose "from" is above its "to"; Confirm, which checks the criteria,
// keeps what they choose and opens the receipt list. The window makes its inputs, says which
// belong to each row (criterion), builds its filter from them, checks it and keeps its choice.
#pragma once

#include "core/named_controls.h"
#include "criteria/criteria_rows.h"
#include "forms_common/dialog_form.h"
#include "receipt_common/payment_periods.h"

#include <QStringList>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLayout;
class QPushButton;

class CriteriaWindow : public DialogForm {
    Q_OBJECT
public:
    ControlArray<QCheckBox> CheBox{"CheBox"};  // a tick box per row, captioned by the row
    ControlArray<QLabel> lblAZ{"lblAZ"};       // "از" of the range rows
    ControlArray<QLabel> lblTa{"lblTa"};       // "تا" of the range rows
    QPushButton* cmdSelect = nullptr;

public Q_SLOTS:
    // Checks the criteria, keeps what they choose and opens the receipt list over it.
    void cmdSelect_Click();
    // Keeps what the criteria choose for the receipt list; true when kept.
    virtual bool S_Data() = 0;

protected:
    // The window is named `name` and captioned `caption`.
    CriteriaWindow(QWidget* parent, const QString& name, const QString& caption);

    // Tells what in the criteria cannot run, with the focus on it; true when they can.
    virtual bool checkInput() = 0;
    // What the window sets once the choice is kept, before the receipt list opens.
    virtual void beforeList() {}

    // A row's tick box and inputs, with the labels on a range row.
    virtual CriterionRow criterion(int row) const = 0;

    // Makes a tick box per caption, the first `rangeRows` rows with their labels; a row follows
    // its tick box from then on.
    void createCriteria(const QStringList& captions, int rangeRows);
    // Makes Confirm and Exit, after the inputs, so that Tab reaches them last.
    void createButtons();
    // Frames the rows under `caption`, then `more` (may be null), then the buttons; the window
    // takes `size`.
    void layOutCriteria(const QString& caption, QLayout* more, QSize size);
    // Enables each row's inputs and labels as far as its tick box is ticked.
    void followCriteria();
    // Enter along a row: from the tick box to the first input when ticked, to `next` when not;
    // from "from" to "to" and from "to" to `next`. A text box among them goes on only once it
    // holds a number; "from" only when `checkFrom`.
    QList<EnterStep> rowSteps(int row, QWidget* next, bool checkFrom) const;

    // Tells `message`, with the caption of the `reversed` row for %1, when there is one; true
    // when it told.
    template <typename Row>
    bool refuseReversed(std::optional<Row> reversed, const QString& message)
    {
        return reversed && refuseRow(int(*reversed), message);
    }

private:
    bool refuseRow(int row, const QString& message);

    int m_rows = 0;
};
