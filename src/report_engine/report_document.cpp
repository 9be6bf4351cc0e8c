#include "report_engine/report_document.h"

#include "db/value_kind.h"
#include "forms_common/grid.h"
#include "forms_common/row_order.h"
#include "report_engine/pdf_file.h"
#include "report_engine/report_pictures.h"
#include "report_engine/report_tables.h"
#include "sql/amount_words.h"

#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QPainter>
#include <QRegularExpression>
#include <QPdfWriter>
#include <QScreen>
#include <QSet>
#include <QTextDocument>
#include <QSemaphore>
#include <QThreadPool>
#include <QUrl>
#include <algorithm>
#include <atomic>
#include <cmath>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {
namespace ReportDocumentTexts {
const QString UnknownField = QStringLiteral("قالب گزارش «%1» فيلد «%2» را مي خواهد كه در داده هاي گزارش نيست (سطر %3)");
const QString UnknownFormula = QStringLiteral("قالب گزارش «%1» فرمول «@%2» را نمي شناسد");
}

const QString Page = QStringLiteral("page");
const QString Pages = QStringLiteral("pages");
const QString Row = QStringLiteral("row");
const QString GroupRow = QStringLiteral("grouprow");
const QString Title = QStringLiteral("title");

// Formulas every report is given, whether its layout shows them or not.
const QStringList StandardFormulas{QStringLiteral("company"), QStringLiteral("date_p")};

// Where a band stands decides which built-in names mean something in it.
enum class Place { Page, Body, Rows };

// The resolution QTextDocument lays out at when it has no paint device of its own.
double screenDpi()
{
    if (QCoreApplication::testAttribute(Qt::AA_Use96Dpi))
        return 96;
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        return qRound(screen->logicalDotsPerInchY());
    return 96;
}

bool isNull(const QVariant& value)
{
    return !value.isValid() || value.isNull();
}

// A whole number when the value is one (database amounts arrive as integers, or as text from
// PostgreSQL NUMERIC columns); nullopt for anything else.
std::optional<qint64> wholeNumber(const QVariant& value)
{
    if (MDL_Is_Integer_Value(value))
        return value.toLongLong();
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok || number != std::floor(number) || std::fabs(number) > 9e15)
        return std::nullopt;
    return qint64(number);
}

QString plainText(const QVariant& value)
{
    if (isNull(value))
        return {};
    if (value.typeId() == QMetaType::Double)
        return QString::number(value.toDouble(), 'g', 15);
    return value.toString();
}

QString escaped(const QString& text)
{
    QString html = text.toHtmlEscaped();
    html.replace(QLatin1String("\r\n"), QLatin1String("<br/>"));
    html.replace(QLatin1Char('\n'), QLatin1String("<br/>"));
    return html;
}

template <typename Visit>
void forEachBand(const QList<ReportBlock>& blocks, Visit&& visit)
{
    for (const ReportBlock& block : blocks) {
        if (block.kind != ReportBlock::Kind::Group)
            visit(block.band, block.kind == ReportBlock::Kind::Rows ? Place::Rows : Place::Body);
        forEachBand(block.children, visit);
    }
}

// The page header and footer the layout has: its own, not copies, as bands are known by their
// address.
template <typename Visit>
void forEachPageBand(const ReportLayout& layout, Visit&& visit)
{
    for (const std::optional<ReportBand>* band : {&layout.pageHeader, &layout.pageFooter}) {
        if (*band)
            visit(**band);
    }
}

template <typename Visit>
void forEachGroup(const QList<ReportBlock>& blocks, Visit&& visit)
{
    for (const ReportBlock& block : blocks) {
        if (block.kind == ReportBlock::Kind::Group) {
            visit(block);
            forEachGroup(block.children, visit);
        }
    }
}

// The detail bands whose rows stand several to a line, and how many.
void collectAcross(const QList<ReportBlock>& blocks, QHash<const ReportBand*, int>& across)
{
    for (const ReportBlock& block : blocks) {
        if (block.kind == ReportBlock::Kind::Rows && block.across > 1)
            across.insert(&block.band, block.across);
        collectAcross(block.children, across);
    }
}

// The opening tag of a band that is a single table and nothing else (fields only inside its
// cells); empty for any other band. Values are escaped, so a filled band keeps this shape.
QString tableOpening(const ReportBand& band)
{
    if (band.texts.isEmpty())
        return {};
    const QString first = band.texts.first().trimmed();
    const QString last = band.texts.last().trimmed();
    static const QRegularExpression table(QStringLiteral("<\\s*/?\\s*table\\b"), QRegularExpression::CaseInsensitiveOption);
    const QString whole = band.texts.join(QString());
    if (!first.startsWith(QLatin1String("<table"), Qt::CaseInsensitive)
        || !last.endsWith(QLatin1String("</table>"), Qt::CaseInsensitive) || whole.count(table) != 2)
        return {};
    const qsizetype close = first.indexOf(QLatin1Char('>'));
    return close < 0 ? QString() : first.left(close + 1);
}

