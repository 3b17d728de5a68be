// The log list line: 127 display columns built and read back by column, the
// record number in its last three characters, and the listing of a log.
#include "dailyreports/shipment_log_line.h"
#include "foundation/records.h"
#include "platform/cp949.h"
#include "support/qt_print.h"
#include "support/sample_records.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

ShipmentRecord load(const QString& time, const QString& mix, const QString& name)
{
    ShipmentRecord r = sample::load(time, u"007"_s, u"B"_s, u"03"_s);
    r.MixNo = mix;
    r.ProductName = name;
    r.MaterialWeights = u"01234"_s.repeated(12) + u"012.5"_s;
    r.OrderKind = u"2"_s;
    return r;
}

// Columns first..last (1-based display columns) of a line.
QString columns(const QString& line, int first, int last)
{
    const QByteArray bytes = cp949::encode(line);
    return cp949::decode(bytes.mid(first - 1, last - first + 1));
}

TEST(ShipmentLogLineTest, FieldsStandInTheirColumns)
{
    const QString line = ShipmentLogLine(load(u"08:01:02"_s, u"012"_s, u"가나다25"_s), 7);
    EXPECT_EQ(cp949::width(line), 127);
    EXPECT_EQ(line,
              u" 2026-12-12 08:01:02 012 가나다25   1 6.00 007 03 003 "_s + u"01234"_s.repeated(12)
                  + u"012.5 B 2 007"_s);
    // The Hangul name takes 8 columns of its 10: the fields after it keep their columns.
    EXPECT_EQ(columns(line, 26, 35), u"가나다25  "_s);
    EXPECT_EQ(columns(line, 39, 42), u"6.00"_s);
    EXPECT_EQ(columns(line, 44, 46), u"007"_s);
    EXPECT_EQ(columns(line, 121, 121), u"B"_s);
    EXPECT_EQ(columns(line, 125, 127), u"007"_s);
    EXPECT_EQ(ShipmentLogLineRecordText(line), u"007"_s);
    EXPECT_EQ(ShipmentLogLineRecordNo(line), 7);
    // Anything but three digits at the end names no record.
    for (const QString& end : {u"6e9"_s, u" 12"_s, u"1.5"_s, u"-01"_s})
        EXPECT_EQ(ShipmentLogLineRecordNo(line.chopped(3) + end), 0) << end.toStdString();
}

TEST(ShipmentLogLineTest, ReadsBackEveryFieldAsStored)
{
    const ShipmentRecord cases[] = {
        load(u"08:01:02"_s, u"012"_s, u"가나다라마"_s),  // name fills all 10 columns
        load(u"23:59:59"_s, u"999"_s, u"25-240-15"_s),
        blankRecord<ShipmentRecord>(),
    };
    for (const ShipmentRecord& r : cases) {
        const QString line = ShipmentLogLine(r, 1);
        ASSERT_EQ(cp949::width(line), 127) << line.toStdString();
        ShipmentRecord back = ParseShipmentLogLine(line);
        EXPECT_EQ(encodeRecord(back), encodeRecord(r)) << line.toStdString();
        EXPECT_EQ(back.ProductName, decodeField(encodeField(r.ProductName, 10))) << line.toStdString();
    }
}

TEST(ShipmentLogLineTest, ViewAndDecodedRecordGiveTheSameLine)
{
    const ShipmentRecord r = load(u"10:00:00"_s, u"001"_s, u"한글제품명"_s);
    const QByteArray bytes = encodeRecord(r);
    EXPECT_EQ(KeyedShipmentLogLine(RecordView<ShipmentRecord>(bytes), 12).line, ShipmentLogLine(r, 12));
}

