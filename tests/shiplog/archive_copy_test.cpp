// "월보용보관" over a day archive that exists: its loads the log lacks are
// asked about and kept unless the clerk says they go; an archive the log
// holds wholly is replaced as ever; the delete-all goes on after either.
#include "dispatch/shipment_log_index.h"
#include "log_screen_fixture.h"
#include "platform/files.h"

#include <QDir>
#include <QFileInfo>

using namespace shiplogtest;

namespace {

const ShipmentRecord A = load(u"08:00:00"_s, u"105"_s, u"A"_s, u"01"_s, 1);
const ShipmentRecord B = load(u"09:00:00"_s, u"106"_s, u"B"_s, u"01"_s, 2);

const QString KeepTitle = u"월보용 보관 확인 메세지"_s;
const QString FileTitle = u"보관 파일 확인 메세지"_s;
const QString LetGoTitle = u"보관 자료 삭제 확인 메세지"_s;
const QString EarlierTitle = u"수정 전 내역 확인 메세지"_s;
const QString NotArchivedTitle = u"월보용 보관 불가 메세지"_s;
const QString NotModifiedTitle = u"수정 불가 메세지"_s;

ShipmentRecord retimed(ShipmentRecord r, const QString& time)
{
    r.ShipTime = time;
    return r;
}
ShipmentRecord reweighed(ShipmentRecord r)
{
    r.MaterialWeights.replace(5, 5, u"02000"_s);
    return r;
}

class ArchiveCopyTest : public LogScreenFixture {
protected:
    void SetUp() override
    {
        LogScreenFixture::SetUp();
        writeOrderLine(1);
        QDir().mkpath(app.machine.workPath() + u"/il"_s);
    }
    static QString archiveName(const QString& day) { return u"c:\\zir\\il\\"_s + day + u".dat"_s; }
    QByteArray archive(const QString& day = Day) const { return app.machine.readFile(archiveName(day)); }

    // "월보용보관" with the day typed and the answers given to the boxes
    // after the prompt; the message boxes it showed.
    QList<ShownBox> archiveCopy(Form21& f, const QString& day, const QList<int>& answers = {})
    {
        app.dialogs.answerInput(day);
        for (int answer : answers)
            app.dialogs.answerMessage(answer);
        app.dialogs.clear();
        f.Command7_Click();
        EXPECT_FALSE(app.dialogs.pendingAnswers());
        EXPECT_EQ(f.Label11->text(), idle());
        EXPECT_TRUE(f.Command9->isEnabled());
        return app.dialogs.messages();
    }
    static QStringList titles(const QList<ShownBox>& boxes)
    {
        QStringList out;
        for (const ShownBox& b : boxes)
            out << b.title;
        return out;
    }
    // "수정" on the log line at `time`, the change made in the entry boxes,
    // then "수정완료".
    void modify(Form21& f, const QString& time, const std::function<void()>& change)
    {
        pickLine(f, time);
        adminAnswers();
        f.Command3_Click();
        change();
        f.Command81_Click();
    }
    // "전체삭제(1일1회)" with the pass code: whether it cleared the log.
    bool deleteAll(Form21& f)
    {
        app.dialogs.answerPassword(u"QUOMBERX"_s);
        app.dialogs.clear();
        f.Command9_Click();
        const bool refused = titles(app.dialogs.messages()).contains(u"전체 삭제 불가 메세지"_s);
        EXPECT_EQ(refused, !logBytes().isEmpty());
        return !refused;
    }
};

TEST_F(ArchiveCopyTest, ASecondDayEndOnOneDateKeepsEveryLoadOfBothOnce)
{
    append({A, B});
    Form21& f = openConfirmed();
    EXPECT_TRUE(archiveCopy(f, Day).isEmpty());
    ASSERT_TRUE(deleteAll(f));

    // The afternoon's loads, and one the link records while the question waits.
    const ShipmentRecord c = load(u"13:00:00"_s, u"107"_s, u"A"_s, u"01"_s, 3);
    const ShipmentRecord d = load(u"14:00:00"_s, u"108"_s, u"B"_s, u"01"_s, 4);
    const ShipmentRecord late = load(u"15:00:00"_s, u"109"_s, u"A"_s, u"01"_s, 5);
    append({d, c});
    app.dialogs.whileOpen([&](const ShownBox& box) {
        if (box.title == KeepTitle)
            append({late});
    });
    const QList<ShownBox> boxes = archiveCopy(f, Day, {mb::Yes});
    app.dialogs.whileOpen({});
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].text,
              u"월보용 보관 파일(il\\20261212.dat)에 출하 일보에 없는 출하가 2건 (출하일시 2026-12-12 "
              u"08:00:00 ~ 09:00:00) 있습니다. \r\r"
              u"출하 일보의 출하도 2026-12-12 출하입니다. \r\r"
              u"이 2건을 출하 일보의 출하와 함께 한 파일에 보관하시겠습니까? \r\r"
              u"함께 보관하시려면 \"예\", 함께 보관하지 않으시려면 \"아니요\"를 누르십시오 (이 2건을 지울지 "
              u"다음에 묻습니다).\r\r"_s);
    EXPECT_EQ(boxes[0].style, mb::YesNoQuestion);
    EXPECT_EQ(boxes[0].title, KeepTitle);
    EXPECT_EQ(archive(), bytesOf({A, B, c, d, late}));

    // The log was archived as it stands, the late load included.
    EXPECT_TRUE(deleteAll(f));
    EXPECT_EQ(archive(), bytesOf({A, B, c, d, late}));
}

