// What the suite's box and aid lists share: the row-number column, the period text of a box, the
// layout of a print kind, and the aid side's routines that the lists run (the member copy of a
// file, the key of the file chosen in list 10).
#pragma once

#include "forms_common/edit_keys.h"
#include "lists/list_definition.h"

namespace SuiteLists {

// The last grid column: the row number over the statement's placeholder.
GridColumn rowColumn(double width, const QString& placeholder = QStringLiteral("1"),
                     const QString& header = QStringLiteral("رديف"));
// A last column that keeps the statement's 1 on every row.
GridColumn constantColumn(double width);

// A box's emptying period: "نامشخص" for 13, otherwise the months followed by "ماهه".
QString periodText(const QString& column);

// A button shown by the list that nothing stands behind in this program: shown, never enabled.
ListFollowUp shownDisabled(ListButton button);

// The investigations of the aid file in `column` of the chosen row (list 20 narrowed to it).
ListFollowUp fileInvestigations(int column);

}  // namespace SuiteLists

// Ins_Afrad: copies the members of aid file `fileCode` into this run's member copy (tmp_Afrad,
// keyed by g_Start_Sec and the workstation number), replacing the run's earlier copy, in one
// transaction. The copies of other runs are never touched. False when it failed (reported).
bool Ins_Afrad(qint32 fileCode);

QList<ListDefinition> MdlZSH_Kelvash_Boxes();    // 1 to 5
QList<ListDefinition> MdlZSH_Norel_Files();      // 10, 11, 12, 23, 21, 33, 22, 28, 20, 26, 27
QList<ListDefinition> MdlZSH_Norel_Care();       // 30, 13, 31, 14, 15, 17, 18, 19, 70, 71, 75, 76, 29, 32
