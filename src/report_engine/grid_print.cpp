#include "report_engine/grid_print.h"

#include "core/globals.h"
#include "forms_common/form_controls.h"
#include "forms_common/form_show.h"
#include "forms_common/grid.h"
#include "report_engine/report_launch.h"
#include "report_engine/report_preview.h"
#include "report_engine/report_printer.h"

#include <QHeaderView>
#include <QTableView>

namespace {
namespace GridPrintTexts {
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
    " p { font-weight: bold; margin: 0; } .group { font-weight: bold; }");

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
// of the grid is ever read as layout. A grouped grid's captions are groups of their own, keyed
// by the group's number ("g" and its level) and headed by its caption ("t" and its level), each
// a line across the whole table before what the group holds.
QString gridLayout(const QTableView* grid, const QList<int>& columns, int levels, bool transparentBack, qint32 landscape)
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
    QString body = QStringLiteral("{% rows %}") + table + cells + QStringLiteral("</tr></table>{% endrows %}");
    for (int level = levels - 1; level >= 0; --level) {
        const QString number = QString::number(level);
        body = QStringLiteral("{% group g") + number + QStringLiteral(" %}") + table
               + QStringLiteral("<td width=\"100%\" class=\"first group\" style=\"padding-right: ")
               + QString::number(4 + 12 * level) + QStringLiteral("px\">{{ t") + number
               + QStringLiteral(" }}</td></tr></table>\n") + body + QStringLiteral("\n{% endgroup %}");
    }
    return QStringLiteral("{% page size=A4 margin=10 orientation=") + (landscape ? QStringLiteral("landscape") : QStringLiteral("portrait"))
           + QStringLiteral(" fontsize=") + QString::number(fontSize) + QStringLiteral(" %}\n{% style %}") + Style
           + QStringLiteral("{% endstyle %}\n{% pageheader %}<p align=\"center\">{{ @Company }}<br/>{{ title }}</p>")
           + table + heading + QStringLiteral("</tr></table>{% endpageheader %}\n") + body
           + QStringLiteral("\n{% pagefooter %}<p align=\"center\">") + GridPrintTexts::PageFooter
           + QStringLiteral("</p>{% endpagefooter %}\n");
}

}

std::unique_ptr<ReportDocument> MDL_Grid_Report(const QTableView* grid, const QString& caption, bool transparentBack,
                                                qint32 landscape)
{
    if (!grid)
        return nullptr;
    const QList<int> columns = shownColumns(grid);
    const GridLines output(grid);
    QList<ReportFormula> formulas{{QStringLiteral("Company"), g_Name_Company}};
    QStringList names;
    for (int i = 0; i < columns.size(); ++i) {
        names << QStringLiteral("c") + QString::number(i);
        formulas << ReportFormula{QStringLiteral("h") + QString::number(i), MDL_Grid_Text(grid, 0, columns.at(i))};
    }
    for (int level = 0; level < output.levels(); ++level)
        names << QStringLiteral("g") + QString::number(level) << QStringLiteral("t") + QString::number(level);
    // Each data line carries the groups it lies in: their numbers (in the order shown, so that
    // the groups keep it) and their captions.
    QVariantList groups(2 * output.levels());
    QList<QVariantList> lines;
    for (int line = 0; line < output.lineCount(); ++line) {
        if (output.isCaption(line)) {
            const int level = output.captionLevel(line);
            groups[2 * level] = line;
            groups[2 * level + 1] = output.caption(line);
            continue;
        }
        QVariantList texts;
        for (const int column : columns)
            texts << output.text(line, column);
        lines << texts + groups;
    }
    QString error;
    auto layout = MDL_Parse_Report_Layout(gridLayout(grid, columns, output.levels(), transparentBack, landscape), &error);
    if (!layout)
        return nullptr;
    return ReportDocument::bind(std::move(*layout), ReportRows(std::move(names), std::move(lines)), formulas, caption, GridPrintTexts::Sender, &error);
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
        ReportProgressWindow progress(form, GridPrintTexts::Reporting);
        if (!document->paginate(progress.callback()))
            return;
    }
    ReportPreview preview(std::move(document), QStringLiteral("P_frm_MSH"), GridPrintTexts::PreviewCaption + caption,
                          GridPrintTexts::Sender, form);
    MDL_Show_Child(&preview);
}
