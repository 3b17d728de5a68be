#pragma once
// Exact sums of the decimal texts stored in record fields. A 5-character
// weight can hold four decimals (".1234"), so values are kept as whole
// ten-thousandths: sums never drift as binary fractions do, and rounding
// happens only when a sum is printed.
#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

inline constexpr qint64 DecimalUnitsPerOne = 10000;

// The value a field text spells, read as NumericValue reads it (blanks
// skipped, optional sign, digits with one "."; reading stops at anything
// else), in ten-thousandths. Further decimals are rounded half away from zero.
qint64 DecimalUnits(QByteArrayView text);
qint64 DecimalUnits(const QString& text);

// The value with `decimals` (0..4) decimals, at least one digit before the
// point: the masks "0", "0.0" and "0.00". Rounded half away from zero on the
// exact decimal value (2.5 gives "3", 1.005 gives "1.01", 0.125 gives "0.13").
QString FormatUnits(qint64 units, int decimals);

// Appends FormatUnits(units, decimals) right-aligned in `width` columns (a
// longer text is kept whole), written through a buffer on the stack: the
// columns of report lines, built in place.
void AppendMasked(QString& line, qint64 units, int decimals, int width);
