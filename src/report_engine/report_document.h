// A report ready to print: a layout bound to its rows and formula values, cut into pages and
// painted page by page on a printer, the preview or a PDF file.
//
// Each band (a run of the layout's HTML with its values filled in) is laid out on its own, so a
// report of any length is measured and painted one band and one page at a time. A band is laid
// out once as a shape, and its copies whose values keep that shape take its height and are
// painted from it (report_band_shape.h); only the others are read from HTML each time. Layout
// happens at the screen's resolution with design metrics; painting scales it to the device.
#pragma once

#include "report_engine/report_band_shape.h"
#include "report_engine/report_data.h"
#include "report_engine/report_layout.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QPageLayout>
#include <QString>
#include <QTextOption>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class QPagedPaintDevice;
class QPainter;
class QTextDocument;

// A formula value of the report: name without "@" ("Company", "Date_P", "Emza1") and its text.
struct ReportFormula {
    QString name;
    QString value;
    bool operator==(const ReportFormula&) const = default;
};

// Told how much of the work is done, out of how much; false stops the work.
using ReportProgress = std::function<bool(qint64 done, qint64 total)>;

// The columns a layout may read from its rows: the names of its fields (formulas aside) and of
// its groups, in the layout's order, each once.
QStringList MDL_Report_Layout_Columns(const ReportLayout& layout);

class ReportDocument {
public:
    // Binds the layout to its rows. nullptr, with `error` naming the cause, when the layout asks
    // for a field the rows do not have (or a built-in name where it has no meaning) or when a
    // formula other than Company and Date_P is given that the layout does not use.
    static std::unique_ptr<ReportDocument> bind(ReportLayout layout, ReportRows rows,
                                                const QList<ReportFormula>& formulas, const QString& title,
                                                const QString& layoutName, QString* error);
    ~ReportDocument();

    // Pictures the calling window hands over, by name. A layout shows one as the source of an
    // image or the background of a table, "picture:Name"; "picture:Name@WxH" gives it stretched
    // to W by H layout pixels, so that a table of that size shows it once, without repeating, and
    // "picture:Name@withinWxH" as large as fits in W by H with its proportions kept; either with
    // the pixels it has, up to those the place needs (MDL_Placed_Picture). A name the layout asks
    // for and nobody handed over shows nothing. The pictures of the print settings the layout was
    // read with ("picture:setting.Pic_Logo") are always there.
    void setPictures(const QHash<QString, QImage>& pictures);
    // The stored print-setting pictures the layout shows that could not be read, and so are
    // left out.
    const QList<const PrintSetting*>& unreadablePictures() const { return m_layout.settings.unreadable; }

    const QPageLayout& pageLayout() const { return m_pageLayout; }
    const QString& title() const { return m_title; }
    // The report name the layout was read for ("K_Ghabz").
    const QString& layoutName() const { return m_layoutName; }
    int rowCount() const { return m_rows.count(); }
    const ReportRows& rows() const { return m_rows; }
    // The value handed over for a formula ("Matn"), empty when none was.
    QString formula(const QString& name) const { return m_formulas.value(name.toLower()); }

    // Measures every band and cuts the body into pages. False when the progress stopped it.
    bool paginate(const ReportProgress& progress = {});
    bool isPaginated() const { return m_paginated; }
    int pageCount() const { return int(m_pageStarts.size()); }

    // Paints the pages from `first` to `last` (0-based, inclusive; -1 for the last page), a new
    // page of the device before each but the first. Paginates first when needed. False when
    // stopped or when the device cannot be painted on.
    bool paint(QPagedPaintDevice* device, const ReportProgress& progress = {}, int first = 0, int last = -1);

    // Writes the whole report as a PDF file, replacing the file only once it is complete. False
    // when stopped (nothing written) or when the file cannot be written (`error` says why).
    bool writePdf(const QString& path, const ReportProgress& progress, QString* error);

    // Painting a page anywhere else (the preview): the page in layout pixels (pixels of the
    // screen's resolution), the corner of its printable area, and the page's content painted with
    // that corner at the painter's origin, one layout pixel to one painter unit.
    QSizeF paperSize() const;
    QPointF printableCorner() const;
    void paintPage(QPainter& painter, int page) const;

    // The HTML of a page's header, each band of its body and its footer, in order (tests).
    QStringList pageHtml(int page) const;
    // A band's HTML laid out whole, as the report lays out a band it cannot fill through its
    // shape (tests, benchmarks).
    std::unique_ptr<QTextDocument> laidOutBand(const QString& html) const;

private:
    struct Instance {
        const ReportBand* band;
        int begin;  // the rows the band's aggregates run over; of a band of rows side by side, its line's
        int end;
        int row;    // the row its fields read; -1 when there is none
        int group;  // the first row of the innermost group it stands in; 0 outside every group
    };

