// The start-up load without the main menu: today's parts and the work date
// from the clock, the folder settings, the mix file's size, and a work folder
// that cannot be reached.
#include "foundation/data_files.h"
#include "foundation/startup.h"
#include "platform/file_error.h"
#include "support/machine_fixture.h"
#include "support/sample_records.h"

#include <QFileInfo>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

class StartupTest : public ::testing::Test, public MachineFixture {
protected:
    StartupTest() { clock.setDate(u"2003-05-12"_s); }
    void useWorkFolder(const QString& folder)
    {
        ProgramState settings;
        datafiles::loadFolderSettings(paths, settings);
        settings.WorkFolder = folder;
        datafiles::saveFolderSettings(paths, settings);
    }
};

TEST_F(StartupTest, ANewMachineTakesTodayAndTheDefaultFolder)
{
    state.WorkDate = u"19990101"_s;
    StartupLoad(paths, state, clock);
    EXPECT_EQ(state.TodayYear, u"2003"_s);
    EXPECT_EQ(state.TodayMonth, u"05"_s);
    EXPECT_EQ(state.TodayDay, u"12"_s);
    EXPECT_EQ(state.WorkDate, u"20030512"_s);
    EXPECT_EQ(state.WorkFolder, u"c:\\"_s);
    EXPECT_TRUE(machine.exists(u"c:\\btdir.dat"_s));
    EXPECT_TRUE(machine.exists(u"c:\\bai.dat"_s));  // the mix file is made
    EXPECT_EQ(state.MixRecordCount, 0);
}

// The office backup and the floppy copies find drive a: from the first day;
// a removable medium set in the settings is never made by the program.
TEST_F(StartupTest, ANewMachineGetsTheFolderOfDriveAUnlessAMediumIsSet)
{
    struct Case {
        const char* name;
        QString floppySetting;
        bool settingsBefore;
        bool folderMade;
    } cases[] = {
        {"new machine", {}, false, true},
        {"medium set", u"usb"_s, false, false},
        {"machine in use", {}, true, false},
    };
    for (const Case& c : cases) {
        TempMachine home;
        if (!c.floppySetting.isEmpty())
            home.setSetting(u"devices/floppy"_s, c.floppySetting);
        if (c.settingsBefore)
            home.writeFile(u"c:\\btdir.dat"_s, QByteArray("c:\\") + QByteArray(127, ' '));
        ProgramState started;
        StartupLoad(home.paths(), started, clock);
        EXPECT_EQ(QFileInfo(home.home() + u"/a"_s).isDir(), c.folderMade) << c.name;
        EXPECT_FALSE(QFileInfo::exists(home.home() + u"/usb"_s)) << c.name;
    }
}

TEST_F(StartupTest, TheWorkFolderOfTheSettingsAndItsMixFile)
{
    useWorkFolder(TempMachine::workFolder());
    {
        ProgramState work;
        work.WorkFolder = TempMachine::workFolder();
        datafiles::openMixFile(paths, work).write(2, sample::mix());
    }
    StartupLoad(paths, state, clock);
    EXPECT_EQ(state.WorkFolder, TempMachine::workFolder());
    EXPECT_EQ(state.MixRecordCount, 2);
}

TEST_F(StartupTest, AWorkFolderThatCannotBeReachedFails)
{
    useWorkFolder(u"c:\\nowhere\\"_s);
    try {
        StartupLoad(paths, state, clock);
        FAIL() << "no error";
    } catch (const AppError& e) {
        EXPECT_EQ(e.number(), err::PathNotFound);
    }
    // Today was taken all the same.
    EXPECT_EQ(state.WorkDate, u"20030512"_s);
}

}  // namespace
