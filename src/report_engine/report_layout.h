// The layout format of printed reports: HTML as QTextDocument reads it, with a small template
// language for fields, repeated rows, groups with totals and the page's header and footer.
// docs/REPORT_LAYOUTS.md describes the format for the people who write layouts.
#pragma once

#include "report_engine/print_settings.h"

#include <QList>
#include <QPageLayout>
#include <QPageSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

enum class ReportAggregate { None, Sum, Count, Min, Max };
enum class ReportFilter { None, Amount, Words };

// One {{ ... }}: a column, a formula ("@" and its name), a print setting ("setting." and its
// column), a built-in name (page, pages, row, title) or an aggregate of a column over the rows of
// its scope.
struct ReportField {
    QString name;  // a formula keeps its "@", a setting its "setting."; empty for count() without a column
    ReportAggregate aggregate = ReportAggregate::None;
    ReportFilter filter = ReportFilter::None;
    int line = 0;

    bool isFormula() const { return name.startsWith(QLatin1Char('@')); }
    bool isSetting() const { return name.startsWith(QLatin1String("setting."), Qt::CaseInsensitive); }
    QString settingName() const { return name.mid(8); }
};

// A run of HTML with fields in it, laid out as one piece: texts.size() == fields.size() + 1,
// and the HTML is texts[0] + value of fields[0] + texts[1] + ...
struct ReportBand {
    QStringList texts;
    QList<ReportField> fields;
    int line = 0;
};

// One entry of the report's body, or of a group's. A Continued band is not printed where it
// stands: a group's heads each page the group goes on to from the page before (a receipt's number
// and payer over its lines on the second page), the rows' each page that goes on with their rows
// (the head of the lines' columns), so that a page the group's total alone goes over to carries
// no head of lines.
struct ReportBlock {
    enum class Kind { Band, Group, Rows, Continued };
    Kind kind = Kind::Band;
    ReportBand band;              // Band, Continued, and the detail band of Rows
    QString key;                  // Group: the column whose equal values make one group
    QList<ReportBlock> children;  // Group; of Rows, its Continued band if it has one
    int across = 1;               // Rows: how many rows stand side by side on a line, the first at the right
    int line = 0;
};

struct ReportPageSetup {
    QPageSize::PageSizeId size = QPageSize::A4;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    double marginMm = 12;
    QString font;  // first choice; the Persian fonts of the program follow it
    double fontSize = 10;
};

// A layout as read for one print: its {% if setting.X %} blocks are kept or left out by the
// print settings it was read with, which its setting fields and pictures then print.
struct ReportLayout {
    ReportPageSetup page;
    QString style;  // CSS given to every band
    std::optional<ReportBand> pageHeader;
    std::optional<ReportBand> pageFooter;
    QList<ReportBlock> body;
    ReportSettings settings;
};

// The text of the layout file that {% include Name %} names, or nullopt with `error` saying why.
using ReportIncludeReader = std::function<std::optional<QString>(const QString& name, QString* error)>;
// The print settings of these names (columns of PrintSetting), read once for the layout; nullopt
// with `error` saying why, or empty where the reader reported it itself.
using ReportSettingsReader = std::function<std::optional<ReportSettings>(const QStringList& names, QString* error)>;

// Reads a layout. On a fault: nullopt, and `error` says on which line (of which included file)
// and what is wrong. Without an include reader, an include mark is a fault; without a settings
// reader, every print setting is empty. The settings reader is asked once, for the settings the
// layout and its pieces name, and only when they name one.
std::optional<ReportLayout> MDL_Parse_Report_Layout(const QString& text, QString* error,
                                                    const ReportIncludeReader& include = {},
                                                    const ReportSettingsReader& settings = {});

// Table cells of each row in reverse order, so that a layout lists its columns in reading order
// (right to left) while QTextDocument, which does not mirror tables, sets them left to right.
// Tables marked dir="ltr" keep their order.
QString MDL_Mirror_Table_Rows(const QString& html);
