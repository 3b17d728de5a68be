// Mapping of the office machine's paths onto the home folder.
#include "platform/machine_paths.h"
#include "support/qt_print.h"
#include "support/temp_machine.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// A drive letter becomes a lower-case folder, backslashes become slashes, a doubled backslash
// collapses, and a trailing backslash is dropped. A path with no drive goes under c, and ".." is
// resolved but never goes above the drive folder. Printer and serial names ignore case and a
// trailing colon, and COM1 and COM2 map to ttyS0 and ttyS1.
TEST(MachinePathsTest, ResolvesWindowsPathsUnderHome)
{
    TempMachine m;
    const MachinePaths p = m.paths();
    const QString h = m.home();
    struct Case {
        QString windows;
        QString host;
    };
    const Case cases[] = {
        {u"c:\\btdir.dat"_s, h + u"/c/btdir.dat"_s},
        {u"C:\\ZIR\\bai.dat"_s, h + u"/c/zir/bai.dat"_s},  // the work folder exists as "zir"
        {u"c:\\zir\\ye\\20240305.dat"_s, h + u"/c/zir/ye/20240305.dat"_s},
        {u"c:\\zir\\"_s, h + u"/c/zir"_s},
        {u"ye\\20240305.dat"_s, h + u"/c/ye/20240305.dat"_s},
        {u"bai.dat"_s, h + u"/c/bai.dat"_s},
        {u"d:\\x\\y.dat"_s, h + u"/d/x/y.dat"_s},
        {u"c:\\zir\\\\il\\a.dat"_s, h + u"/c/zir/il/a.dat"_s},
        // ".." never leaves the drive: at its root it stays there, as it did.
        {u"c:\\..\\..\\etc\\passwd"_s, h + u"/c/etc/passwd"_s},
        {u"c:\\zir\\..\\bai.dat"_s, h + u"/c/bai.dat"_s},
        {u"a:\\bai.dat"_s, h + u"/a/bai.dat"_s},
        {u"A:\\faout.dat"_s, h + u"/a/faout.dat"_s},
        {u"lpt1:"_s, h + u"/lpt1.prn"_s},
        {u"LPT1"_s, h + u"/lpt1.prn"_s},
        {u"COM1"_s, u"/dev/ttyS0"_s},
        {u"com2"_s, u"/dev/ttyS1"_s},
    };
    for (const Case& c : cases)
        EXPECT_EQ(p.resolve(c.windows), c.host) << c.windows.toStdString();
}

// With no settings file at all, each device falls back to a default: the printer to lpt1.prn in
// home, the two serial ports to ttyS0 and ttyS1, and the floppy to home/a.
TEST(MachinePathsTest, DefaultsNeedNoSettingsFile)
{
    TempMachine m;
    const MachinePaths p = m.paths();
    EXPECT_FALSE(QFile::exists(p.settingsFile()));
    EXPECT_EQ(p.settingsFile(), m.home() + u"/shipoffice.ini"_s);
    EXPECT_EQ(p.printerPath(), m.home() + u"/lpt1.prn"_s);
    EXPECT_EQ(p.serialDevice(1), u"/dev/ttyS0"_s);
    EXPECT_EQ(p.serialDevice(2), u"/dev/ttyS1"_s);
    EXPECT_EQ(p.floppyFolder(), m.home() + u"/a"_s);
}

TEST(MachinePathsTest, DevicesComeFromTheSettingsFile)
{
    TempMachine m;
    m.setSetting(u"devices/printer"_s, u"/dev/usb/lp0"_s);
    m.setSetting(u"devices/com1"_s, u"/dev/ttyUSB0"_s);
    m.setSetting(u"devices/com2"_s, u"/dev/ttyUSB1"_s);
    // A relative floppy setting is taken inside home, so a: then resolves under home/media/floppy
    // instead of home/a.
    m.setSetting(u"devices/floppy"_s, u"media/floppy"_s);  // relative: inside home
    const MachinePaths p = m.paths();
    EXPECT_EQ(p.resolve(u"lpt1:"_s), u"/dev/usb/lp0"_s);
    EXPECT_EQ(p.serialDevice(1), u"/dev/ttyUSB0"_s);
    EXPECT_EQ(p.resolve(u"COM2"_s), u"/dev/ttyUSB1"_s);
    EXPECT_EQ(p.resolve(u"a:\\bai.dat"_s), m.home() + u"/media/floppy/bai.dat"_s);
}

