#pragma once
// What the fuzz targets share: a machine folder whose files are never synced
// to disk (they need not outlive a power cut), the input taken byte by byte,
// and a check that stops the run. Serial lines, clock and dialogs are the
// tests' fakes.
#include "platform/files.h"

#include <QByteArray>
#include <QDir>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <utility>

// Stops the run with a message when the condition is false (libFuzzer keeps
// the input that did it).
#define FUZZ_CHECK(condition, what)                                                                          \
    do {                                                                                                     \
        if (!(condition)) {                                                                                  \
            std::fprintf(stderr, "check failed: %s (%s)\n", what, #condition);                               \
            std::abort();                                                                                    \
        }                                                                                                    \
    } while (false)

// A folder for the run's files, in /dev/shm where there is one. The program's
// syncs are skipped from the first call on: where the folder is on a disk,
// the syncs of "queue.dat" and "ha.dat" that each input makes take a quarter
// of its time.
inline const QString& fuzzHome()
{
    static QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists()
                                 ? QStringLiteral("/dev/shm/shipoffice-fuzz-XXXXXX")
                                 : QDir::tempPath() + QStringLiteral("/shipoffice-fuzz-XXXXXX"));
    static const QString path = [] {
        files::skipSyncsForTesting(true);
        return dir.path();
    }();
    return path;
}

// Bytes taken one by one from the input; zeros once it is used up.
class FuzzInput {
public:
    FuzzInput(const uint8_t* data, size_t size) : data_(data), size_(size) { }
    bool more() const { return at_ < size_; }
    uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
    QByteArray bytes(size_t n)
    {
        n = std::min(n, size_ - at_);
        QByteArray out(reinterpret_cast<const char*>(data_ + at_), qsizetype(n));
        at_ += n;
        return out;
    }
    QByteArray rest() { return bytes(size_ - at_); }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};
