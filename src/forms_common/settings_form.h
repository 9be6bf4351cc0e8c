// The windows that show one settings row and save it: an office's general settings
// (Frm_K_Setting), the texts of its printed receipt (frm_KM_Setting), its transaction messages
// (frm_SMS_Setting_K), the print settings (frm_K_C_Setting), the organisation's name
// (frmTSetting). Each names its boxes and the row's columns; the reading and writing of the row,
// Save (check, write, close) and Exit are here.
#pragma once

#include "core/settings_row.h"
#include "forms_common/dialog_form.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <functional>

class QPushButton;
class Recordset;

// A box of the window and the column of the settings row it shows.
struct SettingsBox {
    SettingsBox(QWidget* shown, QString stored, bool trim = false)
        : box(shown)
        , column(std::move(stored))
        , trimmed(trim)
    {
    }

    QWidget* box = nullptr;  // a QLineEdit, a QPlainTextEdit, or a QCheckBox (1 ticked, 0 not)
    QString column;          // from code only
    bool trimmed = false;    // a text stored without surrounding blanks
};

enum class SettingsRead { Failed, Missing, Loaded };

// Fills the boxes from the row of `table` whose `keyColumn` holds `key`; a column holding NULL
// shows as an empty box or an empty tick. `more` (when given) reads the row's other columns
// (pictures) after the boxes. When the row could not be read (reported through the central
// error handler) or is not there the boxes are left as they are; a window must not save over a
// row it failed to read.
SettingsRead MDL_Load_Settings_Boxes(Connection& con, const QString& table, const QString& keyColumn, const QVariant& key,
                                     const QList<SettingsBox>& boxes,
                                     const std::function<void(const Recordset&)>& more = {});

// The boxes' values as the row keeps them (texts through MDL_Stored_Letters, ticks as 1 or 0),
// for MDL_Save_Settings_Row.
QList<ColumnValue> MDL_Settings_Box_Values(const QList<SettingsBox>& boxes);

class SettingsForm : public DialogForm {
    Q_OBJECT
public:
    QPushButton* cmdSave = nullptr;

public Q_SLOTS:
    // Checks the boxes, saves and closes the window once saved.
    void CmdSave_Click();

protected:
    // Names the window; the window then makes its boxes and buttons, lays them out and calls
    // Form_Load().
    SettingsForm(QWidget* parent, const QString& name, const QString& caption);
    // Makes Save and Exit, after the boxes, so that Tab reaches them last.
    void createButtons();

    // What must hold before a save (a required box); true by default.
    virtual bool readyToSave() { return true; }
    // Writes the row (the window's S_Data); true when saved.
    virtual bool saveSettings() = 0;

    // MDL_Load_Settings_Boxes, remembering a row that could not be read. `alsoWritten` are the
    // columns the window shows and writes besides its boxes (pictures): compared as read with them.
    void readSettings(const QString& table, const QString& keyColumn, const QVariant& key, const QList<SettingsBox>& boxes,
                      const std::function<void(const Recordset&)>& more = {}, const QStringList& alsoWritten = {});
    // After a failed read, says that nothing can be saved and answers true: a save would write
    // the empty boxes over what is stored. The window's S_Data asks it first.
    bool refuseUnread();
    // MDL_Save_Settings_Row over the row as readSettings read it: a row another workstation
    // changed (in the boxes' columns) or added meanwhile is not written over; the window says so
    // and shows the row as stored. True when written.
    bool saveSettingsRow(const QString& table, const QString& keyColumn, const QVariant& key,
                         const QList<ColumnValue>& values);
    // The write alone, for a unit of work with more in it: after the unit, a Changed is told and
    // what the unit read is read again (tellChangedMeanwhile() when the row is all it read).
    WriteResult writeSettingsRow(const QString& table, const QString& keyColumn, const QVariant& key,
                                 const QList<ColumnValue>& values);
    void tellChangedMeanwhile();

    // The stored row could not be read (reported when it was).
    bool m_readFailed = false;

private:
    ReadStamp m_read;                 // the written columns as read; nothing when there was no row
    std::function<void()> m_readAgain;  // the last readSettings
};
