// Record coding: every record type round-trips byte for byte; fields are cut,
// blank-filled and fitted as the file format requires.
#include "foundation/formatting.h"
#include "foundation/records.h"
#include "platform/cp949.h"
#include "support/qt_print.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

QByteArray hex(const char* h) { return QByteArray::fromHex(h); }
QByteArray blanks(int n) { return QByteArray(n, ' '); }

// ---------------------------------------------------------------------------
// Field coding.

struct EncodeCase {
    QString text;
    int width;
    QByteArray expected;
};

// googletest uses this to print a failing case as its text and width.
void PrintTo(const EncodeCase& c, std::ostream* os) { *os << c.text.toStdString() << " @ " << c.width; }

class EncodeFieldTest : public ::testing::TestWithParam<EncodeCase> { };
TEST_P(EncodeFieldTest, MakesExactlyTheWidth)
{
    const QByteArray got = encodeField(GetParam().text, GetParam().width);
    EXPECT_EQ(got, GetParam().expected);
}
INSTANTIATE_TEST_SUITE_P(
    Cases, EncodeFieldTest,
    ::testing::Values(EncodeCase{u""_s, 4, blanks(4)},                      // empty field: blanks
                      EncodeCase{u"AB"_s, 4, "AB  "},                       // blank-filled
                      EncodeCase{u"ABCDEF"_s, 4, "ABCD"},                   // cut at the width
                      EncodeCase{u"홍길동"_s, 8, hex("c8abb1e6b5bf2020")},  // 6 bytes and 2 blanks
                      EncodeCase{u"가나다"_s, 5, hex("b0a1b3aa20")},        // crossing character -> blank
                      EncodeCase{u"A가"_s, 2, hex("4120")},                 // crossing at the last byte
                      EncodeCase{u"가나"_s, 4, hex("b0a1b3aa")},            // exact fit
                      EncodeCase{u"※"_s, 1, hex("20")},                     // a symbol is double-byte too
                      EncodeCase{u"NO "_s, 3, "NO "}));                     // trailing blank kept

TEST(DecodeFieldTest, KeepsTrailingBlanks)
{
    // Trailing blanks belong to the field and are returned as they are.
    EXPECT_EQ(decodeField("NO "), u"NO "_s);
    EXPECT_EQ(decodeField(hex("c8abb1e6b5bf2020")), u"홍길동  "_s);
    EXPECT_EQ(decodeField(blanks(5)), u"     "_s);
}

TEST(DecodeFieldTest, LoneTrailingLeadByteBecomesABlank)
{
    // A field written by an older program that cut a character in two.
    EXPECT_EQ(decodeField(hex("b0a1b3")), u"가 "_s);
    // A lead byte followed by its trail byte inside the field is whole.
    EXPECT_EQ(decodeField(hex("41b0a1")), u"A가"_s);
    // A trail byte in the ASCII range after a lead byte is still part of the character.
    EXPECT_EQ(cp949::width(decodeField(hex("b0a1b0"))), 3);
}

TEST(DecodeRecordTest, DecodesEachFieldOnItsOwn)
{
    // Two adjacent 2-byte slip fields: a lead byte ending field 1 must not
    // swallow the first byte of field 2.
    QByteArray bytes = blanks(16);
    bytes[1] = char(0xb0);
    bytes[2] = '9';
    bytes[3] = '9';
    const auto line = decodeRecord<SlipLayoutLine>(bytes);
    EXPECT_EQ(line.ItemCode1, u"  "_s);
    EXPECT_EQ(line.Column1, u"99"_s);
}

// ---------------------------------------------------------------------------
// Layouts.

template <class R>
std::vector<std::pair<QString, int>> layoutOf()
{
    // Collects field names with their widths, in layout order.
    std::vector<std::pair<QString, int>> out;
    for (const auto& f : RecordLayout<R>::fields)
        out.emplace_back(QString::fromLatin1(f.name), f.width);
    return out;
}

template <class R>
QStringList fittedOf()
{
    // Collects the names of the fields read as Fitted, in layout order.
    QStringList out;
    for (const auto& f : RecordLayout<R>::fields)
        if (f.read == FieldRead::Fitted)
            out << QString::fromLatin1(f.name);
    return out;
}

