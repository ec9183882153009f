/*
 * Puts the editor's questions to the user and carries the answers back to the note. The usual
 * pattern is that Aanvoerbrief returns an optional question text, the function here shows it
 * through platform::Dialogs, and a second call on the note acts on the reply. No state is kept
 * between calls; it all sits in the objects passed in. BriefOpslaan is the shared save step that
 * closing, deleting a lot and the photo codes build on.
 */
#include "deliverynotes/forms/editor/aanvoerbriefvragen.h"

#include "platform/actions/dialogs.h"

namespace deliverynotes {

using platform::Answer;
using platform::Buttons;

void BriefOpslaan(platform::Dialogs &dlg, Aanvoerbrief &brief)
{
    const std::optional<QString> vraag = brief.OpslaanVoorbereiden();
    // Without a question the || stops before the dialog and the save goes on. OpslaanAfronden is
    // called after a "no" as well, so the preparation is closed off on both answers.
    brief.OpslaanAfronden(!vraag || dlg.confirm(*vraag));
}

bool BriefMagSluiten(platform::Dialogs &dlg, Aanvoerbrief &brief)
{
    switch (brief.SluitenVoorbereiden()) {
    case Aanvoerbrief::Sluitkeuze::Sluiten:
        return true;
    case Aanvoerbrief::Sluitkeuze::BewarenVragen: {
        const Answer antwoord = dlg.ask(QStringLiteral("EAB is nog niet aangemaakt/afgedrukt. Wilt u de gegevens wel bewaren ? "),
                                        Buttons::YesNoCancel, platform::DialogIcon::Confirmation, Answer::Yes);
        if (antwoord == Answer::Cancel)
            return false;
        if (antwoord == Answer::Yes) {
            BriefOpslaan(dlg, brief);
            return true;
        }
        // "No" leaves the switch and ends in NietBewaren() below, the same road as
        // Sluitkeuze::NietBewaren.
        break;
    }
    case Aanvoerbrief::Sluitkeuze::NietBewaren:
        break;
    }
    brief.NietBewaren();
    return true;
}

bool CorrectieAfsluiten(platform::Dialogs &dlg, Aanvoerbrief &brief, const std::function<bool()> &maakEAB)
{
    if (!brief.CorrectieZonderEAB())
        return true;
    const Answer antwoord =
        dlg.ask(QStringLiteral("Er is nog geen EAB gemaakt op basis van de correcties. EAB alsnog maken ?"), Buttons::YesNoCancel);
    if (antwoord == Answer::Cancel)
        return false;
    // An empty maakEAB, a "no" and a failed attempt all fall through to the message below; the
    // editor then still closes, as only Cancel keeps it open.
    if (antwoord == Answer::Yes && maakEAB && maakEAB()) {
        brief.EABGemaakt();
        return true;
    }
    dlg.showMessage(QStringLiteral("De EAB is NIET gecorrigeerd"));
    return true;
}

bool PartijVerwijderen(platform::Dialogs &dlg, Aanvoerbrief &brief, bool vragen)
{
    if (!brief.PartijVerwijderbaar())
        return false;
    // The save precedes the question, so declining the deletion does not undo it.
    BriefOpslaan(dlg, brief);
    if (vragen && !dlg.confirm(QStringLiteral("Partijregel %1 verwijderen ?").arg(brief.HuidigePartijNaam())))
        return false;
    if (!brief.PartijVerwijderen())
        return false;
    BriefOpslaan(dlg, brief);
    return true;
}

bool Opschonen(platform::Dialogs &dlg, Aanvoerbrief &brief)
{
    if (brief.AlleenInzien()
        || dlg.ask(QStringLiteral("Brief opschonen ? (producten/transport/kopers/locaties worden gewist)"), Buttons::YesCancel)
               != Answer::Yes)
        return false;
    brief.KopOpschonen();
    // Deletes from the front until NaarEerstePartij() finds no lot. Without the break, a lot that
    // cannot be deleted would stay first and keep the loop going forever.
    while (brief.NaarEerstePartij()) {
        if (!PartijVerwijderen(dlg, brief, false))
            break;
    }
    return true;
}

void OpstelblokVragen(platform::Dialogs &dlg, Aanvoerbrief &brief)
{
    if (const std::optional<QString> vraag = brief.OpstelblokVraag())
        brief.OpstelblokOvernemen(dlg.confirm(*vraag));
}

bool PartijToevoegen(platform::Dialogs &dlg, Aanvoerbrief &brief, const QString &kode, QString *nieuweKode)
{
    QString onbekend;
    if (brief.PartijToevoegen(kode, &onbekend)) {
        OpstelblokVragen(dlg, brief);
        return true;
    }
    // An empty onbekend means the lot was refused for another reason than an unknown code, so
    // there is nothing to offer.
    if (!onbekend.isEmpty() && dlg.confirm(QStringLiteral("Nieuwe kode. Productgegevens toevoegen aan lijst?")) && nieuweKode)
        *nieuweKode = onbekend;
    return false;
}

Aanvoerbrief::Partijproduct PartijregelNaarProduct(platform::Dialogs &dlg, Aanvoerbrief &brief, const QString &kode, bool vanPartij)
{
    const std::optional<QString> vraag = brief.PartijregelVraag(kode, vanPartij);
    // Declining hands back a default Partijproduct before the storing call is reached.
    if (vraag && dlg.ask(*vraag, Buttons::YesCancel) != Answer::Yes)
        return {};
    return brief.PartijregelNaarProduct(kode, vanPartij);
}

bool AfleverlocatieIngevoerd(platform::Dialogs &dlg, Aanvoerbrief &brief, const QString &tekst)
{
    const std::optional<QString> vraag = brief.AfleverlocatieIngevoerd(tekst);
    if (!vraag)
        return true;
    if (!dlg.confirm(*vraag))
        return false;
    brief.AfleverlocatieAlleenPrinten(tekst);
    return true;
}

void BriefOpslaanVoorFotocodes(platform::Dialogs &dlg, Aanvoerbrief &brief, const PartijFotocodes &fotocodes, int rij)
{
    if (fotocodes.OpslaanNodig(rij))
        BriefOpslaan(dlg, brief);
}

QHash<int, QString> FotokolommenVragen(platform::Dialogs &dlg, PartijFotocodes &fotocodes, Fotokolommen kolommen,
                                       const std::function<QDate(const QDate &)> &vraagDatum)
{
    // An answer changes the codes of the column, never its questions.
    for (const Geldigheidsvraag &vraag : kolommen.vragen) {
        if (dlg.ask(vraag.vraag, Buttons::YesNo) == Answer::Yes)
            fotocodes.Verlengen(dlg, vraag, vraagDatum(vraag.vanaf));
        else
            fotocodes.NietVerlengen(dlg, kolommen, vraag);
    }
    // Read after the loop, so the texts include what NietVerlengen did to kolommen. That call must
    // leave kolommen.vragen alone, because the loop is still walking it.
    return kolommen.teksten();
}

} // namespace deliverynotes
