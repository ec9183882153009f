/*
 * Encrypts and decrypts single text values with AES-256-GCM and keeps the key in a file apart from
 * the database. Registration first sets the database and then its secret columns; after that a
 * value being read goes through lezen to Ontsleutel, and one being written through schrijven to
 * Versleutel. Both paths get the key from sleutel, which finds, creates, checks and caches it. The
 * cached key, the checked flag and the first read failure belong to the current database, share
 * one mutex and are reset together when the database is set. Failures travel as
 * std::runtime_error; lezen turns them into a remembered reason, while writing lets them through.
 */
#include "core/settings/geheimen.h"

#include "core/settings/datafolders.h"
#include "platform/database/firebird.h"
#include "platform/database/gedeeldebestanden.h"
#include "platform/system/logging.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <stdexcept>

namespace core {

using platform::Log;
using platform::LogChannel;

namespace {

// Tells the stored form from clear text everywhere, including in the SQL search, so changing it
// would make existing encrypted values pass for clear ones.
const QByteArray voorvoegsel = QByteArrayLiteral("TVG1:");
constexpr int sleutelLengte = 32;
constexpr int nonceLengte = 12;
constexpr int tagLengte = 16;

// The text goes into the exception as UTF-8, which is how lezen turns it back into a QString.
// Because it never returns, callers need no branch after it.
[[noreturn]] void fout(const QString &reden)
{
    throw std::runtime_error(reden.toStdString());
}

using Context = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// The smart pointer frees the context on every way out, also when a later step throws.
Context nieuweContext()
{
    Context ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!ctx)
        fout(QStringLiteral("Versleuteling niet beschikbaar"));
    return ctx;
}

const QString kSleutelNaam = QStringLiteral("Tulvermark.sleutel");

// The text of `ruw` (nonce, cipher text, tag) under `sleutel`; nothing when
// the key does not belong to it.
std::optional<QByteArray> ontsleutelMet(const QByteArray &sleutel, const QByteArray &ruw)
{
    // The layout is 12 bytes of nonce, the cipher text, then 16 bytes of tag. The caller must pass
    // at least 28 bytes, which ruweWaarde ensures; exactly 28 means an empty text.
    const QByteArray nonce = ruw.left(nonceLengte);
    const QByteArray tag = ruw.right(tagLengte);
    const QByteArray invoer = ruw.mid(nonceLengte, ruw.size() - nonceLengte - tagLengte);
    QByteArray uit(invoer.size(), '\0');
    Context ctx = nieuweContext();
    int n = 0;
    int slot = 0;
    // The tag has to be set before the final step, because that step compares it. A wrong key or a
    // changed byte shows only there, so the bytes already in the output buffer may not be used
    // until it succeeds.
    if (EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, reinterpret_cast<const unsigned char *>(sleutel.constData()),
                           reinterpret_cast<const unsigned char *>(nonce.constData()))
            != 1
        || EVP_DecryptUpdate(ctx.get(), reinterpret_cast<unsigned char *>(uit.data()), &n,
                             reinterpret_cast<const unsigned char *>(invoer.constData()), int(invoer.size()))
               != 1
        || EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, tagLengte, const_cast<char *>(tag.constData())) != 1
        || EVP_DecryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char *>(uit.data()) + n, &slot) != 1)
        return std::nullopt;
    return uit;
}

// The stored form without its prefix; throws when it is too short to be one.
QByteArray ruweWaarde(const QString &opgeslagen)
{
    // Base64 decoding gives no error here, so only the length is checked at this point; altered
    // content is found later by the tag.
    const QByteArray ruw = QByteArray::fromBase64(opgeslagen.toLatin1().mid(voorvoegsel.size()));
    if (ruw.size() < nonceLengte + tagLengte)
        fout(QStringLiteral("Versleuteld wachtwoord is beschadigd"));
    return ruw;
}

} // namespace

QString Geheimen::SleutelbestandVoor(const QString &databasePad)
{
    if (platform::isServerPath(databasePad))
        return ProgrammaMap + kSleutelNaam;
    // The absolute path comes without a trailing slash, hence metSlash: "/data/QXData.fdb" gives
    // "/data/Tulvermark.sleutel".
    return metSlash(QFileInfo(databasePad).absolutePath()) + kSleutelNaam;
}

