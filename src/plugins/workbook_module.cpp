// The spreadsheet workbook through libxlsxwriter, loaded by the grid export on first use.
#include "forms_common/workbook_sheet.h"

#include <QByteArray>
#include <utility>
#include <xlsxwriter.h>

namespace {

constexpr qsizetype LongestCellText = 32767;  // what a spreadsheet cell holds

// Owns the workbook while it is written; closing writes the file.
class Workbook {
public:
    // The book is null when the library could not create it; callers check get().
    explicit Workbook(const QByteArray& path) : m_book(workbook_new(path.constData())) {}
    // Closes the book if close() was not called, so that it is still freed.
    ~Workbook()
    {
        if (m_book)
            workbook_close(m_book);
    }
    lxw_workbook* get() const { return m_book; }
    lxw_error close()
    {
        // The pointer is given up first because workbook_close frees the book even when it fails;
        // the destructor then finds null and does not close it twice.
        lxw_workbook* book = std::exchange(m_book, nullptr);
        return book ? workbook_close(book) : LXW_ERROR_CREATING_XLSX_FILE;
    }

private:
    lxw_workbook* m_book;
};

// Writes the source's cells to one sheet, row by row, and stops at the first error.
lxw_error writeCells(const WorkbookSource& source, lxw_workbook* book)
{
    lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
    if (!sheet)
        return LXW_ERROR_MEMORY_MALLOC_FAILED;
    worksheet_right_to_left(sheet);
    lxw_format* heading = workbook_add_format(book);
    format_set_bold(heading);
    lxw_format* amount = workbook_add_format(book);
    format_set_num_format(amount, "#,##0");
    const auto formatOf = [heading, amount](WorkbookCell::Style style) {
        switch (style) {
        case WorkbookCell::Style::Heading: return heading;
        case WorkbookCell::Style::Amount: return amount;
        case WorkbookCell::Style::Plain: break;
        }
        // A null format leaves the cell in the default style.
        return static_cast<lxw_format*>(nullptr);
    };

    const int columns = source.columnCount();
    for (int column = 0; column < columns; ++column)
        worksheet_set_column(sheet, lxw_col_t(column), lxw_col_t(column), source.columnWidth(column), nullptr);
    for (int row = 0; row < source.rowCount(); ++row) {
        for (int column = 0; column < columns; ++column) {
            // Empty text writes no cell. Longer text is cut to the limit, since the library
            // refuses a longer string and the whole export would fail on it.
            const WorkbookCell cell = source.cell(row, column);
            lxw_error error = LXW_NO_ERROR;
            if (cell.kind == WorkbookCell::Kind::Number)
                error = worksheet_write_number(sheet, lxw_row_t(row), lxw_col_t(column), cell.number, formatOf(cell.style));
            else if (cell.kind == WorkbookCell::Kind::Text && !cell.text.isEmpty())
                error = worksheet_write_string(sheet, lxw_row_t(row), lxw_col_t(column),
                                               cell.text.left(LongestCellText).toUtf8().constData(), formatOf(cell.style));
            // A row beyond what the sheet format holds also ends the export here.
            if (error != LXW_NO_ERROR)
                return error;
        }
    }
    return LXW_NO_ERROR;
}

}

extern "C" Q_DECL_EXPORT bool velmaris_write_workbook(const WorkbookSource& source, const QByteArray& path, QString* error)
{
    Workbook book(path);
    lxw_error result = book.get() ? writeCells(source, book.get()) : LXW_ERROR_CREATING_XLSX_FILE;
    // Closed even after a failed cell, to free the book, and before the result is judged, because
    // errors in writing the file appear only now.
    const lxw_error closed = book.close();
    // The first error is the one reported; a closing error counts only when the cells went well.
    if (result == LXW_NO_ERROR)
        result = closed;
    if (result != LXW_NO_ERROR && error)
        *error = QString::fromUtf8(lxw_strerror(result));
    return result == LXW_NO_ERROR;
}
