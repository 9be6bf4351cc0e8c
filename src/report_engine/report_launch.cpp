/*
 * Turns a report request into a document and sends it to the preview or the printer. Preparing
 * runs in a fixed order: formula entries are parsed, the layout text is found and parsed, its
 * columns decide which data is read, and only then are layout, rows and formulas bound. A fault
 * ends the run at once and travels back as an error text, where an empty text means there is
 * nothing further to report. The receipt and chart windows come from hooks that other modules fill
 * in, so an unset hook opens no window. Hooks, registered layouts, chart choice and signatures are
 * program-wide state that one reset function restores.
 */
#include "report_engine/report_launch.h"

#include "core/data_helpers.h"
#include "core/error_handler.h"
#include "core/globals.h"
#include "core/status_socket.h"
#include "forms_common/form_show.h"
#include "forms_common/grid_export.h"
#include "report_engine/print_settings.h"
#include "report_engine/report_preview.h"
#include "report_engine/report_print_setup.h"
#include "report_engine/report_printer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

qint16 g_Noe_Chart = 0;
ChartCondition g_Where_Chart;
QString g_Sign_1;
QString g_Sign_2;

namespace {
namespace ReportLaunchTexts {
const QString Sender = QStringLiteral("Mdl_Report_Load");
const QString StatusPrefix = QStringLiteral("گزارش: ");
const QString Reporting = QStringLiteral(". . . در حال گزارشگيري");
const QString ReportCaption = QStringLiteral("گزارش");
const QString BadName = QStringLiteral("نام قالب گزارش «%1» درست نيست");
const QString Missing = QStringLiteral("فايل قالب گزارش «%1» نه در پوشه «%2» برنامه پيدا شد و نه در پوشه «%3»");
const QString Unreadable = QStringLiteral("فايل قالب گزارش «%1» خوانده نشد: %2");
const QString InLayout = QStringLiteral("قالب گزارش «%1»، %2");
const QString BadFormula = QStringLiteral("فرمول «%1» درست نوشته نشده است");
// Receipt titles by receipt kind.
const QString CashReceived = QStringLiteral("دريافت نقدي از ولمارين");
const QString CashPaid = QStringLiteral("پرداخت نقدي به مددجويان");
const QString ReceiptsHandedOver = QStringLiteral("تحويل قبوض چاپي");
}

const QString ShippedFolder = QStringLiteral("Report");
const QString OwnFolder = QStringLiteral("My Report");
const QString LayoutSuffix = QStringLiteral(".html");
constexpr qint32 ReportStatusKind = 5;

QString layoutPath(const QString& folder, const QString& name)
{
    return QDir(MDL_Program_Folder()).filePath(folder + QLatin1Char('/') + name + LayoutSuffix);
}

// Returning nullopt_t rather than one optional type lets readers of text, layouts and formulas all
// end with the same call. A null `error` is accepted and the message is dropped.
std::nullopt_t refused(QString* error, const QString& message)
{
    if (error)
        *error = message;
    return std::nullopt;
}

// The text of a layout file, found as MDL_Report_File finds it; `name` is a plain name, so the
// file read is always one of the two report folders'.
std::optional<QString> readLayoutText(const QString& name, QString* error)
{
    // Dots, slashes and the empty name do not match, so a name cannot lead to another folder.
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z0-9_]+$"));
    if (!plainName.match(name).hasMatch())
        return refused(error, ReportLaunchTexts::BadName.arg(name));
    const QString path = MDL_Report_File(name);
    if (path.isEmpty())
        return refused(error, ReportLaunchTexts::Missing.arg(name + LayoutSuffix, ShippedFolder, OwnFolder));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return refused(error, ReportLaunchTexts::Unreadable.arg(QDir::toNativeSeparators(path), file.errorString()));
    return QString::fromUtf8(file.readAll());
}

// The layout with the print settings it names, read once for this print.
std::optional<ReportLayout> readLayout(const QString& name, QString* error)
{
    const auto text = readLayoutText(name, error);
    if (!text)
        return std::nullopt;
    // Set by the callback below, to tell a failure to read the settings from a fault in the layout
    // itself. The first leaves the error text empty, so reportLaunchError stays silent.
    bool settingsFailed = false;
    const ReportSettingsReader settings = [&settingsFailed](const QStringList& names, QString*) {
        std::optional<ReportSettings> read = MDL_Read_Print_Settings(names);
        settingsFailed = !read;
        return read;
    };
    QString fault;
    // readLayoutText goes along as a callback, so any layout the parser asks for by name passes
    // the same name check and folder search.
    auto layout = MDL_Parse_Report_Layout(*text, &fault, readLayoutText, settings);
    if (!layout)
        return refused(error, settingsFailed ? QString() : ReportLaunchTexts::InLayout.arg(name, fault));
    return layout;
}

