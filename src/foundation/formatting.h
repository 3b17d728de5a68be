#pragma once
// Text and number formatting by display width (CP949 bytes: ASCII one column,
// every double-byte character two). Pure functions: inputs in, result out.
#include <QString>

// The number as digits with leading zeros, `width` characters: the value is
// written with at most 15 significant digits and "." as decimal point, then
// the low-order characters are kept (1234 at width 3 gives "234"). A negative
// value gives "-" and the last width-1 characters ("-05" for -5 at width 3).
QString ZeroPad(double value, int width);

// ZeroPad with the leading "0"s shown as blanks; the last character is always
// kept (0 at width 3 gives "  0").
QString FormatRightAligned(double value, int width);

// A count of hundredths with two decimals, `width` characters, right-aligned
// (600 at width 7 gives "   6.00"). The highest digit is lost from 10^(width-1)
// hundredths on (1234567 at width 7 gives "2345.67").
QString FormatHundredths(double hundredths, int width);

// The leading characters of the text that fill exactly `width` columns; a
// double-width character that would cross the limit is replaced by one blank.
// A narrower text is returned as it is (never padded).
QString CutToByteWidth(const QString& text, int width);

// The text blank-filled and cut to `width` columns; when a double-width
// character starts in the last column it is kept, so the result is one column
// wider ("가나다" fitted to 5 gives "가나다").
QString FitToByteWidth(const QString& text, int width);

// The number a text spells, read from the left: blanks are skipped, an
// optional sign, digits with one decimal point and an optional exponent;
// reading stops at the first character that cannot continue the number. A
// text that does not begin with a number (and "") is 0.
double NumericValue(const QString& text);

// The record number a code read from a file names: an order line ("05"), a
// mix, truck, customer or site code ("007"), a list line's record number.
// Only digits count, with blanks around them as padding; any other text
// ("6e9", "1.5", "-1", "") and a number outside 1..999 give 0, which names
// no record. No floating-point conversion is involved.
int RecordCodeNumber(QStringView code);
int RecordCodeNumber(QByteArrayView code);

// The number as text with a leading sign position: " 1234", "-5", " 3.5"
// (15 significant digits, "." always).
QString NumberText(double value);

// The text without its trailing blanks.
QString TrimRight(const QString& text);

// The "0.00" mask: at least one digit before ".", exactly two after, rounded.
QString FormatTwoDecimals(double value);

// Right-aligned in `width` characters: blanks in front; a longer text is kept whole.
QString RightAlign(const QString& text, int width);

// Checks for a typed date or month before it becomes part of a file name:
// exactly 8 (yyyymmdd) or 6 (yyyymm) digits forming a real calendar date or month.
bool isValidDate8(const QString& text);
bool isValidMonth6(const QString& text);
