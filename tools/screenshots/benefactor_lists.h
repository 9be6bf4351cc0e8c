// The pictures of two lists of the benefactor side: the pledges coloured by their states with the
// date their outcome is recorded with, and the sacrifice orders with what each still owes.
#pragma once

#include <QString>

class QWidget;

// Adds pledges and sacrifice orders for the general benefactors 1001 to 1006 (which must exist)
// and writes pledge-list.png and sacrifice-orders.png into `out`, the windows over `owner`. False
// (and a message on stderr) when a picture could not be taken.
bool MDL_Shoot_Benefactor_Lists(QWidget* owner, const QString& out);
