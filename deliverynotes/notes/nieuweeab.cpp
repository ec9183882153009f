/*
 * Creates a new delivery note row and fills it with defaults derived from the grower's choice, the
 * settings and the auction calendar. MaakNieuweEAB draws a number, opens the note under it,
 * appends one row, sets its fields and posts it. The small functions before it work out the
 * delivery time, the two dates and the letter rule. Missing settings do not stop the work: a field
 * is left unset or a time falls back to midnight.
 */
#include "deliverynotes/notes/nieuweeab.h"

#include "core/database/dm.h"
#include "core/auctions/veildagen.h"
#include "core/settings/instellingen.h"
#include "deliverynotes/notes/dmeab.h"
#include "deliverynotes/notes/eabsoort.h"
#include "platform/actions/dialogs.h"
#include "platform/system/logging.h"

namespace deliverynotes {

using core::TAanvoerType;
using core::TBerichtType;
using core::TVeiling;

QTime Aflevertijd(TBerichtType type, const QString &instelling)
{
    // These two types have a fixed time, 1:30, and ignore the setting.
    if (type == TBerichtType::btConnect || type == TBerichtType::btStandaardVerkoop)
        return QTime(1, 30);
    // The forms are tried in turn, so that 07:30:00, 07:30 and 7:30 are all read. An empty or
    // unreadable setting matches none and ends as midnight.
    for (const char *vorm : {"hh:mm:ss", "hh:mm", "h:mm"}) {
        const QTime tijd = QTime::fromString(instelling.trimmed(), QString::fromLatin1(vorm));
        if (tijd.isValid())
            return tijd;
    }
    return QTime(0, 0);
}

// An undetermined auction gives an empty name, which aflevertijdVan takes as the sign to warn
// instead of reading a setting.
QString AflevertijdKolom(TVeiling veiling)
{
    switch (veiling) {
    case TVeiling::Aalsmeer:
        return QStringLiteral("LEVERTIJD_VBA");
    case TVeiling::FloraHolland:
        return QStringLiteral("LEVERTIJD_FH");
    case TVeiling::Plantion:
        return QStringLiteral("LEVERTIJD_PLA");
    case TVeiling::Ai2:
        return QStringLiteral("LEVERTIJD_AI2");
    case TVeiling::Onbepaald:
        break;
    }
    return {};
}

bool IedereKarEenBrief(TAanvoerType type)
{
    // The two BDO types get "N", the value IsBDOEenBrief requires before one letter may serve all
    // trolleys.
    return type != TAanvoerType::atConnect_BDO && type != TAanvoerType::atMonster_BDO;
}

EABDatums DatumsNieuweEAB(core::TDM &dm, TBerichtType type, bool connect, const QTime &aflevertijd, const QDate &vandaag)
{
    // For this type the two dates change places: delivery is on the next auction day at 4:00 and
    // the auction date is the delivery date. The aflevertijd passed in is not used here.
    if (type == TBerichtType::btVVM_Commerciele)
        return {QDateTime(core::Get_VolgendeVeildag(dm.sqlConn(), &dm.dialogs(), vandaag), QTime(4, 0)), core::Get_Leverdatum(dm, connect, vandaag)};
    return {QDateTime(core::Get_Leverdatum(dm, connect, vandaag), aflevertijd), core::Get_VolgendeVeildag(dm.sqlConn(), &dm.dialogs(), vandaag)};
}

namespace {

QString jn(bool ja)
{
    return ja ? QStringLiteral("J") : QStringLiteral("N");
}

QTime aflevertijdVan(platform::Dialogs &dlg, core::TDM &dm, const NieuweEABKeuze &k)
{
    // Decided before the auction is looked up, so that these types never cause the message about
    // an undetermined auction.
    if (k.berichttype == TBerichtType::btConnect || k.berichttype == TBerichtType::btStandaardVerkoop)
        return Aflevertijd(k.berichttype, {});
    const QString kolom = AflevertijdKolom(core::VestigingToVeiling(k.vestiging));
    if (kolom.isEmpty()) {
        // The message does not stop the creation; the note goes on with midnight as its time.
        dlg.showMessage(QStringLiteral("VEILING ONBEPAALD BIJ BEPALEN AFLEVERTIJD"));
        return QTime(0, 0);
    }
    return Aflevertijd(k.berichttype, dm.instellingen().tekstVan(kolom));
}

} // namespace

int MaakNieuweEAB(platform::Dialogs &dlg, core::TDM &dm, TDM_EAB &eab, const NieuweEABKeuze &k, const QDate &vandaag)
{
    // A sequence, not max + 1: workstations sharing a server never draw the same note.
    const int nummer = dm.NextNumber(QStringLiteral("EAB"));
    eab.OpenEAB(nummer);
    platform::Dataset &ds = *eab.cdsEAB;
    // Writes to the dataset's current row, so it may be used only between append and post below.
    auto zet = [&ds](const char *veld, const QVariant &waarde) { ds.fieldByName(QString::fromLatin1(veld)).setValue(waarde); };

    // The clock question must be answered first: btKlokservice is Connect only on a supply type
    // that is no clock type. An unknown message type counts as no Connect here.
    const bool connect = IsConnectBerichtType(k.berichttype, IsKlok(k.aanvoertype)).waarde;
    ds.append();
    zet("NUMMER", nummer);
    zet("TEST", jn(false));
    zet("AFGEDRUKT", jn(false));
    zet("AANVOERTYPE", core::AanvoerTypeToCode(k.aanvoertype));
    const core::Omzetting<QString> berichttype = core::BerichtTypeToCode(k.berichttype);
    // A message type that cannot be converted is reported, after which the note is still made with
    // the value the conversion returned.
    if (!berichttype.reden.isEmpty())
        dlg.showMessage(berichttype.reden);
    zet("BERICHTTYPE", berichttype.waarde);
    zet("BDO", jn(k.bdo));
    zet("GP", jn(k.grotePartij));
    zet("INGELEVERDEBRIEF", jn(k.ingeleverdeBrief));
    zet("MONSTERKAR_VOOR_KLOK", jn(k.monsterkarVoorKlok));
    // With a sample trolley, transport describes that trolley and naTransport the note's own
    // carrier. Without one, transport is the note's carrier and the second field stays unset.
    if (k.monsterkarVoorKlok) {
        zet("TRANSPORTMIDDEL", core::TransportmiddelToCode(k.naTransport));
        zet("TRANSPORTMIDDEL_MONSTERKAR", core::TransportmiddelToCode(k.transport));
    } else {
        zet("TRANSPORTMIDDEL", core::TransportmiddelToCode(k.transport));
    }
    // The value AperakImageIndex shows without a picture: no answer yet.
    zet("APERAK_STATUS", -1);
    zet("EINDVESTIGING", core::VestigingToVeilingnummer(k.vestiging));
    zet("VEILING", core::Get_EABVeilingnummer(k.vestiging, k.aanvoertype, k.berichttype));
    zet("AANTAL_PARTIJEN", 1);
    zet("AANTALKARREN", 1);
    zet("KWEKERNUMMER", k.kwekernummer);
    zet("BRIEVEN_OP_KAR", 1);

    const int vervoerder = dm.instellingen().standaardVervoerder();
    // Without a default carrier, or when the carrier has no EAN code, the field is left unset.
    if (vervoerder > 0) {
        const QVariant ean = dm.cdsTRansport->lookup(QStringLiteral("NUMMER"), vervoerder, QStringLiteral("EAN_CODE"));
        if (!ean.isNull())
            zet("EAN_TRANSPORTEUR", ean);
    }
    const EABDatums datums = DatumsNieuweEAB(dm, k.berichttype, connect, aflevertijdVan(dlg, dm, k), vandaag);
    zet("AANVOERDATUM", datums.aanvoer);
    // The auction date is stored with time 0:00; only AANVOERDATUM carries a real time of day.
    zet("VEILDATUM", QDateTime(datums.veil, QTime(0, 0)));
    zet("ZELFKEUR", dm.instellingen().waardeVan("ZELFKEUR"));
    zet("ZELFBESTELD", jn(false));
    zet("VERREKENING_RELEVANT", jn(false));
    zet("IEDERE_KAR_EEN_BRIEF", jn(IedereKarEenBrief(k.aanvoertype)));
    QString adres;
    QString onderwerp;
    qint32 kleur = 0;
    // Only the address is used; subject and colour are filled because the call returns them as
    // well.
    dm.veilingadressen().Get_VeilingEmail(k.vestiging, false, connect, adres, onderwerp, kleur);
    if (!adres.isEmpty())
        zet("EMAILADRES", adres);
    // SoortTekst shows this code as "Orgineel".
    zet("SOORT", QStringLiteral("9"));
    ds.post();
    platform::Log::info(platform::LogChannel::DeliveryNote, QStringLiteral("Nieuwe EAB ") + QString::number(nummer));
    return nummer;
}

} // namespace deliverynotes
