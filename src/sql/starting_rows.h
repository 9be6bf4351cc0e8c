// The rows a new program database starts with: the ones the windows and routines expect to find
// (the office's settings, entry 1 of the code tables the editors fill in by default, the first
// level of the goods groups, the general kind of text message). An existing database keeps the
// rows it has; these are written only into a database created in this run.
#pragma once

#include "sql/schema_step.h"

#include <QVariant>
#include <utility>
#include <vector>

// When a row can be written: tables of the new database's base are filled with it, before the
// dated steps, so that the steps bring the rows forward as they bring every older database's
// rows; tables that a dated step creates are filled after the last step.
enum class StartingPhase { Base, AfterSteps };

struct StartingRow {
    StartingPhase phase;
    const char* table;
    std::vector<std::pair<const char*, QVariant>> values;
};

// Every starting row, in the order they are written.
std::vector<StartingRow> MDL_Starting_Rows();

// Writes the rows of one phase through the step context (inside the caller's transaction).
// False after a reported failure.
bool MDL_Insert_Starting_Rows(StepContext& context, StartingPhase phase);
