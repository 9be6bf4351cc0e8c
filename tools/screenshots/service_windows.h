// The pictures of the services: a service order with its lines and the line dialog open over
// it, and a payment being taken on a service order.
#pragma once

#include <QString>

// Writes service-order.png and order-payment.png into `out`. False (and a message on stderr)
// when one could not be made.
bool MDL_Shoot_Service_Windows(const QString& out);
