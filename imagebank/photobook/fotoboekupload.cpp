/*
 * Sends the photo book's current picture to the image bank, checks it there and writes the bank's
 * answer back to the row. The entry points first copy the row's number, picture ID and account,
 * and the calls to the bank work from that copy rather than from the dataset's position. An upload
 * runs as a check, a put and, when the put was answered but not accepted, a second check that
 * decides the outcome. The check on its own also stores status and end of validity; its variant
 * for a pass adds a set of silent banks that the caller keeps between pictures.
 */
#include "imagebank/photobook/fotoboekupload.h"
#include "imagebank/storage/beeldbank.h"

#include "core/database/dm.h"
#include "imagebank/service/wsroutines.h"
#include "platform/actions/dialogs.h"
#include "platform/actions/lopendepas.h"

#include <QFileInfo>

namespace imagebank {

namespace {

// A copy by value, so it stays right when a service call moves the dataset. Number 0 means there
// is no current picture.
struct HuidigBeeld {
    int nummer = 0;
    QString beeldId;
    int account = 0;
};

HuidigBeeld huidig(Beeldbank &beeldbank)
{
    const platform::Dataset *beelden = &beeldbank.beelden();
    if (!beelden->active() || beelden->isEmpty())
        return {};
    // The ID is trimmed because the check after an upload compares it, joined to the account's
    // EAN, with the bank's own ID; padding would break that match.
    return {beelden->fieldByName(QStringLiteral("NUMMER")).asInteger(), beelden->fieldByName(QStringLiteral("BEELDID")).asString().trimmed(),
            beelden->fieldByName(QStringLiteral("ACCOUNT")).asInteger()};
}

// Why a call got no verdict of the bank: the grower's stop, or the reason
// the response gives.
QString geenAntwoord(const TWebservice_Response *antwoord)
{
    // The stop is tested first, since a stopped call also comes back without an answer and would
    // otherwise read as a service failure. Outside a running pass the pointer is null; a null
    // response gives the text for an unreachable service.
    const platform::LopendePas *pass = platform::LopendePas::lopend();
    if (pass && pass->gestopt())
        return QStringLiteral("Gestopt");
    return antwoord ? GeenOordeelTekst(*antwoord) : ServiceNietBereikbaarTekst();
}

} // namespace

// The local tests and the question come before the first call, so a row without a usable file
// costs no traffic. Each failed step returns at once with its own text.
BeeldUpload BeeldUploaden(core::TDM &dm, Beeldbank &beeldbank, Dienstvenster &venster, bool openLaten, platform::Dialogs &vragen)
{
    platform::Dataset *beelden = &beeldbank.beelden();
    const HuidigBeeld beeld = huidig(beeldbank);
    const auto mislukt = [](const QString &tekst) { return BeeldUpload{BeeldUpload::Mislukt, tekst}; };
    if (beeld.nummer == 0)
        return mislukt(QStringLiteral("Upload niet mogelijk: Geen foto geselecteerd"));
    if (beelden->fieldByName(QStringLiteral("BESTAND")).asString().trimmed().isEmpty())
        return mislukt(QStringLiteral("Upload niet mogelijk: Geen foto-bestand opgegeven."));
    const QString bestand = beeldbank.Get_BeeldBestand(-1);
    if (!QFileInfo::exists(bestand))
        return mislukt(QStringLiteral("Upload niet mogelijk: bestand bestaat niet: \n") + bestand);
    // Any answer but Yes returns the default result, NietVerstuurd without text, which
    // HuidigBeeldUploaden passes over in silence.
    if (!beelden->fieldByName(QStringLiteral("UPLOADED")).isNull()
        && vragen.ask(QStringLiteral("De geselecteerde foto is waarschijnlijk al eens eerder verstuurd naar de beeldbank. Nogmaals versturen ?"),
                      platform::Buttons::YesNo)
               != platform::Answer::Yes)
        return {};

    // For a new picture "ID unknown" is the wanted answer: only then may the ID be used.
    const std::unique_ptr<TWebservice_Response> vooraf = WS_Check_Image(dm, beeldbank, beeld.beeldId, beeld.account, vragen);
    if (!vooraf || !vooraf->Beantwoord)
        return mislukt(geenAntwoord(vooraf.get()));
    // An unknown ID is let through even when it counts as an error. One error of another kind
    // stops here; no errors at all means the bank knows the ID, and the next test stops that.
    if (!vooraf->IsIDOnbekend() && vooraf->AantalFouten > 0)
        return mislukt(QStringLiteral("Controle van de foto-ID mislukt: upload niet uitgevoerd.\n") + vooraf->FoutTekst());
    if (!vooraf->IsIDOnbekend())
        return mislukt(QStringLiteral("Deze foto-ID bestaat al in de beeldbank. Gebruikte ID's mogen pas een jaar na de vervaldatum her-gebruikt worden"));

    // Null means the picture number was not found. A call the bank left unanswered does return an
    // object, with Beantwoord false.
    const std::unique_ptr<TWebservice_Response> upload = WS_Put_Image(dm, beeldbank, beeld.nummer, beeld.account, vragen, openLaten ? &venster : nullptr);
    if (!upload)
        return mislukt(QStringLiteral("Upload mislukt (Onbekend beeldnummer:%1)").arg(beeld.nummer));
    if (!upload->Beantwoord)
        return mislukt(QStringLiteral("UPload niet mogelijk:\n") + geenAntwoord(upload.get()));
    if (upload->Gelukt) {
        // The bank has the picture by now, but the outcome is Mislukt so that the grower gets a
        // warning to check the local data.
        if (!upload->BeeldenBijwerken(dm, beeldbank, beeld.account))
            return mislukt(QStringLiteral("upload succesvol uitgevoerd, maar bijwerken gegevens in Tulvermark mislukt. Controleer de gegevens"));
        dm.DatasetVerversen(beelden);
        return {BeeldUpload::Gelukt, QStringLiteral("Upload succesvol uitgevoerd.")};
    }
    // Not accepted as such: the bank may hold the picture all the same.
    const std::unique_ptr<TWebservice_Response> achteraf = WS_Check_Image(dm, beeldbank, beeld.beeldId, beeld.account, vragen, &venster);
    if (!achteraf || !achteraf->Beantwoord)
        return mislukt(QStringLiteral("Controle op upload niet uitgevoerd. Controleer of de foto in de beeldbank staat\n")
                       + geenAntwoord(achteraf.get()));
    // The bank's ID is the account's EAN followed by the picture ID: EAN "871" with ID "45" must
    // give "87145". Anything else, empty included, means not uploaded. The reasons come from the
    // put, because this check only tells whether the picture is there.
    if (achteraf->BeeldbankID.trimmed() != beeldbank.Get_BeeldbankAccountEAN(beeld.account) + beeld.beeldId)
        return mislukt(QStringLiteral("Upload NIET uitgevoerd. Zie foutcoden voor oorzaak.\n") + upload->FoutTekst());
    achteraf->BeeldenBijwerken(dm, beeldbank, beeld.account);
    return {BeeldUpload::MetWaarschuwingen, QStringLiteral("Upload uitgevoerd met waarschuwingen....") + upload->FoutTekst()};
}

void HuidigBeeldUploaden(core::TDM &dm, Beeldbank &beeldbank, Dienstvenster &venster, platform::Dialogs &vragen)
{
    const BeeldUpload upload = BeeldUploaden(dm, beeldbank, venster, true, vragen);
    if (upload.uitslag == BeeldUpload::Mislukt)
        vragen.warning(upload.tekst);
    else if (upload.uitslag != BeeldUpload::NietVerstuurd)
        vragen.showMessage(upload.tekst);
}

std::unique_ptr<TWebservice_Response> BeeldControleren(core::TDM &dm, Beeldbank &beeldbank, Dienstvenster *venster, platform::Dialogs &vragen)
{
    const HuidigBeeld beeld = huidig(beeldbank);
    if (beeld.nummer <= 0)
        return nullptr;
    // Null goes on to the code below like any other answer, so it can still change the stored
    // status.
    std::unique_ptr<TWebservice_Response> antwoord = WS_Check_Image(dm, beeldbank, beeld.beeldId, beeld.account, vragen, venster);
    platform::Dataset *beelden = &beeldbank.beelden();
    // The call may have moved through the photo book.
    if (beelden->fieldByName(QStringLiteral("NUMMER")).asInteger() != beeld.nummer && !beelden->locate(QStringLiteral("NUMMER"), beeld.nummer))
        return antwoord;
    const int status = antwoord ? antwoord->ImageStatus() : 0;
    // Compared first, so an unchanged status causes no write. A stored 3 with a null answer does
    // become 0.
    if (status != beelden->fieldByName(QStringLiteral("STATUS")).asInteger())
        dm.SetFieldValue(beelden->fieldByName(QStringLiteral("STATUS")), status, true);
    // Stricter than the status: only an answered call with a valid date may replace the stored
    // date, so a silent bank leaves it alone.
    if (antwoord && antwoord->Beantwoord && antwoord->GeldigTM.isValid()
        && antwoord->GeldigTM != beelden->fieldByName(QStringLiteral("GELDIG_TOTENMET")).value().toDateTime())
        dm.SetFieldValue(beelden->fieldByName(QStringLiteral("GELDIG_TOTENMET")), antwoord->GeldigTM, true);
    return antwoord;
}

QString BeeldControlerenInPas(core::TDM &dm, Beeldbank &beeldbank, QSet<int> &stilleBanken, platform::Dialogs &vragen)
{
    const HuidigBeeld beeld = huidig(beeldbank);
    if (beeld.nummer <= 0)
        return {};
    const core::TBeeldbank bank = beeldbank.Get_BeeldbankVanAccount(beeld.account);
    const QString naam = core::BeeldbankToNaam(bank).waarde;
    // Tested before the call: once one picture has put its bank in the set, the next one of that
    // bank returns here without waiting.
    if (stilleBanken.contains(int(bank)))
        return QStringLiteral("niet gecontroleerd: beeldbank %1 gaf eerder in deze controle geen antwoord").arg(naam);
    const std::unique_ptr<TWebservice_Response> antwoord = BeeldControleren(dm, beeldbank, nullptr, vragen);
    if (!antwoord || antwoord->Beantwoord)
        return {};
    // Only a timeout silences the bank for the rest of the pass; after any other missing answer
    // the next picture is still tried.
    if (antwoord->TijdVerstreken)
        stilleBanken.insert(int(bank));
    return geenAntwoord(antwoord.get());
}

void BeeldTonenEnControleren(core::TDM &dm, Beeldbank &beeldbank, Dienstvenster &venster)
{
    const HuidigBeeld beeld = huidig(beeldbank);
    if (beeld.nummer <= 0)
        return;
    // A null answer stores nothing, so the row keeps its old status.
    if (const std::unique_ptr<TWebservice_Response> antwoord = WS_Get_Image(beeld.beeldId, beeld.account, venster))
        WS_StatusOpslaan(dm, beeldbank, *antwoord, -1);
}

} // namespace imagebank
