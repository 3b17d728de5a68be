/*
 * Turns exact amounts in ten-thousandths into masked, right-aligned report columns with each
 * material's decimals, and spreads the material sums over two staggered total lines.
 */
#include "dailyreports/material_columns.h"

#include "dailyreports/report_columns.h"

int MaterialDecimals(int m)
{
    if (m == 7)
        return 1;
    return m >= 10 ? 2 : 0;
}

QString MaterialColumn(int m, qint64 units, int width)
{
    return MaskedColumn(units, MaterialDecimals(m), width);
}

QString VolumeColumn(qint64 units, int width) { return MaskedColumn(units, 2, width); }

QStringList StaggeredTotalLines(const QString& label, const TotalsSet& totals, int volumeWidth,
                                int firstWidth)
{
    QString odd = label;
    odd.reserve(140);
    AppendMasked(odd, totals.Volume, 2, volumeWidth);
    QString even(49, u' ');
    even.reserve(140);
    for (int m = 1; m <= MaterialCount; ++m) {
        const bool first = m <= 2;
        // Odd materials follow the volume on the label line, even ones the 49 blanks; materials 1
        // and 2 take the wider first widths, the rest 12.
        if (m % 2 == 1)
            AppendMasked(odd, totals.Materials[m], MaterialDecimals(m), first ? firstWidth : 12);
        else
            AppendMasked(even, totals.Materials[m], MaterialDecimals(m), first ? 17 : 12);
    }
    return {odd, even};
}
