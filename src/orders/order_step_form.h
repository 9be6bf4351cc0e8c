// What the slaughter and the delivery windows share: a step in the life of a sacrifice order,
// kept in columns of the order's own row. The order box (list 80, active orders only) loads the
// order when it loses the focus; the window's hand-over key opens one order, and the first New
// after that puts it back into the order box. A save updates the step's columns of that order
// only: an order deleted meanwhile (the update finds no row) or one accounting holds is said so
// and nothing counts as saved.
#pragma once

#include "core/named_controls.h"
#include "forms_common/entry_form.h"

#include <QVariantList>

class QLineEdit;
class QPushButton;
class Recordset;
class Z_Date;
class Z_SH;

class OrderStepForm : public EntryForm {
    Q_OBJECT
public:
    ControlArray<::Z_SH> Z_SH{"Z_SH"};        // 0 the order
    ControlArray<::Z_Date> Z_Date{"Z_Date"};  // 0 the step's date
    QLineEdit* TxT_Pelak = nullptr;           // the slaughter tag, shown only

    // The order the box names.
    qint32 orderCode() const;

public Q_SLOTS:
    void cmdNew_Click() override;
    // Clears the window, then shows that order's step (today's date while it has none).
    void L_Data(qint32 code);
    // Writes the step into the order the box names; true once a row was written.
    bool S_Data();

protected:
    OrderStepForm(const QString& caption, const QString& dateColumn, qint32* handOver, QWidget* parent);
    ~OrderStepForm() override;

    // Creates the order box, the tag and the buttons; the window adds its own controls after
    // and lays the buttons out with entryButtonRow().
    void createCommonControls(const QString& dateLabel);
    // Wires and shows the window in its first state: the handed-over order, or New.
    void openOrder();
    void setEnterSteps(QList<EnterStep> steps) { m_enter.setSteps(std::move(steps)); }
    bool saveEntry() override;
    // The step of the order last shown, as stored; Cancel shows it again.
    void showStored() override;
    // The last step: Enter in the filled description goes to Save; in an empty one it offers the
    // ready-made descriptions and stays.
    EnterStep descriptionStep(QLineEdit* description);

    // The step's columns into the controls (the date is shown by the base).
    virtual void readStep(const Recordset& rs) = 0;
    // The required fields after the order; the first that fails has said why.
    virtual bool checkStep() = 0;
    // "col = ?, col = ?" of the step's columns other than the date, and their values.
    virtual QString assignments(QVariantList& values) const = 0;
    // After the save was written (the message of the slaughter).
    virtual void saved(qint32 order) { Q_UNUSED(order); }

private:
    void orderBoxLeft(QWidget* old, QWidget* now);

    QString m_dateColumn;
    qint32* m_handOver;
};
