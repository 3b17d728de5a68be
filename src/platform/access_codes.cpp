#include "platform/access_codes.h"

#include "platform/files.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QMessageAuthenticationCode>
#include <QSettings>

#include <algorithm>
#include <fcntl.h>
#include <sodium.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Entries of the present form: libsodium's Argon2id string, at its
// interactive limits (about 0.1 s and 64 MiB a guess).
const auto Argon2idPrefix = u"$argon2id$"_s;
// The former form, still verified: "pbkdf2-sha256$iterations$salt$hash".
const auto Pbkdf2Scheme = u"pbkdf2-sha256"_s;

// The office's former codes, used while no code of that kind has been set. Only
// their salted hashes are kept, like the codes an office sets itself.
QStringList defaultEntries(const QString& kind)
{
    if (kind == u"admin"_s) {
        return {
            u"$argon2id$v=19$m=65536,t=2,p=1$5SAzJeB75hZgFnTLYj8rZg$uAwQyV3f6tAx7o0U0tWC/tdpOaEIe43qkJ26LzHJoxY"_s,
            u"$argon2id$v=19$m=65536,t=2,p=1$juq8EqrVtN4s9gVtcsKPDA$6pYjM2jeU7LhXULL0ciS6mBBQK7Odas+e+LAwsLO2r4"_s};
    }
    return {
        u"$argon2id$v=19$m=65536,t=2,p=1$CVSjrzGGjZHYsM/MQnBzGA$gc7vd9Gcv23D2vBdWgwmyC1B7gopwxV7eltnBbEsYH0"_s,
        u"$argon2id$v=19$m=65536,t=2,p=1$DHNChkDk/ZvgdTZiggbyGg$We/X6NknoY5M+SR9OV0uEhthCMReUNDDY2b9zS9q8JM"_s};
}

void initSodium()
{
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw std::runtime_error("the hashing library cannot start");
}

// Makes the settings file readable and writable by its owner only: created
// so when missing, narrowed when it is more open. False when that fails.
bool makePrivate(const QString& path, bool create)
{
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | (create ? O_CREAT : 0), 0600);
    if (fd < 0)
        return false;
    struct stat st { };
    bool ok = ::fstat(fd, &st) == 0;
    if (ok && (st.st_mode & 07777) != 0600)
        ok = ::fchmod(fd, 0600) == 0;
    ::close(fd);
    return ok;
}

QString settingsKey(const QString& kind) { return u"codes/"_s + kind; }

// PBKDF2 with HMAC-SHA256, one 32-byte block.
QByteArray derive(const QString& code, const QByteArray& salt, int iterations)
{
    const QByteArray password = code.toUtf8();
    QMessageAuthenticationCode mac(QCryptographicHash::Sha256, password);
    mac.addData(salt);
    mac.addData("\x00\x00\x00\x01", 4);
    QByteArray u = mac.result();
    QByteArray t = u;
    for (int i = 1; i < iterations; ++i) {
        mac.reset();
        mac.addData(u);
        u = mac.result();
        for (qsizetype k = 0; k < t.size(); ++k)
            t[k] = static_cast<char>(t[k] ^ u[k]);
    }
    return t;
}

bool sameBytes(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

QString makeEntry(const QString& code)
{
    initSodium();
    const QByteArray password = code.toUtf8();
    char entry[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(entry, password.constData(), static_cast<unsigned long long>(password.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE)
        != 0)
        throw std::runtime_error("not enough memory to hash the code");
    return QString::fromLatin1(entry);
}

bool matchesArgon2id(const QString& entry, const QString& answer)
{
    initSodium();
    const QByteArray stored = entry.toLatin1();
    const QByteArray password = answer.toUtf8();
    return crypto_pwhash_str_verify(stored.constData(), password.constData(),
                                    static_cast<unsigned long long>(password.size()))
        == 0;
}

// True when the answer matches one stored entry: an Argon2id string, or the
// former "pbkdf2-sha256$iterations$salt$hash".
bool matchesEntry(const QString& entry, const QString& answer)
{
    if (entry.startsWith(Argon2idPrefix))
        return matchesArgon2id(entry, answer);
    const QStringList parts = entry.split(u'$');
    if (parts.size() != 4 || parts[0] != Pbkdf2Scheme)
        return false;
    bool ok = false;
    const int iterations = parts[1].toInt(&ok);
    if (!ok || iterations < 1 || iterations > 10'000'000)
        return false;
    const QByteArray salt = QByteArray::fromBase64(parts[2].toLatin1());
    const QByteArray hash = QByteArray::fromBase64(parts[3].toLatin1());
    return sameBytes(derive(answer, salt, iterations), hash);
}

}  // namespace

AccessCodes::AccessCodes(QString settingsFile) : settingsFile_(std::move(settingsFile))
{
    // A settings file made readable to others (by hand, or by an older
    // version) is narrowed again.
    if (QFile::exists(settingsFile_))
        makePrivate(settingsFile_, false);
}

bool AccessCodes::isKind(const QString& kind) { return kind == u"admin"_s || kind == u"program"_s; }

bool AccessCodes::checkAdmin(const QString& answer) const { return check(u"admin"_s, answer); }

bool AccessCodes::checkProgram(const QString& answer) const { return check(u"program"_s, answer); }

bool AccessCodes::usesDefaults(const QString& kind) const
{
    const QSettings ini(settingsFile_, QSettings::IniFormat);
    return ini.value(settingsKey(kind)).toStringList().isEmpty();
}

bool AccessCodes::check(const QString& kind, const QString& answer) const
{
    if (answer.isEmpty())
        return false;
    const QSettings ini(settingsFile_, QSettings::IniFormat);
    QStringList entries = ini.value(settingsKey(kind)).toStringList();
    if (entries.isEmpty())
        entries = defaultEntries(kind);
    // Each entry costs a full hash; a right code stops at its own.
    return std::any_of(entries.cbegin(), entries.cend(),
                       [&](const QString& entry) { return matchesEntry(entry, answer); });
}

void AccessCodes::setCodes(const QString& kind, const QStringList& codes)
{
    if (!isKind(kind))
        throw std::invalid_argument("unknown kind of code");
    if (codes.isEmpty())
        throw std::invalid_argument("no code given");
    QStringList entries;
    for (const QString& code : codes) {
        if (code.trimmed().isEmpty())
            throw std::invalid_argument("a code may not be blank");
        entries.append(makeEntry(code));
    }
    // The file is private before the hashes go in (a rewrite keeps its
    // permissions), and again after, whatever wrote it.
    if (!makePrivate(settingsFile_, true))
        throw std::runtime_error("the settings file cannot be written");
    // QSettings writes the new file beside the old one, synced, and renames
    // it over the old one; syncing the folder keeps the rename.
    QSettings ini(settingsFile_, QSettings::IniFormat);
    ini.setValue(settingsKey(kind), entries);
    ini.sync();
    if (ini.status() != QSettings::NoError || !makePrivate(settingsFile_, false))
        throw std::runtime_error("the settings file cannot be written");
    files::syncFolder(QFileInfo(settingsFile_).absolutePath());
}
