// frmSQL: a free statement typed or loaded from a ".SQL" file, run on the program database
// through the window's own connection, its rows shown in the grid, printed or exported. A
// statement that is not a single SELECT runs only after the user has confirmed a warning.
#pragma once

#include "core/connection.h"
#include "forms_common/form.h"

class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTableView;

class frmSQL : public ExitForm {
    Q_OBJECT
public:
    explicit frmSQL(QWidget* parent = nullptr);
    ~frmSQL() override;

    // Runs the statement of txtSQL (the window's SMA).
    void SMA();
    bool Form_KeyDown(QKeyEvent* event) override;
    Connection& connection() { return m_connection; }

    QPlainTextEdit* txtSQL = nullptr;
    QTableView* MSH = nullptr;
    QListWidget* ListError = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdOpen = nullptr;
    QPushButton* cmdExport = nullptr;
    QPushButton* cmd_MSHPrint = nullptr;

public Q_SLOTS:
    void CmdSave_Click();
    void cmdOpen_Click();
    void cmdExport_Click();
    void cmd_MSHPrint_Click();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void createControls();
    void layOut();
    void openConnection();
    void clearGrid();
    bool run(const QString& sql);
    bool runList(const QStringList& statements);
    void showOutcome(bool ok);

    Connection m_connection;
};

// Registers frmSQL under its window key.
void MDL_Register_Sql_Window();