// The key made from the record's bytes is the line's own CP949 bytes, also
// where a field holds bytes the line cannot show as they are.
TEST(ShipmentLogLineTest, TheKeyIsTheEncodedLine)
{
    const QByteArray good = encodeRecord(load(u"10:00:00"_s, u"001"_s, u"한글제품명"_s));
    const std::pair<int, QByteArray> names[] = {
        {0, QByteArray()},                           // as written
        {10, QByteArray("ABCDEFGHI\xB0")},           // a character cut at the end
        {10, QByteArray("\xA2\xE8\xB0\xA1xyz   ")},  // a pair CP949 gives no character
        {10, QByteArray("\x80\x41\xFF\xFFxyz   ")},  // bytes no character begins with
        {10, cp949::encode(u"똠방각하12"_s)},        // syllables outside the common set
    };
    for (const auto& [width, name] : names) {
        QByteArray bytes = good;
        bytes.replace(21, width, name);
        const KeyedLogLine keyed = KeyedShipmentLogLine(RecordView<ShipmentRecord>(bytes), 7);
        EXPECT_EQ(cp949::width(keyed.line), 127) << name.toHex().constData();
        EXPECT_EQ(keyed.key, ShipmentLogLineKey(keyed.line)) << name.toHex().constData();
    }
}

TEST(ShipmentLogLineTest, BrokenCharacterInAFieldKeepsTheColumns)
{
    // A name whose last byte is the first half of a Hangul character.
    QByteArray bytes = encodeRecord(load(u"10:00:00"_s, u"001"_s, u""_s));
    const QByteArray ga = cp949::encode(u"가"_s);
    bytes.replace(21, 10, QByteArray("ABCDEFGHI") + ga.left(1));
    const QString line = KeyedShipmentLogLine(RecordView<ShipmentRecord>(bytes), 1).line;
    EXPECT_EQ(cp949::width(line), 127);
    EXPECT_EQ(columns(line, 26, 35), u"ABCDEFGHI "_s);
    EXPECT_EQ(columns(line, 39, 42), u"6.00"_s);
}

TEST(ShipmentLogLineTest, RecordBytesFromTheLineBytesAreThoseOfTheParsedLine)
{
    QByteArray broken = encodeRecord(load(u"10:00:00"_s, u"001"_s, u""_s));
    broken.replace(21, 2, "\xA2\xE8");  // a pair of bytes CP949 gives no character
    const QString lines[] = {
        ShipmentLogLine(load(u"08:01:02"_s, u"012"_s, u"가나다25"_s), 7),
        ShipmentLogLine(load(u"08:01:02"_s, u"012"_s, u"25-21-150"_s), 7),
        ShipmentLogLine(load(u"08:01:02"_s, u"012"_s, u"25-21-150"_s), 7).chopped(4),  // an entry line
        KeyedShipmentLogLine(RecordView<ShipmentRecord>(broken), 1).line,
        // Short lines: a character across a column boundary, one CP949 lacks.
        u" 2026-12-12 08:00:00 012 가나다라마바"_s,
        u" 2026-12-12 08:00:00 012 \u0100"_s,
    };
    for (const QString& line : lines)
        EXPECT_EQ(ShipmentLogLineRecordBytes(ShipmentLogLineKey(line)),
                  encodeRecord(ParseShipmentLogLine(line)))
            << line.toStdString();
}

TEST(ShipmentLogLineTest, ShortLineReadsAsBlanks)
{
    const ShipmentRecord r = ParseShipmentLogLine(u" 2026-12-12 08:00:00"_s);
    EXPECT_EQ(r.ShipTime, u"08:00:00"_s);
    EXPECT_EQ(r.MixNo, u"   "_s);
    EXPECT_EQ(r.MaterialWeights, QString(65, u' '));
}

class ShipmentLogListingTest : public ::testing::Test {
protected:
    QString path() const { return dir.path() + u"/ha.dat"_s; }
    void writeRecords(const QList<ShipmentRecord>& records)
    {
        RecordFile<ShipmentRecord> f(path());
        for (int i = 0; i < records.size(); ++i)
            f.write(i + 1, records[i]);
    }
    QTemporaryDir dir;
};

