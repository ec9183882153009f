// The update check (see updatecheck.h).
#include "core/maintenance/updatecheck.h"

#include "core/settings/datafolders.h"
#include "core/helpers/tekst.h"
#include "platform/actions/dialogs.h"
#include "platform/system/logging.h"

#include <QFile>
#include <QSettings>

#include <optional>

namespace core {

using platform::Log;
using platform::LogChannel;

namespace {

// Fetches the version file to a local copy, reads and deletes that copy, compares its release date
// and build with the running program's, and announces a newer version in the window. The helpers
// read fixed columns and report bad content through faal, which logs and throws.
// ControleerOpUpdate runs the steps in order and fills the caller's result as it goes, so a later
// failure keeps what was already read.
const QString kVersieBestand = QStringLiteral("QXVersieBeheer.txt");
const QString kLokaleKopie = QStringLiteral("QXversie.txt");
const QString kGeenVerbinding = QStringLiteral(
    "Kan geen verbinding maken met de Tulvermark Server. Controleer uw internetverbinding en/of probeer het later nog eens");

// Does not return, so callers can use the checked value right after the test that guards this
// call.
[[noreturn]] void faal(const QString &tekst)
{
    Log::error(LogChannel::Ftp, tekst);
    throw UpdateCheckFout(tekst.toStdString());
}

// The text at positions van..tot (from 1) of line `nummer` (from 1); shorter
// when the line ends earlier.
QString posities(const QStringList &regels, int nummer, int van, int tot)
{
    // Positions 41 to 44 become mid(40, 4). For a line that does not exist, value() gives an empty
    // string, so the result is empty too.
    return regels.value(nummer - 1).mid(van - 1, tot - van + 1);
}

int getal(const QStringList &regels, int nummer, int van, int tot)
{
    const QString tekst = posities(regels, nummer, van, tot).trimmed();
    // Tested before the conversion, because toInt() turns text that is no number into 0 without
    // notice.
    if (!IsNumeriek(tekst))
        faal(QStringLiteral("Versiebestand regel %1, posities %2-%3: \"%4\" is geen getal").arg(nummer).arg(van).arg(tot).arg(tekst));
    return tekst.toInt();
}

QDate geldigeDatum(int jaar, int maand, int dag, const QString &wat)
{
    const QDate datum(jaar, maand, dag);
    // QDate accepts impossible parts such as 2018-2-30 but is then invalid; stopping here keeps
    // such a date out of the comparisons.
    if (!datum.isValid())
        faal(QStringLiteral("%1: %2-%3-%4 is geen geldige datum").arg(wat).arg(jaar).arg(maand).arg(dag));
    return datum;
}

QString versieTekst(const QStringList &regels)
{
    return posities(regels, 1, 41, 60).trimmed();
}

QDate datumOpRegel(const QStringList &regels, int nummer)
{
    // With "2018-04-16" from position 41 this reads 2018, 04 and 16; the separators at 45 and 48
    // are skipped unchecked.
    return geldigeDatum(getal(regels, nummer, 41, 44), getal(regels, nummer, 46, 47), getal(regels, nummer, 49, 50),
                        QStringLiteral("Versiebestand regel %1").arg(nummer));
}

// The server that CHECK_VERSIE picks, or none.
std::optional<FtpVerzoek> updateServer(int checkVersie)
{
    if (checkVersie != 1 && checkVersie != 2)
        return std::nullopt;
    const QSettings instellingen(ProgrammaMap + QStringLiteral("Standaardinstellingen.ini"), QSettings::IniFormat);
    // The name of each setting is glued to this prefix, so the primary host is read from
    // "Update/PrimairHost".
    const QString sleutel = checkVersie == 1 ? QStringLiteral("Update/Primair") : QStringLiteral("Update/Alternatief");
    const auto waarde = [&](const char *naam) { return instellingen.value(sleutel + QString::fromLatin1(naam)).toString(); };
    FtpVerzoek verzoek;
    verzoek.host = waarde("Host");
    verzoek.poort = instellingen.value(sleutel + QStringLiteral("Poort"), 21).toInt();
    verzoek.gebruiker = waarde("Gebruiker");
    verzoek.wachtwoord = waarde("Wachtwoord");
    // The order is the path from the login folder down. An empty Map setting adds no level, since
    // the FTP address skips empty folder names.
    verzoek.mappen = {waarde("Map"), QStringLiteral("mediadb"), QStringLiteral("Downloads")};
    verzoek.bestand = kVersieBestand;
    return verzoek;
}

QStringList leesEnVerwijder(const QString &pad)
{
    QFile kopie(pad);
    QStringList regels;
    // When the copy cannot be opened the list stays empty, and the first number read from it then
    // ends the check with UpdateCheckFout.
    if (kopie.open(QIODevice::ReadOnly))
        regels = iniRegels(kopie.readAll());
    kopie.close();
    kopie.remove();
    return regels;
}

} // namespace

VersieBestand LeesVersieBestand(const QStringList &regels)
{
    VersieBestand bestand;
    bestand.versie = versieTekst(regels);
    bestand.releaseDatum = datumOpRegel(regels, 1);
    bestand.build = getal(regels, 1, 52, 54);
    bestand.mailDatum = datumOpRegel(regels, 2);
    return bestand;
}

bool IsNieuwereVersie(const VersieBestand &server, const TFileVersie &eigen)
{
    const QDate eigenDatum = geldigeDatum(eigen.Major, eigen.Minor, eigen.Release, QStringLiteral("Eigen releasedatum"));
    // Either condition is enough. Own version 2018.4.16.120 against a file with 16 April 2018 and
    // build 121 has equal dates, but 120 < 121 makes it newer.
    return server.releaseDatum > eigenDatum || eigen.Build < server.build;
}

void ControleerOpUpdate(UpdateResultaat &resultaat, const UpdateCheckInvoer &invoer, Updatevenster &venster,
                        platform::Dialogs &dialogs)
{
    const platform::LogScope scope(LogChannel::Ftp, "TDMAlg.UpdateCheck");
    // Reset before the first return, so a check that is skipped or stopped does not leave the
    // outcome of an earlier one.
    resultaat = {};
    std::optional<FtpVerzoek> server = updateServer(invoer.checkVersie);
    if (!server)
        return;
    server->tijdslimiet = invoer.tijdslimiet;

    const QString kopie = ProgrammaMap + kLokaleKopie;
    if (QFile::exists(kopie))
        QFile::remove(kopie);
    // The download refuses a target that already exists, so a copy that cannot be removed ends the
    // check here, with a warning and no exception.
    if (QFile::exists(kopie)) {
        Log::warning(LogChannel::Ftp, QStringLiteral("Update check gestopt: %1 kan niet worden verwijderd").arg(kopie));
        return;
    }

    const FtpResultaat download = DownloadFtpBestand(*server, kopie);
    if (download.status == FtpStatus::GeenVerbinding) {
        dialogs.showMessage(kGeenVerbinding);
        return;
    }
    if (download.status != FtpStatus::Gelukt)
        throw UpdateCheckFout(download.fout.toStdString()); // logged by the download

    // The version text counts as read before the numbers are checked.
    const QStringList regels = leesEnVerwijder(kopie);
    resultaat.LaatsteVersie = versieTekst(regels);
    const VersieBestand nieuwste = LeesVersieBestand(regels);
    // The user is shown the date of the mail; the release date only serves the comparison.
    resultaat.LaatsteVersieDatum = nieuwste.mailDatum;

    const bool nieuwer = IsNieuwereVersie(nieuwste, invoer.eigenVersie);
    const TFileVersie &eigen = invoer.eigenVersie;
    Log::info(LogChannel::Ftp,
              QStringLiteral("Nieuwste versie %1 (build %2, mail van %3), eigen versie %4: %5")
                  .arg(nieuwste.versie, QString::number(nieuwste.build), nieuwste.mailDatum.toString(Qt::ISODate),
                       QStringLiteral("%1.%2.%3.%4").arg(eigen.Major).arg(eigen.Minor).arg(eigen.Release).arg(eigen.Build),
                       nieuwer ? QStringLiteral("nieuwere versie beschikbaar") : QStringLiteral("actueel")));
    if (nieuwer)
        venster.ToonNieuweVersie(nieuwste.mailDatum);
}

} // namespace core
