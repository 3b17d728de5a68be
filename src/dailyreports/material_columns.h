#pragma once
// Material amounts and their sums as report columns: each material printed
// with its own mask, and the two staggered total lines that put every sum
// under its material's column.
#include "foundation/report_totals.h"

#include <QString>
#include <QStringList>

// Decimals of material m's mask (1..13): S1 S2 S3 G1 G2 C1 W1 W2 "0",
// C2 "0.0", A1 A2 A3 A4 "0.00".
int MaterialDecimals(int m);

// An exact amount of material m (ten-thousandths) with its mask, right-aligned
// in `width` columns; a longer text is kept whole.
QString MaterialColumn(int m, qint64 units, int width);

// A volume with the "0.00" mask, right-aligned in `width` columns.
QString VolumeColumn(qint64 units, int width);

// A total block of two lines. Line 1: the label as given, the volume sum in
// `volumeWidth`, S1 in `firstWidth`, then S3 G2 C2 W2 A2 A4 in 12 each.
// Line 2: 49 blanks, S2 in 17, then G1 C1 W1 A1 A3 in 12 each.
QStringList StaggeredTotalLines(const QString& label, const TotalsSet& totals, int volumeWidth = 8,
                                int firstWidth = 17);
