/*
 * Draws a report's rows, grouped by a chosen dimension, as bars, which can be retitled, printed,
 * saved and copied. Combox_Click() has the rows grouped, reads the groups back through
 * Mdls_SetAdoDataSet() into m_groups and m_legends, and so reaches draw(). Those two lists run in
 * parallel and feed both drawings, so a check box redraws without a new query. Edits in the TxT
 * boxes reach the chart through textChanged(), also when code sets the text, so SeriesID has to be
 * right before TxT[3] changes. The kind, condition and company are globals that must be set before
 * the window is constructed.
 */
#include "charts/gfrm_chart.h"

#include "charts/chart_kinds.h"
#include "core/error_handler.h"
#include "core/globals.h"
#include "core/msgbox.h"
#include "core/prompter.h"
#include "forms_common/form_show.h"
#include "report_engine/report_launch.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QOpenGLContext>
#include <QPushButton>
#include <QSaveFile>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <cmath>
#include <iterator>

namespace {

namespace GfrmChartTexts {
const QString Caption = QStringLiteral("گزارش آماري");
const QString CaptionPrefix = QStringLiteral("گزارش آماري ");
const QString Dimension = QStringLiteral("گزارش آماري از");
const QString Title = QStringLiteral("عنوان بالا");
const QString Footnote = QStringLiteral("پا صفحه");
const QString ColumnLabel = QStringLiteral("عنوان زير");
const QString Legend = QStringLiteral("فهرست");
const QString Stacked = QStringLiteral("پشته اي");
const QString ThreeDimensions = QStringLiteral("سه بعدي");
const QString NoOpenGl = QStringLiteral("نمايش سه بعدي روي اين صفحه نمايش ممكن نيست");
const QString Print = QStringLiteral("چاپ");
const QString Report = QStringLiteral("گزارش");
const QString Save = QStringLiteral("ذخيره");
const QString Copy = QStringLiteral("كپي در حافظه");
const QString Exit = QStringLiteral("خروج");
const QString ChartTitle = QStringLiteral(" گزارش آماري ");
const QString In = QStringLiteral(" در ");
const QString SaveTitle = QStringLiteral("ذخيره گزارش آماري");
// The dialog's filter "Bitmaps File | *.Bmp", in the form Qt's file dialog reads.
const QString SaveFilter = QStringLiteral("Bitmaps File (*.Bmp)");
const QString BitmapSuffix = QStringLiteral(".BMP");
const QString Replace = QStringLiteral("فايل «%1» وجود دارد. آيا مايل به جايگزيني آن هستيد؟");
const QString NotWritten = QStringLiteral("فايل «%1» ذخيره نشد: %2");
const QString ReadSender = QStringLiteral("Mdls_SetAdoDataSet");
const QString ChartReport = QStringLiteral("Chart");
const QString ChartPictureReport = QStringLiteral("ChartP");
const QString PictureName = QStringLiteral("Chart");
}

// The bars' colours, distinct enough for a dozen groups side by side; more groups repeat them.
constexpr QRgb BarColours[] = {0x1f77b4, 0xff7f0e, 0x2ca02c, 0xd62728, 0x9467bd, 0x8c564b,
                               0xe377c2, 0x7f7f7f, 0xbcbd22, 0x17becf, 0x393b79, 0xad494a};

// m_chartType starts as a literal 1 in the header, so the two must change together.
constexpr int TwoDimensions = 1;
constexpr int ThreeDimensions = 6;

QLabel* captionFor(QWidget* parent, const QString& text, QWidget* buddy)
{
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

}

GfrmChart::GfrmChart(QWidget* parent)
    : ExitForm(parent, QStringLiteral("GfrmChart"), GfrmChartTexts::Caption)
{
    // With this attribute off, Qt does not delete the window when it closes; whoever opened it, or
    // its parent, has to.
    setAttribute(Qt::WA_DeleteOnClose, false);
    createControls();
    layOut();
    Form_Load(g_Skin_Form);
    if (g_Noe_Chart == 0)
        return;
    setWindowTitle(GfrmChartTexts::CaptionPrefix + g_Name_Company);
    setStyleSheet(styleSheet() + QStringLiteral("GfrmChart { background-color: #FFFFFF; }"));
    Combolisting();
    // A kind without an entry gives no captions, so nothing is grouped. Otherwise the first
    // dimension is charted at once; setCurrentIndex() does not emit activated(), so the handler is
    // called by hand.
    if (Combox[0]->count() > 0) {
        Combox[0]->setCurrentIndex(0);
        Combox_Click(0);
    }
}

GfrmChart::~GfrmChart() = default;

void GfrmChart::createControls()
{
    Combox.create(this, 0);
    for (int i = 0; i < 4; ++i)
        TxT.create(this, i);
    const QString boxes[] = {GfrmChartTexts::Stacked, GfrmChartTexts::Legend, GfrmChartTexts::ThreeDimensions};
    for (int i = 0; i < 3; ++i) {
        CheBox.create(this, i, boxes[i]);
        // clicked() follows the user only, not setChecked(), so ticking the legend box below does
        // not run CheBox_Click() while m_bars is still null.
        connect(CheBox[i], &QCheckBox::clicked, this, [this, i] { CheBox_Click(i); });
    }
    CheBox[1]->setChecked(true);
    if (!threeDimensionsAvailable()) {
        CheBox[2]->setEnabled(false);
        CheBox[2]->setToolTip(GfrmChartTexts::NoOpenGl);
    }
    // textChanged() also fires for setText(), which is how the texts set by Combox_Click() and
    // Series_Click() reach the drawing.
    for (int i = 0; i < 4; ++i)
        connect(TxT[i], &QLineEdit::textChanged, this, [this, i] { textChanged(i); });
    connect(Combox[0], qOverload<int>(&QComboBox::activated), this, [this] { Combox_Click(0); });

    cmdPrint = MDL_New_Control<QPushButton>(this, QStringLiteral("cmdPrint"), GfrmChartTexts::Print);
    cmdReport = MDL_New_Control<QPushButton>(this, QStringLiteral("cmdReport"), GfrmChartTexts::Report);
    cmdSave = MDL_New_Control<QPushButton>(this, QStringLiteral("cmdSave"), GfrmChartTexts::Save);
    cmdExit = MDL_New_Control<QPushButton>(this, QStringLiteral("cmdExit"), GfrmChartTexts::Exit);

    m_bars = MDL_New_Bars2D(this);
    CharT = m_bars->view();
    CharT->setObjectName(QStringLiteral("CharT"));
    // A scroll area's mouse events go to its viewport, so the filter that opens the popup menu
    // sits there and not on CharT.
    CharT->viewport()->installEventFilter(this);
    m_bars->setClickHandler([this](int bar) { Series_Click(bar); });
    m_footnote = new QLabel(this);
    m_footnote->setAlignment(Qt::AlignCenter);
    m_footnote->setStyleSheet(QStringLiteral("color: black; background-color: white;"));
    m_footnote->setVisible(false);

    PupMnuChart = new QMenu(this);
    PupMnuChart->setObjectName(QStringLiteral("PupMnuChart"));
    const QString items[] = {GfrmChartTexts::Print, GfrmChartTexts::Save, GfrmChartTexts::Copy};
    // The position in this array is the Index that MnuChart_Click() switches on, so both orders
    // must agree.
    for (int i = 0; i < 3; ++i) {
        QAction* action = PupMnuChart->addAction(items[i]);
        action->setObjectName(MDL_Control_Name("MnuChart", i));
        connect(action, &QAction::triggered, this, [this, i] { MnuChart_Click(i); });
        MnuChart << action;
    }
}

void GfrmChart::layOut()
{
    auto* page = new QVBoxLayout(this);
    auto* menus = new QMenuBar(this);
    QMenu* exitMenu = menus->addMenu(GfrmChartTexts::Exit);
    MnuExit = exitMenu->addAction(GfrmChartTexts::Exit);
    MnuExit->setObjectName(QStringLiteral("MnuExit"));
    MnuExit->setShortcut(QKeySequence(Qt::Key_F12));
    connect(MnuExit, &QAction::triggered, this, &GfrmChart::MnuExit_Click);
    page->setMenuBar(menus);

    auto* fields = new QGridLayout;
    fields->addWidget(captionFor(this, GfrmChartTexts::Dimension, Combox[0]), 0, 0);
    fields->addWidget(Combox[0], 0, 1);
    fields->addWidget(captionFor(this, GfrmChartTexts::Title, TxT[0]), 0, 2);
    fields->addWidget(TxT[0], 0, 3);
    fields->addWidget(captionFor(this, GfrmChartTexts::Footnote, TxT[1]), 1, 0);
    fields->addWidget(TxT[1], 1, 1);
    fields->addWidget(captionFor(this, GfrmChartTexts::ColumnLabel, TxT[2]), 1, 2);
    fields->addWidget(TxT[2], 1, 3);
    fields->addWidget(captionFor(this, GfrmChartTexts::Legend, TxT[3]), 2, 0);
    fields->addWidget(TxT[3], 2, 1);
    auto* options = new QHBoxLayout;
    for (QCheckBox* box : CheBox.elements())
        options->addWidget(box);
    options->addStretch();
    fields->addLayout(options, 2, 2, 1, 2);
    fields->setColumnStretch(1, 1);
    fields->setColumnStretch(3, 2);
    page->addLayout(fields);

    // The drawings and the footnote share one white widget so that chartPicture() can grab them
    // together.
    m_chartArea = new QWidget(this);
    m_chartArea->setObjectName(QStringLiteral("ChartArea"));
    m_chartArea->setAutoFillBackground(true);
    QPalette white = m_chartArea->palette();
    white.setColor(QPalette::Window, Qt::white);
    m_chartArea->setPalette(white);
    auto* area = new QVBoxLayout(m_chartArea);
    area->setContentsMargins(0, 0, 0, 0);
    m_drawings = new QStackedWidget(m_chartArea);
    m_drawings->addWidget(CharT);
    area->addWidget(m_drawings, 1);
    area->addWidget(m_footnote);
    page->addWidget(m_chartArea, 1);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {cmdPrint, cmdReport, cmdSave})
        buttons->addWidget(button);
    buttons->addStretch();
    buttons->addWidget(cmdExit);
    page->addLayout(buttons);
    resize(900, 620);
}