// Whether the table a band opens has a frame of its own: a slip, a card or a receipt, each copy of
// which keeps its frame rather than stand in one with the next.
bool framesItself(const QString& opening, const QString& style)
{
    const QString table = opening + QStringLiteral("<tr><td></td></tr></table>");
    QTextDocument probe;
    probe.setDefaultStyleSheet(style);
    probe.setHtml(table);
    return MDL_Frame_Tables(probe, table) > 0;
}

bool builtInFits(const QString& lowerName, Place place)
{
    if (lowerName == Page || lowerName == Pages)
        return place == Place::Page;
    if (lowerName == Row || lowerName == GroupRow)
        return place == Place::Rows;
    return true;
}

bool isBuiltIn(const QString& lowerName)
{
    return lowerName == Page || lowerName == Pages || lowerName == Row || lowerName == GroupRow || lowerName == Title;
}

// Runs job(0) .. job(count - 1) on the threads of the program's pool that are free, and on this
// one. Each job must touch only its own results: QTextDocument and its classes are reentrant,
// not thread-safe. The pool's threads live on, so their font caches serve the next batch.
template <typename Job>
void parallelFor(int count, const Job& job)
{
    constexpr int WorthAThread = 16;
    std::atomic<int> next{0};
    auto work = [&] {
        for (int i = next++; i < count; i = next++)
            job(i);
    };
    QSemaphore finished;
    int started = 0;
    QThreadPool* pool = QThreadPool::globalInstance();
    for (int helper = 1; helper < std::min(pool->maxThreadCount() + 1, count / WorthAThread); ++helper) {
        if (!pool->tryStart([&] {
                work();
                finished.release();
            }))
            break;
        ++started;
    }
    work();
    finished.acquire(started);
}

}

// The rows of a large report are freed into the middle of the heap, which glibc hands back to
// the system only at its top: the process would keep its peak until it exits. They are handed
// back as the report's window closes; the next large report takes fresh pages again, which costs
// less than the read itself (on SQLite the rows' largest pieces are kept for it instead).
ReportDocument::~ReportDocument()
{
    constexpr int LargeReportRows = 100000;
    const bool large = m_rows.count() >= LargeReportRows;
    m_rows = {};
#ifdef __GLIBC__
    if (large)
        malloc_trim(0);
#endif
}

QStringList MDL_Report_Layout_Columns(const ReportLayout& layout)
{
    QStringList columns;
    auto add = [&columns](const QString& name) {
        if (!name.isEmpty() && !columns.contains(name, Qt::CaseInsensitive))
            columns << name;
    };
    auto addBand = [&add](const ReportBand& band, Place = Place::Body) {
        for (const ReportField& field : band.fields) {
            if (!field.isFormula() && !field.isSetting())
                add(field.name);
        }
    };
    if (layout.pageHeader)
        addBand(*layout.pageHeader);
    if (layout.pageFooter)
        addBand(*layout.pageFooter);
    forEachBand(layout.body, addBand);
    forEachGroup(layout.body, [&add](const ReportBlock& group) { add(group.key); });
    return columns;
}

std::unique_ptr<ReportDocument> ReportDocument::bind(ReportLayout layout, ReportRows rows,
                                                     const QList<ReportFormula>& formulas, const QString& title,
                                                     const QString& layoutName, QString* error)
{
    std::unique_ptr<ReportDocument> document(new ReportDocument);
    document->m_layout = std::move(layout);
    document->m_rows = std::move(rows);
    document->m_title = title;
    document->m_layoutName = layoutName;
    for (int i = 0; i < document->m_rows.columns.size(); ++i)
        document->m_columns.insert(document->m_rows.columns.at(i).toLower(), i);
    for (const ReportFormula& formula : formulas)
        document->m_formulas.insert(formula.name.toLower(), formula.value);
    if (!document->check(formulas, layoutName, error))
        return nullptr;
    document->resolveFields();

    const ReportPageSetup& page = document->m_layout.page;
    document->m_pageLayout = QPageLayout(QPageSize(page.size), page.orientation,
                                         QMarginsF(page.marginMm, page.marginMm, page.marginMm, page.marginMm),
                                         QPageLayout::Millimeter);
    document->m_layoutDpi = screenDpi();
    const QRectF printable = document->m_pageLayout.paintRect(QPageLayout::Point);
    document->m_width = printable.width() * document->m_layoutDpi / 72.0;
    document->m_height = printable.height() * document->m_layoutDpi / 72.0;
    QStringList families = GridLook::FontFamilies;
    if (!page.font.isEmpty())
        families.prepend(page.font);
    document->m_fontFamilies = families;
    document->m_textOption.setTextDirection(Qt::RightToLeft);
    document->m_textOption.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);

    document->setPictures({});
    document->sortByGroups();
    collectAcross(document->m_layout.body, document->m_across);
    document->expand(document->m_layout.body, 0, document->m_rows.count());
    // A line of rows side by side is a table of its own around them, never joined to the next.
    forEachBand(document->m_layout.body, [&](const ReportBand& band, Place) {
        if (document->m_across.contains(&band))
            return;
        if (const QString opening = tableOpening(band); !opening.isEmpty() && !framesItself(opening, document->m_layout.style))
            document->m_tableOpenings.insert(&band, opening);
    });
    return document;
}

