// A report's rows as the whole numbers of one column, in the order the report gives them.
#pragma once

#include "report_engine/report_data.h"

#include <gtest/gtest.h>

// Reads the report; a failed read fails the test and gives no rows.
inline QList<int> reportCodes(const ReportData& data, const QString& column)
{
    ReportRows rows;
    QString error;
    QList<int> codes;
    if (!MDL_Report_Read(data, rows, &error)) {
        ADD_FAILURE() << error.toStdString();
        return codes;
    }
    for (int row = 0; row < rows.count(); ++row)
        codes << rows.value(row, rows.column(column)).toInt();
    return codes;
}
