// Form3, the mix-design screen, driven through its handlers.
#include "masterdata/mix_screen.h"
#include "masterdata_fixture.h"
#include "platform/file_error.h"
#include "support/sample_records.h"

#include <QDir>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>

namespace {

// Compared verbatim with the dialog text, carriage returns included.
const QString DeleteQuestion
    = u"내역을 삭제합니다. \r\r삭제 후에는 입력을 하셔야 합니다.\r\r신중히 결정하시기 바랍니다.\r\r"
      u"삭제 하시겠습니까?\r"_s;

// A stored mix with fields the sample leaves at defaults set: the amounts hold 01234 in the first
// box, 00000 in boxes 2 to 12 (5 + 55 + 5 = 65 characters) and 12.50 in box 13.
MixRecord storedMix()
{
    MixRecord mix = sample::mix();
    mix.OrderType = u"1"_s;
    mix.Remarks4 = u"R4"_s;
    mix.MaterialAmounts = u"01234"_s + QString(55, u'0') + u"12.50"_s;
    mix.KsFlag = u"NO "_s;
    return mix;
}

// One 222-byte mix record as stored.
QByteArray mixBytes(const QString& name, const QString& size, const QString& strength, const QString& slump,
                    const QString& type, const QString& air, const QString& cls, const QString& cement,
                    const QStringList& remarks, const QString& amounts, const QString& ks)
{
    QByteArray bytes;
    // Each field is encoded to CP949 and blank-padded to its byte width; the widths add up to
    // 10+2+4+2+1+6+1+18+4×25+65+3+10 = 222, with the KS flag at bytes 209 to 211.
    auto field = [&bytes](const QString& text, int width) {
        QByteArray b = cp949::encode(text);
        bytes += b + QByteArray(width - b.size(), ' ');
    };
    field(name, 10);
    field(size, 2);
    field(strength, 4);
    field(slump, 2);
    field(type, 1);
    field(air, 6);
    field(cls, 1);
    field(cement, 18);
    for (int i = 0; i < 4; ++i)
        field(remarks.value(i), 25);
    field(amounts, 65);
    field(ks, 3);
    field({}, 10);
    return bytes;
}

}  // namespace

class MixScreenTest : public MasterdataTest {
protected:
    Form3& form() { return open<Form3>(u"Form3"_s); }
    // Records are numbered from 1 and sliced out of bai.dat in 222-byte steps; type() only sets
    // text, with no key events.
    QByteArray record(int n) { return workFile(u"bai.dat"_s).mid((n - 1) * 222, 222); }
    void writeMix(int n, const MixRecord& mix) { datafiles::openMixFile(app.paths, app.state).write(n, mix); }
    void type(TextBox* box, const QString& text) { box->setText(text); }
};

TEST_F(MixScreenTest, LoadShowsHeadTitleAndRecordOne)
{
    // The head title is saved before the screen loads, so Load reads it; record 1 fills the boxes
    // and the scroll bar covers numbers 1 to 999 in steps of 1 and 10.
    datafiles::saveHeadTitle(app.paths, app.state, u"대한 레미콘"_s);
    writeMix(1, storedMix());
    Form3& f = form();
    EXPECT_EQ(f.windowTitle(), u"배합 사항 업무"_s);
    EXPECT_EQ(f.Label99->text(), u"대한 레미콘"_s + blanks(31));
    EXPECT_EQ(f.Label1_1->text(), u"1"_s);
    EXPECT_EQ(f.Label1_0->text(), u"배합 번호"_s);
    EXPECT_EQ(f.HScroll1->minimum(), 1);
    EXPECT_EQ(f.HScroll1->maximum(), 999);
    EXPECT_EQ(f.HScroll1->singleStep(), 1);
    EXPECT_EQ(f.HScroll1->pageStep(), 10);
    EXPECT_EQ(f.Text2[0]->text(), u"25-12.0-40"_s);
}

