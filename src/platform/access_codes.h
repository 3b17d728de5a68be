#pragma once
// The administrator codes and the program pass code, kept as Argon2id hashes
// (libsodium) in the settings file, which only its owner may read; entries of
// the former PBKDF2 form still verify. The defaults are the office's former codes,
// kept as hashes too. No code is ever shown.
#include <QString>
#include <QStringList>

class AccessCodes {
public:
    explicit AccessCodes(QString settingsFile);
    bool checkAdmin(const QString& answer) const;
    bool checkProgram(const QString& answer) const;
    // Replaces the stored codes of a kind ("admin" or "program") by these,
    // hashed anew. Throws std::invalid_argument for another kind or an empty
    // list or code, std::runtime_error when the file cannot be written.
    void setCodes(const QString& kind, const QStringList& codes);
    // True when the kind still uses the built-in codes.
    bool usesDefaults(const QString& kind) const;

    static bool isKind(const QString& kind);

private:
    bool check(const QString& kind, const QString& answer) const;
    QString settingsFile_;
};
