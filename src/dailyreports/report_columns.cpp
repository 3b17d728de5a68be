#include "dailyreports/report_columns.h"

#include "foundation/decimal_sum.h"
#include "foundation/formatting.h"

using namespace Qt::Literals::StringLiterals;

QString FixedColumns(const QString& text, int width)
{
    return CutToByteWidth(text + QString(width, u' '), width);
}

QString MaskedColumn(qint64 units, int decimals, int width)
{
    return RightAlign(FormatUnits(units, decimals), width);
}

QString MaskedCount(qint64 count, int width) { return RightAlign(QString::number(count), width); }

int MaterialDecimals(int i)
{
    if (i == 7)
        return 1;
    return i >= 10 ? 2 : 0;
}

QString MaterialColumns(const MaterialUnits& values)
{
    QString columns;
    columns.reserve(6 * MaterialCount);
    for (int i = 1; i <= MaterialCount; ++i)
        columns += MaskedColumn(values[i], MaterialDecimals(i), 6);
    return columns;
}

QStringList StaggeredTotalLines(const QString& label, int w1, const TotalsSet& sums)
{
    QString first = label + MaskedColumn(sums.Volume, 2, 8) + MaskedColumn(sums.Materials[1], 0, w1);
    for (int i = 3; i <= MaterialCount; i += 2)
        first += MaskedColumn(sums.Materials[i], MaterialDecimals(i), 12);
    QString second = QString(49, u' ') + MaskedColumn(sums.Materials[2], 0, 17);
    for (int i = 4; i < MaterialCount; i += 2)
        second += MaskedColumn(sums.Materials[i], MaterialDecimals(i), 12);
    return {first, second};
}
