// The layout editor Form272 through its handlers: loading, picking codes,
// keying columns, saving and previewing.
#include "platform/screen_registry_ui.h"
#include "slip_fixture.h"
#include "slips/slip_editor_screen.h"
#include "slips/slips_registry_ui.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollArea>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace slipfixture;

namespace {

// Background of a code cell that is not marked; Black marks the cell picked for the next list
// choice.
const QColor Cyan(0, 255, 255);
const QColor Black(0, 0, 0);
// The layout file: 40 lines of 16 bytes, each line holding four cells of a two-byte code followed
// by a two-byte column.
const QString YangDat = u"c:\\zir\\yang.dat"_s;

class SlipEditorTest : public ::testing::Test, public SlipWorld {
protected:
    // Registers the slip screens, then shows the editor by name and hands back that same instance,
    // so each test sees the screen in its opened state.
    Form272& open()
    {
        registerSlipsScreens(ctx());
        screens.show(u"Form272"_s);
        return screens.get<Form272>(u"Form272"_s);
    }
    // Finds the list row through the entry text, so a code with no entry fails the assertion
    // instead of picking row -1. It then calls the click handler directly, because setting the
    // current row is not itself a click.
    void pick(Form272& f, const QString& code)
    {
        const int row = int(slipItemCodeList().indexOf(slipItemListEntry(code)));
        ASSERT_GE(row, 0);
        f.List1->setCurrentRow(row);
        f.List1_Click();
    }
    // The 16 bytes of line n of "yang.dat".
    QByteArray storedLine(int n) const { return machine.readFile(YangDat).mid((n - 1) * 16, 16); }
};

}  // namespace

// With no layout file present, opening creates one of 640 blanks. Every one of the 40 grid lines
// then shows empty code cells, blank columns and the unmarked colour.
TEST_F(SlipEditorTest, OpeningWithoutALayoutWrites40BlankLinesAndShowsAnEmptyGrid)
{
    Form272& f = open();
    EXPECT_EQ(machine.readFile(YangDat), QByteArray(40 * 16, ' '));
    EXPECT_EQ(f.windowTitle(), u"납품서 발행 양식"_s);
    EXPECT_EQ(f.List1->count(), 31);
    EXPECT_EQ(f.List1->item(0)->text(), u"01  ======"_s);
    EXPECT_EQ(f.Label95[1]->text(), u" 1"_s);
    EXPECT_EQ(f.Label95[40]->text(), u"40"_s);
    EXPECT_EQ(f.codeCell(1, 0)->text(), u"양식 사항 (1)"_s);
    for (int row = 1; row <= 40; ++row) {
        for (int k = 1; k <= 4; ++k) {
            EXPECT_EQ(f.codeCell(k, row)->text(), QString());
            EXPECT_EQ(f.columnCell(k, row)->text(), u"  "_s);
            EXPECT_EQ(backColor(f.codeCell(k, row)), Cyan);
        }
    }
    EXPECT_FALSE(f.Frame1->isVisible());
    EXPECT_FALSE(f.Frame2->isVisible());
    EXPECT_EQ(f.List2->font().family(), u"NanumGothicCoding"_s);
}

TEST_F(SlipEditorTest, StoredCodesShowTheirListEntryAndUnknownOnesAreKept)
{
    QByteArray file = QByteArray(41 * 16, ' ');
    file.replace(16, 16, "12 563 91908    ");       // line 2: "12"/" 5", "63"/" 9", "19"/"08"
    file.replace(40 * 16, 16, "99 1            ");  // line 41 lies beyond the layout
    machine.writeFile(YangDat, file);
    Form272& f = open();
    EXPECT_EQ(f.codeCell(1, 2)->text(), u"12  배합"_s);
    EXPECT_EQ(f.codeCell(2, 2)->text(), u"63  차량번호"_s);
    EXPECT_EQ(f.codeCell(3, 2)->text(), QString());  // "19" is not in the list
    EXPECT_EQ(f.columnCell(3, 2)->text(), u"08"_s);
    EXPECT_EQ(f.columnCell(1, 2)->text(), u" 5"_s);

    f.Command1_Click();
    EXPECT_EQ(machine.readFile(YangDat), file);  // saved back unchanged, line 41 untouched
    EXPECT_EQ(f.focusWidget(), f.Command99);
}

