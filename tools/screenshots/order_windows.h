// The pictures of the orders: a wreath order being entered, a sacrifice order opened from its
// list, and the printed wreath order.
#pragma once

#include <QString>

// Writes wreath-order.png, sacrifice-order.png and wreath-order-page.pdf (turned into a picture by
// scripts/screenshots.sh) into `out`. False (and a message on stderr) when one could not be made.
bool MDL_Shoot_Order_Windows(const QString& out);
