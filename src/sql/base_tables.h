// The tables a new database starts with: those that the dated steps alter or read but never
// create. They are the tables as they stood before the first step, so every column a step adds
// is absent here and every column a step changes has its earlier type.
#pragma once

#include "db/table_def.h"

#include <vector>

// One entry per table, referenced tables first. The goods catalogue appears twice: once in the
// program database (used while no accounting year is set) and once in the accounting database.
const std::vector<TableDef>& baseTables();

// The tables of an accounting database that the program reads and writes (accounts, headings,
// projects, cost centres, party accounts, ready-made descriptions and the goods catalogue),
// referenced tables first.
std::vector<TableDef> accountingBaseTables();
