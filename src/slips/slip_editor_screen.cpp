/*
 * Builds and drives the slip layout editor: a grid of layout rows, each with four code and column
 * cell pairs, a list of item codes, and help and preview frames drawn over the grid. Clicking a
 * code cell selects it, and clicking a list entry then writes that entry's two-character code into
 * layout_ at the selected cell. Keys released in a column cell write the column text to layout_.
 * Command1 saves layout_ to the layout file. Command4 prints a preview through PrintDeliverySlip
 * into List2 and then reloads layout_ from the file. Form_Load runs before editing, because it
 * creates and loads the layout and fills the code list.
 */
#include "slips/slip_editor_screen.h"

#include "foundation/data_files.h"
#include "foundation/formatting.h"
#include "foundation/foundation_widgets_ui.h"
#include "slips/slip_printer.h"

#include <QFont>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

// Code cells are cyan when idle and black with white text when selected; paintCodeCell applies
// both.
const QColor CodeCellColor(0, 255, 255);
const QColor SelectedCodeCellColor(0, 0, 0);

// Fixed pixel widths for the row-number label, each code cell and each column cell; the scroll
// area's minimum width is derived from the row they make.
constexpr int RowNumberWidth = 36;
constexpr int CodeCellWidth = 150;
constexpr int ColumnCellWidth = 32;

// The preview goes into List2.
class ListWidgetSink : public SlipPreviewSink {
public:
    // Holds a pointer it does not own; Command4_Click creates the sink on the stack for one
    // preview call only.
    explicit ListWidgetSink(QListWidget* list) : list_(list) { }
    void addLine(const QString& line) override { list_->addItem(line); }

private:
    QListWidget* list_;
};

// Rows as high as the tallest glyph a row shows: a Hangul syllable drawn from
// a fallback face can stand taller than the list font's own line height.
void fitRowsToGlyphs(QListWidget* list)
{
    const QFontMetrics metrics(list->font());
    for (int i = 0; i < list->count(); ++i) {
        QListWidgetItem* item = list->item(i);
        // Appending a Hangul syllable makes every row at least as tall as such a glyph, so rows
        // without Hangul match rows with it. 4 pixels of height and 8 of width are added as
        // margin.
        const QRect glyphs = metrics.boundingRect(item->text() + u"가"_s);
        const int height = std::max(metrics.height(), glyphs.height()) + 4;
        item->setSizeHint(QSize(metrics.horizontalAdvance(item->text()) + 8, height));
    }
}

}  // namespace

