/*
 * Looks up the name of a typed record number through Con_H and lets a pick list, supplied by a
 * service hook, fill the number in. The z_Noe setting only chooses which list opens, while z_BGN
 * only narrows the name lookup.
 */
#include "controls/z_sh.h"

#include "core/connection.h"
#include "forms_common/service_hooks.h"

#include <QPointer>
#include <QToolButton>

Z_SH::Z_SH(QWidget* parent)
    : LookupBox(MaxDigits, parent)
{
    offerFinder();
}

void Z_SH::offerFinder()
{
    CmdFindB->setEnabled(bool(serviceHooks().pickFromList));
}

void Z_SH::showEvent(QShowEvent* event)
{
    // Asked again at each showing, since the hook may have been set after the control was built.
    offerFinder();
    LookupBox::showEvent(event);
}

double Z_SH::z_ID() const
{
    return double(codeValue());
}

void Z_SH::setZ_ID(double number)
{
    // Fixed notation without decimals: 12345678901 stays in digits instead of turning into an
    // exponent form.
    showCode(QString::number(number, 'f', 0));
    propertyChanged("z_ID");
}

QList<InputControl::Setting> Z_SH::settings()
{
    QList<Setting> all = leadingSettings();
    all << Setting{"z_Noe", 0, [this] { return QVariant(m_listNumber); },
                   [this](const QVariant& v) { m_listNumber = v.toInt(); }}
        << Setting{"z_BGN", 1, [this] { return QVariant(int(m_status)); },
                   [this](const QVariant& v) { m_status = qint16(v.toInt()); }};
    return all;
}

Connection& Z_SH::connection() const
{
    return Con_H;
}

// The number is compared as a 64-bit one: a number typed beyond a 32-bit key column finds
// nothing rather than failing the statement.
QString Z_SH::nameStatement(QVariantList& params, qint64 code) const
{
    params = {code};
    QString sql = QStringLiteral("Select ") + z_Name_Name() + QStringLiteral(" From ") + z_Filde_Name()
                  + QStringLiteral(" Where  ") + z_ID_Name() + QStringLiteral(" = CAST(? AS BIGINT)");
    // Zero is a status like another and is filtered on; only a negative one drops the condition.
    // The status is appended after the code, in the order of the question marks.
    if (m_status >= 0) {
        sql += QStringLiteral(" AND BGN = ?");
        params << int(m_status);
    }
    return sql;
}

void Z_SH::runFinder()
{
    const auto& pick = serviceHooks().pickFromList;
    if (!pick)
        return;
    // The control may be destroyed while the pick is open, so it is checked before any member is
    // touched. An invalid or non-positive choice leaves the present number as it is.
    QPointer<Z_SH> guarded(this);
    const QVariant chosen = pick(window(), m_listNumber);
    if (!guarded || !chosen.isValid() || chosen.toLongLong() <= 0)
        return;
    showCode(QString::number(chosen.toLongLong()));
    raise("Selected");
}
