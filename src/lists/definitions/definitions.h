// The list definitions of the program, one module per area of the suite; each returns its
// lists as data for the registry (list_registry.cpp).
#pragma once

#include "lists/list_definition.h"

#include <QList>

// The charity-box area and the users (list 98).
QList<ListDefinition> MdlZSH_Kelvash_Lists();
// The benefactor side.
QList<ListDefinition> MdlZSH_Velmaris_Lists();
