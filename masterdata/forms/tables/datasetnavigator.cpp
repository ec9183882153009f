// The navigator bar of the editable grids.
#include "masterdata/forms/tables/datasetnavigator.h"

#include "platform/actions/actiebewaking.h"
#include "platform/dataset/dataset.h"
#include "platform/dataset/dataseterror.h"
#include "platform/actions/dialogs.h"

#include <QHBoxLayout>
#include <QToolButton>

#include <functional>

namespace masterdata {

QList<NavigatorKnop> BewegingsKnoppen(const Bewegingen &bewegingen)
{
    return {
        {"navEerste", "|\u25C0", "Eerste", bewegingen.eerste},
        {"navVorige", "\u25C0", "Vorige", bewegingen.vorige},
        {"navVolgende", "\u25B6", "Volgende", bewegingen.volgende},
        {"navLaatste", "\u25B6|", "Laatste", bewegingen.laatste},
    };
}

QList<NavigatorKnop> BewegingsKnoppen(platform::Dataset *ds)
{
    return BewegingsKnoppen({[ds] { ds->first(); }, [ds] { ds->prior(); }, [ds] { ds->next(); }, [ds] { ds->last(); }});
}

QWidget *MaakNavigatorBalk(const QList<NavigatorKnop> &knoppen, QWidget *ouder,
                           const std::function<void(const std::function<void()> &)> &uitvoerder)
{
    auto *balk = new QWidget(ouder);
    balk->setObjectName(QStringLiteral("navigator"));
    auto *rij = new QHBoxLayout(balk);
    rij->setContentsMargins(0, 0, 0, 0);
    rij->setSpacing(2);
    for (const NavigatorKnop &k : knoppen) {
        auto *b = new QToolButton(balk);
        b->setObjectName(QLatin1String(k.naam));
        b->setText(QString::fromUtf8(k.tekst));
        b->setToolTip(QString::fromUtf8(k.hint));
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setMinimumWidth(28);
        QObject::connect(b, &QToolButton::clicked, balk, [uitvoerder, actie = k.actie] { uitvoerder(actie); });
        rij->addWidget(b);
    }
    rij->addStretch();
    return balk;
}

QWidget *MaakDatasetNavigator(platform::Dataset *ds, QWidget *ouder, platform::Dialogs &dialogs)
{
    QList<NavigatorKnop> knoppen = BewegingsKnoppen(ds);
    knoppen += {
        {"navNieuw", "+", "Nieuwe rij", [ds] { ds->append(); }},
        {"navVerwijderen", "\u2212", "Verwijderen",
         [ds, &dialogs] {
             if (!ds->isEmpty() && dialogs.confirm(QStringLiteral("Rij verwijderen?")))
                 ds->del();
         }},
        {"navBewaren", "\u2713", "Bewaren", [ds] { if (ds->editing()) ds->post(); }},
        {"navAnnuleren", "\u2717", "Annuleren", [ds] { if (ds->editing()) ds->cancel(); }},
    };
    return MaakNavigatorBalk(knoppen, ouder, [](const std::function<void()> &actie) { platform::voerBewaaktUit(actie); });
}

} // namespace masterdata
