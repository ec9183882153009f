/*
 * Builds the choice list of auction groups for the auction location that belongs to a branch. The
 * groups are read through a local dataset, and each choice pairs a readable label with the bare
 * number. Without a location, a data module or an open connection the list is empty.
 */
#include "deliverynotes/veilgroepkeuze.h"

#include "masterdata/dmvbn.h"
#include "masterdata/veilgroepen.h"
#include "platform/dataset.h"

namespace deliverynotes {

QList<VeilgroepKeuze> VeilgroepKeuzes(core::TVestiging vestiging)
{
    const int locatie = masterdata::VBNVeillocatie(vestiging);
    if (locatie == 0 || !masterdata::DM_VBN)
        return {};
    const QSqlDatabase vbn = masterdata::DM_VBN->sqlConn();
    if (!vbn.isOpen())
        return {};
    platform::Dataset groepen;
    masterdata::OpenVeilgroepen(*masterdata::DM_VBN, locatie, {}, &groepen);
    QList<VeilgroepKeuze> keuzes;
    for (groepen.first(); !groepen.eof(); groepen.next()) {
        // Comparing with the last choice is enough as long as equal numbers follow each other: 12,
        // 12, 15 gives two choices, and the first 12 supplies the description.
        const QString nummer = QString::number(groepen.fieldByName(QStringLiteral("VEILGROEP_NUMMER")).asInteger());
        // A group listed again under a later entry date is one choice.
        if (!keuzes.isEmpty() && keuzes.last().nummer == nummer)
            continue;
        keuzes << VeilgroepKeuze{nummer + QStringLiteral(" - ") + groepen.fieldByName(QStringLiteral("VEILGROEP_OMSCHRIJVING")).asString().trimmed(),
                                 nummer};
    }
    return keuzes;
}

} // namespace deliverynotes