TEST(LayoutsTest, RecordLengths)
{
    // Each length is the sum of the field widths. For ShipmentRecord:
    // 10+8+3+10+1+4+3+2+3+65+1+1+50 = 161.
    EXPECT_EQ(RecordLayout<FolderSettingsRecord>::length, 130);
    EXPECT_EQ(RecordLayout<HeadTitleRecord>::length, 42);
    EXPECT_EQ(RecordLayout<ApprovalTitlesRecord>::length, 36);
    EXPECT_EQ(RecordLayout<TotalsRecord>::length, 13);
    EXPECT_EQ(RecordLayout<ShipmentRecord>::length, 161);
    EXPECT_EQ(RecordLayout<MixRecord>::length, 222);
    EXPECT_EQ(RecordLayout<TruckRecord>::length, 100);
    EXPECT_EQ(RecordLayout<CustomerRecord>::length, 180);
    EXPECT_EQ(RecordLayout<SiteRecord>::length, 100);
    EXPECT_EQ(RecordLayout<ScheduleRecord>::length, 201);
    EXPECT_EQ(RecordLayout<SlipLayoutLine>::length, 16);
    // 999 records of each master file.
    EXPECT_EQ(RecordLayout<MixRecord>::length * 999, 221778);
    EXPECT_EQ(RecordLayout<TruckRecord>::length * 999, 99900);
    EXPECT_EQ(RecordLayout<CustomerRecord>::length * 999, 179820);
    EXPECT_EQ(RecordLayout<SiteRecord>::length * 999, 99900);
}

TEST(LayoutsTest, ScheduleFieldWidthsInOrder)
{
    // These widths add up to 201. The last one, 27 wide, starts at offset 174; that is the
    // Reserved place cleared in ReserveIsNotReadAndWrittenAsBlanks.
    const std::vector<int> widths{1, 10, 3, 24, 3,  24, 3, 10, 1, 7,  7, 7,
                                  4, 4,  2, 3,  24, 3,  7, 10, 7, 10, 27};
    std::vector<int> got;
    for (const auto& [name, w] : layoutOf<ScheduleRecord>())
        got.push_back(w);
    EXPECT_EQ(got, widths);
}

TEST(LayoutsTest, ShipmentAndMixFieldWidthsInOrder)
{
    std::vector<int> ship, mix;
    for (const auto& [name, w] : layoutOf<ShipmentRecord>())
        ship.push_back(w);
    for (const auto& [name, w] : layoutOf<MixRecord>())
        mix.push_back(w);
    EXPECT_EQ(ship, (std::vector<int>{10, 8, 3, 10, 1, 4, 3, 2, 3, 65, 1, 1, 50}));
    EXPECT_EQ(mix, (std::vector<int>{10, 2, 4, 2, 1, 6, 1, 18, 25, 25, 25, 25, 65, 3, 10}));
}

TEST(LayoutsTest, FittedFieldsAreExactlyTheListedOnes)
{
    EXPECT_EQ(fittedOf<HeadTitleRecord>(), QStringList{u"HeadTitle"_s});
    EXPECT_EQ(fittedOf<ShipmentRecord>(), QStringList{});
    EXPECT_EQ(fittedOf<SlipLayoutLine>(), QStringList{});
    EXPECT_EQ(fittedOf<FolderSettingsRecord>(), QStringList{});
    EXPECT_EQ(fittedOf<MixRecord>(),
              (QStringList{u"CementName"_s, u"Remarks1"_s, u"Remarks2"_s, u"Remarks3"_s, u"Remarks4"_s}));
    EXPECT_EQ(fittedOf<TruckRecord>(), (QStringList{u"DriverName"_s, u"Address"_s}));
    EXPECT_EQ(fittedOf<CustomerRecord>(),
              (QStringList{u"CustomerCode"_s, u"CustomerName"_s, u"Phone"_s, u"Address"_s,
                           u"Representative"_s, u"BusinessType"_s, u"BusinessItem"_s}));
    EXPECT_EQ(fittedOf<SiteRecord>(), (QStringList{u"SiteName"_s, u"Address"_s}));
    EXPECT_EQ(fittedOf<ScheduleRecord>(),
              (QStringList{u"CustomerName"_s, u"SiteName"_s, u"AdmixtureName"_s}));
    // For ApprovalTitlesRecord only the number of fitted fields is fixed, not their names.
    EXPECT_EQ(fittedOf<ApprovalTitlesRecord>().size(), 6);
}

