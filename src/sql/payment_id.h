// The bank payment identifier of a record: the record kind's digits, the code, and two check
// digits, so that a bank deposit names the record it pays for.
#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

// PaymentId_Meli(kind, code, second code): `code`, or `secondCode` when the code is empty, "0"
// or null, behind the kind's digits (kind > 0), held in 15 characters, followed by the check
// digits. 0 when there is nothing to identify (an empty code, "0", a weighted sum of 0);
// nullopt when the code holds anything but digits (blanks around it are ignored).
std::optional<qint64> MDL_PaymentId_Meli(std::optional<qint64> kind, std::optional<QString> code,
                                         std::optional<QString> secondCode);
