// Record views: fields at their offsets, decoded only when asked, and the
// blanks of a record a file does not hold.
#include "foundation/formatting.h"
#include "foundation/record_file.h"
#include "foundation/record_view.h"
#include "platform/cp949.h"

#include "support/qt_print.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using namespace Qt::Literals::StringLiterals;

namespace {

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

TEST(RecordView, FieldsSitAtTheirLayoutOffsets)
{
    const QByteArray bytes = encodeRecord(sampleShipment());
    const RecordView<ShipmentRecord> v(bytes);
    EXPECT_EQ(v.field(&ShipmentRecord::MixNo), QByteArrayView("012"));
    EXPECT_EQ(v.field(&ShipmentRecord::TruckNo), QByteArrayView("007"));
    EXPECT_EQ(v.text(&ShipmentRecord::ProductName), u"가나다라  "_s);
    EXPECT_DOUBLE_EQ(v.number(&ShipmentRecord::LoadVolume), 6.0);
    EXPECT_TRUE(v.isBlank(&ShipmentRecord::ScheduleNo));
    EXPECT_FALSE(v.isBlank(&ShipmentRecord::Panel));
    EXPECT_EQ(encodeRecord(v.record()), bytes);
}

TEST(RecordView, ShortOrMissingBytesReadAsBlanks)
{
    const RecordView<ShipmentRecord> none;
    EXPECT_TRUE(none.isBlank(&ShipmentRecord::ShipDate));
    EXPECT_EQ(none.bytes().size(), 161);
    const RecordView<TruckRecord> torn(QByteArrayView("홍길동"));
    EXPECT_EQ(torn.text(&TruckRecord::DriverName), u"        "_s);
}

TEST(RecordView, FileViewsMatchDecodedReads)
{
    QTemporaryDir dir;
    const QString path = dir.path() + u"/ha.dat"_s;
    {
        RecordFile<ShipmentRecord> f(path);
        f.write(1, sampleShipment());
        f.write(3, sampleShipment());
    }
    QFile raw(path);
    ASSERT_TRUE(raw.open(QIODevice::Append));
    raw.write("2026-");  // a torn tail is not a record
    raw.close();
    RecordFile<ShipmentRecord> f(path);
    ASSERT_EQ(f.count(), 3);
    for (int n = 1; n <= 3; ++n)
        EXPECT_EQ(encodeRecord(f.view(n).record()), encodeRecord(f.read(n))) << n;
    EXPECT_TRUE(f.view(2).isBlank(&ShipmentRecord::MixNo));
    EXPECT_TRUE(f.view(4).isBlank(&ShipmentRecord::ShipDate));  // the torn tail
    EXPECT_TRUE(f.view(5).isBlank(&ShipmentRecord::ShipDate));
}

TEST(RecordView, NumericValueOfBytesReadsLikeText)
{
    for (const char* t : {"6.00", "  12", "0000a", "", "1.234", "-5", "abc"})
        EXPECT_DOUBLE_EQ(NumericValue(QByteArrayView(t)), NumericValue(QString::fromLatin1(t))) << t;
}

}  // namespace