bool ReportDocument::check(const QList<ReportFormula>& formulas, const QString& layoutName, QString* error) const
{
    QString unknown;
    int unknownLine = 0;
    QSet<QString> usedFormulas;
    auto checkBand = [&](const ReportBand& band, Place place) {
        for (const ReportField& field : band.fields) {
            const QString name = field.name.toLower();
            if (field.isFormula()) {
                usedFormulas.insert(name.mid(1));
                continue;
            }
            // The reading of the layout knew its settings.
            if (field.isSetting())
                continue;
            const bool known = field.aggregate != ReportAggregate::None
                                   ? (name.isEmpty() || m_columns.contains(name))
                                   : (isBuiltIn(name) ? builtInFits(name, place) : m_columns.contains(name));
            if (!known && unknown.isEmpty()) {
                unknown = field.name;
                unknownLine = field.line;
            }
        }
    };
    if (m_layout.pageHeader)
        checkBand(*m_layout.pageHeader, Place::Page);
    if (m_layout.pageFooter)
        checkBand(*m_layout.pageFooter, Place::Page);
    forEachBand(m_layout.body, checkBand);
    forEachGroup(m_layout.body, [&](const ReportBlock& group) {
        if (!m_columns.contains(group.key.toLower()) && unknown.isEmpty()) {
            unknown = group.key;
            unknownLine = group.line;
        }
    });
    if (!unknown.isEmpty()) {
        if (error)
            *error = ReportDocumentTexts::UnknownField.arg(layoutName, unknown, QString::number(unknownLine));
        return false;
    }
    for (const ReportFormula& formula : formulas) {
        const QString name = formula.name.toLower();
        if (!StandardFormulas.contains(name) && !usedFormulas.contains(name)) {
            if (error)
                *error = ReportDocumentTexts::UnknownFormula.arg(layoutName, formula.name);
            return false;
        }
    }
    return true;
}

// Groups need their rows together: a stable sort by the group columns, outer ones first, keeps
// the caller's order inside each group.
void ReportDocument::sortByGroups()
{
    QList<int> keys;
    forEachGroup(m_layout.body, [&](const ReportBlock& group) {
        const int column = m_columns.value(group.key.toLower());
        if (!keys.contains(column))
            keys.append(column);
    });
    m_rows.sort(keys);
}

// The blocks over the rows from `begin` to `end`: those of the group they stand in, all of them
// outside every group.
void ReportDocument::expand(const QList<ReportBlock>& blocks, int begin, int end)
{
    for (const ReportBlock& block : blocks) {
        switch (block.kind) {
        case ReportBlock::Kind::Band:
            m_body.push_back({&block.band, begin, end, begin < end ? begin : -1, begin});
            break;
        case ReportBlock::Kind::Rows:
            // Over a page that begins with their first row too: their heading stayed on the page before.
            continuing(block, begin, end, 0, [&] {
                // A line to each `across` rows; the last line holds what is left.
                for (int row = begin; row < end; row += block.across)
                    m_body.push_back({&block.band, row, std::min(row + block.across, end), row, begin});
            });
            break;
        case ReportBlock::Kind::Continued:
            break;  // it heads pages, which pagination finds
        case ReportBlock::Kind::Group: {
            const int key = m_columns.value(block.key.toLower());
            int row = begin;
            while (row < end) {
                const int first = row;
                while (row < end && MDL_Compare_Cells(m_rows.value(row, key), m_rows.value(first, key)) == 0)
                    ++row;
                // Not over a page that begins with the group's own first band, its heading.
                continuing(block, first, row, 1, [&] { expand(block.children, first, row); });
            }
            break;
        }
        }
    }
}

