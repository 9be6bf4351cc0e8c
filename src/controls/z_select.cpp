/*
 * Looks up a name by code in a table the host describes through property values, with an optional
 * extra condition. That condition and its bound values form a pair, used alike by the name lookup
 * and the picker.
 */
#include "controls/z_select.h"

#include "forms_common/code_picker.h"

#include <QLabel>
#include <QPointer>

namespace {
constexpr int SelectMaxDigits = 7;
}

Z_Select::Z_Select(QWidget* parent)
    : LookupBox(SelectMaxDigits, parent)
{
    settingsRead();
}

qint32 Z_Select::z_ID() const
{
    return qint32(qMin<qint64>(codeValue(), std::numeric_limits<qint32>::max()));
}

void Z_Select::setZ_ID(qint32 code)
{
    showCode(QString::number(code));
    propertyChanged("z_ID");
}

void Z_Select::setZ_SQL_Plus(const QString& condition, const QVariantList& values)
{
    // Set before the condition, so whatever reacts to the property change finds values that match
    // it.
    m_sqlPlusValues = values;
    storeProperty(m_sqlPlus, condition, "z_SQL_Plus");
}

QList<InputControl::Setting> Z_Select::settings()
{
    QList<Setting> all = leadingSettings();
    all << Setting{"z_SQL_Plus", QString(), [this] { return QVariant(m_sqlPlus); },
                   [this](const QVariant& v) {
                       m_sqlPlus = v.toString();
                       // The setting carries only text; values bound for an earlier condition
                       // would no longer fit its placeholders.
                       m_sqlPlusValues.clear();
                   }}
        << connectionKeySetting(m_connectionKey);
    return all;
}

QString Z_Select::nameStatement(QVariantList& params, qint64 code) const
{
    // The code binds to the first placeholder, the extra values to those in the condition, in
    // order. The condition follows the "?" directly, so it must start with its own space and
    // operator, as in " And X = ?".
    params = QVariantList{code} + m_sqlPlusValues;
    return QStringLiteral("Select ") + z_Name_Name() + QStringLiteral(" From ") + z_Filde_Name()
           + QStringLiteral(" Where ") + z_ID_Name() + QStringLiteral(" = ?") + m_sqlPlus;
}

void Z_Select::runFinder()
{
    CodeTableRow table;
    table.Name_Fild = z_Filde_Name();
    table.Name_ID = z_ID_Name();
    table.me_Caption = z_Caption().remove(QLatin1Char(':'));
    table.Name_Name = z_Name_Name();
    table.SQL_Plus = m_sqlPlus;
    table.SQL_Plus_Params = m_sqlPlusValues;
    table.zCon = m_connectionKey.bound;
    // The shared Sel_ID is zeroed before and after picking, so no earlier choice is taken for this
    // one and none is left behind.
    Sel_ID = 0;
    QPointer<Z_Select> guarded(this);
    if (MDL_Pick_Code(table, window()) && guarded) {
        showCode(QString::number(Sel_ID));
        raise("Selected");
    }
    Sel_ID = 0;
}
