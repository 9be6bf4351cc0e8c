// The placeholders of a message text ("@NAME", "@PRICE", ...) and the one routine that fills
// them, shared by the transaction messages and the bulk message window. Stored texts and
// templates keep their placeholders; they are filled only when a message is built.
#pragma once

#include <QList>
#include <QString>
#include <QVariant>

namespace SmsPlaceholder {
inline const QString Onvan = QStringLiteral("@ONVAN");
inline const QString Code = QStringLiteral("@CODE");
inline const QString Ghabz = QStringLiteral("@GHABZ");
inline const QString Babat = QStringLiteral("@BABAT");
inline const QString Date = QStringLiteral("@DATE");
inline const QString Price = QStringLiteral("@PRICE");
inline const QString Name = QStringLiteral("@NAME");
inline const QString Tel = QStringLiteral("@TEL");
inline const QString Sum = QStringLiteral("@SUM");
inline const QString Add = QStringLiteral("@ADD");
inline const QString PayMeli = QStringLiteral("@PAY_MELI");
}

struct SmsPlaceholderValue {
    QString placeholder;
    QString value;
};

// Replaces every occurrence of each placeholder, exactly and case-sensitively, one placeholder
// after the other in the order given: a value put in by an earlier placeholder that holds a
// later one ("@NAME" in a description) has that one replaced as well.
QString MdlSMS_Fill_Placeholders(QString text, const QList<SmsPlaceholderValue>& values);

// A column value as a message shows it: a database null as the empty text, anything else as its
// text.
QString MdlSMS_Placeholder_Text(const QVariant& value);
// An amount as a message shows it: plain digits for a whole amount (no separators, no ".0"), a
// decimal point only when there is a fraction; a null as the empty text. PostgreSQL's NUMERIC,
// which arrives as text, reads the same.
QString MdlSMS_Amount_Text(const QVariant& value);
