// The look-ups and lists that several detail reports offer alike, and the from-and-to pairs
// their range rows stand in.
#pragma once

#include "core/party_names.h"
#include "reports/report_table.h"

#include <QStringList>
#include <QVariantList>

inline constexpr LookupTable MDL_Accounts_Lookup{"K_SetN", "ID_K_SetN", "Name_K_SetN"};
// The office's extra code field of a donation (g_KNX1).
inline constexpr LookupTable MDL_Extra_Code_Lookup{"KN_X1", "ID_KN_X1", "Name_KN_X1"};
// The cashiers with their names joined, as a cashier's code box reads them: Code_SN, BGN, Name_Kelvash.
inline QString MDL_Cashier_Names()
{
    return QStringLiteral("(SELECT Code_SN, BGN, ") + MDL_Cashier_Name({})
           + QStringLiteral(" AS Name_Kelvash FROM B_Kelvash) B_Kelvash");
}
// A cashier's code box, chosen from list 24; its index is set by MDL_Code_Range.
inline constexpr CodeBinding MDL_Cashier_Code{0, nullptr, "Code_SN", "Name_Kelvash", 24, MDL_Cashier_Names};
// A collector's code box, chosen from list 44.
inline constexpr CodeBinding MDL_Collector_Code{0, "K_Tahsildar", "Code_KT", "Name_KT", 44};

// A range row's two look-up boxes: "from" at `first`, "to" just after it.
inline QList<std::pair<int, LookupTable>> MDL_Lookup_Range(int first, const LookupTable& table)
{
    return {{first, table}, {first + 1, table}};
}

// A range row's two code boxes: "from" at `first`, "to" just after it.
inline QList<CodeBinding> MDL_Code_Range(int first, CodeBinding binding)
{
    binding.index = first;
    CodeBinding to = binding;
    to.index = first + 1;
    return {binding, to};
}

// The states a pledge or a participation receipt passes through, as the state list offers them
// (issued, to revisit, collected, not paid), and the stored value of each item.
inline QStringList MDL_Collection_State_Items()
{
    return {QStringLiteral("صدوري"), QStringLiteral("مراجعه مجدد"), QStringLiteral("وصولي"), QStringLiteral("عدم پرداخت")};
}

inline QVariantList MDL_Collection_State_Values()
{
    return {1, 2, 9, 10};
}
