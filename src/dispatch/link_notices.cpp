// What the link engine tells the clerk: the texts of its notices and boxes,
// and the notice that stands on a panel's transmit line until its cause is gone.
#include "dispatch/completion.h"
#include "dispatch/link_engine.h"
#include "dispatch/queue_actions.h"
#include "dispatch/wall_time.h"
#include "foundation/program_state.h"
#include "platform/clock.h"
#include "platform/cp949.h"
#include "platform/dialogs.h"
#include "platform/file_error.h"

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {

QString truckOf(const QByteArray& body)
{
    return cp949::decode(panel::BatchReport::parse(body).LoadKey.mid(6, 3));
}
QString truckOf(const StagedBatch& b) { return truckOf(b.Body); }
// "2026-12-12 08:15:30", as the panel stamped it
QString batchTimeOf(const QByteArray& body)
{
    const panel::BatchReport r = panel::BatchReport::parse(body);
    return cp949::decode(r.BatchDate) + u' ' + cp949::decode(r.BatchTime);
}

}  // namespace

QString LinkEngine::commErrorNotice() { return u" 통신  ERROR "_s; }
QString LinkEngine::rejectNotice() { return u" PANEL COM  ERROR.  RESEND2 "_s; }
QString LinkEngine::movedUpNotice() { return u" 금회로 상행 되었습니다. "_s; }
QString LinkEngine::portClosedText(Panel panel)
{
    return u"COM"_s + QString::number(panelPort(panel)) + u" PORT를 열 수 없습니다."_s;
}
QString LinkEngine::portClosedNotice(Panel panel) { return u' ' + portClosedText(panel) + u' '; }
QString LinkEngine::lineLostText(Panel panel)
{
    return panelLetter(panel) + u"판넬(COM"_s + QString::number(panelPort(panel))
        + u" PORT)과의 통신이 끊어졌습니다. "_s + CR2 + u"선이 다시 연결되면 자동으로 통신을 계속합니다."_s
        + CR2 + u"즉시 확인 하시기 바랍니다."_s + CR2;
}
QString LinkEngine::lineLostTitle() { return u"통신 장애 메세지"_s; }
QString LinkEngine::messageLogNotice() { return u" msg.dat 기록 ERROR "_s; }
QString LinkEngine::weightDigitNotice() { return u" 계량값 자리수 초과 - 확인 바랍니다. "_s; }
QString LinkEngine::heldNotice(const QStringList& trucks)
{
    return u" 차량 "_s + trucks.join(u", "_s) + u" 배합 여부를 판넬에서 확인하십시오. (행 선택후 삭제) "_s;
}
QString LinkEngine::unplannedNotice(const UnplannedLoads& loads)
{
    const QString count = loads.Count > 1 ? QString::number(loads.Count) + u"건, 마지막 "_s : QString();
    return u" 예정 없는 출하 ("_s + count + u"차량 "_s + loads.TruckNo + u' ' + loads.ShipTime
        + u") - 출하 일보 정리 업무에서 예정을 입력하십시오. "_s;
}
QString LinkEngine::unwrittenNotice(const QStringList& trucks, const BatchRecorder::Failure& failure)
{
    using Where = BatchRecorder::Failure::Where;
    const QString named = u" 차량 "_s + trucks.join(u", "_s);
    if (failure.number == err::DiskFull)
        return named + u" 배합 기록 저장 불가 - 디스크 공간을 확인하십시오. "_s;
    if (failure.where == Where::Schedule)
        return named + u" 출하 예정 집계 불가 - 예정 파일(ye\\"_s + failure.day + u".dat)을 확인하십시오. "_s;
    if (failure.where == Where::QueueFile)
        return named
            + u" 배합 기록 저장 불가 - 작업 현황(queue.dat)을 기록할 수 없습니다. 작업 폴더를 확인하십시오. "_s;
    return named
        + u" 배합 기록 저장 불가 - 출하 일보(ha.dat)를 기록할 수 없습니다. 작업 폴더를 확인하십시오. "_s;
}
QString LinkEngine::queueFileNotice() { return u" 작업 현황(queue.dat) 기록 ERROR "_s; }
QString LinkEngine::lineDownAgainNotice(Panel panel, int losses)
{
    return portClosedNotice(panel) + u"("_s + QString::number(losses)
        + u"번째 끊김 - 선 연결을 확인하십시오.) "_s;
}
QString LinkEngine::unsteadyLineNotice(Panel panel, int losses)
{
    return u" COM"_s + QString::number(panelPort(panel)) + u" 연결 불안정 ("_s + QString::number(losses)
        + u"번 끊김) - 선 연결을 확인하십시오. "_s;
}
QString LinkEngine::silentNotice(Panel panel, bool rowsToSettle)
{
    return u' ' + panelLetter(panel) + u"판넬 응답 없음 - 판넬 전원과 선을 확인하십시오. "_s
        + (rowsToSettle ? u"(행 선택후 삭제로 정리) "_s : QString());
}
QString LinkEngine::silentReceiveNotice(const QString& lastFrameTime)
{
    return u" 수신 없음"_s + (lastFrameTime.isEmpty() ? QString() : u" - 마지막 수신 "_s + lastFrameTime)
        + u' ';
}
namespace {

using Late = BatchRecorder::Recorded::Late;

QString dayShown(const QString& day)
{
    return day.size() == 8 ? day.left(4) + u'-' + day.mid(4, 2) + u'-' + day.mid(6, 2) : day;
}

// "예정 01 (2026-12-12, 판넬에 지시한 작업)"
QString mayBeShown(const LoadCandidate& load)
{
    const QString what = load.Is == LoadCandidate::Kind::Lent ? u"판넬에 지시한 작업"_s
        : load.Is == LoadCandidate::Kind::Queued
        ? (load.Asked ? u"판넬에 지시한 작업"_s : u"대기 중인 작업"_s)
        : load.Answer == SettledLoad::Answer::AskedAgain
        ? u"'배합하지 않았음'으로 정리하여 다시 지시"_s
        : (load.Answer == SettledLoad::Answer::EnterByHand ? u"'배합하였음'으로 정리"_s
                                                           : u"'배합하지 않았음'으로 정리"_s);
    return u"예정 "_s + load.OrderLine + u" ("_s + dayShown(load.Day) + u", "_s + what + u')';
}

QString countedOnce() { return u"예정 집계는 손으로 입력하실 때 한 번 되었으므로 다시 하지 않았습니다."_s; }
QString doNotEnter() { return u"이 배합은 출하 일보 정리 업무에서 손으로 입력하지 마십시오."_s; }
QString twice()
{
    return u"'배합하지 않았음'으로 정리하여 다시 지시한 작업이나 판넬이 처음에도 배합하였으므로, 두 배합 모두 예정에 집계하고 주문량에 한 대분을 더하였습니다."_s;
}

// The box of a late report, without its last line where that line says
// there is nothing to do (a doubt of the same report says what to check).
QString lateText(const BatchRecorder::Recorded& done, bool doubted)
{
    const ShipmentRecord& r = done.record;
    const QString day = done.day.size() == 8 ? dayShown(done.day) : r.ShipDate;
    const QString batch = r.Panel + u"판넬 차량 "_s + r.TruckNo + u" (예정 "_s + r.ScheduleNo + u", "_s
        + r.LoadVolume + u", "_s + day + u")의 판넬 배합 기록(배합 시각 "_s + r.ShipDate + u' ' + r.ShipTime
        + u")이"_s;
    const QString came = batch + u" 들어와"_s;
    switch (done.late) {
    case Late::ReplacedHand:
        return came + u", 손으로 입력하신 기록을 판넬의 기록으로 바꾸었습니다. "_s + CR2 + countedOnce() + CR2
            + (doubted ? QString() : u"따로 하실 일은 없습니다."_s + CR2);
    case Late::HandNotFound:
        return came + u" 출하 일보에 기록하였습니다. "_s + CR2
            + u"손으로 입력하신 기록은 수정 또는 삭제되어 찾지 못했습니다. "_s + countedOnce() + CR2
            + u"수정하신 기록이 남아 있으면 출하 일보 정리 업무에서 삭제하시기 바랍니다."_s + CR2;
    case Late::HandArchived:
        return batch + u" 들어왔습니다. "_s + CR2
            + u"손으로 입력하신 기록이 월보용으로 보관되고 출하 일보가 삭제되었으므로, 다시 기록하지 않았습니다."_s
            + CR2;
    case Late::NotBatched:
        return came + u" 출하 일보에 기록하고 예정에 집계하였습니다. "_s + CR2
            + u"'배합하지 않았음'으로 정리하신 작업이나 판넬이 배합하였으므로, 정리할 때 뺀 주문량을 예정에 다시 더하였습니다."_s
            + CR2 + doNotEnter() + CR2;
    case Late::Twice:
        return came + u" 출하 일보에 기록하고 예정에 집계하였습니다. "_s + CR2 + twice() + CR2 + doNotEnter()
            + CR2;
    case Late::Recorded:
        return came + u" 출하 일보에 기록하고 예정에 집계하였습니다. "_s + CR2 + doNotEnter() + CR2;
    case Late::No: break;
    }
    return {};
}

// What the batch was recorded as, where the evidence could not tell its load.
QString takenText(const BatchRecorder::Doubt& d, Late late)
{
    if (!d.taken)
        return u"예정 없는 출하로 출하 일보에 기록하였습니다. "_s;
    const QString as = mayBeShown(*d.taken);
    switch (late) {
    case Late::ReplacedHand:
        return as + u"의 배합으로 보고, 손으로 입력하신 기록을 판넬의 기록으로 바꾸었습니다. "_s
            + countedOnce() + u' ';
    case Late::HandNotFound:
        return as
            + u"의 배합으로 출하 일보에 기록하였습니다. 손으로 입력하신 기록은 수정 또는 삭제되어 찾지 못했습니다. "_s
            + countedOnce() + u' ';
    case Late::HandArchived:
        return as
            + u"의 배합으로 보았으나, 손으로 입력하신 기록이 월보용으로 보관되고 출하 일보가 삭제되었으므로 다시 기록하지 않았습니다. "_s;
    case Late::Recorded:
    case Late::NotBatched:
    case Late::Twice: return as + u"의 배합으로 출하 일보에 기록하고 예정에 집계하였습니다. "_s;
    case Late::No: break;
    }
    return as + u"의 배합으로 출하 일보에 기록하였습니다. "_s;
}

// A span of time as the clerk reads it: "40초", "5분", "3시간 2분", "2일 3시간".
QString spanShown(qint64 seconds)
{
    constexpr qint64 Minute = 60, Hour = 3600, Day = 24 * 3600;
    if (seconds < Minute)
        return QString::number(seconds) + u"초"_s;
    const qint64 minutes = (seconds + Minute / 2) / Minute;
    if (minutes < 60)
        return QString::number(minutes) + u"분"_s;
    if (seconds < Day) {
        const qint64 rest = minutes % 60;
        return QString::number(minutes / 60) + u"시간"_s
            + (rest ? u' ' + QString::number(rest) + u"분"_s : QString());
    }
    const qint64 hours = (seconds + Hour / 2) / Hour;
    const qint64 rest = hours % 24;
    return QString::number(hours / 24) + u"일"_s
        + (rest ? u' ' + QString::number(rest) + u"시간"_s : QString());
}

// "약 3시간 2분 늦습니다.": how far `seconds` (panel less computer) goes, which way.
QString offShown(qint64 seconds, const QString& later, const QString& earlier)
{
    const qint64 span = seconds < 0 ? -seconds : seconds;
    return (span < 60 ? QString() : u"약 "_s) + spanShown(span) + u' ' + (seconds > 0 ? later : earlier);
}

// The panel's stamp against this computer's time of its arrival.
QString againstThisComputer(const BatchRecorder::Doubt& d)
{
    if (!d.stamped)
        return {};
    const QString at = u"판넬이 찍은 배합 시각은 기록이 들어온 때의 이 컴퓨터 시각("_s
        + walltime::shown(walltime::stamp(d.arrived)) + u')';
    const qint64 off = *d.stamped - d.arrived;
    if (off == 0)
        return at + u"과 같습니다. "_s;
    return at + u"보다 "_s + offShown(off, u"늦습니다. "_s, u"이릅니다. "_s);
}

// Why the panel's stamp tells nothing of when the batch was made, and what
// it says of the panel's clock, in words that hold on this computer's clock.
QString stampWhy(const BatchRecorder::Doubt& d)
{
    const QString changed = u"판넬의 시계가 그 뒤에 바뀐 것 같습니다. "_s;
    switch (d.stamp) {
    case StampDoubt::Unreadable: return u"판넬이 보낸 배합 일자나 시각을 읽을 수 없습니다. "_s;
    case StampDoubt::Fast:
        return u"판넬이 찍은 배합 시각이 기록이 들어온 시각보다 늦습니다. 판넬의 시계가 빠른 것 같습니다. "_s
            + againstThisComputer(d);
    case StampDoubt::MovedLater:
        return u"전에 잰 판넬의 시계로 보면 배합 시각이 실제로 배합할 수 있었던 때보다 늦어 맞지 않습니다. "_s
            + changed + againstThisComputer(d);
    case StampDoubt::MovedEarlier:
        return u"전에 잰 판넬의 시계로 보면 배합 시각이 실제로 배합할 수 있었던 때보다 일러 맞지 않습니다. "_s
            + changed + againstThisComputer(d);
    case StampDoubt::Moved:
        return u"전에 잰 판넬의 시계로 보면 배합 시각이 이 배합일 수 있는 어느 작업을 배합할 수 있었던 때와도 맞지 않습니다. "_s
            + changed + againstThisComputer(d);
    case StampDoubt::Behind:
        return u"판넬이 찍은 배합 시각이 실제로 배합할 수 있었던 때보다 이릅니다. 판넬의 시계가 늦춰졌거나, 전에 배합한 기록이 이제야 들어온 것일 수 있습니다. "_s
            + againstThisComputer(d);
    case StampDoubt::Earlier:
        return u"판넬이 찍은 배합 시각이 판넬이 지금의 작업을 받은 때보다 이릅니다. 전에 배합한 기록이 이제야 들어온 것일 수 있습니다. "_s;
    case StampDoubt::EarlierByClock:
        return u"판넬과 이 컴퓨터의 시각 차이를 맞춰 보면, 판넬이 찍은 배합 시각이 판넬이 지금의 작업을 받은 때보다 이릅니다. 전에 배합한 기록이 이제야 들어온 것일 수 있습니다. "_s;
    case StampDoubt::None: break;
    }
    return {};
}

// A panel clock found set back by the report that settled its doubt; the
// reports taken meanwhile keep their loads.
QString setBackWhy(const BatchRecorder::Doubt& d)
{
    if (d.setBackBy == 0 && !d.back)
        return {};
    QString text = panelLetter(d.panel) + u"판넬의 시계가 "_s
        + (d.back && d.setBackBy == 0 ? u"전에 잰 대로 돌아온 것 같습니다. "_s
               : d.back ? offShown(d.setBackBy, u"늦춰져 전에 잰 대로 돌아온 것 같습니다. "_s,
                                   u"앞당겨져 전에 잰 대로 돌아온 것 같습니다. "_s)
                        : offShown(d.setBackBy, u"늦춰진 것 같습니다. "_s, u"앞당겨진 것 같습니다. "_s));
    if (!d.kept.isEmpty()) {
        QStringList kept;
        for (const LentLoad& l : d.kept)
            kept << u"차량 "_s + truckOf(l.Body) + u" (예정 "_s + l.OrderLine + u", 배합 시각 "_s
                    + batchTimeOf(l.Body) + u')';
        text += u"앞서 판넬이 지금의 작업을 받기 전의 시각이 찍혀 들어온 기록("_s + kept.join(u", "_s)
            + u")은 기록한 대로 그 작업의 배합입니다. "_s;
    }
    return text + againstThisComputer(d) + u"판넬의 날짜와 시각이 맞는지 확인하시기 바랍니다."_s;
}

// What to check, and to put right, where the stamp stands off this
// computer's time beyond what the evidence allows.
QString stampCheck(const BatchRecorder::Doubt& d)
{
    return u"판넬의 날짜와 시각을 확인하시기 바랍니다. 출하 일보에는 판넬이 찍은 일자와 시각("_s + d.batchAt
        + u")으로 기록하였으니, 틀렸으면 출하 일보 정리 업무에서 이 기록의 출하 일자와 시각을 바로잡으시기 바랍니다."_s
        + CR2;
}

// A panel's clock found far from this computer's: once for a change of it.
// Where this computer's own clock was stepped since the panel's was
// measured, both are named: either may be the wrong one.
QString farClockText(const std::optional<PanelClock>& c)
{
    if (!c)
        return {};
    // seconds to add to the panel's time: positive, the panel's clock is behind
    const qint64 off = (c->Earliest + c->Latest) / 2;
    const QString panelClock = panelLetter(c->Panel) + u"판넬의 시계가 이 컴퓨터의 시계보다 "_s
        + offShown(off, u"늦습니다. "_s, u"빠릅니다. "_s) + CR2;
    const QString inLog
        = u"이 판넬의 배합 기록은 판넬이 찍은 일자와 시각으로 출하 일보에 들어갑니다. "_s + CR2;
    const qint64 step = c->Stepped < 0 ? -c->Stepped : c->Stepped;
    if (step >= PanelClocks::StepToTellSeconds) {
        return u"이 컴퓨터의 시계가 "_s + panelLetter(c->Panel) + u"판넬의 시계를 잰 뒤에 "_s
            + offShown(c->Stepped, u"앞으로 옮겨졌습니다. "_s, u"뒤로 옮겨졌습니다. "_s) + CR2 + u"이제 "_s
            + panelClock + inLog
            + u"이 컴퓨터와 판넬 가운데 어느 쪽 시계가 맞는지 확인하시고, 틀린 쪽의 날짜와 시각을 맞추시기 바랍니다."_s
            + CR2;
    }
    return panelClock + inLog + u"판넬의 날짜와 시각을 맞추시기 바랍니다."_s + CR2;
}

// Why the evidence could not tell the batch's load, and what the stamp
// shows of the panel's clock.
QString doubtWhy(const BatchRecorder::Doubt& d)
{
    QString why;
    if (!d.mayBe.isEmpty()) {
        QStringList loads;
        for (const LoadCandidate& load : d.mayBe)
            loads << mayBeShown(load);
        why = u"다만 어느 작업의 배합인지 가릴 수 없습니다. 이 배합일 수 있는 작업: "_s + loads.join(u", "_s)
            + CR2;
    } else if (!d.notThese.isEmpty()) {
        QStringList loads;
        for (const LoadCandidate& load : d.notThese)
            loads << mayBeShown(load);
        why = u"이 차량의 기다리는 작업("_s + loads.join(u", "_s)
            + u")이 있으나, 배합한 때로 보아 그 어느 작업의 배합도 아닙니다. 같은 차량의 작업을 그 뒤에 다시 지시한 뒤에 배합한 것입니다. "_s
            + CR2;
    } else if (d.stamp != StampDoubt::None) {
        why = u"배합 시각으로는 어느 때의 배합인지 알 수 없습니다. "_s + CR2;
    }
    if (d.stamp != StampDoubt::None)
        why += stampWhy(d) + CR2;
    if (d.setBackBy != 0 || d.back)
        why += setBackWhy(d) + CR2;
    const auto shown = [](const QList<BatchRecorder::Doubt::ByClock>& list) {
        QStringList records;
        for (const BatchRecorder::Doubt::ByClock& r : list)
            records << u"차량 "_s + r.truck + u" (배합 시각 "_s + r.batchAt + u", "_s
                    + (r.orderLine.isEmpty() ? u"예정 없는 출하"_s : u"예정 "_s + r.orderLine) + u')';
        return records.join(u", "_s);
    };
    if (!d.byOldClock.isEmpty()) {
        if (d.setBackBy == 0 && !d.back)
            why += panelLetter(d.panel) + u"판넬의 시계가 바뀐 것 같습니다. "_s;
        why += u"그 전에 들어와 판넬의 시계로 어느 작업의 배합인지 가린 기록("_s + shown(d.byOldClock)
            + u")은 시계가 바뀐 뒤에 배합한 것이면 다른 작업의 배합일 수 있습니다. "_s + CR2;
    }
    if (!d.byStamp.isEmpty())
        why += u"그 전에 들어와 여러 작업 가운데 하나의 배합으로 기록한 이 차량의 기록("_s + shown(d.byStamp)
            + u")도 다른 작업의 배합일 수 있습니다. "_s + CR2;
    return why;
}

// What to check: the panel's printout where the load is in doubt (unless
// the load's next report will tell it: the engine then moves the record),
// and the panel's date and time where the stamp stands off.
QString doubtCheck(const BatchRecorder::Doubt& d)
{
    QString check;
    if (!d.mayBe.isEmpty() && d.lent)
        check
            = u"이 차량의 다음 배합 기록이 들어와 어느 작업의 배합인지 가려지면 프로그램이 출하 일보와 예정을 바로잡습니다. 그 전에 판넬의 배합 일지에서 이 배합 시각에 배합한 작업을 확인하실 수 있습니다."_s
            + CR2;
    else if (!d.mayBe.isEmpty())
        check
            = u"판넬의 배합 일지에서 이 배합 시각에 배합한 작업을 확인하시고, 다른 작업의 배합이면 출하 일보와 예정을 바로잡으시기 바랍니다."_s
            + CR2;
    else if (!d.notThese.isEmpty())
        check
            = u"판넬의 배합 일지에서 이 배합 시각에 배합한 작업을 확인하시고, 기다리는 작업의 배합이면 출하 일보 정리 업무에서 이 기록에 그 예정을 입력하시기 바랍니다."_s
            + CR2;
    if (std::any_of(d.mayBe.cbegin(), d.mayBe.cend(), [&d](const LoadCandidate& l) {
            return l.HandEntered && !(d.taken && sameLoad(*d.taken, l));
        }))
        check
            += u"손으로 입력하신 작업의 배합이면 그 기록과 같은 배합이므로, 출하 일보 정리 업무에서 둘 중 하나를 삭제하시기 바랍니다."_s
            + CR2;
    if (!d.byOldClock.isEmpty() || !d.byStamp.isEmpty())
        check
            += u"판넬의 배합 일지에서 그 배합 시각에 배합한 작업을 확인하시고, 다른 작업의 배합이면 출하 일보와 예정을 바로잡으시기 바랍니다."_s
            + CR2;
    if (d.stampOff)
        check += stampCheck(d);
    return check;
}

// One box: what was recorded, why it is in doubt, what to check.
QString doubtBox(const BatchRecorder::Doubt& d, Late late)
{
    const QString done = panelLetter(d.panel) + u"판넬 차량 "_s + d.truck + u"의 판넬 배합 기록(배합 시각 "_s
        + d.batchAt + u")이 들어와, "_s + takenText(d, late) + CR2;
    return done + doubtWhy(d) + doubtCheck(d);
}

// The box of an earlier report moved to its own load, which the report
// of the load it stood on showed.
QString movedText(const BatchRecorder::Recorded& done, bool placeGone)
{
    const ShipmentRecord& r = done.record;
    const QString day = done.day.size() == 8 ? dayShown(done.day) : r.ShipDate;
    QString text = r.Panel + u"판넬 차량 "_s + r.TruckNo + u"의 판넬 배합 기록(배합 시각 "_s + done.movedFor
        + u")이 들어와, 예정 "_s + done.movedFrom + u"의 배합으로 기록하였습니다. "_s + CR2
        + u"이 기록으로 보아, 앞서 예정 "_s + done.movedFrom + u"의 배합으로 기록한 배합(배합 시각 "_s
        + r.ShipDate + u' ' + r.ShipTime + u")은 "_s;
    bool toDo = placeGone;
    // the clerk changed the earlier record on the log screen: left as it is,
    // with what is left to do
    const auto clerksLine = [&](const QString& line) {
        text += u"다만 그 기록은 출하 일보 정리 업무에서 이미 고치셨으므로(예정 "_s + *done.clerksLine
            + u") 고치신 대로 두었습니다. "_s + CR2;
        if (!line.isEmpty() && *done.clerksLine != line)
            text += u"그 기록의 예정을 "_s + line + u"(으)로 고치시기 바랍니다. "_s;
        if (done.handLeft)
            text += u"예정 "_s + (line.isEmpty() ? *done.clerksLine : line)
                + u"에 손으로 입력하신 기록은 같은 배합이므로 출하 일보 정리 업무에서 삭제하시기 바랍니다. "_s;
        toDo = toDo || (!line.isEmpty() && *done.clerksLine != line) || done.handLeft;
    };
    if (r.ScheduleNo.isEmpty()) {
        // no load's: a load entered by hand with another stamp may be it
        text += u"예정 "_s + done.movedFrom + u"의 배합이 아니었으므로 예정 없는 출하로 옮겼습니다. "_s;
        if (done.clerksLine) {
            clerksLine({});
        } else if (!done.handMayBe.isEmpty()) {
            QStringList loads;
            for (const auto& [line, loadDay] : done.handMayBe)
                loads << u"예정 "_s + line + u" ("_s + dayShown(loadDay) + u')';
            text += CR2 + u"손으로 입력하신 작업("_s + loads.join(u", "_s)
                + u")의 배합일 수 있습니다. 판넬의 배합 일지에서 이 배합 시각에 배합한 작업을 확인하시고, 그 작업의 배합이면 손으로 입력하신 기록과 같은 배합이므로 출하 일보 정리 업무에서 둘 중 하나를 삭제하시기 바랍니다."_s;
            toDo = true;
        }
    } else {
        text += u"먼저 지시한 예정 "_s + r.ScheduleNo + u" ("_s + day
            + u")의 배합이었으므로 그 작업의 배합으로 옮겼습니다. "_s;
        if (done.clerksLine) {
            clerksLine(r.ScheduleNo);
        } else {
            switch (done.late) {
            case Late::ReplacedHand:
                text += u"손으로 입력하신 기록을 판넬의 기록으로 바꾸었습니다. "_s + countedOnce();
                break;
            case Late::HandNotFound:
                text += u"손으로 입력하신 기록은 수정 또는 삭제되어 찾지 못했습니다. "_s + countedOnce() + CR2
                    + u"수정하신 기록이 남아 있으면 출하 일보 정리 업무에서 삭제하시기 바랍니다."_s;
                toDo = true;
                break;
            case Late::HandArchived:
                text += u"손으로 입력하신 기록이 월보용으로 보관되었으므로 다시 기록하지 않았습니다."_s;
                break;
            case Late::NotBatched:
                text
                    += u"'배합하지 않았음'으로 정리하신 작업이나 판넬이 배합하였으므로, 정리할 때 뺀 주문량을 예정에 다시 더하였습니다. "_s
                    + doNotEnter();
                break;
            case Late::Twice: text += twice() + u' ' + doNotEnter(); break;
            case Late::Recorded:
            case Late::No: text += u"예정 "_s + r.ScheduleNo + u"에 집계하였습니다. "_s + doNotEnter(); break;
            }
        }
    }
    text += CR2;
    if (done.doubt && !done.doubt->olderMayBe.isEmpty()) {
        QStringList loads;
        for (const LoadCandidate& load : done.doubt->olderMayBe)
            loads << mayBeShown(load);
        text += u"다만 앞서 기록한 배합이 어느 작업의 배합인지는 가릴 수 없습니다. 그 배합일 수 있는 작업: "_s
            + loads.join(u", "_s) + CR2 + u"판넬의 배합 일지에서 배합 시각 "_s + r.ShipDate + u' '
            + r.ShipTime
            + u"에 배합한 작업을 확인하시고, 다른 작업의 배합이면 출하 일보와 예정을 바로잡으시기 바랍니다."_s
            + CR2;
        toDo = true;
    }
    if (done.doubt && done.doubt->movedByADoubt) {
        text += u"다만 이번 배합(배합 시각 "_s + done.movedFor
            + u")이 어느 작업의 배합인지는 가릴 수 없으니, 앞서 알려 드린 대로 판넬의 배합 일지에서 확인하시기 바랍니다."_s
            + CR2;
        toDo = true;
    }
    if (placeGone && done.clerksLine)
        text += u"이번 배합은 예정 "_s + done.movedFrom + u"의 배합으로 새로 기록하였습니다."_s + CR2;
    else if (placeGone)
        text
            += u"앞서 기록한 배합이 출하 일보에 기록한 대로 있지 않아(고치거나 지우신 것 같습니다), 이번 배합은 새로 기록하였습니다. 출하 일보를 판넬의 배합 일지와 맞춰 보시기 바랍니다."_s
            + CR2;
    if (!toDo)
        text += u"따로 하실 일은 없습니다."_s + CR2;
    return text;
}

// The box of an earlier record moved in place to the older load it was,
// which a later report of the panel showed; its own load waits again, held.
QString relinedText(const BatchRecorder::Recorded& done)
{
    const ShipmentRecord& r = done.record;
    const QString day = done.day.size() == 8 ? dayShown(done.day) : r.ShipDate;
    QString text = r.Panel + u"판넬 차량 "_s + r.TruckNo + u"의 판넬 배합 기록(배합 시각 "_s + r.ShipDate
        + u' ' + r.ShipTime + u")은 예정 "_s + done.movedFrom
        + u"의 배합으로 기록하였으나, 그 뒤에 들어온 배합 기록(배합 시각 "_s + done.movedFor
        + u")으로 보아 먼저 지시한 예정 "_s + r.ScheduleNo + u" ("_s + day + u")의 배합이었습니다. "_s + CR2;
    if (done.clerksLine) {
        text += u"다만 그 기록은 출하 일보 정리 업무에서 이미 고치셨으므로 고치신 대로 두었습니다. "_s
            + u"출하 일보를 판넬의 배합 일지와 맞춰 보시기 바랍니다. "_s + CR2;
    } else {
        text += u"그 기록을 예정 "_s + r.ScheduleNo + u"의 배합으로 옮기고, 예정 "_s + done.movedFrom
            + u"의 집계에서 뺐습니다. "_s;
        switch (done.late) {
        case Late::NotBatched:
            text
                += u"'배합하지 않았음'으로 정리하신 작업이나 판넬이 배합하였으므로, 정리할 때 뺀 주문량을 예정에 다시 더하였습니다. "_s;
            break;
        case Late::Twice: text += twice() + u' '; break;
        default: text += u"예정 "_s + r.ScheduleNo + u"에 집계하였습니다. "_s; break;
        }
        text += doNotEnter() + CR2;
    }
    if (!done.relinedTakes.isEmpty()) {
        text += u"예정 "_s + done.movedFrom + u"의 배합은 그 뒤에 들어온 배합 기록(배합 시각 "_s
            + done.relinedTakes + u")이었으므로, 그 기록을 예정 "_s + done.movedFrom
            + u"의 배합으로 기록하였습니다."_s + CR2;
        return text;
    }
    text += u"예정 "_s + done.movedFrom
        + u"의 작업은 그 배합 기록이 아직 들어오지 않았으므로 작업 목록에 '확인'으로 다시 올렸습니다. 판넬에서 배합 여부를 확인하시기 바랍니다."_s
        + CR2;
    return text;
}

}  // namespace

