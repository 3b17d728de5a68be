// Record files on disk and the data files of the work folder: create, count,
// read past the end, write past the end, partial tails, reading only, the
// day files, the link log, the settings and title files and the lookup
// tables.
#include "foundation/data_files.h"
#include "foundation/formatting.h"
#include "foundation/record_file.h"
#include "platform/file_error.h"
#include "support/file_checks.h"
#include "support/qt_print.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

QByteArray blanks(int n) { return QByteArray(n, ' '); }

// Works on a temporary home holding c/zir. host() builds real paths directly, so bytes can be
// checked without going through the code under test.
class RecordFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        QDir(home.path()).mkpath(u"c/zir"_s);
        state.WorkFolder = u"c:\\zir\\"_s;
    }

    QString host(const QString& rel) const { return home.path() + u"/c/zir/"_s + rel; }
    QByteArray bytesOf(const QString& rel) const
    {
        QFile f(host(rel));
        // A file that cannot be opened reads as empty bytes rather than failing the test.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void put(const QString& rel, const QByteArray& bytes) const
    {
        QFile f(host(rel));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }

    QTemporaryDir home;
    // Declared after home, and members are built in declaration order, so home.path() is already
    // valid here.
    MachinePaths paths{home.path()};
    ProgramState state;
};

// A truck record with a driver name and a fixed twelve-digit phone number.
TruckRecord truck(const QString& name)
{
    TruckRecord t;
    t.DriverName = name;
    t.Phone = u"021234567890"_s;
    return t;
}

TEST_F(RecordFileTest, OpeningCreatesAnEmptyFile)
{
    auto file = datafiles::openTruckFile(paths, state);
    EXPECT_EQ(file.count(), 0);
    EXPECT_TRUE(QFile::exists(host(u"cha.dat"_s)));
    EXPECT_EQ(QFile(host(u"cha.dat"_s)).size(), 0);
}

TEST_F(RecordFileTest, MissingFolderFailsWith76)
{
    state.WorkFolder = u"c:\\nowhere\\"_s;
    try {
        auto file = datafiles::openMixFile(paths, state);
        FAIL() << "opened";
    } catch (const AppError& e) {
        EXPECT_EQ(e.number(), 76);
    }
    // The day files need their sub-folder.
    state.WorkFolder = u"c:\\zir\\"_s;
    // The ye and il sub-folders are not made by SetUp, so opening either day file fails even
    // though the work folder exists.
    EXPECT_THROW(datafiles::openScheduleFile(paths, state, u"20240517"_s), AppError);
    EXPECT_THROW(datafiles::openDailyArchive(paths, state, u"20240517"_s), AppError);
}

TEST_F(RecordFileTest, ReadingPastTheEndGivesAllBlankFieldsFittedToWidth)
{
    auto file = datafiles::openTruckFile(paths, state);
    const TruckRecord r = file.read(1);
    // Each field of a blank record is as wide as its field in the file: 8 for the name, 50 for the
    // address, 13 for the ID number.
    EXPECT_EQ(r.DriverName, QString(8, u' '));
    EXPECT_EQ(r.Address, QString(50, u' '));
    EXPECT_EQ(r.IdNumber, QString(13, u' '));
    file.write(1, truck(u"홍길동"_s));
    EXPECT_EQ(file.read(999).DriverName, QString(8, u' '));
}

TEST_F(RecordFileTest, RecordNumberBelowOneIsAnError)
{
    auto file = datafiles::openTruckFile(paths, state);
    for (int n : {0, -1}) {
        try {
            file.read(n);
            FAIL() << "read " << n;
        } catch (const AppError& e) {
            EXPECT_EQ(e.number(), err::BadRecordNumber);
        }
        // A refused write leaves the file empty, as the size check after this loop shows.
        EXPECT_THROW(file.write(n, truck(u"A"_s)), AppError);
    }
    EXPECT_EQ(QFile(host(u"cha.dat"_s)).size(), 0);
    // Record numbers taken from data read as blank records instead.
    file.write(1, truck(u"A"_s));
    EXPECT_EQ(datafiles::readOrBlank(file, 0).DriverName, QString(8, u' '));
    EXPECT_EQ(datafiles::readOrBlank(file, 1).DriverName, u"A       "_s);
    // With 999 as the third argument, 1000 also reads blank instead of throwing.
    EXPECT_EQ(datafiles::readOrBlank(file, 1000, 999).DriverName, QString(8, u' '));
}

