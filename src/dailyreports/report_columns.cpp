#include "dailyreports/report_columns.h"

#include "foundation/decimal_sum.h"
#include "foundation/formatting.h"
#include "foundation/records.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

QString FixedColumns(const QString& text, int width)
{
    return CutToByteWidth(text + QString(width, u' '), width);
}

QString MaskedColumn(qint64 units, int decimals, int width)
{
    QString column;
    AppendMasked(column, units, decimals, width);
    return column;
}

void AppendMasked(QString& line, qint64 units, int decimals, int width)
{
    // FormatUnits written into a buffer: rounded half away from zero on the
    // exact value, at least one digit before the point, "-" only when the
    // rounded value is not zero.
    decimals = std::clamp(decimals, 0, 4);
    quint64 scale = 1;
    for (int d = decimals; d < 4; ++d)
        scale *= 10;
    const bool negative = units < 0;
    const quint64 magnitude = negative ? quint64(0) - quint64(units) : quint64(units);
    quint64 q = magnitude / scale;
    if ((magnitude % scale) * 2 >= scale)
        ++q;
    const bool zero = q == 0;
    char buffer[48];
    char* end = buffer + sizeof buffer;
    char* p = end;
    for (int d = 0; d < decimals; ++d) {
        *--p = char('0' + q % 10);
        q /= 10;
    }
    if (decimals > 0)
        *--p = '.';
    do {
        *--p = char('0' + q % 10);
        q /= 10;
    } while (q != 0);
    if (negative && !zero)
        *--p = '-';
    // Blanks in front up to the width (a longer text is kept whole).
    while (end - p < width && p > buffer)
        *--p = ' ';
    for (int pad = int(width - (end - p)); pad > 0; --pad)
        line.append(u' ');
    line.append(QLatin1StringView(p, end - p));
}

void AppendStored(QString& line, QByteArrayView field, int width)
{
    bool ascii = true;
    for (char c : field)
        ascii = ascii && uchar(c) < 0x80;
    if (ascii && field.size() == width) {
        line.append(QLatin1StringView(field.data(), field.size()));
        return;
    }
    // Whole CP949 characters take as many columns as they have bytes (a cut
    // character at the end decodes as a blank); anything else is fitted.
    const QString text = decodeField(field);
    if (field.size() == width && !text.contains(QChar(QChar::ReplacementCharacter)))
        line.append(text);
    else
        line.append(FixedColumns(text, width));
}

void AppendMaterialColumns(QString& line, const MaterialUnits& values)
{
    for (int i = 1; i <= MaterialCount; ++i)
        AppendMasked(line, values[i], MaterialDecimals(i), 6);
}

QString MaskedCount(qint64 count, int width) { return RightAlign(QString::number(count), width); }

QString MaterialColumns(const MaterialUnits& values)
{
    QString columns;
    columns.reserve(6 * MaterialCount);
    AppendMaterialColumns(columns, values);
    return columns;
}
