// What the general and the participating benefactor editors share: the person (code, names,
// title, dates, telephones, address, job, e-mail, birthday, group, recruiter, description), the
// two extra fields the settings caption, the defaults button and the columns behind them. Each
// window adds its own fields and says where the shared ones sit in its control arrays.
#pragma once

#include "documents/record_editor.h"

#include <optional>

class QComboBox;
class QGroupBox;
class QLabel;
class QVBoxLayout;
class Z_Add;
class Z_Date;
class Z_Groh;
class Z_Select;

// The items of a benefactor's title list (Jens 1 to 3): woman, man, management.
const QStringList& MDL_Gender_Items();

// Where a benefactor window keeps the shared fields, and the columns they fill.
struct BenefactorShape {
    EditedRecord record;
    const char* nameColumn;
    const char* familyColumn;
    QString codeLabel;
    int secondAddressBox;     // TxT index
    int recruiterSelect;      // Z_Select index
    int extraSelect;          // Z_Select index of the extra code
    int extraTextLabel;       // SkinLabel1 index of the extra text's caption
    const char* extraTextColumn;
    const char* extraCodeColumn;
    const char* extraCodeTable;
    const char* extraCodeName;
    const QString* extraCodeCaption;  // the setting that captions the extra code (empty: not in use)
    const QString* extraTextCaption;  // the same for the extra text
};

class BenefactorEditor : public RecordEditor {
    Q_OBJECT
public:
    ControlArray<QComboBox> Combox{"Combox"};    // 0: title
    ControlArray<::Z_Date> Z_Date{"Z_Date"};     // 0: start, 1: end, 2: birthday
    ControlArray<::Z_Add> Z_Add{"Z_Add"};        // 0: address
    ControlArray<::Z_Select> Z_Select{"Z_Select"};
    ::Z_Groh* Z_Groh1 = nullptr;  // the group
    QPushButton* cmdSNew = nullptr;

    // The extra fields are in use while their settings caption them.
    bool extraCodeInUse() const { return !m_shape.extraCodeCaption->trimmed().isEmpty(); }
    bool extraTextInUse() const { return !m_shape.extraTextCaption->isEmpty(); }

public Q_SLOTS:
    // The defaults: title "2 - آقا", entry 1 of the look-ups, region 1 street 1, group 1.
    void cmdSNew_Click();

protected:
    BenefactorEditor(BenefactorShape shape, qint32* handOver, QWidget* parent);

    // Builds the shared controls; the window makes its own ones after this.
    void createSharedControls();
    // Binds a look-up box to its code table.
    ::Z_Select* createSelect(int index, const char* table, const char* key, const char* name, const QString& caption);
    // The window's layout: the shared rows around the window's own (`lookupRows`, one row each,
    // and `pledge`, a frame or nullptr); `addressRow` holds the address and what sits beside it.
    void layOut(const QList<QWidget*>& addressRow, const QList<QList<QWidget*>>& lookupRows, QWidget* pledge);
    // A caption and its field side by side, as one widget.
    QWidget* labelled(const QString& caption, QWidget* field);
    QWidget* labelledEmail();
    QWidget* labelledBirthday();

    // The shared fields' parts of the required chain, in their order.
    bool checkPerson();
    bool checkLookups(const QList<QWidget*>& ordered);
    bool checkExtraCode();
    // A birthday typed after today, or a day the calendar lacks, is a mistyped one: refused,
    // never stored; the mark of a birthday nobody gave is taken. One the record holds and the
    // clerk left alone is saved as it is, whatever it says.
    bool checkBirthday();

    void readShared(const Recordset& rs);
    // Shows the birthday a record holds or is given, and keeps it to write back as it is until
    // the clerk types one.
    void showBirthday(const QVariant& stored);
    void writeShared(Recordset& rs);
    // A new record has no stored birthday to keep.
    void newCleared() override;
    // The defaults of the look-ups the window adds itself.
    virtual void windowDefaults() {}

    // The Enter steps of the shared fields up to the address, and from `from` (the field before
    // the extra fields) on.
    QList<EnterStep> leadingSteps(QWidget* afterAddress);
    QList<EnterStep> extraSteps(QWidget* from);

    const BenefactorShape& shape() const { return m_shape; }
    QLabel* extraTextLabel = nullptr;

private:
    // The birthday a row holds (or a new row is given), written back as it was until the clerk
    // types into the box: a day the box cannot show (the 30th of Esfand of a common year other
    // than the mark of a birthday nobody gave) or no birthday at all would otherwise be rewritten
    // by any save of the record. A day typed is the clerk's even where it is the one the box
    // showed: the mark typed is the mark, the 29th typed over it a birthday given.
    struct KeptBirthday {
        QVariant stored;
        QString shown;
        bool typedInto;
    };
    // Whether the clerk typed into the box since the birthday was kept, or the box shows another
    // day; with none kept (a new general benefactor, on today's date) what it shows is the clerk's.
    bool birthdayTyped() const;
    QVariant birthdayToWrite();

    BenefactorShape m_shape;
    std::optional<KeptBirthday> m_birthday;
};
