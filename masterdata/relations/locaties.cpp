// Rules of the locations list (see locaties.h).
#include "masterdata/relations/locaties.h"

#include "core/database/dm.h"
#include "masterdata/codelists/dmvbn.h"
#include "platform/actions/abort.h"
#include "platform/system/logging.h"

#include <QSet>

namespace masterdata {

MasterLijstInhoud LocatiesLijst(core::TDM &dm)
{
    MasterLijstInhoud lijst;
    lijst.dataset = dm.cdsLocaties;
    lijst.sorteerVeld = QStringLiteral("OMSCHRIJV");
    lijst.kolommen = {{QStringLiteral("ZICHTBAAR"), QStringLiteral("Zichtbaar"), 65, true},
                      {QStringLiteral("EAN_CODE"), QStringLiteral("EAN Locatiecode"), 110},
                      {QStringLiteral("BEDRIJFSCODE"), QStringLiteral("EAN Bedrijfscode"), 110},
                      {QStringLiteral("OMSCHRIJV"), QStringLiteral("Omschrijving"), 220},
                      {QStringLiteral("FH_ADM_NR"), QStringLiteral("FloraHolland Adm.nr"), 120},
                      {QStringLiteral("ADRES"), QStringLiteral("Straat + nr"), 150},
                      {QStringLiteral("LANDCODE"), QStringLiteral("Landcode"), 65},
                      {QStringLiteral("POSTCODE"), QStringLiteral("Postcode"), 70},
                      {QStringLiteral("PLAATS"), QStringLiteral("Plaats"), 120},
                      {QStringLiteral("PLANTION_ADM_NR"), QStringLiteral("Plantion Adm. nr."), 105},
                      {QStringLiteral("VBA_ADM_NR"), QStringLiteral("VBA Adm.nr."), 85}};
    // The administration search covers FH_ADM_NR and VBA_ADM_NR; PLANTION_ADM_NR and BEDRIJFSCODE
    // are shown as columns but not searched.
    lijst.zoekvelden = {{QStringLiteral("Administratie nummer"), {QStringLiteral("FH_ADM_NR"), QStringLiteral("VBA_ADM_NR")}},
                        {QStringLiteral("Omschrijving"), {QStringLiteral("OMSCHRIJV")}},
                        {QStringLiteral("EAN-Code"), {QStringLiteral("EAN_CODE")}}};
    return lijst;
}

bool LocatieGemarkeerd(const platform::Dataset &locaties, int rij)
{
    // Looks at a view row by index and leaves the current record where it is. The mark is the
    // value "X" that OnbekendeLocatiesMarkeren puts in ZICHTBAAR.
    const platform::Field &zichtbaar = locaties.fieldByName(QStringLiteral("ZICHTBAAR"));
    return locaties.valueAt(rij, zichtbaar.index()).toString() == QLatin1String("X");
}

namespace {

// The LOCATIECODEs of the code list; empty when it cannot be read.
QSet<QString> VBNLocatiecodes(TDM_VBN *vbn)
{
    QSet<QString> codes;
    if (!vbn)
        return codes;
    // A failure to read is logged and ends as an empty set, which OnbekendeLocatiesMarkeren treats
    // like a missing code list: it stops before marking anything.
    try {
        vbn->relaties().AlleLocaties();
    } catch (const std::exception &e) {
        platform::Log::warning(platform::LogChannel::General, QStringLiteral("VBN-locaties niet te lezen: ") + QString::fromUtf8(e.what()));
        return codes;
    }
    platform::Dataset *lijst = vbn->cdsLocaties;
    if (!lijst->active())
        return codes;
    const int kolom = lijst->fieldByName(QStringLiteral("LOCATIECODE")).index();
    for (int rij = 0; rij < lijst->viewRowCount(); ++rij)
        codes.insert(lijst->valueAt(rij, kolom).toString().trimmed());
    return codes;
}

} // namespace

int LocatieToevoegenUitVBN(core::TDM &dm, platform::Dataset &locaties, const TDM_VBN &vbn)
{
    const platform::Dataset &vbnLocatie = *vbn.cdsLocaties;
    // Only the outer blanks are trimmed. An empty TOEVOEGING leaves two spaces between house
    // number and town.
    const QString adres = (vbnLocatie.text("LOCATIEOMSCHRIJVING") + u' ' + vbnLocatie.text("STRAATNAAM") + u' '
                           + vbnLocatie.text("HUISNUMMER") + u' ' + vbnLocatie.text("TOEVOEGING") + u' '
                           + vbnLocatie.text("PLAATSNAAM"))
                              .trimmed();
    // The name comes first, so the cut at 80 characters takes the end of the address, starting
    // with the town.
    return MasterRijInvoegen(dm, locaties,
                             {{QStringLiteral("OMSCHRIJV"), (vbnLocatie.text("LOCATIENAAM") + u' ' + adres).left(80)},
                              {QStringLiteral("EAN_CODE"), vbnLocatie.text("LOCATIECODE")},
                              {QStringLiteral("BEDRIJFSCODE"), vbnLocatie.text("BEDRIJFSCODE")}});
}

void OvereengekomenLocatieZetten(core::TDM &dm, platform::Dataset &locaties)
{
    // Replaces the EAN_CODE of the current row; the description and the other fields stay.
    dm.SetFieldValue(locaties.fieldByName(QStringLiteral("EAN_CODE")), OvereengekomenLocatieGLN, true);
}

QString LocatieVerwijderVraag(const platform::Dataset &locaties)
{
    // Names the current row by its key NUMMER, so it has to be built before that row is deleted.
    return QStringLiteral("Locatie ") + locaties.text("OMSCHRIJV") + QStringLiteral(" met nummer ")
           + locaties.text("NUMMER") + QStringLiteral(" verwijderen ?");
}

void GeselecteerdeLocatiesVerwijderen(platform::Dataset &locaties, const QList<int> &rijen)
{
    // View rows shift while deleting; the keys stay.
    const int nummerKolom = locaties.fieldByName(QStringLiteral("NUMMER")).index();
    QVariantList nummers;
    for (int rij : rijen)
        nummers << locaties.valueAt(rij, nummerKolom);
    platform::DisabledControls bevroren(locaties);
    // With view rows 2 and 3 chosen, deleting row 2 turns the old row 3 into row 2; by key both
    // are still found. A key that is no longer there is skipped.
    for (const QVariant &nummer : nummers)
        if (locaties.locate(QStringLiteral("NUMMER"), nummer))
            locaties.del();
}

LocatieMarkering OnbekendeLocatiesMarkeren(core::TDM &dm, platform::Dataset &locaties, TDM_VBN *vbn)
{
    // Read before anything is changed: against an empty set every location would count as unknown
    // and be marked for deletion.
    const QSet<QString> bekend = VBNLocatiecodes(vbn);
    if (bekend.isEmpty())
        platform::stopMetWaarschuwing(QStringLiteral(
            "De VBN-codelijsten zijn niet beschikbaar, daarom kunnen de locatiecodes niet worden gecontroleerd.\n"
            "Er zijn geen locaties verwijderd. Importeer eerst de VBN-codelijsten en probeer het daarna opnieuw."));

    if (!locaties.active())
        locaties.open();
    LocatieMarkering markering;
    // Must be noted before the filter is switched off below, as LocatiesOpschonenAfronden restores
    // the filter from it.
    markering.gefilterd = locaties.filtered();
    platform::DisabledControls bevroren(locaties);
    // Locations hidden by the filter have to be checked too. The filter is still off on return, so
    // the caller must finish with LocatiesOpschonenAfronden, also when nothing is to be deleted.
    locaties.setFiltered(false);
    for (locaties.first(); !locaties.eof(); locaties.next()) {
        // A location without an EAN_CODE is marked as well, unless the code list itself contains
        // an empty code.
        if (bekend.contains(locaties.trimmedText("EAN_CODE")))
            continue;
        // The mark overwrites the value ZICHTBAAR had; the result keeps only the number of marked
        // rows, not their former values.
        dm.SetFieldValue(locaties.fieldByName(QStringLiteral("ZICHTBAAR")), QStringLiteral("X"), true);
        ++markering.aantal;
    }
    return markering;
}

void LocatiesOpschonenAfronden(platform::Dataset &locaties, const LocatieMarkering &markering, bool verwijderen)
{
    // Deleting comes before the filter is restored, since a filter that hides marked rows would
    // keep them out of this loop. Without `verwijderen` only the filter and the current row are
    // reset, and the marks stay.
    if (verwijderen) {
        platform::DisabledControls bevroren(locaties);
        locaties.first();
        while (!locaties.eof()) {
            if (locaties.text("ZICHTBAAR") == QLatin1String("X"))
                locaties.del();
            else
                locaties.next();
        }
    }
    locaties.setFiltered(markering.gefilterd);
    locaties.first();
}

} // namespace masterdata
