// Grid columns sized as shares of the grid's width, none narrower than its header's caption: a
// share alone cuts a long caption on a small screen (1366 wide) while a short one has room left.
#pragma once

#include <QList>

class QTableView;

// The widths of columns that take `shares` (fractions) of `available` pixels, each at least
// `least` (its caption's width). The columns together take what their fractions add up to; a
// column whose share falls short gets its least and the others share what is left, again in
// proportion. A share of 0 or less gives 0 (the caller hides the column or leaves it alone). When
// the leasts alone pass the width, every column gets its least and the grid scrolls sideways.
QList<int> MDL_Column_Widths(int available, const QList<double>& shares, const QList<int>& least);

// Sets the widths of the grid's columns to their fractions of its viewport (`shares` by column),
// each at least its header caption's width; columns with no share keep theirs.
void MDL_Share_Columns(QTableView* grid, const QList<double>& shares);