// Yesterday's date typed at the prompt by mistake: the box names both days;
// Enter and Escape ("취소", the default) change neither file, and yesterday's
// loads go only where the clerk says so.
struct MistypedCase {
    const char* name;
    QList<int> answers;
    QStringList titles;
    enum { Merged, Stopped, Replaced } outcome;
};

class MistypedDateTest : public ArchiveCopyTest, public ::testing::WithParamInterface<MistypedCase> { };

TEST_P(MistypedDateTest, NeitherFileChangesUnlessTheClerkSaysSo)
{
    const MistypedCase& c = GetParam();
    const QString yesterday = u"20261211"_s;
    const QList<ShipmentRecord> archived{yesterdays(u"15:30:00"_s, u"110"_s, 6),
                                         yesterdays(u"14:00:00"_s, u"111"_s, 7)};
    app.machine.writeFile(archiveName(yesterday), bytesOf(archived));
    append({B, A});
    const QByteArray log = logBytes();
    Form21& f = openConfirmed();

    const QList<ShownBox> boxes = archiveCopy(f, yesterday, c.answers);
    ASSERT_EQ(titles(boxes), c.titles);
    EXPECT_EQ(
        boxes[0].text,
        u"월보용 보관 파일(il\\20261211.dat)에 출하 일보에 없는 출하가 2건 (출하일시 2026-12-11 "
        u"14:00:00 ~ 15:30:00) 있습니다. \r\r"
        u"출하 일보의 출하는 2026-12-12 출하로, 일자가 다릅니다. 보관 일자를 잘못 입력하셨을 수 "
        u"있습니다. \r\r"
        u"이 2건을 출하 일보의 출하와 함께 한 파일에 보관하시겠습니까? \r\r"
        u"함께 보관하시려면 \"예\", 함께 보관하지 않으시려면 \"아니요\"를 누르십시오 (이 2건을 지울지 "
        u"다음에 묻습니다).\r\r"
        u"\"취소\"를 누르시면 아무것도 보관하지 않으며, 보관 파일과 출하 일보는 그대로 있습니다. 일자를 "
        u"확인하신 후 다시 보관하십시오.\r\r"_s);
    EXPECT_EQ(boxes[0].style, mb::YesNoCancelQuestionCancel);
    if (boxes.size() > 1) {
        EXPECT_EQ(
            boxes[1].text,
            u"월보용 보관 파일(il\\20261211.dat)의 출하 2건 (출하일시 2026-12-11 14:00:00 ~ 15:30:00)을 "
            u"지우고 출하 일보의 출하만 보관하시겠습니까? \r\r"
            u"\"예\"를 누르시면 이 2건은 지워져 보관 일보와 월보에 나오지 않습니다.\r\r"
            u"\"아니요\"를 누르시면 보관하지 않으며, 보관 파일과 출하 일보는 그대로 있습니다.\r\r"_s);
        EXPECT_EQ(boxes[1].style, mb::YesNoExclamationNo);
    }
    EXPECT_EQ(logBytes(), log);
    EXPECT_FALSE(app.machine.exists(archiveName(Day)));
    switch (c.outcome) {
    case MistypedCase::Merged:
        EXPECT_EQ(archive(yesterday), bytesOf({archived[1], archived[0], A, B}));
        EXPECT_TRUE(deleteAll(f));
        break;
    case MistypedCase::Stopped:
        EXPECT_EQ(archive(yesterday), bytesOf(archived));
        EXPECT_FALSE(deleteAll(f));  // the log went to no archive
        EXPECT_EQ(logBytes(), log);
        break;
    case MistypedCase::Replaced:
        EXPECT_EQ(archive(yesterday), log);
        EXPECT_TRUE(deleteAll(f));
        break;
    }
}

