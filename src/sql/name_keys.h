// The benefactors' names kept ready for order and search on SQLite: beside the first and family
// names each row stores Name_Order, the Persian order key of family then first name, and
// Name_Fold, the folded name that the lists search, first and family joined as MDL_Name_Sql
// joins them (a step folded them again when that join changed). Both have plain indexes, so a
// list reads names in Persian order, or counts a search, without calling the program's
// collation or folding for every row, and the file stays readable by tools without them.
// PostgreSQL orders and searches the names through indexes in its own collation and folding
// (list_indexes.cpp), so it keeps no copies.
//
// Whatever writes a name writes the copies: the benefactor editors through
// MDL_Name_Key_Values, the data generator and the schema steps through MDL_Fill_Name_Keys or its
// statements.
#pragma once

#include "db/dialect.h"

#include <QString>
#include <QVariant>
#include <utility>
#include <vector>

class Connection;
class StepContext;

inline constexpr const char* NameOrderColumn = "Name_Order";
inline constexpr const char* NameFoldColumn = "Name_Fold";

// True where the rows keep the copies (SQLite).
bool MDL_Name_Keys_Stored(const Dialect& dialect);

// The copies of a benefactor's names, as column and value, for a row being written; none where
// the engine keeps no copies.
std::vector<std::pair<QString, QVariant>> MDL_Name_Key_Values(const Dialect& dialect, const QString& given,
                                                              const QString& family);

// Writes the copies of every row of both benefactor tables on `con` (SQLite; nothing to do on
// PostgreSQL). False when a statement failed (reported).
bool MDL_Fill_Name_Keys(Connection& con);
// The statements that do it, in the connection's own SQL (they call its functions).
QStringList MDL_Name_Keys_Fill_Statements();

// Folds the stored copies of the names again in the rows where they differ from the names as
// MDL_Name_Sql joins them now (SQLite; nothing to do on PostgreSQL), in a schema step. False
// when a statement failed (reported).
bool MDL_Refold_Names(StepContext& c);

// The ORDER BY of the benefactors of `table` ("K_Velmar" or "K_Velmar_M", named `alias` in the
// statement) by family then first name in Persian order.
QString MDL_Name_Order(const Dialect& dialect, const QString& table, const QString& alias);
