// The preview of a report (frmRPT, and P_frm_MSH for a grid): its pages on screen, printing on
// the current printer, saving a PDF file. Only the pages in sight are drawn, so a report of
// hundreds of pages opens as fast as one of a single page.
#pragma once

#include "forms_common/form.h"
#include "report_engine/report_document.h"

#include <QAbstractScrollArea>
#include <QCache>
#include <QImage>
#include <QString>
#include <memory>

class QLabel;
class QPushButton;

// The pages one under the other, each drawn when it comes into sight (and kept for a while).
class ReportPageView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit ReportPageView(const ReportDocument& document, QWidget* parent = nullptr);

    double zoom() const { return m_zoom; }  // 1: the paper at its size on the screen
    void setZoom(double zoom);
    // The page in the middle of the view, 0-based.
    int currentPage() const;
    // The page as the view draws it.
    QImage pageImage(int page) const;

Q_SIGNALS:
    void currentPageChanged(int page);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    QSize pageSize() const;
    int pageStep() const;  // a page and the gap below it
    void updateScrollBars();

    const ReportDocument& m_document;
    double m_zoom = 0;  // 0 until the first size: then the page fills the width
    int m_shownPage = -1;
    mutable QCache<int, QImage> m_pages;
};

class ReportPreview : public ExitForm {
    Q_OBJECT
public:
    // `name` is the window's object name ("frmRPT", "P_frm_MSH"); `sender` names its faults.
    // The document is paginated here when it is not yet.
    ReportPreview(std::unique_ptr<ReportDocument> document, const QString& name, const QString& caption,
                  const QString& sender, QWidget* parent = nullptr);
    ~ReportPreview() override;

    ReportDocument& document() { return *m_document; }
    ReportPageView* pages() const { return m_view; }

    // A window of a fixed size rather than maximised, the paper at its own size (zoom 1) rather
    // than as wide as the window; what a report gets unless its caller keeps the window. Before
    // the window is shown.
    void useFixedDisplay();
    static QSize fixedSize();

public Q_SLOTS:
    void cmdPrint_Click();
    void cmdPDF_Click();
    void cmdZoomIn_Click();
    void cmdZoomOut_Click();

private:
    void createControls();
    void layOut();
    void showPageNumber(int page);

    std::unique_ptr<ReportDocument> m_document;
    QString m_sender;
    ReportPageView* m_view = nullptr;
    QLabel* m_pageNumber = nullptr;
    QPushButton* m_print = nullptr;
    QPushButton* m_pdf = nullptr;
    QPushButton* m_zoomIn = nullptr;
    QPushButton* m_zoomOut = nullptr;
};
