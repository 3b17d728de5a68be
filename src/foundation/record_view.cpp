#include "foundation/record_view.h"

#include "foundation/formatting.h"

#include <QByteArray>

QByteArrayView recordview::blankBytes(int length)
{
    static const QByteArray blanks(512, ' ');
    return QByteArrayView(blanks).first(std::min<qsizetype>(length, blanks.size()));
}

namespace {
bool isBlankChar(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
}  // namespace

double recordview::numberOf(QByteArrayView bytes)
{
    // Blanks, a sign and blanks among the digits ("  12", "-5", " 1 2.5") are
    // read here as the text reading takes them, with the same exact division.
    // More than 15 digits or an exponent go through the text reading (a byte
    // from 0x80 ends the number either way, so the Latin-1 widening keeps the
    // result).
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n && isBlankChar(bytes[i]))
        ++i;
    bool negative = false;
    if (i < n && (bytes[i] == '-' || bytes[i] == '+')) {
        negative = bytes[i] == '-';
        ++i;
    }
    quint64 mantissa = 0;
    int digits = 0, decimals = 0;
    bool point = false;
    for (; i < n; ++i) {
        const char c = bytes[i];
        if (c >= '0' && c <= '9') {
            if (++digits > 15)
                return NumericValue(QString::fromLatin1(bytes));
            mantissa = mantissa * 10 + quint64(c - '0');
            if (point)
                ++decimals;
        } else if (c == '.' && !point) {
            point = true;
        } else if (!isBlankChar(c)) {
            break;
        }
    }
    if (digits == 0)
        return 0;
    if (i < n && (bytes[i] == 'E' || bytes[i] == 'e' || bytes[i] == 'D' || bytes[i] == 'd'))
        return NumericValue(QString::fromLatin1(bytes));
    // Whole numbers (codes, counts, weights) need no division.
    const double value
        = decimals == 0 ? double(mantissa) : double(mantissa) / recordview::PowersOfTen[decimals];
    return negative ? -value : value;
}
