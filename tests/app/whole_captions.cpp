#include "whole_captions.h"

#include "controls/z_grid_group.h"
#include "core/colour_contrast.h"
#include "forms_common/grid.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTableView>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QToolButton>
#include <algorithm>
#include <cmath>

// Compiled in a batch with other test files: the helpers keep to a namespace of their own.
namespace WholeCaptionsRoom {

// The first rows a grid shows are the rows whose cells are measured.
constexpr int MeasuredRows = 3;

// The room a line edit leaves inside its text rectangle on each side (Qt's own margins).
constexpr int LineEditSideMargin = 2;
constexpr int LineEditTopMargin = 1;

// A text as a control shows it: "&&" is one "&", a lone "&" marks the shortcut and is not drawn.
QString shownText(const QString& text)
{
    QString shown;
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (text.at(at) == QLatin1Char('&') && at + 1 < text.size())
            ++at;
        shown += text.at(at);
    }
    return shown;
}

// The control as a reader of the output finds it: its name, or its kind inside the nearest
// named control above it.
QString controlName(const QWidget* control)
{
    if (!control->objectName().isEmpty())
        return control->objectName();
    QString name = QLatin1String(control->metaObject()->className());
    for (const QWidget* above = control->parentWidget(); above; above = above->parentWidget()) {
        if (!above->objectName().isEmpty())
            return name + QStringLiteral(" in ") + above->objectName();
        if (above->isWindow())
            break;
    }
    return name;
}

QString fault(const QWidget* control, const QString& text, const QSize& needs, const QSize& has)
{
    const bool wide = needs.width() > has.width();
    return QStringLiteral("%1 «%2» needs %3 px %4, has %5").arg(controlName(control), text)
        .arg(wide ? needs.width() : needs.height())
        .arg(wide ? QStringLiteral("wide") : QStringLiteral("high"))
        .arg(wide ? has.width() : has.height());
}

void measure(QStringList& faults, const QWidget* control, const QString& text, const QSize& needs, const QSize& has)
{
    if (needs.width() > has.width() || needs.height() > has.height())
        faults << fault(control, text, needs, has);
}

// The size a one-line or several-line plain text takes in `metrics`.
QSize lineSize(const QFontMetrics& metrics, const QString& text)
{
    return metrics.size(0, text);
}

// The height of a line of text as it is laid out: a Persian text takes the height of the font
// its letters come from, which may be another than the widget's own.
int lineHeight(const QFont& font, const QString& text)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    return line.isValid() ? int(std::ceil(line.height())) : QFontMetrics(font).height();
}

// The size a line of text needs: its width (and `besides` it) and its line's height.
QSize lineNeeds(const QFont& font, const QString& text, int besides = 0)
{
    return QSize(QFontMetrics(font).horizontalAdvance(text) + besides, lineHeight(font, text));
}

// The lines a word-wrapped label breaks its text into at `width`, as many as they are high. Not
// centred, as the label measures itself: centring in a tall rectangle rounds the text's top by
// half a pixel and makes it a pixel higher than the lines it draws.
QSize wrappedNeeds(const QLabel* label, int width)
{
    const int alignment = int(label->alignment() & ~(Qt::AlignHCenter | Qt::AlignVCenter));
    return label->fontMetrics().boundingRect(QRect(0, 0, width, 1 << 20), alignment | Qt::TextWordWrap, label->text()).size();
}

void measureLabel(QStringList& faults, const QLabel* label)
{
    const QString text = label->text();
    if (text.isEmpty() || !label->pixmap().isNull())
        return;
    QRect room = label->contentsRect().marginsRemoved(QMargins(label->margin(), label->margin(), label->margin(), label->margin()));
    int indent = label->indent();
    if (indent < 0 && label->frameWidth() > 0)
        indent = label->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2;
    if (indent > 0 && (label->alignment() & (Qt::AlignLeft | Qt::AlignRight | Qt::AlignLeading | Qt::AlignTrailing)))
        room.setWidth(room.width() - indent);
    const bool rich = label->textFormat() == Qt::RichText || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
    QSize needs;
    if (rich) {
        QTextDocument document;
        document.setDocumentMargin(0);
        document.setDefaultFont(label->font());
        document.setHtml(text);
        if (label->wordWrap())
            document.setTextWidth(room.width());
        needs = QSize(int(std::ceil(document.idealWidth())), int(std::ceil(document.size().height())));
    } else if (label->wordWrap()) {
        needs = wrappedNeeds(label, room.width());
    } else if (text.contains(QLatin1Char('\n'))) {
        needs = lineSize(label->fontMetrics(), shownText(text));
    } else {
        needs = lineNeeds(label->font(), shownText(text));
    }
    measure(faults, label, text, needs, room.size());
}

