/*
 * Keeps one set of callbacks for the whole program and wraps five of them so that callers need not
 * test whether one is installed.
 */
#include "forms_common/service_hooks.h"

ServiceHooks& serviceHooks()
{
    static ServiceHooks hooks;
    return hooks;
}

namespace {

bool granted(const std::function<bool()>& right)
{
    // Calling an empty std::function throws, so it is tested first, and a right without a routine
    // counts as refused.
    return right && right();
}

}

bool MDL_Service_Can_Add()
{
    return granted(serviceHooks().canAdd);
}

bool MDL_Service_Can_Edit()
{
    return granted(serviceHooks().canEdit);
}

bool MDL_Service_Can_Delete()
{
    return granted(serviceHooks().canDelete);
}

void MDL_Service_Log(qint32 kind, const QVariant& code, const QString& text)
{
    if (serviceHooks().logOperation)
        serviceHooks().logOperation(kind, code, text);
}

void MDL_Service_Send_Transaction_Sms(QWidget* owner, qint64 receiptCode, const QString& text,
                                      double amount, const QString& date, qint64 partyCode, qint32 kind)
{
    if (serviceHooks().sendTransactionSms)
        serviceHooks().sendTransactionSms(owner, receiptCode, text, amount, date, partyCode, kind);
}
