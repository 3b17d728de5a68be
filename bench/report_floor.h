#pragma once
// The floor of the report benchmarks: what building a report cannot do
// without, written by hand for the benchmark's files. It reads the files with
// read() into buffers kept from build to build, takes the fixed-width fields
// at their offsets and sums the weights as whole ten-thousandths: per group in
// a hash table where a report prints only totals, in a sorted list of compact
// keys where it lists each load. It writes the same lines into a buffer on
// the stack, CP949 names decoded straight into it, and takes the page header
// from the report's own first header, the page number put in. A benchmark
// checks once, untimed, that the floor gives exactly the report's lines.
#include "foundation/record_view.h"
#include "foundation/records.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringConverter>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace reportfloor {

// Reads a file with open(), fstat(), one read() and close() into `bytes`
// (empty when missing). The buffer is kept from build to build, as the raw
// read baseline keeps its own: the floor pays for reading, not for memory.
inline void readRaw(const QString& path, QByteArray& bytes)
{
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY);
    if (fd < 0) {
        bytes.resize(0);
        return;
    }
    struct stat st { };
    ::fstat(fd, &st);
    bytes.resize(qsizetype(st.st_size));
    const ssize_t n = ::read(fd, bytes.data(), size_t(bytes.size()));
    ::close(fd);
    bytes.resize(n < 0 ? 0 : qsizetype(n));
}

// Offset and width of a field in its record.
struct Place {
    int at, width;
};
template <class R>
Place place(QString R::*member)
{
    const auto p = recordview::placeOf(member);
    return {p.offset, p.width};
}

// The value of a fixed-width decimal field in ten-thousandths: blanks,
// digits and one point, as the benchmark's files hold them.
inline qint64 units(const char* p, int width)
{
    qint64 value = 0;
    int decimals = -1;
    for (int i = 0; i < width; ++i) {
        const char c = p[i];
        if (c >= '0' && c <= '9') {
            value = value * 10 + (c - '0');
            if (decimals >= 0)
                ++decimals;
        } else if (c == '.') {
            decimals = 0;
        }
    }
    for (int d = std::max(decimals, 0); d < 4; ++d)
        value *= 10;
    return value;
}

// A record number of a code field: digits and blanks, 1..999, else 0.
inline int recordNumber(const char* p, int width)
{
    int n = 0;
    bool digits = false;
    for (int i = 0; i < width; ++i) {
        if (p[i] >= '0' && p[i] <= '9') {
            n = n * 10 + (p[i] - '0');
            digits = true;
        } else if (p[i] != ' ') {
            return 0;
        }
    }
    return digits && n >= 1 && n <= 999 ? n : 0;
}

using Sums = std::array<qint64, MaterialCount + 1>;  // [0] the volume, [1..13] the materials

inline void addWeights(Sums& sums, const char* weights, const char* volume)
{
    sums[0] += units(volume, 4);
    for (int m = 1; m <= MaterialCount; ++m)
        sums[m] += units(weights + (m - 1) * MaterialFieldWidth, MaterialFieldWidth);
}

inline int decimalsOf(int m) { return m == 7 ? 1 : m >= 10 ? 2 : 0; }