Form272::Form272(AppContext& ctx, QWidget* parent) : Screen(ctx.screens, ctx.dialogs, parent), ctx_(ctx)
{
    setObjectName(u"Form272"_s);
    setWindowTitle(u"납품서 발행 양식"_s);

    auto* top = new QVBoxLayout(this);
    Label99 = makeLabel(this, u"Label99"_s, {});
    Label99->setAlignment(Qt::AlignCenter);
    top->addWidget(Label99);

    auto* body = new QHBoxLayout;
    top->addLayout(body, 1);

    // The grid, with the help and preview frames lying over it.
    auto* gridArea = new QWidget(this);
    // gridPage, Frame1 and Frame2 all go into cell (0,0) of this grid, so a frame that is shown
    // covers the editing grid.
    auto* overlay = new QGridLayout(gridArea);
    overlay->setContentsMargins(0, 0, 0, 0);
    body->addWidget(gridArea, 1);

    auto* gridPage = new QWidget(gridArea);
    auto* gridColumn = new QVBoxLayout(gridPage);
    gridColumn->setContentsMargins(0, 0, 0, 0);
    overlay->addWidget(gridPage, 0, 0);

    auto* scroll = new QScrollArea(gridPage);
    scroll->setWidgetResizable(true);
    auto* rowsWidget = new QWidget(scroll);
    auto* rowsLayout = new QVBoxLayout(rowsWidget);
    rowsLayout->setSpacing(1);
    rowsLayout->setContentsMargins(0, 0, 0, 0);

    // Row 0 is the header; rows 1..40 are the layout lines.
    for (int row = 0; row <= SlipLayout::Lines; ++row) {
        // The header row goes into gridPage above the scroll area, so it stays in view while rows
        // 1 onward scroll.
        QWidget* host = row == 0 ? gridPage : rowsWidget;
        auto* line = new QHBoxLayout;
        line->setSpacing(1);
        Label95[row] = makeLabel(host, u"Label95_%1"_s.arg(row), row == 0 ? u"NO"_s : QString());
        Label95[row]->setFixedWidth(RowNumberWidth);
        line->addWidget(Label95[row]);
        for (int k = 1; k <= SlipLayout::Cells; ++k) {
            auto* code = new TextBox(host);
            // Code cells are named like "Text2_5" for cell 2 of row 5.
            code->setObjectName(u"Text%1_%2"_s.arg(k).arg(row));
            code->setFixedWidth(CodeCellWidth);
            codeCells[k - 1][row] = code;
        }
        for (int k = 1; k <= SlipLayout::Cells; ++k) {
            auto* column = new TextBox(host);
            // "%1%1" takes k twice, so cell 3 of row 5 is named "Text33_5", in line with the
            // Text11 to Text44 handler names.
            column->setObjectName(u"Text%1%1_%2"_s.arg(k).arg(row));
            column->setFixedWidth(ColumnCellWidth);
            column->setMaxWidth(2);
            columnCells[k - 1][row] = column;
        }
        // The boxes were created one kind at a time; here they are laid out interleaved, code then
        // column, for cells 1 to 4.
        for (int k = 1; k <= SlipLayout::Cells; ++k) {
            line->addWidget(codeCell(k, row));
            line->addWidget(columnCell(k, row));
        }
        line->addStretch(1);
        if (row == 0) {
            for (int k = 1; k <= SlipLayout::Cells; ++k) {
                codeCell(k, 0)->setText(u"양식 사항 (%1)"_s.arg(k));
                codeCell(k, 0)->setReadOnly(true);
                columnCell(k, 0)->setText(u"자"_s);
                columnCell(k, 0)->setReadOnly(true);
            }
            gridColumn->addLayout(line);
        } else {
            rowsLayout->addLayout(line);
        }
        // The header row gets handlers too: the column handlers return at once for row 0, and the
        // code handler moves focus to Command99.
        for (int k = 1; k <= SlipLayout::Cells; ++k) {
            on(codeCell(k, row), &TextBox::clicked, [this, k, row] { codeCellClick(k, row); });
            on(columnCell(k, row), &TextBox::clicked, [this, k, row] { columnCellClick(k, row); });
            onKeyUp(columnCell(k, row), [this, k, row](int) { columnCellKeyUp(k, row); });
        }
    }
    rowsLayout->addStretch(1);
    scroll->setWidget(rowsWidget);
    // The rows never scroll sideways: the area is as wide as a row plus its
    // vertical bar, so the last position cell is not under the bar.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    scroll->setMinimumWidth(rowsWidget->minimumSizeHint().width()
                            + scroll->verticalScrollBar()->sizeHint().width() + 2 * scroll->frameWidth());
    gridColumn->addWidget(scroll, 1);

    Frame1 = new QGroupBox(u"설명"_s, gridArea);
    Frame1->setObjectName(u"Frame1"_s);
    // Filled backgrounds keep the grid from showing through a frame that lies over it.
    Frame1->setAutoFillBackground(true);
    auto* help = new QVBoxLayout(Frame1);
    const std::array<QString, 5> notes{
        u" 77  여백  :  줄 수 만큼 빈줄을 찍음.                   양식 사항(1)만 해당.                      양식 사항(2)부터는 무시함."_s,
        u" 88  삭제  :  양식 사항을 취소함.                       자리 위치값을 자동 CLEAR."_s,
        u" 99  용지크기 : 양식의 세로 크기.                         인치단위로 표시함.                        반드시 맨마지막에 위치함."_s,
        u"  1 줄에 4개까지의 내용을 찍음.             중간에 양식 사항이 없으면 1줄을 마침. "_s,
        u"  자리 위치값은 50이하 임."_s,
    };
    // helpNotes is indexed from 1, matching the Label1 to Label5 names; element 0 stays null.
    for (int i = 1; i <= 5; ++i) {
        helpNotes[i] = makeLabel(Frame1, u"Label%1"_s.arg(i), notes[i - 1]);
        helpNotes[i]->setWordWrap(true);
        help->addWidget(helpNotes[i]);
    }
    help->addStretch(1);
    Command3 = makeButton(Frame1, u"Command3"_s, u"종    료"_s);
    help->addWidget(Command3);
    overlay->addWidget(Frame1, 0, 0);

    Frame2 = new QGroupBox(u"미리보기"_s, gridArea);
    Frame2->setObjectName(u"Frame2"_s);
    Frame2->setAutoFillBackground(true);
    auto* preview = new QVBoxLayout(Frame2);
    List2 = new QListWidget(Frame2);
    List2->setObjectName(u"List2"_s);
    // A monospace face whose Hangul is two columns wide, so the preview lines
    // up like the printout.
    QFont mono(u"NanumGothicCoding"_s);
    mono.setStyleHint(QFont::Monospace);
    List2->setFont(mono);
    preview->addWidget(List2, 1);
    Command5 = makeButton(Frame2, u"Command5"_s, u"종    료"_s);
    preview->addWidget(Command5);
    overlay->addWidget(Frame2, 0, 0);

    // The code list and the buttons.
    auto* side = new QVBoxLayout;
    body->addLayout(side);
    Label96 = makeLabel(this, u"Label96"_s, u"   = 양식 사항 =       표에서 고름"_s);
    Label97 = makeLabel(this, u"Label97"_s, u"     =  자  =         자리위치KEYin"_s);
    side->addWidget(Label96);
    side->addWidget(Label97);
    List1 = new QListWidget(this);
    List1->setObjectName(u"List1"_s);
    List1->setMinimumWidth(200);
    side->addWidget(List1, 1);
    Command1 = makeButton(this, u"Command1"_s, u"보    관"_s);
    Command2 = makeButton(this, u"Command2"_s, u"설    명"_s);
    Command4 = makeButton(this, u"Command4"_s, u"미리 보기"_s);
    Command99 = makeButton(this, u"Command99"_s, u"종    료"_s);
    for (QPushButton* b : {Command1, Command2, Command4, Command99})
        side->addWidget(b);

    // A click on any List1 entry runs List1_Click, which reads the clicked row from currentRow.
    connect(List1, &QListWidget::itemClicked, this, [this] { run([this] { List1_Click(); }); });
    on(Command1, &QPushButton::clicked, &Form272::Command1_Click);
    on(Command2, &QPushButton::clicked, &Form272::Command2_Click);
    on(Command3, &QPushButton::clicked, &Form272::Command3_Click);
    on(Command4, &QPushButton::clicked, &Form272::Command4_Click);
    on(Command5, &QPushButton::clicked, &Form272::Command5_Click);
    on(Command99, &QPushButton::clicked, &Form272::Command99_Click);

    // Both overlays start hidden; Form_Load hides them again on each load.
    Frame1->hide();
    Frame2->hide();
    resize(1000, 700);
}

