/*
 * Opens the picture windows for one lot and links newly chosen pictures to it. For new pictures
 * the placement is settled first by questions, then files are chosen, then one dialog per file
 * runs and each accepted one is registered. A Cancel in the questions or an empty file choice ends
 * the whole run before anything is registered; a dialog that is not accepted skips just its own
 * file. The database, the notes module and the message dialogs come from the shared modules
 * object.
 */
#include "deliverynotes/forms/lots/partijbeeldvensters.h"
#include "imagebank/storage/aanvoerbriefbeelden.h"

#include "core/database/dm.h"
#include "deliverynotes/forms/lots/frmdlgbeeldenperpartij.h"
#include "deliverynotes/lots/partijnieuwbeeld.h"
#include "deliverynotes/notes/dmeab.h"
#include "platform/actions/dialogs.h"

#include <QFileDialog>

namespace deliverynotes {

std::optional<imagebank::Partijregel> PartijregelVanPartij(TDM_EAB &eab, int partij)
{
    const std::optional<TDM_EAB::PartijRij> rij = eab.NaarPartij(partij);
    if (!rij)
        return std::nullopt;
    return imagebank::Partijregel{rij->productcode, rij->omschrijving};
}

void Partijbeeldvensters::BeeldenPerPartij(QWidget *eigenaar, int partij, int account)
{
    TfrmDlgBeeldenPerPartij dialoog(m_modules, eigenaar, partij, account);
    dialoog.exec();
}

void Partijbeeldvensters::NieuweBeeldenBijPartij(QWidget *eigenaar, int partij)
{
    core::TDM &dm = m_modules.dm;
    TDM_EAB &eab = m_modules.eab;
    platform::Dialogs &dialogs = m_modules.dialogs;
    // An account without a known bank is told before anything is asked.
    eab.beeldbank().BankLetterVanAccount(eab.naw().GetBeeldbankAccount());
    const QStringList codes = eab.beeldbank().PartijBeeldcodes(partij);
    // A lot without pictures skips the questions, and its first file is registered as Hoofdfoto.
    NieuwePlaats plaats = NieuwePlaats::Hoofdfoto;
    if (!codes.isEmpty()) {
        const platform::Answer vervangen = dialogs.ask(
            QStringLiteral("Er is al een foto gekoppeld (") + codes.join(u',') + QStringLiteral(",) Wilt u deze vervangen door een nieuwe ? "),
            platform::Buttons::YesNoCancel);
        if (vervangen == platform::Answer::Cancel)
            return;
        if (vervangen == platform::Answer::Yes) {
            plaats = NieuwePlaats::Vervangen;
        } else {
            const platform::Answer hoofd =
                dialogs.ask(QStringLiteral("Wordt de nieuwe foto de hoofdfoto ? ( te zien voor de klok) "), platform::Buttons::YesNoCancel);
            if (hoofd == platform::Answer::Cancel)
                return;
            plaats = hoofd == platform::Answer::Yes ? NieuwePlaats::Hoofdfoto : NieuwePlaats::Achteraan;
        }
    }
    const QString map = dm.mappen().Get_NieuweFotosMap();
    const QStringList bestanden = kiesBestanden ? kiesBestanden(eigenaar, map)
                                                : QFileDialog::getOpenFileNames(eigenaar, QString(), map,
                                                                                QStringLiteral("Afbeeldingen (*.jpg *.jpeg *.png *.bmp *.gif);;JPEG (*.jpg *.jpeg)"));
    if (bestanden.isEmpty())
        return;
    imagebank::NieuweFotosMapOnthouden(dm, bestanden.first());

    // Holds the data of the last accepted dialog; a skipped file leaves it as it was, so the next
    // dialog still starts from the last accepted one.
    std::optional<imagebank::NieuwBeeld> vorige;
    for (const QString &bestand : bestanden) {
        // The lot line is looked up again for each file, which also makes lot `partij` the current
        // one before the picture is registered.
        imagebank::TfrmNieuwBeeld dialoog(m_modules, eigenaar, eab.naw().GetBeeldbankAccount(), bestand, PartijregelVanPartij(eab, partij));
        if (vorige)
            dialoog.Overnemen(vorige->standaard, vorige->fotoType, vorige->geldigTotEnMet);
        if (dialoog.exec() != QDialog::Accepted)
            continue;
        vorige = dialoog.Gegevens();
        // `plaats` still holds the answer for this file; with three accepted files and Vervangen
        // the first replaces and the other two get Achteraan.
        PartijBeeldRegistreren(dialogs, dm, eab, partij, *vorige, dialoog.GemaaktOp(), plaats, QDateTime::currentDateTime());
        // Only the first picture replaces; the ones after it join it.
        if (plaats == NieuwePlaats::Vervangen)
            plaats = NieuwePlaats::Achteraan;
    }
}

} // namespace deliverynotes