// The body instances `expandRun` adds for the block over rows `begin` to `end`, headed on the
// pages they go on to by the block's Continued band, if it has one, from the instance `skipped`
// places after their first.
void ReportDocument::continuing(const ReportBlock& block, int begin, int end, int skipped, const std::function<void()>& expandRun)
{
    const auto continued = std::find_if(block.children.cbegin(), block.children.cend(), [](const ReportBlock& child) {
        return child.kind == ReportBlock::Kind::Continued;
    });
    if (continued == block.children.cend()) {
        expandRun();
        return;
    }
    const size_t at = m_continuations.size();
    const int first = int(m_body.size());
    m_continuations.push_back({{&continued->band, begin, end, begin, begin}, first, first + skipped, 0});
    expandRun();
    m_continuations[at].end = int(m_body.size());
}

QVariant ReportDocument::aggregate(const ReportField& field, int begin, int end) const
{
    const QString memo = QString::number(quintptr(&field)) + QLatin1Char(':') + QString::number(begin)
                         + QLatin1Char(':') + QString::number(end);
    if (const auto found = m_aggregates.constFind(memo); found != m_aggregates.cend())
        return *found;

    const int column = field.name.isEmpty() ? -1 : m_columns.value(field.name.toLower());
    QVariant result;
    switch (field.aggregate) {
    case ReportAggregate::Count: {
        qint64 count = 0;
        for (int row = begin; row < end; ++row)
            count += column < 0 || !isNull(m_rows.value(row, column));
        result = count;
        break;
    }
    case ReportAggregate::Sum: {
        qint64 whole = 0;
        double fraction = 0;
        bool fractional = false;
        for (int row = begin; row < end; ++row) {
            const QVariant value = m_rows.value(row, column);
            if (isNull(value))
                continue;
            bool isNumber = false;
            const double number = value.toDouble(&isNumber);
            if (const auto wholeValue = wholeNumber(value)) {
                whole += *wholeValue;
            } else if (isNumber) {
                fraction += number;
                fractional = true;
            }
        }
        result = fractional ? QVariant(double(whole) + fraction) : QVariant(whole);
        break;
    }
    case ReportAggregate::Min:
    case ReportAggregate::Max:
        for (int row = begin; row < end; ++row) {
            const QVariant value = m_rows.value(row, column);
            if (isNull(value))
                continue;
            const int order = isNull(result) ? 0 : MDL_Compare_Cells(value, result);
            if (isNull(result) || (field.aggregate == ReportAggregate::Min ? order < 0 : order > 0))
                result = value;
        }
        break;
    case ReportAggregate::None:
        break;
    }
    m_aggregates.insert(memo, result);
    return result;
}

ReportDocument::FieldSource ReportDocument::source(const ReportField& field) const
{
    if (field.aggregate != ReportAggregate::None)
        return {FieldSource::Aggregate, -1, {}};
    const QString name = field.name.toLower();
    if (field.isFormula())
        return {FieldSource::Formula, -1, m_formulas.value(name.mid(1))};
    if (field.isSetting())
        return {FieldSource::Formula, -1, m_layout.settings.text(field.settingName())};
    if (name == Page)
        return {FieldSource::Page, -1, {}};
    if (name == Pages)
        return {FieldSource::Pages, -1, {}};
    if (name == Row)
        return {FieldSource::Row, -1, {}};
    if (name == GroupRow)
        return {FieldSource::GroupRow, -1, {}};
    if (name == Title)
        return {FieldSource::Formula, -1, m_title};
    return {FieldSource::Column, m_columns.value(name), {}};
}

void ReportDocument::resolveFields()
{
    auto resolve = [this](const ReportBand& band, Place = Place::Body) {
        std::vector<FieldSource>& sources = m_sources[&band];
        for (const ReportField& field : band.fields)
            sources.push_back(source(field));
    };
    forEachPageBand(m_layout, resolve);
    forEachBand(m_layout.body, resolve);
}

QVariant ReportDocument::fieldValue(const ReportField& field, const FieldSource& source, const Instance& instance, int page) const
{
    switch (source.kind) {
    case FieldSource::Aggregate:
        return aggregate(field, instance.begin, instance.end);
    case FieldSource::Formula:
        return source.text;
    case FieldSource::Page:
        return page + 1;
    case FieldSource::Pages:
        return m_paginated ? pageCount() : 9999;  // while measuring: as wide as it will get
    case FieldSource::Row:
        return instance.row + 1;
    case FieldSource::GroupRow:
        return instance.row - instance.group + 1;
    case FieldSource::Column:
        break;
    }
    if (instance.row < 0)
        return {};
    return m_rows.value(instance.row, source.column);
}