TEST_F(RecordFileTest, CountChangesOnlyWhenOpenedAgain)
{
    {
        auto file = datafiles::openTruckFile(paths, state);
        file.write(1, truck(u"A"_s));
        file.write(2, truck(u"B"_s));
        // count() keeps the number of records seen when the file was opened, so writes do not
        // change it.
        EXPECT_EQ(file.count(), 0);
        // What was written reads back within the same open.
        EXPECT_EQ(file.read(2).DriverName, u"B       "_s);
    }
    auto again = datafiles::openTruckFile(paths, state);
    EXPECT_EQ(again.count(), 2);
    EXPECT_EQ(again.read(1).DriverName, u"A       "_s);
}

TEST_F(RecordFileTest, ScheduleCloseRecounts)
{
    QDir(home.path()).mkpath(u"c/zir/ye"_s);
    auto file = datafiles::openScheduleFile(paths, state, u"20240517"_s);
    EXPECT_EQ(file.count(), 0);
    ScheduleRecord line;
    line.OrderKind = u"1"_s;
    file.write(1, line);
    file.write(2, line);
    EXPECT_EQ(file.count(), 0);
    // recount() rereads the file's size, and count() returns the new value from then on.
    EXPECT_EQ(file.recount(), 2);
    EXPECT_EQ(file.count(), 2);
    EXPECT_TRUE(QFile::exists(host(u"ye/20240517.dat"_s)));
}

// The dispatch screen's reader of order lines looks without asking for write
// access: lines 1..99 as they stand, blank for any other number, and blank
// without a file or folder, where nothing is made; a read-only work folder
// reads as any other.
TEST_F(RecordFileTest, ScheduleReaderLooksWithoutMakingAnything)
{
    const QString day = u"20240517"_s;
    // With neither the ye folder nor the day file present, the reader returns blanks and creates
    // nothing.
    EXPECT_EQ(datafiles::readScheduleRecord(paths, state, day, 1).CustomerName, QString(24, u' '));
    EXPECT_EQ(datafiles::readScheduleFile(paths, state, day).count(), 0);
    EXPECT_FALSE(QDir(host(u"ye"_s)).exists());

    QDir(home.path()).mkpath(u"c/zir/ye"_s);
    EXPECT_EQ(datafiles::readScheduleRecord(paths, state, day, 1).CustomerName, QString(24, u' '));
    EXPECT_FALSE(QFile::exists(host(u"ye/20240517.dat"_s)));
    {
        auto file = datafiles::openScheduleFile(paths, state, day);
        ScheduleRecord line;
        // Record 100 is written so that the reader is seen refusing it, while the snapshot below
        // still holds it.
        for (int n : {1, 2, 99, 100}) {
            line.CustomerName = u"고객"_s + QString::number(n);
            file.write(n, line);
        }
    }
    const QByteArray bytes = bytesOf(u"ye/20240517.dat"_s);
    // Seven extra bytes form a partial record after record 100.
    put(u"ye/20240517.dat"_s, bytes + "partial");
    const std::pair<int, QString> cases[] = {
        {1, u"고객1"_s}, {2, u"고객2"_s}, {3, {}}, {99, u"고객99"_s}, {100, {}}, {0, {}}, {-1, {}}, {101, {}},
    };
    filechecks::ReadOnlyFolder readOnly(home.path() + u"/c/zir"_s);
    // Customer names are padded, so they are trimmed before comparing. Numbers outside 1..99, and
    // record 3 that was never written, give empty names.
    for (const auto& [n, customer] : cases)
        EXPECT_EQ(datafiles::readScheduleRecord(paths, state, day, n).CustomerName.trimmed(), customer) << n;
    const ScheduleSnapshot file = datafiles::readScheduleFile(paths, state, day);
    // The snapshot counts whole records only: 100 records plus a 7-byte tail count as 100.
    EXPECT_EQ(file.count(), 100);  // the partial tail is not a line
    EXPECT_EQ(file.read(100).CustomerName.trimmed(), u"고객100"_s);
    EXPECT_EQ(bytesOf(u"ye/20240517.dat"_s), bytes + "partial");

    // A folder in the file's place is no missing file.
    QDir(home.path()).mkpath(u"c/zir/ye/20240518.dat"_s);
    // A directory where the day file should be fails with error 75 instead of reading blank.
    EXPECT_EQ(filechecks::errorOf([&] { datafiles::readScheduleRecord(paths, state, u"20240518"_s, 1); }),
              75);
}

