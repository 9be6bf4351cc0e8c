/*
 * Supplies the small pieces that the suite's lists are assembled from, and refills one run's rows
 * in tmp_Afrad. The builders return plain values, with no database work of their own. Their
 * follow-ups carry lambdas that act later, on the list window handed to them, so whatever a lambda
 * needs is captured by value.
 */
#include "lists/definitions/suite_lists.h"

#include "core/connection.h"
#include "core/globals.h"
#include "forms_common/input_helpers.h"
#include "lists/list_window.h"
#include "shell/window_table.h"

#include <cmath>

// Definitions are written with designated initializers; the members they leave out are meant empty.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace SuiteLists {

GridColumn rowColumn(double width, const QString& placeholder, const QString& header)
{
    return {placeholder, header, width, RowNumber};
}

GridColumn constantColumn(double width)
{
    return {QStringLiteral("1"), {}, width, Constant};
}

QString periodText(const QString& column)
{
    // QString::arg fills both %1 marks with the same column expression. A column holding 6 gives
    // '6ماهه'.
    return QStringLiteral("CASE %1 WHEN 13 THEN 'نامشخص' ELSE CAST(%1 AS VARCHAR(5)) || 'ماهه' END").arg(column);
}

ListFollowUp shownDisabled(ListButton button)
{
    ListFollowUp followUp{button, {}};
    // An empty body rather than an unset function, so that calling run does nothing.
    followUp.run = [](frm_Z_SH&) {};
    followUp.available = [] { return false; };
    return followUp;
}

ListFollowUp fileInvestigations(int column)
{
    constexpr int Investigations = 20;
    ListFollowUp followUp{ListButton::Tahghigh, {}};
    followUp.run = [column](frm_Z_SH& list) {
        // The grid hands its value over as a double; the fraction is cut before the value becomes
        // the key in the filter.
        const qint64 file = qint64(std::trunc(list.currentNumber(column)));
        MDL_Open_List(&list, Investigations, false, 0, {FilterTerm{QStringLiteral("M_Tahghigh.Code_M"), FilterOp::Equal, {file}}});
        list.SMA(false);
    };
    // Tied to the registration of list 20, so the button is available only where there is a list
    // to open.
    followUp.available = [] { return MDL_List_Registered(Investigations); };
    return followUp;
}

}  // namespace SuiteLists

bool Ins_Afrad(qint32 fileCode)
{
    // Bound by position in both statements: g_Start_Sec goes to ID_SYS, g_ID_Sys to ID_WS.
    const QVariantList run{g_Start_Sec, g_ID_Sys};
    return MDL_Run_In_Transaction(Con_H, QStringLiteral("Ins_Afrad"), [&] {
        // The delete comes first, or the earlier rows would stay beside the new ones. If it fails,
        // && skips the insert and the transaction receives false.
        return MDL_Command_Recordset(Con_H, QStringLiteral("DELETE FROM tmp_Afrad WHERE ID_SYS = ? AND ID_WS = ?"), true,
                                     run)
               && MDL_Command_Recordset(
                   Con_H,
                   QStringLiteral("INSERT INTO tmp_Afrad (ID_SYS, ID_WS, Code_AM, Code_M, Name_AM, Fame_AM, Jens, Date_T, "
                                  "ID_M_Nesbat, Matn, ID_M_Sahm, ID_M_Jesm, ID_M_Tahsilat, ID_M_Vaziat) "
                                  "SELECT ?, ?, Code_AM, Code_M, Name_AM, Fame_AM, Jens, Date_T, ID_M_Nesbat, Matn, "
                                  "ID_M_Sahm, ID_M_Jesm, ID_M_Tahsilat, ID_M_Vaziat FROM M_Afrad WHERE Code_M = ?"),
                   true, run + QVariantList{fileCode});
    });
}
