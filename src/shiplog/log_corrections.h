#pragma once
// What the log screen corrected since the last delete-all, kept in
// "corrections.dat" of the work folder so that it outlasts a restart: each
// correction as the identity the load had and the one it took
// (ShipmentLogIndex::identity), one pair after another in the order made. An
// archive copied before a correction holds the load's earlier form; the next
// archive copy knows it by this, never by the likeness of two records, so two
// loads entered alike stay two loads.
#include <QByteArray>

class MachinePaths;
struct ProgramState;
struct ShipmentRecord;

namespace shiplog::corrections {

inline constexpr char16_t FileName[] = u"corrections.dat";
// One correction: the identity before, then the one after.
int pairLength();

// Notes that the log screen replaced `before` by `after`; nothing where the
// identity stays (an order line given, a site or kind changed). The file is
// replaced whole in one synced rename. AppError when it cannot be written.
void note(const MachinePaths& paths, const ProgramState& state, const ShipmentRecord& before,
          const ShipmentRecord& after);
// The corrections noted since the last delete-all, whole pairs one after
// another; none when the file is missing or cannot be read.
QByteArray noted(const MachinePaths& paths, const ProgramState& state);
// Forgets them: the delete-all, once "ha.dat" is deleted. AppError when the
// file cannot be removed.
void forget(const MachinePaths& paths, const ProgramState& state);

}  // namespace shiplog::corrections
