// Auction days from the working week and the auction calendar; the site
// choices per auction.
#include "core/auctions/veildagen.h"

#include "core/helpers/datumtijd.h"
#include "core/database/dm.h"
#include "core/helpers/utype.h"
#include "core/settings/instellingen.h"
#include "platform/actions/dialogs.h"
#include "platform/system/logging.h"
#include "platform/database/sqlopdracht.h"

#include <QLocale>

namespace core {

namespace {

// Far more holidays in a row than any real calendar holds.
constexpr int maximaalFeestdagenAchterElkaar = 366;

bool isWeekend(const QDate &datum)
{
    return datum.dayOfWeek() == Qt::Saturday || datum.dayOfWeek() == Qt::Sunday;
}

// Friday gives Monday, Saturday Monday, any other day the next day.
QDate volgendeWerkdag(const QDate &datum)
{
    // The result is never a Saturday or Sunday: Thursday gives Friday, and Sunday falls under the
    // default and gives Monday. An invalid date stays invalid.
    switch (datum.dayOfWeek()) {
    case Qt::Friday: return datum.addDays(3);
    case Qt::Saturday: return datum.addDays(2);
    default: return datum.addDays(1);
    }
}

// The calendar's description of the day; empty for an auction day.
QString feestdag(const QSqlDatabase &db, const QDate &dag)
{
    // An invalid date counts as a day without a holiday, so Get_VolgendeVeildag hands it straight
    // back instead of searching.
    if (!dag.isValid())
        return {};
    // The description itself is the marker: a day whose OMSCHRIJVING is empty reads the same as a
    // day without a row.
    return platform::leesWaarde(db, QStringLiteral("select OMSCHRIJVING from VEILKALENDER where DAG = ? "), {dag}).toString();
}

VestigingKeuze keuze(const char *tekst, TVestiging vestiging)
{
    return {QString::fromUtf8(tekst), VestigingToVeilingnummer(vestiging)};
}

} // namespace

QDate Get_Leverdatum(TDM &dm, bool toepassen, const QDate &datum)
{
    // Only the exact letter "V" moves the date; a Friday then becomes Monday, even when the
    // calendar names that Monday a holiday.
    if (toepassen && dm.instellingen().leverdatum() == QStringLiteral("V"))
        return volgendeWerkdag(datum);
    return datum;
}

QDate Get_VolgendeVeildag(const QSqlDatabase &db, platform::Dialogs *waarschuwing, const QDate &datum)
{
    const QDate eerste = volgendeWerkdag(datum);
    QString feestdagen = feestdag(db, eerste);
    if (feestdagen.isEmpty())
        return eerste;
    QDate kandidaat = eerste;
    // Steps one calendar day at a time from the first working day. With datum a Thursday and
    // Friday a holiday, Saturday and Sunday are passed over and Monday is returned if the calendar
    // has no text for it. Weekend days count towards the limit too.
    for (int dagen = 1;; ++dagen) {
        if (dagen > maximaalFeestdagenAchterElkaar) {
            platform::Log::error(platform::LogChannel::General,
                                 QStringLiteral("Veilkalender: geen veildag binnen %1 dagen na %2; %3 aangehouden")
                                     .arg(maximaalFeestdagenAchterElkaar)
                                     .arg(DatumToStr(datum), DatumToStr(eerste)));
            // Giving up returns the first working day although the calendar names it a holiday,
            // and shows no warning dialog.
            return eerste;
        }
        kandidaat = kandidaat.addDays(1);
        // Weekend days are skipped before the query, so a holiday that falls on one is not named
        // in the warning.
        if (isWeekend(kandidaat))
            continue;
        const QString omschrijving = feestdag(db, kandidaat);
        if (omschrijving.isEmpty())
            break;
        // One entry per holiday passed, so two days with the same description are named twice.
        feestdagen += QLatin1Char(',') + omschrijving;
    }
    // Reached only when the date has moved; without a dialog the moved date is still returned,
    // just untold.
    if (waarschuwing)
        waarschuwing->warning(
            QStringLiteral("De eerstvolgende veildag valt op een feestdag ( ") + feestdagen
            + QStringLiteral("). De veildatum wordt aangepast naar ") + QLocale().toString(kandidaat, QLocale::ShortFormat)
            + QStringLiteral(". Corrigeer de veildatum handmatig als er op deze dag tóch geveild wordt op deze vestiging !"));
    return kandidaat;
}

VestigingKeuzes VestigingenFH(TDM &dm)
{
    // The order of this table is the order of the returned list; the first field is the name of
    // the setting that switches the site on.
    const std::pair<const char *, VestigingKeuze> sites[] = {
        {"VES_BW", keuze("Bleiswijk", TVestiging::vesBleiswijk)},
        {"VES_NW", keuze("Naaldwijk", TVestiging::vesNaaldwijk)},
        {"VES_RBG", keuze("Rijnsburg", TVestiging::vesRijnsburg)},
        {"VES_EEL", keuze("Eelde", TVestiging::vesEelde)},
        {"VES_RM", keuze("Rhein-Maas", TVestiging::vesRheinMaas)},
    };
    VestigingKeuzes keuzes;
    for (const auto &[vlag, site] : sites) {
        if (dm.instellingen().jaVan(vlag))
            keuzes.append(site);
    }
    return keuzes;
}

VestigingKeuzes VestigingenFHEnAalsmeer(TDM &dm)
{
    // Appends to the fresh list that VestigingenFH returns, so Aalsmeer is offered even when every
    // switch is off.
    return VestigingenFH(dm) << VestigingVBA();
}

VestigingKeuzes VestigingVBA()
{
    return {keuze("Aalsmeer", TVestiging::vesAalsmeer)};
}

VestigingKeuzes VestigingPlantion()
{
    return {keuze("Ede", TVestiging::vesEde)};
}

VestigingKeuzes VestigingAi2()
{
    return {keuze("Ai2", TVestiging::vesAi2)};
}

} // namespace core
