#pragma once
// A read-only look at one record's bytes: each field is available as bytes at
// its fixed offset and is decoded to text only when asked. For reading many
// records (reports, recounts, lookup tables); screens that edit a record use
// the decoded structs of records.h.
#include "foundation/formatting.h"
#include "foundation/records.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <array>
#include <bit>
#include <cstddef>
#include <initializer_list>
#include <iterator>

namespace recordview {
// Offset and width of a field in its record, from the layout table.
struct FieldPlace {
    int offset = 0;
    int width = 0;
    FieldRead read = FieldRead::AsStored;
};

template <class R>
constexpr FieldPlace place(QString R::*member)
{
    int offset = 0;
    for (const auto& f : RecordLayout<R>::fields) {
        if (f.member == member)
            return {offset, f.width, f.read};
        offset += f.width;
    }
    return {offset, 0, FieldRead::NotRead};
}

// The same, found without a search: a table by the member's place in the
// struct (every member is a QString, in layout order or not), built once.
template <class R>
std::array<FieldPlace, sizeof(R) / sizeof(QString)> placeTable()
{
    std::array<FieldPlace, sizeof(R) / sizeof(QString)> t{};
    t.fill({0, 0, FieldRead::NotRead});
    int offset = 0;
    for (const auto& f : RecordLayout<R>::fields) {
        t[std::size_t(std::bit_cast<std::ptrdiff_t>(f.member)) / sizeof(QString)] = {offset, f.width, f.read};
        offset += f.width;
    }
    return t;
}

template <class R>
[[gnu::always_inline]] inline FieldPlace placeOf(QString R::*member)
{
    constexpr std::size_t members = sizeof(R) / sizeof(QString);
    if constexpr (sizeof(member) == sizeof(std::ptrdiff_t) && sizeof(R) % sizeof(QString) == 0) {
        static const auto table = placeTable<R>();
        const auto index = std::size_t(std::bit_cast<std::ptrdiff_t>(member)) / sizeof(QString);
        if (index < members)
            return table[index];
    }
    return place(member);
}

// A record of blanks for any record length up to 512 bytes.
QByteArrayView blankBytes(int length);

// True when the first `count` bytes (all of them when fewer) are blanks.
constexpr bool blankPrefix(QByteArrayView bytes, qsizetype count)
{
    const qsizetype n = std::min(count, bytes.size());
    for (qsizetype i = 0; i < n; ++i)
        if (bytes[i] != ' ')
            return false;
    return true;
}

// NumericValue of bytes the quick reading below does not take.
double numberOf(QByteArrayView bytes);

// Powers of ten a double holds exactly.
inline constexpr double PowersOfTen[]
    = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
}  // namespace recordview

// The number a field's bytes spell, as NumericValue reads a text (the same
// value, read straight from the bytes). Fields of digits with at most one
// point ("012", "01234", "6.00") are read here at once: at most 15 digits
// make an exact integer and the decimals an exact power of ten, so one
// division gives the correctly rounded value, the double the text gives.
inline double NumericValue(QByteArrayView bytes)
{
    const qsizetype n = bytes.size();
    if (n == 0 || n > 15)
        return recordview::numberOf(bytes);
    quint64 value = 0;
    qsizetype point = -1;
    for (qsizetype i = 0; i < n; ++i) {
        const unsigned digit = unsigned(static_cast<unsigned char>(bytes[i])) - unsigned('0');
        if (digit <= 9) {
            value = value * 10 + digit;
        } else if (bytes[i] == '.' && point < 0) {
            point = i;
        } else {
            return recordview::numberOf(bytes);
        }
    }
    if (point < 0)
        return double(value);
    if (n == 1)
        return 0;  // "." alone
    return double(value) / recordview::PowersOfTen[n - 1 - point];
}

template <class R>
class RecordView {
public:
    static constexpr int Length = RecordLayout<R>::length;

    // bytes: exactly Length bytes that outlive the view (a shorter or empty
    // view reads as all blanks, as a record beyond the end of a file does).
    explicit RecordView(QByteArrayView bytes = {})
        : bytes_(bytes.size() == Length ? bytes : recordview::blankBytes(Length))
    {
    }

    QByteArrayView bytes() const { return bytes_; }
    // The field's stored bytes, exactly its width.
    QByteArrayView field(QString R::*member) const
    {
        const auto p = recordview::placeOf(member);
        return bytes_.sliced(p.offset, p.width);
    }
    // The field as a read of the whole record gives it (fitted where the
    // layout says so).
    QString text(QString R::*member) const
    {
        const auto p = recordview::placeOf(member);
        if (p.read == FieldRead::NotRead)
            return {};
        QString t = decodeField(bytes_.sliced(p.offset, p.width));
        if (p.read == FieldRead::Fitted)
            return FitToByteWidth(t, p.width);
        return t;
    }
    double number(QString R::*member) const { return NumericValue(field(member)); }
    bool isBlank(QString R::*member) const { return recordview::blankPrefix(field(member), Length); }
    // The bytes of the given fields one after another: a key that sorts in
    // CP949 byte order, field by field.
    QByteArray key(std::initializer_list<QString R::*> members) const
    {
        QByteArray out;
        for (auto m : members)
            out += field(m);
        return out;
    }
    R record() const { return decodeRecord<R>(bytes_); }

private:
    QByteArrayView bytes_;
};

// The views of records 1..count of a file's bytes, in order; a record the
// bytes end before reads as all blanks.
template <class R>
class RecordViews {
public:
    static constexpr int Length = RecordLayout<R>::length;

    RecordViews(QByteArrayView bytes, int count) : bytes_(bytes), count_(count) { }

    class iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = RecordView<R>;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = RecordView<R>;

        iterator() = default;
        iterator(QByteArrayView bytes, int index) : bytes_(bytes), index_(index) { }
        RecordView<R> operator*() const
        {
            const qsizetype offset = qsizetype(index_) * Length;
            if (offset >= bytes_.size())
                return RecordView<R>();
            return RecordView<R>(bytes_.sliced(offset, std::min<qsizetype>(Length, bytes_.size() - offset)));
        }
        // The record number (from 1) of the view this iterator gives.
        int recordNumber() const { return index_ + 1; }
        iterator& operator++()
        {
            ++index_;
            return *this;
        }
        iterator operator++(int)
        {
            iterator old = *this;
            ++index_;
            return old;
        }
        bool operator==(const iterator& other) const { return index_ == other.index_; }

    private:
        QByteArrayView bytes_;
        int index_ = 0;
    };

    iterator begin() const { return {bytes_, 0}; }
    iterator end() const { return {bytes_, count_}; }
    int size() const { return count_; }

private:
    QByteArrayView bytes_;
    int count_ = 0;
};
