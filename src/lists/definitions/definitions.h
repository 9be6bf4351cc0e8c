// The list definitions of the program, one module per area of the suite; each returns its
// lists as data for the registry (list_registry.cpp).
#pragma once

#include "lists/list_definition.h"

#include <QList>

// The lines of a goods note, which go with it (lists 21 and 41).
inline const ListLines GoodsNoteLines{"A_FFaktor", "ID_FF", "Code_F", {"ID_K", "Num_K", "Code_K", "Price"}};

// The charity-box area and the users (list 98).
QList<ListDefinition> MdlZSH_Kelvash_Lists();
// The benefactor side.
QList<ListDefinition> MdlZSH_Velmaris_Lists();

// Records the outcome of pledge `code` (K_Bedehi.Code_B): state 9 collected, 2 to be visited
// again or 10 not paid, dated `date` (Date_V), after the user's confirmation and with the edit
// right. True when the statement ran; false when refused, declined or failed (reported).
bool MdlZSH_Velmaris_SetBedehiStatus(qint64 code, qint16 state, const QString& date);