// A file opened for reading only never writes: a write through it is
// refused with 70 and the file stays as it was, a read-only folder reads as
// any other, and a missing file reads as an empty one and is not made.
TEST_F(RecordFileTest, AFileOpenedForReadingOnlyNeverWrites)
{
    // Writing record 2 into a new file leaves record 1 blank and makes a two-record file.
    datafiles::openTruckFile(paths, state).write(2, truck(u"홍길동"_s));
    const QByteArray bytes = bytesOf(u"cha.dat"_s);
    {
        TruckFile file(host(u"cha.dat"_s), RecordAccess::Read);
        // A write through a read-only handle fails with 70 before anything reaches the disk.
        EXPECT_EQ(filechecks::errorOf([&] { file.write(3, truck(u"김철수"_s)); }), 70);
    }
    EXPECT_EQ(bytesOf(u"cha.dat"_s), bytes);

    filechecks::ReadOnlyFolder readOnly(home.path() + u"/c/zir"_s);
    TruckFile file(host(u"cha.dat"_s), RecordAccess::Read);
    EXPECT_EQ(file.count(), 2);
    EXPECT_EQ(file.read(2).DriverName, u"홍길동  "_s);
    TruckFile missing(host(u"none.dat"_s), RecordAccess::Read);
    EXPECT_EQ(missing.count(), 0);
    EXPECT_EQ(missing.read(1).DriverName, QString(8, u' '));
    EXPECT_FALSE(QFile::exists(host(u"none.dat"_s)));
}

TEST_F(RecordFileTest, WritePastTheEndFillsSkippedRecordsWithBlanks)
{
    {
        auto file = datafiles::openTruckFile(paths, state);
        file.write(3, truck(u"C"_s));
    }
    const QByteArray bytes = bytesOf(u"cha.dat"_s);
    // Three 100-byte truck records; records 1 and 2 are written as blanks.
    ASSERT_EQ(bytes.size(), 300);
    EXPECT_EQ(bytes.left(200), blanks(200));
    auto file = datafiles::openTruckFile(paths, state);
    EXPECT_EQ(file.count(), 3);
    EXPECT_EQ(file.read(1).DriverName, QString(8, u' '));
    EXPECT_EQ(file.read(3).DriverName, u"C       "_s);
}

TEST_F(RecordFileTest, PartialTailCountsWholeRecordsAndIsOverwrittenByAnAppend)
{
    // One 100-byte record plus a 37-byte tail makes 137 bytes. 137 / 100 gives a count of 1.
    put(u"cha.dat"_s, encodeRecord(truck(u"A"_s)) + QByteArray(37, 'Z'));
    {
        auto file = datafiles::openTruckFile(paths, state);
        EXPECT_EQ(file.count(), 1);
        // The partial record reads as what it has, blanks after.
        EXPECT_EQ(file.read(2).DriverName, u"ZZZZZZZZ"_s);
        // count() + 1 is 2, so record 2 starts at byte 100 and overwrites the tail. The file ends
        // at 200 bytes.
        file.write(file.count() + 1, truck(u"B"_s));
    }
    const QByteArray bytes = bytesOf(u"cha.dat"_s);
    EXPECT_EQ(bytes.size(), 200);
    EXPECT_EQ(bytes.mid(100), encodeRecord(truck(u"B"_s)));

    // A write further on blanks the partial tail's record too.
    put(u"cha.dat"_s, encodeRecord(truck(u"A"_s)) + QByteArray(37, 'Z'));
    {
        auto file = datafiles::openTruckFile(paths, state);
        file.write(3, truck(u"C"_s));
    }
    // Writing record 3 blank-fills the whole of record 2, the Z tail included.
    EXPECT_EQ(bytesOf(u"cha.dat"_s).mid(100, 100), blanks(100));
}

