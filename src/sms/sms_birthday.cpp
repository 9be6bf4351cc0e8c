/*
 * Runs the greeting in two rounds, general and then participating: count today's birthdays, ask,
 * and on Yes build the audience and open the bulk message window over it. Only an answer other
 * than Yes in the general round cancels the participating one; a count of zero or a reported
 * failure lets it go on.
 */
#include "sms/sms_birthday.h"

#include "core/globals.h"
#include "core/msgbox.h"
#include "sms/frm_sms.h"
#include "sms/sms_audience.h"
#include "sql/amount_words.h"

namespace {

namespace SmsBirthdayTexts {
const QString Title = QStringLiteral("ارسال تبريك تولد");
const QString Opening = QStringLiteral("امروز سالگرد تولد ");
const QString General = QStringLiteral(" نفر از ولمارين عمومي شماست آيا مايل به ارسال پيام تبريك براي آنها هستيد؟");
const QString Participating = QStringLiteral(" نفر از ولمارين مشاركتي شماست آيا مايل به ارسال پيام تبريك براي آنها هستيد؟");
const QString MessageTitle = QStringLiteral("تبريك سالگرد تولد");
}

constexpr qint32 GeneralAudience = 10;
constexpr qint32 ParticipatingAudience = 11;

// Skipped stands for every outcome but a refusal, even a round whose window was shown.
enum class Greeting { Skipped, Declined };

// Offers the greeting to one kind of benefactor: Declined when the user said anything but Yes.
Greeting greet(QWidget* main, bool participating)
{
    const std::optional<qint64> count = MdlSMS_Birthday_Count(participating, g_Today);
    if (!count || *count <= 0)
        return Greeting::Skipped;
    const QString question = SmsBirthdayTexts::Opening + MDL_Amount_Words(*count, QString()).trimmed()
                             + (participating ? SmsBirthdayTexts::Participating : SmsBirthdayTexts::General);
    if (MDL_Msgbox(question, MsgKind::Question, SmsBirthdayTexts::Title) != MsgAnswer::Yes)
        return Greeting::Declined;
    // Building replaces the workstation's audience, so it waits for the Yes and comes right before
    // the window; after a failed build no window opens.
    if (MdlSMS_Build_Audience(MdlSMS_Birthday_Audience(participating, g_Today)))
        MdlSMS_ShowBulkSms(main, participating ? ParticipatingAudience : GeneralAudience, false, SmsBirthdayTexts::MessageTitle);
    return Greeting::Skipped;
}

}

bool MDL_Birthday_SMS(QWidget* main)
{
    if (greet(main, false) == Greeting::Declined)
        return false;
    greet(main, true);
    return false;
}
