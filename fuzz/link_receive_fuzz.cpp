// The panel receive path of the link engine, driven tick by tick by what a
// fuzzed panel sends. The input is a list of steps; each step's first byte
// says what happens before the next tick:
//   0 the operator queues a load     4 a status report or an answer
//   1 raw bytes arrive               5 a few ticks with nothing new
//   2 a framed payload arrives       6 the line is pulled out
//   3 a batch report for a queued row  7 it is plugged in again
// (the byte's bit 3 picks panel B; a tick is a tenth of a second, so a line
// plugged in again opens within two seconds). Checks after every tick:
// everything sent is one whole frame with right check characters, and the
// receive buffers stay within their cap; at the end "ha.dat" holds no batch
// twice (the same panel, date, time, key and weights) and no order line
// counts more loads than the log holds of it.
#include "dispatch/link_engine.h"
#include "dispatch/panel_frame.h"
#include "foundation/data_files.h"
#include "foundation/formatting.h"
#include "foundation/program_state.h"
#include "fuzz_support.h"
#include "platform/files.h"
#include "platform/machine_paths.h"
#include "support/fake_clock.h"
#include "support/fake_dialogs.h"
#include "support/serial_pair.h"

#include <QFile>

#include <set>

using namespace Qt::Literals::StringLiterals;

namespace {

// The engine's receive buffer holds at most this many bytes.
constexpr qsizetype ReceiveCap = 5000;
const QString Day = u"20261212"_s;
const char* const Volumes[] = {"6.00", "5.50", "3.00", "0.50", "9.90", "1.00", "12.5", ""};

struct Run {
    MachinePaths paths{fuzzHome()};
    ProgramState state;
    FakeClock clock;
    FakeDialogs dialogs;
    NullLinkView view;
    SerialPair lineA, lineB;
    std::unique_ptr<SerialPort> a = lineA.makeProgramEnd(), b = lineB.makeProgramEnd();
    int loadsQueued = 0;

    Run()
    {
        state.WorkFolder = u"c:\\zir\\"_s;
        state.WorkDate = Day;
        QDir().mkpath(fuzzHome() + u"/c/zir/ye"_s);
        QFile::remove(fuzzHome() + u"/c/zir/ha.dat"_s);
        QFile::remove(fuzzHome() + u"/c/zir/msg.dat"_s);
        QByteArray schedule;
        for (int n = 1; n <= 3; ++n) {
            ScheduleRecord r = blankRecord<ScheduleRecord>();
            r.OrderKind = u"3"_s;
            r.SiteNo = ZeroPad(n, 3);
            r.OrderedVolume = r.ShippedVolume = u"0000000"_s;
            r.ShippedLoads = u"0000"_s;
            schedule += encodeRecord(r);
        }
        files::writeWhole(datafiles::schedulePath(paths, state, Day), schedule);
    }

    SerialPair& line(Panel p) { return p == Panel::A ? lineA : lineB; }

    // Each queued load has a truck number of its own, so records can be told apart.
    void queueLoad(Panel p, uint8_t choice)
    {
        DispatchQueue& q = state.queue(p);
        const int n = q.firstEmpty();
        if (n == 0 || loadsQueued >= 999)
            return;
        QueueRow& row = q.row(n);
        row.OrderLine = ZeroPad(choice % 4 + 1, 2);  // line 4 is beyond the file
        row.MixNo = u"007"_s;
        row.ProductName = u"25-24-150 "_s;
        row.LoadVolume = QString::fromLatin1(Volumes[(choice >> 2) % 8]);
        row.TruckNo = ZeroPad(++loadsQueued, 3);
        row.Day = (choice & 0x80) ? u"2026"_s : Day;
    }

    QByteArray batchReport(Panel p, FuzzInput& in)
    {
        const int n = in.byte() % 3 + 1;
        const QueueRow& row = state.queue(p).row(n);
        QByteArray key = row.Key.isEmpty() ? panel::loadKey(row.MixNo, row.LoadVolume, row.TruckNo) : row.Key;
        QByteArray report = "END" + in.bytes(4).leftJustified(4, '0') + "2026-12-1208:15:30"
            + key.leftJustified(9, ' ') + "25-24-150 ";
        for (int i = 0; i < 13; ++i)
            report += QByteArray::number(in.byte() * 97 % 100000).rightJustified(5, '0');
        return report;
    }

