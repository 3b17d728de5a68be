/*
 * Form5 plugs the customer file into PlainRecordScreen. customerBoxes gives the nine boxes.
 * readFields and writeFields turn a numbered record into the box texts and back, in box order.
 * listLines fills the list view, and Command4 prints the customer list.
 */
#include "masterdata/customer_screen.h"

#include "foundation/data_files.h"
#include "masterdata/master_lists.h"
#include "masterdata/master_printouts.h"
#include "masterdata/master_screen_lists.h"

using namespace Qt::Literals::StringLiterals;

std::vector<PlainRecordScreen::Box> customerBoxes()
{
    // This order is the order of the texts that readFields returns and writeFields takes back.
    // Moving a box means changing customerFields and the constructor call below as well.
    return {
        {u"거 래 처  코 드"_s, 14},
        {u"거 래 처  명"_s, 24},
        {u"전화 번호"_s, 12, fieldinput::Content::Digits},
        {u"주     소"_s, 50},
        {u"사 업 자  번 호"_s, 10, fieldinput::Content::Digits},
        {u"대  표  자"_s, 8},
        {u"주민 등록 번호"_s, 13, fieldinput::Content::Digits},
        {u"업      태"_s, 24},
        {u"업      종"_s, 24},
    };
}

Form5::Form5(AppContext& ctx)
    : PlainRecordScreen(ctx, masterfiles::Master::Customer,
                        {u"거래처 관리 업무"_s, u"거래처 번호"_s, u"거래처 내역"_s, u"거래처 내역 확인"_s,
                         u"번호  거래처코드....  거래처명................  전화번호...."_s, u"Label5"_s,
                         u"전체 CLEAR(1회만 사용)"_s},
                        customerBoxes())
{
    setObjectName(u"Form5"_s);
}

QStringList Form5::readFields(int n)
{
    return masterfiles::customerFields(datafiles::openCustomerFile(ctx_.paths, ctx_.state).read(n));
}

void Form5::writeFields(int n, const QStringList& f)
{
    // QStringList::value gives an empty string for an index past the end, so a short list stores
    // blanks instead of failing. The reserve field is always written empty.
    const CustomerRecord customer{f.value(0), f.value(1), f.value(2), f.value(3), f.value(4),
                                  f.value(5), f.value(6), f.value(7), f.value(8), {}};
    datafiles::openCustomerFile(ctx_.paths, ctx_.state).write(n, customer);
}

QStringList Form5::listLines() { return masterlists::customerScreenList(ctx_.paths, ctx_.state); }

void Form5::Command4_Click()
{
    HourglassGuard hourglass(*this);
    masterprint::printCustomerList({ctx_.paths, ctx_.state, ctx_.clock});
}