QString ReportDocument::fieldText(const ReportField& field, const FieldSource& source, const Instance& instance, int page) const
{
    const QVariant value = fieldValue(field, source, instance, page);
    switch (field.filter) {
    case ReportFilter::Amount:
        return MDL_Format_Amount(value);
    case ReportFilter::Words: {
        const auto number = isNull(value) ? std::nullopt : wholeNumber(value);
        return number ? MDL_Amount_Words(*number) : QString();
    }
    case ReportFilter::None:
        break;
    }
    return plainText(value);
}

QStringList ReportDocument::fieldTexts(const Instance& instance, int page) const
{
    const ReportBand& band = *instance.band;
    const std::vector<FieldSource>& sources = m_sources.at(&band);
    QStringList texts;
    texts.reserve(band.fields.size());
    for (int i = 0; i < band.fields.size(); ++i)
        texts << fieldText(band.fields.at(i), sources[size_t(i)], instance, page);
    return texts;
}

QString ReportDocument::html(const Instance& instance, int page) const
{
    const int across = m_across.value(instance.band, 1);
    return across > 1 ? lineHtml(instance, across, page) : bandHtml(instance, page);
}

// The rows of a line in equal cells, the first at the right (tables are not mirrored when they
// are read); where the rows run out the cell stays empty, so nothing of the band stands there.
QString ReportDocument::lineHtml(const Instance& line, int across, int page) const
{
    const QString cell = QStringLiteral("<td width=\"") + QString::number(100 / across) + QStringLiteral("%\" valign=\"top\">");
    QString cells;
    for (int row = line.begin; row < line.begin + across; ++row)
        cells.prepend(cell + (row < line.end ? bandHtml({line.band, row, row + 1, row, line.group}, page) : QString())
                      + QStringLiteral("</td>"));
    return QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"4\"><tr>") + cells
        + QStringLiteral("</tr></table>");
}

QString ReportDocument::bandHtml(const Instance& instance, int page) const
{
    const ReportBand& band = *instance.band;
    const std::vector<FieldSource>& sources = m_sources.at(&band);
    QString out = band.texts.value(0);
    for (int i = 0; i < band.fields.size(); ++i)
        out += escaped(fieldText(band.fields.at(i), sources[size_t(i)], instance, page)) + band.texts.value(i + 1);
    return out;
}

namespace {

void collectBandTexts(const QList<ReportBlock>& blocks, QStringList& texts)
{
    for (const ReportBlock& block : blocks) {
        texts << block.band.texts;
        collectBandTexts(block.children, texts);
    }
}

}

void ReportDocument::setPictures(const QHash<QString, QImage>& pictures)
{
    static const QRegularExpression address(
        QStringLiteral("picture:(?:(setting\\.)([A-Za-z0-9_]+)|([A-Za-z0-9_]+))(?:@(within)?([0-9]{1,5})x([0-9]{1,5}))?"),
        QRegularExpression::CaseInsensitiveOption);
    QStringList texts;
    forEachPageBand(m_layout, [&texts](const ReportBand& band) { texts << band.texts; });
    collectBandTexts(m_layout.body, texts);
    m_pictures.clear();
    for (const QString& text : texts) {
        for (auto match = address.globalMatch(text); match.hasNext();) {
            const QRegularExpressionMatch found = match.next();
            const QImage picture = found.hasCaptured(1) ? m_layout.settings.picture(found.captured(2))
                                                        : pictures.value(found.captured(3));
            if (picture.isNull() || m_pictures.contains(found.captured(0)))
                continue;
            const QSize size(found.captured(5).toInt(), found.captured(6).toInt());
            m_pictures.insert(found.captured(0), MDL_Placed_Picture(picture, size, found.hasCaptured(4)));
        }
    }
}

void ReportDocument::load(QTextDocument& document, const QString& html) const
{
    for (auto picture = m_pictures.cbegin(); picture != m_pictures.cend(); ++picture)
        document.addResource(QTextDocument::ImageResource, QUrl(picture.key()), picture.value());
    document.setUndoRedoEnabled(false);
    document.setUseDesignMetrics(true);
    document.setDocumentMargin(0);
    // A font of its own each time: a shared QFont caches its font engines lazily, which threads
    // laying out at once must not share.
    QFont font;
    font.setFamilies(m_fontFamilies);
    font.setPointSizeF(m_layout.page.fontSize);
    document.setDefaultFont(font);
    document.setDefaultTextOption(m_textOption);
    document.setDefaultStyleSheet(m_layout.style);
    document.setHtml(html);
    if (!m_pictures.isEmpty())
        MDL_Size_Placed_Pictures(document);
    // What Qt's rich text leaves undone of a table's frame and height.
    MDL_Frame_Tables(document, html);
    document.setTextWidth(m_width);
    MDL_Fill_Table_Heights(document);
}

