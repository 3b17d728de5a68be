#pragma once
// The administrator codes and the program pass code, kept as salted hashes in
// the settings file; the defaults are the original codes. No code is ever shown.
#include <QString>

class AccessCodes {
public:
    explicit AccessCodes(QString settingsFile);
    bool checkAdmin(const QString& answer) const;
    bool checkProgram(const QString& answer) const;
    // Replaces the stored codes of a kind ("admin" or "program") by these.
    void setCodes(const QString& kind, const QStringList& codes);

private:
    QString settingsFile_;
};
