// What the common form services and the input controls use of the subsystems above them: the
// current user's rights and the operation log (the shell), the record-list window in pick mode
// (the record lists), the goods finder (the warehouse) and the editors of the code tables that
// have windows of their own (the one-table definition editor, the SMS template editor). Each
// subsystem installs its routine when the modules are wired. Until then a right is refused,
// nothing is logged and a window that does not exist yet is not offered.
#pragma once

#include <QString>
#include <QVariant>
#include <functional>

// Kinds of an operation-log row (User_Opr.Noe_SU).
namespace OperationKind {
constexpr qint32 Login = 0;
constexpr qint32 Exit = 1;
constexpr qint32 Report = 2;  // written by other members of the suite
constexpr qint32 Delete = 3;
constexpr qint32 SaveNew = 4;
constexpr qint32 SaveExisting = 5;
}

class QDialog;
class QWidget;
struct CodeTableRow;

struct ServiceHooks {
    // MDL_Can_Add, MDL_Can_Edit, MDL_Can_Delete: the right, its refusal shown when missing.
    std::function<bool()> canAdd;
    std::function<bool()> canEdit;
    std::function<bool()> canDelete;
    // MDL_Log_Operation(kind, code, text).
    std::function<void(qint32 kind, const QVariant& code, const QString& text)> logOperation;
    // MDL_Open_List in pick mode, without a Save button and filter: the number chosen, 0 when
    // none, an empty value when the user may not open the list.
    std::function<QVariant(QWidget* owner, qint32 listNumber)> pickFromList;
    // MDL_Anbar_FindKala: true when goods were chosen, with their code and key written back;
    // `finderWindow` picks the goods finder rather than the level browser.
    std::function<bool(QWidget* owner, QString& code, QVariant& goodsKey, bool finderWindow)> findGoods;
    // The one-table definition editor frm_Z_Noe for a row of K_SetK, K_SetN, M_SetK or M_SetN.
    std::function<QDialog*(const CodeTableRow& row, QWidget* owner)> noeEditor;
    // The SMS template editor frm_SMS_Template; it reads Sel_Edit_ID itself.
    std::function<QDialog*(QWidget* owner)> templateEditor;
    // MdlSMS_SendTransactionSms: the message after a saved transaction (receipt code, description,
    // amount, date text, party code, kind), opening the prefilled send window when one applies.
    // The amount may carry a fraction (a price times a weight).
    std::function<void(QWidget* owner, qint64 receiptCode, const QString& text, double amount,
                       const QString& date, qint64 partyCode, qint32 kind)> sendTransactionSms;
};
ServiceHooks& serviceHooks();

// The hooks above, each answering as an empty hook does.
bool MDL_Service_Can_Add();
bool MDL_Service_Can_Edit();
bool MDL_Service_Can_Delete();
void MDL_Service_Log(qint32 kind, const QVariant& code, const QString& text);
void MDL_Service_Send_Transaction_Sms(QWidget* owner, qint64 receiptCode, const QString& text,
                                      double amount, const QString& date, qint64 partyCode, qint32 kind);