// The room an icon takes beside a caption, as the styles draw a button's or a choice's.
int iconRoom(const QIcon& icon, const QSize& size)
{
    return icon.isNull() ? 0 : size.width() + 4;
}

void measureButton(QStringList& faults, const QAbstractButton* button)
{
    const QString text = shownText(button->text());
    if (text.isEmpty())
        return;
    if (const auto* tool = qobject_cast<const QToolButton*>(button)) {
        if (tool->toolButtonStyle() == Qt::ToolButtonIconOnly && !tool->icon().isNull())
            return;
        // Across, the room its size hint leaves beside the caption.
        const int besides = tool->sizeHint().width() - tool->fontMetrics().horizontalAdvance(text);
        measure(faults, button, text, lineNeeds(tool->font(), text, besides), tool->size());
        return;
    }
    // Measured in the button's look at rest: the focus frame a skin draws thicker takes from the
    // padding around the caption, not from the caption.
    QStyleOptionButton option;
    option.initFrom(button);
    option.state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    QStyle::SubElement room = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QCheckBox*>(button))
        room = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<const QRadioButton*>(button))
        room = QStyle::SE_RadioButtonContents;
    else if (const auto* push = qobject_cast<const QPushButton*>(button)) {
        if (push->isFlat())
            option.features |= QStyleOptionButton::Flat;
        if (push->isDefault())
            option.features |= QStyleOptionButton::DefaultButton;
    }
    // Across, the caption keeps to the room the style leaves it; up and down it may reach the
    // button's edges, which alone cut it.
    const QRect rect = button->style()->subElementRect(room, &option, button);
    measure(faults, button, text, lineNeeds(button->font(), text, iconRoom(button->icon(), button->iconSize())),
            QSize(rect.width(), button->height()));
}

// The room a box leaves its text: inside its frame, its text margins and Qt's own.
QRect lineEditRoom(const QLineEdit* edit)
{
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.rect = edit->rect();
    option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    if (edit->isReadOnly())
        option.state |= QStyle::State_ReadOnly;
    return edit->style()
        ->subElementRect(QStyle::SE_LineEditContents, &option, edit)
        .marginsRemoved(edit->textMargins())
        .adjusted(LineEditSideMargin, LineEditTopMargin, -LineEditSideMargin, -LineEditTopMargin);
}

void measureLineEdit(QStringList& faults, const QLineEdit* edit)
{
    const QString text = edit->displayText();
    if (text.isEmpty() || edit->echoMode() != QLineEdit::Normal)
        return;
    measure(faults, edit, text, lineNeeds(edit->font(), text), lineEditRoom(edit).size());
}

// The choice's current text in its field, then each entry against the list it drops: that list
// is as wide as the choice would have to be to show the entry in its field (Qt widens it so),
// as long as the screen is wide enough.
void measureComboBox(QStringList& faults, QComboBox* choice)
{
    if (choice->count() == 0)
        return;
    QStyleOptionComboBox option;
    option.initFrom(choice);
    option.editable = choice->isEditable();
    option.frame = choice->hasFrame();
    option.currentText = choice->currentText();
    option.currentIcon = choice->itemIcon(choice->currentIndex());
    option.iconSize = choice->iconSize();
    option.subControls = QStyle::SC_All;
    // The field clips the current text; a choice one may type into shows it in its line edit.
    const QRect field = choice->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, choice);
    const QString current = choice->currentText();
    if (!current.isEmpty() && !choice->isEditable())
        measure(faults, choice, current, lineNeeds(choice->font(), current, iconRoom(option.currentIcon, choice->iconSize())),
                QSize(field.width(), choice->height()));

    choice->showPopup();
    const int list = choice->view()->window()->width();
    choice->hidePopup();
    for (int row = 0; row < choice->count(); ++row) {
        const QString text = choice->itemText(row);
        QStyleOptionComboBox entry = option;
        entry.currentText = text;
        entry.currentIcon = choice->itemIcon(row);
        const QSize content(choice->fontMetrics().horizontalAdvance(text) + iconRoom(entry.currentIcon, choice->iconSize()),
                            choice->fontMetrics().height());
        const QSize needs = choice->style()->sizeFromContents(QStyle::CT_ComboBox, &entry, content, choice);
        if (needs.width() > list)
            faults << fault(choice, text, needs, QSize(list, needs.height())) + QStringLiteral(" in the list it drops");
    }
}

