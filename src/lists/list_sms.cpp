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

// Looks at the length and the first two characters only: 09 with nine more characters passes, a
// number in another form does not.
bool MDL_Mobile_Valid(const QString& number)
{
    return number.size() == MobileLength && number.startsWith(QLatin1String("09"));
}

// Uses the first source the list offers: a function for the whole party, one for the number, a
// grid column, then a table looked up by the code. With none of them the number stays empty and
// cmdSMS_Click refuses it.
SmsParty frm_Z_SH::smsParty(const ListSms& sms) const
{
    // The list's functions take a window they may change, while this method is const.
    auto& list = const_cast<frm_Z_SH&>(*this);
    if (sms.party)
        return sms.party(list);
    SmsParty party{{}, currentNumber(sms.codeColumn), sms.audience};
    if (sms.number) {
        party.number = sms.number(list, qint64(party.code));
    } else if (sms.numberColumn >= 0) {
        party.number = cellText(gridCurrentRow(), sms.numberColumn);
    } else if (!sms.lookupTable.isEmpty()) {
        const QString lookup = QStringLiteral("SELECT Mobile FROM ") + sms.lookupTable + QStringLiteral(" WHERE ")
                               + sms.lookupKey + QStringLiteral(" = ?");
        party.number = MDL_Find_Data(connection(), lookup, {keyText(party.code).toLongLong()}).toString();
    }
    return party;
}

void frm_Z_SH::cmdSMS_Click()
{
    if (!m_definition || !m_definition->sms || !onRecord() || cmdSMS->isHidden() || !cmdSMS->isEnabled())
        return;
    // Checked before the row's values are used; if the record is gone, the user has been told and
    // the list refilled by now.
    if (!chosenStillListed())
        return;
    const ListSms& sms = *m_definition->sms;
    const SmsParty party = smsParty(sms);
    if (!MDL_Mobile_Valid(party.number)) {
        MDL_Msgbox(ListSmsTexts::BadNumber, MsgKind::Notice);
        return;
    }
    if (listServices().showInstantSms)
        listServices().showInstantSms(this, party.number, party.code, party.audience, sms.amount);
}
