// The indexes the benefactor lists read through (list_indexes.cpp; their step is in
// schema_step.h).
#pragma once

class StepContext;

// Makes the search indexes of the benefactors' names again over the names as MDL_Name_Sql joins
// them, which the lists search (PostgreSQL; SQLite searches the stored folded copies).
bool MDL_Renew_Name_Search_Indexes(StepContext& c);
