// A detail report described as data: its rows, look-ups, lists, layouts, chart kinds, view,
// audience and the payments report it opens. TableReport builds the window from the description
// and runs it; a report window is then a description and, where it does more than print, chart
// and message, a few lines of its own.
//
// Run modes: -3 the payments report, -2 bulk SMS, -1 chart, then the layouts from the first
// layout's mode on; any other mode rebuilds the view and does nothing else.
#pragma once

#include "reports/report_form.h"

class TableReport;

// A record-code box and the list it chooses from. The name is read from the table, or, where one
// table does not hold it, from the rows `from` gives (the table then null).
struct CodeBinding {
    int index;
    const char* table;
    const char* key;
    const char* name;
    int list;
    QString (*from)() = nullptr;
};

// An item of the sort list: the columns it orders by (joined by ","), and the columns instead
// on population 2 (null: the same).
struct SortChoice {
    const char* item;
    const char* columns;
    const char* participating = nullptr;
};

// The participating benefactor's surname, as a sort column of population 2: the views carry his
// whole name only, so the printed rows are given it beside them by their Code_KM.
inline constexpr char MDL_Participating_Surname[] = "Fame_KM";

// An item of the layout list: the layout's name after "K" and the population's letter, or its
// whole name; whether the layout is handed the caption of the extra code field as Rezerv; an
// invoice prints through the signatures, titled "خدمات", without sort; whether the preview keeps
// its window (ReportRequest::keepWindow).
struct LayoutChoice {
    const char* item;
    const char* name;
    bool wholeName = false;
    bool extraCaption = false;
    bool invoice = false;
    bool keepWindow = false;
};

// The report's view over the population under the hub's conditions and its own.
using ReportViewBuilder = bool (*)(qint16 population, const ChartCondition& hub, const FilterConditions& own);

// A view builder that reads only the WHERE part of the report's own conditions.
template <bool (*View)(qint16, const ChartCondition&, const ChartCondition&)>
bool MDL_Where_Only(qint16 population, const ChartCondition& hub, const FilterConditions& own)
{
    return View(population, hub, own.where);
}

struct ReportTable {
    const char* key;  // the window's name, as it is registered
    QString caption;
    QList<ReportRow> rows;  // in screen order; every value is bound, so the order of the conditions is free
    QList<RowFrame> frames;  // captioned frames over the rows; none: the rows stand in one column
    QList<std::pair<int, LookupTable>> selects;
    QList<CodeBinding> codes;
    QList<std::pair<int, QStringList>> choices;  // the items of the rows' lists
    QList<int> digits;       // text boxes that take digits only, at most 15
    QList<int> shortDigits;  // text boxes that take digits only, at most 6
    int sortCombo = 0;
    int layoutCombo = 1;
    QString sortCaption = QStringLiteral(":به ترتيب");
    QString layoutCaption = QStringLiteral(":نوع گزارش");
    QList<SortChoice> sorts;
    QList<LayoutChoice> layouts;
    int firstMode = 0;           // the run mode of the first layout
    QList<int> enterLists;       // the lists Enter runs through after the rows, before "تائيد"; Enter
                                 // in a sort or layout list not among them stays there
    QList<int> openListsGoOn;    // lists whose open items one Enter picks from and goes on
    QList<int> fromDates;        // date boxes that start at `firstDate`
    QString firstDate;
    QList<int> toDates;          // date boxes that start at today
    int extraCaptionCheck = -1;  // the row captioned with the office's extra code field
    bool sms = true;
    qint32 smsKind = 100;        // the audience kind the message window is opened with
    QList<qint16> chartKinds;    // by population 1, 2, 3; one entry: for any; none: no chart
    qint16 population = 0;       // the report's own population; 0: the hub's
    bool standalone = false;     // opened from the menu: no population and no hub conditions
    ReportViewBuilder makeView = nullptr;
    SmsAudience (*audience)() = nullptr;
    QString printSource;         // the statement the layouts print
    QString keepColumn = QStringLiteral("BGN");  // the layouts print rows whose column is above 0
    // What the invoices print under the report's own conditions; the hub's play no part.
    ReportData (*invoices)(const FilterConditions& own) = nullptr;
    const char* payments = nullptr;  // the payments report of the listed rows, by key
    QString paymentsCaption;
    int paymentsMode = 0;        // 0: its button rebuilds the view and opens it; -3: the mode opens it
    void (*setUp)(TableReport& form) = nullptr;  // what the window has of its own, once it stands
};

class TableReport : public ReportForm {
    Q_OBJECT
public:
    TableReport(QWidget* parent, ReportTable table);

    QPushButton* cmdChart = nullptr;
    ControlArray<QPushButton> cmdReport{"cmdReport"};

    // "" for the general benefactors, "M" for the participating, "T" for both.
    static QString layoutPrefix(qint16 population);

    // The columns the layouts sort by, as the sort list chooses, for the population.
    QStringList sortColumns(qint16 population) const;
    // The chart kind of the population; 0 for a report without a chart.
    qint16 chartKind(qint16 population) const;
    // The layout of a run mode for the population: name, formula values, rows and their order;
    // an empty name for a mode without a layout.
    ReportRequest layout(int mode, qint16 population) const;
    // The names of the table's layouts over each of the populations, as `layout` names them.
    static QStringList layoutNames(const ReportTable& table, const QList<qint16>& populations);

    using ReportForm::digitBoxes;
    using ReportForm::jumpEnter;
    using ReportForm::stayOnEnter;
    using ReportForm::streetsOfRegion;

public Q_SLOTS:
    bool S_Data(int mode) override;
    void cmdSelect_Click();
    void cmdChart_Click();
    void cmdReport_Click(int Index);

protected:
    // The population the report runs over: none when opened from the menu, else its own or the hub's.
    qint16 population() const;
    // Rebuilds the report's view under the hub's conditions and the ticked rows.
    bool makeView();
    const ReportTable& table() const { return m_table; }

private:
    static QString layoutName(const LayoutChoice& chosen, qint16 population);
    void openPayments();

    ReportTable m_table;
};