TEST_F(MixScreenTest, BrowsingShowsEveryField)
{
    writeMix(5, storedMix());
    Form3& f = form();
    // Scrolling to 5 redisplays the record: text fields show blank-padded to their widths (cement
    // 18 columns, remarks 25), the six-character air content splits into 4.5 and 1.5, and class 2
    // is named in Label2[13].
    f.HScroll1->setValue(5);
    EXPECT_EQ(f.Label1_1->text(), u"5"_s);
    const QString expected[] = {u"25-12.0-40"_s,
                                u"25"_s,
                                u"12.0"_s,
                                u"40"_s,
                                u"1"_s,
                                u"4.5"_s,
                                u"2"_s,
                                u"포클랜드"_s + blanks(10),
                                u"가수 금지"_s + blanks(16),
                                blanks(25),
                                blanks(25),
                                u"R4"_s + blanks(23),
                                u"NO "_s};
    for (int i = 0; i <= 12; ++i)
        EXPECT_EQ(f.Text2[i]->text(), expected[i]) << i;
    EXPECT_EQ(f.Text2_51->text(), u"1.5"_s);
    EXPECT_EQ(f.Label2[13]->text(), u"조강제"_s);
    EXPECT_EQ(f.Text4[1]->text(), u"01234"_s);
    EXPECT_EQ(f.Text4[2]->text(), u"00000"_s);
    EXPECT_EQ(f.Text4[13]->text(), u"12.50"_s);

    // A number never written shows blanks; typed changes are dropped silently.
    f.Text2[0]->setText(u"typed"_s);
    // Each field then shows as many blanks as its width: 10, 3, 5 and the ten-column label.
    f.HScroll1->setValue(6);
    EXPECT_EQ(f.Text2[0]->text(), blanks(10));
    EXPECT_EQ(f.Text2_51->text(), blanks(3));
    EXPECT_EQ(f.Text4[7]->text(), blanks(5));
    EXPECT_EQ(f.Label2[13]->text(), blanks(10));
    EXPECT_TRUE(app.dialogs.shown().isEmpty());
}

TEST_F(MixScreenTest, ClassLabelAtDisplay)
{
    const std::pair<QString, QString> cases[]
        = {{u"1"_s, u"지연제"_s}, {u"3"_s, u"고유동화제"_s}, {u"4"_s, blanks(10)}, {u" "_s, blanks(10)}};
    // Each class goes to its own record, 2 to 5, since n is incremented before use; the second
    // loop visits them in the same order.
    int n = 1;
    for (const auto& [cls, label] : cases) {
        MixRecord mix = storedMix();
        mix.AdmixtureClass = cls;
        writeMix(++n, mix);
    }
    Form3& f = form();
    n = 1;
    for (const auto& [cls, label] : cases) {
        f.HScroll1->setValue(++n);
        EXPECT_EQ(f.Label2[13]->text(), label) << cls.toStdString();
    }
}

TEST_F(MixScreenTest, SaveWritesTheBoxesWithTheirConversions)
{
    Form3& f = form();
    // Record 3 is the target, so records 1 and 2 are left unwritten ahead of it.
    f.HScroll1->setValue(3);
    type(f.Text2[0], u"25-24-15"_s);
    type(f.Text2[1], u"25"_s);
    type(f.Text2[2], u"24"_s);
    type(f.Text2[3], u"15"_s);
    type(f.Text2[4], u"0"_s);
    type(f.Text2[5], u"0.5"_s);
    type(f.Text2_51, u""_s);
    type(f.Text2[6], u"7"_s);  // outside 1..4: stored as a blank
    type(f.Text2[7], u"시멘트"_s);
    type(f.Text2[8], u"비고"_s);
    for (int index : {9, 10, 11})
        type(f.Text2[index], u""_s);
    type(f.Text2[12], u"YE"_s);  // short of three: escapes the YES/NO rule
    for (int i = 1; i <= 13; ++i)
        type(f.Text4[i], u"00100"_s);
    type(f.Text4[2], u"12"_s);  // not confirmed with Enter
    type(f.Text4[3], u""_s);    // emptied by a click
    f.Command1_Click();

    // Boxes 1 to 3 give 00100, 00012 (the unconfirmed 12 zero-padded) and 00000 (the emptied box),
    // then ten more 00100.
    const QString amounts = u"00100"_s + u"00012"_s + u"00000"_s + QString(u"00100"_s).repeated(10);
    // Air content 0.5 with an empty tolerance is stored as " .5  0".
    EXPECT_EQ(record(3),
              mixBytes(u"25-24-15"_s, u"25"_s, u"24"_s, u"15"_s, u"0"_s, u" .5  0"_s, u" "_s, u"시멘트"_s,
                       {u"비고"_s}, amounts, u"YE"_s));
    // Writing record 3 grows the file to exactly three records.
    EXPECT_EQ(workFile(u"bai.dat"_s).size(), 3 * 222);
    EXPECT_EQ(record(1), QByteArray(222, ' '));  // skipped records read as blanks
    // The boxes keep what they show.
    EXPECT_EQ(f.Text2[6]->text(), u"7"_s);
    EXPECT_TRUE(app.dialogs.shown().isEmpty());
}

