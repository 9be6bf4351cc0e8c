// frm_KM_Sodor: the filter window of the monthly issue run. The user picks the month, narrows
// the participating benefactors by ranges (each row counts only while its tick box is ticked),
// a payment period and the order of the list and the print; Confirm builds the workstation's
// candidates and opens the receipt list in its issue mode.
#pragma once

#include "receipts/criteria_window.h"
#include "receipts/issue_candidates.h"

class QComboBox;
class QLineEdit;
class Z_Groh;
class Z_Select;
class Z_SH;

class frm_KM_Sodor : public CriteriaWindow {
    Q_OBJECT
public:
    explicit frm_KM_Sodor(QWidget* parent = nullptr);

    // CheBox: 0 benefactor, 1 income heading, 2 route, 3 region, 4 the settings' extra code, 5 row
    // on the route, 6 day of the start date, 7 group, 8 payment period; rows 0 to 6 are ranges.
    ControlArray<::Z_SH> Z_SH{"Z_SH"};    // 0, 1: benefactors
    ControlArray<::Z_Select> Z_Select{"Z_Select"};  // 0-7: from and to of rows 1 to 4
    ControlArray<QLineEdit> TxT{"TxT"};   // 0: year; 1, 2: rows on the route; 3, 4: days
    ControlArray<::Z_Groh> Z_Groh{"Z_Groh"};  // 0, 1: groups
    ControlArray<QComboBox> Combox{"Combox"};  // 0: month, 1: payment period, 2: order

    // The filter the controls describe.
    IssueFilter filter() const;

public Q_SLOTS:
    // Builds the workstation's candidates; true when built.
    bool S_Data() override;

protected:
    // The inputs of a row, from and to (one for the period).
    CriterionRow criterion(int row) const override;
    bool checkInput() override;
    // The list's title: the month and the year.
    void beforeList() override;

private:
    void createControls();
    void layOut();
    void loadDefaults();
    void setEnterSteps();
};
