// The open acknowledgement and its current error line as values, for the
// window that shows them.
#include "deliverynotes/notes/dmeabaperak.h"

#include "platform/dataset/dataset.h"
#include "platform/dataset/datasetmodel.h"

namespace deliverynotes {

std::optional<EABAperaks::Kop> EABAperaks::OpenKop() const
{
    // Copies the values of the current record, so a Kop does not follow when another
    // acknowledgement is opened later.
    const platform::Dataset &a = *cdsAperak;
    if (!a.active() || a.isEmpty())
        return std::nullopt;
    // Filled by position: the order must match the members of Kop, as swapped descriptions would
    // still compile.
    return Kop{a.integer("NUMMER"),
               a.integer("FOUTTYPE"),
               a.text("BERICHTTYPE_OMSCHRIJVING"),
               a.text("bron_berichttype_omschrijving"),
               a.text("BRON_DOCUMENTTYPE_OMSCHRIJVING"),
               a.dateTime("BRON_DATUM")};
}

std::optional<EABAperaks::Foutregel> EABAperaks::HuidigeFoutregel() const
{
    const platform::Dataset &r = *cdsAperak_Foutregels;
    if (!r.active() || r.recordCount() == 0)
        return std::nullopt;
    return Foutregel{r.text("PARTIJREF"), r.text("VOLGNUMMER"), r.text("TEKST")};
}

QStringList EABAperaks::FoutregelKolommen()
{
    // This order sets the grid's columns, not the order in which the constructor adds the fields.
    return {QStringLiteral("VOLGNUMMER"), QStringLiteral("PARTIJREF"), QStringLiteral("FOUTCODE"),
            QStringLiteral("FOUTTYPE"), QStringLiteral("TEKST"), QStringLiteral("REFERENTIES")};
}

platform::DatasetModel *EABAperaks::FoutregelModel(QObject *ouder) const
{
    // The model works on the shared dataset rather than a copy of its lines.
    auto *model = new platform::DatasetModel(cdsAperak_Foutregels, ouder);
    model->setColumns(FoutregelKolommen());
    return model;
}

void EABAperaks::VolgHuidigeFoutregel(QObject *ontvanger, std::function<void()> gekozen) const
{
    // `ontvanger` is the connection's context, so Qt drops the connection when it is destroyed.
    // Connecting does not run `gekozen` for the line already current.
    QObject::connect(cdsAperak_Foutregels, &platform::Dataset::recordChanged, ontvanger, std::move(gekozen));
}

} // namespace deliverynotes
