// Administrator codes and the program pass code, and "--set-code".
#include "platform/access_codes.h"
#include "platform/files.h"
#include "platform/set_code_command.h"
#include "support/qt_print.h"
#include "support/temp_machine.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <cstdio>
#include <stdexcept>
#include <sys/stat.h>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

TEST(AccessCodesTest, DefaultsWithoutSettings)
{
    // With no settings file, the built-in codes apply.
    TempMachine m;
    const AccessCodes codes(m.paths().settingsFile());
    EXPECT_TRUE(codes.checkAdmin(u"8427"_s));
    EXPECT_TRUE(codes.checkAdmin(u"3051"_s));
    EXPECT_TRUE(codes.checkProgram(u"QUOMBERX"_s));
    // The program code is also accepted in all lower case, but not in mixed case, while admin
    // codes must match exactly.
    EXPECT_TRUE(codes.checkProgram(u"quomberx"_s));
    // Empty, blank, a near miss and a trailing space are all refused.
    for (const QString& wrong : {u""_s, u" "_s, u"8428"_s, u"8427 "_s, u"QuomberX"_s, u"quomberx"_s})
        EXPECT_FALSE(codes.checkAdmin(wrong)) << wrong.toStdString();
    for (const QString& wrong : {u""_s, u"8427"_s, u"QUOMBER"_s, u"quomberxx"_s})
        EXPECT_FALSE(codes.checkProgram(wrong)) << wrong.toStdString();
    EXPECT_TRUE(codes.usesDefaults(u"admin"_s));
    // Checking codes never creates the settings file.
    EXPECT_FALSE(QFile::exists(m.paths().settingsFile()));
}

TEST(AccessCodesTest, SetCodesReplaceTheDefaultsAndAreStoredHashed)
{
    TempMachine m;
    AccessCodes codes(m.paths().settingsFile());
    // The new list replaces the whole admin list, and a code need not be ASCII.
    codes.setCodes(u"admin"_s, {u"5521"_s, u"한글암호"_s});
    EXPECT_FALSE(codes.checkAdmin(u"8427"_s));
    EXPECT_TRUE(codes.checkAdmin(u"5521"_s));
    EXPECT_TRUE(codes.checkAdmin(u"한글암호"_s));
    EXPECT_FALSE(codes.checkAdmin(u"552"_s));
    EXPECT_TRUE(codes.checkProgram(u"QUOMBERX"_s));  // the other kind is untouched
    EXPECT_FALSE(codes.usesDefaults(u"admin"_s));

    // Another object reads the same settings.
    EXPECT_TRUE(AccessCodes(m.paths().settingsFile()).checkAdmin(u"5521"_s));

    QFile ini(m.paths().settingsFile());
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    const QByteArray stored = ini.readAll();
    // Neither code is stored as written; each entry is in the argon2id form.
    EXPECT_FALSE(stored.contains("5521"));
    EXPECT_FALSE(stored.contains(u"한글암호"_s.toUtf8()));
    EXPECT_TRUE(stored.contains("$argon2id$"));
    EXPECT_FALSE(stored.contains("pbkdf2"));

    // The same code set twice is salted differently.
    codes.setCodes(u"program"_s, {u"abc"_s, u"abc"_s});
    const QStringList entries
        = QSettings(m.paths().settingsFile(), QSettings::IniFormat).value(u"codes/program"_s).toStringList();
    ASSERT_EQ(entries.size(), 2);
    EXPECT_NE(entries[0], entries[1]);

    // An unknown kind, an empty list or a blank code throws invalid_argument and leaves the stored
    // codes as they were.
    EXPECT_THROW(codes.setCodes(u"other"_s, {u"x"_s}), std::invalid_argument);
    EXPECT_THROW(codes.setCodes(u"admin"_s, {}), std::invalid_argument);
    EXPECT_THROW(codes.setCodes(u"admin"_s, {u" "_s}), std::invalid_argument);
    EXPECT_TRUE(codes.checkAdmin(u"5521"_s));
}

