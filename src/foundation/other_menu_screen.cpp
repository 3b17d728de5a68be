#include "foundation/other_menu_screen.h"

#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

Form27::Form27(AppContext& ctx) : SubMenuScreen(ctx, u"Form27"_s, u"기타 관리 업무"_s)
{
    Command1 = addEntry(u"Command1"_s, u"HEAD TITLE 변경"_s, u"Form271"_s);
    Command2 = addEntry(u"Command2"_s, u"납품서 발행 양식"_s, u"Form272"_s);
    Command3 = addEntry(u"Command3"_s, u"결재란 TITLE 변경"_s, u"Form273"_s);
    Command9 = addEntry(u"Command9"_s, u"기본 설명서"_s, u"Form279"_s);
    finishLayout();
    on(Command1, &QPushButton::clicked, &Form27::Command1_Click);
    on(Command2, &QPushButton::clicked, &Form27::Command2_Click);
    on(Command3, &QPushButton::clicked, &Form27::Command3_Click);
    on(Command9, &QPushButton::clicked, &Form27::Command9_Click);
}

// The slip layout editor: the hourglass over this screen while it loads and
// runs, the normal pointer once it is closed.
void Form27::Command2_Click()
{
    HourglassGuard hourglass(*this);
    openModal(u"Form272"_s);
}