// Where the frame's style draws its title, in the frame.
QRect titleRect(const QGroupBox* frame)
{
    QStyleOptionGroupBox option;
    option.initFrom(frame);
    option.text = frame->title();
    option.lineWidth = 1;
    option.midLineWidth = 0;
    option.textAlignment = Qt::Alignment(frame->alignment());
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    if (frame->isCheckable())
        option.subControls |= QStyle::SC_GroupBoxCheckBox;
    if (frame->isFlat())
        option.features |= QStyleOptionFrame::Flat;
    return frame->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, frame);
}

void measureGroupBox(QStringList& faults, const QGroupBox* frame)
{
    const QString title = shownText(frame->title());
    if (title.isEmpty())
        return;
    const QRect label = titleRect(frame);
    // The title is drawn in its label's place, which the frame's own edges cut.
    const QRect shown = label.intersected(frame->rect());
    const QSize needs(std::max(label.width(), frame->fontMetrics().horizontalAdvance(title)), frame->fontMetrics().height());
    measure(faults, frame, title, needs, QSize(shown.width(), std::max(shown.height(), needs.height())));
}

// A tab's caption with the style's room around it, as the tab bar measures a tab it need not
// shorten.
void measureTabs(QStringList& faults, const QTabBar* tabs)
{
    for (int tab = 0; tab < tabs->count(); ++tab) {
        if (!tabs->isTabVisible(tab))
            continue;
        QStyleOptionTab option;
        option.initFrom(tabs);
        option.shape = tabs->shape();
        option.text = tabs->tabText(tab);
        const int space = tabs->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, &option, tabs);
        const QSize text = tabs->fontMetrics().size(Qt::TextShowMnemonic, option.text);
        const QSize needs = tabs->style()->sizeFromContents(QStyle::CT_TabBarTab, &option, QSize(text.width() + space, text.height()), tabs);
        const QRect shown = tabs->tabRect(tab).intersected(tabs->rect());
        if (shown.width() < needs.width())
            faults << fault(tabs, option.text, needs, shown.size());
    }
}

// A header's section holds its heading beside the style's padding, in one line, or in as many
// lines as the header's height takes where the header wraps its headings.
void measureHeadings(QStringList& faults, const QHeaderView* header)
{
    const QAbstractItemModel* model = header->model();
    if (!model || header->orientation() != Qt::Horizontal)
        return;
    const bool wraps = header->defaultAlignment() & Qt::TextWordWrap;
    for (int section = 0; section < header->count(); ++section) {
        if (header->isSectionHidden(section) || header->sectionSize(section) <= 0)
            continue;
        const QString text = model->headerData(section, Qt::Horizontal).toString();
        if (text.isEmpty())
            continue;
        const QVariant ownFont = model->headerData(section, Qt::Horizontal, Qt::FontRole);
        const QFontMetrics metrics(ownFont.canConvert<QFont>() ? ownFont.value<QFont>() : header->font());
        QStyleOptionHeader option;
        option.initFrom(header);
        option.fontMetrics = metrics;
        option.section = section;
        option.text = text;
        const QSize oneLine = header->style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), header);
        const QSize padding = oneLine - lineSize(metrics, text);
        const int arrow = header->isSortIndicatorShown() ? header->style()->pixelMetric(QStyle::PM_HeaderMarkSize, &option, header) : 0;
        const int room = header->sectionSize(section) - padding.width() - arrow;
        const QSize needs = wraps ? metrics.boundingRect(QRect(0, 0, std::max(room, 1), 1 << 20), Qt::AlignCenter | Qt::TextWordWrap, text).size()
                                  : lineSize(metrics, text);
        const QSize has(room, header->height() - padding.height());
        if (needs.width() > has.width() || needs.height() > has.height())
            faults << fault(header, text, needs + padding, has + padding) + QStringLiteral(" (heading %1)").arg(section);
    }
}

