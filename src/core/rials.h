// Money is kept in whole rials. An amount with a fraction (a quantity with a fraction times a
// unit price, a total read from a real column) is brought to whole rials by this one routine,
// so that a line total reads the same in the window and on paper.
#pragma once

#include <QtGlobal>

// The nearest whole number of rials, a half going to the even neighbour (1234.5 gives 1234,
// 1235.5 gives 1236, -0.5 gives 0). Beyond the range of qint64 the nearest end of it; not a
// number gives 0.
qint64 MDL_Round_Rials(double amount);
