// The list a benefactor hub makes: its view (V_tmp_Velmar, V_tmp_Velmar_M) belongs to the
// connection, a temporary view over a temporary table of the chosen benefactors' codes, so that
// workstations never read or replace one another's lists, while the layouts, the cards, the
// totals and the audience read one fixed name.
#pragma once

#include "report_engine/report_launch.h"

#include <QString>
#include <QStringList>

struct BenefactorTable {
    const char* table;  // K_Velmar, K_Velmar_M
    const char* key;    // Code_K, Code_KM
    const char* keys;   // the connection's table of the chosen codes
    const char* view;   // the list's view
};
extern const BenefactorTable GeneralBenefactors;
extern const BenefactorTable ParticipatingBenefactors;

// Rebuilds the population's view: every benefactor with a code above 0, a group and an address
// street that passes `where`, with his job, region, street and group names. False after a
// reported failure.
bool MDL_Make_Benefactor_View(const BenefactorTable& population, const ChartCondition& where);

// The statement the list layouts print: the view, whose job, region, street and group names the
// sorts by name and by address and the grouped layouts read.
QString MDL_Benefactor_List_Source(const BenefactorTable& population);

// The columns of the sort items the benefactor lists share, by list index: code, surname, start
// of cooperation, job, telephone, address (region, street, text); empty for any other index.
QStringList MDL_Benefactor_Sort(int index, const QString& code, const QString& surname);
