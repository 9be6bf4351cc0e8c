#include "forms_common/grid_print.h"

#include "core/globals.h"
#include "forms_common/form_controls.h"
#include "forms_common/form_show.h"
#include "forms_common/grid.h"
#include "forms_common/report_launch.h"
#include "forms_common/report_preview.h"
#include "forms_common/report_printer.h"

#include <QHeaderView>
#include <QTableView>

namespace {
namespace Texts {
const QString PreviewCaption = QStringLiteral("پيش نمايش چاپ ");
const QString PageFooter = QStringLiteral("صفحه {{ page }} از {{ pages }}");
const QString Sender = QStringLiteral("P_frm_MSH");
const QString Reporting = QStringLiteral(". . . در حال گزارشگيري");
}

// Each cell draws its left and lower edge, the first one its right edge too and a heading cell
// its upper edge: rows painted one under the other then meet in single lines. (Collapsed
// borders would do the same but paint several times slower.)
const QString Style = QStringLiteral(
    "td, th { border-left: 1px solid #808080; border-bottom: 1px solid #808080; padding: 2px; }"
    " .first { border-right: 1px solid #808080; } th { border-top: 1px solid #808080; }"
    " p { font-weight: bold; margin: 0; }");

// The columns the grid shows, from its first on screen (the rightmost) to its last.
QList<int> shownColumns(const QTableView* grid)
{
    QList<int> columns;
    const QHeaderView* header = grid->horizontalHeader();
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (!grid->isColumnHidden(logical))
            columns << logical;
    }
    return columns;
}

QString widthOf(int width, int total)
{
    return QString::number(total > 0 ? qMax(1, qRound(100.0 * width / total)) : 1) + QLatin1Char('%');
}

// The layout of a grid: the heading row repeats on every page with the organisation and the
// caption above it; each grid row is a band. Heading texts travel as formula values, so no text
// of the grid is ever read as layout.
QString gridLayout(const QTableView* grid, const QList<int>& columns, bool transparentBack, qint32 landscape)
{
    int total = 0;
    for (const int column : columns)
        total += grid->columnWidth(column);
    const double fontSize = grid->font().pointSizeF() > 0 ? grid->font().pointSizeF() : 9;
    const QString headingBack = transparentBack ? QString() : QStringLiteral(" bgcolor=\"#C8C8C8\"");
    QString heading;
    QString cells;
    for (int i = 0; i < columns.size(); ++i) {
        const QString cell = QStringLiteral(" width=\"") + widthOf(grid->columnWidth(columns.at(i)), total) + QLatin1Char('"')
                             + (i == 0 ? QStringLiteral(" class=\"first\"") : QString());
        const QString index = QString::number(i);
        heading += QStringLiteral("<th") + cell + headingBack + QStringLiteral(">{{ @h") + index + QStringLiteral(" }}</th>");
        cells += QStringLiteral("<td") + cell + QStringLiteral(">{{ c") + index + QStringLiteral(" }}</td>");
    }
    const QString table = QStringLiteral("<table width=\"100%\" cellspacing=\"0\"><tr>");
    return QStringLiteral("{% page size=A4 margin=10 orientation=") + (landscape ? QStringLiteral("landscape") : QStringLiteral("portrait"))
           + QStringLiteral(" fontsize=") + QString::number(fontSize) + QStringLiteral(" %}\n{% style %}") + Style
           + QStringLiteral("{% endstyle %}\n{% pageheader %}<p align=\"center\">{{ @Company }}<br/>{{ title }}</p>")
           + table + heading + QStringLiteral("</tr></table>{% endpageheader %}\n{% rows %}") + table + cells
           + QStringLiteral("</tr></table>{% endrows %}\n{% pagefooter %}<p align=\"center\">") + Texts::PageFooter
           + QStringLiteral("</p>{% endpagefooter %}\n");
}

}

std::unique_ptr<ReportDocument> MDL_Grid_Report(const QTableView* grid, const QString& caption, bool transparentBack,
                                                qint32 landscape)
{
    if (!grid)
        return nullptr;
    const QList<int> columns = shownColumns(grid);
    QList<ReportFormula> formulas{{QStringLiteral("Company"), g_Name_Company}};
    ReportRows rows;
    for (int i = 0; i < columns.size(); ++i) {
        rows.columns << QStringLiteral("c") + QString::number(i);
        formulas << ReportFormula{QStringLiteral("h") + QString::number(i), MDL_Grid_Text(grid, 0, columns.at(i))};
    }
    const int rowCount = MDL_Grid_Row_Count(grid);
    for (int row = 1; row < rowCount; ++row) {
        QVariantList texts;
        for (const int column : columns)
            texts << MDL_Grid_Text(grid, row, column);
        rows.rows << texts;
    }
    QString error;
    auto layout = MDL_Parse_Report_Layout(gridLayout(grid, columns, transparentBack, landscape), &error);
    if (!layout)
        return nullptr;
    return ReportDocument::bind(std::move(*layout), std::move(rows), formulas, caption, Texts::Sender, &error);
}

void MDL_Grid_Print(QTableView* grid, QString& caption, bool transparentBack, qint32 landscape)
{
    if (!grid || !MDL_Report_Allowed())
        return;
    QWidget* form = MDL_Host_Form(grid);
    if (caption.isEmpty() && form)
        caption = form->windowTitle();
    auto document = MDL_Grid_Report(grid, caption, transparentBack, landscape);
    if (!document)
        return;
    {
        ReportProgressWindow progress(form, Texts::Reporting);
        if (!document->paginate(progress.callback()))
            return;
    }
    ReportPreview preview(std::move(document), QStringLiteral("P_frm_MSH"), Texts::PreviewCaption + caption,
                          Texts::Sender, form);
    MDL_Show_Child(&preview);
}
