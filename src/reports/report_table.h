// A detail report described as data: its rows, look-ups, lists, layouts, chart kinds, view and
// audience. TableReport builds the window from the description and runs it; a report window is
// then a description and, where it does more than print, chart and message, a few lines of its
// own.
#pragma once

#include "reports/report_form.h"

// A record-code box and the list it chooses from.
struct CodeBinding {
    int index;
    const char* table;
    const char* key;
    const char* name;
    int list;
};

// An item of the sort list: the columns it orders by, and the column instead on population 2
// (empty: the same).
struct SortChoice {
    const char* item;
    QStringList columns;
    QString participating;
};

// An item of the layout list: the layout's name after "K" and the population's letter, or its
// whole name; whether the layout is handed the caption of the extra code field as Rezerv.
struct LayoutChoice {
    const char* item;
    const char* name;
    bool wholeName = false;
    bool extraCaption = false;
};

struct ReportTable {
    const char* key;  // the window's name, as it is registered
    QString caption;
    QList<ReportRow> rows;  // in screen order; every value is bound, so the order of the conditions is free
    QList<std::pair<int, LookupTable>> selects;
    QList<CodeBinding> codes;
    QList<std::pair<int, QStringList>> choices;  // the items of the rows' lists
    QList<int> digits;  // text boxes that take digits only, at most 15
    int sortCombo = 0;
    int layoutCombo = 1;
    QString sortCaption = QStringLiteral(":به ترتيب");
    QString layoutCaption = QStringLiteral(":نوع گزارش");
    QList<SortChoice> sorts;
    QList<LayoutChoice> layouts;
    int firstMode = 0;           // the run mode of the first layout
    QList<int> enterLists;       // the lists Enter runs through after the rows, before "تائيد"
    QList<int> fromDates;        // date boxes that start at `firstDate`
    QString firstDate;
    QList<int> toDates;          // date boxes that start at today
    int extraCaptionCheck = -1;  // the row captioned with the office's extra code field
    bool sms = true;
    qint32 smsKind = 100;        // the audience kind the message window is opened with
    QList<qint16> chartKinds;    // by population 1, 2, 3; one entry: for any; none: no chart
    qint16 population = 0;       // the report's own population; 0: the hub's
    bool (*makeView)(qint16 population, const ChartCondition& hub, const ChartCondition& own) = nullptr;
    SmsAudience (*audience)() = nullptr;
    QString printSource;         // the statement the layouts print
    QString keepColumn = QStringLiteral("BGN");  // the layouts print rows whose column is above 0
};

class TableReport : public ReportDetail {
    Q_OBJECT
public:
    QPushButton* cmdChart = nullptr;

    QStringList sortColumns(qint16 population) const;
    qint16 chartKind(qint16 population) const override;
    ReportRequest layout(int mode, qint16 population) const override;

public Q_SLOTS:
    void cmdSelect_Click();
    void cmdChart_Click();

protected:
    TableReport(QWidget* parent, ReportTable table);

    qint16 population() const override;
    qint32 smsKind() const override { return m_table.smsKind; }
    bool makeView(qint16 population, const ChartCondition& own) override;
    SmsAudience audience() const override;
    const ReportTable& table() const { return m_table; }

private:
    ReportTable m_table;
};
