#include "deliverynotes/veilgroepkeuze.h"

#include "masterdata/dmvbn.h"
#include "masterdata/veilgroepen.h"
#include "platform/sqlopdracht.h"

#include <QSqlError>
#include <QSqlQuery>

namespace deliverynotes {

QList<VeilgroepKeuze> VeilgroepKeuzes(core::TVestiging vestiging)
{
    const int locatie = masterdata::VBNVeillocatie(vestiging);
    if (locatie == 0 || !masterdata::DM_VBN)
        return {};
    const QSqlDatabase vbn = masterdata::DM_VBN->sqlConn();
    if (!vbn.isOpen())
        return {};
    QSqlQuery q(vbn);
    if (!q.exec(masterdata::VeilgroepenSql(locatie, {})))
        throw platform::SqlFout(q.lastError().text());
    QList<VeilgroepKeuze> keuzes;
    while (q.next()) {
        const QString nummer = QString::number(q.value(0).toInt());
        // A group listed again under a later entry date is one choice.
        if (!keuzes.isEmpty() && keuzes.last().nummer == nummer)
            continue;
        keuzes << VeilgroepKeuze{nummer + QStringLiteral(" - ") + q.value(1).toString().trimmed(), nummer};
    }
    return keuzes;
}

} // namespace deliverynotes