// Enter, Escape and a box closed answer "취소" (the style's default, QtDialogs).
INSTANTIATE_TEST_SUITE_P(
    Answers, MistypedDateTest,
    ::testing::Values(
        MistypedCase{"ByEnterOrEscape", {mb::Cancel}, {KeepTitle}, MistypedCase::Stopped},
        MistypedCase{"KeptTogether", {mb::Yes}, {KeepTitle}, MistypedCase::Merged},
        MistypedCase{"Stopped", {mb::No, mb::No}, {KeepTitle, LetGoTitle}, MistypedCase::Stopped},
        MistypedCase{"LetGo", {mb::No, mb::Yes}, {KeepTitle, LetGoTitle}, MistypedCase::Replaced}),
    [](const ::testing::TestParamInfo<MistypedCase>& info) { return std::string(info.param.name); });

// Two loads entered alike in an earlier archive are two loads: the box counts
// both and both are kept.
TEST_F(ArchiveCopyTest, TwoLoadsEnteredAlikeAreBothKept)
{
    const ShipmentRecord c = load(u"13:00:00"_s, u"107"_s, u"A"_s, u"01"_s, 3);
    app.machine.writeFile(archiveName(Day), bytesOf({A, A, B}));
    append({c});
    Form21& f = openConfirmed();
    const QList<ShownBox> boxes = archiveCopy(f, Day, {mb::Yes});
    ASSERT_EQ(titles(boxes), QStringList{KeepTitle});
    EXPECT_TRUE(boxes[0].text.startsWith(
        u"월보용 보관 파일(il\\20261212.dat)에 출하 일보에 없는 출하가 3건 (출하일시 2026-12-12 08:00:00 ~ "
        u"09:00:00) 있습니다. \r\r"_s));
    EXPECT_EQ(archive(), bytesOf({A, A, B, c}));
    EXPECT_TRUE(deleteAll(f));
}

// A file in the archive's place that is no archive: the clerk is told what
// it is; "확인" keeps it aside and archives the log, "취소" changes nothing.
TEST_F(ArchiveCopyTest, AFileThatIsNoArchiveIsToldAndKeptAside)
{
    const QByteArray other = QByteArray("\x7f"
                                        "ELF\x02\x01\x01",
                                        7)
                                 .leftJustified(400, '\0');
    app.machine.writeFile(archiveName(Day), other);
    append({A, B});
    const QByteArray log = logBytes();
    Form21& f = openConfirmed();

    QList<ShownBox> boxes = archiveCopy(f, Day, {mb::Cancel});
    ASSERT_EQ(titles(boxes), QStringList{FileTitle});
    EXPECT_EQ(
        boxes[0].text,
        u"월보용 보관 파일(il\\20261212.dat, 400바이트)은 출하 기록으로 읽을 수 없는 파일입니다. \r\r"
        u"이 파일은 지우지 않고 il\\20261212.dat.bad로 이름을 바꾸어 두고, 출하 일보를 il\\20261212.dat에 "
        u"보관합니다. \r\r"
        u"보관하시려면 \"확인\", 보관하지 않으시려면 \"취소\"를 누르십시오.\r\r"_s);
    EXPECT_EQ(boxes[0].style, mb::OkCancelQuestion);
    EXPECT_EQ(archive(), other);
    EXPECT_FALSE(deleteAll(f));

    boxes = archiveCopy(f, Day, {mb::Ok});
    EXPECT_EQ(titles(boxes), QStringList{FileTitle});
    EXPECT_EQ(archive(), log);
    EXPECT_EQ(app.machine.readFile(u"c:\\zir\\il\\20261212.dat.bad"_s), other);
    EXPECT_TRUE(deleteAll(f));
}

