#include "dispatch/panel_clock.h"

#include <algorithm>
#include <cstdlib>

namespace {

template <class Offsets>
qint64 middleOf(const Offsets& c)
{
    return (c.Earliest + c.Latest) / 2;
}

// The offsets widened by what two clocks may drift apart in `seconds`.
PanelClock::Offsets widened(qint64 earliest, qint64 latest, qint64 seconds)
{
    const qint64 drift = std::max<qint64>(0, seconds) / PanelClocks::DriftSecondsPerSecond;
    return {earliest - drift, latest + drift};
}

bool meet(const PanelClock::Offsets& a, const PanelClock::Offsets& b)
{
    return a.Earliest <= b.Latest && b.Earliest <= a.Latest;
}

PanelClock::Offsets both(const PanelClock::Offsets& a, const PanelClock::Offsets& b)
{
    return {std::max(a.Earliest, b.Earliest), std::min(a.Latest, b.Latest)};
}

// Some seconds either side of the offsets.
PanelClock::Offsets grown(const PanelClock::Offsets& o, qint64 seconds)
{
    return {o.Earliest - seconds, o.Latest + seconds};
}

// The clock stands as it is now: no doubt of it is left.
void noDoubt(PanelClock& clock)
{
    clock.Doubt.reset();
    clock.DoubtTold = false;
    clock.DoubtMeasured = false;
    clock.DoubtOpen = false;
}

// The doubt of a clock that may have changed to anything: some thirty years
// either way (it fits the file's offsets).
constexpr qint64 AnywaySeconds = 999'999'999;

}  // namespace

void PanelClocks::restore(const QList<PanelClock>& clocks, qint64 now)
{
    clocks_ = clocks;
    since_ = {now, now};
    doubtSince_ = {now, now};
    ++revision_;
}

std::optional<PanelClock> PanelClocks::of(Panel panel) const
{
    for (const PanelClock& c : clocks_) {
        if (c.Panel == panel)
            return c;
    }
    return std::nullopt;
}

PanelClock* PanelClocks::find(Panel panel)
{
    for (PanelClock& c : clocks_) {
        if (c.Panel == panel)
            return &c;
    }
    return nullptr;
}

PanelClock::Offsets PanelClocks::offsetsOf(qint64 stamped, const MadeWithin& made)
{
    return {made.Earliest - stamped - StampSecondsEitherWay, made.Latest - stamped + StampSecondsEitherWay};
}

// The clock as now kept, and told once where it stands far off.
PanelClocks::Told PanelClocks::keep(PanelClock measured)
{
    Told result;
    const bool far = measured.Earliest >= FarOffSeconds || measured.Latest <= -FarOffSeconds;
    if (far && !measured.Told) {
        result.far = measured;
        measured.Told = true;
        measured.Stepped = 0;  // named in the box
    }
    if (PanelClock* kept = find(measured.Panel)) {
        if (*kept == measured)
            return result;
        *kept = measured;
    } else {
        clocks_ << measured;
    }
    ++revision_;
    return result;
}

