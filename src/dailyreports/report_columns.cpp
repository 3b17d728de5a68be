#include "dailyreports/report_columns.h"

#include "foundation/decimal_sum.h"
#include "foundation/formatting.h"
#include "foundation/records.h"
#include "platform/cp949.h"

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

void AppendStored(QString& line, QByteArrayView field, int width)
{
    if (field.size() == width && cp949::isAscii(field)) {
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