TEST_F(MixScreenTest, SavingEmptyBoxesStoresDefaultsOfTheConversions)
{
    Form3& f = form();
    // Clicking a box empties it, so every box, the tolerance and every amount are empty at save.
    for (int i = 0; i <= 12; ++i)
        f.Text2_Click(i);
    f.Text2_Click(51);
    for (int i = 1; i <= 13; ++i)
        f.Text4_Click(i);
    f.Command1_Click();
    // Empty input still passes through the conversions: air "  0  0", class one blank and 65 zeros
    // for the amounts; the rest are blank.
    EXPECT_EQ(record(1), mixBytes({}, {}, {}, {}, {}, u"  0  0"_s, u" "_s, {}, {}, QString(65, u'0'), {}));
}

TEST_F(MixScreenTest, ProductNameKeyUpSplitsAFullName)
{
    Form3& f = form();
    type(f.Text2[0], u"25-12.0-4"_s);
    f.Text2_KeyUp(0, '4');
    EXPECT_EQ(f.Text2[1]->text(), blanks(2));  // not full yet
    type(f.Text2[0], u"25-12.0-40"_s);
    // Emitting the box's keyUp signal reaches the same KeyUp handler as the direct call above.
    emit f.Text2[0]->keyUp('0');
    EXPECT_EQ(f.Text2[1]->text(), u"25"_s);
    EXPECT_EQ(f.Text2[2]->text(), u"12.0"_s);
    EXPECT_EQ(f.Text2[3]->text(), u"40"_s);

    type(f.Text2[0], u"25-24-15"_s);
    // Enter first pads the name to ten characters, which makes it full, so the fixed-column split
    // runs on the padded text.
    f.Text2_KeyUp(0, key::Enter);
    EXPECT_EQ(f.Text2[0]->text(), u"25-24-15  "_s);
    EXPECT_EQ(f.Text2[1]->text(), u"25"_s);
    EXPECT_EQ(f.Text2[2]->text(), u"24-1"_s);
    EXPECT_EQ(f.Text2[3]->text(), u"  "_s);
}

TEST_F(MixScreenTest, EntryBoxesPadWithBlanksOnEnterOnly)
{
    Form3& f = form();
    struct Case {
        int index;
        QString typed;
        int key;
        QString after;
    };
    const Case cases[] = {
        {7, u"포클"_s, key::Enter, u"포클"_s + blanks(14)},  // padded to the field's 18 display columns
        {7, u"abc"_s, 'C', u"abc"_s},
        {8, u""_s, key::Enter, u""_s},
        {5, u"4.5"_s, key::Enter, u"4.5"_s},
        {51, u"1"_s, key::Enter, u"1  "_s},
    };
    for (const Case& c : cases) {
        TextBox* box = c.index == 51 ? f.Text2_51 : f.Text2[c.index];
        // Each case clicks its box first, which empties it, then types and sends one key; only
        // Enter pads, and only to the field's width, so an empty remark stays empty and a full 4.5
        // is unchanged.
        f.Text2_Click(c.index);
        EXPECT_EQ(box->text(), u""_s);
        type(box, c.typed);
        f.Text2_KeyUp(c.index, c.key);
        EXPECT_EQ(box->text(), c.after) << c.index;
    }
}

