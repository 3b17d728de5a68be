// Print jobs on "lpt1:".
#include "platform/file_error.h"
#include "platform/printer.h"
#include "support/printer_capture.h"
#include "support/qt_print.h"
#include "support/temp_machine.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Two jobs in turn write to one capture; the expected bytes show printLine, printRaw and formFeed
// each ending with CR LF, and the second job added after the first.
TEST(PrintJobTest, WritesCp949LinesWithCrLfAndAppendsJobs)
{
    TempMachine m;
    const MachinePaths paths = m.paths();
    PrinterCapture capture(paths);
    {
        PrintJob job(paths);
        job.printLine(u"가 A"_s);
        job.printRaw(QByteArray("\x1b"
                                "C"
                                "\x16"));
        job.formFeed();
        job.close();
    }
    {
        PrintJob job(paths);  // closed by its destructor
        job.printLine(u"홍길동"_s);
    }
    EXPECT_EQ(capture.bytes(), QByteArray::fromHex("B0A12041 0D0A 1B4316 0D0A 0C 0D0A C8ABB1E6B5BF 0D0A"));
    // Four CR LF pairs, three from the first job and one from the second, give the four lines.
    EXPECT_EQ(capture.lines().size(), 4);
    capture.clear();
    EXPECT_TRUE(capture.bytes().isEmpty());
}

TEST(PrintJobTest, ErrorsCarryNumbers)
{
    TempMachine m;
    // The folder is missing from the temporary machine, so the constructor throws instead of
    // creating it.
    m.setSetting(u"devices/printer"_s, u"missing/lpt1.prn"_s);
    try {
        PrintJob job(m.paths());
        FAIL() << "opened a printer in a missing folder";
    } catch (const AppError& e) {
        EXPECT_EQ(e.number(), 76);
    }
    m.setSetting(u"devices/printer"_s, u"/dev/shipoffice-no-such-lp"_s);
    try {
        PrintJob job(m.paths());
        FAIL() << "opened a missing printer device";
    } catch (const AppError& e) {
        EXPECT_EQ(e.number(), 68);
    }
    // A failed open of a missing device path must not leave a new file at that path.
    EXPECT_FALSE(QFile::exists(u"/dev/shipoffice-no-such-lp"_s));
    QFile::remove(u"/dev/shipoffice-no-such-lp"_s);  // should the check ever fail
    // /dev/full opens but refuses writes; 2000 lines of 100 characters and then the close bring
    // out the refusal, whether the job writes at once or only when it closes.
    if (QFile::exists(u"/dev/full"_s)) {
        m.setSetting(u"devices/printer"_s, u"/dev/full"_s);
        PrintJob job(m.paths());
        // A device is written as it is; what it refuses is an error.
        EXPECT_THROW(
            {
                for (int i = 0; i < 2000; ++i)
                    job.printLine(QString(100, u'x'));
                job.close();
            },
            AppError);
    }
}

TEST(PrintJobTest, DeviceIsWrittenNotReplaced)
{
    TempMachine m;
    m.setSetting(u"devices/printer"_s, u"/dev/null"_s);
    PrintJob job(m.paths());
    job.printLine(u"x"_s);
    job.close();
    // The node is still there, so the job wrote into the device rather than putting a new file in
    // its place.
    EXPECT_TRUE(QFileInfo(u"/dev/null"_s).exists());
}

TEST(PrintJobTest, ControlCharactersPrintAsBlanks)
{
    // Form feed, tab, ESC and DEL each become one space, so the text keeps its length of eight;
    // Hangul passes through unchanged.
    EXPECT_EQ(printableText(u"a\x0c"
                            "b\tc\x1b"
                            "d\x7f"_s),
              u"a b c d "_s);
    EXPECT_EQ(printableText(u"가나"_s), u"가나"_s);
}

}  // namespace
