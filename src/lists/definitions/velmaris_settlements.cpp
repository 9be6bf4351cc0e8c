// The sums collectors hand in to a cashier's fund (62), and the outcome of a pledge that the
// state buttons of the pledge list record.
#include "core/connection.h"
#include "core/globals.h"
#include "core/msgbox.h"
#include "core/read_stamp.h"
#include "forms_common/edit_keys.h"
#include "lists/definitions/definitions.h"
#include "lists/definitions/velmaris_common.h"
#include "receipt_common/commitments.h"
#include "shell/users.h"

// Definitions are written with designated initializers; the members they leave out are meant empty.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {

using Velmaris::rowNumber;

namespace VelmarisSettlementsTexts {
const QString Confirm = QStringLiteral("عمليات انجام شود؟");
const QString Title = QStringLiteral("اعلام وضعيت قبوض");
}

// The accounting link's mark of a pledge it has sent and archived.
constexpr qint64 SentToAccounting = 3;

// List 62: the collector settlements, active ones only.
ListDefinition collectorSettlements()
{
    ListDefinition list;
    list.number = 62;
    list.caption = "دريافت وجه از تحصيلدار";
    // Nothing prints for a settlement: the print button is shown, never enabled.
    list.buttons = {{ListButton::Print, true}};
    list.columns = {
        {"BS.Code_BS", {}, 0, Key},
        {"BS.Matn", "توضيحات", 0.2},
        {Velmaris::cashierName("S"), "صندوقدار", 0.1},
        {"BS.SN_BS", "شماره فيش", 0.13, NumberFont},
        {"BS.Price", "مبلغ", 0.09, Amount},
        {"BS.Date_BS", "تاريخ", 0.1, NumberFont},
        {"KS.Name_KT", "نام تحصيلدار", 0.18, Bold},
        {"BS.Code_KT", "كد تحصيلدار", 0.07, NumberFont},
        {"BS.Code_BS", "رسيد", 0.05, NumberFont},
        rowNumber(0.05),
    };
    list.fontColumns = 3;
    list.from = "B_Tasvie BS INNER JOIN K_Tahsildar KS ON BS.Code_KT = KS.Code_KT "
                "INNER JOIN B_Kelvash S ON BS.Code_SN = S.Code_SN LEFT JOIN KN_X1 ON BS.ID_KN_X1 = KN_X1.ID_KN_X1";
    list.status = "BS.BGN";
    list.orderBy = "BS.Code_BS";
    list.search = {
        {"BS.Code_BS", "شماره رسيد", true},
        {"BS.Code_KT", "كد تحصيلدار", true},
        {"BS.SN_BS", "شماره فيش"},
        {"KS.Name_KT", "نام تحصيلدار"},
        {"BS.Date_BS", "تاريخ"},
        {"BS.Price", "مبلغ", true},
        {Velmaris::cashierName("S"), "صندوقدار"},
        {"BS.Matn", "توضيحات"},
        Velmaris::cashExtraSearch(),
    };
    list.table = "B_Tasvie";
    list.key = "Code_BS";
    list.editor = {.form = "frm_B_Tasvie", .key = &g_Edit_B_Tasvie};
    list.remove = ListDelete{.prefix = " رسيد شماره "};
    return list;
}

}  // namespace

// The state and its date are bound values. A pledge the accounting link has sent keeps its mark:
// it is refused before the question. The statement names the state read before the question, so
// a pledge another workstation marked (or sent) while the question waited is left as it is and
// the list is filled again.
bool MdlZSH_Velmaris_SetBedehiStatus(qint64 code, qint16 state, const QString& date)
{
    if (!MDL_Can_Edit())
        return false;
    Recordset rs;
    if (!MDL_Open_Recordset(rs, Con_H, QStringLiteral("SELECT BGN FROM K_Bedehi WHERE Code_B = ?"), RecordsetMode::Read, {code}))
        return false;
    if (!rs.eof() && rs.value(0).toLongLong() == SentToAccounting) {
        MDL_Msgbox(CommitmentTexts::Posted, MsgKind::Notice, VelmarisSettlementsTexts::Title);
        return false;
    }
    ReadStamp read;
    read.take(rs, {QStringLiteral("BGN")});
    if (MDL_Msgbox(VelmarisSettlementsTexts::Confirm, MsgKind::Question, VelmarisSettlementsTexts::Title) != MsgAnswer::Yes)
        return false;
    const WriteResult written = MDL_Write_As_Read(
        Con_H, QStringLiteral("UPDATE K_Bedehi SET BGN = ?, Date_V = ? WHERE Code_B = ? AND BGN <> ?"),
        {state, date, code, SentToAccounting}, read);
    // A pledge there was none of when asked (an empty list) has nothing to be told about.
    if (written == WriteResult::Changed && read.isTaken())
        MDL_Tell_Changed_Meanwhile(nullptr);
    return written != WriteResult::Failed;
}

QList<ListDefinition> MdlZSH_Velmaris_Settlements()
{
    return {collectorSettlements()};
}
