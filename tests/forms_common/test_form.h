// A window that carries one of every kind of standard control, named as the forms name them,
// with the edit protocol's handlers recording what ran. Designed in the browse state.
#pragma once

#include "core/named_controls.h"
#include "forms_common/form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTableWidget>
#include <functional>

// Stands in for the date box: completes a typed date when it loses the focus.
class DateStandIn : public QLineEdit {
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;

protected:
    void focusOutEvent(QFocusEvent* event) override;
};

class TestForm : public Form {
    Q_OBJECT
public:
    explicit TestForm(QWidget* parent = nullptr);

    QStringList calls;
    // Runs inside CmdSave_Click before the save is recorded (a question, for instance).
    std::function<void()> beforeSave;

    ControlArray<QLineEdit> TxT{"TxT"};              // 0: code, 1: name, 2: amount
    ControlArray<DateStandIn> Z_Date{"Z_Date"};      // 0: from, 1: to
    ControlArray<QComboBox> Combox{"Combox"};
    ControlArray<QCheckBox> CheBox{"CheBox"};
    ControlArray<QCheckBox> ChBox{"ChBox"};
    ControlArray<QLabel> PicI{"PicI"};
    QTableWidget* MSH = nullptr;
    QPushButton* cmdNew = nullptr;
    QPushButton* cmdEdit = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdExit = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdFind = nullptr;

public Q_SLOTS:
    void cmdNew_Click();
    void CmdSave_Click();
    void cmdCancel_Click();
    void cmdExit_Click();
    void cmdEdit_Click();
    void cmdDelete_Click();
    void cmdPrint_Click();
    void cmdFind_Click();

private:
    void createControls();
    void layOut();
    void setBrowseState();
};

// A question window: OK and No, no New button.
class QuestionForm : public Form {
    Q_OBJECT
public:
    explicit QuestionForm(QWidget* parent = nullptr);
    QStringList calls;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdNO = nullptr;

public Q_SLOTS:
    void cmdOK_Click();
    void cmdNO_Click();
};
