// What a QVariant holds as SQL sees it: the one place that says which Qt types are whole numbers,
// which are real numbers and which are bytes.
#pragma once

#include <QVariant>

enum class ValueKind { Null, Integer, Real, Bytes, Text };

// The kind of a value of the type `typeId` that is not NULL.
inline ValueKind MDL_Type_Kind(int typeId)
{
    switch (typeId) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Bool:
        return ValueKind::Integer;
    case QMetaType::Double:
    case QMetaType::Float:
        return ValueKind::Real;
    case QMetaType::QByteArray:
        return ValueKind::Bytes;
    default:
        return ValueKind::Text;
    }
}

// A value of a whole-number type read where it is held (values are read by the thousand); any
// other kind goes through Qt's conversion.
inline qint64 MDL_Whole_Value(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int: return *static_cast<const int*>(value.constData());
    case QMetaType::UInt: return *static_cast<const uint*>(value.constData());
    case QMetaType::LongLong: return *static_cast<const qlonglong*>(value.constData());
    case QMetaType::ULongLong: return qint64(*static_cast<const qulonglong*>(value.constData()));
    case QMetaType::Short: return *static_cast<const short*>(value.constData());
    case QMetaType::UShort: return *static_cast<const ushort*>(value.constData());
    default: return value.toLongLong();
    }
}

inline ValueKind MDL_Value_Kind(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return ValueKind::Null;
    return MDL_Type_Kind(value.typeId());
}

// A value the database gave as a number: of a whole-number type, or of any number type (never
// a null).
inline bool MDL_Is_Integer_Value(const QVariant& value)
{
    return MDL_Value_Kind(value) == ValueKind::Integer;
}

inline bool MDL_Is_Number_Value(const QVariant& value)
{
    const ValueKind kind = MDL_Value_Kind(value);
    return kind == ValueKind::Integer || kind == ValueKind::Real;
}

// What Qt's drivers bind as NULL: a null variant, and a null text or byte array too (an empty one
// is a value).
inline bool MDL_Bound_As_Null(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return true;
    if (value.typeId() == QMetaType::QString)
        return static_cast<const QString*>(value.constData())->isNull();
    if (value.typeId() == QMetaType::QByteArray)
        return static_cast<const QByteArray*>(value.constData())->isNull();
    return false;
}
