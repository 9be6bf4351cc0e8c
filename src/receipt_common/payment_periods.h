// The payment periods of a participating benefactor, as his editor and the receipt and report
// filters offer them: every n months, the last item a year.
#pragma once

#include <QStringList>
#include <QtGlobal>

class QComboBox;

// The payment periods a row offers, in months; the last item is a year.
const QStringList& MDL_Payment_Periods();
// The months of the period chosen in `periods`.
qint32 MDL_Period_Months(const QComboBox* periods);
