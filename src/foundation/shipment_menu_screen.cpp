#include "foundation/shipment_menu_screen.h"

#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

Form2::Form2(AppContext& ctx) : SubMenuScreen(ctx, u"Form2"_s, u"출하 관리 업무"_s)
{
    Command1 = addEntry(u"Command1"_s, u"출하 일보 정리 업무"_s, u"Form21"_s);
    Command2 = addEntry(u"Command2"_s, u"출하 일보 출력 업무"_s, u"Form22"_s);
    Command4 = addEntry(u"Command4"_s, u"월보  출력  업무"_s, u"Form24"_s);
    Command6 = addEntry(u"Command6"_s, u"보관 일보 출력 업무"_s, u"Form26"_s);
    Command7 = addEntry(u"Command7"_s, u"기타 관리 업무"_s, u"Form27"_s);
    finishLayout();
    on(Command1, &QPushButton::clicked, &Form2::Command1_Click);
    on(Command2, &QPushButton::clicked, &Form2::Command2_Click);
    on(Command4, &QPushButton::clicked, &Form2::Command4_Click);
    on(Command6, &QPushButton::clicked, &Form2::Command6_Click);
    on(Command7, &QPushButton::clicked, &Form2::Command7_Click);
}

// Also when a screen it opened closes: the focus goes back to the exit button.
void Form2::Form_Activate()
{
    enableEntries();
    Command99->setFocus();
}

// A click on the background beeps and holds the screen for half a second.
void Form2::Form_Click()
{
    ctx_.clock.beep();
    ctx_.clock.busyWait(0.5);
}