TEST_F(MixScreenTest, ClassBoxNamesTheClassWhileTyping)
{
    Form3& f = form();
    const std::pair<QString, QString> cases[] = {{u"1"_s, u"지연제    "_s},
                                                 {u"2"_s, u"조강제    "_s},
                                                 {u"3"_s, u"고유동화제"_s},
                                                 {u"4"_s, blanks(10)},
                                                 {u"7"_s, u""_s}};
    // Key-up on the class box sets the label at once: names padded to ten columns, class 4 ten
    // blanks, an unknown class empty.
    for (const auto& [cls, label] : cases) {
        f.Label2[13]->setText(u"old"_s);
        type(f.Text2[6], cls);
        // The key code sent is the typed character itself.
        f.Text2_KeyUp(6, cls.at(0).unicode());
        EXPECT_EQ(f.Label2[13]->text(), label) << cls.toStdString();
    }
    // An emptied class box empties the label.
    f.Label2[13]->setText(u"old"_s);
    type(f.Text2[6], u""_s);
    f.Text2_KeyUp(6, key::Backspace);
    EXPECT_EQ(f.Label2[13]->text(), u""_s);
    f.Label2[13]->setText(u"old"_s);
    f.Text2_Click(6);
    EXPECT_EQ(f.Label2[13]->text(), u""_s);
}

TEST_F(MixScreenTest, KsBoxAcceptsOnlyYesAndNo)
{
    Form3& f = form();
    // Refused text is emptied from the box; three-character YES passes on any key, and lowercase
    // yes is refused without Enter.
    const std::tuple<QString, int, QString> cases[] = {
        {u"YE"_s, key::Enter, u""_s},  // padded to "YE " and refused
        {u"NO"_s, key::Enter, u"NO "_s}, {u"YES"_s, 'S', u"YES"_s},
        {u"yes"_s, 'S', u""_s},          {u"Y"_s, 'Y', u"Y"_s},  // short: the rule waits for three characters
    };
    for (const auto& [typed, keyCode, after] : cases) {
        type(f.Text2[12], typed);
        f.Text2_KeyUp(12, keyCode);
        EXPECT_EQ(f.Text2[12]->text(), after) << typed.toStdString();
    }
}

TEST_F(MixScreenTest, MaterialBoxesFilterPadAndMoveOn)
{
    Form3& f = form();
    // A letter typed last is removed at key-up, leaving 12, or nothing when it was the only
    // character.
    type(f.Text4[1], u"12a"_s);
    f.text4_KeyUp(1, 'A');
    EXPECT_EQ(f.Text4[1]->text(), u"12"_s);
    type(f.Text4[2], u"x"_s);
    f.text4_KeyUp(2, 'X');
    EXPECT_EQ(f.Text4[2]->text(), u""_s);

    type(f.Text4[1], u"12"_s);
    f.Text4[2]->setText(u"99999"_s);
    // Enter zero-pads to five, empties the next box whatever it held and moves focus into it.
    emit f.Text4[1]->keyUp(key::Enter);
    EXPECT_EQ(f.Text4[1]->text(), u"00012"_s);
    EXPECT_EQ(f.Text4[2]->text(), u""_s);
    EXPECT_EQ(f.focusWidget(), f.Text4[2]);

    type(f.Text4[2], u"12.5"_s);
    f.text4_KeyUp(2, '5');  // four characters: nothing further
    EXPECT_EQ(f.focusWidget(), f.Text4[2]);
    // A fifth character moves focus on without Enter; from box 13 focus goes to the save button,
    // Command1.
    type(f.Text4[2], u"12.50"_s);
    f.text4_KeyUp(2, '0');
    EXPECT_EQ(f.focusWidget(), f.Text4[3]);

    type(f.Text4[13], u"00001"_s);
    f.text4_KeyUp(13, '1');
    EXPECT_EQ(f.focusWidget(), f.Command1);
}

