#pragma once
// TDM_Overzichten: the datasets of the result overviews (lots, their
// transactions, day statements, the buyer list and the totals per buyer),
// read-only, with their derived columns, display texts and the column groups
// by which the grids colour their cells. The overview window owns one
// instance and hands it to the windows it opens.
#include "core/settings/kleuren.h"
#include "platform/dataset/dataset.h"

#include <QObject>
#include <QSet>
#include <QString>

#include <optional>

namespace core {
class TDM;
}
namespace masterdata {
class TDM_VBN;
}

namespace orders {

enum class OverzichtSoort { Partijen, Transacties, Dagstaat };

// The colour group of a column (0: not coloured) and the colour of a group.
int KolomGroep(OverzichtSoort soort, const QString &veldnaam);
// nullopt for group 0, which keeps the background.
std::optional<core::Kleur> GroepKleur(int groep);

// The display rules of the lot columns, as plain functions.
QString BtwTekst(const QString &btw);
QString VerschilTekst(double verschil, double veilingGemprijs);
// False for an empty name and for the code lists' "[code onbekend ...]"
// texts: those are shown, never stored as a lot's description.
bool BekendeProductnaam(const QString &naam);
QString VeilingnaamDagstaat(int veiling, const QDateTime &datum);

class TDM_Overzichten : public QObject {
    Q_OBJECT
public:
    // On the connection of `dm`; product names and sale kinds come from `vbn`.
    TDM_Overzichten(core::TDM &dm, masterdata::TDM_VBN &vbn, QObject *eigenaar = nullptr);
    ~TDM_Overzichten() override;

    // Re-reads the lots and both transaction sets, each only when open; a failure
    // reaches the caller with the database's reason.
    void DatasetsVerversen();

    // The lot list's current lot; none when the list is closed or empty.
    struct Partij {
        int nummer = 0;
        QString barcode;
    };
    std::optional<Partij> HuidigePartij() const;
    // The buyer and product of the current row of a transaction list
    // (`regels`: cdsLIN_Overzicht or cdsLIN_Partij), as the selection takes
    // them over.
    struct KoperEnProduct {
        int koper = 0;
        int product = 0;
    };
    KoperEnProduct HuidigeTransactie(const platform::Dataset &regels) const;
    // The buyer of the buyers' totals' current row, and the product of the
    // day statistics' current row.
    int HuidigeKoperVanTotalen() const;
    int HuidigProductVanDagstaat() const;
    // The containers and the amount of the lines a transaction list
    // (`regels`: cdsLIN_Overzicht or cdsLIN_Partij) shows; nothing while closed.
    struct Transactiesom {
        qint64 fusten = 0;
        double bedrag = 0;
    };
    Transactiesom TransactieTotalen(const platform::Dataset &regels) const;
    // The list `lijst` (the lots, either transaction list or the day
    // statistics) stands on a row with its key above 0, so there is
    // something to print.
    bool StaatOpRegel(const platform::Dataset &lijst) const;

    platform::Dataset *cdsPTYVWD;
    // The transactions tab's lines, and the details tab's lines of one lot:
    // each tab keeps what it read until its own selection changes.
    platform::Dataset *cdsLIN_Overzicht;
    platform::Dataset *cdsLIN_Partij;
    platform::Dataset *cdsLinKopers;
    platform::Dataset *cdsDagstaat;
    platform::Dataset *cdsKopersoverzicht;

private:
    void partijVelden();
    void transactieVelden(platform::Dataset *ds);
    void dagstaatVelden();
    void kopersVelden();
    QString omschrijving(const platform::Dataset &lot);

    core::TDM &m_dm;
    masterdata::TDM_VBN &m_vbn;

    // Products whose lots without a description were given the code-list
    // name since the lots were last read.
    QSet<int> m_omschrijvingGevuld;
};

} // namespace orders