// ---------------------------------------------------------------------------
// Round trip of every record type.

// Test text for a field, by variant: Hangul, blanks, over-long ASCII, a
// double-byte character crossing the last byte, ASCII with trailing blanks.
QString sample(int variant, int width)
{
    // Each field gets the variant plus its own index, so neighbouring fields in one record get
    // different kinds of text. Case 0 fills whole characters: width 5 gives 2 Hangul, which is 4
    // bytes and 1 blank. Case 3 with width 4 gives "A홍" and then a blank.
    switch (variant % 5) {
    case 0: return u"가나다라마바사아자차카타파하가나다라마바사아자차카타파하"_s.left(width / 2);
    case 1: return QString();
    case 2: return QString(width + 7, u'X');
    case 3: return u"A"_s + QString(width, u'홍');
    default: return u"9 "_s.left(width);
    }
}

// The field's bytes as an independent walk: character by character, a
// character that does not fit whole ends the text; blanks fill the rest.
QByteArray expectedField(const QString& text, int width)
{
    QByteArray out;
    for (QChar c : text) {
        const QByteArray b = cp949::encode(QString(c));
        // The first character that does not fit whole ends the walk; characters after it are not
        // tried.
        if (out.size() + b.size() > width)
            break;
        out += b;
    }
    return out + blanks(width - out.size());
}

template <class R>
void checkRoundTrip()
{
    for (int variant = 0; variant < 5; ++variant) {
        SCOPED_TRACE(variant);
        R record;
        QByteArray expected;
        int i = 0;
        for (const auto& f : RecordLayout<R>::fields) {
            const QString text = sample(variant + i++, f.width);
            record.*(f.member) = text;
            expected += expectedField(text, f.width);
        }
        const QByteArray bytes = encodeRecord(record);
        // The record must be exactly the layout length whatever text each field held.
        ASSERT_EQ(bytes.size(), RecordLayout<R>::length);
        EXPECT_EQ(bytes, expected);

        const R back = decodeRecord<R>(bytes);
        for (const auto& f : RecordLayout<R>::fields) {
            SCOPED_TRACE(f.name);
            const QString got = back.*(f.member);
            // A single field decodes as in the whole record, also from a cut record.
            EXPECT_EQ(decodeFieldOf<R>(bytes, f.member), got);
            EXPECT_EQ(decodeFieldOf<R>(bytes.left(3), f.member),
                      (decodeRecord<R>(bytes.left(3)).*(f.member)));
            // A NotRead field comes back as a null QString whatever its bytes hold.
            if (f.read == FieldRead::NotRead) {
                EXPECT_EQ(got, QString());
                continue;
            }
            // Every field read back holds exactly its width in display columns.
            EXPECT_EQ(cp949::width(got), f.width);
            EXPECT_EQ(encodeField(got, f.width), encodeField(record.*(f.member), f.width));
        }
        // Written back, the record gives the same bytes (a reserve that is
        // not read is written as blanks).
        QByteArray again = bytes;
        qsizetype offset = 0;
        for (const auto& f : RecordLayout<R>::fields) {
            if (f.read == FieldRead::NotRead)
                again.replace(offset, f.width, blanks(f.width));
            offset += f.width;
        }
        EXPECT_EQ(encodeRecord(back), again);
    }
}

template <class R>
class RoundTripTest : public ::testing::Test {
};
using AllRecords = ::testing::Types<FolderSettingsRecord, HeadTitleRecord, ApprovalTitlesRecord, TotalsRecord,
                                    MixRecord, TruckRecord, CustomerRecord, SiteRecord, ShipmentRecord,
                                    ScheduleRecord, SlipLayoutLine>;
TYPED_TEST_SUITE(RoundTripTest, AllRecords);

TYPED_TEST(RoundTripTest, BytesAndFieldsSurvive) { checkRoundTrip<TypeParam>(); }

TYPED_TEST(RoundTripTest, EmptyRecordIsAllBlanks)
{
    // A default-constructed record has empty strings, and each empty string encodes as blanks of
    // its field's width.
    EXPECT_EQ(encodeRecord(TypeParam{}), blanks(RecordLayout<TypeParam>::length));
    const TypeParam blank = blankRecord<TypeParam>();
    for (const auto& f : RecordLayout<TypeParam>::fields) {
        if (f.read != FieldRead::NotRead) {
            // blankRecord fills each field that is read with width-many spaces; NotRead fields are
            // left out of the check.
            EXPECT_EQ(blank.*(f.member), QString(f.width, u' ')) << f.name;
        }
    }
}

