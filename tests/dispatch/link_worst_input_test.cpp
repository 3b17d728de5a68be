// The receive step on the worst a panel line can hold: 5,000 bytes of
// garbage in one read. Each tick shows the receive line at most once, and
// what is cut, kept and sent is what the line's rules make of the bytes.
#include "link_fixture.h"

using namespace Qt::Literals::StringLiterals;

namespace {

class LinkWorstInputTest : public LinkFixture { };

QByteArray noise()
{
    QByteArray out;
    for (int i = 0; out.size() < 5000; ++i) {
        const char c = char((i * 131 + 7) % 256);
        if (c != panel::STX)
            out += c;
    }
    return out;
}

QByteArray stxThen(const QByteArray& unit)
{
    QByteArray out("\x02");
    while (out.size() < 5000)
        out += unit;
    return out.left(5000);
}

QString text(const QByteArray& ascii) { return QString::fromLatin1(ascii); }

TEST_F(LinkWorstInputTest, EachShapeIsShownOnceAndCutAsTheRulesSay)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        QStringList shown;  // the receive line's texts in the tick
        QByteArray kept;    // the receive buffer after it
    };
    QString hangul = u"\u0002"_s;
    for (int i = 0; i < 2499; ++i)
        hangul += u'가';
    hangul += u' ';  // the lead byte with no trail byte shows as a blank
    const Case cases[] = {
        {"noise", noise(), {}, {}},
        {"all STX", QByteArray(5000, '\x02'), {text(QByteArray(5000, '\x02'))}, QByteArray(5000, '\x02')},
        {"STX + Hangul", stxThen("\xB0\xA1"), {hangul}, stxThen("\xB0\xA1")},
        // CRs are cut while 7 bytes stay; the line shows the last 7 it looked at
        {"STX + CRs", stxThen("\r"), {text("\x02\r\r\r\r\r\r")}, "\x02\r\r\r\r\r"},
    };
    for (const Case& c : cases) {
        link(Panel::A) = PanelLink{};
        view.events.clear();
        panelSendsRaw(Panel::A, c.bytes);
        engine.tick();
        EXPECT_EQ(view.textsOn(Panel::A, StatusLine::Receive), c.shown) << c.name;
        EXPECT_EQ(link(Panel::A).ReceiveBuffer, c.kept) << c.name;
        EXPECT_TRUE(sent(Panel::A).isEmpty()) << c.name;
        EXPECT_TRUE(messageLog().isEmpty()) << c.name;
        // nothing new: the next tick shows what is kept once more, or nothing
        view.events.clear();
        engine.tick();
        EXPECT_EQ(view.textsOn(Panel::A, StatusLine::Receive).size(), c.kept.size() >= 7 ? 1 : 0) << c.name;
        EXPECT_EQ(link(Panel::A).ReceiveBuffer, c.kept) << c.name;
    }
}

TEST_F(LinkWorstInputTest, FullBufferDropsOldestBytesUpToAnStxAndTheLineWorksOn)
{
    struct Case {
        const char* name;
        QByteArray first, more;
        QByteArray kept;
    };
    const Case cases[] = {
        // 5,010 bytes: the first STX that leaves at most 5,000 starts the buffer
        {"all STX", QByteArray(5000, '\x02'), QByteArray(10, 'x'),
         QByteArray(4990, '\x02') + QByteArray(10, 'x')},
        {"STX far back", "\x02" + QByteArray(2000, 'a') + "\x02" + QByteArray(2999, 'b'),
         QByteArray(1500, 'c'), "\x02" + QByteArray(2999, 'b') + QByteArray(1500, 'c')},
        {"no later STX", stxThen("\xB0\xA1"), "\xB0\xA1", {}},
    };
    for (const Case& c : cases) {
        link(Panel::A) = PanelLink{};
        panelSendsRaw(Panel::A, c.first);
        engine.tick();
        view.events.clear();
        panelSendsRaw(Panel::A, c.more);
        engine.tick();
        EXPECT_EQ(link(Panel::A).ReceiveBuffer, c.kept) << c.name;
        EXPECT_LE(view.textsOn(Panel::A, StatusLine::Receive).size(), 1) << c.name;
        EXPECT_TRUE(sent(Panel::A).isEmpty()) << c.name;
    }
    link(Panel::A) = PanelLink{};
    panelSendsRaw(Panel::A, panel::frame("OK6"));
    engine.tick();
    EXPECT_EQ(sent(Panel::A), panel::frame("OK!"));
}

TEST_F(LinkWorstInputTest, FrameAfterTrailingCarriageReturnsIsShownOnceAndAnswered)
{
    view.events.clear();
    panelSendsRaw(Panel::A, panel::frame("OK!") + QByteArray(3000, '\r'));
    engine.tick();
    EXPECT_EQ(view.textsOn(Panel::A, StatusLine::Receive), QStringList{text(panel::frame("OK!"))});
    EXPECT_EQ(sent(Panel::A), panel::frame("OK!"));
    EXPECT_TRUE(link(Panel::A).ReceiveBuffer.isEmpty());
}

}  // namespace
