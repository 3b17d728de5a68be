// Clear-all, floppy copies and the program pass code.
#include "masterdata/master_files.h"
#include "masterdata_fixture.h"
#include "platform/file_error.h"

#include <QDir>
#include <QFile>

using namespace masterfiles;

// The constructor creates the floppy folder so every save and load test finds a drive.
// SaveWithoutFloppyFolderFails points the floppy setting at a folder that does not exist instead.
class MasterFilesTest : public MasterdataTest {
protected:
    // A floppy in the drive.
    MasterFilesTest() { QDir().mkpath(app.paths.floppyFolder()); }
};

// Each master file is cleared to 999 records of its own length; for example, the truck file
// becomes 999 × 100 = 99,900 bytes. A blank mix record is not all blanks: it holds 4.51.5 at
// offset 19 and YES at offset 209.
TEST_F(MasterFilesTest, ClearAllWritesNineHundredNinetyNineBlankRecords)
{
    struct Case {
        Master master;
        QString name;
        int length;
    };
    // Record lengths in bytes: mix 222, truck 100, customer 180, site 100.
    const Case cases[] = {{Master::Mix, u"bai.dat"_s, 222},
                          {Master::Truck, u"cha.dat"_s, 100},
                          {Master::Customer, u"go.dat"_s, 180},
                          {Master::Site, u"nab.dat"_s, 100}};
    for (const Case& c : cases) {
        clearAll(app.paths, app.state, c.master);
        const QByteArray bytes = workFile(c.name);
        ASSERT_EQ(bytes.size(), 999 * c.length) << c.name.toStdString();
        QByteArray record(c.length, ' ');
        if (c.master == Master::Mix) {
            record.replace(19, 6, "4.51.5");
            record.replace(209, 3, "YES");
        }
        // Only the first and last records are compared; together with the size check they bound
        // the whole file.
        EXPECT_EQ(bytes.left(c.length), record);
        EXPECT_EQ(bytes.right(c.length), record);
    }
}

// A file of 1001 truck records is not truncated. Only the first 999 records become blanks, and the
// last 200 bytes (records 1000 and 1001) keep their x bytes.
TEST_F(MasterFilesTest, ClearAllKeepsRecordsAfterNineHundredNinetyNine)
{
    QByteArray longer(1001 * 100, 'x');
    setWorkFile(u"cha.dat"_s, longer);
    clearAll(app.paths, app.state, Master::Truck);
    const QByteArray bytes = workFile(u"cha.dat"_s);
    ASSERT_EQ(bytes.size(), 1001 * 100);
    EXPECT_EQ(bytes.left(999 * 100), QByteArray(999 * 100, ' '));
    EXPECT_EQ(bytes.mid(999 * 100), QByteArray(200, 'x'));
}

// Saving copies the work file to the floppy unchanged; here that is 3 customer records, or 540
// bytes.
TEST_F(MasterFilesTest, FloppyCopiesAreByteForByte)
{
    const QByteArray master = QByteArray(3 * 180, 'g');
    setWorkFile(u"go.dat"_s, master);
    saveToFloppy(app.paths, app.state, Master::Customer);
    EXPECT_EQ(app.machine.readFile(u"a:\\go.dat"_s), master);

    // Loading replaces the master file; a name in capitals on the disk is found.
    app.machine.writeFile(u"a:\\NAB.DAT"_s, QByteArray(2 * 100, 'n'));
    // The work file is longer (500 bytes) than the floppy copy (200 bytes). Ending with exactly
    // 200 bytes shows that a load replaces the file rather than writing over its start.
    setWorkFile(u"nab.dat"_s, QByteArray(5 * 100, 'o'));
    loadFromFloppy(app.paths, app.state, Master::Site);
    EXPECT_EQ(workFile(u"nab.dat"_s), QByteArray(2 * 100, 'n'));
}

// A load that fails must leave the 4-record mix file untouched. Two cases are tried: with no file
// on the disk the error is FileNotFound. A file of 222 × 2 + 5 = 449 bytes, which is not a whole
// number of records, gives error 59.
TEST_F(MasterFilesTest, FailedLoadLeavesTheMasterFileAsItWas)
{
    const QByteArray master(4 * 222, 'm');
    setWorkFile(u"bai.dat"_s, master);
    struct Case {
        QByteArray floppy;  // empty: no file on the disk
        int error;
    };
    const Case cases[] = {{{}, err::FileNotFound}, {QByteArray(222 * 2 + 5, 'f'), 59}};
    for (const Case& c : cases) {
        // The floppy file is removed at the start of each case, so the missing-file case starts
        // from an empty drive whatever ran before it.
        QFile::remove(app.paths.resolve(u"a:\\bai.dat"_s));
        if (!c.floppy.isEmpty())
            app.machine.writeFile(u"a:\\bai.dat"_s, c.floppy);
        try {
            loadFromFloppy(app.paths, app.state, Master::Mix);
            // ADD_FAILURE rather than FAIL lets the loop go on, so the work-file check below still
            // runs for this case.
            ADD_FAILURE() << "no error for " << c.error;
        } catch (const AppError& e) {
            EXPECT_EQ(e.number(), c.error);
        }
        EXPECT_EQ(workFile(u"bai.dat"_s), master);
    }
}

