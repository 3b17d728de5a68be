// Saves that replace many records at once, interrupted after every few bytes
// (as by a crash or a full disk): the file afterwards is the old one or the
// new one, never a mix, and no temporary file is left or read as data.
#include "foundation/data_files.h"
#include "masterdata/master_files.h"
#include "platform/file_error.h"
#include "platform/files.h"
#include "shiplog/log_day_end.h"
#include "slips/slip_layout.h"
#include "support/qt_print.h"
#include "support/sample_records.h"
#include "support/temp_machine.h"

#include <QDir>
#include <QFile>
#include <QTime>

#include <functional>
#include <set>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using masterfiles::Master;

namespace {

// Bytes that are no valid record of any kind: every record they hold differs
// from a blank or saved one.
QByteArray oldBytes(qsizetype size)
{
    QByteArray bytes(size, 'o');
    for (qsizetype i = 0; i < size; i += 7)
        bytes[i] = char('0' + i % 10);
    return bytes;
}

SlipLayout sampleLayout()
{
    SlipLayout layout = SlipLayout::blank();
    for (int n = 1; n <= SlipLayout::Lines; ++n) {
        layout.itemCode(1, n) = QString::number(11 + n % 50);
        layout.column(1, n) = QString::number(10 + n);
    }
    return layout;
}

struct SaveCase {
    const char* name;
    QString file;       // Windows path of the file the save replaces
    qsizetype oldSize;  // its size before the save (0: missing)
    std::function<void(const MachinePaths&, const ProgramState&)> save;
    QByteArray old = {};  // the old file's bytes, where they must be records
    QByteArray log = {};  // "ha.dat", where it must be records
};

// Loads of 2026-12-12 a minute apart from `first` (minutes after 06:00).
QByteArray loads(int first, int count)
{
    QByteArray bytes;
    for (int m = first; m < first + count; ++m)
        bytes += encodeRecord(sample::load(QTime(6, 0).addSecs(m * 60).toString(u"HH:mm:ss"_s)));
    return bytes;
}

void PrintTo(const SaveCase& c, std::ostream* os) { *os << c.name; }

class InterruptedSavesTest : public ::testing::TestWithParam<SaveCase> {
protected:
    InterruptedSavesTest()
    {
        state.WorkFolder = TempMachine::workFolder();
        QDir().mkpath(machine.paths().floppyFolder());
    }
    ~InterruptedSavesTest() override { files::limitWritesForTesting(-1); }

    // A site file in the work folder and on the floppy, then the old file
    // the save replaces (or none).
    void reset(const SaveCase& c)
    {
        machine.writeFile(u"c:\\zir\\nab.dat"_s, QByteArray(50 * 100, 'w'));
        machine.writeFile(u"c:\\zir\\ha.dat"_s, c.log.isEmpty() ? QByteArray(30 * 161, 'h') : c.log);
        machine.writeFile(u"a:\\nab.dat"_s, QByteArray(300 * 100, 'f'));
        QFile::remove(machine.host(c.file));
        if (c.oldSize > 0)
            machine.writeFile(c.file, c.old.isEmpty() ? oldBytes(c.oldSize) : c.old);
    }

    // The folder's entries other than these.
    QStringList strayFiles(const QString& folder, const std::set<QString>& known)
    {
        QStringList stray;
        for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden)) {
            if (!known.contains(name))
                stray << name;
        }
        return stray;
    }

    TempMachine machine;
    ProgramState state;
};

TEST_P(InterruptedSavesTest, LeaveTheOldFileOrTheNewOneNeverAMix)
{
    const SaveCase& c = GetParam();
    const MachinePaths paths = machine.paths();
    reset(c);
    const QByteArray before = machine.readFile(c.file);
    c.save(paths, state);
    const QByteArray after = machine.readFile(c.file);
    ASSERT_NE(before, after);
    const QString folder = QFileInfo(machine.host(c.file)).absolutePath();
    const std::set<QString> known = {QFileInfo(machine.host(c.file)).fileName(), u"nab.dat"_s, u"ha.dat"_s};

    // Every byte count up to the whole file, densely at the start and the end.
    std::set<qint64> stops = {0, 1};
    for (qint64 n = 0; n <= after.size(); n += std::max<qint64>(1, after.size() / 40))
        stops.insert(n);
    for (qint64 d = 0; d < 8; ++d)
        stops.insert(std::max<qint64>(0, after.size() - d));
    for (qint64 stop : stops) {
        reset(c);
        files::limitWritesForTesting(stop);
        int error = 0;
        try {
            c.save(paths, state);
        } catch (const AppError& e) {
            error = e.number();
        }
        files::limitWritesForTesting(-1);
        const QByteArray now = machine.readFile(c.file);
        if (stop < after.size()) {
            EXPECT_EQ(error, err::DiskFull) << "stopped after " << stop;
            EXPECT_TRUE(now == before) << "stopped after " << stop << ": the file is no longer the old one";
        } else {
            EXPECT_EQ(error, 0);
            EXPECT_TRUE(now == after) << "all bytes written, yet the file is not the new one";
        }
        EXPECT_EQ(strayFiles(folder, known), QStringList()) << "stopped after " << stop;
    }
}

