// What the workbook module (velmaris_workbook, loaded on first use) writes: one sheet, right to
// left, read cell by cell from a source of the program's. The module calls back through this
// interface only, so that it needs none of the program's code and the program does not load the
// spreadsheet library (and its compression and cryptography libraries) at every start.
#pragma once

#include <QString>

struct WorkbookCell {
    enum class Kind { Empty, Text, Number };
    enum class Style { Plain, Heading, Amount };
    Kind kind = Kind::Empty;
    Style style = Style::Plain;
    QString text;
    double number = 0;
};

class WorkbookSource {
public:
    virtual ~WorkbookSource() = default;
    virtual int rowCount() const = 0;
    virtual int columnCount() const = 0;
    // In characters of the default font.
    virtual double columnWidth(int column) const = 0;
    virtual WorkbookCell cell(int row, int column) const = 0;
};

// The module's one function: writes the sheet into a new workbook at `path` (its encoded name);
// false with `error` saying why.
using WorkbookWriter = bool (*)(const WorkbookSource& source, const QByteArray& path, QString* error);
inline constexpr const char* WorkbookModule = "velmaris_workbook";
inline constexpr const char* WorkbookWriterFunction = "velmaris_write_workbook";