TEST_F(MasterFilesTest, SaveWithoutFloppyFolderFails)
{
    setWorkFile(u"cha.dat"_s, QByteArray(100, 't'));
    // The fixture's app.paths was built before this setting changed, so fresh paths are read from
    // the machine and passed to the save.
    app.machine.setSetting(u"devices/floppy"_s, app.machine.home() + u"/nofloppy/drive"_s);
    const MachinePaths paths = app.machine.paths();
    try {
        saveToFloppy(paths, app.state, Master::Truck);
        FAIL() << "no error";
    } catch (const AppError& e) {
        EXPECT_EQ(e.number(), err::PathNotFound);
    }
}

// The all-capital and all-lower-case forms of the code are accepted, while the mixed-case form is
// refused. A wrong answer shows a message whose text differs by operation only in the number of
// full stops. An empty answer is refused with no message.
TEST_F(MasterFilesTest, ProgramPassCodePrompt)
{
    struct Case {
        QString answer;
        Operation operation;
        bool accepted;
        QString wrongText;  // empty: no message
    };
    const QString clearWrong = u"비밀 번호가 틀립니다.\r\r재 작업 하시기 바랍니다."_s;
    const QString copyWrong = u"비밀 번호가 틀립니다..\r\r재 작업 하시기 바랍니다."_s;
    const Case cases[] = {
        {u"QUOMBERX"_s, Operation::ClearAll, true, {}},
        {u"quomberx"_s, Operation::FloppyCopy, true, {}},
        {u"QuomberX"_s, Operation::ClearAll, false, clearWrong},
        {u"********"_s, Operation::ClearAll, false, clearWrong},
        {u"********"_s, Operation::FloppyCopy, false, copyWrong},
        {u""_s, Operation::FloppyCopy, false, {}},
    };
    for (const Case& c : cases) {
        // Dialogs are cleared for each case, so the front entry is this case's prompt and the
        // messages belong to this case alone.
        app.dialogs.clear();
        app.dialogs.answerPassword(c.answer);
        EXPECT_EQ(askProgramPassCode(app.dialogs, app.codes, c.operation), c.accepted)
            << c.answer.toStdString();
        // Whatever the answer, the password prompt is shown once, with the same text and title at
        // the same position.
        ASSERT_GE(app.dialogs.count(), 1);
        const ShownBox& prompt = app.dialogs.shown().front();
        EXPECT_EQ(prompt.kind, ShownBox::Password);
        EXPECT_EQ(prompt.text, u"비밀 번호를 주십시요\r\r예) ********"_s);
        EXPECT_EQ(prompt.title, u"PROGRAM 비밀 번호"_s);
        EXPECT_EQ(prompt.x, 4500);
        EXPECT_EQ(prompt.y, 4500);
        const auto messages = app.dialogs.messages();
        if (c.wrongText.isEmpty()) {
            EXPECT_TRUE(messages.isEmpty());
        } else {
            ASSERT_EQ(messages.size(), 1);
            EXPECT_EQ(messages[0].text, c.wrongText);
            EXPECT_EQ(messages[0].style, mb::Exclamation);
            EXPECT_EQ(messages[0].title, u"비밀 번호 착오 메세지"_s);
        }
    }
}

// Record 2 is beyond the file's single record, and the other numbers are zero, blank, negative or
// not digits. Each yields a customer name of 24 blanks. For record 1, the name is padded to 24
// columns: two Hangul characters take 4 columns, so 20 blanks follow.
TEST_F(MasterFilesTest, SiteCustomerOutsideOneToNineHundredNinetyNineIsBlank)
{
    datafiles::openCustomerFile(app.paths, app.state)
        .write(1, {{}, u"첫째"_s, {}, {}, {}, {}, {}, {}, {}, {}});
    auto customers = datafiles::openCustomerFile(app.paths, app.state);
    for (const QString& number : {u"000"_s, u"   "_s, u"-01"_s, u"abc"_s, u"002"_s})
        EXPECT_EQ(readSiteCustomer(customers, number).CustomerName, blanks(24)) << number.toStdString();
    EXPECT_EQ(readSiteCustomer(customers, u"001"_s).CustomerName, u"첫째"_s + blanks(20));
}
