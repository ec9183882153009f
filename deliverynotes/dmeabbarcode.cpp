// TDM_EAB: the barcode the next letter of an auction gets, kept per auction
// in the settings row.
#include "deliverynotes/dmeab.h"

#include "core/briefnummers.h"
#include "core/dm.h"
#include "core/tekst.h"
#include "platform/abort.h"
#include "platform/dialogs.h"

namespace deliverynotes {

using core::DM;
using core::TVeiling;

namespace {

platform::Field &instelling(const char *kolom)
{
    return DM->cdsAlginst->fieldByName(QString::fromLatin1(kolom));
}

struct BarcodeInstelling {
    const char *kolom;
    const char *a4Kolom; // nullptr: always checked
    const char *naam;    // in the messages
};

} // namespace

QString TDM_EAB::EerstvolgendeBarkode(bool a4)
{
    return EerstvolgendeBarkodeVanVeiling(GetVeiling(), a4);
}

QString TDM_EAB::EerstvolgendeBarkodeVanVeiling(TVeiling veiling, bool a4)
{
    if (!cdsEAB->active())
        return {};
    const int eab = HuidigeEAB();
    const auto gecontroleerd = [&](const char *kolom, void (*controleer)(int, int)) {
        const QString code = instelling(kolom).asString().trimmed();
        if (a4 && core::IsNumeriek(code))
            controleer(eab, code.toInt());
        return code;
    };
    switch (veiling) {
    case TVeiling::Aalsmeer:
        return gecontroleerd("LAATSTEBA3", core::ControleerVBABriefnummer);
    case TVeiling::Plantion:
        return gecontroleerd("LAATSTEBARKODE_PLANTION", core::ControleerPlantionBriefnummer);
    case TVeiling::Ai2:
        return gecontroleerd("LAATSTEBA_AI2", core::ControleerAi2Briefnummer);
    case TVeiling::FloraHolland: {
        if (a4)
            return core::Get_VolgendeFHBarcode({}, true, true, 0);
        const QString code = instelling("FHBARKODE").asString().trimmed();
        if (!code.isEmpty())
            return code;
        // Cancel gives no code: a made-up one would end up on paper. The
        // answer becomes the counter at once, so the grower is asked once.
        const auto gekozen = platform::dialogs().inputText(
            QStringLiteral("Eerstvolgende Barcode voor FloraHolland:"),
            QStringLiteral("Typ de barcode van de eerste (bovenste) aanvoerbrief van uw stapel FloraHolland-brieven:"),
            QStringLiteral("00000A"));
        if (!gekozen || gekozen->trimmed().isEmpty())
            platform::abortSilently(QStringLiteral("geen eerstvolgende barcode voor FloraHolland"));
        const QString eerste = gekozen->trimmed().toUpper();
        DM->SetFieldValue(instelling("FHBARKODE"), eerste, true);
        return eerste;
    }
    case TVeiling::Onbepaald:
        break;
    }
    platform::dialogs().showMessage(QStringLiteral("VEILING ONBEPAALD BIJ BEPALING VAN BARCODE"));
    return {};
}

void TDM_EAB::Set_BarcodeInDB(const QString &code)
{
    BarcodeInstelling doel{};
    switch (GetVeiling()) {
    case TVeiling::Aalsmeer: doel = {"LAATSTEBA3", "VBA_A4", "VBA A4"}; break;
    case TVeiling::Plantion: doel = {"LAATSTEBARKODE_PLANTION", "PLANTION_A4", "Plantion A4"}; break;
    case TVeiling::Ai2: doel = {"LAATSTEBA_AI2", nullptr, "Ai2"}; break;
    case TVeiling::FloraHolland: doel = {"FHBARKODE", nullptr, nullptr}; break;
    case TVeiling::Onbepaald:
        platform::dialogs().showMessage(QStringLiteral("Veiling onbepaald. procedure Set_BarcodeInDB"));
        return;
    }
    // The counter is never emptied: the next letter would have no code.
    if (code.trimmed().isEmpty()) {
        platform::dialogs().showMessage(QStringLiteral("Briefnummer niet bewaard. Controleer het Briefnummer (!)"));
        return;
    }
    // Letter numbers the auction hands out only go up: a lower one was used before.
    const bool alleenOphogen = doel.naam && (!doel.a4Kolom || instelling(doel.a4Kolom).asString().trimmed() == QStringLiteral("J"));
    if (alleenOphogen) {
        const QString naam = QString::fromLatin1(doel.naam);
        const QString opgeslagen = instelling(doel.kolom).asString().trimmed();
        // The very first number of an auction has nothing to be higher than.
        if (!opgeslagen.isEmpty()) {
            if (!core::IsNumeriek(code.trimmed()) || !core::IsNumeriek(opgeslagen)) {
                platform::dialogs().showMessage(naam + QStringLiteral(" Briefnummer niet bewaard. Controleer het Briefnummer (!)"));
                return;
            }
            if (code.trimmed().toLongLong() <= opgeslagen.toLongLong()) {
                platform::dialogs().showMessage(naam + QStringLiteral(" Briefnummers kunnen alleen opgehoogd worden. Controleer het Briefnummer (!)"));
                return;
            }
        } else if (!core::IsNumeriek(code.trimmed())) {
            platform::dialogs().showMessage(naam + QStringLiteral(" Briefnummer niet bewaard. Controleer het Briefnummer (!)"));
            return;
        }
    }
    DM->SetFieldValue(instelling(doel.kolom), code, true);
}

} // namespace deliverynotes
