#pragma once
// A read-only look at one record's bytes: each field is available as bytes at
// its fixed offset and is decoded to text only when asked. For reading many
// records (reports, recounts, lookup tables); screens that edit a record use
// the decoded structs of records.h.
#include "foundation/records.h"

#include <QByteArrayView>
#include <QString>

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

// A record of blanks for any record length up to 512 bytes.
QByteArrayView blankBytes(int length);
}  // namespace recordview

// The number a field's bytes spell, as NumericValue reads a text.
double NumericValue(QByteArrayView bytes);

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
        const auto p = recordview::place(member);
        return bytes_.sliced(p.offset, p.width);
    }
    // The field as a read of the whole record gives it (fitted where the
    // layout says so).
    QString text(QString R::*member) const { return decodeFieldOf<R>(bytes_, member); }
    double number(QString R::*member) const { return NumericValue(field(member)); }
    bool isBlank(QString R::*member) const
    {
        for (char c : field(member))
            if (c != ' ')
                return false;
        return true;
    }
    R record() const { return decodeRecord<R>(bytes_); }

private:
    QByteArrayView bytes_;
};
