// The office backup file: 111 stored bytes per load in record order, the file
// replaced whole, and a failed backup leaving the previous file alone.
#include "dailyreports/archive_fixture.h"
#include "dailyreports/office_backup.h"
#include "foundation/data_files.h"
#include "platform/file_error.h"
#include "support/qt_print.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using archivefixture::Load;

namespace {

// The archive's day; it is also the date field that opens each backup line, "2026-12-11".
const QString Day = u"20261211"_s;
const QString Backup = u"a:\\faout.dat"_s;

class OfficeBackupTest : public ::testing::Test {
protected:
    // Points the program state at the temporary machine's work folder, so that openDailyArchive
    // finds the archive each test writes with machine.writeFile.
    OfficeBackupTest() { state.WorkFolder = TempMachine::workFolder(); }

    // Opens the day's archive at call time, so the archive must already be written, and returns
    // the count of loads written to the backup.
    int backUp()
    {
        ShipmentFile archive = datafiles::openDailyArchive(machine.paths(), state, Day);
        return WriteOfficeBackup(machine.paths(), archive);
    }

    TempMachine machine;
    ProgramState state;
};

TEST_F(OfficeBackupTest, EveryRecordInFileOrderAsStoredBytesWithClassLast)
{
    Load late;
    late.ShipTime = u"09:30:00"_s;
    late.ProductName = u"고강도25  "_s;  // Hangul goes out as its CP949 bytes
    late.Panel = u"B"_s;
    late.OrderKind = u"3"_s;
    late.AdmixtureClass = u"2"_s;
    late.ScheduleNo = u"12"_s;
    Load early;
    early.ShipTime = u"07:05:00"_s;
    early.MixNo = u"010"_s;
    early.LoadVolume = u"3.50"_s;
    // A torn record at the end is not a load.
    machine.writeFile(archivefixture::ArchiveFile(Day),
                      archivefixture::Bytes({late, early}) + QByteArray(100, 'x'));
    machine.writeFile(u"a:\\old.txt"_s, "other files stay");

    // Only the two whole records count as loads; the 100-byte tail adds nothing.
    EXPECT_EQ(backUp(), 2);

    // The late load comes first because lines follow the archive's record order, not the ship
    // time. Each line ends with CRLF.
    const QByteArray expected = "2026-12-1109:30:00001\xb0\xed\xb0\xad\xb5\xb5"
                                "25  6.000071200"
                                "1  100  200  300  400  500  600 70.5   80   90 1.00 2.00 3.00 4.00"
                                "B32\r\n"
                                "2026-12-1107:05:0001025-21-150 3.50007010"
                                "01  100  200  300  400  500  600 70.5   80   90 1.00 2.00 3.00 4.00"
                                "A11\r\n";
    const QByteArray written = machine.readFile(Backup);
    EXPECT_EQ(written, expected);
    // The first CRLF sits right after the first record's bytes, so its offset is the record's
    // length.
    EXPECT_EQ(written.indexOf("\r\n"), officebackup::LineLength);
    // The backup adds faout.dat and leaves old.txt in the floppy folder as it was.
    EXPECT_EQ(QDir(machine.paths().floppyFolder()).entryList(QDir::Files),
              (QStringList{u"faout.dat"_s, u"old.txt"_s}));
}

TEST_F(OfficeBackupTest, ANewBackupReplacesTheWholeFile)
{
    // The old file is 5000 bytes, far longer than one line, so any leftover bytes would show in
    // the size.
    machine.writeFile(Backup, QByteArray(5000, 'z'));
    machine.writeFile(archivefixture::ArchiveFile(Day), archivefixture::Bytes({Load{}}));
    backUp();
    // One load gives one line plus its CRLF; none of the old 5000 bytes remain.
    EXPECT_EQ(machine.readFile(Backup).size(), officebackup::LineLength + 2);

    // An archive without a whole record leaves an empty backup.
    machine.writeFile(archivefixture::ArchiveFile(Day), QByteArray(100, ' '));
    // The file is still written, with zero loads and no bytes.
    EXPECT_EQ(backUp(), 0);
    EXPECT_TRUE(machine.exists(Backup));
    EXPECT_EQ(machine.readFile(Backup), QByteArray());
}

TEST_F(OfficeBackupTest, AMissingFloppyFailsAndWritesNothing)
{
    // This test never creates the floppy folder.
    machine.writeFile(archivefixture::ArchiveFile(Day), archivefixture::Bytes({Load{}}));
    try {
        backUp();
        // Reached only if backUp returns without throwing.
        FAIL() << "no floppy folder, yet the backup succeeded";
    } catch (const AppError& e) {
        EXPECT_EQ(e.number(), err::PathNotFound);
    }
    // The failed backup does not create the floppy folder either.
    EXPECT_FALSE(QDir(machine.paths().floppyFolder()).exists());
}

}  // namespace
