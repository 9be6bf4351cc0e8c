#include "report_engine/report_tables.h"

#include <QAbstractTextDocumentLayout>
#include <QMap>
#include <QRegularExpression>
#include <QStringList>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <algorithm>
#include <vector>

namespace {

const QStringList BorderStyles{QStringLiteral("none"),   QStringLiteral("hidden"), QStringLiteral("dotted"),
                               QStringLiteral("dashed"), QStringLiteral("solid"),  QStringLiteral("double"),
                               QStringLiteral("groove"), QStringLiteral("ridge"),  QStringLiteral("inset"),
                               QStringLiteral("outset"), QStringLiteral("dot-dash"), QStringLiteral("dot-dot-dash")};
const QStringList BorderWidths{QStringLiteral("thin"), QStringLiteral("medium"), QStringLiteral("thick")};

// The words of a value, a bracket's inside kept whole: "1px solid rgb(1, 2, 3)".
QStringList valueWords(const QString& value)
{
    QStringList words;
    QString word;
    int depth = 0;
    for (const QChar c : value) {
        depth += (c == QLatin1Char('(')) - (c == QLatin1Char(')'));
        if (c.isSpace() && depth == 0) {
            if (!word.isEmpty())
                words << word;
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.isEmpty())
        words << word;
    return words;
}

// The part of a border a word of its value gives: its "width", "style" or "color".
QLatin1String borderPart(const QString& word)
{
    const QString lower = word.toLower();
    if (BorderStyles.contains(lower))
        return QLatin1String("style");
    if (BorderWidths.contains(lower) || lower.front().isDigit() || lower.front() == QLatin1Char('.'))
        return QLatin1String("width");
    return QLatin1String("color");
}

// The declarations a `border` value stands for, each part it gives: "; border-color: #555; ...".
QString borderParts(const QString& value)
{
    QMap<QString, QString> parts;
    for (const QString& word : valueWords(value)) {
        if (!word.startsWith(QLatin1Char('!')) && !parts.contains(borderPart(word)))
            parts.insert(borderPart(word), word);
    }
    QString declarations;
    for (auto part = parts.cbegin(); part != parts.cend(); ++part)
        declarations += QStringLiteral("; border-%1: %2").arg(part.key(), part.value());
    return declarations;
}

// The text with what `group` of each match of `pattern` caught replaced by what `change` makes of it.
template <typename Change>
QString rewritten(const QString& text, const QRegularExpression& pattern, int group, const Change& change)
{
    QString out;
    qsizetype done = 0;
    for (const QRegularExpressionMatch& found : pattern.globalMatch(text)) {
        out.append(QStringView(text).mid(done, found.capturedStart(group) - done)).append(change(found.captured(group)));
        done = found.capturedEnd(group);
    }
    return out.append(QStringView(text).mid(done));
}

// The tables of a frame and of the frames in it, each before those it holds.
QList<QTextTable*> tablesIn(QTextFrame* frame)
{
    QList<QTextTable*> tables;
    for (QTextFrame* child : frame->childFrames()) {
        if (auto* table = qobject_cast<QTextTable*>(child))
            tables << table;
        tables << tablesIn(child);
    }
    return tables;
}

// Whether each table of the document, in order, has a border from its style. Qt reads the HTML
// attribute into the same border, so where the HTML has one the tables are read again without it.
std::vector<bool> styleBordered(const QTextDocument& document, const QString& html)
{
    static const QRegularExpression attribute(QStringLiteral("(<\\s*table\\b[^>]*?)\\bborder\\s*=\\s*(\"[^\"]*\"|'[^']*'|[^\\s>]*)"),
                                              QRegularExpression::CaseInsensitiveOption);
    QList<QTextTable*> tables = tablesIn(document.rootFrame());
    QTextDocument unbordered;
    if (attribute.match(html).hasMatch()) {
        unbordered.setDefaultStyleSheet(document.defaultStyleSheet());
        unbordered.setHtml(QString(html).replace(attribute, QStringLiteral("\\1")));
        tables = tablesIn(unbordered.rootFrame());
    }
    std::vector<bool> bordered;
    for (const QTextTable* table : std::as_const(tables))
        bordered.push_back(table->format().border() > 0);
    return bordered;
}

struct CellEdge {
    bool (*outer)(const QTextTableCell& cell, const QTextTable& table);
    void (QTextTableCellFormat::*width)(qreal);
    void (QTextTableCellFormat::*style)(QTextFrameFormat::BorderStyle);
    void (QTextTableCellFormat::*brush)(const QBrush&);
};

const CellEdge CellEdges[] = {
    {[](const QTextTableCell& cell, const QTextTable&) { return cell.row() == 0; }, &QTextTableCellFormat::setTopBorder,
     &QTextTableCellFormat::setTopBorderStyle, &QTextTableCellFormat::setTopBorderBrush},
    {[](const QTextTableCell& cell, const QTextTable& table) { return cell.row() + cell.rowSpan() == table.rows(); },
     &QTextTableCellFormat::setBottomBorder, &QTextTableCellFormat::setBottomBorderStyle, &QTextTableCellFormat::setBottomBorderBrush},
    {[](const QTextTableCell& cell, const QTextTable&) { return cell.column() == 0; }, &QTextTableCellFormat::setLeftBorder,
     &QTextTableCellFormat::setLeftBorderStyle, &QTextTableCellFormat::setLeftBorderBrush},
    {[](const QTextTableCell& cell, const QTextTable& table) { return cell.column() + cell.columnSpan() == table.columns(); },
     &QTextTableCellFormat::setRightBorder, &QTextTableCellFormat::setRightBorderStyle, &QTextTableCellFormat::setRightBorderBrush},
};

// The cells of a table, each once (a cell spanning several places is met at its first).
template <typename Visit>
void forEachCell(QTextTable& table, Visit&& visit)
{
    for (int row = 0; row < table.rows(); ++row) {
        for (int column = 0; column < table.columns(); ++column) {
            QTextTableCell cell = table.cellAt(row, column);
            if (cell.row() == row && cell.column() == column)
                visit(cell);
        }
    }
}

// The table's border moved onto the outer edges of its outer cells, where it frames the table alone.
void frameAround(QTextTable& table)
{
    QTextTableFormat format = table.format();
    const qreal width = format.border();
    const QTextFrameFormat::BorderStyle style = format.borderStyle();
    const QBrush brush = format.borderBrush();
    format.setBorder(0);
    table.setFormat(format);
    forEachCell(table, [&](QTextTableCell& cell) {
        QTextTableCellFormat cellFormat = cell.format().toTableCellFormat();
        bool outer = false;
        for (const CellEdge& edge : CellEdges) {
            if (!edge.outer(cell, table))
                continue;
            (cellFormat.*edge.width)(width);
            (cellFormat.*edge.style)(style);
            (cellFormat.*edge.brush)(brush);
            outer = true;
        }
        if (outer)
            cell.setFormat(cellFormat);
    });
}

// The cells of the table's last row given `more` below their text.
void lengthenLastRow(QTextTable& table, qreal more)
{
    const qreal tablePadding = table.format().cellPadding();
    const int last = table.rows() - 1;
    for (int column = 0; column < table.columns(); ++column) {
        QTextTableCell cell = table.cellAt(last, column);
        if (cell.column() != column)
            continue;
        QTextTableCellFormat format = cell.format().toTableCellFormat();
        const qreal padding = format.hasProperty(QTextFormat::TableCellBottomPadding) ? format.bottomPadding() : tablePadding;
        format.setBottomPadding(padding + more);
        cell.setFormat(format);
    }
}

}

QString MDL_Spell_Out_Borders(const QString& css)
{
    static const QRegularExpression declaration(QStringLiteral("(?<![\\w-])border\\s*:([^;{}\"']*)"),
                                                QRegularExpression::CaseInsensitiveOption);
    return rewritten(css, declaration, 1, [](const QString& value) { return value + borderParts(value); });
}

QString MDL_Spell_Out_Style_Borders(const QString& html)
{
    static const QRegularExpression attribute(QStringLiteral("(?<![\\w-])style\\s*=\\s*([\"'])(.*?)\\1"),
                                              QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    return rewritten(html, attribute, 2, MDL_Spell_Out_Borders);
}

int MDL_Frame_Tables(QTextDocument& document, const QString& html)
{
    const QList<QTextTable*> tables = tablesIn(document.rootFrame());
    if (std::none_of(tables.cbegin(), tables.cend(), [](const QTextTable* table) { return table->format().border() > 0; }))
        return 0;
    const std::vector<bool> bordered = styleBordered(document, html);
    int framed = 0;
    for (qsizetype i = 0; i < tables.size() && size_t(i) < bordered.size(); ++i) {
        if (bordered[size_t(i)]) {
            frameAround(*tables[i]);
            ++framed;
        }
    }
    return framed;
}

void MDL_Fill_Table_Heights(QTextDocument& document)
{
    const QList<QTextTable*> tables = tablesIn(document.rootFrame());
    // A table in a cell is as tall as it will be before the table around it is measured.
    for (auto table = tables.crbegin(); table != tables.crend(); ++table) {
        QTextTableFormat format = (*table)->format();
        if (format.height().type() != QTextLength::FixedLength)
            continue;
        const qreal height = format.height().rawValue();
        format.setHeight(QTextLength());
        (*table)->setFormat(format);
        const qreal rows = document.documentLayout()->frameBoundingRect(*table).height();
        if (rows < height)
            lengthenLastRow(**table, height - rows);
    }
}
