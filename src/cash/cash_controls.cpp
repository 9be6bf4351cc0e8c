/*
 * Gives look-up boxes their table, key, name and caption as a set of named properties through
 * ReadProperties. The Z_Select boxes share the helper bind, while the Z_SH boxes pass their own
 * set because they also need a list number in z_Noe. The boxes belong to the caller and must
 * already exist.
 */
#include "cash/cash_controls.h"

#include "cash/cash_texts.h"
#include "controls/z_select.h"
#include "controls/z_sh.h"

namespace {
constexpr qint32 CashierList = 24;
constexpr qint32 CollectorList = 44;

void bind(Z_Select* box, const char* table, const char* key, const char* name, const QString& caption)
{
    // The property z_Filde_Name carries the table, in spite of its spelling.
    box->ReadProperties({{QStringLiteral("z_Filde_Name"), QLatin1String(table)},
                         {QStringLiteral("z_ID_Name"), QLatin1String(key)},
                         {QStringLiteral("z_Name_Name"), QLatin1String(name)},
                         {QStringLiteral("z_Caption"), caption}});
}
}

void MDL_Bind_Account(Z_Select* box)
{
    bind(box, "K_SetN", "ID_K_SetN", "Name_K_SetN", CashTexts::Account);
}

void MDL_Bind_Extra_Code(Z_Select* box, const QString& caption)
{
    bind(box, "KN_X1", "ID_KN_X1", "Name_KN_X1", caption);
}

void MDL_Bind_Cashier(Z_SH* box)
{
    box->ReadProperties({{QStringLiteral("z_Filde_Name"), QStringLiteral("B_Kelvash")},
                         {QStringLiteral("z_ID_Name"), QStringLiteral("Code_SN")},
                         {QStringLiteral("z_Name_Name"), QStringLiteral("Name_SN || ' ' || Fame_SN")},
                         {QStringLiteral("z_Caption"), CashTexts::Cashier},
                         {QStringLiteral("z_Noe"), CashierList}});
}

void MDL_Bind_Collector(Z_SH* box)
{
    box->ReadProperties({{QStringLiteral("z_Filde_Name"), QStringLiteral("K_Tahsildar")},
                         {QStringLiteral("z_ID_Name"), QStringLiteral("Code_KT")},
                         {QStringLiteral("z_Name_Name"), QStringLiteral("Name_KT")},
                         {QStringLiteral("z_Caption"), CashTexts::Collector},
                         {QStringLiteral("z_Noe"), CollectorList}});
}
