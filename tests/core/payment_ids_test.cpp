/*
 * Compares the SQL text returned by the payment-id builders with literal strings, character by
 * character. Called with true, a builder gives the bare expression; called with false, it puts a
 * comma in front and the alias Payment_ID_Meli behind, ready to follow other columns in a select
 * list.
 */
#include "core/payment_ids.h"

#include <gtest/gtest.h>

namespace {

// The column texts, trailing blanks included: lists, reports and views compare and join them.
TEST(PaymentIds, ColumnTexts)
{
    struct Case {
        QString built, expected;
    };
    // The prefix brings its own dot and is put straight before a column name: "K." turns Mobile
    // into K.Mobile, and an empty prefix leaves Mobile. Constants such as 0 or '' take no prefix.
    const QString k = QStringLiteral("K.");
    const Case cases[] = {
        {MDL_PayId_Velmar(false, k), QStringLiteral(",PaymentId_Meli(10,K.Mobile,K.Tel)  as Payment_ID_Meli ")},
        {MDL_PayId_Velmar_M(true, {}), QStringLiteral("PaymentId_Meli(11,Mobile,Tel)")},
        {MDL_PayId_Kind(QStringLiteral("Noe_Pay"), false, {}), QStringLiteral(",PaymentId_Meli(Noe_Pay,Mobile,Tel)  as Payment_ID_Meli ")},
        {MDL_PayId_Kind(QStringLiteral("10"), true, k), QStringLiteral("PaymentId_Meli(10,K.Mobile,K.Tel) ")},
        {MDL_PayId_Ghabz(true, {}), QStringLiteral("PaymentId_Meli(12,ID_K_MG,0)")},
        {MDL_PayId_Taj(true, QStringLiteral("KT_Marasem.")), QStringLiteral("PaymentId_Meli(14,KT_Marasem.Code_TJ,0) ")},
        {MDL_PayId_SMS(true, {}), QStringLiteral("PaymentId_Meli(17,Code_S,0) ")},
        {MDL_PayId_MH(true, {}), QStringLiteral("PaymentId_Meli(18,Code_MH,0)  ")},
        {MDL_PayId_MH(false, k), QStringLiteral(",PaymentId_Meli(18,K.Code_MH,0)   as Payment_ID_Meli ")},
        {MDL_PayId_None(true, k), QStringLiteral("'' ")},
        {MDL_PayId_None(false, k), QStringLiteral(",''  as Payment_ID_Meli ")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.built, c.expected);
}

}
