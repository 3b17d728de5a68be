#pragma once
// Maps the office machine's paths ("c:\btdir.dat", "a:\bai.dat", "lpt1:",
// "COM1") onto a folder that stands for that machine.
#include <QHash>
#include <QString>

class MachinePaths {
public:
    // home: the folder standing for the machine. Settings are read from
    // <home>/shipoffice.ini; no file is needed for the defaults.
    explicit MachinePaths(QString home);

    // SHIPOFFICE_HOME, or the user's application-data folder; makes <home>/c.
    static MachinePaths fromEnvironment();
    // The absolute path of that folder, found without touching it.
    static QString homeFromEnvironment();

    const QString& home() const { return home_; }
    QString settingsFile() const;

    // "x:\a\b" -> <home>/x/a/b (drive lower-cased); a bare relative name
    // resolves in <home>/c/. "a:\..." goes to the floppy folder, where an
    // existing file is matched without regard to case ("BAI.DAT" finds "bai.dat").
    QString resolve(const QString& windowsPath) const;

    // While one is alive, each path resolve() is given is looked up on the
    // file system once and then taken from memory: for one tick or one
    // operation, in which nothing can change what a path maps to. A changed
    // folder setting is a different path, so it takes effect at once. Scopes
    // nest; the remembered paths go with the outermost one. Hold none across
    // a dialog (a disk may be changed meanwhile).
    class ResolveScope {
    public:
        explicit ResolveScope(const MachinePaths& paths);
        ~ResolveScope();
        ResolveScope(const ResolveScope&) = delete;
        ResolveScope& operator=(const ResolveScope&) = delete;

    private:
        const MachinePaths& paths_;
    };

    QString printerPath() const;           // "lpt1:" (default <home>/lpt1.prn)
    QString serialDevice(int port) const;  // COM1/COM2 (defaults /dev/ttyS0, /dev/ttyS1)
    QString floppyFolder() const;          // "a:\" (default <home>/a)
    // Whether "a:\" is the folder <home>/a (no removable medium is set).
    bool floppyIsHomeFolder() const;

private:
    QString lookUp(const QString& windowsPath) const;

    // The paths of the open scopes; a copy of the object starts without them.
    struct Resolved {
        Resolved() = default;
        Resolved(const Resolved&) { }
        Resolved& operator=(const Resolved&) { return *this; }
        int scopes = 0;
        QHash<QString, QString> paths;
    };

    QString home_;
    QString printer_;
    QString com1_;
    QString com2_;
    QString floppy_;
    mutable Resolved resolved_;
};