TEST(MachinePathsTest, ExistingNamesMatchWithoutRegardToCase)
{
    TempMachine m;
    QDir().mkpath(m.home() + u"/a/Sub"_s);
    QFile f(m.home() + u"/a/Sub/bai.dat"_s);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    const MachinePaths p = m.paths();
    // A name that already exists matches whatever its case and takes its spelling on disk. A new
    // name inside a matched folder keeps its own spelling, but the folder part is spelled as
    // found.
    EXPECT_EQ(p.resolve(u"a:\\SUB\\BAI.DAT"_s), m.home() + u"/a/Sub/bai.dat"_s);
    EXPECT_EQ(p.resolve(u"a:\\sub\\new.dat"_s), m.home() + u"/a/Sub/new.dat"_s);
    // A name that does not exist keeps its spelling.
    EXPECT_EQ(p.resolve(u"a:\\CHA.DAT"_s), m.home() + u"/a/CHA.DAT"_s);
    EXPECT_EQ(p.resolve(u"C:\\ZIR\\X.DAT"_s), m.home() + u"/c/zir/X.DAT"_s);
}

TEST(MachinePathsTest, ScopeRemembersPathsUntilItEnds)
{
    TempMachine m;
    QDir().mkpath(m.home() + u"/a"_s);
    const MachinePaths p = m.paths();
    {
        // While a ResolveScope on p lives, p keeps the answers it has already given, so the file
        // made after the first lookup still resolves to BAI.DAT, and an inner scope does not clear
        // them. A path that differs as a string is looked up afresh even when it names the same
        // file, a copy of p does not carry the kept answers, and once the scope ends, lookups see
        // the disk again.
        const MachinePaths::ResolveScope outer(p);
        EXPECT_EQ(p.resolve(u"A:\\BAI.DAT"_s), m.home() + u"/a/BAI.DAT"_s);
        // a disk changed meanwhile is not seen while the scope lasts ...
        QFile f(m.home() + u"/a/bai.dat"_s);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.close();
        {
            const MachinePaths::ResolveScope inner(p);
            EXPECT_EQ(p.resolve(u"A:\\BAI.DAT"_s), m.home() + u"/a/BAI.DAT"_s);
        }
        EXPECT_EQ(p.resolve(u"A:\\BAI.DAT"_s), m.home() + u"/a/BAI.DAT"_s)
            << "an inner scope keeps the paths";
        // ... but another folder is another path, resolved at once
        EXPECT_EQ(p.resolve(u"A:\\SUB\\..\\BAI.DAT"_s), m.home() + u"/a/bai.dat"_s);
        // a copy starts without the scope's paths
        const MachinePaths copy = p;
        EXPECT_EQ(copy.resolve(u"A:\\BAI.DAT"_s), m.home() + u"/a/bai.dat"_s);
    }
    EXPECT_EQ(p.resolve(u"A:\\BAI.DAT"_s), m.home() + u"/a/bai.dat"_s);
}

TEST(MachinePathsTest, HomeComesFromTheEnvironment)
{
    TempMachine m;  // sets SHIPOFFICE_HOME
    const MachinePaths p = MachinePaths::fromEnvironment();
    // The home is compared in absolute form, and its c folder must already exist.
    EXPECT_EQ(p.home(), QDir(m.home()).absolutePath());
    EXPECT_TRUE(QFileInfo(p.home() + u"/c"_s).isDir());
}

}  // namespace