// A cell that holds a number, a date, an amount or a telephone number: cut short it reads as
// another one, where a name or a description cut short ends in the grid's "…".
bool numberLike(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("^[-+]?[\\d][\\d/,.:\\- ]*$"));
    return number.match(text.trimmed()).hasMatch();
}

// The cells of the first rows that hold numbers, each drawn by its column's delegate in its
// column's width less the grid line.
void measureCells(QStringList& faults, const QTableView* grid)
{
    const QAbstractItemModel* model = grid->model();
    if (!model)
        return;
    const int gridLine = grid->showGrid() ? 1 : 0;
    for (int row = 0, measured = 0; row < model->rowCount() && measured < MeasuredRows; ++row) {
        if (grid->isRowHidden(row))
            continue;
        ++measured;
        for (int column = 0; column < model->columnCount(); ++column) {
            if (grid->isColumnHidden(column) || grid->columnWidth(column) <= 0)
                continue;
            const QModelIndex cell = model->index(row, column);
            const QString text = cell.data().toString();
            if (!numberLike(text))
                continue;
            QStyleOptionViewItem option;
            option.initFrom(grid);
            option.widget = grid;
            option.font = grid->font();
            option.fontMetrics = grid->fontMetrics();
            option.textElideMode = grid->textElideMode();
            option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
            option.decorationSize = grid->iconSize().isValid() ? grid->iconSize() : QSize(16, 16);
            // No rectangle: the text measured in one line, as wide as it is.
            option.rect = QRect();
            const QSize needs = grid->itemDelegateForIndex(cell)->sizeHint(option, cell);
            const QSize has(grid->columnWidth(column) - gridLine, needs.height());
            if (needs.width() > has.width())
                faults << fault(grid, text, needs, has) + QStringLiteral(" (row %1, column %2)").arg(row + 1).arg(column);
        }
    }
}

}

