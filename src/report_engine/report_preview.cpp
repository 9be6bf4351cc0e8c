/*
 * Shows a paginated report as a column of page images under a row of buttons. The window owns the
 * document and lends it to the view, which turns scroll position and zoom into page positions and
 * draws the pages that meet the viewport, through a cache of limited size. When scrolling brings
 * another page to the middle, the view signals it and the window rewrites the page number. The
 * zoom buttons act on the view alone; printing and saving work on the document, so the zoom does
 * not reach them.
 */
#include "report_engine/report_preview.h"

#include "forms_common/form_show.h"
#include "report_engine/report_printer.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {
namespace ReportPreviewTexts {
const QString Print = QStringLiteral("چاپ");
const QString Pdf = QStringLiteral("ذخيره PDF");
const QString ZoomIn = QStringLiteral("بزرگ نمايي");
const QString ZoomOut = QStringLiteral("كوچك نمايي");
const QString Exit = QStringLiteral("خروج");
const QString PageOf = QStringLiteral("صفحه %1 از %2");
}

constexpr int Gap = 16;  // around and between the pages, in screen pixels
constexpr double ZoomStep = 1.25;
constexpr double SmallestZoom = 0.2;
constexpr double LargestZoom = 5.0;
constexpr int FixedWidth = 900;
// Under a title bar and above the desktop's panel of the smallest screen (1366 x 768).
constexpr int FixedHeight = 690;
constexpr double FixedZoom = 1.0;
// The cache's budget in bytes of image. A page of 1240 x 1754 pixels at 4 bytes each takes
// 8,699,840, so seven such pages fit.
constexpr int KeptPageBytes = 64 * 1024 * 1024;
const QColor Desk(0x80, 0x88, 0x90);
const QColor PageEdge(0x50, 0x50, 0x50);

}

// Keeps only a reference: the document must stay alive as long as the view can paint, scroll or be
// resized.
ReportPageView::ReportPageView(const ReportDocument& document, QWidget* parent)
    : QAbstractScrollArea(parent)
    , m_document(document)
    , m_pages(KeptPageBytes)
{
    setObjectName(QStringLiteral("CRP"));
    viewport()->setAutoFillBackground(false);
    verticalScrollBar()->setSingleStep(Gap * 2);
}

QSize ReportPageView::pageSize() const
{
    // While m_zoom is still 0, the floor gives the scroll bars and currentPage() a real page size
    // to reckon with.
    const QSizeF paper = m_document.paperSize() * std::max(m_zoom, SmallestZoom);
    return {qRound(paper.width()), qRound(paper.height())};
}

int ReportPageView::pageStep() const
{
    return pageSize().height() + Gap;
}

void ReportPageView::setZoom(double zoom)
{
    zoom = std::clamp(zoom, SmallestZoom, LargestZoom);
    if (zoom == m_zoom)
        return;
    // Read before m_zoom changes, since the scroll value means a page only at the old page step.
    const int page = currentPage();
    m_zoom = zoom;
    // Images are cached by page number alone, so those of the old zoom would be taken for the new
    // one.
    m_pages.clear();
    updateScrollBars();
    // The ranges must be renewed first, or the bar would cut the value to its old maximum. The
    // page that was in the middle now starts one gap below the top of the view.
    verticalScrollBar()->setValue(page * pageStep());
    viewport()->update();
}

int ReportPageView::currentPage() const
{
    // With a step of 1016, a view 600 high and a scroll of 800, the middle is at 1100 and the page
    // is 1. The clamp covers the last gap and gives 0 for a document without pages.
    const int middle = verticalScrollBar()->value() + viewport()->height() / 2;
    return std::clamp(middle / std::max(1, pageStep()), 0, std::max(0, m_document.pageCount() - 1));
}