TEST(AccessCodesTest, ACodeWrittenInClearIntoTheSettingsIsNotTaken)
{
    TempMachine m;
    {
        QSettings ini(m.paths().settingsFile(), QSettings::IniFormat);
        // An entry in clear text, not in a hash form, is written directly into the settings.
        ini.setValue(u"codes/admin"_s, QStringList{u"1234"_s});
    }
    const AccessCodes codes(m.paths().settingsFile());
    // A clear entry matches nothing, yet it still stands in place of the built-in codes.
    EXPECT_FALSE(codes.checkAdmin(u"1234"_s));
    EXPECT_FALSE(codes.checkAdmin(u"8427"_s));  // the setting replaced the defaults
}

// The permission bits of a file.
unsigned modeOf(const QString& path)
{
    struct stat st { };
    // Gives the permission bits of the file, or 0 if stat fails.
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

TEST(AccessCodesTest, TheSettingsFileIsReadableByItsOwnerOnly)
{
    TempMachine m;
    const QString ini = m.paths().settingsFile();
    // Setting codes leaves the file readable and writable by its owner only.
    AccessCodes(ini).setCodes(u"program"_s, {u"LONGER-CODE-2026"_s});
    EXPECT_EQ(modeOf(ini), 0600u);

    // A file made readable to all (by hand, or by an older version) is narrowed
    // when the codes are next read or set; the devices in it stay.
    m.setSetting(u"devices/com1"_s, u"/dev/ttyUSB0"_s);
    // Both only reading the codes (set false) and setting them (set true) must narrow a file left
    // at 0644.
    for (const bool set : {false, true}) {
        ASSERT_TRUE(QFile::setPermissions(
            ini, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
        ASSERT_EQ(modeOf(ini), 0644u);
        AccessCodes codes(ini);
        if (set)
            codes.setCodes(u"admin"_s, {u"9911"_s});
        EXPECT_EQ(modeOf(ini), 0600u) << (set ? "set" : "read");
    }
    // Narrowing the mode keeps the file's other settings.
    EXPECT_EQ(QSettings(ini, QSettings::IniFormat).value(u"devices/com1"_s).toString(), u"/dev/ttyUSB0"_s);
}

TEST(AccessCodesTest, FormerHashesStillVerifyAndAreReplacedWhenTheCodeIsSet)
{
    TempMachine m;
    const QString ini = m.paths().settingsFile();
    // PBKDF2-SHA256, 20,000 rounds, of "옛암호7", as an older version stored it.
    const QString former
        = u"pbkdf2-sha256$20000$AAECAwQFBgcICQoLDA0ODw==$JMo0ppt0+zlZUgzgK7tzqWmCqL3iLMWJQsXxFyMT/JI="_s;
    {
        QSettings settings(ini, QSettings::IniFormat);
        settings.setValue(u"codes/admin"_s, QStringList{former});
    }
    AccessCodes codes(ini);
    // An entry in the older PBKDF2 form is still checked correctly.
    EXPECT_TRUE(codes.checkAdmin(u"옛암호7"_s));
    EXPECT_FALSE(codes.checkAdmin(u"옛암호8"_s));

    // Setting the same code again stores it in the argon2id form with the parameters the prefix
    // shows.
    codes.setCodes(u"admin"_s, {u"옛암호7"_s});
    const QStringList stored = QSettings(ini, QSettings::IniFormat).value(u"codes/admin"_s).toStringList();
    ASSERT_EQ(stored.size(), 1);
    EXPECT_TRUE(stored[0].startsWith(u"$argon2id$v=19$m=65536,t=2,p=1$"_s)) << stored[0].toStdString();
    EXPECT_TRUE(codes.checkAdmin(u"옛암호7"_s));
}

// Runs the command with these answer lines; returns the exit code and what it printed.
std::pair<int, QByteArray> runCommand(const TempMachine& m, const QString& kind, const QByteArray& answers)
{
    // Both streams are temporary files: the answers are written and rewound so the command reads
    // them from the start.
    std::FILE* in = std::tmpfile();
    std::FILE* out = std::tmpfile();
    std::fwrite(answers.data(), 1, answers.size(), in);
    std::rewind(in);
    const int code = runSetCodeCommand(kind, m.paths(), in, out);
    // The output is rewound and read back in 512-byte chunks.
    std::rewind(out);
    QByteArray printed;
    char buf[512];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, out)) > 0)
        printed.append(buf, static_cast<qsizetype>(n));
    std::fclose(in);
    std::fclose(out);
    return {code, printed};
}

