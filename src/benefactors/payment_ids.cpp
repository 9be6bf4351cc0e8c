/*
 * Builds SQL text only and runs nothing. Each public function gives call its kind number, from 10
 * to 16, and its column names, and payIdColumn then returns that call bare or as a further column
 * with its alias.
 */
#include "benefactors/payment_ids.h"

namespace {

QString payIdColumn(bool bare, const QString& call)
{
    if (bare)
        return call;
    return QStringLiteral(",") + call + QStringLiteral(" as Payment_ID_Meli ");
}

QString call(int kind, const QString& prefix, const char* first, const char* second, const char* tail)
{
    // The number is filled in before the prefix is appended, so a percent sign in the prefix is
    // not taken for a placeholder. A kind with a single column passes 0 as the last argument: kind
    // 12 with prefix "g." gives PaymentId_Meli(12,g.ID_K_MG,0).
    QString text = QStringLiteral("PaymentId_Meli(%1,").arg(kind) + prefix + QLatin1String(first) + QLatin1Char(',');
    if (second)
        text += prefix + QLatin1String(second);
    else
        text += QLatin1Char('0');
    return text + QLatin1String(tail);
}

}

QString MDL_PayId_Velmar(bool bare, const QString& prefix)
{
    return payIdColumn(bare, call(10, prefix, "Mobile", "Tel", ") "));
}

QString MDL_PayId_Velmar_M(bool bare, const QString& prefix)
{
    return payIdColumn(bare, call(11, prefix, "Mobile", "Tel", ")"));
}

QString MDL_PayId_Ghabz(bool bare, const QString& prefix)
{
    return payIdColumn(bare, call(12, prefix, "ID_K_MG", nullptr, ")"));
}

QString MDL_PayId_Bedehi(bool bare, const QString& prefix)
{
    return payIdColumn(bare, call(13, prefix, "Code_B", nullptr, ") "));
}

QString MDL_PayId_Taj(bool bare, const QString& prefix)
{
    return payIdColumn(bare, call(14, prefix, "Code_TJ", nullptr, ") "));
}

QString MDL_PayId_BB(bool bare, const QString& prefix)
{
    return payIdColumn(bare, call(15, prefix, "Code_BB", nullptr, ") "));
}

QString MDL_PayId_Khadamat(bool bare, const QString& prefix)
{
    return payIdColumn(bare, call(16, prefix, "Code_KTH", nullptr, ") "));
}
