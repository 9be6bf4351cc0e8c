/*
 * Puts a report or a self-drawn page on the current printer, or into a PDF file. Both print
 * functions start from the one CurrentPrinter held by MDL_Current_Printer and branch on its name:
 * the PDF entry leads through the prompter to a path, another name to a PrinterDevice from the
 * printer module. On that device the printer is chosen first, then copies and title are set, then
 * the page is painted. False covers a cancel as well as a failure, and a cancel shows no message.
 */
#include "report_engine/report_printer.h"

#include "core/error_handler.h"
#include "core/plugin_module.h"
#include "core/prompter.h"
#include "report_engine/pdf_file.h"
#include "report_engine/printer_device.h"

#include <QDir>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QStandardPaths>
#include <algorithm>

namespace {
namespace ReportPrinterTexts {
// Serves as list entry and as identifier: the print functions compare the current printer's name
// with this very text to choose the PDF road.
const QString PdfPrinter = QStringLiteral("فايل PDF");
const QString Cancel = QStringLiteral("انصراف");
const QString SavePdf = QStringLiteral("ذخيره PDF");
const QString PdfFilter = QStringLiteral("PDF (*.pdf)");
const QString Printing = QStringLiteral(". . . در حال چاپ");
const QString Saving = QStringLiteral(". . . در حال ذخيره");
const QString PrinterMissing = QStringLiteral("چاپگر «%1» در دسترس نيست");
// Filled by one arg() call with both values, so that a "%2" inside the path is not taken for the
// place of the error.
const QString NotWritten = QStringLiteral("فايل «%1» نوشته نشد: %2");
const QString NotPrinted = QStringLiteral("گزارش روي چاپگر «%1» چاپ نشد");
}

// The work must be visible before the window is worth showing.
constexpr int ProgressDelayMs = 400;
constexpr int DrawingDotsPerInch = 1200;

// "Receipts 1/2" becomes "Receipts 1_2.pdf" in the documents folder; a blank title becomes
// "Report.pdf". The slash has to go, or filePath would make a folder of what stands before it.
QString proposedPdf(const QString& title)
{
    static const QRegularExpression unsafe(QStringLiteral("[\\\\/:*?\"<>|\\x00-\\x1f]"));
    QString name = title.trimmed();
    name.replace(unsafe, QStringLiteral("_"));
    if (name.isEmpty())
        name = QStringLiteral("Report");
    return QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).filePath(name + QStringLiteral(".pdf"));
}

// The PDF file to write, asked for through the prompter; empty when the user cancelled.
QString chosenPdf(QWidget* parent, const QString& title)
{
    QString path = prompter().saveFileName(parent, ReportPrinterTexts::SavePdf, proposedPdf(title), ReportPrinterTexts::PdfFilter);
    // "list" becomes "list.pdf" and "list.PDF" stays. An empty path must stay empty, since the
    // callers read it as a cancel.
    if (!path.isEmpty() && !path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        path += QStringLiteral(".pdf");
    return path;
}

// The drawing as large as the device's printable area takes, its proportions kept, from the top.
bool paintFitted(QPagedPaintDevice* device, const QSize& size, const PageDrawing& draw)
{
    QPainter painter;
    if (!painter.begin(device))
        return false;
    const QRect page = painter.viewport();
    // The smaller ratio lets both sides fit: a picture of 800 x 600 on a page of 9600 x 13200
    // gives 12 and 22, so it is drawn 9600 x 7200. Both sides of `size` must be above zero, as
    // they are divisors.
    const qreal scale = std::min(qreal(page.width()) / size.width(), qreal(page.height()) / size.height());
    painter.translate(page.topLeft());
    painter.scale(scale, scale);
    draw(painter);
    return painter.end();
}

// Without the printer module only the PDF file is offered.
DesktopPrinters desktopPrinters()
{
    using List = void (*)(DesktopPrinters*);
    DesktopPrinters found;
    // The cast has to match the signature of the module's function; the compiler cannot check it.
    if (const auto list = reinterpret_cast<List>(MDL_Module_Function(QLatin1String(PrinterModule), PrintersLister)))
        list(&found);
    return found;
}

// A printer to draw on; nullptr, reported under `sender`, when the printer module is missing.
std::unique_ptr<PrinterDevice> newPrinter(QWidget* parent, const QString& sender)
{
    std::unique_ptr<PrinterDevice> printer = MDL_Module_Make<PrinterDevice>(QLatin1String(PrinterModule), PrinterMaker);
    if (!printer)
        MDL_Error_Handler(parent, ErrorNumber::Fail, MDL_Module_Missing_Text(QLatin1String(PrinterModule)), sender);
    return printer;
}

}

CurrentPrinter& MDL_Current_Printer()
{
    static CurrentPrinter current;
    // Settled while the name is empty, then kept. Without a default printer the first listed name
    // is taken, which is the PDF entry just when the desktop lists no printer; as that entry is
    // always appended, value(0) finds one.
    if (current.name.isEmpty()) {
        current.name = desktopPrinters().defaultName;
        if (current.name.isEmpty())
            current.name = MDL_Printer_Names().value(0);
    }
    return current;
}