// A selection is taken only by the last click on a code cell, while each clicked cell keeps its
// black mark. Picking stores the code in that cell, clears the selection and the list row, and
// restores every mark to cyan. A second pick without a new click is ignored.
TEST_F(SlipEditorTest, PickingAnEntryNeedsAFreshClickOnACodeCell)
{
    Form272& f = open();
    f.columnCell(3, 5)->setText(u"12"_s);
    f.Text33_KeyUp(5);
    f.Text1_Click(7);
    f.Text3_Click(5);
    EXPECT_EQ(backColor(f.codeCell(3, 5)), Black);
    EXPECT_EQ(backColor(f.codeCell(1, 7)), Black);  // another column keeps its mark
    EXPECT_EQ(f.SelectedLayoutCell, 3);
    EXPECT_EQ(f.SelectedLayoutLine, 5);

    pick(f, u"31"_s);
    EXPECT_EQ(f.codeCell(3, 5)->text(), u"31  배합비고 1"_s);
    EXPECT_EQ(f.layout().itemCode(3, 5), u"31"_s);
    EXPECT_EQ(f.layout().column(3, 5), u"12"_s);
    EXPECT_EQ(f.SelectedLayoutCell, 0);
    EXPECT_EQ(f.List1->currentRow(), -1);
    EXPECT_EQ(backColor(f.codeCell(3, 5)), Cyan);
    EXPECT_EQ(backColor(f.codeCell(1, 7)), Cyan);

    pick(f, u"63"_s);  // no cell selected: nothing changes
    EXPECT_EQ(f.layout().itemCode(3, 5), u"31"_s);
    EXPECT_EQ(f.codeCell(3, 5)->text(), u"31  배합비고 1"_s);

    f.Text2_Click(9);
    pick(f, u"11"_s);  // prints nothing but is stored like any code
    EXPECT_EQ(f.layout().itemCode(2, 9), u"11"_s);

    f.Command1_Click();
    EXPECT_EQ(storedLine(5), QByteArray("        3112    "));
    EXPECT_EQ(storedLine(9), QByteArray("    11          "));
}

// Picking 88 clears both halves of the cell: the screen shows empty text, while the layout holds
// two blanks for the code and the column.
TEST_F(SlipEditorTest, Picking88ClearsTheCellAndItsColumn)
{
    machine.writeFile(YangDat,
                      QByteArray("  "
                                 "  "
                                 "42"
                                 "20")
                          + QByteArray(39 * 16 + 12, ' '));
    Form272& f = open();
    f.Text2_Click(1);
    pick(f, u"88"_s);
    EXPECT_EQ(f.codeCell(2, 1)->text(), QString());
    EXPECT_EQ(f.columnCell(2, 1)->text(), QString());
    EXPECT_EQ(f.layout().itemCode(2, 1), u"  "_s);
    EXPECT_EQ(f.layout().column(2, 1), u"  "_s);
}

TEST_F(SlipEditorTest, ClickingAHeaderCodeCellSelectsNothing)
{
    Form272& f = open();
    f.Text4_Click(0);
    EXPECT_EQ(f.SelectedLayoutCell, 0);
    EXPECT_EQ(f.focusWidget(), f.Command99);
}

