/*
 * Converts between record structs and their fixed-width CP949 bytes. encodeField and decodeField
 * handle one field, and the templates walk RecordLayout<R>::fields in order, so a field's offset
 * is the sum of the widths before it. decodeRecord and decodeFieldOf pad short input with blanks
 * before slicing. The material helpers split and join a field made of equal-width groups.
 */
#include "foundation/records.h"

#include "foundation/formatting.h"
#include "platform/cp949.h"

#include <algorithm>

namespace {

// A CP949 lead byte: it and the byte after it form one two-byte character.
bool isLeadByte(unsigned char b) { return b >= 0x81 && b <= 0xFE; }

// Shared blank texts, so blank fields cost no allocation.
const QString& blanks(int width)
{
    // Built once on first use; index w holds w blanks.
    static const std::array<QString, 256> table = [] {
        std::array<QString, 256> t;
        for (int i = 0; i < 256; ++i)
            t[i] = QString(i, u' ');
        return t;
    }();
    return table[width];
}

}  // namespace

QByteArray encodeField(const QString& text, int width)
{
    // Starts all blank, so shorter text is padded on the right and longer text is cut.
    QByteArray out(width, ' ');
    if (cp949::isAscii(text)) {
        const qsizetype n = std::min<qsizetype>(text.size(), width);
        for (qsizetype i = 0; i < n; ++i)
            out[i] = char(text[i].unicode());
        return out;
    }
    const QByteArray bytes = cp949::encode(text);
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    // Copies whole characters only: width 2 and the text "A" followed by one Hangul syllable give
    // "A" and a blank, because the syllable's two bytes would need bytes 1 and 2.
    while (i < n && i < width) {
        const auto b = (unsigned char)bytes[i];
        // A lead byte at the very end of the encoded text has no second byte and is copied alone.
        if (isLeadByte(b) && i + 1 < n) {
            if (i + 1 >= width)
                break;  // the character would cross the last byte: leave a blank
            out[i] = bytes[i];
            out[i + 1] = bytes[i + 1];
            i += 2;
        } else {
            out[i] = bytes[i];
            ++i;
        }
    }
    return out;
}

QString decodeField(QByteArrayView bytes)
{
    const char* p = bytes.data();
    const char* end = p + bytes.size();
    while (p != end && *p == ' ')
        ++p;
    // An all-blank field keeps its length: it gives the shared text of bytes.size() blanks, not an
    // empty string.
    if (p == end && bytes.size() < 256)
        return blanks(int(bytes.size()));
    // Most fields are ASCII (codes, dates, numbers): no codec needed. The
    // codec turns a lone lead byte at the end into a blank.
    return cp949::isAscii(QByteArrayView(p, end)) ? QString::fromLatin1(bytes) : cp949::decode(bytes);
}

namespace {
// A field's text as a read gives it: decoded, then fitted where the layout says so.
template <class R>
QString readField(QByteArrayView bytes, const FieldSpec<R>& f)
{
    if (f.read != FieldRead::Fitted)
        return decodeField(bytes);
    return FitToByteWidth(decodeField(bytes), f.width);
}
}  // namespace

template <class R>
QByteArray encodeRecord(const R& record)
{
    QByteArray out;
    out.reserve(RecordLayout<R>::length);
    for (const auto& f : RecordLayout<R>::fields)
        out.append(encodeField(record.*(f.member), f.width));
    return out;
}

template <class R>
R decodeRecord(QByteArrayView bytes)
{
    constexpr int L = RecordLayout<R>::length;
    // Input shorter than the record, such as a partial tail or an empty view, is padded with
    // blanks so every slice below stays in range.
    QByteArray padded;
    if (bytes.size() < L) {
        padded = bytes.toByteArray();
        padded.append(QByteArray(L - bytes.size(), ' '));
        bytes = padded;
    }
    R record;
    qsizetype offset = 0;
    for (const auto& f : RecordLayout<R>::fields) {
        const QByteArrayView field = bytes.sliced(offset, f.width);
        offset += f.width;
        // Skipped fields still advance the offset, so later fields keep their places.
        if (f.read == FieldRead::NotRead)
            continue;
        record.*(f.member) = readField(field, f);
    }
    return record;
}

template <class R>
QString decodeFieldOf(QByteArrayView record, QString R::*member)
{
    qsizetype offset = 0;
    for (const auto& f : RecordLayout<R>::fields) {
        if (f.member == member) {
            if (f.read == FieldRead::NotRead)
                return {};
            QByteArray padded;
            // The offset is clamped to the record's size, so a record that ends before this field
            // reads as blanks after padding.
            QByteArrayView bytes = record.sliced(std::min(offset, record.size()));
            if (bytes.size() < f.width) {
                padded = bytes.toByteArray() + QByteArray(f.width - bytes.size(), ' ');
                bytes = padded;
            }
            return readField(bytes.first(f.width), f);
        }
        offset += f.width;
    }
    return {};
}

template <class R>
R blankRecord()
{
    // Decodes a record of all blanks, so each read field gets its blank text, fitted where the
    // layout says so.
    return decodeRecord<R>(QByteArray(RecordLayout<R>::length, ' '));
}

// The templates are defined only in this file, so each record type used elsewhere must be listed
// here.
#define SHIPOFFICE_INSTANTIATE(R)                                                                            \
    template QByteArray encodeRecord<R>(const R&);                                                           \
    template R decodeRecord<R>(QByteArrayView);                                                              \
    template R blankRecord<R>();                                                                             \
    template QString decodeFieldOf<R>(QByteArrayView, QString R::*);

SHIPOFFICE_INSTANTIATE(FolderSettingsRecord)
SHIPOFFICE_INSTANTIATE(HeadTitleRecord)
SHIPOFFICE_INSTANTIATE(ApprovalTitlesRecord)
SHIPOFFICE_INSTANTIATE(TotalsRecord)
SHIPOFFICE_INSTANTIATE(MixRecord)
SHIPOFFICE_INSTANTIATE(TruckRecord)
SHIPOFFICE_INSTANTIATE(CustomerRecord)
SHIPOFFICE_INSTANTIATE(SiteRecord)
SHIPOFFICE_INSTANTIATE(ShipmentRecord)
SHIPOFFICE_INSTANTIATE(ScheduleRecord)
SHIPOFFICE_INSTANTIATE(SlipLayoutLine)
SHIPOFFICE_INSTANTIATE(QueueRecord)

#undef SHIPOFFICE_INSTANTIATE

QString materialGroup(const QString& field, int k)
{
    // Groups are numbered from 1. Group k is the characters from (k-1)*MaterialFieldWidth, so k =
    // 2 starts at MaterialFieldWidth. Any other k gives an empty text.
    if (k < 1 || k > MaterialCount)
        return {};
    return field.mid((k - 1) * MaterialFieldWidth, MaterialFieldWidth);
}

std::array<double, MaterialCount> materialValues(const QString& field)
{
    std::array<double, MaterialCount> values{};
    for (int k = 1; k <= MaterialCount; ++k)
        values[k - 1] = NumericValue(materialGroup(field, k));
    return values;
}

QString joinMaterialGroups(const std::array<QString, MaterialCount>& groups)
{
    QString out;
    out.reserve(MaterialCount * MaterialFieldWidth);
    for (const QString& g : groups)
        out += FitToByteWidth(CutToByteWidth(g, MaterialFieldWidth), MaterialFieldWidth);
    return out;
}
