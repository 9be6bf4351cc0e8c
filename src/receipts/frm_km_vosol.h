// frm_KM_Vosol: the filter window that starts the collection of monthly receipts. The user ticks
// the criteria that apply (each counts only while ticked) and fills their ranges; Confirm keeps
// the open receipts they let through as the workstation's collection list and opens the receipt
// list in its collection mode. The window stays open behind it for another choice.
#pragma once

#include "receipts/collection_list.h"
#include "receipts/criteria_window.h"

class QComboBox;
class QLineEdit;
class Z_Date;
class Z_Groh;
class Z_Select;
class Z_SH;

class frm_KM_Vosol : public CriteriaWindow {
    Q_OBJECT
public:
    explicit frm_KM_Vosol(QWidget* parent = nullptr);

    // CheBox: 0 receipt number, 1 benefactor, 2 collector, 3 issue date, 4 route, 5 region, 6 row
    // on the route, 7 group, 8 document number, 9 payment period, 10 state; rows 0 to 8 are ranges.
    ControlArray<QLineEdit> TxT{"TxT"};   // 0, 1 receipt numbers; 2, 3 rows; 4, 5 documents
    ControlArray<::Z_SH> Z_SH{"Z_SH"};    // 0, 1 benefactors; 2, 3 collectors
    ControlArray<::Z_Date> Z_Date{"Z_Date"};        // 0, 1 issue dates
    ControlArray<::Z_Select> Z_Select{"Z_Select"};  // 0, 1 routes; 2, 3 regions
    ControlArray<::Z_Groh> Z_Groh{"Z_Groh"};        // 0, 1 groups
    ControlArray<QComboBox> Combox{"Combox"};       // 0 payment period, 1 state

    // The filter the controls describe.
    CollectionFilter filter() const;

public Q_SLOTS:
    // Keeps the workstation's collection list; true when kept.
    bool S_Data() override;

protected:
    CriterionRow criterion(int row) const override;
    bool checkInput() override;

private:
    void createControls();
    void layOut();
    void setEnterSteps();
};