// Stops at the first entry that cannot be parsed and names it; no partial list is returned.
std::optional<QList<ReportFormula>> requestFormulas(const QString& formulas, QString* error)
{
    QList<ReportFormula> parsed;
    for (const QString& entry : MDL_Report_Formula_Entries(formulas)) {
        const auto formula = MDL_Parse_Formula(entry);
        if (!formula)
            return refused(error, ReportLaunchTexts::BadFormula.arg(entry.trimmed()));
        parsed << *formula;
    }
    return parsed;
}

void reportLaunchError(const QString& error)
{
    if (!error.isEmpty())
        MDL_Error_Handler(MDL_Main_Form(), ErrorNumber::Fail, error, ReportLaunchTexts::Sender);
}

// Shows a window another subsystem makes (owned by the window asking for it), modally, and lets
// it go afterwards.
void showMadeWindow(QWidget* window)
{
    if (!window)
        return;
    // Runs until the modal window is closed. deleteLater then leaves the deletion to the event
    // loop, so events still being handled for the window can finish.
    MDL_Show_Child(window);
    window->deleteLater();
}

QMap<QString, QStringList>& registeredLayouts()
{
    static QMap<QString, QStringList> layouts;
    return layouts;
}

}

void MDL_Register_Layouts(const QString& asker, const QStringList& names)
{
    // operator[] creates an empty list for a new asker; a known one keeps its names, and repeated
    // names are skipped.
    QStringList& held = registeredLayouts()[asker];
    for (const QString& name : names) {
        if (!held.contains(name))
            held << name;
    }
}

const QMap<QString, QStringList>& MDL_Registered_Layouts()
{
    return registeredLayouts();
}

void MDL_Reset_Report_State()
{
    registeredLayouts().clear();
    // With canReport cleared, MDL_Report_Allowed answers true until a check is registered again.
    reportHooks() = {};
    g_Noe_Chart = 0;
    g_Where_Chart = {};
    g_Sign_1.clear();
    g_Sign_2.clear();
    g_Print_Go = false;
    g_Print_Text.clear();
    MDL_Current_Printer() = {};
    MDL_Set_Export_Opener(nullptr);
}

ReportHooks& reportHooks()
{
    static ReportHooks hooks;
    return hooks;
}

bool MDL_Report_Allowed()
{
    const auto& check = reportHooks().canReport;
    return !check || check();
}

QStringList MDL_Report_Formula_Entries(const QString& formulas)
{
    QStringList entries{QStringLiteral("Company= '") + g_Name_Company + QLatin1Char('\''),
                        QStringLiteral("Date_P= '") + g_Today + QLatin1Char('\'')};
    if (formulas.isEmpty())
        return entries;
    // The piece before the first "@" is skipped, so "x @A='1' @B='2'" yields "@A='1' " and
    // "@B='2'". An "@" inside a value would split it too, which is why such texts travel in
    // ReportRequest::values.
    const QStringList pieces = formulas.split(QLatin1Char('@'));
    for (qsizetype k = 1; k < pieces.size(); ++k) {
        QString piece = pieces.at(k);
        entries << QLatin1Char('@') + piece.replace(QLatin1String("\r\n"), QLatin1String(" "));
    }
    return entries;
}