bool GfrmChart::threeDimensionsAvailable()
{
    // The lambda runs on the first call only, and its answer holds for the rest of the process.
    // The offscreen and minimal platforms are refused before a context is tried.
    static const bool available = [] {
        const QString platform = QGuiApplication::platformName();
        if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
            return false;
        QOpenGLContext context;
        return context.create() && MDL_Bars3D_Available();
    }();
    return available;
}

bool GfrmChart::drawnInThreeDimensions() const
{
    return m_bars3dHolder && m_drawings->currentWidget() == m_bars3dHolder;
}

bool GfrmChart::stacked() const
{
    return CheBox[0]->isChecked();
}

bool GfrmChart::legendShown() const
{
    return m_bars->legendVisible();
}

QStringList GfrmChart::legendTexts() const
{
    return m_bars->legendTexts();
}

QString GfrmChart::footnote() const
{
    return m_footnote->text();
}

QString GfrmChart::columnLabel() const
{
    return m_bars->columnLabel();
}

QImage GfrmChart::chartPicture()
{
    // The chart lays itself out on posted events: a picture taken right after a change would
    // show the chart as it was.
    // The items of removed axes and series go by deferred deletion, which a picture taken from
    // inside a handler would otherwise still show.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Clicks and keys stay queued, so no user handler can change the chart in the middle of taking
    // the picture.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (drawnInThreeDimensions())
        return m_bars3d->picture(m_bars3dHolder->size());
    return m_chartArea->grab().toImage();
}

