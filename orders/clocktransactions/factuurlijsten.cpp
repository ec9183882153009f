// The invoicing window's work on the invoice module's lists: how amounts
// show, which current rows it follows, the grower row and invoice items it
// edits through its dialogs, and the lines it deletes.
#include "orders/clocktransactions/dmekt.h"
#include "orders/clocktransactions/facturering.h"
#include "platform/dataset/dataset.h"
#include "platform/dataset/field.h"

#include <QObject>
#include <QStringList>

namespace orders {

using platform::Dataset;

namespace {

// Empty parts are skipped, so extra spaces do no harm. The lists below are adjacent literals that
// the compiler joins: the space at the end of each piece keeps two field names from running
// together.
QStringList velden(const char *lijst)
{
    return QString::fromLatin1(lijst).split(u' ', Qt::SkipEmptyParts);
}

// A name the dataset does not have is passed over, so one list can name fields that are not always
// present.
void toonAls(Dataset &ds, const QStringList &namen, const QString &formaat)
{
    for (const QString &naam : namen) {
        if (platform::Field *f = ds.findField(naam))
            f->setDisplayFormat(formaat);
    }
}

void geldFormaat(Dataset &ds, const QStringList &namen)
{
    toonAls(ds, namen, QStringLiteral("#,##0.00"));
}

// Prices show three decimals, as on the printed invoice; the other amounts show two.
void prijsFormaat(Dataset &ds)
{
    toonAls(ds, {QStringLiteral("PRIJS")}, QStringLiteral("#,##0.000"));
}

} // namespace

void Facturering::BedragenOpmaken()
{
    prijsFormaat(*m_dm.cdsFactuurregels);
    prijsFormaat(*m_dm.cdsFactuurregels_Overig);
    geldFormaat(*m_dm.cdsFactuurregels, velden("berekendTotaal STARTTARIEF PER_DRUK KARREN_RETOUR Fustkosten "
                                               "Fustkosten_totaal btw_totaalBedrag"));
    geldFormaat(*m_dm.cdsFactuurregels_Overig, velden("berekendTotaal BTW_BEDRAG"));
    geldFormaat(*m_dm.cdsFusttotalen, velden("FUST_HUUR TOTAAL_HUUR FUST_KOOP TOAAL_KOOP"));
    geldFormaat(*m_dm.cdsFactuur, velden("Totaal SUBTOTAAL TOTAAL_KAR_RETOUR TARIEF_LEGBORDEN totaalbedrag_legborden TARIEF_START "
                                         "totaalbedrag_starts TARIEF_INZET totaalbedrag_Inzetten TOTAAL_OMZET btwbedrag_karren "
                                         "btwbedrag_legborden btwbedrag_starts btwbedrag_inzetten BTW_BEDRAG_OMZET"));
}

// Both connections are tied to ontvanger and end when it is destroyed. Calling this twice for one
// receiver makes gewijzigd run twice for each change.
void Facturering::VolgHuidigeRegels(QObject *ontvanger, std::function<void()> gewijzigd)
{
    QObject::connect(m_dm.cdsFactuurregels_Overig, &Dataset::recordChanged, ontvanger, gewijzigd);
    QObject::connect(m_dm.cdsFacturen, &Dataset::recordChanged, ontvanger, gewijzigd);
}

// Only puts the current grower row in edit mode; posting or cancelling is left to the caller.
void Facturering::KwekerBewerken()
{
    m_dm.cdsKwekers->edit();
}

bool Facturering::NaarItem(const QVariant &nummer)
{
    return m_dm.cdsFactuuritems->locate(QStringLiteral("NUMMER"), nummer);
}

// The row exists in the dataset before its dialog is filled in, which is why NieuwItemAfronden has
// to delete it when the user backs out.
void Facturering::NieuwItem()
{
    Dataset &items = *m_dm.cdsFactuuritems;
    items.append();
    items.post(); // written at once, with its defaults
}

// Works on the current item, so the items must still stand on the row that NieuwItem added.
void Facturering::NieuwItemAfronden(bool bewaren)
{
    Dataset &items = *m_dm.cdsFactuuritems;
    if (bewaren) {
        if (items.editing())
            items.post();
    } else {
        // Cancelling undoes only the unsaved edits; the row posted by NieuwItem remains and is
        // deleted next.
        if (items.editing())
            items.cancel();
        items.del(); // written at once
    }
}

// False means there was no line to delete, because the list is closed or empty. Otherwise the
// current line of the chosen list goes, without a question asked here.
bool Facturering::RegelVerwijderen(bool overig)
{
    Dataset &regels = overig ? *m_dm.cdsFactuurregels_Overig : *m_dm.cdsFactuurregels;
    if (!regels.active() || regels.isEmpty())
        return false;
    regels.del(); // written at once
    return true;
}

} // namespace orders