// An archive cut short (two whole loads the log lacks, then 80 bytes of a
// third): the clerk is told what it holds; Enter, Enter keeps its whole
// loads with the log's, the file itself kept aside; "취소" changes nothing.
TEST_F(ArchiveCopyTest, ACutArchivesWholeLoadsAreKeptByEnterAndTheFileKeptAside)
{
    const ShipmentRecord cutOff = load(u"10:00:00"_s, u"107"_s, u"A"_s, u"01"_s, 3);
    const ShipmentRecord late = load(u"13:00:00"_s, u"108"_s, u"B"_s, u"01"_s, 4);
    const QByteArray cut = bytesOf({A, B}) + encodeRecord(cutOff).first(80);
    ASSERT_EQ(cut.size(), 402);
    app.machine.writeFile(archiveName(Day), cut);
    append({late});
    Form21& f = openConfirmed();

    QList<ShownBox> boxes = archiveCopy(f, Day, {mb::Cancel});
    ASSERT_EQ(titles(boxes), QStringList{FileTitle});
    EXPECT_EQ(boxes[0].text,
              u"월보용 보관 파일(il\\20261212.dat, 402바이트)은 끝이 잘린 파일입니다. 온전한 출하 기록 2건 "
              u"뒤에 잘린 기록 80바이트가 있습니다. \r\r"
              u"온전한 출하 2건은 보관 파일의 출하로 읽고, 잘린 80바이트는 읽지 않습니다. 이 파일은 지우지 "
              u"않고 il\\20261212.dat.bad로 이름을 바꾸어 두고, 보관 파일의 출하와 출하 일보를 "
              u"il\\20261212.dat에 보관합니다. \r\r"
              u"그 중 출하 일보에 없는 출하 2건은 함께 보관할지 다음에 묻습니다. \r\r"
              u"보관하시려면 \"확인\", 보관하지 않으시려면 \"취소\"를 누르십시오.\r\r"_s);
    EXPECT_EQ(boxes[0].style, mb::OkCancelQuestion);
    EXPECT_EQ(archive(), cut);
    EXPECT_FALSE(app.machine.exists(u"c:\\zir\\il\\20261212.dat.bad"_s));
    EXPECT_FALSE(deleteAll(f));

    // Enter, Enter: each box's default.
    boxes = archiveCopy(f, Day, {mb::Ok, mb::Yes});
    ASSERT_EQ(titles(boxes), (QStringList{FileTitle, KeepTitle}));
    EXPECT_TRUE(boxes[1].text.startsWith(
        u"월보용 보관 파일(il\\20261212.dat)에 출하 일보에 없는 출하가 2건 (출하일시 2026-12-12 08:00:00 ~ "
        u"09:00:00) 있습니다. \r\r"_s));
    EXPECT_EQ(archive(), bytesOf({A, B, late}));
    EXPECT_EQ(app.machine.readFile(u"c:\\zir\\il\\20261212.dat.bad"_s), cut);
    EXPECT_TRUE(deleteAll(f));
}

// A load whose time the clerk corrected after the first copy (the panel's
// clock was off) is one load: Enter, Enter lets its earlier form go, also
// after the screen was closed and opened again, as after a restart. The
// delete-all forgets the correction with the log.
TEST_F(ArchiveCopyTest, ATimeCorrectedAfterTheFirstCopyCountsOnceByEnter)
{
    append({A, B});
    Form21& f = openConfirmed();
    EXPECT_TRUE(archiveCopy(f, Day).isEmpty());
    modify(f, u"08:00:00"_s, [&] { f.Text3[1]->setText(u"08:05:00"_s); });
    ShipmentRecord moved = A;
    moved.ShipTime = u"08:05:00"_s;
    ASSERT_EQ(logBytes(), bytesOf({moved, B}));
    f.Command99_Click();

    Form21& again = openConfirmed();
    const QList<ShownBox> boxes = archiveCopy(again, Day, {mb::Yes, mb::No});
    ASSERT_EQ(titles(boxes), (QStringList{KeepTitle, EarlierTitle}));
    EXPECT_TRUE(boxes[0].text.contains(
        u"그 중 1건은 출하 일보에서 수정되거나 판넬의 배합 기록으로 바뀌기 전의 내역입니다. "_s));
    EXPECT_EQ(archive(), bytesOf({moved, B}));
    const QString corrections = u"c:\\zir\\corrections.dat"_s;
    EXPECT_TRUE(app.machine.exists(corrections));
    EXPECT_TRUE(deleteAll(again));
    EXPECT_FALSE(app.machine.exists(corrections));
}

