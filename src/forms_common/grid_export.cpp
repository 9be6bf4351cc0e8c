/*
 * Writes a grid to an .xlsx workbook and runs the user's export command around it. The command
 * asks for a path, has the workbook written under a wait cursor, then reports the failure or opens
 * the finished file. An adapter presents the grid cell by cell to a writer function looked up in a
 * separate module, so the file format stays out of this code. The writer fills a scratch file,
 * which replaces the target only once it is complete.
 */
#include "forms_common/grid_export.h"

#include "core/data_helpers.h"
#include "core/error_handler.h"
#include "core/msgbox.h"
#include "core/plugin_module.h"
#include "core/prompter.h"
#include "db/value_kind.h"
#include "forms_common/form_controls.h"
#include "forms_common/form_show.h"
#include "forms_common/grid.h"
#include "forms_common/workbook_sheet.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryFile>
#include <QUrl>
#include <filesystem>

namespace {
namespace GridExportTexts {
const QString Sender = QStringLiteral("MDL_Excell_Fill_Data");
const QString DialogTitle = QStringLiteral("خروجي اكسل");
const QString Filter = QStringLiteral("Excell File (*.xlsx)");
const QString Proposed = QStringLiteral("Export.xlsx");
const QString Done = QStringLiteral("عمليات با موفقيت انجام شد");
const QString NotWritten = QStringLiteral("فايل «%1» نوشته نشد: %2");
}

constexpr int PersianKeyboard = 1;
constexpr int EnglishKeyboard = 2;
constexpr double PixelsPerCharacter = 7.0;

// Held in a function-local static, so it exists from the first call whatever the order of static
// initialisation. While it is empty, finished files go to the desktop's own handler.
std::function<void(const QString&)>& opener()
{
    static std::function<void(const QString&)> open;
    return open;
}

// False for a model that offers no GridRows; its numbers are then written in the plain style.
bool isAmountColumn(const QTableView* grid, int column)
{
    const GridRows* rows = MDL_Grid_Rows(grid);
    return rows && rows->look().isAmount(column);
}

// The grid as the workbook module reads it: the header row, then a line per output line; a
// group's caption is a line of its own, in the first column, before what the group holds.
class GridSheet : public WorkbookSource {
public:
    explicit GridSheet(const QTableView* grid) : m_grid(grid), m_output(grid), m_columns(MDL_Grid_Column_Count(grid)) {}

    int rowCount() const override { return m_output.lineCount() + 1; }
    int columnCount() const override { return m_columns; }
    double columnWidth(int column) const override
    {
        // Pixels to characters, with a floor of 8: 140 pixels give 20, while 35 would give 5 and
        // become 8.
        return std::max(8.0, m_grid->columnWidth(column) / PixelsPerCharacter);
    }
    WorkbookCell cell(int row, int column) const override
    {
        if (row == 0)
            return text(MDL_Grid_Text(m_grid, 0, column), WorkbookCell::Style::Heading);
        const int line = row - 1;
        if (m_output.isCaption(line))
            return column == 0 ? text(m_output.caption(line), WorkbookCell::Style::Heading) : WorkbookCell{};
        // Numbers leave as the statement gave them, so the sheet can calculate with them and the
        // style alone marks an amount. Nulls and all other values go out as the text the grid
        // shows.
        const QVariant value = m_output.value(line, column);
        if (!value.isNull() && MDL_Is_Number_Value(value))
            return {.kind = WorkbookCell::Kind::Number,
                    .style = isAmountColumn(m_grid, column) ? WorkbookCell::Style::Amount : WorkbookCell::Style::Plain,
                    .text = {},
                    .number = value.toDouble()};
        return text(m_output.text(line, column), WorkbookCell::Style::Plain);
    }

private:
    static WorkbookCell text(const QString& value, WorkbookCell::Style style)
    {
        return {.kind = WorkbookCell::Kind::Text, .style = style, .text = value};
    }

    const QTableView* m_grid;
    GridLines m_output;
    int m_columns;
};

WorkbookWriter workbookWriter()
{
    // Looked up once, on the first export; the result, null included, is kept for the rest of the
    // run.
    static const auto write = reinterpret_cast<WorkbookWriter>(
        MDL_Module_Function(QLatin1String(WorkbookModule), WorkbookWriterFunction));
    return write;
}

}

void MDL_Set_Export_Opener(std::function<void(const QString& path)> open)
{
    opener() = std::move(open);
}

// `error` may be null, and is set only when the result is false.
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
    // Made in the target's directory, so the final rename stays within one file system. Its
    // destructor removes the scratch file on every failing return.
    QTemporaryFile scratch(target.dir().filePath(QStringLiteral(".export-XXXXXX.xlsx")));
    if (!scratch.open())
        return failed(scratch.errorString());
    // Closed but not removed: the writer opens it again by name.
    scratch.close();
    const QString scratchPath = scratch.fileName();

    const WorkbookWriter write = workbookWriter();
    if (!write)
        return failed(MDL_Module_Missing_Text(QLatin1String(WorkbookModule)));
    QString why;
    if (!write(GridSheet(grid), QFile::encodeName(scratchPath), &why))
        return failed(why);

    std::error_code moved;
    // Replaces an existing target; the error_code overload reports a failure instead of throwing.
    std::filesystem::rename(QFile::encodeName(scratchPath).toStdString(), QFile::encodeName(path).toStdString(), moved);
    if (moved)
        return failed(QString::fromStdString(moved.message()));
    return true;
}

void MDL_Excell_Fill_Data(QTableView* grid)
{
    MDL_Keyboard_Layout(EnglishKeyboard);
    const QString proposed =
        QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).filePath(GridExportTexts::Proposed);
    QString path = prompter().saveFileName(MDL_Main_Form(), GridExportTexts::DialogTitle, proposed, GridExportTexts::Filter);
    // Restored before the early return, so a cancelled dialog also gets the Persian layout back.
    MDL_Keyboard_Layout(PersianKeyboard);
    if (path.isEmpty() || !grid)
        return;
    // "report" becomes "report.xlsx"; "REPORT.XLSX" stays as typed.
    if (!path.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive))
        path += QStringLiteral(".xlsx");

    QString error;
    bool written = false;
    {
        // The inner block ends the wait cursor before any message is shown.
        WaitCursor wait;
        written = MDL_Grid_Write_Xlsx(grid, path, &error);
    }
    if (!written) {
        MDL_Error_Handler(MDL_Host_Form(grid), ErrorNumber::Fail,
                          GridExportTexts::NotWritten.arg(QDir::toNativeSeparators(path), error), GridExportTexts::Sender);
        return;
    }
    MDL_Msgbox(GridExportTexts::Done, MsgKind::Notice);
    if (opener())
        opener()(path);
    else
        QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}
