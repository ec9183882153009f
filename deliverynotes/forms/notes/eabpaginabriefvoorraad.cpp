// The stock of FloraHolland A4 letter numbers on the delivery-note page:
// expired numbers are removed, the free numbers and the days they last are
// shown, and a bar shows the stock against the buffer setting.
#include "deliverynotes/forms/notes/eabpagina.h"

#include "core/database/dm.h"
#include "core/settings/instellingen.h"
#include "core/shell/shell.h"
#include "core/settings/instellingwijzigingen.h"
#include "deliverynotes/letternumbers/briefnummerbeheer.h"
#include "platform/actions/dialogs.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>

#include <algorithm>

namespace deliverynotes {


QWidget *TfrmEABPagina::maakBriefVoorraad()
{
    pnlBriefVoorraad = new QWidget;
    pnlBriefVoorraad->setObjectName(QStringLiteral("pnlBriefVoorraad"));
    pnlBriefVoorraad->setAutoFillBackground(true);
    auto *rij = new QHBoxLayout(pnlBriefVoorraad);
    lbBriefVoorraad = new QLabel;
    lbBriefVoorraad->setObjectName(QStringLiteral("lbBriefVoorraad"));
    lbBriefDagen = new QLabel;
    lbBriefDagen->setObjectName(QStringLiteral("lbBriefDagen"));
    pbBriefVoorraad = new QProgressBar;
    pbBriefVoorraad->setObjectName(QStringLiteral("pbBriefVoorraad"));
    pbBriefVoorraad->setRange(0, 100);
    rij->addWidget(lbBriefVoorraad);
    rij->addWidget(pbBriefVoorraad);
    rij->addWidget(lbBriefDagen);
    pnlBriefVoorraad->hide();
    return pnlBriefVoorraad;
}

void TfrmEABPagina::BriefnummerVoorraadTonen(bool bijvullen)
{
    const bool a4 = m_dm.instellingen().fhA4();
    if (QAction *menu = m_shell.menuItem(QStringLiteral("beheer.briefnummers")))
        menu->setVisible(a4);
    if (!a4)
        return;
    const BriefnummerStand voorraad = BriefnummerVoorraadStand(m_dm.sqlConn());
    if (voorraad.verwijderd > 0)
        m_dialogs.showMessage(
            QStringLiteral("Er zijn %1 briefnummers verwijderd waarvan de uiterste gebruiksdatum was verstreken.").arg(voorraad.verwijderd));
    const int vrij = voorraad.vrij;
    lbBriefVoorraad->setText(QStringLiteral("Voorraad briefnrs [%1]").arg(vrij));
    const int dagen = voorraad.dagen;
    lbBriefDagen->setText(QStringLiteral("nog %1 dagen bruikbaar").arg(dagen));
    lbBriefDagen->setStyleSheet(dagen > 13 ? QStringLiteral("color: white;") : QStringLiteral("color: red;"));

    int buffer = m_dm.instellingen().a4Buffer();
    if (buffer <= 0) {
        buffer = 500;
        core::InstellingWijzigingen(m_dm).a4Buffer(buffer);
    }
    const int stand = int(qint64(vrij) * 100 / buffer);
    pbBriefVoorraad->setValue(std::min(stand, 100));
    QPalette palet = pnlBriefVoorraad->parentWidget() ? pnlBriefVoorraad->parentWidget()->palette() : palette();
    if (stand > 14) {
        pnlBriefVoorraad->setPalette(palet);
        return;
    }
    // A low stock is refilled from the auction's service, once per call: after
    // a refill the panel is shown again without a second try, so a service
    // that keeps answering too few numbers cannot hold the program in a loop.
    palet.setColor(QPalette::Window, Qt::red);
    pnlBriefVoorraad->setPalette(palet);
    if (!bijvullen)
        return;
    const BriefnummerUitkomst uitkomst = BriefnummerVoorraadBijwerken(m_dialogs, m_dm);
    if (uitkomst.tekst == BriefnummersBijgewerkt) {
        if (uitkomst.redenen.isEmpty())
            m_dialogs.showMessage(uitkomst.tekst);
        else
            m_dialogs.warning(uitkomst.melding());
        BriefnummerVoorraadTonen(false);
        return;
    }
    // One box: the outcome with its reasons, and where to look.
    m_dialogs.warning(uitkomst.melding() + u'\n'
                      + QStringLiteral("De voorraad briefnummers is erg laag maar er is een fout opgetreden bij het ophalen van nieuw "
                                       "briefnummers.\rzie menu Gegevensbeheer|Floraholland Briefnummers t.b.v A4 printen..."));
}

} // namespace deliverynotes
