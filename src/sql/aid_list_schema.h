// The least of the aid side's schema that the suite lists read and that the suite's own database
// files used to bring: the look-ups a family member shows, doctors' specialities, cash aid, the
// aid columns of services, the workstation of a run's member copy, the views over them and the
// functions they call (database_functions.h). A new database starts with the tables and columns
// (base_tables.h); a dated step adds whatever an older database lacks and makes the views.
#pragma once

#include "db/table_def.h"

#include <vector>

class StepContext;

// A column the suite lists need on a table that already exists.
struct AidListColumn {
    const char* table;
    ColumnDef column;
};

std::vector<TableDef> MDL_Aid_List_Tables();
std::vector<AidListColumn> MDL_Aid_List_Columns();

// "V_M_Afrad", "V_M_tmp_Afrad", "V_M_Naghd", "V_D_Doctor", "V_D_Moarefi".
std::vector<const char*> MDL_Aid_List_View_Names();

// The dated step: the tables, columns and functions that are missing, then the views.
bool MDL_Create_Aid_List_Schema(StepContext& c);
// The later step of what a file's record card and its re-activation need: the columns a database
// that ran the first step lacks, and the function naming a file's linked names.
bool MDL_Add_Aid_File_Card(StepContext& c);
