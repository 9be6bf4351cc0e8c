// What every report window shares: a column of filter rows built from a table of ReportRow, each
// switched on by its tick box and keeping its values while off; Enter down the rows and on to
// the lists; the street box that waits for a region; the buttons "تائيد", "SMS" and "خروج". A hub
// adds the row of buttons that open its detail reports over the benefactors it lists.
#pragma once

#include "core/named_controls.h"
#include "criteria/criteria_rows.h"
#include "forms_common/dialog_form.h"
#include "reports/filter_frame.h"
#include "sms/sms_audience.h"

#include <QHash>
#include <QSet>

#include <functional>
#include <memory>
#include <span>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class Z_Date;
class Z_Groh;
class Z_Kala;
class Z_Price;
class Z_Select;
class Z_SH;

// A captioned frame over the rows from `first` to `last` (positions in the form's rows).
struct RowFrame {
    const char* caption;
    int first;
    int last;
};

class ReportForm : public DialogForm {
    Q_OBJECT
public:
    ControlArray<QCheckBox> CheBox{"CheBox"};
    ControlArray<QLabel> SkinLabel1{"SkinLabel1"};  // "از"
    ControlArray<QLabel> SkinLabel2{"SkinLabel2"};  // "تا"
    ControlArray<QLabel> lbl_AZ{"lbl_AZ"};  // "از" of a row in a captioned frame
    ControlArray<QLabel> lbl_TA{"lbl_TA"};  // "تا" of a row in a captioned frame
    ControlArray<::Z_SH> Z_SH{"Z_SH"};
    ControlArray<::Z_Date> Z_Date{"Z_Date"};
    ControlArray<::Z_Select> Z_Select{"Z_Select"};
    ControlArray<::Z_Groh> Z_Groh{"Z_Groh"};
    ControlArray<QLineEdit> TxT{"TxT"};
    ControlArray<QComboBox> Combox{"Combox"};
    ControlArray<::Z_Kala> Z_Kala{"Z_Kala"};
    ControlArray<::Z_Price> Z_Price{"Z_Price"};
    QPushButton* cmdSelect = nullptr;
    QPushButton* cmdSMS = nullptr;

    // The conditions of the ticked rows.
    FilterConditions conditions() const;

    bool eventFilter(QObject* watched, QEvent* event) override;

public Q_SLOTS:
    // The form's one working routine, by run mode; false when a statement failed.
    virtual bool S_Data(int mode) = 0;
    void cmdSMS_Click();

protected:
    ReportForm(QWidget* parent, const QString& name, const QString& caption, QList<ReportRow> rows);

    // Stands the rows under captioned frames, the rows after the last frame below them; the
    // framed form names its labels lbl_AZ and lbl_TA. Called before createRows.
    void frameRows(QList<RowFrame> frames) { m_frames = std::move(frames); }
    // Tick boxes, labels and input controls of the rows, and the three buttons; the form sets the
    // look-up tables and lists up afterwards.
    void createRows();
    // The record code boxes over a table of benefactors (or cashiers): key, name expression, list kind.
    void lookUpCodes(const char* table, const char* key, const QString& name, int listKind);
    // Text boxes that take digits only, at most `length` characters.
    void digitBoxes(std::initializer_list<int> boxes, int length);
    // The street box offers the chosen region's streets only; without a region the focus goes back
    // to the region box, or to its row's tick box while the row is off.
    void streetsOfRegion(int regionSelect, int streetSelect, int regionCheck);

    // The date boxes `from` start at `first`, the boxes `to` at today.
    void startDates(std::initializer_list<int> from, const QString& first, std::initializer_list<int> to);
    // The rows of the office's extra text and code fields take their captions from the settings,
    // and the sort list gets an item for each caption that is set, numbered on from its items.
    void extraFields(int textCheck, const QString& textCaption, int codeCheck, const QString& codeCaption,
                     QComboBox* sorts);
    // Switches every row off, its controls following.
    void switchRowsOff();
    // Enter down the rows in their order, then through `after` (the last leads nowhere); Enter in
    // a control given to stayOnEnter keeps the focus there.
    void setEnterSteps(const QList<QWidget*>& after);
    // Enter after `from` goes straight to `to`, past the rows between.
    void jumpEnter(QWidget* from, QWidget* to) { m_jumps->insert(from, to); }
    // Enter in `at` keeps the focus there, given before or after the steps are set.
    void stayOnEnter(QWidget* at) { m_stays->insert(at); }
    // The form's parts top to bottom: the rows, the lists (caption and list), any rows of buttons,
    // and the buttons at the foot.
    QVBoxLayout* layOut(const QList<QPair<QString, QComboBox*>>& lists, const QList<QList<QPushButton*>>& buttonRows,
                        const QList<QPushButton*>& foot);

