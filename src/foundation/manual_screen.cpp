/*
 * Builds the manual screen: the head-title label on top, the twelve fixed notes stacked below it
 * in one vertical layout, then a stretch and the close button at the bottom. Loading shows the
 * head title from the shared context.
 */
#include "foundation/manual_screen.h"

#include "foundation/foundation_widgets_ui.h"

#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

Form279::Form279(AppContext& ctx) : Screen(ctx.screens, ctx.dialogs), ctx_(ctx)
{
    setObjectName(u"Form279"_s);
    setWindowTitle(u"기본 설명서"_s);
    static const QString notes[12] = {
        u" 1) BT 폴더를 생성."_s,
        u" 2) SETUP시 폴더 지정을 BT로 한다. "_s,
        u" 3) 바탕화면에 BT 폴더의 shipoffice 실행 파일 바로가기 아이콘을 만든다."_s,
        u" 4) 바탕화면의 바로가기 이름을 원하는 이름으로 바꾼다."_s,
        u" 5) 프로그램 처음 시작시 메인 화면에서 작업영역을 BT로 지정(c:\\bt\\)"_s,
        u" 6) 배합,차량,거래,납품 업무의 파일에서 전체 CLEAR을 실시한다."_s,
        u" 7) 출하관리,출하일보정리,전체삭제(1일1회)를하여 당일 작업 준비. "_s,
        u" 8) 제어판에서 일자,시각 수정  (yyyy-mm-dd,  hh:mm:ss)"_s,
        u" 9) 배합 사항, 차량  담당 등록."_s,
        u"91) 출하 예정 업무."_s,
        u"92) 출하 지시 업무"_s,
        u"93) 출하관리, 출하일보정리 업무"_s,
    };
    Label99 = makeHeadTitleLabel(this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label99);
    for (int i = 0; i < 12; ++i) {
        Label1[i] = makeLabel(this, u"Label1_"_s + QString::number(i), notes[i]);
        // Index 9 is the "91)" note, so a gap of 24 separates setup notes 1 to 9 from the day's
        // work notes 91 to 93.
        if (i == 9)
            layout->addSpacing(24);  // the day's work stands apart
        layout->addWidget(Label1[i]);
    }
    layout->addStretch();
    Command99 = makeButton(this, u"Command99"_s, u"종    료"_s);
    layout->addWidget(Command99);
    // A click unloads the screen through Command99_Click.
    on(Command99, &QPushButton::clicked, &Form279::Command99_Click);
    resize(640, 520);
}

void Form279::Form_Load() { showHeadTitle(ctx_, Label99); }
