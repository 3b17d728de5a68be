// Record views: fields at their offsets, decoded only when asked, and the
// blanks of a record a file does not hold.
#include "foundation/formatting.h"
#include "foundation/record_file.h"
#include "foundation/record_view.h"
#include "platform/cp949.h"
#include "support/qt_print.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstring>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Starts from blankRecord so every field left unset holds blanks of its own width instead of an
// empty string. ScheduleNo is never set here, and FieldsSitAtTheirLayoutOffsets relies on that to
// check isBlank.
ShipmentRecord sampleShipment()
{
    ShipmentRecord r = blankRecord<ShipmentRecord>();
    r.ShipDate = u"2026-12-12"_s;
    r.ShipTime = u"08:01:02"_s;
    r.MixNo = u"012"_s;
    r.ProductName = u"가나다라"_s;
    r.LoadVolume = u"6.00"_s;
    r.TruckNo = u"007"_s;
    r.Panel = u"A"_s;
    return r;
}

TEST(RecordViewTest, FieldsSitAtTheirLayoutOffsets)
{
    const QByteArray bytes = encodeRecord(sampleShipment());
    // The view only wraps the encoded bytes; field() gives the raw bytes at the layout offset,
    // while text() and number() decode when called.
    const RecordView<ShipmentRecord> v(bytes);
    EXPECT_EQ(v.field(&ShipmentRecord::MixNo), QByteArrayView("012"));
    EXPECT_EQ(v.field(&ShipmentRecord::TruckNo), QByteArrayView("007"));
    // ProductName is 10 bytes wide: four Hangul characters take 8 bytes, and text() keeps the 2
    // trailing blanks.
    EXPECT_EQ(v.text(&ShipmentRecord::ProductName), u"가나다라  "_s);
    EXPECT_DOUBLE_EQ(v.number(&ShipmentRecord::LoadVolume), 6.0);
    EXPECT_TRUE(v.isBlank(&ShipmentRecord::ScheduleNo));
    EXPECT_FALSE(v.isBlank(&ShipmentRecord::Panel));
    // Rebuilding a whole record from the view and encoding it again must give back exactly the
    // bytes the view was built on.
    EXPECT_EQ(encodeRecord(v.record()), bytes);
}

// For each record type in the pack, this walks the layout and sums widths to get each field's
// expected offset. It then checks that placeOf, given only the member pointer, finds the same
// offset, width and read mode.
template <class... R>
void expectPlacesFoundLikeTheLayoutSays()
{
    const auto check = [](auto layout) {
        using L = decltype(layout);
        // Fields sit back to back from offset 0 with no gaps. In ShipmentRecord, for example,
        // MixNo follows widths 10 and 8, so it is at 18.
        int offset = 0;
        for (const auto& f : L::fields) {
            const auto found = recordview::placeOf(f.member);
            EXPECT_EQ(found.offset, offset) << f.name;
            EXPECT_EQ(found.width, f.width) << f.name;
            EXPECT_EQ(found.read, f.read) << f.name;
            offset += f.width;
        }
    };
    (check(RecordLayout<R>{}), ...);
}

TEST(RecordViewTest, EveryFieldIsFoundAtItsLayoutPlace)
{
    expectPlacesFoundLikeTheLayoutSays<FolderSettingsRecord, HeadTitleRecord, ApprovalTitlesRecord,
                                       TotalsRecord, MixRecord, TruckRecord, CustomerRecord, SiteRecord,
                                       ShipmentRecord, ScheduleRecord, SlipLayoutLine>();
}

TEST(RecordViewTest, ShortOrMissingBytesReadAsBlanks)
{
    // A view built with no bytes still reports a full 161-byte ShipmentRecord, and each of its
    // fields tests blank.
    const RecordView<ShipmentRecord> none;
    EXPECT_TRUE(none.isBlank(&ShipmentRecord::ShipDate));
    EXPECT_EQ(none.bytes().size(), 161);
    const RecordView<TruckRecord> torn(QByteArrayView("홍길동"));
    // The expected eight blanks show that a field whose bytes the short view does not reach reads
    // as blanks of its width.
    EXPECT_EQ(torn.text(&TruckRecord::DriverName), u"        "_s);
}

TEST(RecordViewTest, FileViewsMatchDecodedReads)
{
    QTemporaryDir dir;
    const QString path = dir.path() + u"/ha.dat"_s;
    {
        RecordFile<ShipmentRecord> f(path);
        f.write(1, sampleShipment());
        // Record 2 is never written; the checks below expect it to read blank.
        f.write(3, sampleShipment());
    }
    QFile raw(path);
    ASSERT_TRUE(raw.open(QIODevice::Append));
    raw.write("2026-");  // a torn tail is not a record
    raw.close();
    RecordFile<ShipmentRecord> f(path);
    // The five appended bytes are fewer than one 161-byte record, so the count stays at 3.
    ASSERT_EQ(f.count(), 3);
    for (int n = 1; n <= 3; ++n)
        EXPECT_EQ(encodeRecord(f.view(n).record()), encodeRecord(f.read(n))) << n;
    EXPECT_TRUE(f.view(2).isBlank(&ShipmentRecord::MixNo));
    // Record 4 is the incomplete tail and record 5 lies past the file; a view of either reads as
    // blank.
    EXPECT_TRUE(f.view(4).isBlank(&ShipmentRecord::ShipDate));  // the torn tail
    EXPECT_TRUE(f.view(5).isBlank(&ShipmentRecord::ShipDate));
}

