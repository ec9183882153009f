/*
 * Turns the VBN auction groups of a site into choices of a display text and the number to store,
 * read through a temporary dataset.
 */
#include "deliverynotes/editor/veilgroepkeuze.h"

#include "masterdata/codelists/dmvbn.h"
#include "masterdata/codelists/veilgroepen.h"
#include "platform/dataset/dataset.h"

namespace deliverynotes {

QList<VeilgroepKeuze> VeilgroepKeuzes(masterdata::TDM_VBN &vbn, core::TVestiging vestiging)
{
    const int locatie = masterdata::VBNVeillocatie(vestiging);
    // Location 0 or a closed connection ends here with an empty list, before any query is made.
    if (locatie == 0 || !vbn.sqlConn().isOpen())
        return {};
    platform::Dataset groepen;
    masterdata::OpenVeilgroepen(vbn, locatie, {}, &groepen);
    QList<VeilgroepKeuze> keuzes;
    for (groepen.first(); !groepen.eof(); groepen.next()) {
        // Only the previous choice is compared, so equal numbers must follow each other: 12, 12,
        // 14 gives two choices, with the first description kept for 12.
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
