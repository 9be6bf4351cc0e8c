/*
 * Shows a report document page by page in a maximized window, with buttons for printing, saving as
 * PDF, zooming and closing. The constructor prepares a printer from the document's layout and
 * title and gives it to the preview widget. The widget asks for its pages through paintRequested,
 * which paints the document, and announces the result through previewChanged, which refreshes the
 * page label. Printing and PDF saving start from the document itself, not from the previewed
 * pages.
 */
#include "forms_common/report_preview.h"

#include "forms_common/form_show.h"
#include "forms_common/report_printer.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
namespace Texts {
const QString Print = QStringLiteral("چاپ");
const QString Pdf = QStringLiteral("ذخيره PDF");
const QString ZoomIn = QStringLiteral("بزرگ نمايي");
const QString ZoomOut = QStringLiteral("كوچك نمايي");
const QString Exit = QStringLiteral("خروج");
const QString Reporting = QStringLiteral(". . . در حال گزارشگيري");
const QString PageOf = QStringLiteral("صفحه %1 از %2");
}
}

ReportPreview::ReportPreview(std::unique_ptr<ReportDocument> document, const QString& name, const QString& caption,
                             const QString& sender, QWidget* parent)
    : Form(parent)
    , m_document(std::move(document))
    , m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
    , m_sender(sender)
{
    setObjectName(name);
    setWindowTitle(caption);
    // The layout is set before the preview is created on this printer, so the first pages it
    // requests already have the document's paper size, orientation and margins.
    m_printer->setPageLayout(m_document->pageLayout());
    m_printer->setDocName(m_document->title());
    createControls();
    layOut();
    Form_Load();
    setWindowState(windowState() | Qt::WindowMaximized);
}

// Defined here because the header only forward-declares QPrinter, and the unique_ptr needs the
// complete type to delete it.
ReportPreview::~ReportPreview() = default;

void ReportPreview::createControls()
{
    m_preview = new QPrintPreviewWidget(m_printer.get(), this);
    m_preview->setObjectName(QStringLiteral("CRP"));
    m_preview->setViewMode(QPrintPreviewWidget::SinglePageView);
    m_preview->setZoomMode(QPrintPreviewWidget::FitToWidth);
    connect(m_preview, &QPrintPreviewWidget::paintRequested, this, &ReportPreview::paintPages);
    connect(m_preview, &QPrintPreviewWidget::previewChanged, this, &ReportPreview::showPageNumber);
    m_pageNumber = new QLabel(this);
    auto button = [this](const char* name, const QString& text) {
        auto* made = new QPushButton(text, this);
        made->setObjectName(QLatin1String(name));
        return made;
    };
    m_print = button("cmdPrint", Texts::Print);
    m_pdf = button("cmdPDF", Texts::Pdf);
    m_zoomIn = button("cmdZoomIn", Texts::ZoomIn);
    m_zoomOut = button("cmdZoomOut", Texts::ZoomOut);
    m_exit = button("cmdExit", Texts::Exit);
}

void ReportPreview::layOut()
{
    auto* bar = new QHBoxLayout;
    for (QPushButton* button : {m_print, m_pdf, m_zoomIn, m_zoomOut})
        bar->addWidget(button);
    bar->addStretch();
    bar->addWidget(m_pageNumber);
    // With the stretch before the label, this one keeps the page number floating between the
    // action buttons and Exit.
    bar->addStretch();
    bar->addWidget(m_exit);
    auto* page = new QVBoxLayout(this);
    page->addLayout(bar);
    // The stretch factor of 1 gives the preview all the height the button bar does not need.
    page->addWidget(m_preview, 1);
    resize(900, 700);
}

void ReportPreview::paintPages(QPrinter* printer)
{
    // A stopped painting leaves the pages painted so far in the preview.
    ReportProgressWindow progress(this, Texts::Reporting);
    m_document->paint(printer, progress.callback());
}

void ReportPreview::showPageNumber()
{
    // Pages count from 1, so the second of five pages reads as 2 and 5 in the text.
    m_pageNumber->setText(Texts::PageOf.arg(QString::number(m_preview->currentPage()),
                                            QString::number(m_preview->pageCount())));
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
    // Leaves the fit-to-width mode chosen at creation: the scale is multiplied by Qt's default
    // factor of 1.1 and no longer follows the window's width.
    m_preview->zoomIn();
}

void ReportPreview::cmdZoomOut_Click()
{
    m_preview->zoomOut();
}

void ReportPreview::cmdExit_Click()
{
    MDL_Form_Close(this);
}