// How much a text stands out, measured in the pixels that draw it.
namespace WholeCaptionsInk {

// Texts are painted at four times the pixels: a hair stroke (the digit 1, a thin Persian stroke)
// then still has pixels in its full colour, where at one pixel to the pixel the antialiasing
// spreads it over two pale ones.
constexpr int Magnified = 4;

QImage magnifiedCanvas(const QSize& size)
{
    QImage canvas(size * Magnified, QImage::Format_ARGB32_Premultiplied);
    canvas.setDevicePixelRatio(Magnified);
    return canvas;
}

// Luminance is dear (three powers): each colour's is worked out once a picture.
class Luminances {
public:
    double of(QRgb colour)
    {
        auto known = m_known.constFind(colour);
        if (known == m_known.constEnd())
            known = m_known.insert(colour, wcagLuminance(QColor(colour)));
        return *known;
    }

private:
    QHash<QRgb, double> m_known;
};

// The contrast within one line of pixels, sorted: its ground is the colour most of it shows, and
// what stands out most from the ground is the line's darkest or its lightest pixel.
double lineContrast(const std::vector<QRgb>& line, Luminances& luminances)
{
    QRgb ground = 0;
    qsizetype groundRun = 0;
    double darkest = 1;
    double lightest = 0;
    for (auto run = line.cbegin(); run != line.cend();) {
        const auto next = std::upper_bound(run, line.cend(), *run);
        if (next - run > groundRun) {
            ground = *run;
            groundRun = next - run;
        }
        darkest = std::min(darkest, luminances.of(*run));
        lightest = std::max(lightest, luminances.of(*run));
        run = next;
    }
    if (groundRun == 0)
        return 1;
    const double groundLuminance = luminances.of(ground);
    return std::max(wcagLuminanceRatio(groundLuminance, darkest),
                    wcagLuminanceRatio(groundLuminance, lightest));
}

// The contrast of a text with its ground in a picture of it, line by line of pixels (a gradient
// changes the ground from line to line): the text is as readable as its inkiest pixel, the one
// that stands out most from its line's ground (the others are its antialiased edges).
double inkContrast(const QImage& picture)
{
    const QImage pixels = picture.convertToFormat(QImage::Format_RGB32);
    Luminances luminances;
    double strongest = 1;
    std::vector<QRgb> line(size_t(pixels.width()));
    for (int y = 0; y < pixels.height(); ++y) {
        const auto* scan = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        line.assign(scan, scan + pixels.width());
        std::sort(line.begin(), line.end());
        strongest = std::max(strongest, lineContrast(line, luminances));
    }
    return strongest;
}

void measure(QStringList& faults, const QWidget* control, const QString& text, std::optional<double> contrast,
             double least, const QString& where = {})
{
    if (contrast && *contrast < least)
        faults << QStringLiteral("%1 «%2» stands out %3:1 from its ground%4")
                      .arg(WholeCaptionsRoom::controlName(control), text)
                      .arg(*contrast, 0, 'f', 2)
                      .arg(where);
}

// The contrast of the text the window paints in `rect` of the control; nothing while part of it
// is out of sight (scrolled away), where the text may be too: it is read on the same ground once
// scrolled into sight.
std::optional<double> shownContrast(const QWidget* control, const QRect& rect)
{
    if (rect.isEmpty() || !(QRegion(rect) - control->visibleRegion()).isEmpty())
        return std::nullopt;
    QImage picture = magnifiedCanvas(rect.size());
    picture.fill(Qt::transparent);
    QWidget* window = control->window();
    window->render(&picture, QPoint(), QRegion(QRect(control->mapTo(window, rect.topLeft()), rect.size())));
    return inkContrast(picture);
}

void measureLabel(QStringList& faults, const QLabel* label, double least)
{
    if (label->text().isEmpty() || !label->pixmap().isNull())
        return;
    const QMargins margin(label->margin(), label->margin(), label->margin(), label->margin());
    measure(faults, label, label->text(), shownContrast(label, label->contentsRect().marginsRemoved(margin)), least);
}

void measureTitle(QStringList& faults, const QGroupBox* frame, double least)
{
    if (frame->title().isEmpty())
        return;
    const QRect title = WholeCaptionsRoom::titleRect(frame).intersected(frame->rect());
    measure(faults, frame, frame->title(), shownContrast(frame, title), least);
}

// The option a table view paints its cells with: the view's own (protected) routine.
struct TableOption : QTableView {
    using QTableView::initViewItemOption;
};

// The contrast of the cell's text as the grid's delegate paints it: on a row chosen or not, with
// the active colours where the grid has the focus in the active window, the inactive ones
// elsewhere. The cell stands on the view's base, where the delegate paints its own ground over it.
double cellContrast(const QTableView* grid, const QModelIndex& cell, bool selected, bool active)
{
    QStyleOptionViewItem option;
    (grid->*&TableOption::initViewItemOption)(&option);
    option.rect = QRect(0, 0, grid->columnWidth(cell.column()), grid->rowHeight(cell.row()));
    option.state.setFlag(QStyle::State_Selected, selected);
    option.state.setFlag(QStyle::State_Active, active);
    if (grid->alternatingRowColors() && cell.row() % 2 == 1)
        option.features |= QStyleOptionViewItem::Alternate;
    QImage picture = magnifiedCanvas(option.rect.size());
    picture.fill(grid->palette().color(QPalette::Base));
    QPainter painter(&picture);
    grid->itemDelegateForIndex(cell)->paint(&painter, option, cell);
    painter.end();
    return inkContrast(picture);
}

// What a cell is painted in besides its text: its column, the text and back colours its
// delegate gives it (the grid's own for amounts, flagged columns and coloured rows) and its place
// among alternating rows. Cells that look alike are painted alike: one of each is measured.
QString cellLook(const QTableView* grid, const QModelIndex& cell)
{
    QVariant text = cell.data(Qt::ForegroundRole);
    QVariant ground = cell.data(Qt::BackgroundRole);
    if (const auto* delegate = qobject_cast<const GridDelegate*>(grid->itemDelegateForIndex(cell))) {
        const QStyleOptionViewItem option = delegate->cellOption(cell);
        text = option.palette.color(QPalette::Text);
        ground = option.backgroundBrush.style() == Qt::NoBrush ? QVariant() : QVariant(option.backgroundBrush.color());
    }
    const auto name = [](const QVariant& colour) {
        return colour.canConvert<QColor>() ? colour.value<QColor>().name(QColor::HexArgb) : QString();
    };
    return QStringLiteral("%1 %2 %3 %4").arg(cell.column()).arg(name(text), name(ground))
        .arg(grid->alternatingRowColors() ? cell.row() % 2 : 0);
}

// Every look of the cells of the rows the grid holds, each on a row chosen and not, active and
// inactive. Rows fetched later are painted as those fetched first.
void measureRows(QStringList& faults, const QTableView* grid, double least, QSet<QRgb>* grounds)
{
    const QAbstractItemModel* model = grid->model();
    if (!model)
        return;
    QSet<QString> measured;
    for (int row = 0; row < model->rowCount(); ++row) {
        if (grid->isRowHidden(row))
            continue;
        for (int column = 0; column < model->columnCount(); ++column) {
            const QModelIndex cell = model->index(row, column);
            const QString text = cell.data().toString();
            if (grid->isColumnHidden(column) || grid->columnWidth(column) <= 0 || text.trimmed().isEmpty())
                continue;
            const QString look = cellLook(grid, cell);
            if (measured.contains(look))
                continue;
            measured.insert(look);
            if (const auto* delegate = qobject_cast<const GridDelegate*>(grid->itemDelegateForIndex(cell)); delegate && grounds) {
                const QBrush ground = delegate->cellOption(cell).backgroundBrush;
                if (ground.style() != Qt::NoBrush)
                    grounds->insert(ground.color().rgb());
            }
            for (const bool selected : {false, true}) {
                for (const bool active : {true, false})
                    measure(faults, grid, text, cellContrast(grid, cell, selected, active), least,
                            QStringLiteral(" on a%1 row (row %2, column %3, %4)")
                                .arg(selected ? " selected" : "").arg(row + 1).arg(column)
                                .arg(active ? "active" : "inactive"));
            }
        }
    }
}

// Each heading of a header as the header paints it, in its own section.
void measureHeadings(QStringList& faults, const QHeaderView* header, double least)
{
    const QAbstractItemModel* model = header->model();
    if (!model || !header->isVisibleTo(header->window()))
        return;
    for (int section = 0; section < header->count(); ++section) {
        const QString text = model->headerData(section, header->orientation()).toString();
        if (header->isSectionHidden(section) || header->sectionSize(section) <= 0 || text.trimmed().isEmpty())
            continue;
        const int at = header->sectionViewportPosition(section);
        const QRect rect = header->orientation() == Qt::Horizontal ? QRect(at, 0, header->sectionSize(section), header->viewport()->height())
                                                                   : QRect(0, at, header->viewport()->width(), header->sectionSize(section));
        measure(faults, header, text, shownContrast(header->viewport(), rect), least, QStringLiteral(" (heading %1)").arg(section));
    }
}

// A box's text inside its frame. A text drawn in its ground's own colour is hidden on purpose
// (a balanced voucher's zero difference), not faint.
void measureLineEdit(QStringList& faults, const QLineEdit* edit, double least)
{
    const QString text = edit->displayText();
    if (text.trimmed().isEmpty() || edit->echoMode() != QLineEdit::Normal)
        return;
    const std::optional<double> contrast = shownContrast(edit, WholeCaptionsRoom::lineEditRoom(edit));
    if (contrast && *contrast > 1)
        measure(faults, edit, text, contrast, least);
}

}

