#include "core/payment_ids.h"

#include <iterator>

namespace {

struct PayKindRow {
    PayKind kind;
    int number;          // PaymentId_Meli's first argument
    const char* first;   // the code column
    const char* second;  // the column used when the code is empty; nullptr: 0
    const char* tail;    // the text after the call's last argument, blanks as the views have them
};

constexpr PayKindRow Rows[] = {
    {PayKind::Velmar, 10, "Mobile", "Tel", ") "},
    {PayKind::Velmar_M, 11, "Mobile", "Tel", ")"},
    {PayKind::Ghabz, 12, "ID_K_MG", nullptr, ")"},
    {PayKind::Bedehi, 13, "Code_B", nullptr, ") "},
    {PayKind::Taj, 14, "Code_TJ", nullptr, ") "},
    {PayKind::BB, 15, "Code_BB", nullptr, ") "},
    {PayKind::Khadamat, 16, "Code_KTH", nullptr, ") "},
};

}

QString MDL_PayId(PayKind kind, bool bare, const QString& prefix)
{
    const PayKindRow& row = Rows[int(kind)];
    QString call = QStringLiteral("PaymentId_Meli(") + QString::number(row.number) + QLatin1Char(',') + prefix
                   + QLatin1String(row.first) + QLatin1Char(',');
    call += row.second ? prefix + QLatin1String(row.second) : QStringLiteral("0");
    call += QLatin1String(row.tail);
    if (bare)
        return call;
    return QStringLiteral(",") + call + QStringLiteral(" as Payment_ID_Meli ");
}

static_assert(std::size(Rows) == int(PayKind::Khadamat) + 1, "one row per kind, in the order of PayKind");
