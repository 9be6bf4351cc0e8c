/*
 * Builds the SQL text of PaymentId_Meli calls from a constant table with one row per record kind.
 * The public builders make the bare call, and asColumn decides whether it becomes a further column
 * of a SELECT list.
 */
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

// MDL_PayId uses the enum value as the index, so the rows must stand in the order of PayKind.
constexpr PayKindRow Rows[] = {
    {PayKind::Velmar, 10, "Mobile", "Tel", ") "},
    {PayKind::Velmar_M, 11, "Mobile", "Tel", ")"},
    {PayKind::Ghabz, 12, "ID_K_MG", nullptr, ")"},
    {PayKind::Bedehi, 13, "Code_B", nullptr, ") "},
    {PayKind::Taj, 14, "Code_TJ", nullptr, ") "},
    {PayKind::BB, 15, "Code_BB", nullptr, ") "},
    {PayKind::Khadamat, 16, "Code_KTH", nullptr, ") "},
    {PayKind::SMS, 17, "Code_S", nullptr, ") "},
    {PayKind::MH, 18, "Code_MH", nullptr, ")  "},
};

QString asColumn(const QString& expression, bool bare)
{
    if (bare)
        return expression;
    return QStringLiteral(",") + expression + QStringLiteral(" as Payment_ID_Meli ");
}

}

QString MDL_PayId(PayKind kind, bool bare, const QString& prefix)
{
    // Velmar with prefix "K." gives PaymentId_Meli(10,K.Mobile,K.Tel); Ghabz with an empty prefix
    // has no second column and gives PaymentId_Meli(12,ID_K_MG,0).
    const PayKindRow& row = Rows[int(kind)];
    QString call = QStringLiteral("PaymentId_Meli(") + QString::number(row.number) + QLatin1Char(',') + prefix
                   + QLatin1String(row.first) + QLatin1Char(',');
    call += row.second ? prefix + QLatin1String(row.second) : QStringLiteral("0");
    call += QLatin1String(row.tail);
    return asColumn(call, bare);
}

QString MDL_PayId_Kind(const QString& kind, bool bare, const QString& prefix)
{
    // The kind goes in as it stands, without the prefix: a column that needs an alias must bring
    // its own.
    return asColumn(QStringLiteral("PaymentId_Meli(") + kind + QLatin1Char(',') + prefix + QStringLiteral("Mobile,")
                        + prefix + QStringLiteral("Tel) "),
                    bare);
}

QString MDL_PayId_None(bool bare, const QString& prefix)
{
    Q_UNUSED(prefix);
    return asColumn(QStringLiteral("'' "), bare);
}

static_assert(std::size(Rows) == int(PayKind::MH) + 1, "one row per kind, in the order of PayKind");