// The popups a window's controls open, each measured as it is shown: a box's menu, a choice's list.
namespace WholeCaptionsPopups {

using WholeCaptionsInk::inkContrast;
using WholeCaptionsInk::magnifiedCanvas;

// The contrast of what `shown` paints in `rect` of itself, on its own.
double paintedContrast(QWidget* shown, const QRect& rect)
{
    QImage picture = magnifiedCanvas(rect.size());
    picture.fill(Qt::transparent);
    shown->render(&picture, QPoint(), QRegion(rect));
    return inkContrast(picture);
}

// What decides the colours of the popup a control opens: the control's kind and the style sheets
// of the control and of the widgets above it (the skin's selectors name the popup's and the
// control's kinds, never the frames between them and the window).
QString lookOf(const QWidget* control, const char* popup)
{
    QString look = QLatin1String(popup) + QLatin1Char(' ') + QLatin1String(control->metaObject()->className());
    for (const QWidget* up = control; up; up = up->parentWidget()) {
        if (!up->styleSheet().isEmpty())
            look += QLatin1Char(' ') + QLatin1String(up->metaObject()->className()) + QLatin1Char('{') + up->styleSheet() + QLatin1Char('}');
    }
    return look;
}

// Every item of the menu as it is shown, at rest, enabled or not, and its first item that can be
// chosen, chosen: an item is read on the menu's ground, or on the mark of the one chosen.
// `opener` names the items in the faults.
void measureMenu(QStringList& faults, QMenu* menu, const QWidget* opener, const QString& where, double least)
{
    QAction* chosen = nullptr;
    for (QAction* action : menu->actions()) {
        if (action->isSeparator() || !action->isVisible() || action->text().isEmpty())
            continue;
        WholeCaptionsInk::measure(faults, opener, action->text(), paintedContrast(menu, menu->actionGeometry(action)), least,
                                  where + (action->isEnabled() ? QString() : QStringLiteral(", disabled")));
        if (!chosen && action->isEnabled() && !action->menu())
            chosen = action;
    }
    if (!chosen)
        return;
    menu->setActiveAction(chosen);
    WholeCaptionsInk::measure(faults, opener, chosen->text(), paintedContrast(menu, menu->actionGeometry(chosen)), least,
                              where + QStringLiteral(", chosen"));
}

class Popups {
public:
    Popups(double least, QStringList& faults, QSet<QString>& measured)
        : m_least(least)
        , m_faults(faults)
        , m_measured(measured)
    {
    }

