#include "foundation/decimal_sum.h"

#include "foundation/formatting.h"

#include <algorithm>
#include <cmath>

namespace {
bool isBlankChar(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Rounds a double count of units half away from zero; the fallback for texts
// that carry an exponent or more digits than 64 bits hold.
qint64 unitsOfDouble(double v)
{
    const double scaled = v * double(DecimalUnitsPerOne);
    if (!std::isfinite(scaled) || std::fabs(scaled) > 9.0e18)
        return 0;
    return qint64(scaled < 0 ? std::ceil(scaled - 0.5) : std::floor(scaled + 0.5));
}
}  // namespace

qint64 DecimalUnits(QByteArrayView text)
{
    // The usual field first: digits with at most one point and at most four
    // decimals, nothing else ("01234", "012.5", "6.00"): the exact value at
    // once. At most 14 characters, so the units fit in 64 bits.
    if (const qsizetype n = text.size(); n > 1 && n <= 14) {
        static constexpr qint64 scale[] = {10000, 1000, 100, 10, 1};
        qint64 value = 0;
        qsizetype point = -1;
        qsizetype i = 0;
        for (; i < n; ++i) {
            const unsigned digit = unsigned(static_cast<unsigned char>(text[i])) - unsigned('0');
            if (digit <= 9)
                value = value * 10 + digit;
            else if (text[i] == '.' && point < 0)
                point = i;
            else
                break;
        }
        const qsizetype decimals = point < 0 ? 0 : n - 1 - point;
        if (i == n && decimals <= 4)
            return value * scale[decimals];
    }
    const char* p = text.data();
    const char* end = p + text.size();
    auto skipBlanks = [&] {
        while (p != end && isBlankChar(*p))
            ++p;
    };
    skipBlanks();
    bool negative = false;
    if (p != end && (*p == '-' || *p == '+')) {
        negative = *p == '-';
        ++p;
    }
    qint64 whole = 0;
    qint64 fraction = 0;  // the first four decimals
    int decimals = 0;
    bool roundUp = false;  // the fifth decimal is 5 or more
    bool point = false, digits = false, tooLong = false;
    int wholeDigits = 0;
    for (;;) {
        skipBlanks();
        if (p == end)
            break;
        const char c = *p;
        if (c >= '0' && c <= '9') {
            digits = true;
            if (!point) {
                if (++wholeDigits > 14)
                    tooLong = true;
                else
                    whole = whole * 10 + (c - '0');
            } else if (decimals < 4) {
                fraction = fraction * 10 + (c - '0');
                ++decimals;
            } else if (decimals == 4) {
                roundUp = c >= '5';
                ++decimals;
            }
            ++p;
        } else if (c == '.' && !point) {
            point = true;
            ++p;
        } else {
            break;
        }
    }
    if (!digits)
        return 0;
    // An exponent or a number too long for the exact path: read it as a double.
    if (tooLong || (p != end && (*p == 'E' || *p == 'e' || *p == 'D' || *p == 'd')))
        return unitsOfDouble(NumericValue(QString::fromLatin1(text)));
    for (int d = std::min(decimals, 4); d < 4; ++d)
        fraction *= 10;
    qint64 units = whole * DecimalUnitsPerOne + fraction + (roundUp ? 1 : 0);
    return negative ? -units : units;
}

qint64 DecimalUnits(const QString& text)
{
    // Field texts are ASCII; any other character ends the number either way.
    QByteArray bytes;
    bytes.reserve(text.size());
    for (QChar c : text)
        bytes.append(c.unicode() < 0x80 ? char(c.unicode()) : '\x7f');
    return DecimalUnits(QByteArrayView(bytes));
}

QString FormatUnits(qint64 units, int decimals)
{
    QString out;
    AppendMasked(out, units, decimals, 0);
    return out;
}

void AppendMasked(QString& line, qint64 units, int decimals, int width)
{
    // Rounded half away from zero on the exact value, at least one digit
    // before the point, "-" only when the rounded value is not zero.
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
