// The image web service's address and its HTTP exchange (see beeldbankdienst.h).
#include "imagebank/service/beeldbankdienst.h"

#include "core/settings/datafolders.h"
#include "core/net/soappost.h"
#include "platform/system/logging.h"
#include "platform/actions/lopendepas.h"

#include <QRegularExpression>
#include <QSettings>

namespace imagebank {

using platform::Log;
using platform::LogChannel;

namespace {

// Trailing slashes go because the paths in Eindpunt begin with one: "host//" becomes "host". An
// empty address comes back empty.
QString zonderSlash(QString adres)
{
    while (adres.endsWith(QLatin1Char('/')))
        adres.chop(1);
    return adres;
}

} // namespace

// Starts from the defaults of BeeldbankDienst and replaces a value only by a usable setting. The
// two addresses have no default: a missing one stays empty, Eindpunt then returns an empty URL and
// PostSoap refuses the call.
BeeldbankDienst LeesBeeldbankDienst()
{
    BeeldbankDienst dienst;
    const QSettings ini(core::ProgrammaMap + QStringLiteral("Standaardinstellingen.ini"), QSettings::IniFormat);
    dienst.floraHollandAdres = ini.value(QStringLiteral("Beeldbank/FloraHollandAdres")).toString().trimmed();
    dienst.plantionAdres = ini.value(QStringLiteral("Beeldbank/PlantionAdres")).toString().trimmed();
    const QString basis = ini.value(QStringLiteral("Beeldbank/SoapActieBasis")).toString().trimmed();
    if (!basis.isEmpty())
        dienst.soapActieBasis = basis;
    // Writes to `doel` only for a whole number above zero, so a missing key, text or "0" keeps the
    // default; Tijdslimiet=0 leaves 120 seconds.
    const auto seconden = [&ini](const char *sleutel, int &doel) {
        bool ok = false;
        const int waarde = ini.value(QLatin1String(sleutel)).toInt(&ok);
        if (ok && waarde > 0)
            doel = waarde;
    };
    seconden("Beeldbank/Tijdslimiet", dienst.tijdslimietSeconden);
    seconden("Beeldbank/ControleTijdslimiet", dienst.controleTijdslimietSeconden);
    return dienst;
}

QString Eindpunt(const BeeldbankDienst &dienst, core::TBeeldbank bank, const QByteArray &wsdl)
{
    switch (bank) {
    case core::TBeeldbank::bbFloraHolland:
        // Without a host the result must be empty, not the bare path, since PostSoap recognises a
        // missing setting by the empty URL.
        return dienst.floraHollandAdres.isEmpty() ? QString()
                                                  : zonderSlash(dienst.floraHollandAdres) + QStringLiteral("/ccxcbb/commercialsupplierwebservice.asmx");
    case core::TBeeldbank::bbPlantion:
        return dienst.plantionAdres.isEmpty() ? QString()
                                              : zonderSlash(dienst.plantionAdres) + QStringLiteral("/cgi-bin/jsmproxy.exe?imahttpin01p%20");
    default: {
        // Compiled once and kept for later calls. The delimiter "re" is needed because the pattern
        // itself contains )" which would end a plain raw string. Only the first address counts;
        // without a match captured(1) is empty.
        static const QRegularExpression locatie(QStringLiteral(R"re(address\s+location\s*=\s*"([^"]+)")re"));
        return locatie.match(QString::fromUtf8(wsdl)).captured(1);
    }
    }
}

SoapAntwoord PostSoap(const QString &url, const QString &soapActie, const QByteArray &verzoek, const QString &login,
                      const QString &wachtwoord, int tijdslimietSeconden)
{
    SoapAntwoord antwoord;
    if (url.isEmpty()) {
        antwoord.fout = QStringLiteral("Geen adres van de beeldbank ingesteld (Standaardinstellingen.ini, [Beeldbank])");
        Log::error(LogChannel::ImageBank, antwoord.fout);
        return antwoord;
    }
    // Both values are filled in by one arg call, so the "%20" in Plantion's URL is not taken for a
    // place marker.
    Log::info(LogChannel::ImageBank, QStringLiteral("%1 naar %2").arg(soapActie, url));

    core::SoapVerzoek soap{url, soapActie, verzoek, tijdslimietSeconden, true, login, wachtwoord};
    core::SoapPostUitkomst post;
    // Inside a pass the call waits with the pass's window live, so that its
    // "Stoppen" ends the call too.
    if (platform::LopendePas *pas = platform::LopendePas::lopend()) {
        // `soap` and `post` are captured by reference and `post` is read right after this call, so
        // the exchange has to be finished when wacht returns.
        pas->wacht([&](const std::atomic_bool &gestopt) {
            soap.afbreken = &gestopt;
            post = core::SoapPost(soap);
        });
    } else {
        post = core::SoapPost(soap);
    }
    // Copied before the check for a transport error, so that what came in of a broken-off answer
    // is kept beside the error.
    antwoord.inhoud = post.inhoud;
    // On this path status stays 0 and beantwoord false; bereikt() is then true only when the
    // answer was broken off.
    if (!post.transportfout.isEmpty()) {
        antwoord.tijdVerstreken = post.tijdVerstreken;
        antwoord.afgebroken = post.afgebroken;
        antwoord.fout = antwoord.afgebroken ? QStringLiteral("het antwoord van de beeldbank is halverwege afgebroken") : post.transportfout;
        Log::error(LogChannel::ImageBank, QStringLiteral("%1 mislukt: %2").arg(soapActie, antwoord.fout));
        return antwoord;
    }
    antwoord.status = post.status;
    // A refused login is no answer of the service: the call did not get through.
    antwoord.beantwoord = antwoord.status != 401;
    if (antwoord.geweigerd()) {
        antwoord.fout = QStringLiteral("Aanmelding geweigerd door de beeldbank: controleer login en wachtwoord van het account (HTTP-status 401)");
        Log::warning(LogChannel::ImageBank, QStringLiteral("%1: %2").arg(soapActie, antwoord.fout));
    } else if (antwoord.status != 200) {
        antwoord.fout = QStringLiteral("HTTP-status %1 van de beeldbank").arg(antwoord.status);
        Log::warning(LogChannel::ImageBank, QStringLiteral("%1: %2").arg(soapActie, antwoord.fout));
    }
    return antwoord;
}

} // namespace imagebank
