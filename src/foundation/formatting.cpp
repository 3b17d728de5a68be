#include "foundation/formatting.h"

#include "platform/cp949.h"

#include <QDate>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {

// Display width of one character; ASCII and Hangul syllables without a codec call.
int columns(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80)
        return 1;
    if (u >= 0xAC00 && u <= 0xD7A3)
        return 2;
    return cp949::charWidth(c);
}

// The number with at most 15 significant digits, "." as point, no sign.
QString unsignedDigits(double value)
{
    const double magnitude = std::fabs(value);
    // Whole numbers (codes, counts, hundredths) without the general conversion.
    if (magnitude < 1e15 && magnitude == std::floor(magnitude))
        return QString::number(qint64(magnitude));
    QString s = QString::number(magnitude, 'g', 15);
    // A value that needs an exponent keeps it in the stored files' form ("1E+15").
    return s.toUpper();
}

}  // namespace

QString NumberText(double value)
{
    if (value == 0)
        return u" 0"_s;
    QString digits = unsignedDigits(value);
    if (digits.startsWith(u"0."_s))
        digits.remove(0, 1);  // " .5", as the stored files write a fraction below 1
    return (value < 0 ? u"-"_s : u" "_s) + digits;
}

QString ZeroPad(double value, int width)
{
    if (width <= 0)
        return {};
    if (value == 0)
        value = 0;  // no "-0"
    // Whole values of 0 or more (codes, counts, hundredths): their low digits
    // straight into `width` zeros, which is what the general form below gives.
    if (value >= 0 && value < 1e15 && width <= 18 && value == std::floor(value)) {
        QString out(width, u'0');
        QChar* const begin = out.data();
        QChar* p = begin + width;
        for (auto n = quint64(value); n != 0 && p != begin; n /= 10)
            *--p = QChar(char16_t(u'0' + n % 10));
        return out;
    }
    const QString digits = NumberText(value).mid(1);
    // Eighteen zeros in front, then the last `width` characters (all of them
    // when the text is shorter than that).
    const int keep = value < 0 ? width - 1 : width;
    QString padded;
    if (digits.size() >= keep)
        padded = digits.right(keep);
    else
        padded = QString(std::min<qsizetype>(keep - digits.size(), 18), u'0') + digits;
    return value < 0 ? u"-"_s + padded : padded;
}

QString FormatRightAligned(double value, int width)
{
    QString s = ZeroPad(value, width);
    for (qsizetype i = 0; i + 1 < s.size() && s[i] == u'0'; ++i)
        s[i] = u' ';
    return s;
}

QString FormatHundredths(double hundredths, int width)
{
    if (hundredths < 0) {
        // Not produced by the callers' data; shown with its sign before the digits.
        QString s = FormatHundredths(-hundredths, width);
        qsizetype firstDigit = 0;
        while (firstDigit < s.size() && s[firstDigit] == u' ')
            ++firstDigit;
        if (firstDigit > 0)
            s[firstDigit - 1] = u'-';
        else if (!s.isEmpty())
            s[0] = u'-';
        return s;
    }
    QString s = ZeroPad(hundredths, width);
    const qsizetype n = s.size();
    if (n <= 1)
        return s;
    for (qsizetype i = 0; i < n - 3 && s[i] == u'0'; ++i)
        s[i] = u' ';
    s.remove(0, 1);
    s.insert(std::max<qsizetype>(0, s.size() - 2), u'.');
    return s;
}

QString CutToByteWidth(const QString& text, int width)
{
    int sum = 0;
    const qsizetype limit = std::min<qsizetype>(text.size(), std::max(width, 0));
    for (qsizetype i = 0; i < limit; ++i) {
        sum += columns(text[i]);
        if (sum == width)
            return text.left(i + 1);
        if (sum == width + 1)
            return text.left(i) + u' ';
    }
    return text.left(limit);
}

QString FitToByteWidth(const QString& text, int width)
{
    if (width <= 0)
        return {};
    int sum = 0;
    qsizetype i = 0;
    for (; i < text.size() && sum < width; ++i)
        sum += columns(text[i]);
    if (sum >= width)
        return i == text.size() ? text : text.left(i);
    return text + QString(width - sum, u' ');
}

namespace {

int unitOf(QChar c) { return c.unicode(); }
int unitOf(char c) { return static_cast<unsigned char>(c); }

template <class Text>
int recordCodeNumber(const Text& code)
{
    qsizetype i = 0, end = code.size();
    while (i < end && unitOf(code[i]) == ' ')
        ++i;
    while (end > i && unitOf(code[end - 1]) == ' ')
        --end;
    if (i == end)
        return 0;
    int value = 0;
    for (; i < end; ++i) {
        const int c = unitOf(code[i]);
        if (c < '0' || c > '9')
            return 0;
        value = value * 10 + (c - '0');
        if (value > 999)
            return 0;
    }
    return value;
}

}  // namespace

