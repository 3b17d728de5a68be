// Whether a master record is present, judged on its bytes without decoding,
// agrees with the judgement on its decoded name whatever the name holds.
#include "masterdata/master_lists.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

TEST(MasterListsTest, PresenceOnBytesAgreesWithTheDecodedName)
{
    struct Case {
        QByteArray name;  // the driver-name field's first bytes
        bool named;
    };
    const Case cases[] = {
        {"        ", false},
        {"    A   ", false},  // only the first four count
        {"   A    ", true},
        {"\xB0\xA1\xB3\xAA    ", true},  // Hangul
        {"  \xB0\xA1    ", true},        // Hangul after blanks
        {"\xB0 \x20   ", true},          // a lead byte with no trail byte
        {QByteArray("\0       ", 8), true},
        {"\x80\x80\x80\x80    ", true},
    };
    for (const Case& c : cases) {
        QByteArray bytes(RecordLayout<TruckRecord>::length, ' ');
        bytes.replace(0, c.name.size(), c.name);
        const RecordView<TruckRecord> view(bytes);
        EXPECT_EQ(masterlists::isNamed(view, &TruckRecord::DriverName), c.named)
            << c.name.toHex().constData();
        EXPECT_EQ(masterlists::isNamed(view.text(&TruckRecord::DriverName)), c.named)
            << c.name.toHex().constData();
    }
}

TEST(MasterListsTest, ForEachNamedVisitsPresentRecordsDecoded)
{
    QTemporaryDir dir;
    RecordFile<TruckRecord> file(dir.path() + u"/cha.dat"_s);
    TruckRecord named = blankRecord<TruckRecord>();
    named.DriverName = u"홍길동"_s;
    named.Phone = u"021234567890"_s;
    file.write(2, named);
    file.write(5, blankRecord<TruckRecord>());
    QList<int> seen;
    masterlists::forEachNamed(file, 999, &TruckRecord::DriverName, [&](int n, const TruckRecord& truck) {
        seen << n;
        EXPECT_EQ(encodeRecord(truck), encodeRecord(named));
    });
    EXPECT_EQ(seen, QList<int>{2});
}

}  // namespace
