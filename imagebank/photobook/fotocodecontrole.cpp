// The photo-ID check of unsent delivery notes (see fotocodecontrole.h).
#include "imagebank/photobook/fotocodecontrole.h"
#include "imagebank/storage/beeldbank.h"

#include "core/database/dm.h"
#include "core/helpers/utype.h"
#include "imagebank/service/webserviceresponse.h"
#include "imagebank/service/wsroutines.h"
#include "platform/actions/dialogs.h"
#include "platform/system/logging.h"
#include "platform/database/sqlopdracht.h"

#include <QFileInfo>

#include <exception>

namespace imagebank {

namespace {

// Shared by the two cases in OntbrekendeUploaden where there is nothing to send: no file known for
// the code, and a file that is not on disk.
const QString waarschuwingGeenFoto =
    QStringLiteral("De Foto ID staat niet in de beeldbank, en de foto ontbreekt in Tulvermark Fotoboek.");

// A row's info when a call got no verdict of the bank: what happened, then
// what it meant for the row.
QString geenOordeelInfo(const TWebservice_Response &antwoord, const QString &gevolg)
{
    // Refused login and unreadable answer are tested first; whatever else went unanswered counts
    // as unreachable. A refused login with "Upload niet uitgevoerd" gives "Aanmelding geweigerd
    // door de beeldbank: Upload niet uitgevoerd".
    const QString wat = antwoord.LoginGeweigerd ? QStringLiteral("Aanmelding geweigerd door de beeldbank")
                        : antwoord.Onleesbaar   ? QStringLiteral("Onleesbaar antwoord van de beeldbank")
                                                : QStringLiteral("Service niet bereikbaar");
    return wat + QStringLiteral(": ") + gevolg;
}

// An upload row whose call got no verdict of the bank: its info, and the
// whole reason in its codes.
void zonderOordeel(FotoCodeRij &rij, const QString &info, const TWebservice_Response &antwoord)
{
    rij.info = info;
    rij.Foutcoden = GeenOordeelTekst(antwoord);
    // Tells UploadVoorVerzenden to build its reason from the codes alone, because info and codes
    // both name the cause here.
    rij.ZonderOordeel = true;
    rij.kleurInfo = 4;
}

} // namespace

// LijstVullen has to run before either pass; with an empty list both return at once.
FotoCodeControle::FotoCodeControle(core::TDM &dm, Beeldbank &beeldbank, platform::Dialogs &vragen)
    : m_dm(dm)
    , m_beeldbank(beeldbank)
    , m_vragen(vragen)
{
}

// A call the grower stopped got no answer, but the bank is not unreachable.
void FotoCodeControle::gestopt(int i)
{
    // The index must lie within the list. This only marks the row and the run; the caller has to
    // leave its loop itself.
    FotoCodeRij &rij = rijen[std::size_t(i)];
    AllesGoed = false;
    rij.info = QStringLiteral("GESTOPT");
    rij.kleurInfo = 4;
    bijgewerkt(i);
}

void FotoCodeControle::bijgewerkt(int rij)
{
    // The callback is optional and gets the index, not the row. It must not refill the list: the
    // passes hold a reference to the row across this call.
    if (rijBijgewerkt)
        rijBijgewerkt(rij);
}

// Reads AlleWachtendeNotas, so that must be set beforehand. Replaces the whole list, including the
// results of an earlier pass.
void FotoCodeControle::LijstVullen()
{
    // Per code one picture row: the newest one the bank has not received,
    // else the newest. Its number, account, bank and upload mark belong
    // together, so a code kept in two accounts is checked and sent with the
    // login and GLN of the row that waits, and that row is marked.
    const QString periode = AlleWachtendeNotas ? QString() : QStringLiteral("and E.AANGEMAAKT > current_date - 2 ");
    // Without AlleWachtendeNotas the limit for a note's creation is current_date - 2, so 8 June on
    // 10 June. For a code with picture 3 unsent and picture 5 sent, the coalesce picks 3; with 5
    // and 8 both sent it picks 8. The left join keeps codes that have no picture row at all.
    const std::vector<QSqlRecord> gevonden = platform::SqlOpdracht(m_dm.sqlConn(), QStringLiteral(
        "select C.BEELDCODE, B.UPLOADED, B.BEELDBANK, B.NUMMER, B.ACCOUNT, C.VEILING "
        "from (select PB.BEELDCODE, max(E.VEILING) VEILING, "
        "      coalesce((select max(B2.NUMMER) from BEELDEN B2 where B2.BEELDID = PB.BEELDCODE and B2.UPLOADED is null), "
        "               (select max(B3.NUMMER) from BEELDEN B3 where B3.BEELDID = PB.BEELDCODE)) BEELDNUMMER "
        "      from EAB_PARTIJ_BEELDEN PB "
        "      join EAB_PARTIJEN P on P.NUMMER = PB.PARTIJ "
        "      join EAB E on E.NUMMER = P.EAB "
        "      where E.BERICHT is not null and E.VERZONDEN is null ") + periode + QStringLiteral(
        "      group by PB.BEELDCODE) C "
        "left join BEELDEN B on B.NUMMER = C.BEELDNUMMER "
        "order by C.BEELDCODE")).rijen();
    rijen.clear();
    // One record as plain values. For a code without a picture row the NULLs arrive as number 0,
    // account 0, an empty bank and not uploaded.
    struct Gelezen {
        QString code;
        bool geupload;
        QString bank;
        int nummer;
        int account;
        int veiling;
    };
    std::vector<Gelezen> gelezen;
    for (const QSqlRecord &r : gevonden)
        gelezen.push_back({r.value(0).toString().trimmed(), !r.isNull(1), r.value(2).toString().trimmed(), r.value(3).toInt(),
                           r.value(4).toInt(), r.value(5).toInt()});
    for (const Gelezen &g : gelezen) {
        FotoCodeRij rij;
        rij.FOTOID = g.code;
        rij.Beeldnummer = g.nummer;
        rij.Accountnummer = g.account;
        if (g.account > 0)
            rij.Account = m_beeldbank.Get_BeeldbankAccountOmschrijving(g.account);
        // Looked up by code, not by the picture number chosen in the query.
        rij.Bestand = m_beeldbank.Get_BeeldBestandVanBeeldID(g.code);
        // The picture row's own bank goes first. Without one the auction of the delivery note
        // decides: Plantion gives "P", every other auction "F".
        rij.Bank = !g.bank.isEmpty() ? g.bank
                   : core::VeilingnummerToVeiling(g.veiling) == core::TVeiling::Plantion ? QStringLiteral("P")
                                                                                         : QStringLiteral("F");
        // "N" is what OntbrekendeUploaden works on, and it includes codes that have no picture
        // row.
        rij.Uploaded = g.geupload ? QStringLiteral("J") : QStringLiteral("N");
        rijen.push_back(rij);
    }
}

// Takes the row's own account, else the lowest-numbered account of its bank, else 1. A row without
// account at bank "F", where accounts 4 and 7 exist, gets 4.
int FotoCodeControle::RijAccount(const FotoCodeRij &rij)
{
    if (rij.Accountnummer != 0)
        return rij.Accountnummer;
    // Any bank other than "F" is looked up as "P". No match reads as 0, which leads to the
    // fallback below.
    const int account = platform::leesWaarde(m_dm.sqlConn(), QStringLiteral("select first 1 NUMMER from BEELDBANK_ACCOUNTS where BEELDBANK = ? order by NUMMER"),
                                             {rij.Bank == QStringLiteral("F") ? QStringLiteral("F") : QStringLiteral("P")})
                            .toInt();
    return account != 0 ? account : 1;
}

// Asks the bank about each row in turn and leaves the verdict in the row. AllesGoed starts true
// and, once a row turns it false, stays false for the run.
void FotoCodeControle::AllesControleren()
{
    // Reset before the test for an empty list, so an empty list ends as all well but without
    // contact.
    AllesGoed = true;
    ContactGehad = false;
    StopGevraagd = false;
    if (rijen.empty())
        return;
    Bezig = true;
    // The stop flag can be set while a call or callback runs. It is read again before each row, so
    // a row that did get its answer is still finished.
    for (int i = 0; i < int(rijen.size()) && !StopGevraagd; ++i) {
        FotoCodeRij &rij = rijen[std::size_t(i)];
        rij.info = QStringLiteral("Bezig met controleren....");
        rij.Kleur = 1;
        rij.KleurUploaded = 2;
        bijgewerkt(i);
        // Only colours the file cell; a missing file does not make this check fail.
        if (!rij.Bestand.isEmpty())
            rij.kleurBestand = QFileInfo::exists(rij.Bestand) ? 3 : 255;
        // An exception stays with its row: it is logged, shown there, and the loop goes on with
        // the next one.
        try {
            // This check passes its own time limit; the calls in OntbrekendeUploaden leave it at
            // the default.
            const auto antwoord =
                WS_Check_Image(m_dm, m_beeldbank, rij.FOTOID, RijAccount(rij), m_vragen, nullptr, WsBewerking::Controle, controleTijdslimietSeconden);
            // One answered call is enough to keep this true for the whole run.
            ContactGehad = ContactGehad || antwoord->Beantwoord;
            // Both conditions are needed: an answer that arrived despite the stop still counts.
            if (!antwoord->Beantwoord && StopGevraagd) {
                gestopt(i);
                break;
            }
            if (!antwoord->Beantwoord) {
                // No verdict of the bank: a refused login and an unreachable
                // service are told apart, and neither counts as checked.
                AllesGoed = false;
                rij.kleurID = 4;
                rij.info = antwoord->LoginGeweigerd ? QStringLiteral("AANMELDING GEWEIGERD")
                           : antwoord->Onleesbaar   ? QStringLiteral("ONLEESBAAR ANTWOORD")
                                                    : QStringLiteral("NIET BEREIKBAAR");
                rij.Foutcoden = GeenOordeelTekst(*antwoord);
                bijgewerkt(i);
                // An address that is not set up, a service that is down or
                // one that answers nonsense fails every row alike: said once.
                if (!antwoord->LoginGeweigerd)
                    break;
                // Only a refused login gets this far, and the loop then continues because later
                // rows may use another account. A new password serves the rows after this one;
                // this row is not checked again.
                if (antwoord->LoginGeweigerd && accountControleren
                    && m_vragen.ask(QStringLiteral("Onbekende fout bij het versturen. Meestal is een fout/gewijzigd wachtwoord de "
                                                   "oorzaak. Wilt u het wachtwoord (opnieuw) invoeren?"),
                                    platform::Buttons::YesNo)
                           == platform::Answer::Yes)
                    accountControleren(RijAccount(rij));
                bijgewerkt(i);
                continue;
            }
            // There is no default branch, so a response value without a case would leave the row
            // on its busy text.
            switch (antwoord->BeeldbankResponse()) {
            case core::TBeeldbankResponse::bbrOK:
                rij.kleurID = 3;
                rij.info = QStringLiteral("OK");
                break;
            case core::TBeeldbankResponse::bbrWaarschuwing:
                rij.kleurID = 5;
                rij.info = QStringLiteral("WAARSCHUWING");
                AllesGoed = false;
                break;
            // An unknown ID is an error in this check, while for OntbrekendeUploaden it is the
            // condition for sending.
            case core::TBeeldbankResponse::bbrErr_Vevallen:
            case core::TBeeldbankResponse::bbrErr_IDOnbekend:
            case core::TBeeldbankResponse::bbrErr_Overig:
            case core::TBeeldbankResponse::bbrOnbepaald:
                rij.kleurID = 4;
                rij.info = QStringLiteral("FOUT");
                AllesGoed = false;
                break;
            }
            // Applies to every verdict, so a row that is OK can show codes as well.
            if (!antwoord->FoutTekst().isEmpty())
                rij.Foutcoden = antwoord->FoutTekst();
        } catch (const std::exception &fout) {
            platform::Log::error(platform::LogChannel::ImageBank, QString::fromUtf8(fout.what()));
            AllesGoed = false;
            rij.info = QStringLiteral("Fout bij controle");
            rij.Foutcoden = QString::fromUtf8(fout.what());
        }
        bijgewerkt(i);
    }
    if (StopGevraagd) // rows left unchecked are not all well
        AllesGoed = false;
    // The breaks above leave the loop, not the method, so this line is reached after an early end
    // too.
    Bezig = false;
}

// Takes each row marked "N" through a check, a put and, if the put was answered but not accepted,
// a second check. A stop, an unanswered first check or an unknown picture number ends the run;
// other failures stay with their row.
void FotoCodeControle::OntbrekendeUploaden()
{
    AllesGoed = true;
    StopGevraagd = false;
    if (rijen.empty())
        return;
    Bezig = true;
    for (int i = 0; i < int(rijen.size()); ++i) {
        // A stop asked between two rows: the remaining ones stay untouched, so the run cannot
        // count as all well.
        if (StopGevraagd) {
            AllesGoed = false;
            break;
        }
        FotoCodeRij &rij = rijen[std::size_t(i)];
        // Skipped rows keep an empty info, and so do rows the run never reaches;
        // UploadVoorVerzenden relies on that to tell where it ended.
        if (rij.Uploaded != QStringLiteral("N"))
            continue;
        rij.info = QStringLiteral("Bezig met ID controle ");
        rij.kleurID = 1;
        bijgewerkt(i);
        const int account = RijAccount(rij);
        const auto controle = WS_Check_Image(m_dm, m_beeldbank, rij.FOTOID, account, m_vragen);
        if (!controle->Beantwoord && StopGevraagd) {
            gestopt(i);
            break;
        }
        if (!controle->Beantwoord) {
            AllesGoed = false;
            // Unlike in AllesControleren, a refused login also ends the run here.
            zonderOordeel(rij, geenOordeelInfo(*controle, QStringLiteral("Upload niet uitgevoerd")), *controle);
            bijgewerkt(i);
            break;
        }
        if (!controle->IsIDOnbekend() && controle->AantalFouten > 0) {
            // The bank answered, but not that it knows the code (refused
            // request, other error): nothing is known, nothing is sent.
            AllesGoed = false;
            rij.info = QStringLiteral("Controle mislukt: Upload niet uitgevoerd. Zie foutcoden voor oorzaak");
            rij.kleurInfo = 4;
            rij.Foutcoden = controle->FoutTekst();
        } else if (!controle->IsIDOnbekend()) {
            rij.info = QStringLiteral("Upload NIET uitgevoerd. ID al aanwezig in Beeldbank");
            rij.KleurUploaded = 8;
            // The bank already holds the ID, so nothing is sent. The local data are brought up to
            // date and the row counts as uploaded, without touching AllesGoed.
            controle->BeeldenBijwerken(m_dm, m_beeldbank, account);
            rij.Uploaded = QStringLiteral("J");
        } else if (rij.Bestand.isEmpty()) {
            AllesGoed = false;
            rij.info = QStringLiteral("ID onbekend, geen foto opgegeven. upload niet mogelijk");
            // Reported before the warning, so the row already shows its reason when the message
            // comes.
            bijgewerkt(i);
            m_vragen.warning(waarschuwingGeenFoto);
        } else if (!QFileInfo::exists(rij.Bestand)) {
            AllesGoed = false;
            rij.info = QStringLiteral("ID onbekend, foto niet gevonden ") + rij.Bestand;
            bijgewerkt(i);
            m_vragen.warning(waarschuwingGeenFoto);
        } else {
            rij.info = QStringLiteral("Bezig met beeld versturen..");
            bijgewerkt(i);
            // Sends by picture number, so it is the row chosen in LijstVullen that goes out; the
            // account is the same one the check used.
            const auto upload = WS_Put_Image(m_dm, m_beeldbank, rij.Beeldnummer, account, m_vragen);
            if (!upload) { // the picture number was not found: said on the row, and the run has not gone well
                AllesGoed = false;
                rij.info = QStringLiteral("Upload mislukt (Onbekend beeldnummer:%1)").arg(rij.Beeldnummer);
                rij.kleurInfo = 4;
                bijgewerkt(i);
                break;
            }
            if (!upload->Beantwoord && StopGevraagd) {
                gestopt(i);
                break;
            }
            if (!upload->Beantwoord) {
                // The loop goes on after an unanswered put. If the bank is still silent, the first
                // check of the next waiting row ends the run.
                zonderOordeel(rij, geenOordeelInfo(*upload, QStringLiteral("Upload niet uitgevoerd")), *upload);
                AllesGoed = false;
            } else if (upload->Gelukt) {
                rij.Uploaded = QStringLiteral("J");
                rij.info = QStringLiteral("upload succesvol uitgevoerd");
                // The row is already marked "J", because the bank has the picture even when saving
                // fails. UploadVoorVerzenden finds such a code again through its empty upload
                // date.
                if (!upload->BeeldenBijwerken(m_dm, m_beeldbank, account))
                    rij.info = QStringLiteral("upload succesvol uitgevoerd. Fout bij opslaan in Database (!) ");
            } else {
                rij.info = QStringLiteral("Upload controleren....");
                rij.kleurInfo = 7;
                bijgewerkt(i);
                // The put was answered without success, which does not settle whether the bank
                // kept the picture; this second check does.
                const auto nogmaals = WS_Check_Image(m_dm, m_beeldbank, rij.FOTOID, account, m_vragen);
                if (!nogmaals->Beantwoord) {
                    zonderOordeel(rij,
                                  nogmaals->LoginGeweigerd || nogmaals->Onleesbaar
                                      ? geenOordeelInfo(*nogmaals, QStringLiteral("Upload niet uitgevoerd"))
                                      : QStringLiteral("Service niet bereikbaar: Oorzaak onbekend. (Upload niet uitgevoerd)"),
                                  *nogmaals);
                    AllesGoed = false;
                } else if (nogmaals->BeeldbankID != m_beeldbank.Get_BeeldbankAccountEAN(account) + rij.FOTOID) {
                    AllesGoed = false;
                    rij.info = QStringLiteral("Upload NIET uitgevoerd. Zie foutcoden voor oorzaak");
                    rij.KleurUploaded = 4;
                    // The codes come from the put, which holds the reason; the check only showed
                    // that the bank's ID is not the account's EAN plus the code.
                    rij.Foutcoden = upload->FoutTekst();
                } else {
                    rij.info = QStringLiteral("Foto ID aanwezig:  Upload uitgevoerd met waarschuwingen....");
                    // The ID matched, so the picture is there: the row counts as uploaded,
                    // AllesGoed is left alone and the put's messages remain as warnings.
                    nogmaals->BeeldenBijwerken(m_dm, m_beeldbank, account);
                    rij.Uploaded = QStringLiteral("J");
                    rij.Foutcoden = upload->FoutTekst();
                    rij.kleurInfo = 3;
                }
            }
        }
        bijgewerkt(i);
    }
    Bezig = false;
}

// Uploads what is still waiting and gives one line for each code that was waiting at the start,
// with a reason when its notes cannot go out.
QList<FotoUploadRegel> UploadVoorVerzenden(core::TDM &dm, Beeldbank &beeldbank, platform::Dialogs &vragen)
{
    FotoCodeControle controle(dm, beeldbank, vragen);
    // Must be set before LijstVullen, which would otherwise leave out waiting notes older than its
    // limit.
    controle.AlleWachtendeNotas = true;
    controle.LijstVullen();
    // Recorded before the upload, because the run turns "N" into "J" and the codes that were
    // waiting could no longer be told from those sent earlier.
    QStringList nieuw;
    for (const FotoCodeRij &rij : controle.rijen)
        if (rij.Uploaded == QStringLiteral("N"))
            nieuw << rij.FOTOID;
    controle.OntbrekendeUploaden();
    // Where the pass ended early: the last row it wrote on.
    QString stopplek;
    // Later rows overwrite earlier ones, so the last match remains. With A uploaded, B failed and
    // C not reached, this holds B with its info, and the reason for C then names B.
    for (const FotoCodeRij &rij : controle.rijen)
        if (!rij.info.isEmpty() && rij.Uploaded != QStringLiteral("J"))
            stopplek = QStringLiteral("foto %1: %2").arg(rij.FOTOID, rij.info.trimmed());
    QList<FotoUploadRegel> regels;
    for (const FotoCodeRij &rij : controle.rijen) {
        // Codes that were already uploaded when the list was filled get no line.
        if (!nieuw.contains(rij.FOTOID))
            continue;
        bool geupload = rij.Uploaded == QStringLiteral("J");
        QString reden;
        // An info "X" with codes "Y" becomes "X (Y)"; a row without a verdict uses its codes only.
        if (!geupload) {
            // A row the pass did not reach is not uploaded either: the cause is where it ended.
            reden = !rij.info.isEmpty() ? rij.info
                    : stopplek.isEmpty() ? QStringLiteral("niet geüpload naar de beeldbank")
                                         : QStringLiteral("niet geüpload naar de beeldbank: de upload stopte eerder (bij %1)").arg(stopplek);
            // Without the bank's verdict the codes hold the whole reason, its
            // cause included: said once.
            if (rij.ZonderOordeel)
                reden = rij.Foutcoden.trimmed() + QStringLiteral(" (upload niet uitgevoerd)");
            else if (!rij.Foutcoden.trimmed().isEmpty())
                reden += QStringLiteral(" (") + rij.Foutcoden.trimmed() + QLatin1Char(')');
        } else if (platform::SqlOpdracht(dm.sqlConn(), QStringLiteral("select count(*) from BEELDEN where BEELDID = ? and UPLOADED is null"))
                       .eersteWaarde({rij.FOTOID})
                       .toInt()
                   > 0) {
            // The bank has it, but the photo book still waits for it: the send run holds its notes all the same.
            geupload = false;
            // The count covers all picture rows with this code, whatever their account. With two
            // rows waiting and only one marked by the upload, one is left and the code is still
            // reported as not uploaded.
            reden = rij.info.trimmed() + QStringLiteral(", maar de uploaddatum is niet opgeslagen in het fotoboek");
        }
        regels << FotoUploadRegel{rij.FOTOID, geupload, reden};
    }
    // Empty when no code was waiting.
    return regels;
}

} // namespace imagebank
