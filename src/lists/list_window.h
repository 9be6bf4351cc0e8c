// frm_Z_SH, the record-list window: one window for every list number. It shows the rows of its
// list definition (list_definition.h) in a grid that reads as it goes, narrows them with the
// quick filter, the opener's filter, the archive box, the row limit and the advanced search, and
// acts on the chosen row: New and Edit through the registered editors, Delete, Archive and
// Re-activate, Print, SMS, the follow-up buttons, and the pick that hands a key to its caller.
#pragma once

#include "controls/z_date.h"
#include "controls/z_grid_group.h"
#include "core/named_controls.h"
#include "forms_common/form.h"
#include "core/read_stamp.h"
#include "lists/list_definition.h"
#include "lists/list_query.h"

#include <QPointer>
#include <QVariant>
#include <array>
#include <optional>

class Connection;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;
class frm_Z_SH;
class frm_Z_SH_Find;
struct ReportRequest;

// Opens the window of the list modally over the active window. In pick mode it returns the key
// picked (0 when the window closed without one), an empty value when the user may not open the
// list and outside pick mode. A non-zero `showSave` shows the Save button; `filter` narrows the
// list as its opener asks (a payments list to one order). A number without a definition opens
// nothing (its message is shown).
QVariant MDL_Open_List(QWidget* owner, int listNumber, bool pick = false, qint64 showSave = 0,
                       const ListFilter& filter = {});

// The statement that deletes (or takes back a step of) a record of the list: one "?" for the key.
// Delete runs it only where the record still holds what its row showed (frm_Z_SH::holdAsShown).
QString MDL_List_Delete_Statement(const ListDefinition& list);
// " AND EXISTS (...)": the record of the key ("?") still meets the list's conditions and is active;
// empty for a list without either. Tested on the key alone, it holds only for a record held first.
QString MDL_List_Shown_Condition(const ListDefinition& list);
// A number has the form of a mobile number: 11 characters beginning with "09".
bool MDL_Mobile_Valid(const QString& number);

// A button of the list window's bar that most lists keep hidden. It is made the first time
// anything reaches it through this handle (which reads as the button's pointer), so that a list
// that never shows it does not build it; until then the window counts it as hidden.
class ListBarButton {
public:
    ListBarButton(frm_Z_SH* window, int slot)
        : m_window(window)
        , m_slot(slot)
    {
    }
    QPushButton* get() const;
    // The button once made; nullptr before.
    QPushButton* existing() const;
    QPushButton* operator->() const { return get(); }
    operator QPushButton*() const { return get(); }

private:
    frm_Z_SH* m_window;
    int m_slot;
};

class frm_Z_SH : public Form {
    Q_OBJECT
public:
    frm_Z_SH(int listNumber, bool pick, const ListFilter& filter, QWidget* parent = nullptr);
    ~frm_Z_SH() override;

    // Set by the opener before the window loads.
    qint32 NoeForm = 0;
    ListFilter SQL_Filter;
    bool IS_Select = false;

    // The search fields of the last fill (entry i of Combox(0) is field i), the key of the
    // current row, and the condition of the advanced search.
    QList<Search_Column> List_Cols;
    double Code_Sel = 0;
    ListFilter SQL_Find;

    QLabel* lblFind = nullptr;
    ControlArray<QComboBox> Combox{"Combox"};  // 0 search field, 1 row limit, 2 print kind
    ControlArray<QLineEdit> TxT{"TxT"};        // 0 quick-filter text
    ControlArray<QCheckBox> CheBox{"CheBox"};  // 0 archive box
    // Only where the definition asks for the date box.
    QLabel* lblDate = nullptr;
    ControlArray<::Z_Date> Z_Date{"Z_Date"};    // 0 the date the pledge states are recorded with
    QPushButton* cmdFind = nullptr;
    QPushButton* cmd_Find_P = nullptr;
    QToolButton* Picture1 = nullptr;
    QToolButton* cmd_MSHPrint = nullptr;
    zGridGroup* zGridGroup1 = nullptr;
    QTableView* MSH = nullptr;
    QFrame* Frame1 = nullptr;
    QPushButton* cmdNew = nullptr;
    QPushButton* cmdEdit = nullptr;
    ListBarButton cmdActive{this, int(ListButton::Active)};
    ListBarButton cmdBGN{this, int(ListButton::BGN)};
    QPushButton* cmdDelete = nullptr;
    ListBarButton cmdTahghigh{this, int(ListButton::Tahghigh)};
    ListBarButton cmdPrint{this, int(ListButton::Print)};
    ListBarButton cmdPeyvast{this, int(ListButton::Peyvast)};
    ListBarButton cmdDiabet{this, int(ListButton::Diabet)};
    ListBarButton cmdSMS{this, int(ListButton::SMS)};
    ListBarButton cmdSave{this, SaveSlot};
    ListBarButton cmdSelect{this, SelectSlot};
    QLabel* lblPrint = nullptr;
    QPushButton* cmdExit = nullptr;

    // The list's definition; nullptr for a number without one.
    const ListDefinition* definition() const { return m_definition; }
    Connection& connection() const;
    // The button (made when it was not yet).
    QPushButton* button(ListButton which);