QImage ReportPageView::pageImage(int page) const
{
    if (const QImage* kept = m_pages.object(page))
        return *kept;
    // The image has the screen's real pixels but is painted in logical ones, so it stays sharp on
    // a scaled display.
    const qreal ratio = devicePixelRatioF();
    QImage image(pageSize() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    painter.scale(m_zoom, m_zoom);
    // Comes after the scaling so that the corner, given in page units, is zoomed along with the
    // content.
    painter.translate(m_document.printableCorner());
    m_document.paintPage(painter, page);
    painter.end();
    // The cache owns the copy and may drop other pages for it. QCache refuses an object that costs
    // more than its limit, so a larger image is counted as exactly the limit and is still kept.
    m_pages.insert(page, new QImage(image), int(std::min<qsizetype>(image.sizeInBytes(), KeptPageBytes)));
    return image;
}

void ReportPageView::updateScrollBars()
{
    const QSize page = pageSize();
    // Each step brings the gap below its page; the one added is the gap above the first. Three
    // pages with a step of 1016 make 3064.
    const int height = m_document.pageCount() * pageStep() + Gap;
    verticalScrollBar()->setRange(0, std::max(0, height - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
    horizontalScrollBar()->setRange(0, std::max(0, page.width() + 2 * Gap - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
}

void ReportPageView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    if (m_zoom == 0 && viewport()->width() > 2 * Gap) {
        // Fits the paper to the width, once: a zoom already set is left alone by later resizes. A
        // viewport 832 wide and paper 800 wide give (832 - 32) / 800 = 1.
        m_zoom = std::clamp((viewport()->width() - 2.0 * Gap) / m_document.paperSize().width(), SmallestZoom, 1.5);
        m_pages.clear();
    }
    updateScrollBars();
}

// The distances are ignored because paintEvent places everything from the scroll bars' values.
void ReportPageView::scrollContentsBy(int, int)
{
    viewport()->update();
    if (const int page = currentPage(); page != m_shownPage) {
        m_shownPage = page;
        Q_EMIT currentPageChanged(page);
    }
}

void ReportPageView::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    painter.fillRect(event->rect(), Desk);
    if (m_zoom == 0)
        return;
    const QSize page = pageSize();
    const int left = std::max(Gap, (viewport()->width() - page.width()) / 2) - horizontalScrollBar()->value();
    const int scrolled = verticalScrollBar()->value();
    // The first page that can reach into view: scrolled to 2100 with a step of 1016, 2084 / 1016
    // gives page 2, whose top is at -52.
    const int first = std::max(0, (scrolled - Gap) / pageStep());
    for (int index = first; index < m_document.pageCount(); ++index) {
        const int top = Gap + index * pageStep() - scrolled;
        if (top > viewport()->height())
            break;
        const QRect place(QPoint(left, top), page);
        painter.setPen(PageEdge);
        // drawRect reaches one pixel past the rectangle's right and bottom, so this frame lies
        // just outside the image on all four sides.
        painter.drawRect(place.adjusted(-1, -1, 0, 0));
        painter.drawImage(place.topLeft(), pageImage(index));
    }
}

ReportPreview::ReportPreview(std::unique_ptr<ReportDocument> document, const QString& name, const QString& caption,
                             const QString& sender, QWidget* parent)
    : ExitForm(parent, name, caption)
    , m_document(std::move(document))
    , m_sender(sender)
{
    // Must come first, as the view and the page label both use the page count.
    m_document->paginate();
    createControls();
    layOut();
    Form_Load();
    // The view signals a page only on scrolling, so the first number is written here.
    showPageNumber(0);
    setWindowState(windowState() | Qt::WindowMaximized);
}

ReportPreview::~ReportPreview() = default;

void ReportPreview::createControls()
{
    m_view = new ReportPageView(*m_document, this);
    connect(m_view, &ReportPageView::currentPageChanged, this, &ReportPreview::showPageNumber);
    m_pageNumber = new QLabel(this);
    auto button = [this](const char* name, const QString& text) {
        auto* made = new QPushButton(text, this);
        made->setObjectName(QLatin1String(name));
        return made;
    };
    m_print = button("cmdPrint", ReportPreviewTexts::Print);
    m_pdf = button("cmdPDF", ReportPreviewTexts::Pdf);
    m_zoomIn = button("cmdZoomIn", ReportPreviewTexts::ZoomIn);
    m_zoomOut = button("cmdZoomOut", ReportPreviewTexts::ZoomOut);
    cmdExit = button("cmdExit", ReportPreviewTexts::Exit);
}

void ReportPreview::layOut()
{
    auto* bar = new QHBoxLayout;
    for (QPushButton* button : {m_print, m_pdf, m_zoomIn, m_zoomOut})
        bar->addWidget(button);
    bar->addStretch();
    bar->addWidget(m_pageNumber);
    bar->addStretch();
    bar->addWidget(cmdExit);
    auto* page = new QVBoxLayout(this);
    page->addLayout(bar);
    page->addWidget(m_view, 1);
    // The size the window has when it is not maximised.
    resize(fixedSize());
}

QSize ReportPreview::fixedSize()
{
    return {FixedWidth, FixedHeight};
}

void ReportPreview::useFixedDisplay()
{
    setWindowState(windowState() & ~Qt::WindowMaximized);
    resize(fixedSize());
    // A zoom set before the view's first resize also keeps resizeEvent from fitting the page to
    // the width.
    m_view->setZoom(FixedZoom);
}

// Takes the page 0-based and shows it from 1.
void ReportPreview::showPageNumber(int page)
{
    m_pageNumber->setText(ReportPreviewTexts::PageOf.arg(QString::number(page + 1), QString::number(m_document->pageCount())));
}

void ReportPreview::cmdPrint_Click()
{
    MDL_Report_Print(*m_document, this, m_sender);
}

void ReportPreview::cmdPDF_Click()
{
    MDL_Report_Save_Pdf(*m_document, this, m_sender);
}

void ReportPreview::cmdZoomIn_Click()
{
    // Zooming in and out undo each other except at the limits: 4.5 goes to 5, not 5.625, and back
    // to 4.
    m_view->setZoom(m_view->zoom() * ZoomStep);
}

void ReportPreview::cmdZoomOut_Click()
{
    m_view->setZoom(m_view->zoom() / ZoomStep);
}

