// Database functions that turn a code into its text or its successor.
#pragma once

#include <QString>
#include <QVariant>
#include <optional>

// Jens: the salutation of title code 1, 2 or 3; nullopt for any other code.
std::optional<QString> MDL_Jens(std::optional<qint64> code);
// Noe_PGhabz: the state of a printed receipt sheet (1, 2, 5); '' otherwise.
QString MDL_Noe_PGhabz(std::optional<qint64> state);
// Noe_Ghabz: the state of a participation receipt or pledge (1, 2, 9, 10); '' otherwise.
QString MDL_Noe_Ghabz(std::optional<qint64> state);
// Get_BGN: the text of a record status (1 active, 2 withdrew, 3 moved, 4 deceased, any other
// code archived); nullopt for null.
std::optional<QString> MDL_Get_BGN(std::optional<qint64> status);

// NewCode: the code after the largest code in use, 1 for an empty table (null). A whole number,
// or a text of one, gives the next one; anything else gives nullopt.
std::optional<qint64> MDL_NewCode(const QVariant& largest);
