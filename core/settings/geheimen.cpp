#include "core/settings/geheimen.h"

#include "core/settings/datafolders.h"
#include "platform/database/firebird.h"
#include "platform/database/gedeeldebestanden.h"
#include "platform/system/logging.h"

#include <QFile>
#include <QFileInfo>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace core {

using platform::Log;
using platform::LogChannel;

namespace {

const QByteArray voorvoegsel = QByteArrayLiteral("TVG1:");
constexpr int sleutelLengte = 32;
constexpr int nonceLengte = 12;
constexpr int tagLengte = 16;

[[noreturn]] void fout(const QString &reden)
{
    throw std::runtime_error(reden.toStdString());
}

using Context = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

Context nieuweContext()
{
    Context ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!ctx)
        fout(QStringLiteral("Versleuteling niet beschikbaar"));
    return ctx;
}

const QString kSleutelNaam = QStringLiteral("Tulvermark.sleutel");

} // namespace

QString Geheimen::SleutelbestandVoor(const QString &databasePad)
{
    if (platform::isServerPath(databasePad))
        return ProgrammaMap + kSleutelNaam;
    return metSlash(QFileInfo(databasePad).absolutePath()) + kSleutelNaam;
}

void Geheimen::ZetDatabase(const QString &databasePad)
{
    const QMutexLocker vast(&m_slot);
    m_database = databasePad;
    m_sleutel.clear();
    m_onleesbaar.clear();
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

QByteArray Geheimen::sleutel(bool aanmaken) const
{
    const QMutexLocker vast(&m_slot);
    if (!m_sleutel.isEmpty())
        return m_sleutel;
    if (m_database.isEmpty())
        fout(QStringLiteral("Geen sleutelbestand voor de wachtwoorden ingesteld"));
    // Found when first needed: the program folder is known by then.
    const bool servergegevens = platform::isServerPath(m_database);
    const QString bestandsnaam = SleutelbestandVoor(m_database);
    const QString groepVan = servergegevens ? ProgrammaMap + QStringLiteral("Tulvermark_DB.ini") : m_database;
    const QByteArray pad = QFile::encodeName(bestandsnaam);
    if (aanmaken && !QFile::exists(bestandsnaam)) {
        QByteArray nieuw(sleutelLengte, '\0');
        if (RAND_bytes(reinterpret_cast<unsigned char *>(nieuw.data()), sleutelLengte) != 1)
            fout(QStringLiteral("Geen willekeurige sleutel te maken"));
        // Exclusive and private at first: of two programs creating it at once,
        // one key wins and the other reads it below. The users of the
        // database's group may read it before it holds the key.
        const int fd = ::open(pad.constData(), O_WRONLY | O_CREAT | O_EXCL, S_IRUSR | S_IWUSR);
        if (fd >= 0) {
            const std::optional<QString> reden = QFile::exists(groepVan)
                ? platform::DeelMetGroepVan(bestandsnaam, groepVan, platform::GroepsToegang::Lezen)
                : std::nullopt;
            const bool geschreven = !reden && ::write(fd, nieuw.constData(), sleutelLengte) == sleutelLengte;
            const bool gesloten = ::close(fd) == 0;
            if (!geschreven || !gesloten) {
                ::unlink(pad.constData());
                fout(QStringLiteral("Sleutelbestand %1 kan niet worden geschreven %2").arg(bestandsnaam, reden.value_or(QString())));
            }
        } else if (errno != EEXIST) {
            fout(QStringLiteral("Sleutelbestand %1 kan niet worden aangemaakt: %2").arg(bestandsnaam, QString::fromLocal8Bit(strerror(errno))));
        }
    }
    QFile bestand(bestandsnaam);
    if (!aanmaken && servergegevens && !bestand.exists())
        fout(QStringLiteral("De opgeslagen wachtwoorden van deze database zijn niet te lezen: het sleutelbestand %1 ontbreekt. "
                            "Kopieer Tulvermark.sleutel van een computer die de wachtwoorden wel kan lezen naar de programmamap "
                            "(naast Tulvermark_DB.ini).")
                 .arg(bestandsnaam));
    if (!bestand.open(QIODevice::ReadOnly))
        fout(QStringLiteral("Sleutelbestand %1 kan niet worden gelezen: %2").arg(bestandsnaam, bestand.errorString()));
    const QByteArray inhoud = bestand.readAll();
    if (inhoud.size() != sleutelLengte)
        fout(QStringLiteral("Sleutelbestand %1 is beschadigd").arg(bestandsnaam));
    m_sleutel = inhoud;
    return m_sleutel;
}

QString Geheimen::Versleutel(const QString &tekst) const
{
    if (tekst.isEmpty())
        return tekst;
    const QByteArray k = sleutel(true);
    const QByteArray invoer = tekst.toUtf8();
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
    return QString::fromLatin1(voorvoegsel + (nonce + uit + tag).toBase64());
}

QString Geheimen::Ontsleutel(const QString &opgeslagen) const
{
    const QByteArray waarde = opgeslagen.toLatin1();
    if (!opgeslagen.startsWith(QLatin1String(voorvoegsel)))
        return opgeslagen;
    const QByteArray ruw = QByteArray::fromBase64(waarde.mid(voorvoegsel.size()));
    if (ruw.size() < nonceLengte + tagLengte)
        fout(QStringLiteral("Versleuteld wachtwoord is beschadigd"));
    const QByteArray k = sleutel(false);
    const QByteArray nonce = ruw.left(nonceLengte);
    const QByteArray tag = ruw.right(tagLengte);
    const QByteArray invoer = ruw.mid(nonceLengte, ruw.size() - nonceLengte - tagLengte);
    QByteArray uit(invoer.size(), '\0');
    Context ctx = nieuweContext();
    int n = 0;
    int slot = 0;
    if (EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, reinterpret_cast<const unsigned char *>(k.constData()),
                           reinterpret_cast<const unsigned char *>(nonce.constData()))
            != 1
        || EVP_DecryptUpdate(ctx.get(), reinterpret_cast<unsigned char *>(uit.data()), &n,
                             reinterpret_cast<const unsigned char *>(invoer.constData()), int(invoer.size()))
               != 1
        || EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, tagLengte, const_cast<char *>(tag.constData())) != 1
        || EVP_DecryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char *>(uit.data()) + n, &slot) != 1)
        fout(QStringLiteral("Wachtwoord kan niet worden ontsleuteld: sleutelbestand %1 hoort niet bij deze database").arg(Sleutelbestand()));
    return QString::fromUtf8(uit);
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
    const int base64Blokken = (kolomBreedte - int(voorvoegsel.size())) / 4;
    return std::max(0, base64Blokken * 3 - nonceLengte - tagLengte);
}

QVariant Geheimen::schrijven(const QVariant &waarde) const
{
    // A value this workstation could not read goes back as it was stored.
    if (waarde.isNull() || waarde.toString().startsWith(QLatin1String(voorvoegsel)))
        return waarde;
    return Versleutel(waarde.toString());
}

Geheimen &geheimen()
{
    static Geheimen g;
    return g;
}

void RegistreerGeheimen(const QString &databasePad)
{
    geheimen().ZetDatabase(databasePad);
    const std::pair<const char *, const char *> kolommen[] = {
        {"ALGINST", "AUTH_WW"},      {"ALGINST", "EM_PASSW"}, {"ALGINST", "SMS_WW"}, {"ALGINST", "FH_A4_KODE"},
        {"BEELDBANK_ACCOUNTS", "WACHTWOORD"}, {"NAW", "CLIENT_SECRET"}, {"NAW", "API_KEY"}};
    for (const auto &[tabel, kolom] : kolommen)
        platform::zetKolomcodering(QString::fromLatin1(tabel), QString::fromLatin1(kolom), &geheimen());
}

} // namespace core