TYPED_TEST(RoundTripTest, ShortBytesReadAsBlanks)
{
    // One byte covers only the start of the first field. It still reads back as "1" padded with
    // blanks to the field's full width.
    const TypeParam r = decodeRecord<TypeParam>(QByteArray("1"));
    const auto& first = RecordLayout<TypeParam>::fields[0];
    EXPECT_EQ((r.*(first.member)).left(1), u"1"_s);
    EXPECT_EQ(cp949::width(r.*(first.member)), first.width);
}

// ---------------------------------------------------------------------------
// Particular fields.

TEST(ShipmentRecordCodingTest, TheLinkEnginesRecord)
{
    ShipmentRecord r;
    r.ShipDate = u"2024-05-17"_s;
    r.ShipTime = u"08:15:02"_s;
    r.MixNo = u"007"_s;
    r.ProductName = u"25-12.0-40"_s;
    r.AdmixtureClass = u"2"_s;
    r.LoadVolume = u"6.00"_s;
    r.TruckNo = u"012"_s;
    r.ScheduleNo = u"03"_s;
    r.SiteNo = u"003"_s;
    r.MaterialWeights = u"001200013000140001500016000170012.5001800019001.2501.2501.2501.25"_s;
    r.Panel = u"B"_s;
    r.OrderKind = u"3"_s;
    const QByteArray bytes = encodeRecord(r);
    // The first 44 bytes are the widths 10, 8, 3, 10, 1, 4, 3, 2 and 3, back to back.
    // MaterialWeights then fills bytes 44–108, Panel and OrderKind are 109 and 110, and the 50
    // unset bytes are blanks.
    EXPECT_EQ(bytes.left(44), QByteArray("2024-05-1708:15:0200725-12.0-4026.0001203003"));
    EXPECT_EQ(bytes.mid(44, 65), r.MaterialWeights.toLatin1());
    EXPECT_EQ(bytes.mid(109, 2), QByteArray("B3"));
    EXPECT_EQ(bytes.right(50), blanks(50));
    const ShipmentRecord back = decodeRecord<ShipmentRecord>(bytes);
    EXPECT_EQ(back.LoadVolume, u"6.00"_s);
    EXPECT_EQ(back.TruckNo, u"012"_s);
    EXPECT_EQ(back.ScheduleNo, u"03"_s);
    EXPECT_EQ(back.Panel, u"B"_s);
}

TEST(ShipmentRecordCodingTest, NoFieldIsFitted)
{
    QByteArray bytes = blanks(161);
    // MixNo is at offset 18 and 3 wide. Even with no fitted fields, its lone lead byte b3 still
    // decodes as a blank.
    bytes.replace(18, 3, hex("b0a1b3"));  // MixNo holding a broken character
    const ShipmentRecord r = decodeRecord<ShipmentRecord>(bytes);
    EXPECT_EQ(r.MixNo, u"가 "_s);
}

TEST(MaterialGroupsTest, BothWeightFormsReadAlike)
{
    // Both forms are 13 groups of 5 characters. The eighth group, for example, is "00180" in one
    // and "180.0" in the other, and both read as 180.
    const QString linkForm = u"001200013000140001500016000170012.5001800019001.2501.2501.2501.25"_s;
    const QString logForm = u"001200013000140001500016000170 12.5180.0190.0 1.25 1.25 1.25 1.25"_s;
    ASSERT_EQ(linkForm.size(), 65);
    ASSERT_EQ(logForm.size(), 65);
    EXPECT_EQ(materialValues(linkForm), materialValues(logForm));
    EXPECT_DOUBLE_EQ(materialValues(linkForm)[6], 12.5);
    EXPECT_DOUBLE_EQ(materialValues(linkForm)[12], 1.25);
    // Group k is the 5 characters starting at (k-1)*5. For k = 0 the result is an empty string.
    EXPECT_EQ(materialGroup(linkForm, 1), u"00120"_s);
    EXPECT_EQ(materialGroup(linkForm, 13), u"01.25"_s);
    EXPECT_EQ(materialGroup(linkForm, 0), QString());
    std::array<QString, MaterialCount> groups;
    for (int k = 1; k <= MaterialCount; ++k)
        groups[k - 1] = materialGroup(logForm, k);
    EXPECT_EQ(joinMaterialGroups(groups), logForm);
    // Each group is blank-filled or cut to 5 characters: "1" becomes "1    " and "1234567" becomes
    // "12345".
    groups[0] = u"1"_s;
    groups[1] = u"1234567"_s;
    EXPECT_EQ(joinMaterialGroups(groups).left(10), u"1    12345"_s);
}

