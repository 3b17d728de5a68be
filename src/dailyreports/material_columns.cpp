#include "dailyreports/material_columns.h"

#include "foundation/decimal_sum.h"
#include "foundation/formatting.h"

int MaterialDecimals(int m)
{
    if (m == 7)
        return 1;
    return m >= 10 ? 2 : 0;
}

QString MaterialColumn(int m, qint64 units, int width)
{
    return RightAlign(FormatUnits(units, MaterialDecimals(m)), width);
}

QString VolumeColumn(qint64 units, int width) { return RightAlign(FormatUnits(units, 2), width); }

QStringList StaggeredTotalLines(const QString& label, const TotalsSet& totals, int volumeWidth,
                                int firstWidth)
{
    QString odd = label + VolumeColumn(totals.Volume, volumeWidth);
    QString even(49, u' ');
    for (int m = 1; m <= MaterialCount; ++m) {
        const bool first = m <= 2;
        if (m % 2 == 1)
            odd += MaterialColumn(m, totals.Materials[m], first ? firstWidth : 12);
        else
            even += MaterialColumn(m, totals.Materials[m], first ? 17 : 12);
    }
    return {odd, even};
}
