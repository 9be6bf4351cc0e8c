/*
 * Edits one general benefactor in K_Velmar on top of BenefactorEditor. generalShape tells the base
 * which columns and control indexes to use, and the constructor arranges the shared controls and
 * joins their Enter steps. For saving, the class supplies the required checks and a question when
 * another row has the same name, telephone or mobile. Reading and writing are handed straight to
 * the shared code.
 */
#include "benefactors/frm_k_velmar.h"

#include "controls/z_add.h"
#include "controls/z_date.h"
#include "controls/z_groh.h"
#include "controls/z_select.h"
#include "core/data_helpers.h"
#include "core/globals.h"
#include "core/msgbox.h"
#include "core/party_names.h"
#include "db/person_name.h"
#include "forms_common/edit_keys.h"
#include "forms_common/input_helpers.h"

#include <QLineEdit>
#include <QPushButton>
#include <limits>

namespace {
namespace FrmKVelmarTexts {
const QString Caption = QStringLiteral("تعريف ولمارين");
const QString Code = QStringLiteral(":كد شناسه ولمار");
const QString Found = QStringLiteral("مشخصات ورودي شما قبلا وارد شده است، آيا مايل به ادامه ذخيره هستيد؟");
const QString EntryCode = QStringLiteral("كد ولمار: ");
const QString EntryName = QStringLiteral(" نام ولمار: ");
const QString EntryTel = QStringLiteral(" تلفن: ");
const QString LineBreak = QStringLiteral("\r\n");
}

// Positions in Z_Select, TxT and Z_Date. They are plain enums so that they convert to the int
// indexes the shape and the arrays expect; BirthDate has to match the shared birthday box.
enum Select { Job = 0, Extra = 1, Recruiter = 2 };
enum Box { Telephone = 3, Mobile = 5, Email = 6, Description = 7, SecondAddress = 9 };
enum DateBox { BirthDate = 2 };

// The two captions are passed as addresses of the global settings, not as copies, so whether an
// extra field is in use follows the setting's current text.
BenefactorShape generalShape()
{
    return {
        .record = {"K_Velmar", "Code_K", std::numeric_limits<qint32>::max(), FrmKVelmarTexts::Caption},
        .nameColumn = "Name_K",
        .familyColumn = "Fame_K",
        .codeLabel = FrmKVelmarTexts::Code,
        .secondAddressBox = SecondAddress,
        .recruiterSelect = Recruiter,
        .extraSelect = Extra,
        .extraTextLabel = 11,
        .extraTextColumn = "K_SM1",
        .extraCodeColumn = "ID_K_X1",
        .extraCodeTable = "K_X1",
        .extraCodeName = "Name_K_X1",
        .extraCodeCaption = &g_SX1,
        .extraTextCaption = &g_SXM1,
    };
}

}

frm_K_Velmar::frm_K_Velmar(QWidget* parent)
    : BenefactorEditor(generalShape(), &g_Edit_K_Velmar, parent)
{
    setObjectName(QStringLiteral("frm_K_Velmar"));
    // Must precede layOut and the Enter steps, which take the control pointers as they are at that
    // moment.
    createSharedControls();
    // The two inner lists are one row each; nullptr means this window has no pledge frame.
    layOut({Z_Add[0]},
           {{Z_Select[Job], labelledEmail(), labelledBirthday()},
            {Z_Groh1, Z_Select[Recruiter]}},
           nullptr);
    // Wraps a fixed target; the pointer is captured by value, so the control has to exist already.
    const auto to = [](QWidget* next) { return [next] { return next; }; };
    // The shared steps lead up to the second address, this window's own go from there through job,
    // e-mail, birthday, group and recruiter to the description, and the shared extra steps
    // continue from that box.
    QList<EnterStep> steps = leadingSteps(TxT[SecondAddress]);
    steps << EnterStep{TxT[SecondAddress], to(Z_Select[Job])} << EnterStep{Z_Select[Job], to(TxT[Email])}
          << EnterStep{TxT[Email], to(Z_Date[BirthDate])} << EnterStep{Z_Date[BirthDate], to(Z_Groh1)}
          << EnterStep{Z_Groh1, to(Z_Select[Recruiter])} << EnterStep{Z_Select[Recruiter], to(TxT[Description])};
    steps << extraSteps(TxT[Description]);
    setEnterChain(steps);
    openRecord();
}

// The first failing check ends the chain. Group and recruiter are passed as look-ups to check; the
// job is not among them.
bool frm_K_Velmar::checkInput()
{
    return checkPerson() && checkLookups({Z_Groh1, Z_Select[Recruiter]}) && checkBirthday() && checkExtraCode();
}

// The full name is compared as every name is joined, so that an organisation (no first name) is
// found too; telephone and mobile only when they hold a number above 0. Every value is bound.
bool frm_K_Velmar::findDuplicates(QString& entries)
{
    // False means the query failed; true with empty `entries` means no match, and confirmSave
    // relies on the difference.
    entries.clear();
    const QString fullName = MDL_Name_Text({MDL_Box_Text(TxT[1]), MDL_Box_Text(TxT[2])});
    // The bracket opened here encloses all the Or conditions. Without it the exclusion of the
    // current code would bind only to the name, and the record would find itself by its own
    // telephone.
    QString sql = QStringLiteral("Select * From K_Velmar Where Code_K <> ? And (") + MDL_General_Name({})
                  + QStringLiteral(" = ?");
    // Values must follow the order of the question marks: with only a mobile given, the list is
    // code, name, mobile.
    QVariantList params{currentCode(), fullName};
    // An empty or zero number is left out, or it would match others whose telephone is just as
    // empty.
    if (MDL_Val(TxT[Telephone]->text()) > 0) {
        sql += QStringLiteral(" Or Tel = ?");
        params << TxT[Telephone]->text();
    }
    if (MDL_Val(TxT[Mobile]->text()) > 0) {
        sql += QStringLiteral(" Or Mobile = ?");
        params << TxT[Mobile]->text();
    }
    sql += QStringLiteral(") Order By Code_K");
    Recordset rs;
    if (!MDL_Open_Recordset(rs, Con_H, sql, RecordsetMode::Read, params))
        return false;
    const auto text = [&rs](const char* column) { return MDL_Null_To_Empty(rs.value(QLatin1String(column))).toString(); };
    // Each match adds two lines, code and name, then telephone and mobile.
    for (; !rs.eof(); rs.moveNext()) {
        entries += FrmKVelmarTexts::EntryCode + text("Code_K") + FrmKVelmarTexts::EntryName
                   + MDL_Name_Text({text("Name_K"), text("Fame_K")}) + FrmKVelmarTexts::LineBreak + FrmKVelmarTexts::EntryTel
                   + text("Tel") + QLatin1Char('-') + text("Mobile") + FrmKVelmarTexts::LineBreak;
    }
    return true;
}

// Saves without asking when nothing matches and gives up when the search fails; otherwise only a
// Yes to the listed entries lets the save go on.
bool frm_K_Velmar::confirmSave()
{
    QString entries;
    if (!findDuplicates(entries))
        return false;
    if (entries.isEmpty())
        return true;
    return MDL_Msgbox(FrmKVelmarTexts::Found + FrmKVelmarTexts::LineBreak + entries, MsgKind::WarningQuestion, windowTitle())
           == MsgAnswer::Yes;
}

// The window has no columns of its own, so the shared fields are the whole row here and in
// writeRow.
void frm_K_Velmar::readRow(const Recordset& rs)
{
    readShared(rs);
}

void frm_K_Velmar::writeRow(Recordset& rs)
{
    writeShared(rs);
}