    void tick(LinkEngine& engine)
    {
        clock.advance(0.1);
        engine.tick();
        for (Panel p : {Panel::A, Panel::B}) {
            FUZZ_CHECK(state.link(p).ReceiveBuffer.size() <= ReceiveCap, "receive buffer within its cap");
            // What the program sent since the last tick: whole frames only.
            const QByteArray sent = line(p).received();
            for (qsizetype at = 0; at < sent.size();) {
                const qsizetype end = sent.indexOf(panel::ETX, at);
                FUZZ_CHECK(end > at + 3, "a whole frame");
                const QByteArrayView frame = QByteArrayView(sent).sliced(at, end + 1 - at);
                FUZZ_CHECK(frame.front() == panel::STX, "a frame starts with STX");
                FUZZ_CHECK(panel::verifyBody(frame.sliced(1, frame.size() - 2)), "right check characters");
                FUZZ_CHECK(frame == panel::frame(frame.sliced(1, frame.size() - 4)), "nothing but the frame");
                at = end + 1;
            }
        }
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Run run;
    LinkEngine engine(run.state, run.paths, run.dialogs, run.clock, run.view);
    run.a->setPortOpen(true);
    run.b->setPortOpen(true);
    engine.setPort(Panel::A, run.a.get());
    engine.setPort(Panel::B, run.b.get());
    FuzzInput in(data, size);
    int steps = 0;
    while (in.more() && ++steps < 400) {
        const uint8_t op = in.byte();
        const Panel p = (op & 8) ? Panel::B : Panel::A;
        QByteArray incoming;
        int ticks = 1;
        switch (op % 8) {
        case 0: run.queueLoad(p, in.byte()); break;
        case 1: incoming += in.bytes(in.byte() % 80); break;
        case 2: incoming += panel::frame(in.bytes(in.byte() % 128)); break;
        case 3: {
            QByteArray frame = panel::frame(run.batchReport(p, in));
            if (op & 0x80)
                frame[frame.size() - 2] = char(frame[frame.size() - 2] ^ 1);  // a wrong check character
            // sent in two parts when bit 4 says so
            if (op & 0x10) {
                run.line(p).send(frame.left(frame.size() / 2));
                run.tick(engine);
                incoming += frame.mid(frame.size() / 2);
            } else {
                incoming += frame;
            }
            break;
        }
        case 4: {
            static const char* const answers[] = {"OK!", "OK1", "OK2", "OK5", "NO!", "OK9"};
            const uint8_t pick = in.byte();
            if (pick < 128) {
                incoming += panel::frame(answers[pick % 6]);
            } else {
                const DispatchQueue& q = run.state.queue(p);
                incoming += panel::frame(panel::statusReport({panel::statusSlot(q.row(1).Key),
                                                              panel::statusSlot(q.row(pick % 2 + 2).Key),
                                                              panel::statusSlot(in.bytes(9))}));
            }
            break;
        }
        case 6: run.line(p).unplug(); break;
        case 7:
            run.line(p).plugIn();
            ticks = in.byte() % 30 + 1;
            break;
        default: ticks = in.byte() % 60 + 1; break;
        }
        run.line(p).send(incoming);
        for (int t = 0; t < ticks; ++t)
            run.tick(engine);
    }

    // No batch twice: a report is recorded once, whatever its row, also when
    // it came again over a line that was lost and opened again.
    const QByteArray log = files::exists(fuzzHome() + u"/c/zir/ha.dat"_s)
        ? files::readAll(fuzzHome() + u"/c/zir/ha.dat"_s)
        : QByteArray();
    const int length = RecordLayout<ShipmentRecord>::length;
    FUZZ_CHECK(log.size() % length == 0, "whole records");
    std::set<QByteArray> batches;
    int recordsOfLine[4] = {0, 0, 0, 0};
    for (qsizetype at = 0; at < log.size(); at += length) {
        const ShipmentRecord r = decodeRecord<ShipmentRecord>(QByteArrayView(log).sliced(at, length));
        const QByteArray identity
            = (r.Panel + r.ShipDate + r.ShipTime + r.MixNo + r.LoadVolume + r.TruckNo + r.MaterialWeights)
                  .toUtf8();
        FUZZ_CHECK(batches.insert(identity).second, "no batch recorded twice");
        const int line = r.ScheduleNo.toInt();
        if (line >= 1 && line <= 3)
            ++recordsOfLine[line];
    }
    // No batch counted twice: an order line counts no more loads than the log
    // holds of it (a load of no calendar day counts on none).
    ScheduleFile schedule = datafiles::openScheduleFile(run.paths, run.state, Day);
    for (int n = 1; n <= 3; ++n)
        FUZZ_CHECK(NumericValue(schedule.read(n).ShippedLoads) <= recordsOfLine[n], "no batch counted twice");
    return 0;
}