TEST_F(RecordFileTest, MixFileOf999Records)
{
    {
        auto file = datafiles::openMixFile(paths, state);
        MixRecord blank;
        blank.AirContent = u"4.51.5"_s;
        blank.KsFlag = u"YES"_s;
        for (int i = 1; i <= 999; ++i)
            file.write(i, blank);
    }
    // 999 records of 222 bytes each make 221778 bytes.
    EXPECT_EQ(QFile(host(u"bai.dat"_s)).size(), 221778);
    EXPECT_EQ(datafiles::openMixFile(paths, state).count(), 999);
}

TEST_F(RecordFileTest, HangulNameIsStoredAsItsBytesAndBlanks)
{
    {
        auto file = datafiles::openTruckFile(paths, state);
        file.write(1, truck(u"홍길동"_s));
    }
    // The name's six CP949 bytes are followed by two blanks, filling the 8-byte driver name field.
    EXPECT_EQ(bytesOf(u"cha.dat"_s).left(8).toHex(), QByteArray("c8abb1e6b5bf2020"));
    auto file = datafiles::openTruckFile(paths, state);
    EXPECT_EQ(file.read(1).DriverName, u"홍길동  "_s);
}

TEST_F(RecordFileTest, ShipmentRecordAppendGrowsTheLogBy161Bytes)
{
    ShipmentRecord r;
    r.LoadVolume = u"6.00"_s;
    r.TruckNo = u"012"_s;
    r.ScheduleNo = u"03"_s;
    r.Panel = u"B"_s;
    {
        auto log = datafiles::openShipmentLog(paths, state);
        log.write(log.count() + 1, r);
    }
    // Shipment records are 161 bytes. Reopening and writing at count() + 1 appends the next one at
    // byte 161.
    EXPECT_EQ(QFile(host(u"ha.dat"_s)).size(), 161);
    {
        auto log = datafiles::openShipmentLog(paths, state);
        EXPECT_EQ(log.count(), 1);
        log.write(log.count() + 1, r);
    }
    EXPECT_EQ(QFile(host(u"ha.dat"_s)).size(), 322);
    auto log = datafiles::openShipmentLog(paths, state);
    const ShipmentRecord back = log.read(2);
    EXPECT_EQ(back.LoadVolume, u"6.00"_s);
    EXPECT_EQ(back.TruckNo, u"012"_s);
    EXPECT_EQ(back.ScheduleNo, u"03"_s);
    EXPECT_EQ(back.Panel, u"B"_s);
}

TEST_F(RecordFileTest, DayArchiveIsTheLogsCopy)
{
    QDir(home.path()).mkpath(u"c/zir/il"_s);
    ShipmentRecord r;
    r.MixNo = u"007"_s;
    {
        auto log = datafiles::openShipmentLog(paths, state);
        log.write(1, r);
    }
    // The archive is a byte copy of ha.dat, named after the report date in the il folder.
    QFile::copy(host(u"ha.dat"_s), host(u"il/20240517.dat"_s));
    state.ReportDate = u"20240517"_s;
    auto archive = datafiles::openDailyArchive(paths, state);
    EXPECT_EQ(archive.count(), 1);
    EXPECT_EQ(archive.read(1).MixNo, u"007"_s);
    EXPECT_EQ(datafiles::dailyArchiveFile(state, state.ReportDate), u"c:\\zir\\il\\20240517.dat"_s);
    // Path builders join with backslashes under the work folder.
    EXPECT_EQ(datafiles::scheduleFile(state, u"20240517"_s), u"c:\\zir\\ye\\20240517.dat"_s);
}