int RecordCodeNumber(QStringView code) { return recordCodeNumber(code); }
int RecordCodeNumber(QByteArrayView code) { return recordCodeNumber(code); }

double NumericValue(const QString& text)
{
    QByteArray number;
    number.reserve(text.size());
    bool digits = false, point = false;
    qsizetype i = 0;
    const qsizetype n = text.size();
    auto skipBlanks = [&] {
        while (i < n && (text[i] == u' ' || text[i] == u'\t' || text[i] == u'\n' || text[i] == u'\r'))
            ++i;
    };
    skipBlanks();
    if (i < n && (text[i] == u'-' || text[i] == u'+')) {
        number.append(char(text[i].unicode()));
        ++i;
    }
    for (;; ++i) {
        skipBlanks();
        if (i >= n)
            break;
        const char16_t c = text[i].unicode();
        if (c >= u'0' && c <= u'9') {
            number.append(char(c));
            digits = true;
        } else if (c == u'.' && !point) {
            number.append('.');
            point = true;
        } else {
            break;
        }
    }
    if (!digits)
        return 0;
    // An exponent counts only when digits follow it ("1E2" is 100, "1E" is 1).
    if (i < n) {
        const char16_t c = text[i].unicode();
        if (c == u'E' || c == u'e' || c == u'D' || c == u'd') {
            qsizetype j = i + 1;
            QByteArray exponent("e");
            auto skip = [&] {
                while (j < n && (text[j] == u' ' || text[j] == u'\t'))
                    ++j;
            };
            skip();
            if (j < n && (text[j] == u'-' || text[j] == u'+')) {
                exponent.append(char(text[j].unicode()));
                ++j;
            }
            bool expDigits = false;
            for (;; ++j) {
                skip();
                if (j < n && text[j] >= u'0' && text[j] <= u'9') {
                    exponent.append(char(text[j].unicode()));
                    expDigits = true;
                } else {
                    break;
                }
            }
            if (expDigits)
                number.append(exponent);
        }
    }
    bool ok = false;
    const double v = number.toDouble(&ok);
    return ok ? v : 0;
}

QString TrimRight(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && text[end - 1] == u' ')
        --end;
    return text.left(end);
}

QString FormatTwoDecimals(double value)
{
    // Round the decimal form of the value (15 significant digits) half away
    // from zero, so 2.675 gives "2.68" as typed, not as stored in binary.
    const QString sci = QString::number(std::fabs(value), 'e', 14);  // d.dddddddddddddde+xx
    const qsizetype e = sci.indexOf(u'e');
    QString mantissa = sci.left(e);
    mantissa.remove(u'.');
    const int exponent = sci.mid(e + 1).toInt();
    // digits * 10^(exponent - 14); keep hundredths.
    QString digits = mantissa;
    int scale = exponent - 14 + 2;  // power of ten of the last digit, in hundredths
    if (scale >= 0) {
        digits += QString(scale, u'0');
    } else {
        const int drop = -scale;
        QString kept = drop >= digits.size() ? QString() : digits.left(digits.size() - drop);
        const QChar next = drop > digits.size() ? u'0' : digits[digits.size() - drop];
        if (kept.isEmpty())
            kept = u"0"_s;
        if (next >= u'5') {
            // add one to the kept digits
            qsizetype k = kept.size() - 1;
            while (k >= 0 && kept[k] == u'9') {
                kept[k] = u'0';
                --k;
            }
            if (k < 0)
                kept.prepend(u'1');
            else
                kept[k] = QChar(kept[k].unicode() + 1);
        }
        digits = kept;
    }
    while (digits.size() > 1 && digits[0] == u'0')
        digits.remove(0, 1);
    while (digits.size() < 3)
        digits.prepend(u'0');
    const QString result = digits.left(digits.size() - 2) + u'.' + digits.right(2);
    const bool zero = digits.count(u'0') == digits.size();
    return (value < 0 && !zero) ? u"-"_s + result : result;
}

QString RightAlign(const QString& text, int width)
{
    const int w = cp949::width(text);
    return w >= width ? text : QString(width - w, u' ') + text;
}

namespace {
bool allDigits(const QString& text, qsizetype length)
{
    if (text.size() != length)
        return false;
    for (QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}
}  // namespace

bool isValidDate8(const QString& text)
{
    return allDigits(text, 8)
        && QDate(text.left(4).toInt(), text.mid(4, 2).toInt(), text.mid(6, 2).toInt()).isValid();
}

bool isValidMonth6(const QString& text)
{
    if (!allDigits(text, 6))
        return false;
    const int month = text.mid(4, 2).toInt();
    return text.left(4).toInt() >= 1 && month >= 1 && month <= 12;
}
