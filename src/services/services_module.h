// The service documents and the order payment windows, registered by their window names so that
// the record lists (50, 51, 52, 60, 61, 80, 81) and the order windows' "پرداخت" open them.
#pragma once

void MDL_Install_Services();