TEST_F(RecordFileTest, ArchiveOfAnEmptyReportDateIsNamedDotDat)
{
    // The screens check a typed day first; an unset day names ".dat" alone.
    QDir(home.path()).mkpath(u"c/zir/il"_s);
    auto archive = datafiles::openDailyArchive(paths, state);
    EXPECT_EQ(archive.count(), 0);
    // An empty ReportDate gives the file name ".dat", which is created empty.
    EXPECT_TRUE(QFile::exists(host(u"il/.dat"_s)));
}

TEST_F(RecordFileTest, SecondHandleSeesWritesOfTheFirst)
{
    auto reader = datafiles::openTruckFile(paths, state);
    EXPECT_EQ(reader.read(1).DriverName, QString(8, u' '));
    {
        auto writer = datafiles::openTruckFile(paths, state);
        writer.write(1, truck(u"김"_s));
    }
    // The reader was opened before the write and still sees the new record, so reads go to the
    // file instead of a copy held at open.
    EXPECT_EQ(reader.read(1).DriverName, u"김      "_s);
}

TEST_F(RecordFileTest, MessageLogAppendsLinesAndClears)
{
    datafiles::appendMessageLog(paths, state,
                                "\x02"
                                "A01\x03");
    datafiles::appendMessageLog(paths, state, QByteArray::fromHex("c3e2c7cf"));
    // Each append stores its bytes as given and ends them with CR LF.
    EXPECT_EQ(bytesOf(u"msg.dat"_s),
              QByteArray("\x02"
                         "A01\x03\r\n")
                  + QByteArray::fromHex("c3e2c7cf") + "\r\n");
    datafiles::clearMessageLog(paths, state);
    EXPECT_TRUE(QFile::exists(host(u"msg.dat"_s)));
    EXPECT_EQ(bytesOf(u"msg.dat"_s), QByteArray());
    // Clearing a missing log creates it empty; a missing folder fails with 76.
    QFile::remove(host(u"msg.dat"_s));
    datafiles::clearMessageLog(paths, state);
    EXPECT_TRUE(QFile::exists(host(u"msg.dat"_s)));
    state.WorkFolder = u"c:\\nowhere\\"_s;
    // Both the clear and the append fail with 76 when the work folder is missing.
    for (const auto& write :
         {std::function<void()>([&] { datafiles::clearMessageLog(paths, state); }),
          std::function<void()>([&] { datafiles::appendMessageLog(paths, state, "A"); })}) {
        try {
            write();
            ADD_FAILURE() << "wrote";
        } catch (const AppError& e) {
            EXPECT_EQ(e.number(), 76);
        }
    }
}

TEST_F(RecordFileTest, FolderSettingsDefaultAndSave)
{
    ProgramState fresh;
    datafiles::loadFolderSettings(paths, fresh);
    EXPECT_EQ(fresh.WorkFolder, u"c:\\"_s);
    EXPECT_EQ(fresh.ReceiveFolder, u"c:\\"_s);
    EXPECT_EQ(fresh.ShipperName, QString(10, u' '));
    QFile f(home.path() + u"/c/btdir.dat"_s);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray drive = QByteArray("c:\\") + blanks(37);
    // A missing settings file is written with defaults: three 40-byte "c:\\" fields and a 10-byte
    // blank shipper.
    EXPECT_EQ(f.readAll(), drive + drive + drive + blanks(10));
    f.close();

    fresh.WorkFolder = u"c:\\zir\\"_s;
    fresh.ShipperName = u"김철수"_s;
    datafiles::saveFolderSettings(paths, fresh);
    ProgramState loaded;
    datafiles::loadFolderSettings(paths, loaded);
    EXPECT_EQ(loaded.WorkFolder, u"c:\\zir\\"_s);
    // The shipper keeps its padding: six bytes of name plus four blanks. Folders are trimmed
    // instead.
    EXPECT_EQ(loaded.ShipperName, u"김철수    "_s);
    EXPECT_EQ(QFile(home.path() + u"/c/btdir.dat"_s).size(), 130);

    // A folder longer than its 40 bytes is stored cut; blanks are trimmed on loading.
    fresh.WorkFolder = u"c:\\"_s + QString(45, u'x');
    fresh.SendFolder = u"x:\\dpsout\\   "_s;
    datafiles::saveFolderSettings(paths, fresh);
    datafiles::loadFolderSettings(paths, loaded);
    // The 48-character folder is cut to its first 40 bytes. All its characters are one byte, so
    // that is also its first 40 characters.
    EXPECT_EQ(loaded.WorkFolder, fresh.WorkFolder.left(40));
    EXPECT_EQ(loaded.SendFolder, u"x:\\dpsout\\"_s);
}