TEST(RecordViewTest, NumericValueOfBytesReadsLikeText)
{
    // The same double bit for bit: plain fields, blanks inside, signs, the
    // decimals a division must round as the text reading does, exponents and
    // more digits than an exact integer holds, and a Hangul byte ending it.
    for (const char* t : {"6.00",
                          "  12",
                          "0000a",
                          "",
                          "1.234",
                          "-5",
                          "abc",
                          "0.1",
                          "2.675",
                          "9999.99",
                          "1 2.5",
                          "- 3",
                          "+7",
                          "-0.00",
                          ".5",
                          "5.",
                          ".",
                          "-",
                          "1.2.3",
                          "\t4\r",
                          "0012.30",
                          "123456789012345",
                          "1234567890123456",
                          "0.0000000000000001",
                          "1E2",
                          "1e-2",
                          "1D3",
                          "1E",
                          "3.5e+ 1",
                          "12\xB0\xA1",
                          "99999",
                          "00000"}) {
        // The same bytes are read twice. Here they go in as raw bytes, and on the next line
        // fromLatin1 turns each byte into one character, so both readings see the same units.
        const double fromBytes = NumericValue(QByteArrayView(t));
        const double fromText = NumericValue(QString::fromLatin1(t));
        // memcmp compares the two doubles bit for bit, so a 0.0 against -0.0 difference (the
        // "-0.00" case) fails here even though == would pass it.
        EXPECT_EQ(std::memcmp(&fromBytes, &fromText, sizeof(double)), 0)
            << t << " " << fromBytes << " " << fromText;
    }
}

TEST(RecordViewTest, ViewsOfAFileGoInRecordOrderUpToTheCount)
{
    QTemporaryDir dir;
    const QString path = dir.path() + u"/ha.dat"_s;
    {
        RecordFile<ShipmentRecord> f(path);
        // Writes records 1, 2 and 4, leaving 3 as a gap. ZeroPad turns each truck number into
        // three digits, for example 4 into "004".
        for (int n : {1, 2, 4}) {
            ShipmentRecord r = sampleShipment();
            r.TruckNo = ZeroPad(n, 3);
            f.write(n, r);
        }
    }
    QFile raw(path);
    ASSERT_TRUE(raw.open(QIODevice::Append));
    raw.write("2026-");  // a torn tail is not a record
    raw.close();
    RecordFile<ShipmentRecord> f(path);
    QStringList trucks;
    // views() yields records 1 through count in order. Gap record 3 shows up as the blank TruckNo
    // "   ", and the incomplete tail after record 4 is not yielded.
    for (const RecordView<ShipmentRecord> v : f.views())
        trucks << v.text(&ShipmentRecord::TruckNo);
    EXPECT_EQ(trucks, (QStringList{u"001"_s, u"002"_s, u"   "_s, u"004"_s}));
    int n = 0;
    // recordNumber() counts from 1, so after four records n must end at 4.
    for (auto it = f.views().begin(); it != f.views().end(); ++it)
        EXPECT_EQ(it.recordNumber(), ++n);
    EXPECT_EQ(n, 4);
}

TEST(RecordViewTest, TextMatchesTheDecodedRecordForEveryField)
{
    // Fitted and as-stored fields, a character cut at a field's end and a
    // field the read leaves empty.
    ScheduleRecord s = blankRecord<ScheduleRecord>();
    // Twelve Hangul characters are 24 bytes, which fills this fitted field exactly.
    s.CustomerName = u"가나다라마바사아자차카타"_s;
    s.SiteName = u"현장 A"_s;
    s.AdmixtureName = u"혼화제혼화제"_s;
    s.Remarks = u"비고"_s;
    s.Reserved = u"reserve"_s;
    QByteArray bytes = encodeRecord(s);
    bytes[3 + 23] = char(0xB0);  // a lead byte in the name's last place
    const RecordView<ScheduleRecord> v(bytes);
    const ScheduleRecord decoded = decodeRecord<ScheduleRecord>(bytes);
    // Every field is checked against decodeRecord, including Reserved, which the decode leaves
    // empty.
    for (const auto& f : RecordLayout<ScheduleRecord>::fields)
        EXPECT_EQ(v.text(f.member), decoded.*(f.member)) << f.name;
}

TEST(RecordViewTest, KeyJoinsFieldBytesInCp949Order)
{
    ShipmentRecord a = sampleShipment(), b = sampleShipment();
    a.ProductName = u"가"_s;
    b.ProductName = u"나"_s;
    const QByteArray ba = encodeRecord(a), bb = encodeRecord(b);
    const RecordView<ShipmentRecord> va(ba), vb(bb);
    // key() joins the raw field bytes in the order given: "012" and "007" make "012007".
    EXPECT_EQ(va.key({&ShipmentRecord::MixNo, &ShipmentRecord::TruckNo}), QByteArray("012007"));
    // In CP949, 가 is b0a1 and 나 is b3aa, so comparing the keys byte by byte puts 가 first.
    EXPECT_LT(va.key({&ShipmentRecord::ProductName}), vb.key({&ShipmentRecord::ProductName}));
}

}  // namespace
