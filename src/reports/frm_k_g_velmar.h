// frm_K_G_Velmar: the report hub over the general benefactors. Ticked rows narrow the list; the
// hub prints it in five layouts (membership cards among them), charts it, and opens the detail
// reports of the listed benefactors.
#pragma once

#include "core/named_controls.h"
#include "forms_common/enter_chain.h"
#include "forms_common/form.h"
#include "forms_common/report_launch.h"
#include "receipts/criteria_rows.h"
#include "reports/filter_frame.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class Z_Date;
class Z_Groh;
class Z_Select;
class Z_SH;

class frm_K_G_Velmar : public Form {
    Q_OBJECT
public:
    explicit frm_K_G_Velmar(QWidget* parent = nullptr);

    ControlArray<QCheckBox> CheBox{"CheBox"};
    ControlArray<QLabel> SkinLabel1{"SkinLabel1"};  // "از"
    ControlArray<QLabel> SkinLabel2{"SkinLabel2"};  // "تا"
    ControlArray<::Z_SH> Z_SH{"Z_SH"};              // 0, 1: benefactor codes
    ControlArray<::Z_Date> Z_Date{"Z_Date"};        // 0, 1: start; 2, 3: end of cooperation
    ControlArray<::Z_Select> Z_Select{"Z_Select"};  // 0, 1: job; 2: region; 3: street; 4, 5: extra code
    ControlArray<::Z_Groh> Z_Groh{"Z_Groh"};        // 0, 1: groups
    ControlArray<QLineEdit> TxT{"TxT"};             // 0, 1: the extra text field
    ControlArray<QComboBox> Combox{"Combox"};       // 0 archive state, 1 gender, 2 sort, 3 layout
    ControlArray<QPushButton> cmdReport{"cmdReport"};
    QPushButton* cmdSelect = nullptr;
    QPushButton* cmdChart = nullptr;
    QPushButton* cmdSMS = nullptr;
    QPushButton* cmdExit = nullptr;

    // The conditions of the ticked rows.
    FilterConditions conditions() const;
    // The columns the list is sorted by, as the sort list chooses.
    QStringList sortColumns() const;
    // The card sheet's report: this workstation's cards as MDL_Write_Cards left them.
    ReportRequest cardRequest();

    bool Form_KeyDown(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

public Q_SLOTS:
    // -2 bulk SMS, -1 chart, 0 the list for a detail report, 1 to 5 the layouts; false when the
    // list could not be made.
    bool S_Data(int mode);
    void cmdSelect_Click();
    void cmdChart_Click();
    void cmdSMS_Click();
    void cmdExit_Click();
    void cmdReport_Click(int Index);

private:
    void createControls();
    void layOut();
    void loadDefaults();
    void setEnterSteps();
    CriterionRow criterion(int check) const;
    void printList(const QString& layout);

    EnterChain m_enter;
};