    // The grid in the grid control's terms: row 0 is the header, data rows from 1. While the
    // user has grouped the rows, group rows are rows too; they show no record.
    int gridRowCount() const;     // the header included; the database counts the rows
    bool hasDataRows() const;
    int gridCurrentRow() const;   // -1 when no row is current
    void setGridCurrentRow(int row);
    QString cellText(int row, int column) const;
    // The record of the current row, from 1 in the order the statement gave the rows; -1 when
    // the current row shows none (no row, a group row). What acts on "the chosen record" needs one.
    int currentRecord() const;
    bool onRecord() const { return currentRecord() >= 1; }
    // Makes the row showing the record current (a group folded over it stays folded: nothing then).
    void setCurrentRecord(int record);
    // A column of the current record: its value, and the number its text reads as (empty and 0
    // without a current record).
    QVariant currentValue(int column) const;
    double currentNumber(int column) const;
    // A key as the statements and questions write it: whole, without separators.
    static QString keyText(double key);
    // Code_Sel from the current row.
    void refreshCodeSel();

    // The window's caption ("حذف و اصلاح " and the list's title), what the log records.
    QString listCaption() const { return windowTitle(); }

    // The state of the query as the filters and the archive box make it.
    bool showsArchive() const;

public Q_SLOTS:
    void SMA(bool Is_Refresh);
    void cmdPrint_Click();
    void CmdSave_Click();
    void cmdSelect_Click();
    void cmdSMS_Click();
    void cmdExit_Click();
    void cmdNew_Click();
    void cmdEdit_Click();
    void cmdDelete_Click();
    void cmdBGN_Click();
    void cmdActive_Click();
    void cmdFind_Click();
    void cmd_Find_P_Click();
    void cmdDiabet_Click();
    void cmdPeyvast_Click();
    void cmdTahghigh_Click();
    void Picture1_Click();
    void cmd_MSHPrint_Click();
    void CheBox_Click(int Index);
    // The row-limit choice: g_TOP_Select becomes the chosen number and the list refills.
    void rowLimitChosen(int index);

protected:
    bool Form_KeyDown(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class ListBarButton;
    // The bar's buttons in their order: those of ListButton, then Save and Select.
    enum BarSlot : int { SaveSlot = int(ListButton::SMS) + 1, SelectSlot, BarSlots };

    void createControls();
    void createButtons();
    void layOut();
    void load();
    void applySettings();
    void fill();
    void layOutColumns();
    void showArchiveButtons();
    QPushButton* barButton(int slot);
    // Shows or hides a bar button; one not made yet is made only to be shown.
    void showBarButton(const ListBarButton& button, bool visible);
    // Enables a bar button; one not made yet takes the state when it is made.
    void enableBarButton(int slot, bool enabled);
    void keepPlace(int remembered);
    void watchCurrentRow();
    void gridEnter();
    bool editorAvailable(bool forNew) const;
    void openEditor(qint32 key, bool isNew);
    void runFollowUp(ListButton which);
    QString deleteDescription(const QString& key) const;
    // What the chosen row shows: the values of MDL_List_Shown_Columns as the list read them.
    QVariantList shownValues() const;
    // Inside the unit of Delete or re-activation: holds the record of `key` for the unit, then
    // reads its row again with the statement of the last fill. Written while a row of it still
    // reads as `shown`; Changed when the record changed, left the list or went meanwhile; Failed
    // when a statement failed (reported).
    WriteResult holdAsShown(qint64 key, const QVariantList& shown);
    // Brings the record of `key` back to active in one unit, only while it still reads as `shown`;
    // says so when it changed meanwhile, and fills the list again unless a statement failed.
    void reactivateAsShown(qint64 key, const QVariantList& shown);
    // Inside the unit: the rows the record takes along as `read` when Delete was chosen, held
    // until the unit ends; Changed when another workstation changed, added or removed one.
    WriteResult takenAlongAsRead(qint64 key, const QList<QVariantList>& read);
    bool deleteLevelAllowed(const QString& key) const;
    // Inside Delete's unit: whether a table of `namedBy` still names the record; nullopt when a
    // read failed (reported).
    std::optional<bool> namedElsewhere(qint64 key);
    // The chosen row's record is still in the list as the last fill read it; otherwise says so and
    // fills the list again. Print and SMS act only on a record that is still there.
    bool chosenStillListed();
    ReportRequest printRequest(qint64 key, const std::optional<QString>& text) const;
    // The chosen print kind can print: it prints in a way of its own, or its layout is found.
    bool printAvailable() const;
    SmsParty smsParty(const ListSms& sms) const;

    const ListDefinition* m_definition = nullptr;
    // A definition with a shape hook is read through its shaped copy, made again at every fill.
    const ListDefinition* m_base = nullptr;
    std::optional<ListDefinition> m_shaped;
    // The definition and the state of the last fill: what the rows in the grid were read with.
    std::optional<ListDefinition> m_filledWith;
    ListQueryState m_filledState;
    QPointer<frm_Z_SH_Find> m_find;
    std::array<QPushButton*, BarSlots> m_bar{};
    std::array<std::optional<bool>, BarSlots> m_barEnabled{};
};