void Form272::Form_Load()
{
    // initialiseSlipLayoutFile must come before loadSlipLayout, so a file with no records is
    // filled with blank lines before the lines are read.
    Label99->setText(datafiles::loadHeadTitle(ctx_.paths, ctx_.state));
    initialiseSlipLayoutFile(ctx_.paths, ctx_.state);
    layout_ = loadSlipLayout(ctx_.paths, ctx_.state);

    List1->clear();
    List1->addItems(slipItemCodeList());
    fitRowsToGlyphs(List1);

    for (int row = 1; row <= SlipLayout::Lines; ++row)
        Label95[row]->setText(FormatRightAligned(row, 2));
    // No cell is selected after loading, so a list click writes nothing until a code cell is
    // clicked.
    SelectedLayoutCell = 0;
    SelectedLayoutLine = 0;
    showLayout();
    for (int row = 1; row <= SlipLayout::Lines; ++row) {
        for (int k = 1; k <= SlipLayout::Cells; ++k)
            paintCodeCell(k, row, false);
    }
    Frame1->hide();
    Frame2->hide();
}

// The grid from the working layout: a code cell shows its list entry (empty
// for "  " and for a code the list does not offer, which the layout keeps); a
// column cell shows the column as stored.
void Form272::showLayout()
{
    for (int row = 1; row <= SlipLayout::Lines; ++row) {
        for (int k = 1; k <= SlipLayout::Cells; ++k) {
            codeCell(k, row)->setText(slipItemListEntry(layout_.itemCode(k, row)));
            columnCell(k, row)->setText(layout_.column(k, row));
        }
    }
}

// Both the background and the text colour are set, since black text would vanish on a selected
// black cell.
void Form272::paintCodeCell(int cell, int row, bool selected)
{
    TextBox* box = codeCell(cell, row);
    setBackColor(box, selected ? SelectedCodeCellColor : CodeCellColor);
    QPalette p = box->palette();
    p.setColor(QPalette::Text, selected ? Qt::white : Qt::black);
    box->setPalette(p);
}