void Geheimen::ZetDatabase(const QString &databasePad, const QString &verbinding)
{
    const QMutexLocker vast(&m_slot);
    m_database = databasePad;
    m_verbinding = verbinding;
    // A key cached for the previous database must not serve the new one, and its write check and
    // read failure say nothing about the new one either.
    m_sleutel.clear();
    m_schrijfsleutelGecontroleerd = false;
    m_onleesbaar.clear();
}

void Geheimen::ZetKolommen(const QList<std::pair<QString, QString>> &kolommen)
{
    const QMutexLocker vast(&m_slot);
    m_kolommen = kolommen;
}

// Takes no lock itself: sleutel calls it while holding m_slot, and that mutex is not recursive, so
// locking here would deadlock. The same goes for KopieerHint.
QString Geheimen::EenVersleuteldeWaarde() const
{
    if (m_verbinding.isEmpty())
        return {};
    // The false keeps Qt from opening the connection as a side effect of looking it up.
    const QSqlDatabase db = QSqlDatabase::database(m_verbinding, false);
    for (const auto &[tabel, kolom] : m_kolommen) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        // A table or column an older schema lacks holds nothing of it.
        if (q.exec(QStringLiteral("select first 1 %2 from %1 where %2 starting with '%3'").arg(tabel, kolom, QLatin1String(voorvoegsel)))
            && q.next())
            return q.value(0).toString();
    }
    return {};
}

QString Geheimen::KopieerHint() const
{
    if (platform::isServerPath(m_database))
        return QStringLiteral("de programmamap (naast Tulvermark_DB.ini)");
    return QStringLiteral("de map van de database (%1)").arg(QDir::toNativeSeparators(QFileInfo(m_database).absolutePath()));
}

QString Geheimen::OnleesbaarReden() const
{
    const QMutexLocker vast(&m_slot);
    return m_onleesbaar;
}

QString Leesbaar(const QString &geheim)
{
    return geheim.startsWith(QLatin1String(voorvoegsel)) ? QString() : geheim;
}

QString Geheimen::Sleutelbestand() const
{
    const QMutexLocker vast(&m_slot);
    return m_database.isEmpty() ? QString() : SleutelbestandVoor(m_database);
}

