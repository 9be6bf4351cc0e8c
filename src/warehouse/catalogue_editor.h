// What the catalogue editors share: the in-use rule of the three kinds of rows, the rights of a
// save, the exact-length check of a code, and the dialog of a row under a fixed prefix (a group
// under its store or parent group, goods under their group) that stays open after a save for the
// next sibling, with the next own code proposed at the same width.
#pragma once

#include "core/named_controls.h"
#include "core/read_stamp.h"
#include "forms_common/dialog_form.h"

#include <functional>

class QLayout;
class QLineEdit;

namespace CatalogueTexts {
extern const QString TooShort;
extern const QString InUse;
extern const QString Locked;
}

enum class CatalogueRow { Store, Group, Goods };

// Whether other rows still name the row: groups its store, subgroups and goods its group, note
// lines its goods. Deleting it would leave them pointing at nothing; changing its own code would
// leave the codes below it beginning with the old one.
bool MDL_Catalogue_In_Use(CatalogueRow row, qint64 key, const QString& code);

// New needs the add right, a change (`key` above 0) the edit right; the rights service says why not.
bool MDL_Catalogue_May_Save(qint64 key);

// A code of other than exactly `length` characters (blanks trimmed) is refused with the message
// and the box takes the focus.
bool MDL_Check_Code_Length(QLineEdit* box, int length);

// The next own code among a parent's children: the largest one plus 1 at the same width ("05"
// gives "06"); empty for the first child and past the width's largest number.
QString MDL_Next_Own_Code(const QString& largest, int width);

// A group or goods item under a fixed prefix: TxTHM shows the prefix, TxT(0) takes the own code.
// Save checks the rights and the code's length first, then the editor's own fields and whether
// its own code may change, writes, and begins the next sibling.
class CatalogueChildEditor : public DialogForm {
    Q_OBJECT
public:
    QLineEdit* TxTHM = nullptr;          // the prefix
    ControlArray<QLineEdit> TxT{"TxT"};  // 0 own code, then the editor's own boxes
    QPushButton* cmdSave = nullptr;

    qint64 currentKey() const { return m_key; }
    // Called after every save, so the browser lists the level again.
    std::function<void()> saved;

public Q_SLOTS:
    void CmdSave_Click();

protected:
    CatalogueChildEditor(QWidget* parent, const QString& name, int ownLength);

    // The prefix box and the own-code box, made first so that they come first in Tab order.
    void createCodeBoxes();
    // The caption, the prefix, and the key the editor opens on (0: a new row, proposed a code).
    void openOn(const QString& caption, const QString& prefix, qint64 key);
    // The fields above Save and Exit, the window sized.
    void placeFields(QLayout* fields, int width, int height);
    int ownLength() const { return m_ownLength; }
    QString prefix() const;
    QString ownCode() const;

    // The largest own code among the prefix's children (read on Con_H), for the proposal.
    virtual QString largestSibling() const = 0;
    // The editor's own fields, in its order; the first that fails has said why.
    virtual bool checkInput() = 0;
    // Whether the own code of the row opened may not change (rows below it name it).
    virtual bool ownCodeLocked() const { return false; }
    // Writes the row of `key` (0: a new one) over the row as m_read names it: Changed when
    // another workstation changed or removed it meanwhile, Failed when refused (reported).
    virtual WriteResult writeRow(qint64 key) = 0;
    // The row of the current key shown again as stored, and m_read taken anew.
    virtual void showStored() = 0;

    // What was read of the row opened.
    ReadStamp m_read;

private:
    QString Max_Code() const;

    int m_ownLength = 0;
    qint64 m_key = 0;
};
