#include "forms_common/input_helpers.h"
#include "lists/definitions/definitions.h"
#include "lists/definitions/velmaris_common.h"
#include "lists/list_window.h"

#include <cmath>

// Definitions are written with designated initializers; the members they leave out are meant empty.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace Velmaris {

QString partyJoins(const QString& table)
{
    return QStringLiteral(" LEFT JOIN K_Velmar K ON ") + table + QStringLiteral(".Code_K = K.Code_K")
           + QStringLiteral(" LEFT JOIN K_Velmar_M KM ON ") + table + QStringLiteral(".Code_KM = KM.Code_KM");
}

QString partyCode(const QString& table)
{
    return QStringLiteral("COALESCE(") + table + QStringLiteral(".Code_K, ") + table + QStringLiteral(".Code_KM)");
}

GridColumn rowNumber(double width, const QString& placeholder, const QString& header)
{
    return {placeholder, header, width, RowNumber | NumberFont};
}

qint32 chosenKey(const frm_Z_SH& list)
{
    return MDL_Whole_Int32(std::trunc(list.currentNumber(0))).value_or(0);
}

std::function<void(const frm_Z_SH&, ListFilter&)> oneOrder(const QString& column, const qint32* order)
{
    return [column, order](const frm_Z_SH&, ListFilter& own) {
        if (*order >= 1)
            own << FilterTerm{column, FilterOp::Equal, {*order}};
    };
}

}  // namespace Velmaris

QList<ListDefinition> MdlZSH_Velmaris_Lists()
{
    QList<ListDefinition> lists;
    for (QList<ListDefinition> (*area)() :
         {&MdlZSH_Velmaris_Parties, &MdlZSH_Velmaris_Receipts, &MdlZSH_Velmaris_Donations, &MdlZSH_Velmaris_Services,
          &MdlZSH_Velmaris_Wreaths, &MdlZSH_Velmaris_Settlements, &MdlZSH_Velmaris_Sacrifices})
        lists += area();
    return lists;
}