// Each typed value is checked on key-up. A refused value empties both the cell and the layout's
// column. The expected results keep digits or blanks up to 70, and a lone digit above 7 is
// refused, although "08" is kept.
TEST_F(SlipEditorTest, ColumnKeyingKeepsDigitsAndBlanksUpTo70)
{
    Form272& f = open();
    struct Case {
        QString typed, kept;
    };
    const std::vector<Case> cases{
        {u"7"_s, u"7"_s},     {u"70"_s, u"70"_s},   {u"75"_s, QString()}, {u"71"_s, QString()},
        {u"8"_s, QString()},  {u"9"_s, QString()},  {u"08"_s, u"08"_s},   {u"50"_s, u"50"_s},
        {u" 5"_s, u" 5"_s},   {u"5a"_s, QString()}, {u"-5"_s, QString()}, {u"."_s, QString()},
        {u"1."_s, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        f.columnCell(2, 4)->setText(c.typed);
        f.Text22_KeyUp(4);
        EXPECT_EQ(f.columnCell(2, 4)->text(), c.kept);
        EXPECT_EQ(f.layout().column(2, 4), c.kept);
    }
    // A column keyed as "5" is stored as "5" and one blank.
    f.columnCell(4, 6)->setText(u"5"_s);
    // Cell 4 sits at bytes 12 to 15, so the keyed "5" lands at byte 14 with a blank after it.
    f.Text44_KeyUp(6);
    f.Command1_Click();
    EXPECT_EQ(storedLine(6), QByteArray("              5 "));
}

// Clicking a column cell clears only its text on screen. The layout still holds "12", and saving
// writes that value.
TEST_F(SlipEditorTest, ClickingAColumnCellEmptiesOnlyTheScreen)
{
    machine.writeFile(YangDat,
                      QByteArray("12"
                                 "12")
                          + QByteArray(40 * 16 - 4, ' '));
    Form272& f = open();
    f.Text11_Click(1);
    EXPECT_EQ(f.columnCell(1, 1)->text(), QString());
    EXPECT_EQ(f.layout().column(1, 1), u"12"_s);
    f.Command1_Click();
    EXPECT_EQ(storedLine(1), QByteArray("1212            "));
}

// List2 is seeded with "old" to show that the preview replaces the list's contents rather than
// appending to them.
TEST_F(SlipEditorTest, PreviewShowsTheSavedLayoutAndTheGridFollowsIt)
{
    writeLayout(layoutOf({{u"77"_s, u"01"_s}, {u"12"_s, u"05"_s, u"63"_s, u"12"_s}, {u"99"_s, u"11"_s}}));
    setCurrentLoad();
    Form272& f = open();
    f.List2->addItem(u"old"_s);

    // An unsaved change is dropped by the preview, in the layout and on the screen.
    f.Text2_Click(2);
    pick(f, u"61"_s);
    // The preview reloads the saved layout, so the unsaved pick of 61 is gone from both the grid
    // and the layout. It sets the print mode and record number in state and writes nothing to the
    // printer file.
    f.Command4_Click();
    EXPECT_EQ(state.SlipPrintMode, u"N"_s);
    EXPECT_EQ(state.SlipRecordNo, u"001"_s);
    QStringList shown;
    for (int i = 0; i < f.List2->count(); ++i)
        shown << f.List2->item(i)->text();
    // Item 12 at column 05 gives five blanks and "005", then four blanks reach column 12 for the
    // truck "012", followed by the line of stars.
    EXPECT_EQ(shown, (QStringList{u" "_s, u"     005    012"_s, QString(50, u'*')}));
    EXPECT_TRUE(f.Frame2->isVisible());
    EXPECT_EQ(f.layout().itemCode(2, 2), u"63"_s);
    EXPECT_EQ(f.codeCell(2, 2)->text(), u"63  차량번호"_s);
    EXPECT_FALSE(QFile::exists(printer.path()));

    f.Command5_Click();
    EXPECT_FALSE(f.Frame2->isVisible());

    // A change after the preview is saved.
    f.Text2_Click(2);
    pick(f, u"61"_s);
    f.Command1_Click();
    EXPECT_EQ(storedLine(2), QByteArray("12056112        "));
    EXPECT_EQ(storedLine(1), QByteArray("7701            "));
}

// With no current load set in state, the preview raises one dialog and shows no frame. It still
// reloads the layout, which drops the unsaved 63.
TEST_F(SlipEditorTest, PreviewWithoutACurrentLoadSaysSoAndShowsNoFrame)
{
    writeLayout(layoutOf({{u"12"_s, u"05"_s}, {u"99"_s, u"11"_s}}));
    Form272& f = open();
    f.Text1_Click(3);
    pick(f, u"63"_s);
    f.Command4_Click();
    ASSERT_EQ(dialogs.count(), 1);
    EXPECT_EQ(dialogs.last().title, u"출력 자료 없음"_s);
    EXPECT_FALSE(f.Frame2->isVisible());
    EXPECT_EQ(f.List2->count(), 0);
    EXPECT_EQ(f.layout().itemCode(1, 3), u"  "_s);  // reloaded all the same
    EXPECT_EQ(f.codeCell(1, 3)->text(), QString());
}

// Leaving through Command99 saves nothing, so the file stays as the 640 blanks written when the
// screen opened.
TEST_F(SlipEditorTest, HelpFrameAndExitWithoutSaving)
{
    Form272& f = open();
    f.Command2_Click();
    EXPECT_TRUE(f.Frame1->isVisible());
    EXPECT_EQ(f.helpNotes[5]->text(), u"  자리 위치값은 50이하 임."_s);
    f.Command3_Click();
    EXPECT_FALSE(f.Frame1->isVisible());
    EXPECT_EQ(f.focusWidget(), f.Command99);

    f.Text1_Click(1);
    pick(f, u"12"_s);
    f.Command99_Click();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(machine.readFile(YangDat), QByteArray(40 * 16, ' '));
}

namespace {

// Delivers a press and a release straight to the widget at a local point, so the widget's own
// mouse handling runs without a real pointer.
void press(QWidget* w, const QPoint& at)
{
    QMouseEvent down(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(w, &down);
    QMouseEvent up(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                   Qt::NoModifier);
    QApplication::sendEvent(w, &up);
}

// Sends each character as its own key press and release carrying only text, so a key-up check sees
// the text grow one character at a time.
void type(QWidget* w, const QString& text)
{
    for (QChar c : text) {
        QKeyEvent down(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &down);
        QKeyEvent up(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &up);
    }
}

}  // namespace

TEST_F(SlipEditorTest, MouseAndKeysReachTheHandlers)
{
    Form272& f = open();
    press(f.codeCell(2, 3), QPoint(5, 5));
    EXPECT_EQ(f.SelectedLayoutCell, 2);
    const int row = int(slipItemCodeList().indexOf(u"42  거래처명"_s));
    f.List1->scrollToItem(f.List1->item(row));
    press(f.List1->viewport(), f.List1->visualItemRect(f.List1->item(row)).center());
    EXPECT_EQ(f.codeCell(2, 3)->text(), u"42  거래처명"_s);

    TextBox* column = f.columnCell(2, 3);
    press(column, QPoint(5, 5));  // empties the cell
    type(column, u"8"_s);         // refused at once
    EXPECT_EQ(column->text(), QString());
    type(column, u"08"_s);
    EXPECT_EQ(column->text(), u"08"_s);
    f.Command1->click();
    EXPECT_EQ(storedLine(3), QByteArray("    4208        "));
}

namespace {

// The editor as it first opens: every position cell of the grid lies inside
// the scrolled viewport, where a click reaches the cell and not the scroll
// bar, and the picture grabbed of the screen shows the cell there.
TEST_F(SlipEditorTest, EveryGridCellIsVisibleAtTheScreensSize)
{
    // A fixed size and processed events give the layout its final geometry before the screen is
    // grabbed.
    Form272& f = open();
    f.resize(1000, 700);
    QApplication::processEvents();
    const QImage shot = f.grab().toImage();
    auto* scroll = f.findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    // The viewport rectangle in the form's coordinates, to compare with each cell's rectangle in
    // the same space.
    const QRect viewport(scroll->viewport()->mapTo(&f, QPoint(0, 0)), scroll->viewport()->size());
    for (int k = 1; k <= SlipLayout::Cells; ++k) {
        for (TextBox* cell : {f.codeCell(k, 1), f.columnCell(k, 1)}) {
            const QRect rect(cell->mapTo(&f, QPoint(0, 0)), cell->size());
            EXPECT_TRUE(viewport.contains(rect)) << cell->objectName().toStdString();
            const QPoint centre = rect.center();
            EXPECT_EQ(f.childAt(centre), cell) << cell->objectName().toStdString();
            // The grabbed image is in device pixels, so the centre point is scaled by the image's
            // pixel ratio before its colour is read.
            EXPECT_EQ(shot.pixelColor(centre * shot.devicePixelRatio()),
                      cell->palette().color(QPalette::Base))
                << cell->objectName().toStdString();
        }
    }
}

// Rows of the item-code list and of the preview are as high as their glyphs.
TEST_F(SlipEditorTest, ListRowsAreAsHighAsTheirGlyphs)
{
    Form272& f = open();
    QApplication::processEvents();
    ASSERT_GT(f.List1->count(), 0);
    // A Hangul syllable is added to each entry before measuring, so rows sized only for Latin text
    // would fail.
    const QFontMetrics metrics(f.List1->font());
    for (int i = 0; i < f.List1->count(); ++i) {
        const QListWidgetItem* item = f.List1->item(i);
        EXPECT_GE(f.List1->visualItemRect(item).height(),
                  metrics.boundingRect(item->text() + u"가"_s).height())
            << item->text().toStdString();
    }
    const QRect first = f.List1->visualItemRect(f.List1->item(0));
    const QRect second = f.List1->visualItemRect(f.List1->item(1));
    // The first row's bottom edge must not pass the second row's top edge, which means the rows do
    // not overlap.
    EXPECT_LE(first.bottom(), second.top());
}

}  // namespace
