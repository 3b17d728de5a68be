#pragma once
// One program per home: a lock file in the home folder, taken at the start
// before any file of the home is read or written, and held until the program
// ends. A second copy on the same home would rewrite the shipment log and the
// schedule under the first one's feet.
#include <QLockFile>
#include <QString>

class HomeLock {
public:
    enum class Result {
        Taken,          // this program holds the home
        HeldElsewhere,  // a running program of this computer holds it
        OtherComputer,  // a program of another computer took it (a home on a
                        // network share): whether it still runs cannot be told here
        Unusable,       // the lock file is there but cannot be read, replaced or
                        // taken over, and no running program holds it
        Failed,         // the lock file cannot be made (no folder, no rights)
    };

    // home: the folder MachinePaths stands on. Nothing is touched yet.
    explicit HomeLock(const QString& home);
    HomeLock(const HomeLock&) = delete;
    HomeLock& operator=(const HomeLock&) = delete;

    // Makes the home folder when it is missing and takes the lock. A lock
    // left by a program of this computer that crashed or was killed is taken
    // over: the process it names is no longer running. A lock is never taken
    // from a running program, however long it has held it. Anything else at
    // the lock file's place (a folder, an empty or foreign file, a dead
    // program's lock that cannot be removed) is left as it is and reported,
    // never mistaken for a running program.
    Result take();

    // <home>/shipoffice.lock
    QString path() const { return lock_.fileName(); }
    // The process that holds the lock (0 when unknown).
    qint64 holder() const;

    // The message box of a start that is refused with this result (not
    // Taken): its text, CR pairs kept, and its title.
    QString refusalText(Result result) const;
    static QString refusalTitle(Result result);

private:
    QString home_;
    QLockFile lock_;
    QString otherComputer_;  // the computer named by the lock (OtherComputer)
};
