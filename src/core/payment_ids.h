// Column builders for the bank payment identifier of each record kind that can be paid at a
// bank. Each gives SQL text for a SELECT list: a call of PaymentId_Meli with the kind's number
// and the record's columns, every column name preceded by `prefix` (a table alias with its dot,
// or empty). With `bare` the text is the call alone; without it, a comma, the call and the alias
// " as Payment_ID_Meli ", ready to follow another column.
#pragma once

#include <QString>

// The record kinds, each with its number and columns in one table (payment_ids.cpp).
enum class PayKind { Velmar, Velmar_M, Ghabz, Bedehi, Taj, BB, Khadamat, SMS, MH };

QString MDL_PayId(PayKind kind, bool bare, const QString& prefix);

// A record with Mobile and Tel whose kind is given as SQL text: a number ("10") or a column
// that holds the kind per row ("Noe_Pay").
QString MDL_PayId_Kind(const QString& kind, bool bare, const QString& prefix);
// No identifier: an empty text column, whatever the prefix.
QString MDL_PayId_None(bool bare, const QString& prefix);

// The builders by the names the lists call them.
inline QString MDL_PayId_Velmar(bool bare, const QString& prefix) { return MDL_PayId(PayKind::Velmar, bare, prefix); }
inline QString MDL_PayId_Velmar_M(bool bare, const QString& prefix) { return MDL_PayId(PayKind::Velmar_M, bare, prefix); }
inline QString MDL_PayId_Ghabz(bool bare, const QString& prefix) { return MDL_PayId(PayKind::Ghabz, bare, prefix); }
inline QString MDL_PayId_Bedehi(bool bare, const QString& prefix) { return MDL_PayId(PayKind::Bedehi, bare, prefix); }
inline QString MDL_PayId_Taj(bool bare, const QString& prefix) { return MDL_PayId(PayKind::Taj, bare, prefix); }
inline QString MDL_PayId_BB(bool bare, const QString& prefix) { return MDL_PayId(PayKind::BB, bare, prefix); }
inline QString MDL_PayId_Khadamat(bool bare, const QString& prefix) { return MDL_PayId(PayKind::Khadamat, bare, prefix); }
inline QString MDL_PayId_SMS(bool bare, const QString& prefix) { return MDL_PayId(PayKind::SMS, bare, prefix); }
inline QString MDL_PayId_MH(bool bare, const QString& prefix) { return MDL_PayId(PayKind::MH, bare, prefix); }
