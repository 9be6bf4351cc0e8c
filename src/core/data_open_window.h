// frm_ST_DataOpen: the small window that names the server while a connection is being opened,
// and does the opening from a timer once it is visible.
#pragma once

#include "core/connection.h"
#include "core/error_handler.h"

#include <QDialog>
#include <QString>

class QLabel;
class QTimer;

class frm_ST_DataOpen : public QDialog {
    Q_OBJECT
public:
    explicit frm_ST_DataOpen(QWidget* parent = nullptr);

    // Shows the window modally through the prompter and returns the result of the opening. When
    // the prompter did not really show it (tests), the opening runs here instead.
    static bool run(Connection& con, const QString& databaseName, bool attach);

    // Set by the caller before the window is shown.
    Connection* Con_ = nullptr;
    QString HdbName;
    bool Is_Attach = false;

    // The actual work: open, and on failure create the missing database or offer another
    // server, then try once more.
    bool Open_Connection(Connection& con, const QString& databaseName, bool attach);

    bool hasRun() const { return m_ran; }
    bool result() const { return m_result; }

    QLabel* lbl = nullptr;  // the server being reached
    QTimer* Timer1 = nullptr;

public Q_SLOTS:
    void Timer1_Timer();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void createControls();
    void createTimer();
    bool recover(const AppError& error, const QString& databaseName, bool attach);

    bool m_ran = false;
    bool m_result = false;
};
