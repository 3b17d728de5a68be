#pragma once
// A temporary folder standing for the machine, one per test: sets
// SHIPOFFICE_HOME, makes <home>/c/ and a work folder <home>/c/zir/. A child
// process a test starts with SHIPOFFICE_TEST_HOME set works on that folder.
#include "platform/machine_paths.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

class TempMachine {
public:
    TempMachine();
    ~TempMachine();
    TempMachine(const TempMachine&) = delete;
    TempMachine& operator=(const TempMachine&) = delete;

    const QString& home() const { return home_; }
    MachinePaths paths() const { return MachinePaths(home_); }

    // The work folder as the program names it, and where it lies.
    static QString workFolder() { return QStringLiteral("c:\\zir\\"); }
    QString workPath() const { return home_ + QStringLiteral("/c/zir"); }

    // Host path of a Windows-style path ("c:\zir\bai.dat").
    QString host(const QString& windowsPath) const { return paths().resolve(windowsPath); }

    // Writes or reads a file given by its Windows-style path; folders are made.
    void writeFile(const QString& windowsPath, const QByteArray& bytes) const;
    QByteArray readFile(const QString& windowsPath) const;
    bool exists(const QString& windowsPath) const;

    // Sets a key of <home>/shipoffice.ini ("devices/com1", ...).
    void setSetting(const QString& key, const QString& value) const;

private:
    QTemporaryDir dir_;
    QString home_;
    QByteArray savedHome_;
    bool hadHome_ = false;
};
