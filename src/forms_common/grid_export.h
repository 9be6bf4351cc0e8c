// Writing a grid into a spreadsheet workbook (Export.xlsx), opened afterwards with the desktop's
// program for it. Every cell as the grid holds it: the header row first, numbers as numbers,
// the sheet right to left.
#pragma once

#include <QString>
#include <functional>

class QTableView;

// Asks for the file, writes the grid there, says so and opens it. A cancelled file dialog does
// nothing; a file that cannot be written is reported as "MDL_Excell_Fill_Data".
void MDL_Excell_Fill_Data(QTableView* grid);

// Writes the workbook, replacing a file at `path` only once the new one is complete. False, with
// `error` saying why, when it cannot be written.
bool MDL_Grid_Write_Xlsx(const QTableView* grid, const QString& path, QString* error);

// What opens a written workbook: the desktop's default program for it, unless replaced (tests);
// an empty function restores it.
void MDL_Set_Export_Opener(std::function<void(const QString& path)> opener);