void GfrmChart::MnuExit_Click()
{
    MDL_Form_Close(this);
}

void GfrmChart::cmdPrint_Click()
{
    MDL_Report_Chart(TxT[0]->text(), 1);
}

void GfrmChart::cmdReport_Click()
{
    MDL_Report_Chart(TxT[0]->text(), 0);
}

void GfrmChart::CmdSave_Click()
{
    MnuChart_Click(1);
}

void GfrmChart::Combolisting()
{
    Combox[0]->addItems(MDL_Chart_Captions(g_Noe_Chart));
}

// The list holds the captions in dimension order, so the position chosen is the dimension's index
// for MDL_Chart_Group(). The rows are grouped first and read back after, then the texts are set,
// which updates the chart already drawn.
void GfrmChart::Combox_Click(int)
{
    const int position = Combox[0]->currentIndex();
    if (position < 0)
        return;
    if (const ChartKind* kind = MDL_Chart_Kind(g_Noe_Chart))
        ChartCaption = kind->unit;
    // A grouping that failed was reported and left the groups, and so the chart, as they were.
    if (!MDL_Chart_Group(g_Noe_Chart, position, g_Where_Chart))
        return;
    Mdls_SetAdoDataSet();
    const QString entry = Combox[0]->currentText();
    TxT[0]->setText(GfrmChartTexts::ChartTitle + entry + GfrmChartTexts::In + g_Name_Company);
    TxT[2]->setText(entry);
    // Cleared before TxT[3]: with SeriesID still 2, emptying the box would run textChanged(3) and
    // blank the second legend entry of the new groups.
    SeriesID = 0;
    TxT[3]->setText(QString());
    // draw() may have just marked the earlier SeriesID, so the mark is set again with 0.
    markSelected();
}

