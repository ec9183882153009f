// The delivery-note editor's header: quality, CAAC, the location, buyer and
// transport picks and cleaning the note (see aanvoerbrief.h).
#include "deliverynotes/editor/aanvoerbrief.h"

#include "core/database/dm.h"
#include "deliverynotes/notes/dmeab.h"
#include "deliverynotes/editor/editorbediening.h"
#include "platform/database/kolomwaarden.h"
#include "platform/database/sqlopdracht.h"
#include "platform/actions/dialogs.h"

#include <QSqlRecord>

namespace deliverynotes {

using core::TVeiling;
using platform::Dataset;

namespace {

// One row of a master table by its NUMMER; empty when there is none.
QSqlRecord rijVan(const QSqlDatabase &db, const QString &tabel, const QString &velden, int nummer)
{
    // Only the number is bound. Table and column names cannot be SQL parameters, so they are
    // pasted into the text and must be fixed names from the code, as the callers here pass them.
    const std::vector<QSqlRecord> rijen =
        platform::leesRijen(db, QStringLiteral("select %1 from %2 where NUMMER = ?").arg(velden, tabel), {nummer});
    // An empty record stands for "no such row"; the callers test isEmpty() on it and then leave
    // the note as it was.
    return rijen.empty() ? QSqlRecord() : rijen.front();
}

} // namespace

// Returns true only when the note really changed: a number of zero or below, a closed header or
// the site already chosen gives false. The changed header is posted here at once, which the
// location and buyer picks below do not do themselves.
bool Aanvoerbrief::VestigingGekozen(int veilingnummer)
{
    Dataset *eab = m_eab.cdsEAB;
    // active() is tested before the field is read, so a closed header never gets as far as the
    // field look-up.
    if (veilingnummer <= 0 || !eab->active() || eab->fieldByName(QStringLiteral("EINDVESTIGING")).asInteger() == veilingnummer)
        return false;
    ZetVeld(QStringLiteral("EINDVESTIGING"), veilingnummer);
    eab->post();
    return true;
}

bool Aanvoerbrief::AanvoertypeGekozen(int aanvoertypeCode)
{
    // BdoNaAanvoertype yields nothing when the mark already fits the chosen kind. The field is
    // then not written, and false tells the caller that nothing changed.
    const std::optional<bool> bdo = BdoNaAanvoertype(m_eab.soorten().IsBDO(), aanvoertypeCode);
    if (!bdo)
        return false;
    ZetVeld(QStringLiteral("BDO"), *bdo ? QStringLiteral("J") : QStringLiteral("N"));
    return true;
}

void Aanvoerbrief::OpstelblokGekozen(int opstelblok)
{
    // Stored as text; HuidigOpstelblok turns the same field back into a number.
    ZetVeld(QStringLiteral("OPSTELBLOK"), QString::number(opstelblok));
}

bool Aanvoerbrief::CaacFotocode() const
{
    return m_caac && m_eab.soorten().GetVeiling() == TVeiling::Aalsmeer;
}

// The product on the first row sets the quality of the whole note; later rows are only compared
// with it. With "A1" from row 0, a product with "A2" on row 2 leaves "A1" in place and, on an
// Aalsmeer note, gives the warning.
void Aanvoerbrief::kwaliteitVanProduct(const QString &productKwaliteit)
{
    const QString kwaliteit = productKwaliteit.trimmed();
    // Zero or below covers the first row. An empty m_kwaliteit lets a later row set the quality
    // after all, so the note takes the first one that is known.
    if (m_eab.cdsPartijen->currentViewRow() <= 0 || m_kwaliteit.isEmpty()) {
        m_kwaliteit = kwaliteit;
        return;
    }
    if (m_eab.soorten().GetVeiling() == TVeiling::Aalsmeer && kwaliteit != m_kwaliteit)
        m_dlg.warning(QStringLiteral("Let op: kwaliteit van dit product wijkt af!"));
}

// Brings the note's one quality to every lot that differs. An empty quality is never spread, as it
// would wipe what the lots hold.
void Aanvoerbrief::kwaliteitToepassen()
{
    Dataset *p = m_eab.cdsPartijen;
    if (m_kwaliteit.isEmpty() || p->isEmpty())
        return;
    // The column index lets the loop read values without moving the cursor; only a row that must
    // change is made current and edited.
    const int veld = p->fieldByName(QStringLiteral("KWALITEIT")).index();
    const int huidig = p->currentViewRow();
    for (int rij = 0; rij < p->viewRowCount(); ++rij) {
        // Compared without surrounding spaces, so a padded but equal value causes no needless edit
        // and post.
        if (p->valueAt(rij, veld).toString().trimmed() == m_kwaliteit)
            continue;
        p->gotoViewRow(rij);
        p->edit();
        p->fieldByName(QStringLiteral("KWALITEIT")).setAsString(m_kwaliteit);
        p->post();
    }
    // The loop may have left the cursor on another row, so it goes back to the lot the user was
    // on.
    p->gotoViewRow(huidig);
}

// The tag tells which pick was made: 1 the delivery location, 2 the intermediate one, 3 the final
// one. Another tag, or a number without a row in LOCATIES, changes nothing.
void Aanvoerbrief::LocatieGekozen(int tag, int locatie)
{
    const QSqlRecord r = rijVan(m_dm.sqlConn(), QStringLiteral("LOCATIES"), QStringLiteral("NUMMER, OMSCHRIJV, EAN_CODE, BEDRIJFSCODE"), locatie);
    if (r.isEmpty())
        return;
    switch (tag) {
    case 1:
        // Code, text and number are set together so that all three describe the same location;
        // AfleverlocatieAlleenPrinten breaks that link again for free text.
        ZetVeld(QStringLiteral("EAN_AFLEVERLOCATIE"), platform::kolomTekst(r, "EAN_CODE"));
        ZetVeld(QStringLiteral("TEKST_AFLEVERLOCATIE"), platform::kolomTekst(r, "OMSCHRIJV"));
        ZetVeld(QStringLiteral("AFLEVERLOCATIE_NUMMER"), locatie);
        break;
    case 2:
        ZetVeld(QStringLiteral("EAN_TUSSENLOCATIE"), platform::kolomTekst(r, "EAN_CODE"));
        break;
    case 3:
        // Plantion knows final locations by their company code, as its combo does.
        ZetVeld(QStringLiteral("EAN_EINDLOCATIE"),
                platform::kolomTekst(r, m_eab.soorten().GetVeiling() == TVeiling::Plantion ? "BEDRIJFSCODE" : "EAN_CODE"));
        break;
    default:
        break;
    }
}

void Aanvoerbrief::KoperVoorLocatieGekozen(int tag, int koper)
{
    const QSqlRecord r = rijVan(m_dm.sqlConn(), QStringLiteral("KOPERS"), QStringLiteral("NAAM, EAN_CODE"), koper);
    if (r.isEmpty())
        return;
    // The name is put in capitals before it is cut: capitals can be longer than the original ("ß"
    // becomes "SS"), so cutting first could still exceed 17 positions.
    if (tag == 4) {
        ZetVeld(QStringLiteral("LOCATIE"), platform::kolomTekst(r, "EAN_CODE"));
        // The field holds 17 positions.
        ZetVeld(QStringLiteral("LOCATIE_NADERE_AANDUIDING"), platform::kolomTekst(r, "NAAM").toUpper().left(17));
        ZetVeld(QStringLiteral("LOCATIETYPE"), QStringLiteral("G"));
    } else if (tag == 5) {
        ZetVeld(QStringLiteral("FISCAALVERTEGENWOORDIGER"), platform::kolomTekst(r, "EAN_CODE"));
    }
}

// Handles a typed delivery location. A returned text is a question for the user, and the note is
// still unchanged then; a yes is carried out by AfleverlocatieAlleenPrinten. Nothing returned
// means the input is dealt with.
std::optional<QString> Aanvoerbrief::AfleverlocatieIngevoerd(const QString &invoer)
{
    const QString t = invoer.trimmed();
    // Unchanged text stops here. Otherwise a text accepted for printing only would raise the
    // question again, and a location picked by number could be swapped for another with the same
    // description.
    if (t == veld("TEKST_AFLEVERLOCATIE").trimmed())
        return std::nullopt;
    // When several locations share a description, the lowest NUMMER wins, so the same text gives
    // the same location each time.
    const QVariant locatie = platform::leesWaarde(m_dm.sqlConn(), QStringLiteral("select first 1 NUMMER from LOCATIES where OMSCHRIJV = ? order by NUMMER"), {t});
    if (locatie.isValid() && !t.isEmpty()) {
        LocatieGekozen(1, locatie.toInt());
        return std::nullopt;
    }
    if (!t.isEmpty())
        return QStringLiteral("Deze locatie komt niet voor in de tabel. Wilt u de tekst wel printen op de brief ? "
                              "(De locatie wordt dan niet meegstuurd in de EAB) ");
    // Only empty input gets here; it clears the text together with the code and number.
    AfleverlocatieAlleenPrinten(t);
    return std::nullopt;
}

void Aanvoerbrief::AfleverlocatieAlleenPrinten(const QString &tekst)
{
    ZetVeld(QStringLiteral("TEKST_AFLEVERLOCATIE"), tekst.trimmed());
    ZetVeld(QStringLiteral("EAN_AFLEVERLOCATIE"), QString());
    // The number belongs to the location that is no longer on the note.
    ZetVeld(QStringLiteral("AFLEVERLOCATIE_NUMMER"), QVariant());
}

// Copies the buyer to the header and returns the line to show: "EKT : " with the mail address when
// EKT_VERSTUREN is "J", otherwise an empty string. An unknown buyer also gives an empty string and
// leaves the header alone.
QString Aanvoerbrief::KoperGekozen(int koper)
{
    const QSqlRecord r = rijVan(m_dm.sqlConn(), QStringLiteral("KOPERS"),
                                QStringLiteral("NAAM, EAN_CODE, FH_ADM_NR, PLANTION_ADM_NR, EKT_VERSTUREN, EMAIL_EKT"), koper);
    if (r.isEmpty())
        return {};
    // Whichever control chose the buyer, KOPER_NUMMER holds the auction's
    // administration number: the EKT address, the EKT look-ups and the
    // message's buyer read it as that.
    ZetVeld(QStringLiteral("KOPER_NAAM"), platform::kolomTekst(r, "NAAM"));
    ZetVeld(QStringLiteral("EAN_KOPER"), platform::kolomTekst(r, "EAN_CODE"));
    // A missing or zero PLANTION_ADM_NR counts as none: toInt() gives 0 for both, and even a
    // Plantion note then takes FH_ADM_NR.
    const bool plantion = m_eab.soorten().GetVeiling() == TVeiling::Plantion && r.value(QStringLiteral("PLANTION_ADM_NR")).toInt() > 0;
    ZetVeld(QStringLiteral("KOPER_NUMMER"), platform::kolomTekst(r, plantion ? "PLANTION_ADM_NR" : "FH_ADM_NR"));
    if (platform::kolomTekst(r, "EKT_VERSTUREN") != QLatin1String("J"))
        return {};
    return QStringLiteral("EKT : ") + platform::kolomTekst(r, "EMAIL_EKT");
}

void Aanvoerbrief::TransporteurGekozen(int transporteur, bool vervolg)
{
    const QSqlRecord r = rijVan(m_dm.sqlConn(), QStringLiteral("TRANSPORT"), QStringLiteral("EAN_CODE"), transporteur);
    if (r.isEmpty())
        return;
    // One transporter table serves both picks; vervolg only decides which header field gets the
    // code.
    ZetVeld(vervolg ? QStringLiteral("EAN_VERVOLGTRANSPORTEUR") : QStringLiteral("EAN_TRANSPORTEUR"), platform::kolomTekst(r, "EAN_CODE"));
}

void Aanvoerbrief::KopOpschonen()
{
    for (const char *naam : {"KOPER_NUMMER", "KOPER_NAAM", "EAN_TRANSPORTEUR", "EAN_VERVOLGTRANSPORTEUR", "EAN_AFLEVERLOCATIE",
                             "EAN_TUSSENLOCATIE", "EAN_EINDLOCATIE", "TEKST_AFLEVERLOCATIE"})
        ZetVeld(QString::fromLatin1(naam), QVariant());
    // In Browse state there is no open edit to post.
    if (m_eab.cdsEAB->state() != platform::DatasetState::Browse)
        m_eab.cdsEAB->post();
}

// Returns false when the note has no lots, and the cursor is then not moved.
bool Aanvoerbrief::NaarEerstePartij()
{
    Dataset *p = m_eab.cdsPartijen;
    if (p->isEmpty())
        return false;
    p->first();
    return true;
}

} // namespace deliverynotes