// Two loads entered alike by hand stay two: one of them corrected after the
// first copy leaves the other as it was, and Enter, Enter lets go only the
// corrected one's earlier form.
TEST_F(ArchiveCopyTest, OfTwoLoadsEnteredAlikeOnlyTheCorrectedOnesEarlierFormGoes)
{
    Form21& f = openConfirmed();
    app.clock.setTime(u"07:30:00"_s);
    for (int i = 0; i < 2; ++i) {
        armNewEntry(f, u"120"_s);
        f.Command81_Click();
    }
    const QByteArray alike = logBytes();
    ASSERT_EQ(alike.size(), 2 * 161);
    ASSERT_EQ(alike.first(161), alike.sliced(161));
    EXPECT_TRUE(archiveCopy(f, Day).isEmpty());

    modify(f, u"07:30:00"_s, [&] { f.Text3[1]->setText(u"07:35:00"_s); });
    const QByteArray log = logBytes();
    ASSERT_EQ(log.first(161), alike.first(161));
    const QList<ShownBox> boxes = archiveCopy(f, Day, {mb::Yes, mb::No});
    ASSERT_EQ(titles(boxes), (QStringList{KeepTitle, EarlierTitle}));
    EXPECT_TRUE(boxes[0].text.contains(u"출하 일보에 없는 출하가 1건 (출하일시 2026-12-12 07:30:00)"_s));
    EXPECT_EQ(archive(), log);
    EXPECT_TRUE(deleteAll(f));
}

// Yesterday's archive of a night shift: its loads' span names both dates,
// never one day's times run into another's.
TEST_F(ArchiveCopyTest, AShiftOverMidnightIsNamedByBothDates)
{
    const ShipmentRecord pastMidnight = load(u"00:10:00"_s, u"121"_s, u"A"_s, u"01"_s, 9);
    app.machine.writeFile(archiveName(u"20261211"_s),
                          bytesOf({yesterdays(u"23:50:00"_s, u"120"_s, 8), pastMidnight}));
    append({A});
    Form21& f = openConfirmed();
    const QList<ShownBox> boxes = archiveCopy(f, u"20261211"_s, {mb::Cancel});
    ASSERT_EQ(titles(boxes), QStringList{KeepTitle});
    EXPECT_TRUE(boxes[0].text.startsWith(
        u"월보용 보관 파일(il\\20261211.dat)에 출하 일보에 없는 출하가 2건 (출하일시 2026-12-11 23:50:00 ~ "
        u"2026-12-12 00:10:00) 있습니다. \r\r"
        u"출하 일보의 출하는 2026-12-12 출하로, 일자가 다릅니다. "_s));
    EXPECT_EQ(boxes[0].style, mb::YesNoCancelQuestionCancel);
}

TEST_F(ArchiveCopyTest, ASecondCopyBeforeTheDeleteAllReplacesTheArchiveWithoutAQuestion)
{
    append({B, A});
    Form21& f = openConfirmed();
    EXPECT_TRUE(archiveCopy(f, Day).isEmpty());
    ASSERT_EQ(archive(), bytesOf({B, A}));

    // A hand entry rewrites the log in time order; a panel finishes a load.
    app.clock.setTime(u"07:30:00"_s);
    armNewEntry(f, u"120"_s);
    f.Command81_Click();
    append({load(u"10:00:00"_s, u"107"_s, u"A"_s, u"01"_s, 3)});
    ASSERT_EQ(logBytes().size(), 4 * 161);

    EXPECT_TRUE(archiveCopy(f, Day).isEmpty());
    EXPECT_EQ(archive(), logBytes());
    EXPECT_TRUE(deleteAll(f));
}