INSTANTIATE_TEST_SUITE_P(MultiRecordSaves, InterruptedSavesTest,
                         ::testing::Values(SaveCase{"SlipLayoutSave", u"c:\\zir\\yang.dat"_s, 45 * 16,
                                                    [](const MachinePaths& p, const ProgramState& s) {
                                                        saveSlipLayout(p, s, sampleLayout());
                                                    }},
                                           SaveCase{"SlipLayoutFirstWrite", u"c:\\zir\\yang.dat"_s, 9,
                                                    [](const MachinePaths& p, const ProgramState& s) {
                                                        initialiseSlipLayoutFile(p, s);
                                                    }},
                                           SaveCase{"ClearAllMix", u"c:\\zir\\bai.dat"_s, 1002 * 222,
                                                    [](const MachinePaths& p, const ProgramState& s) {
                                                        masterfiles::clearAll(p, s, Master::Mix);
                                                    }},
                                           SaveCase{"ClearAllTruck", u"c:\\zir\\cha.dat"_s, 10 * 100,
                                                    [](const MachinePaths& p, const ProgramState& s) {
                                                        masterfiles::clearAll(p, s, Master::Truck);
                                                    }},
                                           SaveCase{"ClearAllCustomer", u"c:\\zir\\go.dat"_s, 0,
                                                    [](const MachinePaths& p, const ProgramState& s) {
                                                        masterfiles::clearAll(p, s, Master::Customer);
                                                    }},
                                           SaveCase{"ClearAllSite", u"c:\\zir\\nab.dat"_s, 999 * 100,
                                                    [](const MachinePaths& p, const ProgramState& s) {
                                                        masterfiles::clearAll(p, s, Master::Site);
                                                    }},
                                           SaveCase{"FloppyLoad", u"c:\\zir\\nab.dat"_s, 20 * 100,
                                                    [](const MachinePaths& p, const ProgramState& s) {
                                                        masterfiles::loadFromFloppy(p, s, Master::Site);
                                                    }},
                                           // a second day end: the archive's loads merged with the log's
                                           SaveCase{"DayEndArchive", u"c:\\zir\\il\\20261212.dat"_s, 12 * 161,
                                                    [](const MachinePaths& p, const ProgramState& s) {
                                                        shiplog::archiveLog(p, s, u"20261212"_s);
                                                    },
                                                    loads(0, 12), loads(6, 30)},
                                           // the usual second press: the log's copy
                                           SaveCase{"DayEndArchiveAgain", u"c:\\zir\\il\\20261212.dat"_s,
                                                    12 * 161,
                                                    [](const MachinePaths& p, const ProgramState& s) {
                                                        shiplog::archiveLog(p, s, u"20261212"_s);
                                                    },
                                                    loads(0, 12), loads(0, 30)},
                                           SaveCase{"FloppySave", u"a:\\nab.dat"_s, 300 * 100,
                                                    [](const MachinePaths& p, const ProgramState& s) {
                                                        masterfiles::saveToFloppy(p, s, Master::Site);
                                                    }}),
                         [](const auto& info) { return std::string(info.param.name); });

// The folder settings hold one record, but a torn one loses the work folder.
INSTANTIATE_TEST_SUITE_P(FolderSettings, InterruptedSavesTest,
                         ::testing::Values(SaveCase{"Save", u"c:\\btdir.dat"_s, 130,
                                                    [](const MachinePaths& p, const ProgramState& s) {
                                                        datafiles::saveFolderSettings(p, s);
                                                    }},
                                           SaveCase{"NewMachineDefaults", u"c:\\btdir.dat"_s, 0,
                                                    [](const MachinePaths& p, const ProgramState& s) {
                                                        ProgramState loaded = s;
                                                        datafiles::loadFolderSettings(p, loaded);
                                                    }}),
                         [](const auto& info) { return std::string(info.param.name); });

// A crash can leave the temporary file of a save beside the file (here a
// full-size one, as a floppy load leaves it): reads never take it, and the
// next save of the file writes over it and leaves none.
TEST(LeftoverTemporaryFileTest, IsNeverReadAndGoesWithTheNextSave)
{
    TempMachine machine;
    ProgramState state;
    state.WorkFolder = TempMachine::workFolder();
    const MachinePaths paths = machine.paths();
    const QString master = machine.host(u"c:\\zir\\nab.dat"_s);
    const QString temp = files::temporaryPathFor(master);
    EXPECT_EQ(QFileInfo(temp).absolutePath(), QFileInfo(master).absolutePath());
    EXPECT_TRUE(QFileInfo(temp).fileName().startsWith(u'.'));

    machine.writeFile(u"c:\\zir\\nab.dat"_s, QByteArray(2 * 100, 's'));
    {
        QFile leftover(temp);
        ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
        leftover.write(QByteArray(999 * 100, 'T'));
    }
    for (const QString& name : {u"c:\\zir\\nab.dat"_s, u"C:\\ZIR\\NAB.DAT"_s})
        EXPECT_EQ(machine.host(name), master);
    SiteFile sites = datafiles::openSiteFile(paths, state);
    EXPECT_EQ(sites.count(), 2);
    EXPECT_EQ(sites.read(1).SiteName, QString(24, u's'));

    QDir().mkpath(paths.floppyFolder());
    machine.writeFile(u"a:\\nab.dat"_s, QByteArray(3 * 100, 'f'));
    masterfiles::loadFromFloppy(paths, state, Master::Site);
    EXPECT_EQ(machine.readFile(u"c:\\zir\\nab.dat"_s), QByteArray(3 * 100, 'f'));
    EXPECT_FALSE(QFile::exists(temp));
}

}  // namespace