QString LinkEngine::recordedText(const BatchRecorder::Recorded& done) { return recordedText(done, false); }

QString LinkEngine::recordedText(const BatchRecorder::Recorded& done, bool placeGone)
{
    if (done.relined)
        return relinedText(done);
    if (!done.movedFrom.isEmpty())
        return movedText(done, placeGone);
    if (done.doubt && !done.doubt->told) {
        // one box: what was recorded, why it is in doubt, what to check
        const BatchRecorder::Doubt& d = *done.doubt;
        QString text;
        if (!d.doubted())
            text = lateText(done, true);  // the clock far off is to be set
        else if (done.late == Late::No || !d.mayBe.isEmpty() || !d.notThese.isEmpty())
            text = doubtBox(d, done.late);
        else
            text = lateText(done, true) + doubtWhy(d) + doubtCheck(d);
        return text + farClockText(d.farClock);
    }
    return lateText(done, done.doubt.has_value());
}

QString LinkEngine::doubtText(const BatchRecorder::Doubt& doubt)
{
    return (doubt.doubted() ? doubtBox(doubt, Late::No) : QString()) + farClockText(doubt.farClock);
}

QString LinkEngine::lateReportTitle() { return u"배합 확인 메세지"_s; }

QString LinkEngine::lapsedText(const QList<SettledLoad>& loads)
{
    QString text
        = u"배합 확인으로 정리하신 작업의 판넬 배합 기록이 오지 않아, 더 기다리지 않습니다. "_s + CR2;
    for (const SettledLoad& s : loads) {
        text += panelLetter(s.Panel) + u"판넬 차량 "_s + cp949::decode(s.Key.mid(6, 3)) + u" (배합 "_s
            + cp949::decode(s.Key.left(3)) + u", "_s + volumeFromKey(s.Key) + u", 예정 "_s + s.OrderLine
            + u", "_s + dayShown(s.Day) + u", 정리 "_s + walltime::shown(s.SettledAt) + u"): "_s
            + (s.Settled == SettledLoad::Answer::Deleted ? u"정리하신 대로 배합하지 않은 것으로 합니다."_s
                   : s.HandEntry.isEmpty()
                   ? u"손으로 입력하지 않으셨으면 판넬의 인쇄를 보고 출하 일보 정리 업무에서 입력하시기 바랍니다."_s
                   : u"손으로 입력하신 기록이 그대로 남습니다."_s)
            + CR2;
        if (!s.MayBeLine.isEmpty())
            text += u"  다만 나중에 지시한 같은 작업의 배합으로 기록한 배합(예정 "_s + s.MayBeLine
                + u", 배합 시각 "_s + batchTimeOf(s.MayBeBody)
                + u")이 이 작업의 배합일 수 있습니다. 판넬의 배합 일지로 확인하시고, 이 작업의 배합이면 출하 일보와 예정을 바로잡으시기 바랍니다."_s
                + CR2;
    }
    return text;
}

