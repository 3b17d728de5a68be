#pragma once
// The panels' clocks against this computer's, as the reports whose batch
// the link saw begin allow together: a batch the panel stamped at t was made
// between t + Earliest and t + Latest on this computer's clock. Kept in
// "queue.dat" with the rest of the link's state.
//
// - While a panel's clock is untouched every such report's measure agrees
//   with the clock kept, widened by what two clocks may drift apart since it
//   was last narrowed: it narrows it.
// - One report never changes the clock: a measure that disagrees puts it in
//   doubt, the measure its other side (a later one replaces it), until a
//   report agrees with one side only: the clock kept (the doubted report was
//   an older batch; a doubt the clerk was told of is told back as kept, and
//   so is one a batch the link saw measured, where the two differ beyond
//   drift: the clock was changed and is back), or
//   the doubt's (the clock was changed: told once, by how much). One that
//   agrees with both settles nothing, however much of either side it leaves.
// - A report no side of the clock can place (the clock seems changed since
//   it was measured, and the link did not see the batch to measure it) puts
//   it in doubt with no other side known: until a report the link sees
//   agrees with the clock kept (it stands) or not (it changed, to that
//   report's measure), a stamp may stand on any clock. Where the clerk was
//   told of the stamp only (later or earlier than possible on this
//   computer's clock too), a report that disagrees is the doubt's other
//   side, as above.
// - Any report, seen or not, was made before it came: where that falls
//   within a side, that side's later edge is narrowed to it.
// - A step of this computer's own clock moves every offset with it.
// - A clock far from this computer's is told once for each change of it.
#include "dispatch/batch_owner.h"

#include <QList>

#include <array>
#include <optional>

class PanelClocks {
public:
    // A panel's clock this far from this computer's is told to the clerk.
    static constexpr qint64 FarOffSeconds = 300;
    // A clock told far off is told again only once it was found changed by
    // more than this (a drift is no change to tell).
    static constexpr qint64 RetellSeconds = 60;
    // A step of this computer's clock this large since a panel's clock was
    // measured is named in the far-off box.
    static constexpr qint64 StepToTellSeconds = 60;
    // Two clocks may drift apart a second in this many seconds.
    static constexpr qint64 DriftSecondsPerSecond = 1800;
    // A change found no larger than this is drift, and not told.
    static constexpr qint64 SmallestChangeTold = ClockDriftSeconds;

    // What the file kept (measured, as far as drift goes, `now`).
    void restore(const QList<PanelClock>& clocks, qint64 now);
    const QList<PanelClock>& all() const { return clocks_; }
    std::optional<PanelClock> of(Panel panel) const;
    // Changes whenever what the file keeps changes.
    quint64 revision() const { return revision_; }

    // What the clerk is told of a measure: the clock where it stands far
    // off and was not told so since it last changed, and by how much it was
    // found changed (seconds added to the panel's time), 0 for none.
    struct Told {
        std::optional<PanelClock> far;
        qint64 movedBy = 0;
        qint64 by = 0;         // the change found, told or not
        bool changed = false;  // the doubt's side stood: the clock was changed
        bool kept = false;     // the doubt's side fell: the clock stood as kept
        bool back = false;     // movedBy: a clock told changed is back as it was kept
    };
    // A report the link saw begin, stamped `stamped`, was made within `made`
    // (this computer's clock, now `now`). `told`: the clerk is told of it as
    // of a clock that seems changed, where it puts the clock in doubt.
    // `narrows`: a measure that agrees narrows the clock; otherwise it only
    // settles or doubts it (and a doubt of it is no certain change).
    Told measure(Panel panel, qint64 stamped, const MadeWithin& made, qint64 now, bool told = false,
                 bool narrows = true);
    // A report stamped `stamped`, were it the batch the link saw (made
    // within `made`), stands on a clock changed since: its other side.
    // `open`: it may as well be an older batch no side places.
    void doubt(Panel panel, qint64 stamped, const MadeWithin& made, qint64 now, bool told = false,
               bool open = false);
    // A report stamped `stamped` that came at `arrived`, whatever batch it
    // is, was made before it came: neither side of the clock stands later
    // than that (an edge it cuts within is narrowed; one it falls short of
    // is left to the report's words).
    void madeBefore(Panel panel, qint64 stamped, qint64 arrived);
    // A report no side of the clock placed: the clock may have changed to
    // anything since (`told`: the clerk was told it seems changed). Nothing
    // where the clock is in doubt already.
    void doubtAnyway(Panel panel, qint64 now, bool told);
    // A doubt with no other side known: a stamp on it may stand for any time.
    static bool anyway(const PanelClock::Offsets& doubt);
    // This computer's clock was stepped by `seconds`.
    void stepped(qint64 seconds);

private:
    static PanelClock::Offsets offsetsOf(qint64 stamped, const MadeWithin& made);
    PanelClock* find(Panel panel);
    Told keep(PanelClock measured);

    QList<PanelClock> clocks_;
    quint64 revision_ = 0;
    // When each panel's clock kept, and its doubt, were last narrowed: they
    // widen by the drift since (in memory: a restart counts from then).
    std::array<qint64, 2> since_{}, doubtSince_{};
};