    const QList<ReportRow>& rows() const { return m_rows; }
    // Prints the layout over the rows of `source` whose `keyColumn` is above 0, in `sort` order,
    // under the window's title; `keepWindow` as ReportRequest has it.
    void printRows(const QString& layout, const QString& source, const QString& keyColumn, const QStringList& sort,
                   bool keepWindow = false);

    // Builds the report registered under `key` and shows it modally over this one, running
    // `opened` before it shows and `closed` once it is closed; false when there is no such report.
    bool showReport(const QString& key, const std::function<void()>& opened = {}, const std::function<void()>& closed = {});

private:
    CriterionRow criterion(const ReportRow& row) const;
    // The street box being entered: limited to the chosen region's streets (false), or, with no
    // region chosen, refused and the focus sent back to the region (true).
    bool streetRefused();
    QWidget* input(RowControl control, int index) const;
    QVariant valueOf(RowControl control, int index) const;

    ControlArray<QLabel>& fromLabels() { return m_frames.isEmpty() ? SkinLabel1 : lbl_AZ; }
    ControlArray<QLabel>& toLabels() { return m_frames.isEmpty() ? SkinLabel2 : lbl_TA; }

    QList<ReportRow> m_rows;
    QList<RowFrame> m_frames;
    // Shared with the Enter steps, which a control's last event may still reach while the form
    // is being torn down.
    std::shared_ptr<QHash<const QWidget*, QWidget*>> m_jumps = std::make_shared<QHash<const QWidget*, QWidget*>>();
    std::shared_ptr<QSet<const QWidget*>> m_stays = std::make_shared<QSet<const QWidget*>>();
    int m_regionSelect = -1;
    int m_streetSelect = -1;
    int m_regionCheck = -1;
};

// A detail report a hub opens: its button's index and caption, and its window's key.
struct DetailReport {
    int index;
    const char* caption;
    const char* key;
};

// What a hub prints, for the program's registry of layouts: the hub's key, the population it
// lists, its own layouts and the detail reports it opens over that population.
struct HubLayouts {
    const char* key;
    qint16 population;
    QStringList layouts;
    std::span<const DetailReport> details;
};

// The controls a hub has beside its rows' own, by index: the look-up boxes, the region whose
// streets the street box offers, the archive and gender lists of two rows, and the sort and
// layout lists under the rows. The places are those of the hubs over the general benefactors.
struct HubControls {
    std::span<const LookupTable> selects;
    int regionSelect = 2;
    int streetSelect = 3;
    int regionCheck = 4;
    int archiveCombo = 0;
    int genderCombo = 1;
    int sortCombo = 2;
    int layoutCombo = 3;
};

class ReportHub : public ReportForm {
    Q_OBJECT
public:
    ControlArray<QPushButton> cmdReport{"cmdReport"};

public Q_SLOTS:
    void cmdReport_Click(int Index);
    // Runs the layout the layout list chooses: run mode 1 for its first item.
    void cmdSelect_Click();

protected:
    ReportHub(QWidget* parent, const QString& name, const QString& caption, QList<ReportRow> rows,
              std::span<const DetailReport> details, qint16 population);

    // Makes the rows and the controls of `controls`, and fills the lists.
    void setUpHub(const HubControls& controls, const QStringList& archive, const QStringList& sorts,
                  const QStringList& layouts);
    // The sort and layout lists under their captions, the detail buttons, then `foot`; Enter goes
    // from the sort list through the layout list to "تائيد".
    void layOutHub(const QString& sortCaption, const QString& layoutCaption, const QList<QPushButton*>& foot, QSize size);

    // Called before the hub's list is made for a detail report.
    virtual void beforeDetail() {}
    QList<QPushButton*> detailButtons() const;

private:
    std::span<const DetailReport> m_details;
    qint16 m_population;
    int m_sortCombo = -1;
    int m_layoutCombo = -1;
};

// A hub with one chart button, run as mode -1, and its own order of the list.
class ChartedHub : public ReportHub {
    Q_OBJECT
public:
    QPushButton* cmdChart = nullptr;

    // The columns the list is sorted by, as the sort list chooses.
    virtual QStringList sortColumns() const = 0;

public Q_SLOTS:
    void cmdChart_Click();

protected:
    using ReportHub::ReportHub;

    void createChartButton();
};
