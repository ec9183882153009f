// The letter-number service call over libcurl (see briefnummersoap.h).
#include "deliverynotes/letternumbers/briefnummersoap.h"

#include "core/settings/datafolders.h"
#include "core/net/soappost.h"
#include "deliverynotes/letternumbers/briefnummerantwoord.h"
#include "platform/system/logging.h"

#include <QSettings>

namespace deliverynotes {

using platform::Log;
using platform::LogChannel;

// The struct's own initial values are passed as the fallback, so a missing key leaves its field as
// it was. The address starts out empty, and FHOpvragenBriefnrs refuses to call without one.
BriefnummerDienst LeesBriefnummerDienst()
{
    BriefnummerDienst dienst;
    const QSettings instellingen(core::ProgrammaMap + QStringLiteral("Standaardinstellingen.ini"), QSettings::IniFormat);
    dienst.adres = instellingen.value(QStringLiteral("Briefnummers/Adres"), dienst.adres).toString().trimmed();
    dienst.naamruimte = instellingen.value(QStringLiteral("Briefnummers/Naamruimte"), dienst.naamruimte).toString().trimmed();
    bool ok = false;
    // toInt clears ok for a missing or non-numeric value, so "abc", 0 and -5 all leave the 60
    // seconds in place.
    const int seconden = instellingen.value(QStringLiteral("Briefnummers/Tijdslimiet")).toInt(&ok);
    if (ok && seconden > 0)
        dienst.tijdslimietSeconden = seconden;
    return dienst;
}

SoapUitkomst FHOpvragenBriefnrs(const BriefnummerDienst &dienst, int aanvoerdernr, const QString &softwarecode,
                                const QString &toegangscode)
{
    SoapUitkomst uitkomst;
    // Without an address no request is made: gelukt stays false, antwoord stays empty and fout
    // names the setting to fill in.
    if (dienst.adres.isEmpty()) {
        uitkomst.fout = QStringLiteral("Geen adres van de briefnummerdienst ingesteld (Standaardinstellingen.ini, [Briefnummers] Adres)");
        Log::error(LogChannel::DeliveryNote, uitkomst.fout);
        return uitkomst;
    }
    Log::info(LogChannel::DeliveryNote, QStringLiteral("%1 voor aanvoerder %2 bij %3")
                                            .arg(FHBriefnrsOperatie, QString::number(aanvoerdernr), dienst.adres));

    core::SoapVerzoek verzoek{dienst.adres, BriefnummerSoapActie(dienst.naamruimte, FHBriefnrsOperatie),
                              MaakBriefnummerVerzoek(dienst.naamruimte, aanvoerdernr, softwarecode, toegangscode), dienst.tijdslimietSeconden};
    // The answer lists a few series of letter numbers with their end dates.
    verzoek.grootsteAntwoord = 256 * 1024;
    const core::SoapPostUitkomst post = core::SoapPost(verzoek);
    // Copied before either check, so both failure paths below still hand back whatever body came
    // in.
    uitkomst.antwoord = QString::fromUtf8(post.inhoud);
    // A transport error means there is no HTTP status worth judging, so this case returns before
    // the status is looked at.
    if (!post.transportfout.isEmpty()) {
        uitkomst.fout = post.transportfout;
        Log::error(LogChannel::DeliveryNote, QStringLiteral("%1 mislukt: %2").arg(FHBriefnrsOperatie, uitkomst.fout));
        return uitkomst;
    }
    // Only 200 counts as success. A 500, for example, gives fout "HTTP-status 500" and keeps its
    // body in antwoord.
    uitkomst.gelukt = post.status == 200;
    if (!uitkomst.gelukt) {
        uitkomst.fout = QStringLiteral("HTTP-status %1").arg(post.status);
        Log::warning(LogChannel::DeliveryNote, QStringLiteral("%1: %2").arg(FHBriefnrsOperatie, uitkomst.fout));
    }
    return uitkomst;
}

} // namespace deliverynotes