// Works in three steps under the lock: create the file if a write needs one, load it into the
// cache, and test it against a stored value before the first write. Reading skips the first and
// last step, so it never creates a key.
QByteArray Geheimen::sleutel(bool aanmaken) const
{
    const QMutexLocker vast(&m_slot);
    // A key cached by reading alone is not enough for writing; that also needs the check at the
    // end, which is done once for each database set.
    if (!m_sleutel.isEmpty() && (!aanmaken || m_schrijfsleutelGecontroleerd))
        return m_sleutel;
    if (m_database.isEmpty())
        fout(QStringLiteral("Geen sleutelbestand voor de wachtwoorden ingesteld"));
    // Found when first needed: the program folder is known by then.
    const bool servergegevens = platform::isServerPath(m_database);
    const QString bestandsnaam = SleutelbestandVoor(m_database);
    // The file whose group the key file takes over: the ini file for a server, otherwise the
    // database file itself.
    const QString groepVan = servergegevens ? ProgrammaMap + QStringLiteral("Tulvermark_DB.ini") : m_database;
    const QByteArray pad = QFile::encodeName(bestandsnaam);
    const QString kopieer = QStringLiteral("Kopieer Tulvermark.sleutel van een computer die de wachtwoorden wel kan lezen naar %1").arg(KopieerHint());
    if (aanmaken && m_sleutel.isEmpty() && !QFile::exists(bestandsnaam)) {
        // The values already stored have their key elsewhere: a key of this
        // workstation's own would leave passwords that no single key reads.
        if (!EenVersleuteldeWaarde().isEmpty())
            fout(QStringLiteral("Het wachtwoord is niet bewaard: de opgeslagen wachtwoorden van deze database zijn versleuteld met een "
                                "sleutelbestand dat op deze computer ontbreekt (%1). %2 en bewaar het wachtwoord opnieuw.")
                     .arg(bestandsnaam, kopieer));
        QByteArray nieuw(sleutelLengte, '\0');
        if (RAND_bytes(reinterpret_cast<unsigned char *>(nieuw.data()), sleutelLengte) != 1)
            fout(QStringLiteral("Geen willekeurige sleutel te maken"));
        // Exclusive and private at first: of two programs creating it at once,
        // one key wins and the other reads it below. The users of the
        // database's group may read it before it holds the key.
        const int fd = ::open(pad.constData(), O_WRONLY | O_CREAT | O_EXCL, S_IRUSR | S_IWUSR);
        if (fd >= 0) {
            // The group is arranged while the file is still empty, so the key bytes are written
            // only once the access rights are settled.
            const std::optional<QString> reden = QFile::exists(groepVan)
                ? platform::DeelMetGroepVan(bestandsnaam, groepVan, platform::GroepsToegang::Lezen)
                : std::nullopt;
            const bool geschreven = !reden && ::write(fd, nieuw.constData(), sleutelLengte) == sleutelLengte;
            const bool gesloten = ::close(fd) == 0;
            // A partly written file is removed, since it would otherwise block a new attempt: it
            // exists, but fails the length check below.
            if (!geschreven || !gesloten) {
                ::unlink(pad.constData());
                fout(QStringLiteral("Sleutelbestand %1 kan niet worden geschreven %2").arg(bestandsnaam, reden.value_or(QString())));
            }
        } else if (errno != EEXIST) {
            fout(QStringLiteral("Sleutelbestand %1 kan niet worden aangemaakt: %2").arg(bestandsnaam, QString::fromLocal8Bit(strerror(errno))));
        }
    }
    // A newly made key is also read back from the file rather than taken from memory, so a program
    // that lost the race to create it uses the winner's key.
    if (m_sleutel.isEmpty()) {
        QFile bestand(bestandsnaam);
        if (!bestand.exists())
            fout(QStringLiteral("De opgeslagen wachtwoorden van deze database zijn niet te lezen: het sleutelbestand %1 ontbreekt. %2.")
                     .arg(bestandsnaam, kopieer));
        if (!bestand.open(QIODevice::ReadOnly))
            fout(QStringLiteral("Sleutelbestand %1 kan niet worden gelezen: %2").arg(bestandsnaam, bestand.errorString()));
        const QByteArray inhoud = bestand.readAll();
        if (inhoud.size() != sleutelLengte)
            fout(QStringLiteral("Sleutelbestand %1 is beschadigd").arg(bestandsnaam));
        m_sleutel = inhoud;
    }
    // A key writes only where it reads what is stored: another key would
    // split the passwords between two keys.
    if (aanmaken) {
        // One stored value that decrypts is the proof; with none stored, the key is accepted. When
        // the test fails the key stays cached for reading but the flag stays false, so the next
        // write tests again.
        const QString opgeslagen = EenVersleuteldeWaarde();
        if (!opgeslagen.isEmpty() && !ontsleutelMet(m_sleutel, ruweWaarde(opgeslagen)))
            fout(QStringLiteral("Het wachtwoord is niet bewaard: sleutelbestand %1 hoort niet bij deze database. %2 en bewaar het "
                                "wachtwoord opnieuw.")
                     .arg(bestandsnaam, kopieer));
        m_schrijfsleutelGecontroleerd = true;
    }
    return m_sleutel;
}

QString Geheimen::Versleutel(const QString &tekst) const
{
    if (tekst.isEmpty())
        return tekst;
    const QByteArray k = sleutel(true);
    const QByteArray invoer = tekst.toUtf8();
    // GCM needs a different nonce for every encryption under the same key, so the same password
    // gives a different stored value each time.
    QByteArray nonce(nonceLengte, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char *>(nonce.data()), nonceLengte) != 1)
        fout(QStringLiteral("Geen willekeurige waarde te maken"));
    QByteArray uit(invoer.size(), '\0');
    QByteArray tag(tagLengte, '\0');
    Context ctx = nieuweContext();
    int n = 0;
    int slot = 0;
    if (EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, reinterpret_cast<const unsigned char *>(k.constData()),
                           reinterpret_cast<const unsigned char *>(nonce.constData()))
            != 1
        || EVP_EncryptUpdate(ctx.get(), reinterpret_cast<unsigned char *>(uit.data()), &n,
                             reinterpret_cast<const unsigned char *>(invoer.constData()), int(invoer.size()))
               != 1
        || EVP_EncryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char *>(uit.data()) + n, &slot) != 1
        || EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, tagLengte, tag.data()) != 1)
        fout(QStringLiteral("Versleutelen mislukt"));
    // A password of 8 bytes becomes 12 + 8 + 16 = 36 bytes, 48 base64 characters, and 53
    // characters with the prefix.
    return QString::fromLatin1(voorvoegsel + (nonce + uit + tag).toBase64());
}