// A load corrected on the log screen after the first copy: where its
// identity stands, the archive takes the corrected form without a question;
// a corrected weight makes another identity of the same batch, whose earlier
// form goes by Enter and stays only where the clerk says so.
TEST_F(ArchiveCopyTest, ACorrectedLoadArchivedAgainStandsOnceInItsCorrectedForm)
{
    ShipmentRecord unplanned = load(u"10:15:20"_s, u"333"_s, u"A"_s, u"  "_s, 8);
    unplanned.SiteNo = u"   "_s;
    append({A, unplanned});
    Form21& f = openConfirmed();
    EXPECT_TRUE(archiveCopy(f, Day).isEmpty());

    // The unplanned load is given its order line: the same identity.
    clickLine(f, u"10:15:20"_s);
    adminAnswers();
    f.Command3_Click();
    pick(f.Combo1, u"01"_s, [&] { f.Combo1_Click(); });
    f.Command81_Click();
    const QByteArray planned = logBytes();
    ASSERT_EQ(planned.mid(161 + 39, 2), "01");
    EXPECT_TRUE(archiveCopy(f, Day).isEmpty());
    EXPECT_EQ(archive(), planned);

    // A weight corrected: asked about the earlier form.
    modify(f, u"08:00:00"_s, [&] { f.Text4[2]->setText(u"02000"_s); });
    const QByteArray corrected = logBytes();
    ShipmentRecord reweighed = A;
    reweighed.MaterialWeights.replace(5, 5, u"02000"_s);
    ASSERT_EQ(corrected.first(161), encodeRecord(reweighed));

    // Enter, Enter: kept together, the earlier form let go.
    QList<ShownBox> boxes = archiveCopy(f, Day, {mb::Yes, mb::No});
    ASSERT_EQ(titles(boxes), (QStringList{KeepTitle, EarlierTitle}));
    EXPECT_EQ(boxes[0].text,
              u"월보용 보관 파일(il\\20261212.dat)에 출하 일보에 없는 출하가 1건 (출하일시 2026-12-12 "
              u"08:00:00) 있습니다. \r\r"
              u"출하 일보의 출하도 2026-12-12 출하입니다. \r\r"
              u"그 중 1건은 출하 일보에서 수정되거나 판넬의 배합 기록으로 바뀌기 전의 내역입니다. \r\r"
              u"이 1건을 출하 일보의 출하와 함께 한 파일에 보관하시겠습니까? \r\r"
              u"함께 보관하시려면 \"예\", 함께 보관하지 않으시려면 \"아니요\"를 누르십시오 (이 1건을 지울지 "
              u"다음에 묻습니다).\r\r"_s);
    EXPECT_EQ(boxes[0].style, mb::YesNoQuestion);
    EXPECT_EQ(
        boxes[1].text,
        u"함께 보관할 출하 중 1건 (출하일시 2026-12-12 08:00:00)은 출하 일보에서 수정되거나 판넬의 배합 "
        u"기록으로 바뀌기 전의 내역입니다. \r\r"
        u"수정 전 내역도 함께 보관하시겠습니까? \r\r"
        u"\"예\"를 누르시면 수정 전 내역 1건도 보관되어, 같은 출하가 월보에 두 번 집계됩니다.\r\r"
        u"\"아니요\"를 누르시면 수정 전 내역은 지우고 출하 일보의 내역만 보관합니다.\r\r"_s);
    EXPECT_EQ(boxes[1].style, mb::YesNoExclamationNo);
    EXPECT_EQ(archive(), corrected);

    // Both kept only by an explicit "예", told that the load counts twice.
    app.machine.writeFile(archiveName(Day), planned);
    boxes = archiveCopy(f, Day, {mb::Yes, mb::Yes});
    EXPECT_EQ(titles(boxes), (QStringList{KeepTitle, EarlierTitle}));
    EXPECT_EQ(archive(), encodeRecord(A) + corrected);
    EXPECT_TRUE(deleteAll(f));
}