// Page headers and footers read the whole report: its first row, totals over all rows.
ReportDocument::Instance ReportDocument::pageInstance(const ReportBand& band) const
{
    const int rows = m_rows.count();
    return {&band, 0, rows, rows > 0 ? 0 : -1, 0};
}

int ReportDocument::pageEnd(int page) const
{
    return page + 1 < pageCount() ? m_pageStarts[size_t(page) + 1] : int(m_body.size());
}

double ReportDocument::height(const QString& html) const
{
    QTextDocument document;
    load(document, html);
    return document.size().height();
}

// The marker text of each field stands in the HTML, so that the shape finds where values go.
void ReportDocument::makeShapes()
{
    auto make = [this](const ReportBand& band) {
        // A line of rows side by side is laid out whole: its shape is not one band's.
        if (m_shapes.count(&band) || m_across.contains(&band))
            return;
        QString text = band.texts.value(0);
        for (int i = 0; i < band.fields.size(); ++i)
            text += ReportBandShape::fieldMarker(i) + band.texts.value(i + 1);
        auto document = std::make_unique<QTextDocument>();
        load(*document, text);
        const auto emptied = [this, &band](const QList<int>& emptyFields) {
            QString html = band.texts.value(0);
            for (int i = 0; i < band.fields.size(); ++i)
                html += (emptyFields.contains(i) ? QString() : QString(ReportBandShape::fieldMarker(i))) + band.texts.value(i + 1);
            auto probe = std::make_unique<QTextDocument>();
            load(*probe, html);
            return probe;
        };
        m_shapes[&band] = ReportBandShape::make(std::move(document), int(band.fields.size()), emptied);
    };
    forEachPageBand(m_layout, make);
    forEachBand(m_layout.body, [&](const ReportBand& band, Place) { make(band); });
}

const ReportBandShape* ReportDocument::shape(const ReportBand& band) const
{
    const auto found = m_shapes.find(&band);
    return found == m_shapes.end() ? nullptr : found->second.get();
}

std::optional<ReportBandShape::Filled> ReportDocument::filled(const Instance& instance, int page) const
{
    const ReportBandShape* bandShape = shape(*instance.band);
    if (!bandShape)
        return std::nullopt;
    return bandShape->fill(fieldTexts(instance, page), [&] {
        auto document = std::make_unique<QTextDocument>();
        load(*document, html(instance, page));
        return document;
    });
}

// A body band's values do not follow its page, so what pagination filled serves the painting.
std::optional<ReportBandShape::Filled> ReportDocument::bodyFilled(int index, int page) const
{
    if (size_t(index) < m_kept.size() && m_kept[size_t(index)]) {
        std::optional<ReportBandShape::Filled> lines = std::move(m_kept[size_t(index)]);
        m_kept[size_t(index)].reset();
        return lines;
    }
    return filled(m_body[size_t(index)], page);
}

// On this thread only: shapes share their fonts.
double ReportDocument::height(const Instance& instance) const
{
    if (const auto lines = filled(instance, 0))
        return lines->height();
    return height(html(instance, 0));
}

