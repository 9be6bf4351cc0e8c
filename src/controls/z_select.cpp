#include "controls/z_select.h"

#include "forms_common/code_picker.h"

#include <QLabel>
#include <QPointer>

namespace {
constexpr int MaxDigits = 7;
}

Z_Select::Z_Select(QWidget* parent)
    : LookupBox(MaxDigits, parent)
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

void Z_Select::setZ_SQL_Plus(const QString& condition)
{
    m_sqlPlus = condition;
    propertyChanged("z_SQL_Plus");
}

void Z_Select::setZ_Con(const QString& key)
{
    m_conKey = key;
    propertyChanged("z_Con");
}

QList<InputControl::Setting> Z_Select::settings()
{
    QList<Setting> all = leadingSettings();
    all << Setting{"z_SQL_Plus", QString(), [this] { return QVariant(m_sqlPlus); },
                   [this](const QVariant& v) { m_sqlPlus = v.toString(); }}
        << Setting{"z_Con", QStringLiteral("Con_H"), [this] { return QVariant(m_conKey); },
                   [this](const QVariant& v) { m_conKey = v.toString(); }};
    return all;
}

void Z_Select::settingsRead()
{
    m_connection = MDL_Connection_Of_Key(m_conKey);
}

Connection& Z_Select::connection() const
{
    return m_connection ? *m_connection : MDL_Unbound_Connection();
}

QString Z_Select::nameStatement(QVariantList& params, qint64 code) const
{
    params = {code};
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
    table.zCon = m_connection;
    Sel_ID = 0;
    QPointer<Z_Select> guarded(this);
    if (MDL_Pick_Code(table, window()) && guarded) {
        showCode(QString::number(Sel_ID));
        raise("Selected");
    }
    Sel_ID = 0;
}
