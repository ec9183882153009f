// The rules the Aalsmeer, Plantion and Ai2 letters share.
#include "deliverynotes/printing/print_vbafamilie.h"

#include "core/database/dm.h"
#include "core/auctions/naw.h"
#include "core/helpers/tekst.h"
#include "deliverynotes/printing/briefvelden.h"
#include "deliverynotes/notes/dmeab.h"
#include "platform/database/sqlopdracht.h"

#include <QLocale>

#include <cmath>

namespace deliverynotes {

using core::TSoortKar;
using core::TTransportmiddel;
using core::TVBASoortBrief;
using platform::Dataset;
using platform::Report;

QString PrijsTekst(double prijs)
{
    if (prijs == 0.0)
        return {};
    // Counted in billionths first, so that a binary fraction such as 1.2345
    // (1.23449999...) rounds as the decimal number it stands for.
    const qint64 miljardsten = std::llround(std::abs(prijs) * 1e9);
    const qint64 euros = miljardsten / 1000000000;
    // Six significant digits at most, three decimals at most.
    const int decimalen = qBound(0, 6 - int(QString::number(euros).size()), 3);
    // The unit is the last decimal kept, in billionths. For 1234.567 the euros take four digits,
    // leaving 6 - 4 = 2 decimals and a unit of 10000000. Up to 999 euros there are three decimals,
    // and from 1000000 euros none.
    qint64 eenheid = 1000000000;
    for (int i = 0; i < decimalen; ++i)
        eenheid /= 10;
    // Adding half a unit before the whole division rounds halves up: 1.2345 is 1234500000, plus
    // 500000 makes 1235000000, which prints as "1,235". The 1234.567 above becomes 1234570000000.
    const qint64 afgerond = (miljardsten + eenheid / 2) / eenheid * eenheid;
    QString tekst = QString::number(afgerond / 1000000000) + QLatin1Char(',')
                    + core::IntToStrNullen(afgerond % 1000000000 / 1000000, 3);
    if (prijs < 0)
        tekst.prepend(QLatin1Char('-'));
    // Three decimals are always written and at most one zero is removed, so at least two remain:
    // 1.5 goes from "1,500" to "1,50", and 1234.567 from "1234,570" to "1234,57".
    if (tekst.endsWith(QLatin1Char('0')))
        tekst.chop(1);
    return tekst;
}

// True for the later trolleys of a large lot of cut flowers outside Connect, at Aalsmeer and Ai2.
// Plants, Connect notes and Plantion never meet the condition.
bool TfrmPrint_VBAFamilie::GeenRegels() const
{
    TDM_EAB &m = m_eab;
    return m_veiling != Veiling::Plantion && m.soorten().IsGrotePartij() && m.soorten().IsSnijbloemen() && !m.soorten().IsConnect()
           && m.cdsKarren->integer("VOLGNUMMER") > 1;
}

void TfrmPrint_VBAFamilie::ZetKopieMarkering(Report &r, int kopie)
{
    const QString naam = QStringLiteral("lbKopieVoorKoper");
    // Copy 0 is the original: the mark is hidden and its text left alone. From 1 on the mark is
    // shown, and at Plantion the number decides whom the copy is for, with a plain "KOPIE" from
    // the third on.
    r.setZichtbaar(naam, kopie > 0);
    if (kopie == 0)
        return;
    if (m_veiling != Veiling::Plantion)
        r.setTekst(naam, QStringLiteral("KOPIE voor KOPER"));
    else if (kopie == 1)
        r.setTekst(naam, QStringLiteral("KOPIE (bestemd voor Plantion)"));
    else if (kopie == 2)
        r.setTekst(naam, QStringLiteral("KOPIE (bestemd voor aanvoerder)"));
    else
        r.setTekst(naam, QStringLiteral("KOPIE"));
}

void TfrmPrint_VBAFamilie::VoorUitvoer(platform::Dialogs &, Report &r)
{
    // The image is shown in a preview and on blank paper, and hidden otherwise. The Ai2 letter is
    // left out, so its layout decides for itself.
    if (m_veiling != Veiling::Ai2)
        r.setZichtbaar(QStringLiteral("ppImage1"), opties().voorbeeld || opties().blanco);
}

TVBASoortBrief TfrmPrint_VBAFamilie::SoortBrief() const
{
    // The stored code is read together with whether the note is Connect, so it has no meaning on
    // its own. Like SoortKar, this reads the current row: cdsBrieven and cdsKarren must stand on
    // the letter and trolley being printed, or every rule built on them answers for another
    // letter.
    return core::BriefSoortToVBASoortBrief(m_eab.cdsBrieven->integer("BRIEFSOORT"), m_eab.soorten().IsConnect());
}

TSoortKar TfrmPrint_VBAFamilie::SoortKar() const
{
    return core::KarSoortCodeToSoortKar(m_eab.cdsKarren->text("SOORT"));
}

TTransportmiddel TfrmPrint_VBAFamilie::TransportVanBrief() const
{
    EABSoorten &soort = m_eab.soorten();
    // The sample trolley has its own means of transport, so two letters of one note can differ in
    // whether the DC rules apply.
    return SoortBrief() == TVBASoortBrief::bsVBA_MonsterkarBrief ? soort.GetTransportmiddelMonsterkar() : soort.GetTransportmiddel();
}

bool TfrmPrint_VBAFamilie::IsVolgkar() const
{
    // Sequence numbers above 1 count only for a large lot; the second trolley of an ordinary note
    // is not a follow-up trolley.
    return m_eab.soorten().IsGrotePartij() && m_eab.cdsKarren->integer("VOLGNUMMER") > 1;
}

QString TfrmPrint_VBAFamilie::ProductSoort() const
{
    return m_eab.soorten().IsSnijbloemen() ? QStringLiteral("SNY") : QStringLiteral("PL");
}

QDate TfrmPrint_VBAFamilie::Datum() const
{
    // Connect notes are dated by their supply, all others by their auction.
    const char *veld = m_eab.soorten().IsConnect() ? "AANVOERDATUM" : "VEILDATUM";
    return m_eab.cdsEAB->fieldByName(QString::fromLatin1(veld)).asDateTime().date();
}

void TfrmPrint_VBAFamilie::VulDatum(Report &r, const QString &voorvoegsel, bool maandAlsNaam) const
{
    // Without a valid date the three fields stay untouched. For 5 March 2024 they become "24",
    // then "03" or the short month name of the default locale, then "05". Subtracting 2000 gives
    // two digits for the years 2000 to 2099.
    const QDate datum = Datum();
    if (!datum.isValid())
        return;
    r.setTekst(voorvoegsel + QStringLiteral("_jaar"), core::IntToStrNullen(datum.year() - 2000, 2));
    r.setTekst(voorvoegsel + QStringLiteral("_maand"), maandAlsNaam ? QLocale().monthName(datum.month(), QLocale::ShortFormat)
                                                                   : core::IntToStrNullen(datum.month(), 2));
    r.setTekst(voorvoegsel + QStringLiteral("_dag"), core::IntToStrNullen(datum.day(), 2));
}

void TfrmPrint_VBAFamilie::VulNAW(Report &r, const QString &nawVeilingcode) const
{
    // The address depends on the auction code passed in as well as on the grower, so each letter
    // supplies its own code. Free text is filled here too; a letter that does not want it has to
    // hide the field afterwards.
    const core::TKwekerNAWLabels naw = core::VulKwekerNAW(m_dm, m_eab.cdsEAB->integer("KWEKERNUMMER"), nawVeilingcode);
    r.setTekst(QStringLiteral("lbNaam"), naw.naam);
    r.setTekst(QStringLiteral("lbAdres"), naw.adres);
    r.setTekst(QStringLiteral("lbPostkode"), naw.postkode);
    r.setTekst(QStringLiteral("lbPlaats"), naw.plaats);
    r.setTekst(QStringLiteral("lbTelefoon_Zakelijk"), naw.telefoon);
    r.setTekst(QStringLiteral("lbEmail"), naw.email);
    r.setTekst(QStringLiteral("lbFax"), naw.fax);
    r.setTekst(QStringLiteral("lbKwekersnummer"), core::StrNullenLeegBlijft(naw.kwekernummer, 6, true));
    r.setTekst(QStringLiteral("lbAanvoerdernummer2"), core::StrNullenLeegBlijft(naw.kwekernummer2, 6, true));
    r.setTekst(QStringLiteral("lbVrijeTekst"), naw.vrijeTekst);
}

QString TfrmPrint_VBAFamilie::EersteBriefkode(const QString &voorvoegselGP) const
{
    TDM_EAB &m = m_eab;
    // The reference from a first follow-lot trolley to its sample letter goes before the large lot
    // rule and has a fixed prefix; the argument applies to large lots only.
    if (m.soorten().IsMonsterkarVoorKlok() && m.karren().IsVolgpartijEersteKar(-1))
        return QStringLiteral("VV:") + m.karren().GetMonsterbriefBarcode(-1);
    if (IsVolgkar())
        return voorvoegselGP + m.cdsEAB->text("EERSTE_BARCODE");
    return {};
}

QString TfrmPrint_VBAFamilie::AantalKarren(int positie) const
{
    TDM_EAB &m = m_eab;
    Dataset *e = m.cdsEAB;
    // At Plantion each letter stands for one trolley, except for a BDO note where not every
    // trolley gets a letter; only that case goes on to a real count.
    if (m_veiling == Veiling::Plantion && !(m.soorten().IsBDO() && neeVan(e, "IEDERE_KAR_EEN_BRIEF")))
        return QStringLiteral("1");
    if (m.soorten().IsConnect())
        return m_veiling == Veiling::Plantion ? QString::number(m.karren().AantalKarrenZonderMonsterkar()) : QString();
    if (m.soorten().IsMonsterkarVoorKlok()) {
        switch (SoortBrief()) {
        case TVBASoortBrief::bsVBA_MonsterkarBrief: return QString::number(m.karren().AantalMonsterkarren());
        case TVBASoortBrief::bsVBA_VV_VerzamelbriefOpMonsterkar: return QString::number(m.karren().AantalKarrenZonderMonsterkar());
        case TVBASoortBrief::bsVBA_LV: return QStringLiteral("1");
        default: return {};
        }
    }
    // The total of a large lot is printed once, on its first trolley. For other notes, cut flowers
    // show it on the first letter of a trolley only and plants on each: with 3 trolleys, position
    // 2 gives an empty text for flowers and "3" for plants.
    if (m.soorten().IsGrotePartij())
        return m.cdsKarren->integer("VOLGNUMMER") == 1 ? e->text("AANTALKARREN") : QString();
    return positie == 1 || !m.soorten().IsSnijbloemen() ? e->text("AANTALKARREN") : QString();
}

QString TfrmPrint_VBAFamilie::AantalPlaten(int positie) const
{
    TDM_EAB &m = m_eab;
    Dataset *e = m.cdsEAB;
    Dataset *kar = m.cdsKarren;
    const bool iedereKarNee = neeVan(e, "IEDERE_KAR_EEN_BRIEF");
    // One letter covers several trolleys here, so the plates of the whole note are given, before
    // transport or position is looked at.
    if (m_veiling == Veiling::Plantion && m.soorten().IsBDO() && iedereKarNee)
        return e->text("AANTALPLATEN");
    const bool verzamelbrief = SoortBrief() == TVBASoortBrief::bsVBA_VV_VerzamelbriefOpMonsterkar;
    if (TransportVanBrief() == TTransportmiddel::tmDC) {
        if (positie != 1)
            return {};
        if (verzamelbrief) {
            const int platen = m.karren().AantalPlatenVolgpartijkarren();
            return platen == 0 ? QString() : QString::number(platen);
        }
        // The note total replaces the trolley's own count when one letter covers more trolleys, or
        // on the first trolley of a large lot. In all other Connect cases the trolley count below
        // applies.
        if (m.soorten().IsConnect()) {
            if (m_veiling != Veiling::Plantion && m.soorten().IsBDO() && kar->recordCount() > 1 && iedereKarNee)
                return e->text("AANTALPLATEN");
            if (m.soorten().IsGrotePartij() && kar->integer("VOLGNUMMER") == 1)
                return e->text("AANTALPLATEN");
        }
        return kar->text("AANTALPLATEN");
    }
    if (verzamelbrief)
        return e->text("AANTALPLATEN");
    // Outside DC transport a count of zero is left blank, and only a large lot repeats the count
    // on letters after the first.
    if (kar->integer("AANTALPLATEN") > 0 && (m.soorten().IsGrotePartij() || positie == 1))
        return kar->text("AANTALPLATEN");
    return {};
}

int TfrmPrint_VBAFamilie::AantalFustenRegel() const
{
    TDM_EAB &m = m_eab;
    Dataset *e = m.cdsEAB;
    const int partijen = m.cdsPartijen->recordCount();
    // A sample trolley can carry two letters. The collective letter is about the follow-lot
    // trolleys and takes its crates from the first of those, while the sample letter counts the
    // crates on the trolley itself.
    if (m_veiling != Veiling::Ai2 && m.karren().IsMonsterkar(-1)) {
        if (SoortBrief() == TVBASoortBrief::bsVBA_VV_VerzamelbriefOpMonsterkar)
            return m.karren().FustenEersteVolgpartijkar();
        return m.cdsKarren->integer("AANTALFUSTEN");
    }
    // When one letter stands for the whole note and there is a single lot, the row shows all
    // crates of the note. The first trolley of a large Connect lot does the same.
    const bool eenBriefEenPartij = neeVan(e, "IEDERE_KAR_EEN_BRIEF") && partijen == 1 && (m_veiling == Veiling::Ai2 || m.soorten().IsBDO());
    if (eenBriefEenPartij || (m.soorten().IsConnect() && SoortKar() == TSoortKar::skKARSOORT_GP_EERSTEKAR))
        return e->integer("FUSTENTOTAAL");
    // A single lot may be spread over several trolleys, so the crates on this trolley are shown
    // and not those of the lot. With more lots each row gives its own number.
    if (partijen == 1)
        return m.cdsKarren->integer("AANTALFUSTEN");
    return m.cdsPartijen->integer("FUST_AANTAL");
}

void TfrmPrint_VBAFamilie::VulPrijs(Report &r, QChar slot) const
{
    const double prijs = m_eab.cdsPartijen->fieldByName(QStringLiteral("PRIJS")).asFloat();
    // A price is printed only for Connect notes, with the option on and a price other than zero;
    // otherwise the field is not touched.
    if (opties().prijzen && m_eab.soorten().IsConnect() && prijs != 0.0)
        r.setTekst(QStringLiteral("pplbPrijs_") + slot, PrijsTekst(prijs));
}

QString TfrmPrint_VBAFamilie::Ordernummer() const
{
    // The buyer's own order number takes precedence; the other is used only if that is blank after
    // trimming.
    const QString koper = m_eab.cdsPartijen->trimmedText("KOPERORDERNUMMER");
    return koper.isEmpty() ? m_eab.cdsPartijen->trimmedText("BBORDERNUMMER") : koper;
}

QString TfrmPrint_VBAFamilie::LocatieNaam(int nummer) const
{
    // Numbers below 1 mean no location and are answered without a query. Callers test for empty
    // text to decide whether there is a place name to print.
    if (nummer < 1)
        return {};
    return platform::leesWaarde(m_dm.sqlConn(), QStringLiteral("select OMSCHRIJV from LOCATIES where NUMMER = ?"), {nummer}).toString();
}

} // namespace deliverynotes
