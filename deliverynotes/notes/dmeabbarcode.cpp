// The barcode the next letter of an auction gets, kept per auction in the
// settings row. Every workstation draws from the same counters, so they are
// read and written in the database itself, never in the row read at start.
#include "deliverynotes/notes/dmeabbarcode.h"

#include "core/auctions/briefnummers.h"
#include "core/database/dm.h"
#include "core/helpers/tekst.h"
#include "deliverynotes/notes/dmeab.h"
#include "core/settings/instellingen.h"
#include "platform/actions/abort.h"
#include "platform/actions/dialogs.h"
#include "platform/database/sqlopdracht.h"

#include <QSqlRecord>

#include <optional>

namespace deliverynotes {

using core::TVeiling;

namespace {

platform::Field &instelling(core::TDM &dm, const char *kolom)
{
    return dm.cdsAlginst->fieldByName(QString::fromLatin1(kolom));
}

struct BarcodeInstelling {
    const char *kolom;
    const char *a4Kolom; // nullptr: always checked
    const char *naam;    // in the messages
};

// Where an auction keeps the code its next letter gets.
std::optional<BarcodeInstelling> barcodeInstelling(TVeiling veiling)
{
    switch (veiling) {
    case TVeiling::Aalsmeer: return BarcodeInstelling{"LAATSTEBA3", "VBA_A4", "VBA A4"};
    case TVeiling::Plantion: return BarcodeInstelling{"LAATSTEBARKODE_PLANTION", "PLANTION_A4", "Plantion A4"};
    case TVeiling::Ai2: return BarcodeInstelling{"LAATSTEBA_AI2", nullptr, "Ai2"};
    case TVeiling::FloraHolland: return BarcodeInstelling{"FHBARKODE", nullptr, nullptr};
    case TVeiling::Onbepaald: break;
    }
    return std::nullopt;
}

// The input box for an auction's first letter code. A first-run database
// has no Plantion code yet: without one a letter would carry the grower
// number only and no note could be made of it. Asked once, as for
// FloraHolland.
Invoervraag eersteBarkodeVraag(TVeiling veiling)
{
    if (veiling == TVeiling::Plantion)
        return {QStringLiteral("Eerstvolgende Barcode voor Plantion:"),
                QStringLiteral("Typ het eerstvolgende briefnummer van Plantion (6 cijfers):"), QStringLiteral("000001")};
    return {QStringLiteral("Eerstvolgende Barcode voor FloraHolland:"),
            QStringLiteral("Typ de barcode van de eerste (bovenste) aanvoerbrief van uw stapel FloraHolland-brieven:"),
            QStringLiteral("00000A")};
}

// Letter numbers the auction hands out only go up: a lower one was used
// before. The refusal of `code` over the stored `opgeslagen`, if refused.
std::optional<QString> ophoogWeigering(core::TDM &dm, const BarcodeInstelling &doel, const QString &code, const QString &opgeslagen)
{
    const bool alleenOphogen = doel.naam && (!doel.a4Kolom || instelling(dm, doel.a4Kolom).asString().trimmed() == QStringLiteral("J"));
    if (!alleenOphogen)
        return std::nullopt;
    const QString naam = QString::fromLatin1(doel.naam);
    // The very first number of an auction has nothing to be higher than.
    if (!core::IsNumeriek(code.trimmed()) || (!opgeslagen.isEmpty() && !core::IsNumeriek(opgeslagen)))
        return naam + QStringLiteral(" Briefnummer niet bewaard. Controleer het Briefnummer (!)");
    if (!opgeslagen.isEmpty() && code.trimmed().toLongLong() <= opgeslagen.toLongLong())
        return naam + QStringLiteral(" Briefnummers kunnen alleen opgehoogd worden. Controleer het Briefnummer (!)");
    return std::nullopt;
}

} // namespace

EABBarcodes::EABBarcodes(core::TDM &dm, TDM_EAB &nota)
    : m_dm(dm)
    , m_nota(nota)
{
}

QString EABBarcodes::teller(const char *kolom) const
{
    return platform::leesWaarde(m_dm.sqlConn(), QStringLiteral("select %1 from ALGINST").arg(QLatin1String(kolom))).toString().trimmed();
}

bool EABBarcodes::tellerVerzetten(const QString &kolom, const QString &van, const QString &naar)
{
    // An empty counter is bound as NULL: compared as the empty text it is.
    const QString sql = QStringLiteral("update ALGINST set %1 = ? where coalesce(trim(%1), '') = coalesce(cast(? as varchar(40)), '')");
    const bool verzet = platform::voerUit(m_dm.sqlConn(), sql.arg(kolom), {naar, van.trimmed()}) > 0;
    if (verzet)
        instellingenVolgen();
    return verzet;
}

void EABBarcodes::instellingenVolgen()
{
    // The settings row this workstation shows follows, unless the grower is
    // changing it right now.
    if (!m_dm.cdsAlginst->editing())
        m_dm.InstellingenVerversen();
}

QString EABBarcodes::EerstvolgendeBarkode(platform::Dialogs &dlg, bool a4)
{
    return EerstvolgendeBarkodeVanVeiling(dlg, m_nota.soorten().GetVeiling(), a4);
}

QString EABBarcodes::EerstvolgendeBarkodeVanVeiling(platform::Dialogs &dlg, TVeiling veiling, bool a4)
{
    if (!m_nota.cdsEAB->active())
        return {};
    const int eab = m_nota.HuidigeEAB();
    const auto gecontroleerd = [&](const char *kolom, void (*controleer)(const QSqlDatabase &, platform::Dialogs &, int, int)) {
        const QString code = teller(kolom);
        if (a4 && core::IsNumeriek(code))
            controleer(m_dm.sqlConn(), dlg, eab, code.toInt());
        return code;
    };
    switch (veiling) {
    case TVeiling::Aalsmeer:
        return gecontroleerd("LAATSTEBA3", core::ControleerVBABriefnummer);
    case TVeiling::Plantion:
        if (!teller("LAATSTEBARKODE_PLANTION").isEmpty())
            return gecontroleerd("LAATSTEBARKODE_PLANTION", core::ControleerPlantionBriefnummer);
        return eersteBarkodeVragen(dlg, veiling);
    case TVeiling::Ai2:
        return gecontroleerd("LAATSTEBA_AI2", core::ControleerAi2Briefnummer);
    case TVeiling::FloraHolland: {
        if (a4) {
            const core::Briefcode volgende = core::Get_VolgendeFHBarcode(m_dm.sqlConn(), eab, {}, true, true, 0);
            if (volgende.reden)
                platform::toon(*volgende.reden, dlg);
            return volgende.code;
        }
        const QString code = teller("FHBARKODE");
        return code.isEmpty() ? eersteBarkodeVragen(dlg, veiling) : code;
    }
    case TVeiling::Onbepaald:
        break;
    }
    // Without an auction there is no counter: the note's letters would go
    // without a code, and every later step would say so again.
    platform::stopMetMelding(QStringLiteral("VEILING ONBEPAALD BIJ BEPALING VAN BARCODE"));
}

EABBarcodes::BriefVoorbereiding EABBarcodes::BrievenVoorbereiden(platform::Dialogs &dlg, TVeiling veiling)
{
    const std::optional<bool> a4Keuze = core::A4Printen(m_dm, veiling);
    if (!a4Keuze)
        dlg.warning(core::A4OnbepaaldMelding());
    const bool a4 = a4Keuze.value_or(false);
    return {a4, EersteBarkodeNodig(veiling, a4)};
}

std::optional<Invoervraag> EABBarcodes::EersteBarkodeNodig(TVeiling veiling, bool a4) const
{
    // FloraHolland's A4 letters draw from the stock instead.
    const bool leeg = (veiling == TVeiling::Plantion && teller("LAATSTEBARKODE_PLANTION").isEmpty())
                      || (veiling == TVeiling::FloraHolland && !a4 && teller("FHBARKODE").isEmpty());
    if (!leeg)
        return std::nullopt;
    return eersteBarkodeVraag(veiling);
}

QString EABBarcodes::eersteBarkodeVragen(platform::Dialogs &dlg, TVeiling veiling)
{
    const Invoervraag vraag = eersteBarkodeVraag(veiling);
    return EersteBarkodeZetten(veiling, dlg.inputText(vraag.titel, vraag.vraag, vraag.standaard));
}

QString EABBarcodes::EersteBarkodeZetten(TVeiling veiling, const std::optional<QString> &antwoord)
{
    if (veiling == TVeiling::Plantion) {
        if (!antwoord || antwoord->trimmed().isEmpty())
            platform::stopMetMelding(QStringLiteral("Er is geen eerstvolgende barcode voor Plantion ingevuld. Vul deze in bij "
                                                    "Algemene instellingen, Print-instellingen, Plantion, \"Barkode\"."));
        const QString eerste = antwoord->trimmed();
        core::ControleerBriefcode(eerste, TVeiling::Plantion);
        return eersteTeller("LAATSTEBARKODE_PLANTION", eerste);
    }
    if (!antwoord || antwoord->trimmed().isEmpty())
        platform::abortSilently(QStringLiteral("geen eerstvolgende barcode voor FloraHolland"));
    return eersteTeller("FHBARKODE", antwoord->trimmed().toUpper());
}

QString EABBarcodes::eersteTeller(const char *kolom, const QString &eerste)
{
    // Only over a counter still empty: another workstation that set it while
    // the grower typed may have drawn from it already.
    if (tellerVerzetten(QString::fromLatin1(kolom), QString(), eerste))
        return eerste;
    return teller(kolom);
}

void EABBarcodes::Set_BarcodeInDB(platform::Dialogs &dlg, const QString &code)
{
    const std::optional<BarcodeInstelling> gevonden = barcodeInstelling(m_nota.soorten().GetVeiling());
    if (!gevonden) {
        dlg.showMessage(QStringLiteral("Veiling onbepaald. procedure Set_BarcodeInDB"));
        return;
    }
    const BarcodeInstelling doel = *gevonden;
    // The counter is never emptied: the next letter would have no code.
    if (code.trimmed().isEmpty()) {
        dlg.showMessage(QStringLiteral("Briefnummer niet bewaard. Controleer het Briefnummer (!)"));
        return;
    }
    const QString opgeslagen = teller(doel.kolom);
    if (const std::optional<QString> weigering = ophoogWeigering(m_dm, doel, code, opgeslagen)) {
        dlg.showMessage(*weigering);
        return;
    }
    // Written over the value checked only: a counter another workstation
    // moved meanwhile holds codes already on its note's letters.
    if (!tellerVerzetten(QString::fromLatin1(doel.kolom), opgeslagen, code))
        dlg.showMessage(platform::GelijktijdigGewijzigd::melding());
}

void EABBarcodes::BarcodesInnemen(platform::Dialogs &dlg, int eab, bool a4)
{
    const TVeiling veiling = m_nota.soorten().GetVeiling();
    const std::optional<BarcodeInstelling> doelTeller = barcodeInstelling(veiling);
    QStringList codes;
    for (const QSqlRecord &brief : platform::leesRijen(m_dm.sqlConn(), QStringLiteral("select trim(BARCODE) from BRIEVEN where EAB = ? and "
                                                                                      "coalesce(trim(BARCODE), '') <> '' order by NUMMER"),
                                                       {eab}))
        codes << brief.value(0).toString();
    if (!doelTeller || codes.isEmpty())
        return;
    // The counter still stands on one of the note's codes: it moves past the
    // note. A counter elsewhere was moved on already, or set by the grower.
    if (codes.contains(teller(doelTeller->kolom))) {
        const core::Briefcode volgende = core::Get_VolgendeBarcode(m_dm.sqlConn(), dlg, eab, veiling, codes.last(), a4, true, 0);
        if (volgende.reden)
            platform::toon(*volgende.reden, dlg);
        Set_BarcodeInDB(dlg, volgende.code);
    }
}

std::optional<EABBarcodes::Reservering> EABBarcodes::TrekkenEnReserveren(platform::Dialogs &dlg, bool a4,
                                                                         const std::function<QStringList()> &trekken)
{
    const TVeiling veiling = m_nota.soorten().GetVeiling();
    const std::optional<BarcodeInstelling> doel = barcodeInstelling(veiling);
    if (!doel) {
        trekken();
        return std::nullopt;
    }
    // Another workstation that takes the counter (or a stock number) between
    // this draw and its reservation sends the draw round again; a few rounds
    // in a row mean the counter is too busy to draw from right now.
    const bool voorraad = veiling == TVeiling::FloraHolland && a4;
    for (int poging = 1; poging <= 3; ++poging) {
        if (voorraad) {
            const int nota = m_nota.HuidigeEAB();
            if (voorraadReserveren(nota, trekken()))
                return Reservering{{}, {}, {}, nota};
            continue;
        }
        const QString gelezen = teller(doel->kolom);
        const QStringList codes = trekken();
        if (!gelezen.isEmpty() && codes.contains(gelezen)) {
            const core::Briefcode volgende = core::Get_VolgendeBarcode(m_dm.sqlConn(), dlg, m_nota.HuidigeEAB(), veiling, codes.last(), a4, true, 0);
            if (volgende.reden)
                platform::toon(*volgende.reden, dlg);
            if (ophoogWeigering(m_dm, *doel, volgende.code, gelezen)) {
                // The counter may not go there: it stays on the note's codes,
                // and making the note tells the refusal, as it always did.
                if (teller(doel->kolom) == gelezen)
                    return std::nullopt;
            } else if (!volgende.code.trimmed().isEmpty() && tellerVerzetten(QString::fromLatin1(doel->kolom), gelezen, volgende.code)) {
                return Reservering{QString::fromLatin1(doel->kolom), gelezen, volgende.code};
            }
        } else if (teller(doel->kolom) == gelezen) {
            // The note took no code from the counter: codes of its own, or a new stack's.
            return std::nullopt;
        }
    }
    platform::stopMetWaarschuwing(platform::GelijktijdigGewijzigd::melding());
}

bool EABBarcodes::voorraadReserveren(int nota, const QStringList &codes)
{
    platform::SqlOpdracht reserveren(m_dm.sqlConn(), QStringLiteral("update BRIEFNUMMERS set EAB = ? where BRIEFNR = ? and "
                                                                     "(GEBRUIKT = 'N' or GEBRUIKT is null) and (EAB is null or EAB = ?)"));
    for (const QString &code : codes) {
        if (reserveren.voerUit({nota, code.trimmed(), nota}) == 0
            && platform::leesWaarde(m_dm.sqlConn(), QStringLiteral("select count(*) from BRIEFNUMMERS where BRIEFNR = ?"), {code.trimmed()}).toInt() > 0)
            return false;
    }
    // A note printed with fewer letters than before holds no more numbers
    // than it now carries.
    platform::SqlOpdracht vrijgeven(m_dm.sqlConn(), QStringLiteral("update BRIEFNUMMERS set EAB = null where BRIEFNR = ? and EAB = ? and "
                                                                   "(GEBRUIKT = 'N' or GEBRUIKT is null)"));
    for (const QSqlRecord &rij : platform::leesRijen(m_dm.sqlConn(), QStringLiteral("select BRIEFNR from BRIEFNUMMERS where EAB = ? and "
                                                                                    "(GEBRUIKT = 'N' or GEBRUIKT is null)"),
                                                     {nota}))
        if (!codes.contains(rij.value(0).toString().trimmed()))
            vrijgeven.voerUit({rij.value(0), nota});
    return true;
}

void EABBarcodes::Teruggeven(const Reservering &reservering)
{
    if (reservering.voorraadNota) {
        platform::voerUit(m_dm.sqlConn(), QStringLiteral("update BRIEFNUMMERS set EAB = null where EAB = ? and (GEBRUIKT = 'N' or GEBRUIKT is null)"),
                          {reservering.voorraadNota});
        return;
    }
    tellerVerzetten(reservering.kolom, reservering.volgende, reservering.gelezen);
}

} // namespace deliverynotes
