#pragma once
// What the log screen corrected since the last delete-all, kept in
// "corrections.dat" of the work folder so that it outlasts a restart: each
// correction as the identity the load had and the one it took
// (ShipmentLogIndex::identity), one pair after another in the order made. An
// archive copied before a correction holds the load's earlier form; the next
// archive copy knows it by this, never by the likeness of two records, so two
// loads entered alike stay two loads.
#include "platform/file_error.h"

#include <QByteArray>
#include <QString>

#include <optional>

class MachinePaths;
struct ProgramState;
struct ShipmentRecord;

namespace shiplog::corrections {

inline constexpr char16_t FileName[] = u"corrections.dat";
// One correction: the identity before, then the one after.
int pairLength();

// Why the file cannot be read or written: the file error's number, or 0 where
// its bytes were read but are no whole corrections (a file cut short, other
// data), `size` of them. What such a file held is not known: it is never
// taken as holding no corrections.
struct Trouble {
    bool writing = false;  // the write failed, else the read
    int error = 0;
    qint64 size = 0;
    bool operator==(const Trouble&) const = default;
};
// The file and why, as the clerk is told: "수정 내역 파일(corrections.dat)을 읽을
// 수 없습니다 (경로/파일 액세스 오류입니다. 75). ", "수정 내역 파일(corrections.dat,
// 100바이트)은 수정 내역으로 읽을 수 없는 파일입니다. ".
QString troubleText(const Trouble& trouble);

// Thrown by note(): nothing was noted and the file stays as it was.
class NotNoted : public AppError {
public:
    explicit NotNoted(const Trouble& trouble);
    const Trouble& trouble() const { return trouble_; }

private:
    Trouble trouble_;
};

// Notes that the log screen replaced `before` by `after`; nothing where the
// identity stays (an order line given, a site or kind changed). The file is
// replaced whole in one synced rename; one that cannot be read is left as it
// is, so the next archive copy still finds it unreadable. NotNoted when the
// file cannot be read or written.
void note(const MachinePaths& paths, const ProgramState& state, const ShipmentRecord& before,
          const ShipmentRecord& after);

// The corrections noted since the last delete-all, whole pairs one after
// another (none for a missing file), or why the file cannot be read.
struct Noted {
    QByteArray pairs;
    std::optional<Trouble> trouble;
};
Noted noted(const MachinePaths& paths, const ProgramState& state);

// Forgets them: the delete-all, once "ha.dat" is deleted. AppError when the
// file cannot be removed.
void forget(const MachinePaths& paths, const ProgramState& state);

}  // namespace shiplog::corrections
