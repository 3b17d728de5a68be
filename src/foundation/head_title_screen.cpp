/*
 * Form271 lets the clerk retype the head title. On load, the big label is read from the head-title
 * file, while the before-label and the edit box start from the title held in the state. Confirming
 * stores and saves the new title, refreshes both labels, tells the clerk and closes.
 */
#include "foundation/head_title_screen.h"

#include "foundation/data_files.h"
#include "foundation/foundation_widgets_ui.h"
#include "platform/dialogs.h"

#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

Form271::Form271(AppContext& ctx) : Screen(ctx.screens, ctx.dialogs), ctx_(ctx)
{
    setObjectName(u"Form271"_s);
    setWindowTitle(u"HEAD TITLE 변경"_s);
    Label99 = makeHeadTitleLabel(this);
    Label1 = makeLabel(this, u"Label1"_s, u"변경 전 TITLE"_s);
    Label3 = makeLabel(this, u"Label3"_s);
    Label2 = makeLabel(this, u"Label2"_s, u"변경 후 TITLE"_s);
    Text1 = new TextBox(this);
    Text1->setObjectName(u"Text1"_s);
    Text1->setMaxWidth(42);
    Command1 = makeButton(this, u"Command1"_s, u"변경 확인"_s);
    Command99 = makeButton(this, u"Command99"_s, u"종    료"_s);

    auto* layout = new QVBoxLayout(this);
    for (QWidget* w : std::initializer_list<QWidget*>{Label99, Label1, Label3, Label2, Text1})
        layout->addWidget(w);
    addFootButtons(layout, {Command1, Command99});
    resize(560, 300);

    on(Command1, &QPushButton::clicked, &Form271::Command1_Click);
    on(Command99, &QPushButton::clicked, &Form271::Command99_Click);
}

void Form271::Form_Load()
{
    showHeadTitle(ctx_, Label99);
    Label3->setText(ctx_.state.HeadTitle);
    Text1->setText(ctx_.state.HeadTitle);
}

// Stores the new title, shows it as read back, tells that screens already
// open keep the former one, and closes.
void Form271::Command1_Click()
{
    // The state is set before saving, so Label3 shows the typed title while Label99 shows what the
    // file gives back.
    ctx_.state.HeadTitle = Text1->text();
    datafiles::saveHeadTitle(ctx_.paths, ctx_.state, ctx_.state.HeadTitle);
    showHeadTitle(ctx_, Label99);
    Label3->setText(ctx_.state.HeadTitle);
    ctx_.dialogs.messageBox(u"HEAD TITLE를 변경 하였습니다.\r\r이미 불려진 화면은 변경전 상태 입니다."_s,
                            mb::Exclamation, u"HEAD TITLE 변경 메세지"_s);
    // Closes by the same path as the 종료 button.
    Command99_Click();
}
