// What goes to the accounting database: the ranges the user ticks (each a check box that
// enables its "from" and "to" controls), Enter walking the window, and the confirmation that
// opens the preview of the choice. The window of each kind says which ranges it offers.
#pragma once

#include "core/named_controls.h"
#include "forms_common/dialog_form.h"

class PostingPreview;
class QCheckBox;
class QGridLayout;
class QLabel;
class QPushButton;
class Z_Date;
class Z_Select;

class PostingSelection : public DialogForm {
    Q_OBJECT
public:
    ControlArray<QCheckBox> CheBox{"CheBox"};
    ControlArray<QLabel> lblAZ{"lblAZ"};
    ControlArray<QLabel> lblTa{"lblTa"};
    ControlArray<::Z_Select> Z_Select{"Z_Select"};  // 0 first, 1 last code
    ControlArray<::Z_Date> Z_Date{"Z_Date"};        // 0 first, 1 last date
    QPushButton* cmdSelect = nullptr;

    // Opens the preview on the choice; true when it was opened.
    virtual bool S_Data() = 0;

public Q_SLOTS:
    void cmdSelect_Click();

protected:
    PostingSelection(const QString& objectName, const QString& caption, QWidget* parent);

    // Range `row` on line `line` of `grid`: its check box, "from" `first`, "to" `last`, off at start.
    void addRange(QGridLayout* grid, int line, int row, const QString& caption, QWidget* first, QWidget* last);
    // The window laid out: the ranges' grid above the buttons; the dates' first values. Called
    // last by the constructor of the window of each kind.
    void finishLoad(QGridLayout* grid);
    // Shows the preview modally over this window; it goes when closed.
    bool openPreview(PostingPreview* preview);
};