QString Geheimen::Ontsleutel(const QString &opgeslagen) const
{
    if (!opgeslagen.startsWith(QLatin1String(voorvoegsel)))
        return opgeslagen;
    // Unpacked before the key is asked for, so a value that is too short is reported as damaged
    // even where the key file is absent.
    const QByteArray ruw = ruweWaarde(opgeslagen);
    const std::optional<QByteArray> tekst = ontsleutelMet(sleutel(false), ruw);
    if (!tekst)
        fout(QStringLiteral("Wachtwoord kan niet worden ontsleuteld: sleutelbestand %1 hoort niet bij deze database").arg(Sleutelbestand()));
    return QString::fromUtf8(*tekst);
}

QVariant Geheimen::lezen(const QVariant &opgeslagen) const
{
    if (opgeslagen.isNull())
        return opgeslagen;
    try {
        return Ontsleutel(opgeslagen.toString());
    } catch (const std::runtime_error &fout) {
        // Kept as stored: the row still opens, and saving it leaves the value as it was.
        const QMutexLocker vast(&m_slot);
        // Only the first failure is kept and logged, so a table full of unreadable values gives
        // one warning until the database is set again.
        if (m_onleesbaar.isEmpty()) {
            m_onleesbaar = QString::fromUtf8(fout.what());
            Log::warning(LogChannel::General, m_onleesbaar);
        }
        return opgeslagen;
    }
}

// The stored form is the prefix and the base64 of nonce, text and tag; a
// password of multi-byte characters fits less and is refused by the column.
int Geheimen::langsteWaarde(int kolomBreedte) const
{
    // Only whole base64 blocks count, each 4 characters for 3 bytes. A column of 100 gives (100 -
    // 5) / 4 = 23 blocks, 69 bytes, and 69 - 28 = 41 bytes of text; a column of 42 comes out at -1
    // and so gives 0.
    const int base64Blokken = (kolomBreedte - int(voorvoegsel.size())) / 4;
    return std::max(0, base64Blokken * 3 - nonceLengte - tagLengte);
}

QVariant Geheimen::schrijven(const QVariant &waarde) const
{
    // A value this workstation could not read goes back as it was stored.
    if (waarde.isNull() || waarde.toString().startsWith(QLatin1String(voorvoegsel)))
        return waarde;
    // An empty text comes back empty from here, so clearing a password needs no key.
    return Versleutel(waarde.toString());
}

Geheimen &geheimen()
{
    static Geheimen g;
    return g;
}

void RegistreerGeheimen(const QString &databasePad, const QString &verbinding)
{
    geheimen().ZetDatabase(databasePad, verbinding);
    // This one table feeds both the column codings and the search for a stored value. A secret
    // column added here is therefore also covered by the key check.
    const std::pair<const char *, const char *> kolommen[] = {
        {"ALGINST", "AUTH_WW"},      {"ALGINST", "EM_PASSW"}, {"ALGINST", "SMS_WW"}, {"ALGINST", "FH_A4_KODE"},
        {"BEELDBANK_ACCOUNTS", "WACHTWOORD"}, {"NAW", "CLIENT_SECRET"}, {"NAW", "API_KEY"}};
    QList<std::pair<QString, QString>> namen;
    for (const auto &[tabel, kolom] : kolommen) {
        namen.append({QString::fromLatin1(tabel), QString::fromLatin1(kolom)});
        platform::zetKolomcodering(namen.last().first, namen.last().second, &geheimen());
    }
    geheimen().ZetKolommen(namen);
}

} // namespace core
