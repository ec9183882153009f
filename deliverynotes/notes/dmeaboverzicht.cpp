// The overview of all notes (the list on the main window) with its filters
// and calculated columns, and the sale results of one note.
#include "deliverynotes/notes/dmeaboverzicht.h"

#include "core/database/dm.h"
#include "deliverynotes/notes/eabdataset.h"
#include "deliverynotes/notes/eaboverzicht.h"
#include "deliverynotes/notes/eabsoort.h"
#include "deliverynotes/notes/eabverwijderen.h"
#include "platform/system/logging.h"

#include <QLocale>

namespace deliverynotes {

using namespace core;
using platform::Dataset;
using platform::Field;

namespace {

// "SKn=waarde," for each of the four sort codes that has both code and value.
QString sorteerkodenPerPartij()
{
    // Builds one SQL expression out of four parts, one per position. With SK1 = A at value 10, SK3
    // = B at value 20 and the others blank, a lot gives "A=10,B=20,", the closing comma included.
    // The coalesce calls matter because || with a NULL operand gives NULL: one unused position
    // would otherwise wipe out the codes of the whole lot.
    QStringList paren;
    for (int i = 1; i <= 4; ++i)
        paren << QStringLiteral("iif(coalesce(P.SK%1, '') = '' or coalesce(P.SK%1_WAARDE, '') = '', '', "
                                "P.SK%1 || '=' || P.SK%1_WAARDE || ',')")
                     .arg(i);
    return paren.join(QStringLiteral(" || "));
}

// The notes with their lots' products and sort codes. Each list is read from
// the lots of the note in the row, found by their index: a selection of a few
// notes reads only their lots, and no selection sorts the lots of every note
// of the years to group them.
QString overzichtVanEAB()
{
    // The text ends in a space and has no where or order by, so that the callers can append theirs
    // directly. The brackets keep the codes of one lot together within the list of the note.
    // Columns that the calculated fields read, such as BERICHT and EINDVESTIGING, must stay in
    // this selection even if no grid shows them.
    return QStringLiteral(
               "select AANGEMAAKT, VERZONDEN, AANTALKARREN, FUSTENTOTAAL, FUSTEN_GEVEILD, OPSTELBLOK, AANTAL_PARTIJEN, VEILDATUM, "
               "KWEKERNUMMER, SOORT, SNYBLOEMEN, TEST, APERAK_STATUS, VEILING, TRANSPORTMIDDEL, NUMMER, EMAILADRES, EERSTE_BARCODE, "
               "EINDVESTIGING, LAATSTE_BARCODE, PRODUCTSOORT, AANVOERTYPE, BERICHT, BERICHTTYPE, TEVERREKENEN_KARREN, "
               "TEVERREKENEN_PLATEN, EKT, KOPER_NAAM, "
               "(select list(P.OMSCHRIJVING) from EAB_PARTIJEN P where P.EAB = EAB.NUMMER) as PRODUCTEN, "
               "(select list('[' || %1 || ']') from EAB_PARTIJEN P where P.EAB = EAB.NUMMER) as SORTEERKODEN "
               "from EAB ")
        .arg(sorteerkodenPerPartij());
}

QString datumTekst(const Field &veld, const QString &formaat)
{
    // A NULL date shows as empty text. Day and month names follow the default locale of the
    // application.
    return veld.isNull() ? QString() : QLocale().toString(veld.asDateTime(), formaat);
}

// A field of the query, declared before the first open to set how it shows.
Field &kolomVan(Dataset *ds, const char *naam)
{
    // Looking for the field first makes repeated calls give the same object: VEILDATUM gets its
    // format and its label in two separate calls, and the pointers kept for the calculation refer
    // to the fields set up here.
    Field *veld = ds->findField(QString::fromLatin1(naam));
    return veld ? *veld : ds->addDataField(QString::fromLatin1(naam));
}

void toonDatum(Dataset *ds, const char *naam, const QString &formaat)
{
    // The format is captured by value because the handler outlives this call. Only the shown text
    // changes; the field keeps its date for sorting and calculating.
    kolomVan(ds, naam).onGetText = [formaat](const Field &veld, QString &tekst) {
        tekst = datumTekst(veld, formaat);
    };
}

Field &berekend(Dataset *ds, const char *naam, int type, const QString &label = {})
{
    // Text fields get a length of 80, other types 0. The label is tested with isNull, so leaving
    // the argument out keeps the field's own label, while an empty text would really be set.
    Field &veld = ds->addCalculatedField(QString::fromLatin1(naam), type, type == QMetaType::QString ? 80 : 0);
    if (!label.isNull())
        veld.setDisplayLabel(label);
    return veld;
}

} // namespace

EABOverzicht::EABOverzicht(core::TDM &dm, QObject *eigenaar)
    : cdsEABInfo(EABDataset(dm.verbinding(), "cdsEABInfo",
                            overzichtVanEAB() + QStringLiteral("order by NUMMER desc"),
                            eigenaar))
    // The product by the name the statement gives it; its code when it gives none.
    , cdsEAB_PTYVWD_Info(EABDataset(dm.verbinding(), "cdsEAB_PTYVWD_Info",
                                    QStringLiteral("select NUMMER, coalesce(nullif(trim(PTYVWD_PRODUCTOMSCHRIJVING), ''), "
                                                   "cast(PRODUCT as varchar(11))) as PRODUCT, GEM_STUKSPRIJS, AANTAL_FUSTEN, "
                                                   "TOTAALBEDRAG, VEILING_GEMPRIJS from PTYVWD where EAB = :EAB"),
                                    eigenaar))
    , cdsEAB_Transacties_info(EABDataset(dm.verbinding(), "cdsEAB_Transacties_info",
                                         QStringLiteral("select L.VEILTIJD, coalesce(nullif(trim(P.PTYVWD_PRODUCTOMSCHRIJVING), ''), "
                                                        "cast(L.PRODUCTCODE as varchar(11))) as PRODUCT, L.PRIJS, L.AANTAL, L.KOPER "
                                                        "from PTYVWD P join PTYVWD_LIN L on L.PTYVWD = P.NUMMER where P.EAB = :EAB"),
                                         eigenaar))
    , m_dm(dm)
{
    cdsEABInfo->setReadOnly(false); // deleting a row deletes the note
    // The list's own order as its index: a new note read alone joins in its
    // place, where without one the whole list would have to be read again.
    cdsEABInfo->addIndex(QStringLiteral("NIEUWSTE_EERST"), QStringLiteral("NUMMER"), QStringLiteral("NUMMER"));
    cdsEABInfo->setIndexName(QStringLiteral("NIEUWSTE_EERST"));
    toonDatum(cdsEABInfo, "AANGEMAAKT", QStringLiteral("dd-MM"));
    toonDatum(cdsEABInfo, "VERZONDEN", QStringLiteral("HH:mm (dd-MM-yy)"));
    toonDatum(cdsEABInfo, "VEILDATUM", QStringLiteral("ddd d MMMM"));
    kolomVan(cdsEABInfo, "VEILDATUM").setDisplayLabel(QStringLiteral("Veil- of leverdatum"));
    // The row keeps the stored code, which the calculation below needs for its own conversion;
    // just the display is translated.
    kolomVan(cdsEABInfo, "AANVOERTYPE").onGetText = [](const Field &veld, QString &tekst) {
        tekst = AanvoertypeCodeToString(veld.asString().trimmed());
    };
    kolomVan(cdsEABInfo, "SOORT").onGetText = [](const Field &veld, QString &tekst) {
        tekst = SoortTekst(veld.asString());
    };

    // The fields the calculation reads and writes, found once: by name for
    // every row of a list of thousands of notes they cost more than the
    // calculation itself. Declared fields keep their identity over every open.
    Field *bericht = &kolomVan(cdsEABInfo, "BERICHT");
    Field *aperakStatus = &kolomVan(cdsEABInfo, "APERAK_STATUS");
    Field *verzonden = &kolomVan(cdsEABInfo, "VERZONDEN");
    Field *fustenGeveild = &kolomVan(cdsEABInfo, "FUSTEN_GEVEILD");
    Field *fustentotaal = &kolomVan(cdsEABInfo, "FUSTENTOTAAL");
    Field *eersteBarcode = &kolomVan(cdsEABInfo, "EERSTE_BARCODE");
    Field *laatsteBarcode = &kolomVan(cdsEABInfo, "LAATSTE_BARCODE");
    Field *eindvestiging = &kolomVan(cdsEABInfo, "EINDVESTIGING");
    Field *aanvoertypeVeld = &kolomVan(cdsEABInfo, "AANVOERTYPE");
    Field *berichttype = &kolomVan(cdsEABInfo, "BERICHTTYPE");
    Field *testVeld = &kolomVan(cdsEABInfo, "TEST");

    // These fields are not in the query. They are filled per row by onCalcFields, and HuidigeRegel
    // and VerzendregelVan read some of them back by name, so a renamed field must be changed there
    // too.
    Field *status = &berekend(cdsEABInfo, "Status", QMetaType::Int);
    Field *statusOmschrijving = &berekend(cdsEABInfo, "Status_omschrijving", QMetaType::QString, QStringLiteral("Status"));
    Field *barcodes = &berekend(cdsEABInfo, "Barcodes", QMetaType::QString, QStringLiteral("Barcoden"));
    Field *vestigingOmschrijving = &berekend(cdsEABInfo, "VestigingOmschrijving", QMetaType::QString);
    Field *emailadres = &berekend(cdsEABInfo, "calc_emailadres", QMetaType::QString, QStringLiteral("Verzenden naar"));
    Field *onderwerpVeld = &berekend(cdsEABInfo, "calc_onderwerp", QMetaType::QString, QStringLiteral("onderwerp"));
    Field *kleurVeld = &berekend(cdsEABInfo, "calc_kleur", QMetaType::QString);
    Field *aperakIndex = &berekend(cdsEABInfo, "Aperak_Imageindex", QMetaType::Int, QStringLiteral("Aperak"));
    Field *aanvoertypeTekst = &berekend(cdsEABInfo, "calc_Aanvoertype", QMetaType::QString, QStringLiteral("Aanvoertype"));
    // The address and subject come from the settings: changed settings show at once.
    cdsEABInfo->addCalculationSource(*m_dm.cdsAlginst);
    // The field pointers are locals of this constructor, so the handler captures them by value;
    // captured by reference they would dangle as soon as the constructor returns. Through `this`
    // it also reaches m_dm, so this object has to exist for as long as rows are calculated.
    cdsEABInfo->onCalcFields = [=, this](Dataset &) {
        const bool heeftBericht = !bericht->isNull();
        // Kept as a QVariant, so that BepaalStatus and AperakImageIndex can still tell a NULL from
        // a number.
        const QVariant aperak = aperakStatus->value();
        const int st = BepaalStatus({aperak, heeftBericht, !verzonden->isNull(), fustenGeveild->asInteger(), fustentotaal->asInteger()});
        status->setValue(st);
        statusOmschrijving->setValue(StatusTekst(st));
        barcodes->setValue(BarcodesTekst(eersteBarcode->asString().trimmed(), laatsteBarcode->asString().trimmed(), heeftBericht));

        // The final location, not VESTIGING, decides both the location name shown and the address
        // the message goes to.
        const TVestiging vestiging = VeilingnummerToVestiging(eindvestiging->asInteger());
        vestigingOmschrijving->setValue(VestigingToString(vestiging));
        // Whether a clock-service message is Connect depends on this row's own supply type.
        const TAanvoerType aanvoertype = StringToAanvoerType(aanvoertypeVeld->asString().trimmed());
        const bool connect = deliverynotes::IsConnectBerichtType(StringToBerichtType(berichttype->asString().trimmed()).waarde,
                                                                 deliverynotes::IsKlok(aanvoertype))
                                 .waarde;
        const bool test = IsJa(testVeld->asString());
        QString adres;
        QString onderwerp;
        qint32 kleur = 0;
        // Fills address, subject and colour together, from the location, the test flag and whether
        // the message is a Connect one.
        m_dm.veilingadressen().Get_VeilingEmail(vestiging, test, connect, adres, onderwerp, kleur);
        emailadres->setValue(adres);
        onderwerpVeld->setValue(onderwerp);
        // A test note gets 255 whatever colour the lookup gave. The number is stored as decimal
        // text, "255", because calc_kleur is a text field.
        kleurVeld->setValue(QString::number(test ? qint32(255) : kleur));
        aperakIndex->setValue(AperakImageIndex(aperak));
        aanvoertypeTekst->setValue(AanvoerTypeToString(aanvoertype));
    };
    // The number is saved before the delete, since afterwards the row is gone and the dataset
    // stands on another note.
    cdsEABInfo->beforeDelete = [this](Dataset &ds) { m_teVerwijderen = ds.fieldByName(QStringLiteral("NUMMER")).asInteger(); };
    // The row has already left the dataset when the note itself is deleted from the database, so
    // both outcomes must be settled here: a failure undoes the removal in the list, a success
    // makes it final.
    cdsEABInfo->afterDelete = [this](Dataset &ds) {
        try {
            VerwijderEAB(m_dm.sqlConn(), m_teVerwijderen);
        } catch (...) {
            ds.cancelUpdates(); // the row comes back: nothing was deleted
            // Passed on so that whoever asked for the delete learns that it failed.
            throw;
        }
        // Takes the delete into the dataset's base data. Left in the change log it would still
        // count as a change waiting to be written, although the database has already carried it
        // out.
        ds.mergeChangeLog();
    };

    // Sets label and, if given, number format on a column that may not have been declared yet.
    // Without a format the field keeps its default display.
    const auto kolom = [](Dataset *ds, const char *naam, const char *label, const char *formaat = nullptr) {
        Field &veld = kolomVan(ds, naam);
        veld.setDisplayLabel(QString::fromUtf8(label));
        if (formaat)
            veld.setDisplayFormat(QString::fromLatin1(formaat));
    };
    kolom(cdsEAB_PTYVWD_Info, "PRODUCT", "Product");
    kolom(cdsEAB_PTYVWD_Info, "GEM_STUKSPRIJS", "Prijs/stuk", "#,##0.00");
    kolom(cdsEAB_PTYVWD_Info, "AANTAL_FUSTEN", "Fusten");
    kolom(cdsEAB_PTYVWD_Info, "TOTAALBEDRAG", "totaal", "#,##0.00");
    kolom(cdsEAB_PTYVWD_Info, "VEILING_GEMPRIJS", "(veiling)", "#,##0.00");
    kolom(cdsEAB_Transacties_info, "VEILTIJD", "Veiltijd");
    toonDatum(cdsEAB_Transacties_info, "VEILTIJD", QStringLiteral("HH:mm"));
    kolom(cdsEAB_Transacties_info, "PRODUCT", "Product");
    kolom(cdsEAB_Transacties_info, "PRIJS", "Prijs", "#,##0.00");
    kolom(cdsEAB_Transacties_info, "AANTAL", "Aantal");
    kolom(cdsEAB_Transacties_info, "KOPER", "Koper");
    // Gives the parameter a value before the first open; -1 stands for no note, as in
    // OpenOpbrengstInfo.
    for (Dataset *ds : {cdsEAB_PTYVWD_Info, cdsEAB_Transacties_info})
        ds->setParam(QStringLiteral("EAB"), -1);
}

void EABOverzicht::FilterEABOverzicht(int code, const QDate &vandaag)
{
    // An empty condition means no where clause at all, so the list then holds every note.
    const QString conditie = EABFilterConditie(code);
    const QString sql = overzichtVanEAB()
        + (conditie.isEmpty() ? QString() : QStringLiteral("where ") + conditie + QLatin1Char(' '))
        + QStringLiteral("order by NUMMER desc");
    // Only a different statement closes the dataset, which makes VerversEABInfo open it anew.
    // Choosing the same filter again leaves it open and merely refreshes it.
    if (sql != cdsEABInfo->commandText()) {
        cdsEABInfo->close();
        cdsEABInfo->setCommandText(sql);
    }
    // Set on every call, also when the statement stays the same: a list left open past midnight
    // then counts from the new day. For 15 March WEEKTERUG becomes 8 March.
    cdsEABInfo->setParam(QStringLiteral("VANDAAG"), vandaag);
    cdsEABInfo->setParam(QStringLiteral("WEEKTERUG"), vandaag.addDays(-7));
    platform::Log::info(platform::LogChannel::General, sql);
    VerversEABInfo();
}

void EABOverzicht::VerversEABInfo()
{
    // A dataset is closed here before its first use and after FilterEABOverzicht has replaced its
    // statement; in both cases it has to be opened rather than refreshed.
    if (cdsEABInfo->active())
        cdsEABInfo->refresh();
    else
        cdsEABInfo->open();
}

void EABOverzicht::OpenOpbrengstInfo(int eab)
{
    // Both result lists go through the same close, set and open, so they always belong to the same
    // note. Closing first makes the open run the query with the new number.
    for (Dataset *ds : {cdsEAB_PTYVWD_Info, cdsEAB_Transacties_info}) {
        ds->close();
        ds->setParam(QStringLiteral("EAB"), eab == 0 ? -1 : eab);
        ds->open();
    }
}

EABOverzicht::Regel EABOverzicht::HuidigeRegel() const
{
    const Dataset *ds = cdsEABInfo;
    // Without a current row the caller gets the defaults. Its aperakStatus is then 0 and not the
    // -1 of an unacknowledged note, so nummer is the member to test first.
    if (!ds->active() || ds->isEmpty())
        return {};
    Regel r;
    r.nummer = ds->integer("NUMMER");
    r.heeftBericht = !ds->isNull("BERICHT");
    r.bericht = ds->text("BERICHT");
    // A calculated field: it holds the address that onCalcFields derived from the settings, not
    // the EMAILADRES column of the note.
    r.emailadres = ds->text("calc_emailadres");
    r.isVerzonden = !ds->isNull("VERZONDEN");
    r.verzonden = ds->fieldByName(QStringLiteral("VERZONDEN")).asDateTime();
    r.aperakStatus = ds->integer("APERAK_STATUS");
    r.kwekernummer = ds->integer("KWEKERNUMMER");
    r.fustenGeveild = ds->integer("FUSTEN_GEVEILD");
    r.barcodes = ds->text("Barcodes");
    return r;
}

std::optional<EABOverzicht::Verzendregel> EABOverzicht::VerzendregelVan(int eab) const
{
    if (!cdsEABInfo->active())
        return std::nullopt;
    // The lookup gives the values in the order of the names asked for, Status first and the
    // address second; the indexes below depend on that order. A null result means that no row in
    // the list has this number.
    const QVariant rij = cdsEABInfo->lookup(QStringLiteral("NUMMER"), eab, QStringLiteral("Status;calc_emailadres"));
    if (rij.isNull())
        return std::nullopt;
    const QVariantList waarden = rij.toList();
    return Verzendregel{eab, waarden.value(0).toInt(), waarden.value(1).toString().trimmed()};
}

EABOverzicht::Totalen EABOverzicht::NietVerzondenTotalen()
{
    Totalen t;
    Dataset *ds = cdsEABInfo;
    if (!ds->active())
        return t;
    // The place is saved before first() moves the current row.
    const platform::Bookmark plek = ds->bookmark();
    // Keeps attached controls from following the walk through the rows. It lasts until the
    // function returns, so the return to the saved place falls under it too.
    const platform::DisabledControls stil(*ds);
    for (ds->first(); !ds->eof(); ds->next()) {
        // A filled VERZONDEN marks a sent note, which is left out. Unsent notes with 3 and 2
        // trolleys and a sent one with 4 give 5. Only rows in the list count, so the active filter
        // limits the totals.
        if (!ds->isNull("VERZONDEN"))
            continue;
        t.karren += ds->integer("AANTALKARREN");
        t.fusten += ds->integer("FUSTENTOTAAL");
        t.partijen += ds->integer("AANTAL_PARTIJEN");
    }
    // Checked first because a bookmark need not point to a row, for example when the list is
    // empty.
    if (ds->bookmarkValid(plek))
        ds->gotoBookmark(plek);
    return t;
}

} // namespace deliverynotes