    // A Continued band over one run of its group's or its rows' rows, and the body instances of
    // that run: it heads each page that starts at `heads` or after and before `end`.
    struct Continuation {
        Instance instance;
        int first;
        int heads;
        int end;
    };

    // Where a field's value comes from, found once from its name.
    struct FieldSource {
        enum Kind { Aggregate, Formula, Page, Pages, Row, GroupRow, Column } kind = Column;
        int column = -1;
        QString text;  // a formula's value, or the title
    };

    ReportDocument() = default;
    bool check(const QList<ReportFormula>& formulas, const QString& layoutName, QString* error) const;
    void sortByGroups();
    void expand(const QList<ReportBlock>& blocks, int begin, int end);
    void continuing(const ReportBlock& block, int begin, int end, int skipped, const std::function<void()>& expandRun);
    QString html(const Instance& instance, int page) const;
    QString bandHtml(const Instance& instance, int page) const;
    QString lineHtml(const Instance& line, int across, int page) const;
    FieldSource source(const ReportField& field) const;
    void resolveFields();
    QString fieldText(const ReportField& field, const FieldSource& source, const Instance& instance, int page) const;  // plain text
    QStringList fieldTexts(const Instance& instance, int page) const;
    QVariant fieldValue(const ReportField& field, const FieldSource& source, const Instance& instance, int page) const;
    QVariant aggregate(const ReportField& field, int begin, int end) const;
    void load(QTextDocument& document, const QString& html) const;
    Instance pageInstance(const ReportBand& band) const;
    int pageEnd(int page) const;  // one past the last body instance of the page
    double height(const QString& html) const;  // safe to call on several threads at once
    void makeShapes();
    const ReportBandShape* shape(const ReportBand& band) const;
    std::optional<ReportBandShape::Filled> filled(const Instance& instance, int page) const;
    std::optional<ReportBandShape::Filled> bodyFilled(int index, int page) const;
    double height(const Instance& instance) const;
    void paintHtml(QPainter& painter, QTextDocument& document, double top, double height) const;
    void paintBand(QPainter& painter, const Instance& instance, int page, double top, double height) const;
    void paintShape(QPainter& painter, const ReportBand& band, const ReportBandShape::Filled& lines, double top) const;
    void paintPageBand(QPainter& painter, const ReportBand& band, int page, double top, double height) const;
    void paintSmaller(QPainter& painter, int index, int page, double top, double room) const;
    std::vector<int> continuedAt(const std::vector<int>& open, int index, double room, double& height);
    void paintHeads(QPainter& painter, int page, double& top) const;

    ReportLayout m_layout;
    ReportRows m_rows;
    QHash<QString, QString> m_formulas;  // lower-case name
    QHash<QString, int> m_columns;       // lower-case name
    QHash<QString, QImage> m_pictures;   // by the address the layout writes
    QString m_title;
    QString m_layoutName;
    QPageLayout m_pageLayout;
    QStringList m_fontFamilies;
    QTextOption m_textOption;
    double m_layoutDpi = 96;
    double m_width = 0;       // of the printable area, in layout pixels
    double m_height = 0;
    double m_headerHeight = 0;
    double m_footerHeight = 0;

    std::vector<Instance> m_body;
    std::vector<double> m_heights;
    std::vector<int> m_pageStarts;  // first body instance of each page
    std::vector<Continuation> m_continuations;  // in the order their groups begin, outer before inner
    std::vector<double> m_continuedHeights;     // measured when a page first needs them; < 0 before
    std::vector<std::vector<int>> m_pageHeads;  // the continuations heading each page, outer first
    bool m_paginated = false;
    QHash<const ReportBand*, QString> m_tableOpenings;  // bands that are one table each, without a frame of its own
    QHash<const ReportBand*, int> m_across;             // detail bands whose rows stand several to a line
    mutable QHash<QString, QVariant> m_aggregates;       // by field and rows
    std::map<const ReportBand*, std::vector<FieldSource>> m_sources;  // one per field of the band
    std::map<const ReportBand*, std::unique_ptr<ReportBandShape>> m_shapes;  // nullptr: laid out whole
    mutable std::map<const ReportBand*, std::pair<QString, std::unique_ptr<QTextDocument>>> m_pageBands;
    // Body bands filled while paginating for a PDF written right after, each painted from them
    // once; only the first ones, so that a long report does not hold all its text laid out.
    bool m_keepFilled = false;
    mutable std::vector<std::optional<ReportBandShape::Filled>> m_kept;
};