QString MDL_Pdf_Printer()
{
    return ReportPrinterTexts::PdfPrinter;
}

QStringList MDL_Printer_Names()
{
    return desktopPrinters().names << MDL_Pdf_Printer();
}

ReportProgressWindow::ReportProgressWindow(QWidget* parent, const QString& label)
    : m_dialog(std::make_unique<QProgressDialog>(label, ReportPrinterTexts::Cancel, 0, 0, parent))
{
    // With a modal dialog setValue also processes events, which is how a press on Cancel is
    // noticed while the work keeps this thread busy.
    m_dialog->setWindowModality(Qt::WindowModal);
    m_dialog->setMinimumDuration(ProgressDelayMs);
    // By default the dialog resets and hides itself on reaching its maximum; with both switched
    // off, a step that reports done == total does not close it early.
    m_dialog->setAutoReset(false);
    m_dialog->setAutoClose(false);
}

// Defined here because unique_ptr needs the complete QProgressDialog to delete it, and the header
// just declares the class.
ReportProgressWindow::~ReportProgressWindow() = default;

// The function returned holds a bare pointer to the dialog, so it must not be called after this
// window is gone. Called with (3, 10) it sets the maximum to 10 and the value to 3; it answers
// false once the user has cancelled. Both numbers must fit an int.
ReportProgress ReportProgressWindow::callback()
{
    QProgressDialog* dialog = m_dialog.get();
    return [dialog](qint64 done, qint64 total) {
        if (dialog->maximum() != int(total))
            dialog->setMaximum(int(total));
        dialog->setValue(int(done));
        return !dialog->wasCanceled();
    };
}

bool ReportProgressWindow::cancelled() const
{
    return m_dialog->wasCanceled();
}

bool MDL_Report_Print(ReportDocument& document, QWidget* parent, const QString& sender)
{
    const CurrentPrinter& current = MDL_Current_Printer();
    if (current.name == MDL_Pdf_Printer())
        return MDL_Report_Save_Pdf(document, parent, sender);
    const std::unique_ptr<PrinterDevice> printer = newPrinter(parent, sender);
    if (!printer)
        return false;
    if (!printer->choosePrinter(current.name)) {
        MDL_Error_Handler(parent, ErrorNumber::Fail, ReportPrinterTexts::PrinterMissing.arg(current.name), sender);
        return false;
    }
    printer->setCopies(current.copies);
    printer->setTitle(document.title());
    ReportProgressWindow progress(parent, ReportPrinterTexts::Printing);
    if (document.paint(printer->device(), progress.callback()))
        return true;
    // Reached on a cancel and on a failure alike: the job is aborted in both cases, but the
    // message is for the failure.
    printer->abort();
    if (!progress.cancelled())
        MDL_Error_Handler(parent, ErrorNumber::Fail, ReportPrinterTexts::NotPrinted.arg(current.name), sender);
    return false;
}

bool MDL_Report_Save_Pdf(ReportDocument& document, QWidget* parent, const QString& sender)
{
    const QString path = chosenPdf(parent, document.title());
    if (path.isEmpty())
        return false;
    // Created after the file question, so the progress window cannot come up over it.
    ReportProgressWindow progress(parent, ReportPrinterTexts::Saving);
    QString error;
    if (document.writePdf(path, progress.callback(), &error))
        return true;
    if (!progress.cancelled())
        MDL_Error_Handler(parent, ErrorNumber::Fail, ReportPrinterTexts::NotWritten.arg(QDir::toNativeSeparators(path), error), sender);
    return false;
}

// The PDF writer's page is its own, A4 with narrow margins, as the PDF printer's was; its
// resolution is a printer's high one, which places the drawing finely.
bool MDL_Print_Drawing(const QSize& size, const PageDrawing& draw, QWidget* parent, const QString& title,
                       const QString& sender)
{
    const CurrentPrinter& current = MDL_Current_Printer();
    if (current.name == MDL_Pdf_Printer()) {
        const QString path = chosenPdf(parent, title);
        if (path.isEmpty())
            return false;
        QString error;
        // The lambda refers to `size` and `draw` of this call, and its result tells the writer
        // whether the painting succeeded.
        const bool written = MDL_Write_Pdf_File(
            path, title, DrawingDotsPerInch, [&](QPdfWriter& writer) { return paintFitted(&writer, size, draw); }, &error);
        if (!written)
            MDL_Error_Handler(parent, ErrorNumber::Fail, ReportPrinterTexts::NotWritten.arg(QDir::toNativeSeparators(path), error), sender);
        return written;
    }
    const std::unique_ptr<PrinterDevice> printer = newPrinter(parent, sender);
    if (!printer)
        return false;
    if (!printer->choosePrinter(current.name)) {
        MDL_Error_Handler(parent, ErrorNumber::Fail, ReportPrinterTexts::PrinterMissing.arg(current.name), sender);
        return false;
    }
    printer->setCopies(current.copies);
    printer->setTitle(title);
    if (paintFitted(printer->device(), size, draw))
        return true;
    MDL_Error_Handler(parent, ErrorNumber::Fail, ReportPrinterTexts::NotPrinted.arg(current.name), sender);
    return false;
}
