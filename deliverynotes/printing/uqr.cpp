// Reading a letter's QR values from the delivery-note module.
#include "deliverynotes/printing/uqr.h"
#include "imagebank/storage/aanvoerbriefbeelden.h"

#include "core/database/dm.h"
#include "core/auctions/vestiginggln.h"
#include "deliverynotes/notes/dmeab.h"
#include "deliverynotes/notes/eabsoort.h"
#include "platform/actions/abort.h"
#include "platform/reports/barcode.h"
#include "platform/actions/dialogs.h"
#include "platform/system/logging.h"

#include <algorithm>

namespace deliverynotes {

using core::TVestiging;
using platform::Dataset;

namespace {

// 912 and 913: on a sample-first note the follow-lot and collective letters
// refer to the collective letter and, at the first three sites, to the
// sample-lot letter; every other letter refers to the note's first barcode.
void referenties(TDM_EAB &m, int briefsoort, QRBrief &brief)
{
    // Both parts must hold: a follow-lot letter on a note without the sample-first arrangement
    // still refers to the first barcode.
    const bool verwijst = m.soorten().IsMonsterkarVoorKlok()
                          && (EABKarren::IsVolgpartijBriefsoort(briefsoort) || briefsoort == core::BRIEFSOORT_MONSTER_VBA_VV);
    if (!verwijst) {
        brief.referentie = m.cdsEAB->text("EERSTE_BARCODE");
        return;
    }
    brief.referentie = m.karren().GetVerzamelbriefBarcode(-1);
    const TVestiging ves = m.soorten().GetEindvestiging();
    // For the other sites monsterbrief stays empty, which leaves element 913 out of the payload.
    if (ves == TVestiging::vesRijnsburg || ves == TVestiging::vesEelde || ves == TVestiging::vesNaaldwijk)
        brief.monsterbrief = m.karren().GetMonsterbriefBarcode(-1);
}

// Reads the lot on which cdsPartijen stands and does not move that dataset, because MaakQRTekst is
// looping over it. The image and sort-code datasets are repositioned for each lot.
QRPartij partijVan(platform::Dialogs &dlg, TDM_EAB &m, int briefsoort, bool grotePartij, int karVanBrief)
{
    Dataset *p = m.cdsPartijen;
    QRPartij partij;
    partij.volgletter = p->text("VOLGLETTER");
    partij.productcode = p->text("PRODUCTCODE");
    partij.fustCode = p->text("FUST_CODE");
    partij.fustInhoud = p->text("FUST_INHOUD");
    // The count has three sources. The sample letter states the containers of the first follow-lot
    // trolley, a letter of a large lot those on its own trolley, and any other letter the count of
    // the lot row itself.
    if (briefsoort == core::BRIEFSOORT_MONSTER_VBA_VV)
        partij.aantalFusten = QString::number(m.karren().FustenEersteVolgpartijkar());
    else if (grotePartij)
        partij.aantalFusten = QString::number(m.karren().GetAantalFustenVanKar(karVanBrief));
    else
        partij.aantalFusten = p->text("FUST_AANTAL");
    partij.prijsDoordraai = p->fieldByName(QStringLiteral("PRIJS_KLOK_DOORDRAAI")).asFloat();
    partij.prijsVoorverkoop = p->fieldByName(QStringLiteral("PRIJS_KLOK_VOORVERKOOP")).asFloat();
    partij.servicecode = p->text("SERVICECODE");
    partij.plantenpaspoort = p->text("PLANTENPASPOORT");

    m.FilterPartijBeelden();
    const QString beeldcode = m.cdsPartij_Beelden->isEmpty() ? QString() : m.cdsPartij_Beelden->text("BEELDCODE");
    if (!beeldcode.trimmed().isEmpty()) {
        // The limit applies to account number and photo code together: 13 + 13 = 26 characters
        // fits, 27 does not. A code that is too long only gives a warning; fotocode stays empty
        // and the letter is made without element 918.
        const QString code = (m.beeldbank().Get_BeeldbankAccountEAN(m.naw().GetBeeldbankAccount()) + beeldcode).trimmed();
        if (code.size() <= MaxQRFotocodeLengte)
            partij.fotocode = code;
        else
            dlg.warning(QStringLiteral("Fotocode te lang (max 26 posities toegestaan). De code wordt NIET meegzonden "));
    }

    partij.kk1 = p->text("KK1");
    partij.kk2 = p->text("KK2");
    partij.pos1 = p->text("POS1");
    partij.pos2 = p->text("POS2");
    partij.pos3 = p->text("POS3");
    const QString kwaliteit = p->text("KWALITEIT");
    // The quality pair exists only for clock notes of Aalsmeer, and a quality of NVT counts as
    // none. Elsewhere kwaliteitPaar stays empty and the group keeps all five places for sort
    // codes.
    if (m.soorten().GetVeiling() == core::TVeiling::Aalsmeer && m.soorten().IsKlok() && !kwaliteit.isEmpty()
        && kwaliteit != QLatin1String("NVT"))
        partij.kwaliteitPaar = KwaliteitPaar(kwaliteit);
    // Unfilled SK fields are added too; Groep drops pairs with a blank value, so they take no
    // place in a group.
    for (int i = 1; i <= 4; ++i)
        partij.sorteerkoden.append({p->fieldByName(QStringLiteral("SK%1").arg(i)).asString(),
                                    p->fieldByName(QStringLiteral("SK%1_WAARDE").arg(i)).asString()});
    Dataset *extra = m.cdsPartij_Sorteerkoden;
    // Limits the extra sort codes to the current lot. The filter remains set on return, so other
    // readers of this dataset must set their own.
    extra->setFilter(QStringLiteral("PARTIJ=") + QString::number(p->integer("NUMMER")));
    extra->setFiltered(true);
    for (extra->first(); !extra->eof(); extra->next())
        partij.sorteerkoden.append({extra->text("SORTEERKODE"), extra->text("WAARDE")});
    return partij;
}

} // namespace

// Checks the note, the letter and the site first, then fills a QRBrief with the values of the
// note, the trolley and the lots, and leaves the layout to MaakQRTekstUit. The code after each
// check relies on stopMetMelding not returning.
QString MaakQRTekst(platform::Dialogs &dlg, TDM_EAB &m, int eab, int briefNummer, int positie)
{
    if (m.HuidigeEAB() != eab)
        platform::stopMetMelding(QStringLiteral("EAB staat niet goed"));
    // The locate also positions cdsBrieven: BRIEFSOORT and BARCODE below are read from the row it
    // finds.
    if (!m.cdsBrieven->locate(QStringLiteral("NUMMER"), briefNummer))
        platform::stopMetMelding(QStringLiteral("Brief niet gevonden ") + QString::number(eab));
    const TVestiging vestiging = m.soorten().GetEindvestiging();
    const QString locatie = core::Get_VestigingGLN_QR(vestiging);
    if (locatie.isEmpty())
        platform::stopMetMelding(QStringLiteral("Vestiging niet geschikt voor QR-code!") + core::VestigingToString(vestiging));

    Dataset *e = m.cdsEAB;
    Dataset *kar = m.cdsKarren;
    const int briefsoort = m.cdsBrieven->integer("BRIEFSOORT");
    const int karVanBrief = m.karren().GetKarVanBrief(briefNummer);
    const bool grotePartij = m.soorten().IsGrotePartij();
    const bool monsterkar = kar->text("SOORT").toUpper() == QLatin1String("M");

    QRBrief brief;
    brief.plantion = m.soorten().GetVeiling() == core::TVeiling::Plantion;
    brief.barcode = m.cdsBrieven->text("BARCODE");
    brief.berichttype = e->text("BERICHTTYPE");
    brief.kwekernummer = e->text("KWEKERNUMMER");
    brief.locatieQR = locatie;
    brief.positie = positie;
    referenties(m, briefsoort, brief);
    // This value belongs to the whole letter but is stored per lot, so the first lot supplies it.
    // Without lots it becomes 0, and element 921 is left out.
    m.cdsPartijen->first();
    brief.fustVerrekening = m.cdsPartijen->isEmpty() ? 0 : m.cdsPartijen->integer("FUSTVERREKENING_VERKOPERNUMMER");
    brief.opstelblok = e->text("OPSTELBLOK");
    brief.veildatum = e->fieldByName(QStringLiteral("VEILDATUM")).asDateTime().date();

    // A letter on a sample trolley takes that trolley's own means of transport, except the
    // BRIEFSOORT_MONSTER_VBA_VV letter, which states that of the note, just as its plates and
    // containers come from the follow-lot trolley.
    if (briefsoort == core::BRIEFSOORT_MONSTER_VBA_VV || !monsterkar)
        brief.transportcode = core::TransportmiddelToCode(m.soorten().GetTransportmiddel());
    else
        brief.transportcode = core::TransportmiddelToCode(m.soorten().GetTransportmiddelMonsterkar());

    // Otherwise only the letter at position 1 states the plates, so a trolley with several letters
    // gives them once. When neither case applies platen stays unset and element 923 is absent.
    if (briefsoort == core::BRIEFSOORT_MONSTER_VBA_VV)
        brief.platen = m.karren().AantalPlatenEersteVolgpartijkar();
    else if (kar->integer("AANTALPLATEN") > 0 && positie == 1)
        brief.platen = kar->integer("AANTALPLATEN");

    // The sample-first test comes before the large-lot test, so a note that is both follows the
    // first branch. For a note that is neither, karren stays unset and element 924 is absent.
    if (m.soorten().IsMonsterkarVoorKlok()) {
        if (briefsoort == core::BRIEFSOORT_MONSTER_VBA_VV || EABKarren::IsVolgpartijBriefsoort(briefsoort))
            brief.karren = m.karren().AantalKarrenZonderMonsterkar();
        else
            brief.karren = m.karren().AantalMonsterkarren();
    } else if (grotePartij) {
        brief.karren = m.karren().AantalKarrenZonderMonsterkar();
    }

    const QString barcode = brief.barcode;
    // A large lot puts every lot row on each of its letters; otherwise a letter carries only the
    // rows whose BARCODE_IN_GRID equals its own barcode.
    for (m.cdsPartijen->first(); !m.cdsPartijen->eof(); m.cdsPartijen->next())
        if (grotePartij || m.cdsPartijen->text("BARCODE_IN_GRID") == barcode)
            brief.partijen << partijVan(dlg, m, briefsoort, grotePartij, karVanBrief);
    m.cdsPartijen->first();

    // A refused sort-code pair is shown to the user but does not stop the run: the payload is made
    // without that pair.
    return MaakQRTekstUit(brief, [&dlg](const QString &code, const QString &waarde) {
        dlg.showMessage(
            QStringLiteral("Let Op ! Sorteerkenmerk heeft afwijkende lengte (moet 3 zijn) ! ( %1 : %2) ").arg(code, waarde));
    });
}

void TekenQRCode(platform::Dialogs &dlg, QImage &beeld, TDM_EAB &module, int eab, int brief, int positie)
{
    const QString tekst = MaakQRTekst(dlg, module, eab, brief, positie);
    // The code holds Latin-1; another character would silently become "?".
    // The grower is told the whole character (an emoji is two UTF-16 units).
    const QList<uint> tekens = tekst.toUcs4();
    // Compares whole code points: é (0xE9) passes, the euro sign (0x20AC) stops the run. This must
    // come before toLatin1 below, which reports no loss.
    const auto vreemd = std::find_if(tekens.begin(), tekens.end(), [](uint c) { return c > 0xFF; });
    if (vreemd != tekens.end()) {
        const char32_t teken = *vreemd;
        platform::stopMetFout(QStringLiteral("QR-code kan niet gemaakt worden: het teken \"%1\" past niet in de QR-code. "
                                             "Pas de gegevens aan.")
                                  .arg(QString::fromUcs4(&teken, 1)));
    }
    const platform::BarcodeSymbool symbool = platform::CodeerBarcode(platform::BarcodeSoort::QR, tekst.toLatin1());
    if (!symbool.ok()) {
        // The log receives the heading and the text of the error, the user only the text.
        platform::Log::error(platform::LogChannel::DeliveryNote, symbool.fout.kop + QStringLiteral(": ") + symbool.fout.tekst);
        platform::stopMetFout(symbool.fout.tekst);
    }
    // The width of the picture passed in sets the size of the drawing, so the caller must create
    // it at the wanted size; its old content is replaced.
    beeld = platform::TekenMatrix(symbool, beeld.width());
}

} // namespace deliverynotes
