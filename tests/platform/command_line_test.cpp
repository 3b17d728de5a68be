// The command line of the real program: --help and --version answer on the
// standard output, a command line it does not know is refused with the usage
// on the error output, and none of them finds, reads or makes the home;
// --set-code stores codes, also beside a running program.
#include "platform/access_codes.h"
#include "support/program_run.h"

#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString Program = QString::fromLocal8Bit(SHIPOFFICE_PROGRAM);

class CommandLineTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // Not made: a program that touched its home would make it.
    const QString home = dir.path() + u"/office"_s;
};

TEST_F(CommandLineTest, AnswersAndRefusalsLeaveTheHomeUnmade)
{
    const QRegularExpression usage(
        u"^Usage: shipoffice \\[--help \\| --version \\| --set-code admin\\|program\\]\n"_s);
    const QRegularExpression version(u"^shipoffice \\d+\\.\\d+\\.\\d+\n$"_s);
    struct Case {
        QStringList args;
        bool answered;                // exit 0 with the answer on the standard output
        QRegularExpression expected;  // the standard output, or the error output's first line
    } cases[] = {
        {{u"--help"_s}, true, usage},
        {{u"-h"_s}, true, usage},
        {{u"--version"_s}, true, version},
        {{u"-v"_s}, true, version},
        {{u"--bogus"_s}, false, QRegularExpression(u"^shipoffice: Unknown option 'bogus'\\.\n"_s)},
        {{u"-x"_s}, false, QRegularExpression(u"^shipoffice: Unknown option 'x'\\.\n"_s)},
        // Qt's own options are not taken (the window system comes from
        // QT_QPA_PLATFORM); a single-dash word is one option's name.
        {{u"-platform"_s, u"offscreen"_s},
         false,
         QRegularExpression(u"^shipoffice: Unknown option 'platform'\\.\n"_s)},
        {{u"-style=fusion"_s}, false, QRegularExpression(u"^shipoffice: Unknown option 'style'\\.\n"_s)},
        {{u"--set-code"_s, u"bogus"_s},
         false,
         QRegularExpression(u"^shipoffice: Unknown kind of code 'bogus': admin or program\\.\n"_s)},
        {{u"--set-code"_s},
         false,
         QRegularExpression(u"^shipoffice: Missing value after '--set-code'\\.\n"_s)},
        {{u"--set-code"_s, u"admin"_s, u"--set-code"_s, u"program"_s},
         false,
         QRegularExpression(u"^shipoffice: --set-code given more than once\\.\n"_s)},
        {{u"--set-code"_s, u"admin"_s, u"extra"_s},
         false,
         QRegularExpression(u"^shipoffice: Unexpected argument 'extra'\\.\n"_s)},
        {{u"office"_s}, false, QRegularExpression(u"^shipoffice: Unexpected argument 'office'\\.\n"_s)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        // A platform plugin that does not exist: a program that started its
        // window system would fail on it.
        const programrun::Finished run = programrun::run(Program, home, c.args, {}, u"none-such"_s);
        ASSERT_TRUE(run.ended);
        const QString out = QString::fromLocal8Bit(run.out);
        const QString err = QString::fromLocal8Bit(run.err);
        if (c.answered) {
            EXPECT_EQ(run.exitCode, 0);
            EXPECT_TRUE(c.expected.match(out).hasMatch()) << out.toStdString();
            EXPECT_EQ(err, QString());
        } else {
            EXPECT_EQ(run.exitCode, 2);
            EXPECT_EQ(out, QString());
            EXPECT_TRUE(c.expected.match(err).hasMatch()) << err.toStdString();
            EXPECT_TRUE(err.contains(u"\n\nUsage: shipoffice "_s)) << err.toStdString();
            EXPECT_TRUE(err.contains(u"QT_QPA_PLATFORM=offscreen shipoffice"_s)) << err.toStdString();
        }
        EXPECT_FALSE(QFileInfo::exists(home));
    }
}

TEST_F(CommandLineTest, SetCodeMakesOnlyTheSettingsFileAndRunsBesideTheProgram)
{
    // An empty answer stores nothing and makes nothing.
    programrun::Finished run = programrun::run(Program, home, {u"--set-code"_s, u"admin"_s}, "\n");
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_FALSE(QFileInfo::exists(home));

    run = programrun::run(Program, home, {u"--set-code"_s, u"admin"_s}, "Kim7788\nKim7788\n\n",
                          u"none-such"_s);
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("1 code(s) stored.")) << run.err.toStdString();
    EXPECT_FALSE(run.err.contains("Kim7788"));
    EXPECT_EQ(programrun::snapshot(home).keys(), QStringList{u"shipoffice.ini"_s});
    EXPECT_TRUE(AccessCodes(home + u"/shipoffice.ini"_s).checkAdmin(u"Kim7788"_s));

    // Beside a running program on the same home.
    QProcess running;
    ASSERT_TRUE(programrun::start(running, Program, home));
    ASSERT_TRUE(programrun::waitFor([&] { return QFile::exists(home + u"/c/cha.dat"_s); }));
    run = programrun::run(Program, home, {u"--set-code"_s, u"program"_s}, "Pass1234\nPass1234\n\n");
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    const AccessCodes codes(home + u"/shipoffice.ini"_s);
    EXPECT_TRUE(codes.checkProgram(u"Pass1234"_s));
    EXPECT_TRUE(codes.checkAdmin(u"Kim7788"_s));
    EXPECT_FALSE(running.waitForFinished(0));  // still running
    running.kill();
    running.waitForFinished();
}

}  // namespace
