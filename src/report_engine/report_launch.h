// The one road from a window to a printed report: the printer dialog, the layout file (the
// charity's own in "My Report" before the shipped one in "Report"), the formula values, the
// rows, the preview or the printer. Also the two small launchers that sit beside it: the
// printable receipt window and the chart window.
//
// A caller describes its report with a ReportRequest:
//     ReportRequest request;
//     request.owner = this;
//     request.title = windowTitle();
//     request.name = QStringLiteral("K_Ghabz");
//     request.data.source = QStringLiteral("K_KM_Ghabz");
//     request.data.where = {{QStringLiteral("ID_K_MG"), ReportOperator::Between, {first, last}}};
//     request.data.sort = {QStringLiteral("ID_K_MG")};
//     MDL_Print_Report(request);
#pragma once

#include "report_engine/report_data.h"
#include "report_engine/report_document.h"
#include "report_engine/report_print_setup.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

struct ReportRequest {
    QWidget* owner = nullptr;  // the calling window
    QString title;             // the print title; the printer dialog may change it
    QString name;              // the layout's name: Report/<name>.html beside the program
    ReportData data;           // the rows, their conditions and their order
    QString formulas;          // extra formula values as callers write them: "@Name='value' @Other='v'"
    // Formula values taken as they are, after `formulas`: a text from the data (a note, a name)
    // may hold "@" or a quote, which the written form cannot.
    QList<ReportFormula> values;
    QHash<QString, QImage> pictures;  // pictures the layout may show, by name (ReportDocument::setPictures)
    // Stored pictures the window would hand over that could not be read: left out, and told in
    // the one message of the print settings' pictures (MDL_Tell_Unreadable_Pictures).
    QList<const PrintSetting*> unreadablePictures;
    // The preview's display: false sets it to the fixed size and zoom (ReportPreview::useFixedDisplay);
    // true leaves the preview as it opens by itself, maximised with the page as wide as the window.
    bool keepWindow = false;
};

// The report's extra condition as its frame hands it to the chart: empty, or conditions that
// each begin with " And ", written by code with "?" for every value, and the values in order.
struct ChartCondition {
    QString text;
    QVariantList values;
};

// Read by the chart window: its kind and the report's condition.
extern qint16 g_Noe_Chart;
extern ChartCondition g_Where_Chart;
// Signature texts for MDL_Report_Signs; nothing in the program gives them a value yet.
extern QString g_Sign_1;
extern QString g_Sign_2;

// What the printable receipt window frmResid is given, in the names it reads them by.
struct ReceiptTitles {
    QString Titr_Resid;
    qint32 C_Num = 0;
    qint16 Noe_Resid = 0;  // 1 cash received, 2 cash paid to aid recipients, 3 printed receipts handed over
    QString C_Price;
    QString C_Date;
    QString C_Babat;
    QString C_Kelvash;
    QString C_Name_Hesab;
    qint32 C_Code = 0;
};

// What the launch needs of the subsystems above it; each registers itself (src/modules.cpp).
struct ReportHooks {
    std::function<bool()> canReport;  // MDL_Can_Report; everybody may report until it is set
    std::function<QWidget*(QWidget* owner, const ReceiptTitles& titles)> receiptWindow;  // a new frmResid
    std::function<QWidget*(QWidget* owner)> chartWindow;                                 // GfrmChart
};
ReportHooks& reportHooks();

// The reports' program-wide values as a new run has them: no hooks, no chart or signatures
// chosen, no print setup answered, the printer not chosen, exports opened by the desktop.
void MDL_Reset_Report_State();
// The current user's report right (its message shown when missing).
bool MDL_Report_Allowed();

// The formula entries of a request in the report's order: "Company= '<organisation>'",
// "Date_P= '<today>'", then each piece of `formulas` after an "@" (the text before the first
// "@" is not used), "@" and the piece, carriage return and line feed pairs as a blank.
QStringList MDL_Report_Formula_Entries(const QString& formulas);
// One entry read as name and value: the name before "=" without its "@", the value after it
// without the single quotes around it. nullopt when the entry is not "name=value".
std::optional<ReportFormula> MDL_Parse_Formula(const QString& entry);

// The layout file of a report name: "My Report/<name>.html" in the program folder when it
// exists, else "Report/<name>.html"; empty when neither does.
QString MDL_Report_File(const QString& name);

// The layouts the program may ask for, by who asks (a window's key): each window and report that
// prints names the layouts of its own tables here when its module installs, so that a layout
// missing from the shipped folder shows before anyone presses print. A list's layouts stand in
// its definition instead. Registering the same asker again adds to its names.
void MDL_Register_Layouts(const QString& asker, const QStringList& names);
const QMap<QString, QStringList>& MDL_Registered_Layouts();

// The report of the request ready to paginate: layout read, rows read, both bound. nullptr on a
// fault; `error` then says what is wrong, or is empty when the data helpers reported it.
std::unique_ptr<ReportDocument> MDL_Report_Prepare(const ReportRequest& request, QString* error);

// Runs the report: with `askPrinter` the printer dialog first (stops when cancelled); then the
// preview, or straight to the current printer with `toPrinter`. Faults are reported as
// "Mdl_Report_Load".
void Mdl_Report_Load(ReportRequest& request, bool askPrinter, bool toPrinter);

// The callers' two roads: the report right, the printer dialog and the preview; or the report
// right and the preview (or the printer) without the dialog, where signatures, once set, take the
// place of the caller's formula values, and the preview keeps its window.
void MDL_Print_Report(ReportRequest request);
void MDL_Report_Signs(ReportRequest request, bool toPrinter);

// Fills a new receipt window frmResid and shows it modally.
void MDL_Receipt_Titles(QWidget* owner, qint32 number, qint16 kind, const QString& amount, const QString& date,
                        const QString& purpose, const QString& cashier, const QString& party, qint32 partyCode);

// Opens the chart window over the report's rows of that kind narrowed by the condition, for a
// user with the report right.
void MDL_Open_Chart(QWidget* owner, qint16 kind, const ChartCondition& condition = {});