    // The menu a right click opens on the box: the click gives the box the focus first.
    void measureBoxMenu(QWidget* box)
    {
        box->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        if (!firstOfItsLook(box, "menu"))
            return;
        QWidget* clicked = box;
        if (auto* area = qobject_cast<QAbstractScrollArea*>(box))
            clicked = area->viewport();
        const QPoint at = clicked->rect().center();
        QContextMenuEvent request(QContextMenuEvent::Mouse, at, clicked->mapToGlobal(at));
        QApplication::sendEvent(clicked, &request);
        QApplication::processEvents();
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            measureMenu(m_faults, menu, box, QStringLiteral(" in the menu of its right click"), m_least);
            menu->close();
            QApplication::processEvents();
        }
    }

    // Every entry of the list the choice drops, as it shows them: the current one chosen.
    void measureList(QComboBox* choice)
    {
        if (choice->count() == 0 || !firstOfItsLook(choice, "list"))
            return;
        choice->showPopup();
        QAbstractItemView* list = choice->view();
        for (int row = 0; row < choice->count(); ++row) {
            const QRect rect = list->visualRect(list->model()->index(row, choice->modelColumn())).intersected(list->viewport()->rect());
            if (!rect.isEmpty() && !choice->itemText(row).trimmed().isEmpty())
                measureItem(choice, choice->itemText(row), paintedContrast(list->viewport(), rect), QStringLiteral(" in the list it drops"));
        }
        choice->hidePopup();
        QApplication::processEvents();
    }

private:
    bool firstOfItsLook(const QWidget* control, const char* popup)
    {
        const QString look = lookOf(control, popup);
        if (m_measured.contains(look))
            return false;
        m_measured.insert(look);
        return true;
    }

    void measureItem(const QWidget* opener, const QString& text, double contrast, const QString& where)
    {
        WholeCaptionsInk::measure(m_faults, opener, text, contrast, m_least, where);
    }

    double m_least;
    QStringList& m_faults;
    QSet<QString>& m_measured;
};

// A box disabled on its own, beside a tick box that enables it, opens its popup once enabled:
// it is enabled while it is measured.
class EnabledWhileMeasured {
public:
    explicit EnabledWhileMeasured(QWidget* control)
        : m_control(control)
        , m_waiting(!control->isEnabled() && control->parentWidget() && control->parentWidget()->isEnabled())
    {
        if (m_waiting)
            m_control->setEnabled(true);
    }
    ~EnabledWhileMeasured()
    {
        if (m_waiting)
            m_control->setEnabled(false);
    }
    EnabledWhileMeasured(const EnabledWhileMeasured&) = delete;
    EnabledWhileMeasured& operator=(const EnabledWhileMeasured&) = delete;

private:
    QWidget* m_control;
    bool m_waiting;
};

}

