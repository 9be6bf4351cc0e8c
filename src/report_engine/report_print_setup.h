// frmPrint: the printer dialog in front of a report: printer, number of copies, print title.
#pragma once

#include "forms_common/form.h"

#include <QString>

class QComboBox;
class QLineEdit;
class QPushButton;

class frmPrint : public Form {
    Q_OBJECT
public:
    explicit frmPrint(QWidget* parent = nullptr);

public Q_SLOTS:
    void cmdPrint_Click();
    void cmdExit_Click();

private:
    void createControls();
    void layOut();
    void loadPrinters();
    void copiesChanged(const QString& text);

    QComboBox* m_printers = nullptr;  // Combo1
    QLineEdit* m_copies = nullptr;    // TxT(0)
    QLineEdit* m_title = nullptr;     // TxT(1)
    QPushButton* m_print = nullptr;
    QPushButton* m_exit = nullptr;
    QPushButton* m_settings = nullptr;  // cmdSetPrint: shown, never enabled
};

// Hand-over between MDL_Print_Setup and frmPrint: Print pressed, and the print title in and out.
extern bool g_Print_Go;
extern QString g_Print_Text;

// Shows frmPrint over the owner: printer, copies, print title. True when the user chose Print;
// the title may come back changed. An empty title is the owner's caption first.
bool MDL_Print_Setup(QWidget* owner, QString& title);