PanelClocks::Told PanelClocks::measure(Panel panel, qint64 stamped, const MadeWithin& made, qint64 now,
                                       bool told, bool narrows)
{
    const int side = panelIndex(panel);
    const PanelClock::Offsets m = offsetsOf(stamped, made);
    PanelClock* kept = find(panel);
    if (!kept) {
        since_[side] = now;
        return keep(PanelClock{panel, m.Earliest, m.Latest});
    }
    PanelClock clock = *kept;
    const PanelClock::Offsets onKept = widened(clock.Earliest, clock.Latest, now - since_[side]);
    const std::optional<PanelClock::Offsets> onDoubt = clock.Doubt
        ? std::optional(widened(clock.Doubt->Earliest, clock.Doubt->Latest, now - doubtSince_[side]))
        : std::nullopt;
    bool keptAgrees = meet(m, onKept);
    bool doubtAgrees = onDoubt && meet(m, *onDoubt);
    // a clock that may have changed to anything: this report tells which
    const bool anyDoubt = clock.Doubt && anyway(*clock.Doubt);
    if (anyDoubt)
        doubtAgrees = !keptAgrees && clock.DoubtTold;
    if (keptAgrees) {
        // narrowed; a doubt it agrees with too stays, one it does not was an
        // older batch's report
        const PanelClock::Offsets now2 = both(m, onKept);
        if (narrows) {
            clock.Earliest = now2.Earliest;
            clock.Latest = now2.Latest;
        }
        Told result;
        if (doubtAgrees) {
            if (narrows) {
                clock.Doubt = both(m, *onDoubt);
                doubtSince_[side] = now;
            }
        } else if (clock.Doubt) {
            result.kept = true;
            // a clock told changed is back as kept: told too (by how much
            // where the doubt had a measure)
            if (clock.DoubtTold) {
                const qint64 by = anyDoubt ? 0 : middleOf(clock) - middleOf(*clock.Doubt);
                result.movedBy = std::abs(by) > SmallestChangeTold ? by : 0;
                result.back = true;
            } else if (clock.DoubtMeasured) {
                // the doubt was the measure of a batch the link saw: the
                // clock was changed and is back, told where the two stand
                // apart by more than a drift (a begin heard a little late
                // puts a measure a few seconds off)
                const qint64 apart
                    = std::max(clock.Doubt->Earliest - clock.Latest, clock.Earliest - clock.Doubt->Latest);
                if (apart > SmallestChangeTold) {
                    result.movedBy = middleOf(clock) - middleOf(*clock.Doubt);
                    result.back = true;
                }
            }
            noDoubt(clock);
        }
        if (narrows)
            since_[side] = now;
        result.far = keep(clock).far;
        return result;
    }
    if (doubtAgrees) {
        // the clock was changed: the doubt's side stands
        const PanelClock::Offsets changed = narrows ? both(m, *onDoubt) : *onDoubt;
        const qint64 by = middleOf(changed) - middleOf(clock);
        clock.Earliest = changed.Earliest;
        clock.Latest = changed.Latest;
        const bool toldBefore = clock.DoubtTold;
        noDoubt(clock);
        clock.Told = clock.Told && std::abs(by) <= RetellSeconds;
        since_[side] = now;
        Told result = keep(clock);
        result.movedBy = !toldBefore && std::abs(by) > SmallestChangeTold ? by : 0;
        result.by = std::abs(by) > SmallestChangeTold ? by : 0;
        result.changed = true;
        return result;
    }
    // agreeing with neither, but within a drift of the clock kept, while the
    // clerk was told of a doubt it falls far from: the clock is back as kept
    // (measured anew), told so
    if (clock.Doubt && clock.DoubtTold && !anyDoubt && meet(m, grown(onKept, ClockDriftSeconds))
        && !meet(m, grown(*onDoubt, ClockDriftSeconds))) {
        Told result;
        result.kept = true;
        const qint64 by = middleOf(m) - middleOf(*clock.Doubt);
        result.movedBy = std::abs(by) > SmallestChangeTold ? by : 0;
        result.back = true;
        if (narrows) {
            clock.Earliest = m.Earliest;
            clock.Latest = m.Latest;
            since_[side] = now;
        }
        noDoubt(clock);
        result.far = keep(clock).far;
        return result;
    }
    // agreeing with neither: the other side of a doubt, in place of any before
    clock.Doubt = m;
    clock.DoubtTold = told;
    doubtSince_[side] = now;
    clock.DoubtMeasured = narrows && !told;
    clock.DoubtOpen = false;
    return keep(clock);
}

void PanelClocks::doubt(Panel panel, qint64 stamped, const MadeWithin& made, qint64 now, bool told, bool open)
{
    if (PanelClock* c = find(panel)) {
        // (a doubt the clerk was told of stays told: this one only narrows it)
        c->DoubtTold = told || (c->Doubt && c->DoubtTold);
        c->Doubt = offsetsOf(stamped, made);
        doubtSince_[panelIndex(panel)] = now;
        c->DoubtMeasured = false;
        c->DoubtOpen = open;
        ++revision_;
    }
}

void PanelClocks::madeBefore(Panel panel, qint64 stamped, qint64 arrived)
{
    PanelClock* c = find(panel);
    if (!c)
        return;
    const qint64 latest = offsetsOf(stamped, {arrived, arrived}).Latest;
    bool narrowed = false;
    const auto cut = [&](qint64 earliest, qint64& edge) {
        if (earliest <= latest && latest < edge) {
            edge = latest;
            narrowed = true;
        }
    };
    cut(c->Earliest, c->Latest);
    if (c->Doubt && !anyway(*c->Doubt))
        cut(c->Doubt->Earliest, c->Doubt->Latest);
    if (narrowed)
        ++revision_;
}

bool PanelClocks::anyway(const PanelClock::Offsets& doubt)
{
    return doubt.Earliest <= -AnywaySeconds && doubt.Latest >= AnywaySeconds;
}

void PanelClocks::doubtAnyway(Panel panel, qint64 now, bool told)
{
    PanelClock* c = find(panel);
    if (!c || c->Doubt)
        return;
    c->Doubt = PanelClock::Offsets{-AnywaySeconds, AnywaySeconds};
    c->DoubtTold = told;
    doubtSince_[panelIndex(panel)] = now;
    c->DoubtMeasured = false;
    c->DoubtOpen = false;
    ++revision_;
}

void PanelClocks::stepped(qint64 seconds)
{
    for (PanelClock& c : clocks_) {
        c.Earliest += seconds;
        c.Latest += seconds;
        c.Stepped += seconds;
        if (c.Doubt && !anyway(*c.Doubt)) {
            c.Doubt->Earliest += seconds;
            c.Doubt->Latest += seconds;
        }
    }
    ++revision_;
}