TEST_F(MixScreenTest, DeleteAsksThenBlanksAllButTheKsFlag)
{
    writeMix(4, storedMix());
    Form3& f = form();
    f.HScroll1->setValue(4);

    // Answering No leaves both the boxes and record 4 as they were.
    app.dialogs.answerMessage(mb::No);
    f.Command3_Click();
    ASSERT_EQ(app.dialogs.count(), 1);
    EXPECT_EQ(app.dialogs.last().text, DeleteQuestion);
    EXPECT_EQ(app.dialogs.last().style, mb::YesNoExclamationNo);
    EXPECT_EQ(app.dialogs.last().title, u"삭제 메세지"_s);
    EXPECT_EQ(f.Text2[0]->text(), u"25-12.0-40"_s);
    EXPECT_EQ(record(4).left(10), QByteArray("25-12.0-40"));

    // Another screen writing a mix meanwhile does not change what this delete keeps.
    MixRecord other = storedMix();
    other.KsFlag = u"YES"_s;
    writeMix(9, other);
    f.Text2[12]->setText(u"ABC"_s);  // the box is not what the delete keeps either
    app.dialogs.answerMessage(mb::Yes);
    f.Command3_Click();
    // Yes blanks the whole record except the KS flag, which keeps record 4's own NO, not the YES
    // written to record 9 nor the box's ABC.
    EXPECT_EQ(record(4), QByteArray(209, ' ') + "NO " + QByteArray(10, ' '));
    // Boxes 0 to 11 are blanked to their widths, while the KS box and the class label keep what
    // they showed.
    for (int i = 0; i <= 11; ++i)
        EXPECT_EQ(f.Text2[i]->text(), blanks(f.Text2[i]->maxWidth())) << i;
    EXPECT_EQ(f.Text2_51->text(), blanks(3));
    EXPECT_EQ(f.Text4[13]->text(), blanks(5));
    EXPECT_EQ(f.Text2[12]->text(), u"ABC"_s);
    EXPECT_EQ(f.Label2[13]->text(), u"조강제"_s);
}

TEST_F(MixScreenTest, ExitRebuildsTheMixLookupTable)
{
    writeMix(2, storedMix());
    Form3& f = form();
    // Entry 2 is emptied and entry 500 given a stale name, so the rebuild can be seen.
    app.state.MixLookupTable[2] = {};
    app.state.MixLookupTable[500].Name = u"stale"_s;

    // Closing by the window frame rebuilds nothing.
    f.close();
    EXPECT_FALSE(f.isLoaded());
    EXPECT_EQ(app.state.MixLookupTable[2].Code, u""_s);

    Form3& again = form();
    // Only the exit button rebuilds: entry 2 gets code 002 and the record's name, class and KS
    // flag, and entry 500, with no record behind it, gets code 500 and a ten-blank name in place
    // of the stale one.
    again.Command99_Click();
    EXPECT_FALSE(again.isLoaded());
    EXPECT_EQ(app.state.MixLookupTable[2].Code, u"002"_s);
    EXPECT_EQ(app.state.MixLookupTable[2].Name, u"25-12.0-40"_s);
    EXPECT_EQ(app.state.MixLookupTable[2].AdmixtureClass, u"2"_s);
    EXPECT_EQ(app.state.MixLookupTable[2].KsFlag, u"NO "_s);
    EXPECT_EQ(app.state.MixLookupTable[500].Code, u"500"_s);
    EXPECT_EQ(app.state.MixLookupTable[500].Name, blanks(10));
    EXPECT_FALSE(again.hourglass());
}

TEST_F(MixScreenTest, SaveAndDeleteLeaveTheLookupTableAlone)
{
    Form3& f = form();
    f.Text2[0]->setText(u"NEW-MIX   "_s);
    f.Command1_Click();
    app.dialogs.answerMessage(mb::Yes);
    // Save and then a confirmed delete on record 1 both leave entry 1 empty.
    f.Command3_Click();
    EXPECT_EQ(app.state.MixLookupTable[1].Code, u""_s);
}

TEST_F(MixScreenTest, PanelMenusOpenTheTransferScreenWithTheTargetPanel)
{
    Form3& f = form();
    // Without a transfer screen nothing happens.
    f.mnuapannel_Click();
    EXPECT_FALSE(f.hourglass());

    class TransferStandIn : public Screen {
    public:
        using Screen::Screen;
    };
    // A bare Screen registered as Form31 gives the menus something to open; the runner records its
    // name with TargetPanel as set before the show, and whether the hourglass is on meanwhile.
    app.screens.registerScreen(
        u"Form31"_s, [this] { return std::make_unique<TransferStandIn>(app.screens, app.dialogs); });
    QStringList shown;
    bool hourglassMeanwhile = false;
    app.screens.setModalRunner([&](Screen& s) {
        shown << s.objectName() + u":"_s + app.state.TargetPanel;
        hourglassMeanwhile = f.hourglass();
        s.Unload();
    });
    f.mnuapannel_Click();
    f.mnubpannel_Click();
    EXPECT_EQ(shown, (QStringList{u"Form31:A"_s, u"Form31:B"_s}));
    EXPECT_TRUE(hourglassMeanwhile);
    // The hourglass is on while the transfer screen is up and off once it closes.
    EXPECT_FALSE(f.hourglass());
}

