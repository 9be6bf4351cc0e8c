// Printing a report: the program's current printer, printing on it, writing a PDF file, and the
// progress window that long report work shows.
#pragma once

#include "report_engine/report_document.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QPainter;
class QSize;
class QProgressDialog;
class QWidget;

// The program's current printer, chosen in frmPrint and kept for the rest of the run.
struct CurrentPrinter {
    QString name;  // a printer of the desktop, or MDL_Pdf_Printer(); empty: not chosen yet
    int copies = 1;
};
// Filled on first use with the desktop's default printer (the PDF file when there is none).
CurrentPrinter& MDL_Current_Printer();
// The entry of the printer list that writes a PDF file instead of printing. The desktops the
// program first ran on always offered such a printer, so a report can always be kept.
QString MDL_Pdf_Printer();
// The printers to offer: the desktop's, in its order, then the PDF file.
QStringList MDL_Printer_Names();

// A progress window for report work: it appears once the work takes a moment, and its Cancel
// button stops the work at the next step.
class ReportProgressWindow {
public:
    ReportProgressWindow(QWidget* parent, const QString& label);
    ~ReportProgressWindow();
    ReportProgressWindow(const ReportProgressWindow&) = delete;
    ReportProgressWindow& operator=(const ReportProgressWindow&) = delete;

    ReportProgress callback();
    bool cancelled() const;

private:
    std::unique_ptr<QProgressDialog> m_dialog;
};

// Prints the report on the current printer with its copies; the PDF entry asks for a file
// instead. False when cancelled or failed; a failure is reported under `sender`.
bool MDL_Report_Print(ReportDocument& document, QWidget* parent, const QString& sender);

// Asks for a PDF file (through the prompter) and writes the report there. False when the user
// cancelled (nothing shown) or the file could not be written (reported under `sender`).
bool MDL_Report_Save_Pdf(ReportDocument& document, QWidget* parent, const QString& sender);

// A page that draws itself on the device's painter: a picture of `size` in its own units (a
// window's pixels), which the painter is scaled to show as large as the page takes.
using PageDrawing = std::function<void(QPainter& painter)>;

// Prints the drawing on the current printer, its proportions kept, from the top of the page: drawn
// on the device itself, so that it is as sharp as the printer prints and its text stays text in a
// PDF. The PDF entry asks for a file instead. False when cancelled or failed (reported under `sender`).
bool MDL_Print_Drawing(const QSize& size, const PageDrawing& draw, QWidget* parent, const QString& title,
                       const QString& sender);