QString LinkEngine::lateReportNotice(const ShipmentRecord& record)
{
    return u" 차량 "_s + record.TruckNo + u" (예정 "_s + record.ScheduleNo
        + u") 판넬 배합 기록 도착 (배합 시각 "_s + record.ShipTime + u") - 알림 창을 확인하십시오. "_s;
}

QString LinkEngine::downNotice(Panel panel) const
{
    const int losses = side(panel).losses;
    return losses > 1 ? lineDownAgainNotice(panel, losses) : portClosedNotice(panel);
}

void LinkEngine::showLinkNotice(Panel panel, StatusLine line, const QString& text)
{
    view_.setStatusAlert(panel, line, true);
    view_.setStatusText(panel, line, text);
    clock_.beep();
    clock_.busyWait(0.1);
    const QString& standing = side(panel).standing;
    if (line == StatusLine::Transmit && !standing.isEmpty()) {
        view_.setStatusText(panel, line, standing);  // back to the notice that stands
        return;
    }
    view_.setStatusAlert(panel, line, false);
}

// The most urgent first: a batch not yet on disk, the queue file, a panel
// that says nothing, loads held for checking, loads without an order line, a
// line lost again and again.
QString LinkEngine::standingNotice(Panel panel) const
{
    QStringList trucks;
    const BatchRecorder::Failure& failure = recorder_.failure();
    if (failure.where != BatchRecorder::Failure::Where::None) {
        for (const StagedBatch& b : store_.batches()) {
            if (b.Panel == panel)
                trucks << truckOf(b);
        }
        if (!trucks.isEmpty())
            return unwrittenNotice(trucks, failure);
    }
    if (store_.failing())
        return queueFileNotice();
    const DispatchQueue& q = queue(panel);
    if (panelSilent(panel)) {
        bool rowsToSettle = false;
        for (int r = 1; r <= DispatchQueue::Rows; ++r)
            rowsToSettle = rowsToSettle || settleable(panel, r);
        return silentNotice(panel, rowsToSettle);
    }
    for (int r = 1; r <= DispatchQueue::Rows; ++r) {
        if (q.row(r).occupied() && q.row(r).Status == queue_status::toCheck())
            trucks << q.row(r).TruckNo;
    }
    if (!trucks.isEmpty())
        return heldNotice(trucks);
    const UnplannedLoads& unplanned = recorder_.totals().unplanned(panel);
    if (unplanned.Count > 0)
        return unplannedNotice(unplanned);
    if (side(panel).losses > 1)
        return unsteadyLineNotice(panel, side(panel).losses);
    return {};
}

