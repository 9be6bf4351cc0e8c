// The preview of a report (frmRPT, and P_frm_MSH for a grid): its pages on screen, printing on
// the current printer, saving a PDF file.
#pragma once

#include "forms_common/form.h"
#include "forms_common/report_document.h"

#include <QString>
#include <memory>

class QLabel;
class QPrintPreviewWidget;
class QPrinter;
class QPushButton;

class ReportPreview : public Form {
    Q_OBJECT
public:
    // `name` is the window's object name ("frmRPT", "P_frm_MSH"); `sender` names its faults.
    ReportPreview(std::unique_ptr<ReportDocument> document, const QString& name, const QString& caption,
                  const QString& sender, QWidget* parent = nullptr);
    ~ReportPreview() override;

    ReportDocument& document() { return *m_document; }
    QPrintPreviewWidget* preview() const { return m_preview; }

public Q_SLOTS:
    void cmdPrint_Click();
    void cmdPDF_Click();
    void cmdZoomIn_Click();
    void cmdZoomOut_Click();
    void cmdExit_Click();

private:
    void createControls();
    void layOut();
    void paintPages(QPrinter* printer);
    void showPageNumber();

    std::unique_ptr<ReportDocument> m_document;
    std::unique_ptr<QPrinter> m_printer;  // lives longer than the preview that paints on it
    QString m_sender;
    QPrintPreviewWidget* m_preview = nullptr;
    QLabel* m_pageNumber = nullptr;
    QPushButton* m_print = nullptr;
    QPushButton* m_pdf = nullptr;
    QPushButton* m_zoomIn = nullptr;
    QPushButton* m_zoomOut = nullptr;
    QPushButton* m_exit = nullptr;
};