// A line written into a buffer on the stack.
class Line {
public:
    Line& ascii(const char* p, qsizetype n)
    {
        for (qsizetype i = 0; i < n; ++i)
            buf_[len_++] = QChar(char16_t(uchar(p[i])));
        return *this;
    }
    Line& ascii(const char* s) { return ascii(s, qsizetype(std::strlen(s))); }
    Line& text(QStringView t)
    {
        std::memcpy(buf_ + len_, t.data(), size_t(t.size()) * sizeof(QChar));
        len_ += t.size();
        return *this;
    }
    Line& blanks(int n)
    {
        for (int i = 0; i < n; ++i)
            buf_[len_++] = QChar(u' ');
        return *this;
    }
    // CP949 bytes: ASCII as it is, the rest through the decoder.
    Line& cp949(const char* p, qsizetype n)
    {
        for (qsizetype i = 0; i < n; ++i)
            if (uchar(p[i]) >= 0x80) {
                thread_local QStringDecoder decoder("windows-949", QStringConverter::Flag::Stateless);
                len_ = decoder.appendToBuffer(buf_ + len_, QByteArrayView(p, n)) - buf_;
                return *this;
            }
        return ascii(p, n);
    }
    // CP949 bytes in exactly `width` columns: cut before a character that
    // would cross the last column (a blank in its place), blanks after.
    Line& fitted(const char* p, int n, int width)
    {
        int used = 0;
        while (used < std::min(n, width)) {
            const int size = uchar(p[used]) >= 0x81 ? 2 : 1;
            if (used + size > width)
                break;
            used += size;
        }
        cp949(p, used);
        return blanks(width - used);
    }
    // A value in ten-thousandths with `decimals` decimals, rounded half away
    // from zero, right-aligned in `width` columns.
    Line& number(qint64 units, int decimals, int width)
    {
        qint64 scale = 1;
        for (int d = decimals; d < 4; ++d)
            scale *= 10;
        qint64 q = units / scale + ((units % scale) * 2 >= scale ? 1 : 0);
        char digits[32];
        int n = 0;
        for (int d = 0; d < decimals; ++d, q /= 10)
            digits[n++] = char('0' + q % 10);
        if (decimals > 0)
            digits[n++] = '.';
        do {
            digits[n++] = char('0' + q % 10);
            q /= 10;
        } while (q != 0);
        blanks(width - n);
        while (n > 0)
            buf_[len_++] = QChar(char16_t(digits[--n]));
        return *this;
    }
    Line& count(qint64 n, int width) { return number(n * 10000, 0, width); }
    QString take() const { return QString(buf_, len_); }

private:
    QChar buf_[400];
    qsizetype len_ = 0;
};

// The pages of a report: its first header as the template, the page number
// put into each further header.
class Pages {
public:
    explicit Pages(const QStringList& firstHeader) : header_(firstHeader)
    {
        numberAt_ = header_[5].indexOf(QStringLiteral("Page = ")) + 7;
        lines.reserve(2048);
        lines << header_;
    }
    void beginRecord()
    {
        if (body < 45)
            return;
        lines << pageBreak();
        body = 0;
        QStringList next = header_;
        Line number;
        number.count(++page_, 3);
        next[5].replace(numberAt_, 3, number.take());
        lines << next;
    }
    void addBody(const QString& line)
    {
        lines << line;
        ++body;
    }
    static const QString& rule()
    {
        static const QString r(132, u'-');
        return r;
    }
    static const QString& pageBreak()
    {
        static const QString b(132, u'*');
        return b;
    }

    QStringList lines;
    int body = 0;

private:
    QStringList header_;
    qsizetype numberAt_ = 0;
    int page_ = 1;
};

// The two total lines of a block: the label, the volume and the odd
// materials, then 49 blanks and the even ones.
inline void staggered(QStringList& out, const QString& label, const Sums& s, int volumeWidth, int firstWidth)
{
    Line odd, even;
    odd.text(label).number(s[0], 2, volumeWidth);
    even.blanks(49);
    for (int m = 1; m <= MaterialCount; ++m) {
        if (m % 2 == 1)
            odd.number(s[m], decimalsOf(m), m == 1 ? firstWidth : 12);
        else
            even.number(s[m], decimalsOf(m), m == 2 ? 17 : 12);
    }
    out << odd.take() << even.take();
}

// A count line: "   총 " and the count with its sign blank, then the phrase.
inline QString countLine(int count, const QString& phrase)
{
    Line line;
    line.text(u"   총 ");
    char digits[16];
    const int n = std::snprintf(digits, sizeof digits, " %d", count);
    return line.ascii(digits, n).text(phrase).take();
}

}  // namespace reportfloor
