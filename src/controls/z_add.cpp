/*
 * Turns a region code and a street code into names and an address key by querying AD_Mantaghe and
 * AD_Koche. Codes that are typed, picked, passed to z_Fill or found from a key all end in lookUp,
 * which writes the names. Those names then act as the state of the control: z_ID stays empty
 * without a street name, and the street finder does not open without a region name.
 */
#include "controls/z_add.h"

#include "core/data_helpers.h"
#include "forms_common/code_picker.h"

#include <QPointer>

namespace {

namespace ZAddTexts {
const QString RegionLabel = QStringLiteral(":منطقه");
const QString StreetLabel = QStringLiteral(":خيابان");
const QString Region = QStringLiteral("منطقه");
const QString Street = QStringLiteral("خيابان");
}

constexpr int CodeLength = 5;
constexpr int FreeTextLength = 200;

}

Z_Add::Z_Add(QWidget* parent)
    : TwoPartBox({ZAddTexts::RegionLabel, ZAddTexts::StreetLabel}, {CodeLength, CodeLength}, {1, 1}, true, parent)
{
    TxT[FreeText]->setMaxLength(FreeTextLength);
    // Binds the default connection at once, so queries have one even before any settings are read.
    settingsRead();
}

qint64 Z_Add::code(int part) const
{
    return MDL_Part_Value(TxT[part]->text().trimmed());
}

QString Z_Add::freeText() const
{
    return TxT[FreeText]->text().trimmed();
}

void Z_Add::setFreeText(const QString& text)
{
    TxT[FreeText]->setText(text);
    propertyChanged("Z_Add");
}

QVariant Z_Add::z_ID() const
{
    if (TxTHesab[Street]->text().isEmpty())
        return {};
    // Nothing is cached: each read queries again with the codes now in the boxes.
    return MDL_Find_Data(connection(), QStringLiteral("Select ID_AKx From AD_Koche Where ID_AM = ? AND ID_AK = ?"),
                         {code(Region), code(Street)});
}

void Z_Add::setZ_ID(const QVariant& key)
{
    if (!key.isValid() || key.isNull() || key.toString().isEmpty()) {
        Clear();
    } else {
        QVariant street;
        const QVariant region = MDL_Find_DualData(
            connection(), QStringLiteral("Select ID_AM,ID_AK From AD_Koche Where ID_AKx = ?"), {key}, &street);
        TxT[Region]->setText(region.isValid() ? region.toString() : QString());
        TxT[Street]->setText(region.isValid() ? street.toString() : QString());
        // Both codes are in their boxes before this point because the street query reads the
        // region box too. For a key without a row both are empty, and the look-ups clear the
        // names.
        lookUp(Region);
        lookUp(Street);
    }
    propertyChanged("z_ID");
}

// A 0 does not stay on show: z_Fill(12, 0) writes "0" for the street, and lookUp then empties that
// part while region 12 keeps its name.
void Z_Add::z_Fill(qint32 ID_M, qint32 ID_K)
{
    TxT[Region]->setText(QString::number(ID_M));
    TxT[Street]->setText(QString::number(ID_K));
    lookUp(Region);
    lookUp(Street);
}

// A code of 0 (or none) empties its part; a code that has no row leaves the name empty.
// Changing the region does not look the street up again.
void Z_Add::lookUp(int part)
{
    // The free text has no name box, and index 2 would run past the two entries of TxTHesab.
    if (part == FreeText)
        return;
    if (code(part) == 0) {
        TxT[part]->clear();
        TxTHesab[part]->clear();
        return;
    }
    const QVariant name =
        part == Region
            ? MDL_Find_Data(connection(), QStringLiteral("Select Name_AM From AD_Mantaghe Where ID_AM = ?"),
                            {code(Region)})
            : MDL_Find_Data(connection(), QStringLiteral("Select Name_AK From AD_Koche Where ID_AM = ? AND ID_AK = ?"),
                            {code(Region), code(Street)});
    TxTHesab[part]->setText(name.toString());
}

void Z_Add::enterPressed(int box)
{
    if (box == FreeText) {
        // Raised without checking the codes, so a handler can find z_ID empty.
        raise("Selected");
        return;
    }
    if (TxT[box]->text().isEmpty())
        runFinder(box);
    else
        TxT[box + 1]->setFocus(Qt::OtherFocusReason);
}

void Z_Add::runFinder(int part)
{
    // A street is picked within the region shown.
    if (part == Street && TxTHesab[Region]->text().isEmpty())
        return;
    CodeTableRow table;
    table.me_Caption = part == Region ? ZAddTexts::Region : ZAddTexts::Street;
    table.Name_Fild = part == Region ? QStringLiteral("AD_Mantaghe") : QStringLiteral("AD_Koche");
    table.Name_ID = part == Region ? QStringLiteral("ID_AM") : QStringLiteral("ID_AK");
    table.Name_Name = part == Region ? QStringLiteral("Name_AM") : QStringLiteral("Name_AK");
    if (part == Street) {
        table.ID_AM = qint32(code(Region));
        // The one placeholder here takes the one value in SQL_Plus_Params; change the two
        // together.
        table.SQL_Plus = QStringLiteral(" And ID_AM = ?");
        table.SQL_Plus_Params = {code(Region)};
    }
    table.zCon = m_connectionKey.bound;
    // The control may be destroyed while the picker is open, so the guard is tested before any
    // member is touched again.
    QPointer<Z_Add> guarded(this);
    if (!MDL_Pick_Code(table, window()) || !guarded)
        return;
    TxT[part]->setText(QString::number(Sel_ID));
    lookUp(part);
    // The name is looked up before the focus moves on: a picked region leads to the street box, a
    // picked street to the free text.
    TxT[part + 1]->setFocus(Qt::OtherFocusReason);
}

QList<InputControl::Setting> Z_Add::settings()
{
    QList<Setting> all = leadingSettings();
    all << connectionKeySetting(m_connectionKey);
    return all;
}