// The log screen's corrections cannot be read at a second copy: the clerk
// is told once, naming the file, and nothing is archived, so the earlier form
// of the load corrected since the first copy is not kept as a load of its
// own; the delete-all waits. Once the file is put right, Enter, Enter counts
// the load once.
TEST_F(ArchiveCopyTest, CorrectionsThatCannotBeReadStopASecondCopyWithOneBox)
{
    append({A, B});
    Form21& f = openConfirmed();
    EXPECT_TRUE(archiveCopy(f, Day).isEmpty());
    modify(f, u"08:00:00"_s, [&] { f.Text3[1]->setText(u"08:05:00"_s); });
    const QByteArray log = logBytes(), first = archive();
    ASSERT_EQ(log, bytesOf({retimed(A, u"08:05:00"_s), B}));
    const QString host = app.machine.host(CorrectionsFile);
    const QByteArray held = app.machine.readFile(CorrectionsFile);
    for (const UnreadableCorrections& form : unreadableCorrections()) {
        SCOPED_TRACE(form.name);
        putBack(host, held);
        form.make(host);
        const QList<ShownBox> boxes = archiveCopy(f, Day);
        ASSERT_EQ(titles(boxes), QStringList{NotArchivedTitle});
        EXPECT_EQ(
            boxes[0].text,
            u"월보용 보관을 하지 않았습니다. 월보용 보관 파일(il\\20261212.dat)과 출하 일보는 그대로 "
            u"있습니다. \r\r"_s
                + form.told
                + u"보관 파일에 출하 일보에 없는 출하가 1건 (출하일시 2026-12-12 08:00:00) 있으나, 그 중 "
                  u"출하 일보에서 수정되기 전의 내역이 있는지 가릴 수 없어, 함께 보관하면 같은 출하가 "
                  u"월보에 두 번 집계될 수 있습니다. \r\r"
                  u"작업 폴더의 수정 내역 파일을 확인하신 후 다시 보관하십시오.\r\r"_s);
        EXPECT_EQ(boxes[0].style, mb::Exclamation);
        EXPECT_EQ(archive(), first);
        EXPECT_EQ(logBytes(), log);
        EXPECT_FALSE(deleteAll(f));
    }
    putBack(host, held);
    EXPECT_EQ(titles(archiveCopy(f, Day, {mb::Yes, mb::No})), (QStringList{KeepTitle, EarlierTitle}));
    EXPECT_EQ(archive(), log);
    EXPECT_TRUE(deleteAll(f));
}

