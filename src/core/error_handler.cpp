#include "core/error_handler.h"

#include "core/globals.h"

#include <QSqlError>

AppError MDL_Classify_Error(const QSqlError& error, const QString& statement)
{
    Q_UNUSED(statement);
    return {ErrorNumber::Fail, error.text(), ErrorKind::Other};
}

void MDL_Error_Handler(QWidget* form, const AppError& error, const QString& sender)
{
    Q_UNUSED(form);
    Q_UNUSED(sender);
    g_Last_Err_Number = error.number;
    g_Last_Err_Text = error.description;
}

void MDL_Error_Handler(QWidget* form, qint32 number, const QString& description, const QString& sender)
{
    MDL_Error_Handler(form, AppError{number, description, ErrorKind::Other}, sender);
}

void MDL_Error_Show(qint32, const QString&, const QString&) {}
void MDL_Error_Log(QWidget*, qint32, const QString&, const QString&) {}
void MDL_Activity_Log(QWidget*, qint32, const QString&, const QString&) {}
