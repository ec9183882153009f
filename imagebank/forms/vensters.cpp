#include "imagebank/forms/vensters.h"

#include "core/database/dm.h"
#include "deliverynotes/notes/dmeab.h"
#include "imagebank/service/beeldbankservice.h"
#include "imagebank/forms/accounts/frmbbaccounts.h"
#include "imagebank/forms/photobook/frmbeelden.h"
#include "imagebank/forms/service/frmbvwsfhic.h"
#include "imagebank/forms/lots/frmdlgfotocodecontrole.h"
#include "imagebank/forms/lots/frmdlgbeeldenperpartij.h"
#include "imagebank/forms/images/frmimage.h"
#include "imagebank/forms/images/frmnieuwbeeld.h"
#include "deliverynotes/lots/partijnieuwbeeld.h"
#include "platform/actions/dialogs.h"

#include <QFileDialog>
#include <QFileInfo>

namespace imagebank {


bool Vensters::KiesBeeld(QWidget *eigenaar, int account)
{
    return imagebank::KiesBeeld(m_modules, eigenaar, account);
}

void Vensters::ToonVoorbeeld(const QString &bestand, QWidget *terug)
{
    ToonGedeeldVoorbeeld(bestand, nullptr, terug);
}

void Vensters::SluitVoorbeeld()
{
    SluitGedeeldVoorbeeld();
}

void Vensters::BeeldenPerPartij(QWidget *eigenaar, int partij, int account)
{
    TfrmDlgBeeldenPerPartij dialoog(m_modules, eigenaar, partij, account);
    dialoog.exec();
}

void Vensters::NieuweBeeldenBijPartij(QWidget *eigenaar, int partij)
{
    const QStringList codes = m_dm.beeldbank().PartijBeeldcodes(partij);
    using deliverynotes::NieuwePlaats;
    NieuwePlaats plaats = NieuwePlaats::Hoofdfoto;
    if (!codes.isEmpty()) {
        const platform::Answer vervangen = m_dialogs.ask(
            QStringLiteral("Er is al een foto gekoppeld (") + codes.join(u',') + QStringLiteral(",) Wilt u deze vervangen door een nieuwe ? "),
            platform::Buttons::YesNoCancel);
        if (vervangen == platform::Answer::Cancel)
            return;
        if (vervangen == platform::Answer::Yes) {
            plaats = NieuwePlaats::Vervangen;
        } else {
            const platform::Answer hoofd =
                m_dialogs.ask(QStringLiteral("Wordt de nieuwe foto de hoofdfoto ? ( te zien voor de klok) "), platform::Buttons::YesNoCancel);
            if (hoofd == platform::Answer::Cancel)
                return;
            plaats = hoofd == platform::Answer::Yes ? NieuwePlaats::Hoofdfoto : NieuwePlaats::Achteraan;
        }
    }
    const QString map = m_dm.mappen().Get_NieuweFotosMap();
    const QStringList bestanden = kiesBestanden ? kiesBestanden(eigenaar, map)
                                                : QFileDialog::getOpenFileNames(eigenaar, QString(), map,
                                                                                QStringLiteral("Afbeeldingen (*.jpg *.jpeg *.png *.bmp *.gif);;JPEG (*.jpg *.jpeg)"));
    if (bestanden.isEmpty())
        return;
    NieuweFotosMapOnthouden(m_dm, bestanden.first());

    std::optional<NieuwBeeld> vorige;
    for (const QString &bestand : bestanden) {
        TfrmNieuwBeeld dialoog(m_modules, eigenaar, m_eab.naw().GetBeeldbankAccount(), bestand, partij);
        if (vorige)
            dialoog.Overnemen(vorige->standaard, vorige->fotoType, vorige->geldigTotEnMet);
        if (dialoog.exec() != QDialog::Accepted)
            continue;
        vorige = dialoog.Gegevens();
        deliverynotes::PartijBeeldRegistreren(m_dialogs, m_dm, m_eab, partij, *vorige, dialoog.GemaaktOp(), plaats, QDateTime::currentDateTime());
        // Only the first picture replaces; the ones after it join it.
        if (plaats == NieuwePlaats::Vervangen)
            plaats = NieuwePlaats::Achteraan;
    }
}

std::optional<int> Vensters::BeeldStatus(const QString &beeldId, int account)
{
    // Its window shows the call only while it runs: nothing is left open to own.
    Dienstscherm venster(m_modules, nullptr);
    return BeeldStatusOpvragen(m_dm, beeldId, account, venster, m_dialogs);
}

void Vensters::BeeldbankAccounts(QWidget *eigenaar)
{
    m_dm.beeldbank().BeeldbankAccountsVerversen();
    TfrmBBAccounts lijst(m_modules, eigenaar);
    lijst.exec();
}

bool Vensters::CheckBeeldID(QWidget *eigenaar)
{
    return imagebank::CheckBeeldID(m_modules, eigenaar);
}

void Vensters::UploadNieuw(QWidget *eigenaar)
{
    imagebank::UploadNieuw(m_modules, eigenaar);
}

} // namespace imagebank