// Bands that keep their shape take its height; the others are laid out a batch at a time on
// every core. Bands are then placed on pages in order; the progress is told after each batch.
bool ReportDocument::paginate(const ReportProgress& progress)
{
    if (m_paginated)
        return true;
    makeShapes();
    m_headerHeight = m_layout.pageHeader ? height(pageInstance(*m_layout.pageHeader)) : 0;
    m_footerHeight = m_layout.pageFooter ? height(pageInstance(*m_layout.pageFooter)) : 0;
    const double bodyHeight = std::max(1.0, m_height - m_headerHeight - m_footerHeight);

    constexpr size_t Batch = 512;
    constexpr size_t MostKept = 60000;
    const size_t count = m_body.size();
    m_heights.assign(count, 0);
    m_kept.clear();
    if (m_keepFilled)
        m_kept.resize(std::min(count, MostKept));
    m_pageStarts.assign(1, 0);
    m_pageHeads.assign(1, {});
    m_continuedHeights.assign(m_continuations.size(), -1);
    size_t nextGroup = 0;        // the first continuation whose group has not begun
    std::vector<int> openGroups;  // those whose group the band placed stands in, outer first
    double used = 0;    // of the page, its heads included
    double placed = 0;  // of the page's body bands
    for (size_t first = 0; first < count; first += Batch) {
        const size_t end = std::min(count, first + Batch);
        QStringList bands;
        std::vector<size_t> whole;
        for (size_t i = first; i < end; ++i) {
            if (auto lines = filled(m_body[i], 0)) {
                m_heights[i] = lines->height();
                if (i < m_kept.size())
                    m_kept[i] = std::move(lines);
            } else {
                bands << html(m_body[i], 0);
                whole.push_back(i);
            }
        }
        parallelFor(int(bands.size()), [&](int k) { m_heights[whole[size_t(k)]] = height(bands.at(k)); });
        for (size_t i = first; i < end; ++i) {
            while (!openGroups.empty() && m_continuations[size_t(openGroups.back())].end <= int(i))
                openGroups.pop_back();
            while (nextGroup < m_continuations.size() && m_continuations[nextGroup].first <= int(i))
                openGroups.push_back(int(nextGroup++));
            if (placed > 0 && used + m_heights[i] > bodyHeight) {
                m_pageStarts.push_back(int(i));
                m_pageHeads.push_back(continuedAt(openGroups, int(i), bodyHeight, used));
                placed = 0;
            }
            used += m_heights[i];
            placed += m_heights[i];
        }
        if (progress && end < count && !progress(qint64(end), qint64(count))) {
            m_pageStarts.clear();
            m_pageHeads.clear();
            m_kept.clear();
            return false;
        }
    }
    m_paginated = true;
    return !progress || progress(qint64(count), qint64(count));
}

// The heads of the groups and rows that go on at body instance `index` from the page before, outer
// first, and their `height`. Heads that would take more than half the room are left out, so that
// the body keeps the page.
std::vector<int> ReportDocument::continuedAt(const std::vector<int>& open, int index, double room, double& height)
{
    std::vector<int> heads;
    height = 0;
    for (const int c : open) {
        const Continuation& continuation = m_continuations[size_t(c)];
        if (index < continuation.heads)
            continue;  // its block begins on this page, under its own heading
        double& measured = m_continuedHeights[size_t(c)];
        if (measured < 0)
            measured = this->height(continuation.instance);
        heads.push_back(c);
        height += measured;
    }
    if (height > room / 2) {
        heads.clear();
        height = 0;
    }
    return heads;
}

void ReportDocument::paintHeads(QPainter& painter, int page, double& top) const
{
    for (const int c : m_pageHeads[size_t(page)]) {
        const Instance& instance = m_continuations[size_t(c)].instance;
        const double height = m_continuedHeights[size_t(c)];
        if (const auto lines = filled(instance, page))
            paintShape(painter, *instance.band, *lines, top);
        else
            paintBand(painter, instance, page, top, height);
        top += height;
    }
}

void ReportDocument::paintHtml(QPainter& painter, QTextDocument& document, double top, double height) const
{
    painter.save();
    painter.translate(0, top);
    document.drawContents(&painter, QRectF(0, 0, m_width, height));
    painter.restore();
}

void ReportDocument::paintShape(QPainter& painter, const ReportBand& band, const ReportBandShape::Filled& lines, double top) const
{
    painter.save();
    painter.translate(0, top);
    shape(band)->paint(painter, lines);
    painter.restore();
}

void ReportDocument::paintBand(QPainter& painter, const Instance& instance, int page, double top, double height) const
{
    QTextDocument document;
    load(document, html(instance, page));
    paintHtml(painter, document, top, height);
}

// A page header or footer that reads the same on every page is laid out once.
void ReportDocument::paintPageBand(QPainter& painter, const ReportBand& band, int page, double top, double height) const
{
    const Instance instance = pageInstance(band);
    if (const auto lines = filled(instance, page)) {
        paintShape(painter, band, *lines, top);
        return;
    }
    const QString text = html(instance, page);
    auto& [shown, document] = m_pageBands[&band];
    if (!document || shown != text) {
        document = std::make_unique<QTextDocument>();
        load(*document, text);
        shown = text;
    }
    paintHtml(painter, *document, top, height);
}

// A band taller than a page (a receipt with long texts, a card of a long name) stands alone on its
// page and is painted smaller, whole, from the top and the start of the line (the right), rather
// than cut at the footer.
void ReportDocument::paintSmaller(QPainter& painter, int index, int page, double top, double room) const
{
    const Instance& instance = m_body[size_t(index)];
    const double scale = room / m_heights[size_t(index)];
    painter.save();
    painter.translate(m_width * (1 - scale), top);
    painter.scale(scale, scale);
    if (const auto lines = bodyFilled(index, page))
        paintShape(painter, *instance.band, *lines, 0);
    else
        paintBand(painter, instance, page, 0, m_heights[size_t(index)]);
    painter.restore();
}

