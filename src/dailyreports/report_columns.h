#pragma once
// The columns every daily report line is made of: stored texts in their
// exact display width, masked numbers right-aligned, the thirteen material
// columns of a detail line and the staggered total lines of the detail
// reports. Sums are exact (ten-thousandths) and rounded only here.
#include "foundation/report_totals.h"

#include <QString>
#include <QStringList>

// The text in exactly `width` display columns: blank-filled, cut at the width
// (a double-width character crossing it becomes a blank).
QString FixedColumns(const QString& text, int width);

// A value in ten-thousandths with the mask "0", "0.0" or "0.00" (0, 1 or 2
// decimals), right-aligned in `width` columns; a longer text is kept whole.
QString MaskedColumn(qint64 units, int decimals, int width);
// A whole number (a count) with the mask "0" in `width` columns.
QString MaskedCount(qint64 count, int width);

// Decimals of material i's mask (1..13): C2 one, A1 to A4 two, the rest none.
int MaterialDecimals(int i);

// The end of every detail line: the 13 values in 6 columns each (78 columns).
QString MaterialColumns(const MaterialUnits& values);

// The two total lines of the detail reports: line 1 the label (L columns),
// the volume in 8, sum 1 in w1 (L + 8 + w1 = 60) and sums 3, 5, .., 13 in 12
// each; line 2 49 blanks, sum 2 in 17 and sums 4, 6, .., 12 in 12 each. Every
// sum ends in the last column of its material in the detail lines.
QStringList StaggeredTotalLines(const QString& label, int w1, const TotalsSet& sums);
