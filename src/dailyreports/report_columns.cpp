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

QString MaterialColumns(const MaterialUnits& values)
{
    QString columns;
    columns.reserve(6 * MaterialCount);
    for (int i = 1; i <= MaterialCount; ++i)
        columns += MaterialColumn(i, values[i], 6);
    return columns;
}
