// Sending waiting delivery notes and clock transactions (see berichtenverzenden.h).
#include "deliverynotes/sending/berichtenverzenden.h"

#include "core/helpers/bestanden.h"
#include "core/database/dm.h"
#include "core/settings/instellingen.h"
#include "edifact/edifacttekst.h"
#include "deliverynotes/sending/berichtverzending.h"
#include "deliverynotes/notes/dmeab.h"
#include "deliverynotes/sending/fotosvooraf.h"
#include "deliverynotes/notes/notakoper.h"
#include "platform/actions/abort.h"
#include "platform/dataset/dataset.h"
#include "platform/actions/dialogs.h"
#include "platform/system/logging.h"
#include "platform/database/sqlopdracht.h"
#include "platform/actions/wijzigingen.h"

#include <QFileInfo>
#include <QVariant>

namespace deliverynotes {


namespace {

using platform::openQuery;

QString tekstVan(const QSqlDatabase &db, const QString &sql, int sleutel)
{
    return platform::leesWaarde(db, sql, {sleutel}).toString();
}

// The characters EKT.BESTAND holds, as the database declares it.
int bestandKolomLengte(const QSqlDatabase &db)
{
    return platform::leesWaarde(db, QStringLiteral("select F.RDB$CHARACTER_LENGTH from RDB$RELATION_FIELDS RF "
                                                   "join RDB$FIELDS F on F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                                                   "where RF.RDB$RELATION_NAME = 'EKT' and RF.RDB$FIELD_NAME = 'BESTAND'"))
        .toInt();
}

// How the run's report names a note's clock-transaction message.
QString EKTItem(int eab)
{
    return QStringLiteral("EKT van EAB %1").arg(eab);
}

} // namespace

BerichtenVerzenden::BerichtenVerzenden(core::TDM &dm, TDM_EAB &eab, core::MailInstellingen instellingen, Klok klok)
    : m_dm(dm)
    , m_eab(eab)
    , m_instellingen(std::move(instellingen))
    , m_klok(std::move(klok))
{
}

QString VerzendMelding(const Verzonden &v)
{
    if (v.eabs > 1)
        return QStringLiteral("Er zijn %1 EAB's  verzonden.").arg(v.eabs);
    if (v.eabs == 1)
        return v.ekts > 0 ? QStringLiteral("EAB én EKT zijn verzonden.") : QStringLiteral("EAB is verzonden.");
    if (v.ekts > 0)
        return QStringLiteral("EKT is verzonden.");
    return {};
}

Verzonden BerichtenVerzenden::VerstuurEABs(platform::Dialogs &dlg, core::VerzendRonde &ronde)
{
    Verzonden verzonden;
    // Photos first: a note never names a photo code the image bank has not received.
    const QHash<QString, QString> nietGeupload = FotosVoorafUploaden(m_dm, m_eab.beeldbank(), dlg, ronde);
    QList<int> wachtend;
    for (auto q = openQuery(m_dm.sqlConn(), QStringLiteral("select nummer from EAB where EAB.Verzonden is null and EAB.BERICHT is not null"));
         q.next();)
        wachtend << q.value(0).toInt();
    if (wachtend.isEmpty()) {
        if (ronde.gevraagd) {
            ronde.meldingen << QStringLiteral("Er staan geen  EAB's klaar om te verzenden");
            ronde.waarschuwing = true;
        }
        return verzonden;
    }

    // What is ready is judged on what is stored now: the overview is read
    // again only while its page is shown, and this run may come from the
    // timer. Only the waiting notes matter here, so only they are read.
    platform::Dataset *overzicht = m_eab.overzicht().cdsEABInfo;
    if (!overzicht->active()) {
        overzicht->open();
    } else if (!overzicht->editing() && overzicht->changeCount() == 0) {
        overzicht->refreshRows(QVariantList(wachtend.cbegin(), wachtend.cend()));
    }
    // Only what the overview shows as ready goes; the rest waits for a later
    // run. Each note is read once, as a value: while the run asks and mails,
    // the grower may move, sort or filter the list, and no note then takes
    // another note's address.
    std::vector<EABOverzicht::Verzendregel> klaar;
    for (const int eab : std::as_const(wachtend)) {
        const std::optional<EABOverzicht::Verzendregel> regel = m_eab.overzicht().VerzendregelVan(eab);
        if (regel && regel->status == 2)
            klaar.push_back(*regel);
    }
    for (const EABOverzicht::Verzendregel &nota : klaar) {
        const int eab = nota.nummer;
        if (const QString reden = FotoReden(m_dm.sqlConn(), eab, nietGeupload); !reden.isEmpty()) {
            ronde.verslag.voegToe(platform::ItemUitkomst{QStringLiteral("EAB %1").arg(eab), false, reden});
            continue; // its clock transactions wait with it
        }
        if (!opnieuwVersturen(dlg, eab, ronde))
            continue;
        const platform::ItemUitkomst eabRegel = verstuurEAB(nota);
        ronde.verslag.voegToe(eabRegel);
        if (!eabRegel.gelukt)
            continue; // the buyer's clock transactions wait for the note
        ++verzonden.eabs;
        if (const std::optional<platform::ItemUitkomst> ektRegel = EKTVanNota(dlg, eab)) {
            ronde.verslag.voegToe(*ektRegel);
            if (ektRegel->gelukt)
                ++verzonden.ekts;
        }
    }

    const QString melding = VerzendMelding(verzonden);
    if (!melding.isEmpty()) {
        ronde.meldingen << melding;
    } else if (ronde.gevraagd) {
        ronde.meldingen << QStringLiteral("Er zijn geen EAB's verzonden. Controleer de gegevens");
        ronde.waarschuwing = true;
    }
    return verzonden;
}

void VerzendWachtendeEABs(platform::Dialogs &dlg, core::TDM &dm, TDM_EAB &eab, core::VerzendRonde &ronde)
{
    BerichtenVerzenden(dm, eab, core::MailInstellingenUitAlginst(dm)).VerstuurEABs(dlg, ronde);
}

platform::ItemUitkomst BerichtenVerzenden::verstuurEAB(const EABOverzicht::Verzendregel &nota)
{
    const int eab = nota.nummer;
    const QString &adres = nota.emailadres;
    const QString wat = QStringLiteral("EAB %1").arg(eab);
    // The message as it is stored now, with the write count it goes with: a
    // copy that makes the note's message again meanwhile raises the count,
    // and the note is then not marked as sent with text that did not go.
    const std::vector<QSqlRecord> opgeslagen = platform::leesRijen(
        m_dm.sqlConn(), QStringLiteral("select BERICHT, coalesce(WIJZIGVERSIE, 0) from EAB where NUMMER = ? and VERZONDEN is null and BERICHT is not null"),
        {eab});
    if (opgeslagen.empty())
        return platform::ItemUitkomst{wat, false, QStringLiteral("intussen verzonden of zonder bericht")};
    const QVariant tekst = opgeslagen.front().value(0);
    const int versie = opgeslagen.front().value(1).toInt();
    UitgaandBericht bericht{wat,
                            edifact::Bestandsinhoud(tekst.typeId() == QMetaType::QByteArray ? QString::fromUtf8(tekst.toByteArray())
                                                                                            : tekst.toString()),
                            m_eab.NieuweEABBestandsnaam(true, m_klok().date()),
                            adres,
                            {},
                            m_dm.instellingen().mailOnderwerp()};
    platform::voerUit(m_dm.sqlConn(), QStringLiteral("update EAB set VERZENDPOGING = ? where NUMMER = ?"), {m_klok(), eab});
    bool gemaild = false;
    // A note whose mail failed stays waiting; its file stays in the sent folder.
    const platform::ItemUitkomst regel = VerstuurBericht(m_instellingen, bericht, m_dm.verbinding(), [&] {
        gemaild = true;
        const int rijen = platform::voerUit(
            m_dm.sqlConn(), QStringLiteral("update EAB set VERZONDEN = ?, EMAILADRES = ?, APERAK_STATUS = -1, VERZENDPOGING = NULL, "
                                           "WIJZIGVERSIE = ?, GEWIJZIGD_DOOR = ?, GEWIJZIGD_OP = ? where NUMMER = ? and coalesce(WIJZIGVERSIE, 0) = ?"),
            {platform::datumOfNull(m_klok()), platform::tekstOfNull(adres), versie + 1, platform::tekstOfNull(m_eab.versie().Werkplek),
                             QDateTime::currentDateTime(), eab, versie});
        // A refused mark: the run reports the note as not sent, with why.
        if (rijen == 0)
            throw platform::SqlFout(QStringLiteral("de EAB is tijdens het verzenden gewijzigd; de nieuwe EAB wacht op verzenden"));
        // The note list and the unsent totals follow once the mark is kept.
        platform::Wijzigingen::meld(m_dm.verbinding(), platform::Gegevens::Notas, {eab});
    }, m_klok());
    // A mail that did not go is not at the auction. One that went without
    // its mark keeps the attempt: the next run asks before mailing it again.
    if (!regel.gelukt && !gemaild)
        platform::voerUit(m_dm.sqlConn(), QStringLiteral("update EAB set VERZENDPOGING = NULL where NUMMER = ?"), {eab});
    return regel;
}

bool BerichtenVerzenden::opnieuwVersturen(platform::Dialogs &dlg, int eab, core::VerzendRonde &ronde)
{
    const QVariant poging = platform::leesWaarde(m_dm.sqlConn(), QStringLiteral("select VERZENDPOGING from EAB where NUMMER = ?"), {eab});
    if (!poging.isValid() || poging.isNull())
        return true;
    const QString wat = QStringLiteral("EAB %1").arg(eab);
    const QString wanneer = poging.toDateTime().toString(QStringLiteral("dd-MM-yyyy HH:mm:ss"));
    if (!ronde.metGrower) {
        ronde.verslag.voegToe(platform::ItemUitkomst{wat, false,
                                                 QStringLiteral("mogelijk al bij de veiling: het verzenden van %1 is niet afgemaakt. Kies "
                                                                "bij Verzend/Ontvang of deze EAB opnieuw verzonden wordt.")
                                                     .arg(wanneer)});
        return false;
    }
    const platform::Answer keuze = dlg.ask(
        QStringLiteral("%1 is mogelijk al bij de veiling: het verzenden begon op %2 en is niet afgemaakt (het programma is gestopt).\n\n"
                       "Ja: opnieuw verzenden\nNee: vastleggen als verzonden, zonder opnieuw te mailen\nAnnuleren: laten wachten")
            .arg(wat, wanneer),
        platform::Buttons::YesNoCancel, platform::DialogIcon::Warning, platform::Answer::Cancel);
    if (keuze == platform::Answer::Yes)
        return true;
    if (keuze == platform::Answer::No) {
        platform::voerUit(m_dm.sqlConn(), QStringLiteral("update EAB set VERZONDEN = VERZENDPOGING, APERAK_STATUS = -1, VERZENDPOGING = NULL "
                                                         "where NUMMER = ? and VERZONDEN is null"),
                          {eab});
        platform::Log::note(platform::LogChannel::Mail, wat + QStringLiteral(" als verzonden vastgelegd zonder opnieuw te mailen"));
        platform::Wijzigingen::meld(m_dm.verbinding(), platform::Gegevens::Notas, {eab});
        return false;
    }
    ronde.verslag.voegToe(platform::ItemUitkomst{wat, false, QStringLiteral("laten wachten: mogelijk al bij de veiling")});
    return false;
}

std::optional<platform::ItemUitkomst> BerichtenVerzenden::EKTVanNota(platform::Dialogs &dlg, int eab)
{
    if (!m_eab.ekt().EKTVersturen(dlg, eab))
        return std::nullopt;
    // A build error must not send an older message of the note: the EKT
    // joins the run's summary as not sent, with its reason, and the run goes on.
    try {
        m_eab.ekt().MaakEKT(dlg, eab, m_klok());
    } catch (const platform::ActieGestopt &gestopt) {
        return platform::ItemUitkomst{EKTItem(eab), false, QStringLiteral("Let op: EKT is níet verzonden (!) ") + gestopt.melding()};
    } catch (const platform::SilentAbort &) {
        return platform::ItemUitkomst{EKTItem(eab), false, QStringLiteral("er is geen EKT-bericht aangemaakt")};
    }
    return VerstuurEKT(eab);
}

platform::ItemUitkomst BerichtenVerzenden::VerstuurEKT(int eab)
{
    platform::ItemUitkomst regel{EKTItem(eab), false, {}};
    // The buyer as the note's own auction numbers it.
    const int koper = KoperVanNota(m_dm.sqlConn(), eab).value_or(0);
    const QString adres = tekstVan(m_dm.sqlConn(), QStringLiteral("select EMAIL_EKT from KOPERS where NUMMER = ?"), koper).trimmed();
    const QString cc = tekstVan(m_dm.sqlConn(), QStringLiteral("select EKT_CC from KOPERS where NUMMER = ?"), koper).trimmed();
    if (adres.isEmpty() || !adres.contains(QLatin1Char('@')) || !adres.contains(QLatin1Char('.'))) {
        regel.reden = QStringLiteral("Let op koper heeft geen (EKT) emailadres. Versturen niet mogelijk. ");
        return regel;
    }

    // Only this program's rows of the note ('QX') hold the message to send;
    // received transactions linked to the note have rows numbered from 1 too.
    // The buyer's addresses go onto the first of them.
    auto eerste = openQuery(m_dm.sqlConn(), QStringLiteral("select first 1 NUMMER, EMAIL, EKT_CC from EKT where EAB = ? and MAIL_ID = 'QX' "
                                                            "order by NUMMER, VOLGNUMMER"),
                                             {eab});
    if (eerste.next() && (eerste.value(1).toString() != adres || eerste.value(2).toString() != cc)) {
        try {
            platform::voerUit(m_dm.sqlConn(), QStringLiteral("update EKT set EMAIL = ?, EKT_CC = ? where NUMMER = ?"), {adres, cc, eerste.value(0)});
        } catch (const platform::SqlFout &fout) {
            // Never to the old address; the run goes on with the next note
            // and this one's clock transactions wait, with the reason.
            regel.reden = QStringLiteral("het adres van de koper is niet bij de EKT vastgelegd: ") + fout.reden();
            return regel;
        }
    }

    auto rij = openQuery(m_dm.sqlConn(), QStringLiteral("select NUMMER, BERICHT, EMAIL, EKT_CC from EKT where EAB = ? and VOLGNUMMER = 1 and "
                                                         "MAIL_ID = 'QX'"),
                                          {eab});
    if (!rij.next() || rij.value(1).toString().isEmpty()) {
        regel.reden = QStringLiteral("er is geen EKT-bericht aangemaakt");
        return regel;
    }
    const int ekt = rij.value(0).toInt();
    const QString email = rij.value(2).toString().trimmed();
    if (email.isEmpty()) {
        regel.reden = QStringLiteral("Geen emailadres van koper ingevoerd: EKT wordt niet verstuurd");
        return regel;
    }
    const UitgaandBericht bericht{regel.item, edifact::Bestandsinhoud(rij.value(1).toString()),
                                  m_eab.NieuweEKTBestandsnaam(m_klok().date()),
                                  email, rij.value(3).toString(), QStringLiteral("CLOCKT;QUB")};
    // The file of a failed mail stays in the waiting folder.
    return VerstuurBericht(m_instellingen, bericht, m_dm.verbinding(), [&] {
        // BESTAND keeps the full path, so "EKT-bron" opens the file that went;
        // a path longer than the column keeps the file name, which "EKT-bron"
        // finds in the sent folder.
        QString doel = m_dm.mappen().Get_MapVerzondenEKT() + QFileInfo(bericht.bestand).fileName();
        if (!core::BestandVerplaatsen(bericht.bestand, doel, false))
            doel = bericht.bestand;
        if (doel.size() > bestandKolomLengte(m_dm.sqlConn()))
            doel = QFileInfo(doel).fileName();
        platform::voerUit(m_dm.sqlConn(), QStringLiteral("update EAB set EKT=? where nummer = ?"), {ekt, eab});
        platform::voerUit(m_dm.sqlConn(), QStringLiteral("update EKT set VERZONDEN = ?, BESTAND = ? where NUMMER = ?"),
                          {QDateTime(m_klok().date(), QTime(0, 0)), platform::tekstOfNull(doel), ekt});
        // The note list shows its clock transactions; both follow once the marks are kept.
        platform::Wijzigingen::meld(m_dm.verbinding(), platform::Gegevens::Notas, {eab});
        platform::Wijzigingen::meld(m_dm.verbinding(), platform::Gegevens::Transacties);
    }, m_klok());
}

bool BerichtenVerzenden::EKTEerderGemaakt(int eab)
{
    auto nota = openQuery(m_dm.sqlConn(), QStringLiteral("select KOPER_NAAM, EKT from EAB where NUMMER = ?"), {eab});
    if (!nota.next() || nota.value(0).toString().trimmed().isEmpty())
        platform::stopMetMelding(QStringLiteral("Selecteer een Connect-EAB waarvan minstens de koper is opgegeven. Anders is een EKT niet mogelijk."));
    return nota.value(1).toInt() >= 1;
}

void BerichtenVerzenden::EKTAanmaken(platform::Dialogs &dlg, int eab)
{
    if (platform::leesWaarde(m_dm.sqlConn(), QStringLiteral("select VERZONDEN from EAB where NUMMER = ?"), {eab}).isNull())
        platform::stopMetMelding(QStringLiteral("EKT alleen mogelijk voor EAB's die verzonden zijn."));
    // A build error stops the action with its reason; nothing older is offered for sending.
    m_eab.ekt().MaakEKT(dlg, eab, m_klok());
}

bool BerichtenVerzenden::EKTVerzendenMetVerslag(platform::Dialogs &dlg, int eab)
{
    core::VerzendRonde ronde;
    ronde.verslag.voegToe(VerstuurEKT(eab));
    core::ToonVerzendRonde(dlg, ronde);
    return ronde.verslag.aantalGelukt() == 1;
}

} // namespace deliverynotes
