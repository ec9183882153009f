/*
 * Works on one dataset, cdsBBAccounts, and its current row. Reading and saving an account go
 * through locate on NUMMER, adding goes through append, so these calls move the row that other
 * users of the dataset see. The values travel as a StandaardAccountVelden, without the caller
 * touching fields. The list has to be open before an account is read or changed;
 * BeeldbankAccountsGeopend tells whether it is.
 */
#include "imagebank/storage/beeldbank.h"

#include "core/database/dm.h"
#include "core/database/dmcdsindex.h"

// The list of image-bank accounts as the settings and the grower records keep
// it: opened, refreshed, in number order, and the two standard accounts read,
// added and saved as values.
namespace imagebank {

using core::TDM;
using core::TdmCdsIndex;

bool Beeldbank::BeeldbankAccountsGeopend() const
{
    return cdsBBAccounts->active();
}

std::optional<core::StandaardAccountVelden> Beeldbank::StandaardAccount(int nummer)
{
    if (!cdsBBAccounts->locate(QStringLiteral("NUMMER"), nummer))
        return std::nullopt;
    // Only BEELDBANK is trimmed; the other values go out exactly as stored, so spaces in a login
    // or password survive.
    return core::StandaardAccountVelden{cdsBBAccounts->trimmedText("BEELDBANK"), cdsBBAccounts->text("EAN"), cdsBBAccounts->text("LOGIN"),
                                        cdsBBAccounts->text("WACHTWOORD")};
}

// Does not look for an existing row with this number; a caller that wants one row per number asks
// StandaardAccount first.
void Beeldbank::StandaardAccountToevoegen(int nummer, const QString &omschrijving, const core::StandaardAccountVelden &velden)
{
    cdsBBAccounts->append();
    cdsBBAccounts->fieldByName(QStringLiteral("NUMMER")).setValue(nummer);
    cdsBBAccounts->fieldByName(QStringLiteral("OMSCHRIJVING")).setValue(omschrijving);
    cdsBBAccounts->fieldByName(QStringLiteral("BEELDBANK")).setValue(velden.beeldbank);
    cdsBBAccounts->fieldByName(QStringLiteral("EAN")).setValue(velden.ean);
    cdsBBAccounts->fieldByName(QStringLiteral("LOGIN")).setValue(velden.login);
    cdsBBAccounts->fieldByName(QStringLiteral("WACHTWOORD")).setValue(velden.wachtwoord);
    cdsBBAccounts->post();
}

bool Beeldbank::StandaardAccountBewaren(int nummer, const core::StandaardAccountVelden &velden)
{
    if (!cdsBBAccounts->locate(QStringLiteral("NUMMER"), nummer))
        return false;
    cdsBBAccounts->edit();
    cdsBBAccounts->fieldByName(QStringLiteral("EAN")).setValue(velden.ean);
    cdsBBAccounts->fieldByName(QStringLiteral("LOGIN")).setValue(velden.login);
    cdsBBAccounts->fieldByName(QStringLiteral("WACHTWOORD")).setValue(velden.wachtwoord);
    // An empty name means the caller has none to give: the stored BEELDBANK stays, while the other
    // three fields are overwritten even with empty values.
    if (!velden.beeldbank.isEmpty())
        cdsBBAccounts->fieldByName(QStringLiteral("BEELDBANK")).setValue(velden.beeldbank);
    cdsBBAccounts->post();
    return true;
}

void Beeldbank::BeeldbankAccountsVerversen()
{
    TDM::DatasetVerversen(cdsBBAccounts);
}

void Beeldbank::BeeldbankAccountsOpNummer()
{
    TdmCdsIndex::SorteerStil(cdsBBAccounts, QStringLiteral("NUMMER"));
}

QStringList Beeldbank::AccountlijstKolommen()
{
    // The label is set on the dataset's own field, so other views of this dataset that use field
    // labels show it too.
    cdsBBAccounts->fieldByName(QStringLiteral("OMSCHRIJVING")).setDisplayLabel(QStringLiteral("Omschrijving"));
    return {QStringLiteral("NUMMER"), QStringLiteral("OMSCHRIJVING"), QStringLiteral("EAN")};
}

} // namespace imagebank
