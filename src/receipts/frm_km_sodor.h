// frm_KM_Sodor: the filter window of the monthly issue run. The user picks the month, narrows
// the participating benefactors by ranges (each row counts only while its tick box is ticked),
// a payment period and the order of the list and the print; Confirm builds the workstation's
// candidates and opens the receipt list in its issue mode.
#pragma once

#include "core/named_controls.h"
#include "forms_common/enter_chain.h"
#include "forms_common/form.h"
#include "receipts/criteria_rows.h"
#include "receipts/issue_candidates.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class Z_Groh;
class Z_Select;
class Z_SH;

class frm_KM_Sodor : public Form {
    Q_OBJECT
public:
    explicit frm_KM_Sodor(QWidget* parent = nullptr);

    // 0 benefactor, 1 income heading, 2 route, 3 region, 4 the settings' extra code, 5 row on
    // the route, 6 day of the start date, 7 group, 8 payment period.
    ControlArray<QCheckBox> CheBox{"CheBox"};
    ControlArray<QLabel> lblAZ{"lblAZ"};  // "از" of rows 0 to 6
    ControlArray<QLabel> lblTa{"lblTa"};  // "تا" of rows 0 to 6
    ControlArray<::Z_SH> Z_SH{"Z_SH"};    // 0, 1: benefactors
    ControlArray<::Z_Select> Z_Select{"Z_Select"};  // 0-7: from and to of rows 1 to 4
    ControlArray<QLineEdit> TxT{"TxT"};   // 0: year; 1, 2: rows on the route; 3, 4: days
    ControlArray<::Z_Groh> Z_Groh{"Z_Groh"};  // 0, 1: groups
    ControlArray<QComboBox> Combox{"Combox"};  // 0: month, 1: payment period, 2: order
    QPushButton* cmdSelect = nullptr;
    QPushButton* cmdExit = nullptr;

    // The filter the controls describe.
    IssueFilter filter() const;

    bool Form_KeyDown(QKeyEvent* event) override;

public Q_SLOTS:
    void cmdExit_Click();
    void cmdSelect_Click();
    // Builds the workstation's candidates; true when built.
    bool S_Data();

private:
    void createControls();
    void layOut();
    void loadDefaults();
    void setEnterSteps();
    // The inputs of a row, from and to (one for the period).
    CriterionRow criterion(int row) const;
    bool checkInput();

    EnterChain m_enter;
};