TEST_F(ShipmentLogListingTest, ListsInDateAndTimeOrderWithFileNumbers)
{
    writeRecords({load(u"09:00:00"_s, u"002"_s, u"B"_s), load(u"08:00:00"_s, u"005"_s, u"A"_s),
                  load(u"08:00:00"_s, u"001"_s, u"C"_s)});
    ShipmentFile f(path());
    const ShipmentLogListing listing = ListShipmentLog(f);
    ASSERT_EQ(listing.outcome, ShipmentLogListing::Listed);
    ASSERT_EQ(listing.lines.size(), 3);
    // Equal date and time: ordered by the mix number and what follows.
    EXPECT_EQ(ShipmentLogLineRecordText(listing.lines[0]), u"003"_s);
    EXPECT_EQ(ShipmentLogLineRecordText(listing.lines[1]), u"002"_s);
    EXPECT_EQ(ShipmentLogLineRecordText(listing.lines[2]), u"001"_s);
}

TEST_F(ShipmentLogListingTest, TiesAreOrderedByTheEncodedBytesOfTheLine)
{
    // "똠" lies outside the common syllables: its CP949 bytes (0x8C..) come
    // before those of "가" (0xB0A1), though its code unit is higher.
    writeRecords({load(u"08:00:00"_s, u"001"_s, u"가"_s), load(u"08:00:00"_s, u"001"_s, u"똠"_s),
                  load(u"07:00:00"_s, u"001"_s, u"하"_s)});
    ShipmentFile f(path());
    const ShipmentLogListing listing = ListShipmentLog(f);
    ASSERT_EQ(listing.lines.size(), 3);
    EXPECT_EQ(ShipmentLogLineRecordText(listing.lines[0]), u"003"_s);
    EXPECT_EQ(ShipmentLogLineRecordText(listing.lines[1]), u"002"_s);
    EXPECT_EQ(ShipmentLogLineRecordText(listing.lines[2]), u"001"_s);
}

TEST_F(ShipmentLogListingTest, AnEmptyLogHasNoRecordsAndAShortOneListsNone)
{
    const std::pair<QByteArray, ShipmentLogListing::Outcome> cases[] = {
        {QByteArray(), ShipmentLogListing::NoRecords},
        {QByteArray(160, ' '), ShipmentLogListing::Listed},
    };
    for (const auto& [content, outcome] : cases) {
        QFile raw(path());
        ASSERT_TRUE(raw.open(QIODevice::WriteOnly | QIODevice::Truncate));
        raw.write(content);
        raw.close();
        ShipmentFile f(path());
        const ShipmentLogListing listing = ListShipmentLog(f);
        EXPECT_EQ(listing.outcome, outcome) << content.size();
        EXPECT_TRUE(listing.lines.isEmpty());
    }
}

TEST_F(ShipmentLogListingTest, RefusesMoreRecordsThanThreeDigitsNumber)
{
    const QByteArray record = encodeRecord(load(u"08:00:00"_s, u"001"_s, u"A"_s));
    for (int count : {999, 1000}) {
        QFile raw(path());
        ASSERT_TRUE(raw.open(QIODevice::WriteOnly | QIODevice::Truncate));
        raw.write(record.repeated(count));
        raw.close();
        ShipmentFile f(path());
        const ShipmentLogListing listing = ListShipmentLog(f);
        if (count == 999) {
            ASSERT_EQ(listing.outcome, ShipmentLogListing::Listed);
            EXPECT_EQ(ShipmentLogLineRecordText(listing.lines.last()), u"999"_s);
        } else {
            EXPECT_EQ(listing.outcome, ShipmentLogListing::TooMany);
            EXPECT_TRUE(listing.lines.isEmpty());
        }
    }
}

TEST(ShipmentLogLineTest, CountLabelCarriesTheSignBlank)
{
    EXPECT_EQ(logline::countLabel(12), u"전체 12건"_s);
    EXPECT_EQ(logline::countLabel(0), u"전체 0건"_s);
}

}  // namespace
