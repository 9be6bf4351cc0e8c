// SMS of the record-list window: the mobile number of the chosen row's party, checked for the
// form of a mobile number, goes to the SMS window in its instant mode.
#include "core/msgbox.h"
#include "lists/list_services.h"
#include "lists/list_window.h"

#include <QPushButton>

namespace {
namespace ListSmsTexts {
const QString BadNumber = QStringLiteral("شماره همراه نا معتبر است");
}

constexpr int MobileLength = 11;
}

bool MDL_Mobile_Valid(const QString& number)
{
    return number.size() == MobileLength && number.startsWith(QLatin1String("09"));
}

QString frm_Z_SH::smsNumber(const ListSms& sms, double code) const
{
    if (sms.number)
        return sms.number(const_cast<frm_Z_SH&>(*this), qint64(code));
    if (sms.numberColumn >= 0)
        return cellText(gridCurrentRow(), sms.numberColumn);
    if (sms.lookupTable.isEmpty())
        return {};
    const QString lookup = QStringLiteral("SELECT Mobile FROM ") + sms.lookupTable + QStringLiteral(" WHERE ")
                           + sms.lookupKey + QStringLiteral(" = ?");
    return MDL_Find_Data(connection(), lookup, {keyText(code).toLongLong()}).toString();
}

void frm_Z_SH::cmdSMS_Click()
{
    if (!m_definition || !m_definition->sms || !onRecord() || cmdSMS->isHidden() || !cmdSMS->isEnabled())
        return;
    if (!chosenStillListed())
        return;
    const ListSms& sms = *m_definition->sms;
    const double code = currentNumber(sms.codeColumn);
    const QString number = smsNumber(sms, code);
    if (!MDL_Mobile_Valid(number)) {
        MDL_Msgbox(ListSmsTexts::BadNumber, MsgKind::Notice);
        return;
    }
    if (listServices().showInstantSms)
        listServices().showInstantSms(this, number, code, sms.audience, sms.amount);
}