std::optional<ReportFormula> MDL_Parse_Formula(const QString& entry)
{
    // The name cannot contain "=", so the first one separates: "@Matn='a=b'" gives Matn and a=b.
    // The dot option lets a value run over several lines.
    static const QRegularExpression pattern(QStringLiteral("^\\s*@?([A-Za-z_][A-Za-z0-9_]*)\\s*=(.*)$"),
                                            QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = pattern.match(entry);
    if (!match.hasMatch())
        return std::nullopt;
    QString value = match.captured(2).trimmed();
    // The length test keeps a lone quote, which both starts and ends with itself, from counting as
    // a pair. Blanks are trimmed before the quotes go, so those inside the quotes stay.
    if (value.size() >= 2 && value.startsWith(QLatin1Char('\'')) && value.endsWith(QLatin1Char('\'')))
        value = value.mid(1, value.size() - 2);
    return ReportFormula{match.captured(1), value};
}

QString MDL_Report_File(const QString& name)
{
    for (const QString& folder : {OwnFolder, ShippedFolder}) {
        const QString path = layoutPath(folder, name);
        if (QFileInfo(path).isFile())
            return path;
    }
    return {};
}

std::unique_ptr<ReportDocument> MDL_Report_Prepare(const ReportRequest& request, QString* error)
{
    if (error)
        error->clear();
    auto formulas = requestFormulas(request.formulas, error);
    if (!formulas)
        return nullptr;
    *formulas += request.values;
    auto layout = readLayout(request.name, error);
    if (!layout)
        return nullptr;
    // Only what the layout prints is kept: a report of every receipt would otherwise hold every
    // column of every row.
    ReportData data = request.data;
    // Needs the parsed layout and must come before it is moved into bind. It overwrites any
    // columns the caller set, on a copy, as the request is const.
    data.columns = MDL_Report_Layout_Columns(*layout);
    ReportRows rows;
    if (!MDL_Report_Read(data, rows, error))
        return nullptr;
    auto document = ReportDocument::bind(std::move(*layout), std::move(rows), *formulas, request.title, request.name, error);
    if (document)
        document->setPictures(request.pictures);
    return document;
}

void Mdl_Report_Load(ReportRequest& request, bool askPrinter, bool toPrinter)
{
    if (askPrinter && !MDL_Print_Setup(request.owner, request.title))
        return;
    QString error;
    std::unique_ptr<ReportDocument> document;
    {
        // The block ends the wait cursor before an error message or another window appears.
        WaitCursor wait;
        document = MDL_Report_Prepare(request, &error);
    }
    if (!document) {
        reportLaunchError(error);
        return;
    }
    MDL_Tell_Unreadable_Pictures(request.unreadablePictures + document->unreadablePictures());
    MDL_Socket_Send(ReportStatusKind, ReportLaunchTexts::StatusPrefix + request.title);
    {
        // The progress window lives only in this block, so it is gone before the printing or the
        // preview starts. A stopped pagination ends the report without a message.
        ReportProgressWindow progress(request.owner, ReportLaunchTexts::Reporting);
        if (!document->paginate(progress.callback()))
            return;
    }
    if (toPrinter) {
        MDL_Report_Print(*document, request.owner, ReportLaunchTexts::Sender);
        return;
    }
    const QString caption = request.title.isEmpty() ? ReportLaunchTexts::ReportCaption : request.title;
    // The preview takes over the document, so `document` is empty from here on.
    ReportPreview preview(std::move(document), QStringLiteral("frmRPT"), caption,
                          QStringLiteral("Report_Load_Action"), request.owner);
    if (!request.keepWindow)
        preview.useFixedDisplay();
    MDL_Show_Child(&preview);
}

void MDL_Print_Report(ReportRequest request)
{
    if (!MDL_Report_Allowed() || !MDL_Print_Setup(request.owner, request.title))
        return;
    // The dialog has already run, hence false for askPrinter. The request is this function's own
    // copy, so a title changed in the dialog does not reach the caller.
    Mdl_Report_Load(request, false, false);
}

void MDL_Report_Signs(ReportRequest request, bool toPrinter)
{
    if (!MDL_Report_Allowed())
        return;
    // Only the first signature decides: when it is set, both replace the caller's formulas and
    // values, even if the second is empty. Company and Date_P are still added while preparing.
    if (!g_Sign_1.isEmpty()) {
        request.formulas.clear();
        request.values = {{QStringLiteral("Emza1"), g_Sign_1}, {QStringLiteral("Emza2"), g_Sign_2}};
    }
    request.data.sort.clear();
    request.keepWindow = true;
    Mdl_Report_Load(request, false, toPrinter);
}

void MDL_Receipt_Titles(QWidget* owner, qint32 number, qint16 kind, const QString& amount, const QString& date,
                        const QString& purpose, const QString& cashier, const QString& party, qint32 partyCode)
{
    if (!reportHooks().receiptWindow)
        return;
    static const QList<QString> titles{ReportLaunchTexts::CashReceived, ReportLaunchTexts::CashPaid, ReportLaunchTexts::ReceiptsHandedOver};
    ReceiptTitles values;
    // Kinds count from 1 and the list from 0, so kind 2 takes titles.at(1), CashPaid. Any other
    // kind leaves the title empty but is still handed on.
    if (kind >= 1 && kind <= titles.size())
        values.Titr_Resid = titles.at(kind - 1);
    values.C_Num = number;
    values.Noe_Resid = kind;
    values.C_Price = amount;
    values.C_Date = date;
    values.C_Babat = purpose;
    values.C_Kelvash = cashier;
    values.C_Name_Hesab = party;
    values.C_Code = partyCode;
    showMadeWindow(reportHooks().receiptWindow(owner, values));
}

void MDL_Open_Chart(QWidget* owner, qint16 kind, const ChartCondition& condition)
{
    if (!MDL_Report_Allowed())
        return;
    // Both values are set before the window is made, because the chart window reads them from
    // here. A user without the right leaves the previous choice untouched.
    g_Noe_Chart = kind;
    g_Where_Chart = condition;
    if (reportHooks().chartWindow)
        showMadeWindow(reportHooks().chartWindow(owner));
}
