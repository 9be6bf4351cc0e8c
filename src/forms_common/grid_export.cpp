#include "forms_common/grid_export.h"

#include "core/data_helpers.h"
#include "core/error_handler.h"
#include "core/msgbox.h"
#include "core/prompter.h"
#include "forms_common/form_controls.h"
#include "forms_common/form_show.h"
#include "forms_common/grid.h"
#include "forms_common/report_data.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryFile>
#include <QUrl>
#include <filesystem>
#include <utility>
#include <xlsxwriter.h>

namespace {
namespace Texts {
const QString Sender = QStringLiteral("MDL_Excell_Fill_Data");
const QString DialogTitle = QStringLiteral("خروجي اكسل");
const QString Filter = QStringLiteral("Excell File (*.xlsx)");
const QString Proposed = QStringLiteral("Export.xlsx");
const QString Done = QStringLiteral("عمليات با موفقيت انجام شد");
const QString NotWritten = QStringLiteral("فايل «%1» نوشته نشد: %2");
}

constexpr int PersianKeyboard = 1;
constexpr int EnglishKeyboard = 2;
constexpr qsizetype LongestCellText = 32767;  // what a spreadsheet cell holds
constexpr double PixelsPerCharacter = 7.0;

std::function<void(const QString&)>& opener()
{
    static std::function<void(const QString&)> open;
    return open;
}

bool isAmountColumn(const QTableView* grid, int column)
{
    const GridRows* rows = MDL_Grid_Rows(grid);
    return rows && rows->look().isAmount(column);
}

// Owns the workbook while it is written; closing writes the file.
class Workbook {
public:
    explicit Workbook(const QByteArray& path) : m_book(workbook_new(path.constData())) {}
    ~Workbook()
    {
        if (m_book)
            workbook_close(m_book);
    }
    lxw_workbook* get() const { return m_book; }
    lxw_error close()
    {
        lxw_workbook* book = std::exchange(m_book, nullptr);
        return book ? workbook_close(book) : LXW_ERROR_CREATING_XLSX_FILE;
    }

private:
    lxw_workbook* m_book;
};

lxw_error writeCells(const QTableView* grid, lxw_workbook* book)
{
    lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
    if (!sheet)
        return LXW_ERROR_MEMORY_MALLOC_FAILED;
    worksheet_right_to_left(sheet);
    lxw_format* heading = workbook_add_format(book);
    format_set_bold(heading);
    lxw_format* amount = workbook_add_format(book);
    format_set_num_format(amount, "#,##0");

    const GridLines output(grid);
    const int columns = MDL_Grid_Column_Count(grid);
    for (int column = 0; column < columns; ++column) {
        const double width = std::max(8.0, grid->columnWidth(column) / PixelsPerCharacter);
        worksheet_set_column(sheet, lxw_col_t(column), lxw_col_t(column), width, nullptr);
    }
    const auto writeText = [sheet](int row, int column, const QString& text, lxw_format* format) {
        return text.isEmpty() ? LXW_NO_ERROR
                              : worksheet_write_string(sheet, lxw_row_t(row), lxw_col_t(column),
                                                       text.left(LongestCellText).toUtf8().constData(), format);
    };
    for (int column = 0; column < columns; ++column) {
        if (const lxw_error error = writeText(0, column, MDL_Grid_Text(grid, 0, column), heading); error != LXW_NO_ERROR)
            return error;
    }
    // A group's caption is a line of its own, in the first column, before what the group holds.
    for (int line = 0; line < output.lineCount(); ++line) {
        const int row = line + 1;
        if (output.isCaption(line)) {
            if (const lxw_error error = writeText(row, 0, output.caption(line), heading); error != LXW_NO_ERROR)
                return error;
            continue;
        }
        for (int column = 0; column < columns; ++column) {
            const QVariant value = output.value(line, column);
            lxw_error error = LXW_NO_ERROR;
            if (!value.isNull() && MDL_Is_Number_Value(value)) {
                error = worksheet_write_number(sheet, lxw_row_t(row), lxw_col_t(column), value.toDouble(),
                                               isAmountColumn(grid, column) ? amount : nullptr);
            } else {
                error = writeText(row, column, output.text(line, column), nullptr);
            }
            if (error != LXW_NO_ERROR)
                return error;
        }
    }
    return LXW_NO_ERROR;
}

}

void MDL_Set_Export_Opener(std::function<void(const QString& path)> open)
{
    opener() = std::move(open);
}

bool MDL_Grid_Write_Xlsx(const QTableView* grid, const QString& path, QString* error)
{
    auto failed = [error](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    // Written beside the target under a name of its own, then moved over it: a failure never
    // leaves half a workbook, nor spoils the file that was there.
    const QFileInfo target(path);
    QTemporaryFile scratch(target.dir().filePath(QStringLiteral(".export-XXXXXX.xlsx")));
    if (!scratch.open())
        return failed(scratch.errorString());
    scratch.close();
    const QString scratchPath = scratch.fileName();

    Workbook book(QFile::encodeName(scratchPath));
    if (!book.get())
        return failed(QString::fromUtf8(lxw_strerror(LXW_ERROR_CREATING_XLSX_FILE)));
    const lxw_error written = writeCells(grid, book.get());
    const lxw_error closed = book.close();
    if (written != LXW_NO_ERROR || closed != LXW_NO_ERROR)
        return failed(QString::fromUtf8(lxw_strerror(written != LXW_NO_ERROR ? written : closed)));

    std::error_code moved;
    std::filesystem::rename(QFile::encodeName(scratchPath).toStdString(), QFile::encodeName(path).toStdString(), moved);
    if (moved)
        return failed(QString::fromStdString(moved.message()));
    return true;
}

void MDL_Excell_Fill_Data(QTableView* grid)
{
    MDL_Keyboard_Layout(EnglishKeyboard);
    const QString proposed =
        QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).filePath(Texts::Proposed);
    QString path = prompter().saveFileName(MDL_Main_Form(), Texts::DialogTitle, proposed, Texts::Filter);
    MDL_Keyboard_Layout(PersianKeyboard);
    if (path.isEmpty() || !grid)
        return;
    if (!path.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive))
        path += QStringLiteral(".xlsx");

    QString error;
    bool written = false;
    {
        WaitCursor wait;
        written = MDL_Grid_Write_Xlsx(grid, path, &error);
    }
    if (!written) {
        MDL_Error_Handler(MDL_Host_Form(grid), ErrorNumber::Fail,
                          Texts::NotWritten.arg(QDir::toNativeSeparators(path), error), Texts::Sender);
        return;
    }
    MDL_Msgbox(Texts::Done, MsgKind::Notice);
    if (opener())
        opener()(path);
    else
        QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}
