/*
 * Form4 binds the truck file to the shared one-box-per-field screen. There are five boxes, in
 * order driver, ID number, phone, mobile and address, and readFields and writeFields map them to
 * the truck record in that same order. The list view and the print button use the truck list
 * builders. Closing the screen reloads the truck lookup table from the file.
 */
#include "masterdata/truck_screen.h"

#include "foundation/data_files.h"
#include "masterdata/master_lists.h"
#include "masterdata/master_printouts.h"
#include "masterdata/master_screen_lists.h"

using namespace Qt::Literals::StringLiterals;

Form4::Form4(AppContext& ctx)
    : PlainRecordScreen(ctx, masterfiles::Master::Truck,
                        {u"차량 관리 업무"_s, u"차량 번호"_s, u"차량 내역"_s, u"차량 내역 확인"_s,
                         u"번호  담당자명  주민등록번호   전화번호....  핸드폰번호.."_s, u"Label5"_s,
                         u"전체 CLEAR(1회만 사용)"_s},
                        {{u"담   당   자"_s, 8},
                         {u"주민 등록 번호"_s, 13, fieldinput::Content::Digits},
                         {u"전화 번호"_s, 12, fieldinput::Content::Digits},
                         {u"핸드폰 번호"_s, 12, fieldinput::Content::Digits},
                         {u"주    소"_s, 50}})
{
    setObjectName(u"Form4"_s);
}

QStringList Form4::readFields(int n)
{
    const TruckRecord truck = datafiles::openTruckFile(ctx_.paths, ctx_.state).read(n);
    // This order must match the box order given to the base constructor.
    return {truck.DriverName, truck.IdNumber, truck.Phone, truck.MobilePhone, truck.Address};
}

void Form4::writeFields(int n, const QStringList& fields)
{
    // A missing field becomes empty, and the trailing {} writes the record's last member empty.
    const TruckRecord truck{fields.value(0), fields.value(1), fields.value(2),
                            fields.value(3), fields.value(4), {}};
    datafiles::openTruckFile(ctx_.paths, ctx_.state).write(n, truck);
}

QStringList Form4::listLines() { return masterlists::truckScreenList(ctx_.paths, ctx_.state); }

void Form4::Command4_Click()
{
    HourglassGuard hourglass(*this);
    masterprint::printTruckList({ctx_.paths, ctx_.state, ctx_.clock});
}

void Form4::beforeExit()
{
    HourglassGuard hourglass(*this);
    // Rebuilds the lookup table from the file as it stands after this screen's edits.
    datafiles::loadTruckLookupTable(ctx_.paths, ctx_.state);
}