void GfrmChart::Mdls_SetAdoDataSet()
{
    // Read into a local list, so a failed read leaves the drawn groups and legends untouched.
    QList<ChartGroup> groups;
    if (!MDL_Chart_Rows(g_ID_Sys, groups))
        return;
    m_groups = groups;
    m_legends.clear();
    for (const ChartGroup& group : m_groups)
        m_legends << MDL_Chart_Legend(group);
    draw();
}

void GfrmChart::CheBox_Click(int Index)
{
    switch (Index) {
    case 0:
        draw();
        break;
    case 1:
        m_bars->setLegendVisible(CheBox[1]->isChecked());
        break;
    case 2:
        m_chartType = CheBox[2]->isChecked() ? ThreeDimensions : TwoDimensions;
        draw();
        break;
    default:
        break;
    }
}

void GfrmChart::textChanged(int index)
{
    const QString text = TxT[index]->text();
    switch (index) {
    case 0:
        m_bars->setTitle(text);
        if (m_bars3d)
            m_bars3d->setTitle(text);
        break;
    case 1:
        m_footnote->setText(text);
        m_footnote->setVisible(!text.isEmpty());
        break;
    case 2:
        m_bars->setColumnLabel(text.isEmpty() ? QStringLiteral(" ") : text);
        break;
    case 3:
        // With no series selected, SeriesID is 0 and the text is kept nowhere. Series 3 edits
        // m_legends[2], as series count from 1 and the list from 0.
        if (SeriesID > 0 && SeriesID <= m_legends.size()) {
            m_legends[SeriesID - 1] = text;
            m_bars->setLegendText(SeriesID, text);
        }
        break;
    default:
        break;
    }
}

void GfrmChart::Series_Click(int seriesNumber)
{
    if (seriesNumber < 1 || seriesNumber > m_legends.size())
        return;
    // Set before TxT[3]: going from series 2 to 5, setText() runs textChanged(3), which writes to
    // the entry SeriesID names. With the number still 2, the second entry would take the fifth
    // one's text.
    SeriesID = qint16(seriesNumber);
    TxT[3]->setText(m_legends.at(seriesNumber - 1));
    markSelected();
}

void GfrmChart::draw()
{
    if (m_chartType == ThreeDimensions && threeDimensionsAvailable()) {
        // Drawn before it is shown, because the first call creates the holder that becomes the
        // current page.
        drawThreeDimensions();
        m_drawings->setCurrentWidget(m_bars3dHolder);
    } else {
        m_drawings->setCurrentWidget(CharT);
    }
    // The flat bars are redrawn in either mode, because legendTexts(), columnLabel() and
    // legendShown() read from them even while the other drawing is in front.
    drawTwoDimensions();
}

void GfrmChart::drawTwoDimensions()
{
    Bars2DContent content;
    // Highest and lowest both start at 0, so the axis includes zero even when all values lie on
    // one side of it.
    qint64 highest = 0;
    qint64 lowest = 0;
    qint64 total = 0;
    for (qsizetype i = 0; i < m_groups.size(); ++i) {
        content.legends << m_legends.value(i);
        content.values << double(m_groups.at(i).Jame);
        content.colours << QColor(BarColours[i % std::size(BarColours)]);
        highest = qMax(highest, m_groups.at(i).Jame);
        lowest = qMin(lowest, m_groups.at(i).Jame);
        // Negative values add nothing to the stacked height and only lower the bottom of the axis.
        total += qMax<qint64>(m_groups.at(i).Jame, 0);
    }
    content.stacked = stacked();
    content.columnLabel = TxT[2]->text().isEmpty() ? QStringLiteral(" ") : TxT[2]->text();
    // Ticks at whole steps of 1, 2 or 5 times a power of ten, about five of them.
    const double top = double(qMax<qint64>(content.stacked ? total : highest, 1));
    // The step doubles, except after one beginning with 2, which takes 2.5: 1, 2, 5, 10, 20, 50.
    // For groups 12, 30 and -5 unstacked, top is 30; 30/5 = 6 is still above 5, 30/10 = 3 is not,
    // so step is 10, high 30 and low -5. Stacked, top is 42 and high is ceil(4.2) * 10 = 50. The
    // least top, 1, keeps step and high above zero when there are no groups.
    double step = 1;
    while (top / step > 5)
        step *= (QString::number(step).startsWith(QLatin1Char('2')) ? 2.5 : 2);
    content.step = step;
    content.low = double(lowest);
    content.high = std::ceil(top / step) * step;
    content.title = TxT[0]->text();
    content.legendVisible = CheBox[1]->isChecked();
    m_bars->draw(content);
    markSelected();
}