TEST(SetCodeCommandTest, StoresTheTypedCodesWithoutShowingThem)
{
    TempMachine m;
    // Each code is typed twice and an empty line ends the list, so this stores two admin codes.
    const auto [code, printed] = runCommand(m, u"admin"_s, "7788\n7788\n6655\n6655\n\n");
    EXPECT_EQ(code, 0);
    EXPECT_FALSE(printed.contains("7788"));
    EXPECT_FALSE(printed.contains("6655"));
    const AccessCodes codes(m.paths().settingsFile());
    EXPECT_TRUE(codes.checkAdmin(u"7788"_s));
    EXPECT_TRUE(codes.checkAdmin(u"6655"_s));
    EXPECT_FALSE(codes.checkAdmin(u"8427"_s));
}

TEST(SetCodeCommandTest, RefusesMismatchesBadKindsAndNoCode)
{
    TempMachine m;
    const QString program = u"program"_s;
    // A mismatch asks again; the second try is stored.
    EXPECT_EQ(runCommand(m, program, "NEWPASS\nNEWPAS\nNEWPASS\nNEWPASS\n\n").first, 0);
    EXPECT_TRUE(AccessCodes(m.paths().settingsFile()).checkProgram(u"NEWPASS"_s));

    TempMachine fresh;
    // With no code given (an empty line or no input at all) the command exits with 1.
    EXPECT_EQ(runCommand(fresh, program, "\n").first, 1);
    EXPECT_EQ(runCommand(fresh, program, "").first, 1);
    EXPECT_EQ(runCommand(fresh, program, "abc\n").first, 1);  // input ends before the repeat
    // An unknown kind exits with 2.
    EXPECT_EQ(runCommand(fresh, u"root"_s, "x\nx\n").first, 2);
    // None of the failed runs changed the stored codes.
    EXPECT_TRUE(AccessCodes(fresh.paths().settingsFile()).usesDefaults(u"program"_s));
}

// A power cut after the codes are set must not bring back the old codes: the
// home folder is synced once the new settings file has been renamed into it.
TEST(AccessCodesTest, SettingCodesSyncsTheHomeFolderOnceTheNewFileIsInPlace)
{
    TempMachine m;
    const QString settings = m.paths().settingsFile();
    AccessCodes codes(settings);
    // The admin codes are set first, so the settings file already exists and holds no program
    // entry.
    codes.setCodes(u"admin"_s, {u"5521"_s});
    QStringList synced;
    // Each sync records whether the program codes were already readable from the settings file at
    // that moment.
    files::observeSyncsForTesting([&](const QString& path) {
        const bool home = QFileInfo(path).canonicalFilePath() == QFileInfo(m.home()).canonicalFilePath();
        const QStringList stored
            = QSettings(settings, QSettings::IniFormat).value(u"codes/program"_s).toStringList();
        synced << (home ? u"home"_s : path) + (stored.isEmpty() ? u" (old)"_s : u" (new)"_s);
    });
    codes.setCodes(u"program"_s, {u"NEWPASS"_s});
    // The observer is cleared so that later tests do not call it.
    files::observeSyncsForTesting({});
    // The home folder must be synced after the new file is in place, and never before.
    EXPECT_TRUE(synced.contains(u"home (new)"_s)) << synced.join(u", "_s).toStdString();
    EXPECT_FALSE(synced.contains(u"home (old)"_s)) << synced.join(u", "_s).toStdString();
}

}  // namespace
