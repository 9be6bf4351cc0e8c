// frm_Z_GUsers: the operation log printed through the report engine, narrowed by user code,
// record code, date, hour and kind of operation and sorted by a chosen field. Every filter is a
// bound condition; nothing typed reaches the statement's text.
#pragma once

#include "core/named_controls.h"
#include "forms_common/form.h"
#include "report_engine/report_launch.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class Z_Date;

class frm_Z_GUsers : public ExitForm {
    Q_OBJECT
public:
    // The layout the report prints.
    static QString layoutName();

    explicit frm_Z_GUsers(QWidget* parent = nullptr);

    // The report the window's filters and order describe, ready for the launcher.
    ReportRequest reportRequest();
    // Starts the report with the print setup window (the launcher checks the report right).
    bool S_Data();

    // 0: user code, 1: record code, 2: date, 3: hour, 4: kind of operation
    ControlArray<QCheckBox> CheBox{"CheBox"};
    // 0/1: user codes, 2/3: record codes, 4/5: hours (from, to)
    ControlArray<QLineEdit> TxT{"TxT"};
    ControlArray<::Z_Date> Z_Date{"Z_Date"};
    // 0: kind of operation, 1: kind of report, 2: order
    ControlArray<QComboBox> Combox{"Combox"};
    QPushButton* cmdSelect = nullptr;

public Q_SLOTS:
    void cmdSelect_Click();
    void CheBox_Click(int Index);
    void Z_Date_KeyLost(int Index);

private:
    void createControls();
    void layOut();
    QList<QWidget*> filterInputs(int filter) const;

    QList<QLabel*> m_fromLabels;  // "از" of the first four filters
    QList<QLabel*> m_toLabels;    // "تا"
};