void Form272::codeCellClick(int cell, int row)
{
    // The header row cannot be selected; clicking it only moves focus to the exit button.
    if (row == 0) {
        Command99->setFocus();
        return;
    }
    // Only code cells with the same cell number are repainted unselected. A highlight under
    // another cell number stays until List1_Click repaints every cell.
    for (int r = 1; r <= SlipLayout::Lines; ++r)
        paintCodeCell(cell, r, false);
    paintCodeCell(cell, row, true);
    SelectedLayoutCell = cell;
    SelectedLayoutLine = row;
}

void Form272::List1_Click()
{
    for (int k = 1; k <= SlipLayout::Cells; ++k) {
        for (int r = 1; r <= SlipLayout::Lines; ++r)
            paintCodeCell(k, r, false);
    }
    // currentRow is -1 when no entry is current, and then nothing is written.
    const int picked = List1->currentRow();
    if (SelectedLayoutCell != 0 && picked >= 0) {
        const int k = SelectedLayoutCell;
        const int n = SelectedLayoutLine;
        const QString entry = List1->item(picked)->text();
        // Only the entry's first two characters, its code, go into the layout; the cell on screen
        // shows the full entry text.
        layout_.pick(k, n, entry.left(2));
        // "88" leaves the cell and its column empty on the screen.
        const bool cleared = entry.left(2) == QString::fromUtf16(slipcode::Clear);
        codeCell(k, n)->setText(cleared ? QString() : entry);
        if (cleared)
            columnCell(k, n)->clear();
    }
    // Every pick needs a fresh click on a cell.
    SelectedLayoutCell = 0;
    // Clearing the current row and the selection leaves no entry highlighted after the pick.
    List1->setCurrentRow(-1);
    List1->clearSelection();
}

// A click empties the cell on the screen only; the layout keeps its column
// until the next key released in the cell.
void Form272::columnCellClick(int cell, int row)
{
    if (row == 0)
        return;
    columnCell(cell, row)->clear();
}

void Form272::columnCellKeyUp(int cell, int row)
{
    if (row == 0)
        return;
    TextBox* box = columnCell(cell, row);
    // Text that fails isSlipColumnText is wiped from the box, and the emptied text is then stored.
    // An invalid key therefore also clears the column in layout_.
    if (!isSlipColumnText(box->text()))
        box->clear();
    // This is the only place where column text typed on screen reaches layout_.
    layout_.column(cell, row) = box->text();
}

void Form272::Command1_Click()
{
    // Writes every line of layout_ through saveSlipLayout, replacing the file's layout lines.
    saveSlipLayout(ctx_.paths, ctx_.state, layout_);
    Command99->setFocus();
}

void Form272::Command2_Click()
{
    Frame1->show();
    Frame1->raise();
}

void Form272::Command3_Click()
{
    Frame1->hide();
    Command99->setFocus();
}

// The preview composes the slip of the current load from the saved layout.
// The working layout is replaced by the saved one, and the grid shows it, so
// the screen always shows what a save would store.
void Form272::Command4_Click()
{
    List2->clear();
    // These values are set in ctx_.state before PrintDeliverySlip, which receives ctx_; they stay
    // set after the preview.
    ctx_.state.SlipRecordNo = u"001"_s;
    ctx_.state.SlipPrintMode = u"N"_s;
    ListWidgetSink sink(List2);
    SlipPrintOptions options;
    options.preview = &sink;
    bool shown = false;
    try {
        // The returned flag decides whether the preview frame is shown; the list rows are fitted
        // either way.
        shown = PrintDeliverySlip(ctx_, options);
    } catch (...) {
        // On an exception the working layout is still replaced from the file before the exception
        // propagates, so unsaved edits are discarded on both paths.
        layout_ = loadSlipLayout(ctx_.paths, ctx_.state);
        showLayout();
        throw;
    }
    layout_ = loadSlipLayout(ctx_.paths, ctx_.state);
    showLayout();
    // Row sizes are fitted only after the sink has added every line.
    fitRowsToGlyphs(List2);
    if (shown) {
        Frame2->show();
        Frame2->raise();
    }
}

void Form272::Command5_Click() { Frame2->hide(); }

// Exit does not call saveSlipLayout, so edits not saved with Command1 are not written here.
void Form272::Command99_Click() { Unload(); }
