/*
 * Form273 shows the six approval-box titles twice: as the current titles in boxed labels and as
 * editable text boxes below them. Form_Load reads both rows from the approval titles file.
 * Confirming stores the six boxes, saves and reloads the file, then closes. Clicking a box empties
 * it so a new title can be typed.
 */
#include "foundation/approval_titles_screen.h"

#include "foundation/data_files.h"
#include "foundation/foundation_widgets_ui.h"

#include <QGridLayout>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

Form273::Form273(AppContext& ctx) : Screen(ctx.screens, ctx.dialogs), ctx_(ctx)
{
    setObjectName(u"Form273"_s);
    setWindowTitle(u"결재란 TITLE 변경"_s);
    Label99 = makeHeadTitleLabel(this);
    Label1 = makeLabel(this, u"Label1"_s, u"변경 전 결재란 TITLE"_s);
    Label2 = makeLabel(this, u"Label2"_s, u"변경 후 결재란 TITLE"_s);
    Command1 = makeButton(this, u"Command1"_s, u"변경 확인"_s);
    Command99 = makeButton(this, u"Command99"_s, u"종    료"_s);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label99);
    auto* grid = new QGridLayout;
    // The grid has four rows: a caption, the current titles, a second caption and the edit boxes,
    // with cell k in column k-1.
    grid->addWidget(Label1, 0, 0, 1, 6);
    grid->addWidget(Label2, 2, 0, 1, 6);
    for (int k = 1; k <= 6; ++k) {
        Label3[k] = makeLabel(this, u"Label3_"_s + QString::number(k));
        Label3[k]->setFrameShape(QFrame::Box);
        Text1[k] = new TextBox(this);
        Text1[k]->setObjectName(u"Text1_"_s + QString::number(k));
        Text1[k]->setMaxWidth(6);
        grid->addWidget(Label3[k], 1, k - 1);
        grid->addWidget(Text1[k], 3, k - 1);
        // k is captured by value, so each box clears only itself.
        on(Text1[k], &TextBox::clicked, [this, k] { Text1_Click(k); });
    }
    layout->addLayout(grid);
    addFootButtons(layout, {Command1, Command99});
    resize(560, 300);

    on(Command1, &QPushButton::clicked, &Form273::Command1_Click);
    on(Command99, &QPushButton::clicked, &Form273::Command99_Click);
}

void Form273::Form_Load()
{
    showHeadTitle(ctx_, Label99);
    // Loading fills state.ApprovalTitles before both rows are copied from it. The labels keep
    // these titles until the screen is loaded again.
    datafiles::loadApprovalTitles(ctx_.paths, ctx_.state);
    for (int k = 1; k <= 6; ++k) {
        Label3[k]->setText(ctx_.state.ApprovalTitles[k - 1]);
        Text1[k]->setText(ctx_.state.ApprovalTitles[k - 1]);
    }
}

void Form273::Text1_Click(int k) { Text1[k]->clear(); }

// Stores the six boxes and closes. The titles are read back from the file,
// so the report pages built from now on get them fitted to their cells.
void Form273::Command1_Click()
{
    for (int k = 1; k <= 6; ++k)
        ctx_.state.ApprovalTitles[k - 1] = Text1[k]->text();
    datafiles::saveApprovalTitles(ctx_.paths, ctx_.state);
    datafiles::loadApprovalTitles(ctx_.paths, ctx_.state);
    // Closes the screen the same way the exit button does.
    Command99_Click();
}