QSizeF ReportDocument::paperSize() const
{
    return m_pageLayout.fullRect(QPageLayout::Point).size() * (m_layoutDpi / 72.0);
}

QPointF ReportDocument::printableCorner() const
{
    return m_pageLayout.paintRect(QPageLayout::Point).topLeft() * (m_layoutDpi / 72.0);
}

void ReportDocument::paintPage(QPainter& painter, int page) const
{
    if (page < 0 || page >= pageCount())
        return;
    if (m_layout.pageHeader)
        paintPageBand(painter, *m_layout.pageHeader, page, 0, m_headerHeight);
    const double bottom = m_height - m_footerHeight;
    double top = m_headerHeight;
    paintHeads(painter, page, top);
    const int end = pageEnd(page);
    for (int i = m_pageStarts[size_t(page)]; i < end;) {
        const Instance& instance = m_body[size_t(i)];
        // Only a page's first band can be taller than the room left: pagination gave it the page.
        if (m_heights[size_t(i)] > bottom - top + 0.5) {
            paintSmaller(painter, i, page, top, bottom - top);
            top = bottom;
            ++i;
            continue;
        }
        if (const auto lines = bodyFilled(i, page)) {
            paintShape(painter, *instance.band, *lines, top);
            top += m_heights[size_t(i)];
            ++i;
            continue;
        }
        const QString& opening = m_tableOpenings.value(instance.band);
        if (opening.isEmpty()) {
            paintBand(painter, instance, page, top, m_heights[size_t(i)]);
            top += m_heights[size_t(i)];
            ++i;
            continue;
        }
        // The rows of a table band repeated one after the other are painted as one table, so that
        // they share their borders. Shared borders only take room away, so the run fits where its
        // bands were measured to fit.
        const ReportBand* band = instance.band;
        QString rows;
        for (; i < end && m_body[size_t(i)].band == band && !bodyFilled(i, page); ++i) {
            const QString filledHtml = html(m_body[size_t(i)], page);
            const qsizetype from = filledHtml.indexOf(opening) + opening.size();
            rows += filledHtml.mid(from, filledHtml.lastIndexOf(QLatin1String("</table>"), -1, Qt::CaseInsensitive) - from);
        }
        QTextDocument document;
        load(document, opening + rows + QStringLiteral("</table>"));
        paintHtml(painter, document, top, bottom - top);
        top += document.size().height();
    }
    if (m_layout.pageFooter)
        paintPageBand(painter, *m_layout.pageFooter, page, bottom, m_footerHeight);
}

bool ReportDocument::paint(QPagedPaintDevice* device, const ReportProgress& progress, int first, int last)
{
    if (!device || !paginate(progress))
        return false;
    if (last < 0 || last >= pageCount())
        last = pageCount() - 1;
    first = std::clamp(first, 0, last);
    device->setPageLayout(m_pageLayout);
    QPainter painter;
    if (!painter.begin(device))
        return false;
    const qreal scaleX = device->logicalDpiX() / m_layoutDpi;
    const qreal scaleY = device->logicalDpiY() / m_layoutDpi;
    const qint64 total = last - first + 1;
    for (int page = first; page <= last; ++page) {
        if (page > first)
            device->newPage();
        painter.save();
        painter.scale(scaleX, scaleY);
        paintPage(painter, page);
        painter.restore();
        if (progress && !progress(page - first + 1, total)) {
            painter.end();
            return false;
        }
    }
    return painter.end();
}

bool ReportDocument::writePdf(const QString& path, const ReportProgress& progress, QString* error)
{
    m_keepFilled = true;
    const bool written = MDL_Write_Pdf_File(
        path, m_title, 300, [&](QPdfWriter& writer) { return paint(&writer, progress); }, error);
    m_keepFilled = false;
    m_kept.clear();
    return written;
}

std::unique_ptr<QTextDocument> ReportDocument::laidOutBand(const QString& html) const
{
    auto document = std::make_unique<QTextDocument>();
    load(*document, html);
    return document;
}

QStringList ReportDocument::pageHtml(int page) const
{
    QStringList parts;
    if (page < 0 || page >= pageCount())
        return parts;
    if (m_layout.pageHeader)
        parts << html(pageInstance(*m_layout.pageHeader), page);
    for (const int c : m_pageHeads[size_t(page)])
        parts << html(m_continuations[size_t(c)].instance, page);
    for (int i = m_pageStarts[size_t(page)]; i < pageEnd(page); ++i)
        parts << html(m_body[size_t(i)], page);
    if (m_layout.pageFooter)
        parts << html(pageInstance(*m_layout.pageFooter), page);
    return parts;
}
