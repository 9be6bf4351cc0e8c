// The list numbers of the record-list window: the title of each, and the definitions the program
// holds. MDL_Install_Lists defines the program's lists and registers each with the window table
// (MDL_Register_List), which enables the menu entries, shortcut buttons and window keys of that list.
#pragma once

#include "lists/list_definition.h"

#include <QList>
#include <QString>

// The title of a list number; empty for a number without one.
QString MDL_List_Title(int listNumber);

// The definition of a list number; nullptr when there is none.
const ListDefinition* MDL_List_Definition(int listNumber);
QList<int> MDL_Defined_Lists();

// Holds the definition (replacing one of the same number) and registers its list.
void MDL_Define_List(ListDefinition definition);

// Defines every list of the program.
void MDL_Install_Lists();

// No list defined, as a new process has it.
void MDL_Reset_Lists();