// A correction the next copy could not know of is not made: "수정완료" while
// the corrections cannot be read or written names the file, leaves the log
// and the file as they were and the entry as typed; once the file is right
// the same "수정완료" saves the correction and notes it, and the second copy
// counts the load once by Enter, Enter.
TEST_F(ArchiveCopyTest, ACorrectionThatCannotBeNotedWaitsForTheFile)
{
    using Trouble = shiplog::corrections::Trouble;
    const ShipmentRecord moved = retimed(A, u"08:05:00"_s);
    const QString host = app.machine.host(CorrectionsFile);
    // The day archived once, B reweighed since.
    app.machine.writeFile(archiveName(Day), bytesOf({A, B}));
    shiplog::corrections::note(app.paths, app.state, B, reweighed(B));
    const QByteArray held = app.machine.readFile(CorrectionsFile);
    const QByteArray log = bytesOf({A, reweighed(B)});
    struct Case {
        const char* name;
        std::function<void()> fail, mend;
        QString told;
    };
    QList<Case> cases;
    for (const UnreadableCorrections& form : unreadableCorrections())
        cases.append(
            {form.name, [&, make = form.make] { make(host); }, [&] { putBack(host, held); }, form.told});
    const auto cannotWrite = [](int error) {
        return shiplog::corrections::troubleText(Trouble{true, error, 0});
    };
    cases.append({"a sync the disk fails",
                  [&] { files::failSyncsForTesting([&](const QString& path) { return path == host; }); },
                  [] { files::failSyncsForTesting({}); }, cannotWrite(57)});
    cases.append({"a full disk", [] { files::limitWritesForTesting(100); },
                  [] { files::limitWritesForTesting(-1); }, cannotWrite(61)});
    cases.append({"a read-only work folder", [&] { files::refuseWritesForTesting(app.machine.workPath()); },
                  [] { files::refuseWritesForTesting({}); }, cannotWrite(70)});
    ASSERT_EQ(cannotWrite(57),
              u"수정 내역 파일(corrections.dat)에 기록할 수 없습니다 (장치 입출력 오류입니다. 57). "_s);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app.machine.writeFile(archiveName(Day), bytesOf({A, B}));
        app.machine.writeFile(u"c:\\zir\\ha.dat"_s, log);
        putBack(host, held);
        Form21& f = openConfirmed();
        c.fail();
        // mended also where an assertion ends the case early
        const struct Mended {
            const Case& c;
            ~Mended() { c.mend(); }
        } mended{c};
        const QFileInfo failing(host);
        const QByteArray failingBytes
            = failing.isFile() && !failing.isSymLink() ? app.machine.readFile(CorrectionsFile) : "";
        app.dialogs.clear();
        modify(f, u"08:00:00"_s, [&] { f.Text3[1]->setText(u"08:05:00"_s); });
        const QList<ShownBox> boxes = app.dialogs.messages();
        ASSERT_EQ(titles(boxes), QStringList{NotModifiedTitle});
        EXPECT_EQ(
            boxes[0].text,
            u"출하 일보를 수정하지 않았습니다. 출하 일보는 그대로 있습니다. \r\r"_s + c.told
                + u"수정 전 내역을 남기지 않고 수정하면, 먼저 월보용 보관한 수정 전 내역이 다음 보관 때 다른 "
                  u"출하로 남아 월보에 두 번 집계될 수 있습니다. \r\r"
                  u"작업 폴더의 수정 내역 파일을 확인하신 후 다시 수정완료를 누르십시오. 입력하신 내역은 "
                  u"그대로 있으며, 취소를 누르시면 수정하지 않습니다.\r\r"_s);
        EXPECT_EQ(boxes[0].style, mb::Exclamation);
        EXPECT_EQ(logBytes(), log);
        EXPECT_EQ(QFileInfo(host).isDir(), failing.isDir());
        if (!failingBytes.isEmpty())
            EXPECT_EQ(app.machine.readFile(CorrectionsFile), failingBytes);
        // still armed, as typed
        EXPECT_EQ(f.Label11->text(), u"수정중. 완료,취소 가능"_s);
        EXPECT_TRUE(f.Command81->isEnabled());
        EXPECT_EQ(f.Text3[1]->text(), u"08:05:00"_s);

        c.mend();
        app.dialogs.clear();
        f.Command81_Click();
        EXPECT_TRUE(app.dialogs.messages().isEmpty());
        EXPECT_EQ(logBytes(), bytesOf({moved, reweighed(B)}));
        EXPECT_EQ(app.machine.readFile(CorrectionsFile),
                  held + ShipmentLogIndex::identity(A) + ShipmentLogIndex::identity(moved));
        EXPECT_EQ(titles(archiveCopy(f, Day, {mb::Yes, mb::No})), (QStringList{KeepTitle, EarlierTitle}));
        EXPECT_EQ(archive(), bytesOf({moved, reweighed(B)}));
        f.Command99_Click();
    }
}

// Commits that change no load's identity note nothing: a new entry and a
// deletion are saved while the corrections cannot be read.
TEST_F(ArchiveCopyTest, CommitsThatNoteNothingAreSavedWhileTheCorrectionsCannotBeRead)
{
    append({A, B});
    shiplog::corrections::note(app.paths, app.state, B, reweighed(B));
    const UnreadableCorrections folder = unreadableCorrections().first();
    folder.make(app.machine.host(CorrectionsFile));
    Form21& f = openConfirmed();
    app.clock.setTime(u"07:30:00"_s);
    armNewEntry(f, u"120"_s);
    f.Command81_Click();
    EXPECT_EQ(logBytes().size(), 3 * 161);
    pickLine(f, u"09:00:00"_s);
    adminAnswers();
    f.Command4_Click();
    f.Command81_Click();
    EXPECT_EQ(logBytes().size(), 2 * 161);
    EXPECT_EQ(logBytes().sliced(161), encodeRecord(A));
    EXPECT_TRUE(app.dialogs.messages().isEmpty());
}

}  // namespace