TEST_F(MixScreenTest, ListViewShowsNamedMixes)
{
    MixRecord mix;
    mix.ProductName = u"25-12.0-40"_s;
    mix.AirContent = u"4.51.5"_s;
    writeMix(5, mix);
    MixRecord hidden = storedMix();
    // A name whose first four characters are blank keeps record 6 out of the list.
    hidden.ProductName = u"    40"_s;
    writeMix(6, hidden);
    Form3& f = form();
    // Display swaps Frame1 for Frame2 and fills List1 from the mix file.
    f.mnudisplay_Click();
    EXPECT_FALSE(f.Frame1->isVisible());
    EXPECT_TRUE(f.Frame2->isVisible());
    EXPECT_EQ(f.Frame2->title(), u"배합 내역 확인"_s);
    ASSERT_EQ(f.List1->count(), 1);
    // The line is the number right-aligned in three columns, two blanks, the name, then each field
    // padded to its width with blanks between, the air content shown as 4.5+_1.5; 88 display
    // columns in all.
    const QString line = u"  5  25-12.0-40"_s + blanks(1) + blanks(2) + blanks(1) + blanks(4) + blanks(1)
        + blanks(2) + blanks(3) + blanks(1) + blanks(1) + u"4.5+_1.5"_s + blanks(2) + blanks(1) + blanks(2)
        + blanks(18) + blanks(1) + blanks(25);
    EXPECT_EQ(f.List1->item(0)->text(), line);
    EXPECT_EQ(cp949::width(line), 88);

    // Command2 swaps the frames back.
    f.Command2_Click();
    EXPECT_TRUE(f.Frame1->isVisible());
    EXPECT_FALSE(f.Frame2->isVisible());
}

TEST_F(MixScreenTest, PrintButtonPrintsTheMixList)
{
    writeMix(1, storedMix());
    Form3& f = form();
    f.mnudisplay_Click();
    f.Command4_Click();
    const QStringList lines = printed();
    // One mix prints as 15 lines, the 14th giving the count of products.
    ASSERT_EQ(lines.size(), 15);
    EXPECT_EQ(lines[13], u"  총  1 제품이 있습니다."_s);
    EXPECT_FALSE(f.hourglass());
}

TEST_F(MixScreenTest, BackgroundClickBeepsAndWaitsHalfASecond)
{
    Form3& f = form();
    // The beep and the half-second wait are recorded by the fixture's clock.
    f.Form_Click();
    EXPECT_EQ(app.clock.beeps(), 1);
    EXPECT_EQ(app.clock.waits(), QList<double>{0.5});
}

TEST_F(MixScreenTest, ClearAllBehindThePassCodeShowsTheClearedRecord)
{
    writeMix(1, storedMix());
    Form3& f = form();
    EXPECT_EQ(f.Text2[0]->text(), u"25-12.0-40"_s);

    // A wrong pass code is refused with a message and leaves record 1 in place; an empty answer
    // ends the command without a message.
    app.dialogs.answerPassword(u"********"_s);
    f.mnuclear_Click();
    EXPECT_EQ(app.dialogs.messages().at(0).text, u"비밀 번호가 틀립니다.\r\r재 작업 하시기 바랍니다."_s);
    EXPECT_EQ(record(1).left(10), QByteArray("25-12.0-40"));

    app.dialogs.clear();
    app.dialogs.answerPassword(u""_s);
    f.mnuclear_Click();
    EXPECT_EQ(app.dialogs.messages().size(), 0);

    // The right pass code rewrites all 999 records with no message.
    app.dialogs.answerPassword(u"QUOMBERX"_s);
    f.mnuclear_Click();
    EXPECT_EQ(workFile(u"bai.dat"_s).size(), 999 * 222);
    EXPECT_EQ(app.dialogs.messages().size(), 0);
    // The screen shows the cleared record, so a save cannot write the old one back.
    EXPECT_EQ(f.Text2[0]->text(), blanks(10));
    // The cleared record is not all blanks: its air content and KS flag show 4.5 and YES, while
    // the name is blank.
    EXPECT_EQ(f.Text2[5]->text(), u"4.5"_s);
    EXPECT_EQ(f.Text2[12]->text(), u"YES"_s);
    f.Command1_Click();
    EXPECT_EQ(record(1).left(10), QByteArray(10, ' '));
    // Clearing does not rebuild the lookup table.
    EXPECT_EQ(app.state.MixLookupTable[1].Code, u""_s);
}

