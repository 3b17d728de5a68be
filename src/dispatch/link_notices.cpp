// What the link engine tells the clerk: the texts of its notices and boxes,
// and the notice that stands on a panel's transmit line until its cause is gone.
#include "dispatch/link_engine.h"
#include "dispatch/queue_actions.h"
#include "foundation/program_state.h"
#include "platform/clock.h"
#include "platform/cp949.h"
#include "platform/dialogs.h"
#include "platform/file_error.h"

using namespace Qt::Literals::StringLiterals;

namespace {

QString truckOf(const StagedBatch& b)
{
    return cp949::decode(panel::BatchReport::parse(b.body).LoadKey.mid(6, 3));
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
QString LinkEngine::lateReportText(const ShipmentRecord& record)
{
    return record.Panel + u"판넬 차량 "_s + record.TruckNo + u" (예정 "_s + record.ScheduleNo + u", "_s
        + record.LoadVolume + u", "_s + record.ShipDate
        + u")의 판넬 배합 기록이 들어와 출하 일보에 기록하였습니다. "_s + CR2
        + u"출하 일보 정리 업무에서 손으로 입력하신 기록이 있으면 삭제하시기 바랍니다."_s + CR2;
}
QString LinkEngine::lateReportTitle() { return u"배합 확인 메세지"_s; }
QString LinkEngine::lateReportNotice(const ShipmentRecord& record)
{
    return u" 차량 "_s + record.TruckNo + u" (예정 "_s + record.ScheduleNo
        + u") 판넬 배합 기록 도착 - 손으로 입력한 기록은 출하 일보 정리 업무에서 삭제하십시오. "_s;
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
            if (b.panel == panel)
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

void LinkEngine::showRecorded(const BatchRecorder::Outcome& outcome)
{
    if (outcome.recorded.isEmpty())
        return;
    view_.showDayTotals(ShowDayTotals(recorder_.totals()));
    for (const BatchRecorder::Recorded& done : outcome.recorded) {
        if (done.unplanned) {
            showStanding(done.panel);
            logLine(done.panel, StatusLine::Transmit,
                    cp949::encode(unplannedNotice(recorder_.totals().unplanned(done.panel))));
        }
        if (done.afterHand) {
            // the clerk may have entered it by hand meanwhile, as told
            const QString notice = lateReportNotice(done.record);
            logLine(done.panel, StatusLine::Transmit, cp949::encode(notice));
            showLinkNotice(done.panel, StatusLine::Transmit, notice);
            view_.tell(lateReportText(done.record), lateReportTitle());
        }
        if (done.digitLost)
            showLinkNotice(done.panel, StatusLine::Transmit, weightDigitNotice());
    }
}