// Shows the standing notice on red when it changes, and light green with an
// empty line once its cause is gone. A line that is down shows its port notice.
void LinkEngine::showStanding(Panel panel)
{
    Side& s = side(panel);
    if (s.line == Side::Line::Down)
        return;
    const QString text = standingNotice(panel);
    if (text == s.standing)
        return;
    s.standing = text;
    view_.setStatusAlert(panel, StatusLine::Transmit, !text.isEmpty());
    view_.setStatusText(panel, StatusLine::Transmit, text);
    if (!text.isEmpty())
        clock_.beep();
}

// A silent panel's receive line no longer shows its last frame as if it
// had just come: it says since when nothing came, on red, until a good frame.
void LinkEngine::showSilence(Panel panel)
{
    Side& s = side(panel);
    if (s.silenceShown || !panelSilent(panel))
        return;
    s.silenceShown = true;
    view_.setStatusAlert(panel, StatusLine::Receive, true);
    view_.setStatusText(panel, StatusLine::Receive, silentReceiveNotice(s.lastFrameTime));
}

void LinkEngine::showRecorded(const BatchRecorder::Outcome& outcome)
{
    for (const BatchRecorder::Doubt& doubt : outcome.doubts)
        view_.tell(doubtText(doubt), lateReportTitle());
    tellLapsed(outcome.lapsed);
    if (outcome.recorded.isEmpty())
        return;
    view_.showDayTotals(ShowDayTotals(recorder_.totals()));
    bool placeGone = false;  // the batch before took no earlier record's place
    for (const BatchRecorder::Recorded& done : outcome.recorded) {
        if (done.unplanned) {
            showStanding(done.panel);
            logLine(done.panel, StatusLine::Transmit,
                    cp949::encode(unplannedNotice(recorder_.totals().unplanned(done.panel))));
        }
        if (done.late != BatchRecorder::Recorded::Late::No) {
            // the clerk settled it: what became of it
            const QString notice = lateReportNotice(done.record);
            logLine(done.panel, StatusLine::Transmit, cp949::encode(notice));
            showLinkNotice(done.panel, StatusLine::Transmit, notice);
        }
        // a batch that was to take an earlier record's place and found it
        // gone is told with that record's move, which follows it
        const QString text = recordedText(done, placeGone);
        placeGone = done.placeGone;
        if (!text.isEmpty())
            view_.tell(text, lateReportTitle());
        if (done.digitLost)
            showLinkNotice(done.panel, StatusLine::Transmit, weightDigitNotice());
    }
}

void LinkEngine::tellLapsed(const QList<SettledLoad>& loads)
{
    if (loads.isEmpty())
        return;
    save();  // the file lets go of them now
    view_.tell(lapsedText(loads), lateReportTitle());
}

// The settled loads whose time is over, looked at now and then.
void LinkEngine::letGoOfOld()
{
    const double now = clock_.monotonicSeconds();
    if (now < nextLapseCheck_)
        return;
    nextLapseCheck_ = now + LapseCheckSeconds;
    QList<SettledLoad> lapsed = store_.letGoOfOld();
    const double wall = clock_.localSeconds();
    for (Panel p : {Panel::A, Panel::B}) {
        const SlotWatch& watch = side(p).watch;
        const std::optional<double> heard = watch.heardSince(now);
        lapsed += store_.notHeld(p, [&](const QByteArray& key) -> std::optional<qint64> {
            if (!heard)
                return std::nullopt;
            const double since = std::max(*heard, watch.lastListed(key).value_or(*heard));
            return static_cast<qint64>(std::floor(wall - (now - since)));
        });
    }
    tellLapsed(lapsed);
}