TEST_F(MixScreenTest, FloppyCopiesBehindThePassCodeAndTheDiskQuestion)
{
    QDir().mkpath(app.paths.floppyFolder());
    writeMix(1, storedMix());
    Form3& f = form();

    // Cancel at the disk question copies nothing.
    app.dialogs.answerPassword(u"quomberx"_s);
    app.dialogs.answerMessage(mb::Cancel);
    f.mnusave_Click();
    EXPECT_FALSE(app.machine.exists(u"a:\\bai.dat"_s));
    const ShownBox disk = app.dialogs.messages().at(0);
    EXPECT_EQ(disk.text, u"디스크를 삽입하십시요.\r\r"_s);
    EXPECT_EQ(disk.style, mb::OkCancelQuestion);
    EXPECT_EQ(disk.title, u"디스크 삽입 메세지"_s);

    app.dialogs.clear();
    app.dialogs.answerPassword(u"x"_s);
    f.mnusave_Click();
    // This wrong-code message ends in two dots, unlike the one for clearing.
    EXPECT_EQ(app.dialogs.messages().at(0).text, u"비밀 번호가 틀립니다..\r\r재 작업 하시기 바랍니다."_s);
    EXPECT_FALSE(app.machine.exists(u"a:\\bai.dat"_s));

    app.dialogs.clear();
    app.dialogs.answerPassword(u"QUOMBERX"_s);
    app.dialogs.answerMessage(mb::Ok);
    f.mnusave_Click();
    // With the right code and OK the copy is byte for byte, and the disk question is the only
    // message shown.
    EXPECT_EQ(app.machine.readFile(u"a:\\bai.dat"_s), workFile(u"bai.dat"_s));
    EXPECT_EQ(app.dialogs.messages().size(), 1);  // no message after the copy

    // Load: the screen shows the loaded record afterwards.
    MixRecord other = storedMix();
    other.ProductName = u"30-21.0-12"_s;
    app.machine.writeFile(
        u"a:\\bai.dat"_s,
        mixBytes(u"30-21.0-12"_s, {}, {}, {}, {}, u"4.51.5"_s, u"1"_s, {}, {}, QString(65, u'0'), u"YES"_s));
    // Loading copies the floppy file over the work file and redisplays the current record from it.
    app.dialogs.answerPassword(u"QUOMBERX"_s);
    app.dialogs.answerMessage(mb::Ok);
    f.mnuload_Click();
    EXPECT_EQ(workFile(u"bai.dat"_s), app.machine.readFile(u"a:\\bai.dat"_s));
    EXPECT_EQ(f.Text2[0]->text(), u"30-21.0-12"_s);
    EXPECT_FALSE(f.hourglass());
}

TEST_F(MixScreenTest, FailedFloppyLoadIsReportedWithItsNumber)
{
    QDir().mkpath(app.paths.floppyFolder());
    writeMix(1, storedMix());
    const QByteArray before = workFile(u"bai.dat"_s);
    // The 300-byte floppy file is no whole number of 222-byte records; the failed load leaves
    // bai.dat as it was and the hourglass off.
    app.machine.writeFile(u"a:\\bai.dat"_s, QByteArray(300, 'x'));
    Form3& f = form();
    app.dialogs.answerPassword(u"QUOMBERX"_s);
    app.dialogs.answerMessage(mb::Ok);
    f.mnuload->trigger();  // through the screen's error report
    // The report carries its own title padded with blanks, and its text starts with the message
    // and the error number.
    const ShownBox report = app.dialogs.last();
    EXPECT_EQ(report.title, u"Error Message           "_s);
    EXPECT_TRUE(report.text.startsWith(u"레코드 길이가 잘못되었습니다.   59"_s)) << report.text.toStdString();
    EXPECT_EQ(workFile(u"bai.dat"_s), before);
    EXPECT_FALSE(f.hourglass());
}
