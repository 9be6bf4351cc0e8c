/*
 * Splits a pixel width among grid columns by share, with a floor for each, and applies the split
 * to a QTableView. The split works on plain numbers; the second function collects the header's
 * size hints as floors and sets the resulting widths, so the grid needs its header sections and
 * its real viewport width by then.
 */
#include "forms_common/column_widths.h"

#include <QHeaderView>
#include <QTableView>
#include <algorithm>

QList<int> MDL_Column_Widths(int available, const QList<double>& shares, const QList<int>& least)
{
    const qsizetype count = shares.size();
    QList<bool> atLeast(count, false);
    QList<int> widths(count, 0);
    double whole = 0;
    for (const double share : shares)
        whole += std::max(0.0, share);
    // Each pass fixes the columns whose share is below their least; it ends when none is left.
    for (bool changed = true; changed;) {
        changed = false;
        double open = 0;
        double rest = available * whole;
        for (qsizetype i = 0; i < count; ++i) {
            if (shares[i] <= 0)
                continue;
            if (atLeast[i])
                rest -= least.value(i);
            else
                open += shares[i];
        }
        for (qsizetype i = 0; i < count; ++i) {
            if (shares[i] <= 0 || atLeast[i])
                continue;
            // The small addition keeps 0.3 of 1000 from coming out as 299.
            const int width = open > 0 ? int(std::max(0.0, rest) * shares[i] / open + 1e-9) : 0;
            // With 1000 pixels, shares 0.1, 0.3, 0.6 and leasts 150, 100, 100, the first pass
            // gives 100, 300, 600 and fixes column 0; the second divides the remaining 850 into
            // 283 and 566.
            if (width < least.value(i)) {
                // A fixed column is not freed again, so the passes must come to an end.
                atLeast[i] = true;
                changed = true;
            }
            widths[i] = width;
        }
    }
    for (qsizetype i = 0; i < count; ++i) {
        if (atLeast[i])
            widths[i] = least.value(i);
    }
    return widths;
}

void MDL_Share_Columns(QTableView* grid, const QList<double>& shares)
{
    QHeaderView* header = grid->horizontalHeader();
    QList<int> least;
    for (qsizetype column = 0; column < shares.size(); ++column)
        least << (shares[column] > 0 ? std::max(0, header->sectionSizeHint(int(column))) : 0);
    const QList<int> widths = MDL_Column_Widths(grid->viewport()->width(), shares, least);
    for (qsizetype column = 0; column < shares.size(); ++column) {
        if (shares[column] > 0)
            grid->setColumnWidth(int(column), std::max(1, widths[column]));
    }
}