QStringList cutCaptions(QWidget* window)
{
    QStringList faults;
    for (QWidget* control : window->findChildren<QWidget*>()) {
        // Only what the window shows: a control hidden, or inside a hidden one, is not read.
        if (control->window() != window || !control->isVisibleTo(window))
            continue;
        if (const auto* label = qobject_cast<const QLabel*>(control))
            WholeCaptionsRoom::measureLabel(faults, label);
        else if (const auto* button = qobject_cast<const QAbstractButton*>(control))
            WholeCaptionsRoom::measureButton(faults, button);
        else if (const auto* edit = qobject_cast<const QLineEdit*>(control))
            WholeCaptionsRoom::measureLineEdit(faults, edit);
        else if (auto* choice = qobject_cast<QComboBox*>(control))
            WholeCaptionsRoom::measureComboBox(faults, choice);
        else if (const auto* frame = qobject_cast<const QGroupBox*>(control))
            WholeCaptionsRoom::measureGroupBox(faults, frame);
        else if (const auto* tabs = qobject_cast<const QTabBar*>(control))
            WholeCaptionsRoom::measureTabs(faults, tabs);
        else if (const auto* header = qobject_cast<const QHeaderView*>(control))
            WholeCaptionsRoom::measureHeadings(faults, header);
        if (const auto* grid = qobject_cast<const QTableView*>(control))
            WholeCaptionsRoom::measureCells(faults, grid);
    }
    return faults;
}

double contrastRatio(const QColor& one, const QColor& other)
{
    return wcagContrast(one, other);
}

QStringList faintTexts(QWidget* window, double least, QSet<QRgb>* cellGrounds)
{
    QStringList faults;
    for (QWidget* control : window->findChildren<QWidget*>()) {
        if (control->window() != window || !control->isVisibleTo(window))
            continue;
        if (const auto* label = qobject_cast<const QLabel*>(control))
            WholeCaptionsInk::measureLabel(faults, label, least);
        else if (const auto* frame = qobject_cast<const QGroupBox*>(control))
            WholeCaptionsInk::measureTitle(faults, frame, least);
        else if (const auto* grid = qobject_cast<const QTableView*>(control))
            WholeCaptionsInk::measureRows(faults, grid, least, cellGrounds);
        else if (const auto* header = qobject_cast<const QHeaderView*>(control))
            WholeCaptionsInk::measureHeadings(faults, header, least);
        else if (const auto* edit = qobject_cast<const QLineEdit*>(control))
            WholeCaptionsInk::measureLineEdit(faults, edit, least);
    }
    return faults;
}

std::optional<double> groupingCaptionContrast(const zGridGroup* panel)
{
    QWidget* window = panel->window();
    if (!panel->isVisibleTo(window) || panel->Caption().isEmpty() || !panel->findChildren<GroupColumnBox*>().isEmpty())
        return std::nullopt;
    const QRect strip(panel->mapTo(window, QPoint(0, 0)), QSize(panel->width(), panel->itgGroup->y()));
    if (strip.isEmpty())
        return std::nullopt;
    const QImage image = window->grab(strip).toImage();
    QHash<QRgb, int> seen;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            ++seen[image.pixel(x, y)];
    }
    // The ground is the colour most of the strip shows; the caption, the one that stands out most.
    const QRgb ground = std::max_element(seen.cbegin(), seen.cend()).key();
    double strongest = 1;
    for (auto at = seen.cbegin(); at != seen.cend(); ++at)
        strongest = std::max(strongest, contrastRatio(QColor(ground), QColor(at.key())));
    return strongest;
}

QStringList faintPopupItems(QWidget* window, double least, QSet<QString>& looksMeasured)
{
    QStringList faults;
    WholeCaptionsPopups::Popups popups(least, faults, looksMeasured);
    for (QWidget* control : window->findChildren<QWidget*>()) {
        if (control->window() != window || !control->isVisibleTo(window))
            continue;
        const bool box = qobject_cast<QLineEdit*>(control) || qobject_cast<QPlainTextEdit*>(control) || qobject_cast<QTextEdit*>(control);
        auto* choice = qobject_cast<QComboBox*>(control);
        if (!box && !choice)
            continue;
        const WholeCaptionsPopups::EnabledWhileMeasured enabled(control);
        if (!control->isEnabled())
            continue;
        if (box)
            popups.measureBoxMenu(control);
        else
            popups.measureList(choice);
    }
    return faults;
}

QStringList faintMenuEntries(QMainWindow* window, double least)
{
    QStringList faults;
    const QPoint over = window->mapToGlobal(window->rect().center());
    for (QMenu* menu : window->menuBar()->findChildren<QMenu*>()) {
        menu->popup(over);
        QApplication::processEvents();
        WholeCaptionsPopups::measureMenu(faults, menu, menu, QStringLiteral(" in the menu «%1»").arg(menu->title()), least);
        menu->hide();
        QApplication::processEvents();
    }
    return faults;
}
