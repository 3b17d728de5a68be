#include "platform/access_codes.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QSettings>

#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int Iterations = 20000;
const auto Scheme = u"pbkdf2-sha256"_s;

// The original codes, used while no code of that kind has been set. Only
// their salted hashes are kept, like the codes an office sets itself.
QStringList defaultEntries(const QString& kind)
{
    if (kind == u"admin"_s) {
        return { u"pbkdf2-sha256$20000$iBgKo05s/0GaTZIH86dYXg==$Yed3AKGHBe/UCYIkUJOQy1fRtDTdEQuj0r/xMzdfQgI="_s,
            u"pbkdf2-sha256$20000$dbLD/PLg4S+QpQkUiNWYZw==$QAToC5s69UNiss1kFddULO+jytOwGhoXJxmVa0n5nT4="_s };
    }
    return { u"pbkdf2-sha256$20000$gRAjSwA9qfxgZUVZSzV1wA==$6sxqbYPhevnupG4oSZe9jh+/Mi58NhKAFR0vsnZgXR4="_s,
        u"pbkdf2-sha256$20000$YLLrg2up2NFmcYwSGWyLXQ==$JoFOCAF3FdeK+1+1ig3LEKRZU4psSak0+slD00Wb1k8="_s };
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
    QByteArray salt(16, '\0');
    QRandomGenerator::system()->generate(salt.begin(), salt.end());
    const QByteArray hash = derive(code, salt, Iterations);
    return Scheme + u'$' + QString::number(Iterations) + u'$' + QString::fromLatin1(salt.toBase64()) + u'$'
        + QString::fromLatin1(hash.toBase64());
}

// True when the answer matches one stored entry "scheme$iterations$salt$hash".
bool matchesEntry(const QString& entry, const QString& answer)
{
    const QStringList parts = entry.split(u'$');
    if (parts.size() != 4 || parts[0] != Scheme)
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

AccessCodes::AccessCodes(QString settingsFile) : settingsFile_(std::move(settingsFile)) { }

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
    bool match = false;
    for (const QString& entry : entries)
        match = matchesEntry(entry, answer) || match;
    return match;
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
    QSettings ini(settingsFile_, QSettings::IniFormat);
    ini.setValue(settingsKey(kind), entries);
    ini.sync();
    if (ini.status() != QSettings::NoError)
        throw std::runtime_error("the settings file cannot be written");
}
