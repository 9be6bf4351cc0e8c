/*
 * Maps stored codes to display texts by fixed switches or a table, and works out the code that
 * follows the largest one in use. Inputs are optional because a database value may be null, and
 * the functions answer that differently: some pass null on, some give an empty text, and the
 * successor starts at 1. None of them keeps state or depends on another.
 */
#include "sql/code_functions.h"

#include "sql/function_texts.h"

#include <cmath>

std::optional<QString> MDL_Jens(std::optional<qint64> code)
{
    // The range test comes before the array access below, where code 1 reads entry 0 and code 3
    // entry 2.
    if (!code || *code < 1 || *code > 3)
        return std::nullopt;
    return QString::fromUtf8(FunctionTexts::Salutations[*code - 1]);
}

std::optional<QString> MDL_Get_BGN(std::optional<qint64> status)
{
    // Null has to leave here, since the default branch would otherwise have no code to look at; 0
    // or 7 does reach it and reads as archived.
    if (!status)
        return std::nullopt;
    switch (*status) {
    case 1:
        return QString::fromUtf8(FunctionTexts::StatusActive);
    case 2:
        return QString::fromUtf8(FunctionTexts::StatusWithdrew);
    case 3:
        return QString::fromUtf8(FunctionTexts::StatusMoved);
    case 4:
        return QString::fromUtf8(FunctionTexts::StatusDeceased);
    default:
        return QString::fromUtf8(FunctionTexts::StatusArchived);
    }
}

QString MDL_Noe_PGhabz(std::optional<qint64> state)
{
    // Null becomes 0, which has no case, so it ends in the default branch like an unknown state.
    switch (state.value_or(0)) {
    case 1:
        return QString::fromUtf8(FunctionTexts::SheetWithInstitution);
    case 2:
        return QString::fromUtf8(FunctionTexts::SheetWithCollector);
    case 5:
        return QString::fromUtf8(FunctionTexts::SheetSettled);
    default:
        return QString();
    }
}

QString MDL_Noe_Ghabz(std::optional<qint64> state)
{
    switch (state.value_or(0)) {
    case 1:
        return QString::fromUtf8(FunctionTexts::ReceiptIssued);
    case 2:
        return QString::fromUtf8(FunctionTexts::ReceiptRevisit);
    case 9:
        return QString::fromUtf8(FunctionTexts::ReceiptCollected);
    case 10:
        return QString::fromUtf8(FunctionTexts::ReceiptNotPaid);
    default:
        return QString();
    }
}

std::optional<qint64> MDL_NewCode(const QVariant& largest)
{
    if (!largest.isValid() || largest.isNull())
        return 1;
    switch (largest.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        const double value = largest.toDouble();
        // 12.0 gives 13 and 12.5 gives null. The size limit keeps the cast and the added 1 inside
        // qint64; NaN fails the first comparison because it equals nothing.
        if (std::trunc(value) != value || std::abs(value) > 9.0e18)
            return std::nullopt;
        return qint64(value) + 1;
    }
    case QMetaType::QString:
    case QMetaType::QByteArray: {
        bool ok = false;
        // Spaces around the number are accepted, so " 41 " gives 42, while an empty text or "12a"
        // fails the conversion.
        const qint64 value = largest.toString().trimmed().toLongLong(&ok);
        if (!ok)
            return std::nullopt;
        return value + 1;
    }
    default: {
        bool ok = false;
        const qint64 value = largest.toLongLong(&ok);
        if (!ok)
            return std::nullopt;
        return value + 1;
    }
    }
}