TEST_F(RecordFileTest, HeadTitleAndApprovalTitles)
{
    EXPECT_EQ(datafiles::loadHeadTitle(paths, state), QString(42, u' '));
    // Loading a missing head title creates an empty file and returns 42 blanks.
    EXPECT_EQ(QFile(host(u"head.dat"_s)).size(), 0);
    datafiles::saveHeadTitle(paths, state, u"대한레미콘 주식회사"_s);
    EXPECT_EQ(datafiles::loadHeadTitle(paths, state), FitToByteWidth(u"대한레미콘 주식회사"_s, 42));
    // The title has 19 bytes but 10 characters, since 9 of its characters take two bytes each. 23
    // blanks bring the bytes to 42, giving 33 characters.
    EXPECT_EQ(state.HeadTitle.size(), 42 - 9);

    datafiles::loadApprovalTitles(paths, state);
    // A missing approval file is written as six blank 6-byte titles, 36 bytes in all.
    EXPECT_EQ(bytesOf(u"gyeuljai.dat"_s), blanks(36));
    EXPECT_EQ(state.ApprovalTitles[0], QString(6, u' '));
    state.ApprovalTitles = {u"담당"_s, u"과장"_s, u"부장"_s, u"상무"_s, u"전무"_s, u"사장님"_s};
    datafiles::saveApprovalTitles(paths, state);
    ProgramState loaded;
    loaded.WorkFolder = state.WorkFolder;
    datafiles::loadApprovalTitles(paths, loaded);
    EXPECT_EQ(loaded.ApprovalTitles[0], u"담당  "_s);
    // A 6-byte title such as "사장님" fills its field with no padding.
    EXPECT_EQ(loaded.ApprovalTitles[5], u"사장님"_s);
}

TEST_F(RecordFileTest, TotalsRecord)
{
    datafiles::saveTotals(paths, state, {u"000"_s, u"000"_s, u"0000.00"_s});
    // The three totals are stored back to back: 3 + 3 + 7 bytes make 13.
    EXPECT_EQ(bytesOf(u"chong.dat"_s), QByteArray("0000000000.00"));
}

TEST_F(RecordFileTest, LookupTablesReadAll999Codes)
{
    {
        auto mixes = datafiles::openMixFile(paths, state);
        MixRecord m;
        m.ProductName = u"25-21-15"_s;
        m.AdmixtureClass = u"2"_s;
        m.KsFlag = u"NO "_s;
        mixes.write(5, m);
        auto trucks = datafiles::openTruckFile(paths, state);
        trucks.write(12, truck(u"홍길동"_s));
    }
    datafiles::loadMixLookupTable(paths, state);
    datafiles::loadTruckLookupTable(paths, state);
    // MixRecordCount is the number of records in the file, here 5. Only record 5 was written, so
    // records 1-4 are blank.
    EXPECT_EQ(state.MixRecordCount, 5);
    EXPECT_EQ(state.MixLookupTable[5].Code, u"005"_s);
    EXPECT_EQ(state.MixLookupTable[5].Name, u"25-21-15  "_s);
    EXPECT_EQ(state.MixLookupTable[5].AdmixtureClass, u"2"_s);
    EXPECT_EQ(state.MixLookupTable[5].KsFlag, u"NO "_s);
    // The table always holds codes up to 999, past the end of either file.
    EXPECT_EQ(state.MixLookupTable[999].Code, u"999"_s);
    EXPECT_EQ(state.MixLookupTable[999].Name, QString(10, u' '));
    EXPECT_EQ(state.TruckLookupTable[12].Name, u"홍길동  "_s);
    EXPECT_EQ(state.TruckLookupTable[13].Name, QString(8, u' '));
}

}  // namespace
