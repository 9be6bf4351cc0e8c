// Column builders for the bank payment identifier of each record kind that can be paid at a
// bank. Each returns SQL text for a SELECT list: a call of PaymentId_Meli with the kind's number
// and the record's columns, every column name preceded by `prefix` (a table alias with its dot,
// or empty). With `bare` the text is the call alone; without it, a comma, the call and the alias
// " as Payment_ID_Meli ", ready to follow another column.
#pragma once

#include <QString>

QString MDL_PayId_Velmar(bool bare, const QString& prefix);
QString MDL_PayId_Velmar_M(bool bare, const QString& prefix);
QString MDL_PayId_Ghabz(bool bare, const QString& prefix);
QString MDL_PayId_Bedehi(bool bare, const QString& prefix);
QString MDL_PayId_Taj(bool bare, const QString& prefix);
QString MDL_PayId_BB(bool bare, const QString& prefix);
QString MDL_PayId_Khadamat(bool bare, const QString& prefix);