void GfrmChart::drawThreeDimensions()
{
    // The three-dimensional chart is made on first use and kept for later drawings; until then
    // m_bars3d is null, which textChanged() checks.
    if (!m_bars3d) {
        m_bars3d = MDL_New_Bars3D(m_drawings);
        m_bars3dHolder = m_bars3d->holder();
        m_drawings->addWidget(m_bars3dHolder);
    }
    QList<double> values;
    for (const ChartGroup& group : m_groups)
        values.append(double(group.Jame));
    m_bars3d->draw(values, TxT[2]->text(), m_legends);
    m_bars3d->setTitle(TxT[0]->text());
}

void GfrmChart::markSelected()
{
    m_bars->markSelected(SeriesID);
}

bool GfrmChart::eventFilter(QObject* watched, QEvent* event)
{
    // Only a right press on the flat bars' viewport is taken; other buttons go on, so the view
    // still gets its bar clicks.
    if (watched == CharT->viewport() && event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton) {
            PupMnuChart->popup(mouse->globalPosition().toPoint());
            return true;
        }
    }
    return Form::eventFilter(watched, event);
}

void GfrmChart::MnuChart_Click(int Index)
{
    switch (Index) {
    case 0:
        cmdPrint_Click();
        break;
    case 1:
        saveChart();
        break;
    case 2:
        copyChart();
        break;
    default:
        break;
    }
}

QString GfrmChart::Mdls_SaveChart(const QString& suggested)
{
    QString path = prompter().saveFileName(this, GfrmChartTexts::SaveTitle, suggested, GfrmChartTexts::SaveFilter);
    if (path.isEmpty())
        return {};
    // "sales" becomes "sales.BMP" and, if that exists, needs a Yes; "sales.png" keeps its name,
    // although writePicture() writes BMP data whatever the suffix.
    if (QFileInfo(path).suffix().isEmpty()) {
        path += GfrmChartTexts::BitmapSuffix;
        // The dialog asked about the name it was given, not about this one.
        if (QFileInfo::exists(path)
            && MDL_Msgbox(GfrmChartTexts::Replace.arg(QDir::toNativeSeparators(path)), MsgKind::WarningQuestion, GfrmChartTexts::SaveTitle)
                   != MsgAnswer::Yes)
            return {};
    }
    return path;
}

void GfrmChart::saveChart()
{
    const QString path = Mdls_SaveChart(TxT[0]->text());
    if (path.isEmpty())
        return;
    // Saving also puts the picture on the clipboard, before the file is tried, so it is there even
    // if writing fails. Cancelling the dialog leaves the clipboard alone.
    copyChart();
    writePicture(path, chartPicture());
}

void GfrmChart::copyChart()
{
    QGuiApplication::clipboard()->setImage(chartPicture());
}

bool GfrmChart::writePicture(const QString& path, const QImage& picture)
{
    // Written beside the old file and put in its place only when whole.
    QSaveFile file(path);
    // An empty error stands for success. Each step runs only if the one before it worked, and
    // commit() is the step that replaces the old file.
    QString error;
    if (!file.open(QIODevice::WriteOnly))
        error = file.errorString();
    else if (!picture.save(&file, "BMP"))
        error = file.errorString().isEmpty() ? QStringLiteral("BMP") : file.errorString();
    else if (!file.commit())
        error = file.errorString();
    if (error.isEmpty())
        return true;
    // Drops what was written, so an existing file at the path stays as it was.
    file.cancelWriting();
    MDL_Msgbox(GfrmChartTexts::NotWritten.arg(QDir::toNativeSeparators(path), error), MsgKind::Stop, GfrmChartTexts::SaveTitle);
    return false;
}

QStringList GfrmChart::layoutNames()
{
    return {GfrmChartTexts::ChartReport, GfrmChartTexts::ChartPictureReport};
}

void GfrmChart::MDL_Report_Chart(const QString& title, qint16 Noe)
{
    ReportRequest request;
    request.owner = this;
    request.title = title;
    request.name = Noe == 1 ? GfrmChartTexts::ChartReport : GfrmChartTexts::ChartPictureReport;
    request.data.connection = &Con;
    request.data.source = QStringLiteral("Chart");
    // The report reads the stored rows of this g_ID_Sys, the id Mdls_SetAdoDataSet() reads by, and
    // not m_groups; legend entries typed in the window are not passed with the rows.
    request.data.where = {{QStringLiteral("ID_Sys"), ReportOperator::Equal, {g_ID_Sys}}};
    request.data.sort = {QStringLiteral("CDate"), QStringLiteral("Jame")};
    if (Noe == 0)
        request.pictures.insert(GfrmChartTexts::PictureName, chartPicture());
    Mdl_Report_Load(request, true, false);
}
