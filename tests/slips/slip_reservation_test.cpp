// The slip of a load reserved on the dispatch screen, byte for byte, and the
// layout editor's preview of the same load.
#include "dispatch/dispatch_fixture.h"
#include "platform/cp949.h"
#include "slips/slip_editor_screen.h"
#include "slips/slips_registry_ui.h"

namespace {

const QByteArray CRLF("\r\n");

class SlipOfAReservationTest : public DispatchFixture {
protected:
    void SetUp() override
    {
        DispatchFixture::SetUp();
        SlipLayoutFile file = datafiles::openSlipLayoutFile(app.paths, app.state);
        const QString none = u"  "_s;
        // The first line puts one blank line at the top; " 5" on the third line shows that a
        // blank-padded column is accepted as 5.
        file.write(1, SlipLayoutLine{u"77"_s, u"01"_s, none, none, none, none, none, none});
        file.write(2, SlipLayoutLine{u"02"_s, u"02"_s, u"42"_s, u"12"_s, u"62"_s, u"38"_s, u"65"_s, u"46"_s});
        file.write(3, SlipLayoutLine{u"12"_s, u" 5"_s, u"13"_s, u"10"_s, u"61"_s, u"22"_s, u"63"_s, u"30"_s});
        file.write(4, SlipLayoutLine{u"99"_s, u"11"_s, none, none, none, none, none, none});
    }
};

}  // namespace

TEST_F(SlipOfAReservationTest, CountsTheLoadsQueuedOnBothPanelsForItsOrderLine)
{
    Form1& f = openConfirmed();
    reserve(f, u'A', u"01"_s, u"6.00"_s, u"105"_s);
    reserve(f, u'A', u"02"_s, u"4.50"_s, u"107"_s);
    // Reserving prints a slip, so clearing the printer here leaves only the B reservation's slip
    // to be checked.
    app.printer.clear();
    reserve(f, u'B', u"01"_s, u"5.00"_s, u"106"_s);
    ASSERT_EQ(app.dialogs.count(), 0);

    const QByteArray note = QByteArray("B - ") + QByteArray::fromHex("c1f6b1dd");  // "지금"
    const QByteArray customer
        = QByteArray::fromHex("b4ebc7d1b0c7bcb3") + QByteArray(16, ' ');  // "대한건설", 24
    const QByteArray lineItems = QByteArray(2, ' ') + note + QByteArray(2, ' ') + customer
        + QByteArray(2, ' ') + "  11.00" + " " + " 2";
    // Opened with page length 64 and closed with a form feed and 66; the columns follow the
    // layout: note at 2, customer at 12 (2+8+2), 62 at 38, and 65 at 46.
    const QByteArray expected = QByteArray("\x1b"
                                           "C"
                                           "\x40")
        + CRLF + " " + CRLF + lineItems + CRLF + "     012  25-21-150   5.00    106" + CRLF + "\x0c" + CRLF
        + QByteArray("\x1b"
                     "C"
                     "\x42")
        + CRLF;
    EXPECT_EQ(app.printer.bytes().toHex(' '), expected.toHex(' '));

    // The editor previews the same load from the same layout.
    registerSlipsScreens(app.ctx());
    app.screens.show(u"Form272"_s);
    Form272& editor = app.screens.get<Form272>(u"Form272"_s);
    // Command4 fills List2 with the preview of the current load.
    editor.Command4_Click();
    QList<QByteArray> shown;
    for (int i = 0; i < editor.List2->count(); ++i)
        shown << cp949::encode(editor.List2->item(i)->text());
    QList<QByteArray> printed = app.printer.lines();
    // Drops the page-length line at the front and the form-feed and reset lines at the end,
    // keeping 6 − 3 = 3 lines starting at index 1.
    printed = printed.mid(1, printed.size() - 3);  // without the control lines
    printed << QByteArray(50, '*');
    EXPECT_EQ(shown, printed);
    EXPECT_EQ(app.state.SlipPrintMode, u"N"_s);
}