TEST(MixRecordCodingTest, KsFlagAndAdmixtureClassKeepTheirBytes)
{
    MixRecord m;
    m.ProductName = u"25-12.0-40"_s;
    m.AdmixtureClass = u" "_s;
    // The trailing blank of "NO " and AdmixtureClass's lone blank are both kept. KsFlag sits at
    // offset 209, after the widths before it add up to 209.
    m.KsFlag = u"NO "_s;
    m.AirContent = u"4.51.5"_s;
    const QByteArray bytes = encodeRecord(m);
    EXPECT_EQ(bytes.mid(0, 10), QByteArray("25-12.0-40"));
    EXPECT_EQ(bytes.mid(19, 6), QByteArray("4.51.5"));
    EXPECT_EQ(bytes.mid(209, 3), QByteArray("NO "));
    const MixRecord back = decodeRecord<MixRecord>(bytes);
    EXPECT_EQ(back.KsFlag, u"NO "_s);
    EXPECT_EQ(back.AdmixtureClass, u" "_s);
    // CementName was never set, so it reads back as its 18 blanks.
    EXPECT_EQ(back.CementName, QString(18, u' '));
}

TEST(ScheduleRecordCodingTest, ReserveIsNotReadAndWrittenAsBlanks)
{
    QByteArray bytes = blanks(201);
    // Reserved covers bytes 174–200; it is filled with 'Z' to show the decode ignores it.
    bytes.replace(174, 27, QByteArray(27, 'Z'));
    bytes.replace(0, 1, "1");
    const ScheduleRecord r = decodeRecord<ScheduleRecord>(bytes);
    EXPECT_EQ(r.Reserved, QString());
    EXPECT_EQ(r.OrderKind, u"1"_s);
    EXPECT_EQ(encodeRecord(r).right(27), blanks(27));
}

TEST(ScheduleRecordCodingTest, FittedNamesAndUnfittedRemarks)
{
    ScheduleRecord r;
    r.CustomerName = u"대한건설산업"_s;  // 5+ Hangul characters
    r.Remarks = u"가나다라마바사아자차카타"_s;
    r.AdmixtureName = u"고유동화제"_s;
    const ScheduleRecord back = decodeRecord<ScheduleRecord>(encodeRecord(r));
    // Six Hangul characters take 12 bytes, so 12 blanks fill the rest of the 24 columns.
    // AdmixtureName and Remarks come back with no blanks, which means their text fills their
    // fields exactly.
    EXPECT_EQ(back.CustomerName, u"대한건설산업"_s + QString(12, u' '));
    EXPECT_EQ(back.AdmixtureName, u"고유동화제"_s);
    EXPECT_EQ(back.Remarks, r.Remarks);

    // A five-character Hangul name reads back with 14 blanks (24 columns).
    r.CustomerName = u"가나다라마"_s;
    // Five Hangul characters take 10 bytes; 10 + 14 blanks = 24.
    EXPECT_EQ(decodeRecord<ScheduleRecord>(encodeRecord(r)).CustomerName,
              u"가나다라마"_s + QString(14, u' '));
}

TEST(CustomerRecordCodingTest, CodeAndPhoneAreFitted)
{
    QByteArray bytes = blanks(180);
    // The 14 bytes are 'A', then six 가 pairs (12 bytes), then one lone b0. That last byte reads as
    // a blank, so the text is still 14 columns.
    bytes.replace(0, 14, hex("41b0a1b0a1b0a1b0a1b0a1b0a1b0"));  // ends in a lone lead byte
    const CustomerRecord r = decodeRecord<CustomerRecord>(bytes);
    EXPECT_EQ(r.CustomerCode, u"A가가가가가가 "_s);
    EXPECT_EQ(cp949::width(r.CustomerCode), 14);
}

}  // namespace
