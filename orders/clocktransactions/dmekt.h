#pragma once
// TDM_EKT, the data module of clock transactions (EKT) and of the invoices
// the user sends growers for them: the transaction list with its filters,
// the rows of one transaction or delivery note, the selection set of the
// transaction dialog, the grower, tariff, VAT and invoice-item master data,
// the open invoice with its lines and container totals, and the archive.
//
// The amounts follow the plain rules of ektberekening.h (exact cents); this
// module reads the current rows and hands their values to them.
#include "platform/dataset/dataset.h"

#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>
#include <vector>

namespace core {
class TDM;
}
namespace masterdata {
class TDM_VBN;
}
namespace platform {
class DatasetModel;
class Dialogs;
}

namespace orders {

class TDM_EKT : public QObject {
    Q_OBJECT
public:
    // Binds every dataset to the connection of the central data module `dm`,
    // which also draws the numbers; a product's application comes from `vbn`.
    // What the datasets' own event handlers tell or ask goes through `dlg`,
    // the owner's answerer.
    TDM_EKT(core::TDM &dm, masterdata::TDM_VBN &vbn, platform::Dialogs &dlg, QObject *parent = nullptr);
    ~TDM_EKT() override;

    // The connection of the central module the transactions and invoices
    // are on: its name, and the connection itself for statements.
    const QString &verbinding() const;
    QSqlDatabase sqlConn() const;

    // Opens the invoice items, the VAT rates, the VAT tables and the growers
    // and tariffs. The transaction list and the archive of processed invoices
    // grow with the years: each is read when a page first shows it.
    void DataModuleCreate();

    void BTWTarievenLaden();
    // Reads the archive of processed invoices (anew when open).
    void FacturenOpenen();
    // The archive for a page that shows it: read the first time, and again
    // when invoices were announced changed since it was read; kept otherwise,
    // so that a hidden page reads nothing.
    void FacturenTonen();
    // The grower list for a window that shows it: read the first time, and
    // again when transactions (which bring new growers) were announced since;
    // kept otherwise, so that a list nobody shows is never read. False while
    // a grower is being edited: the list is read at the next call.
    bool KwekersTonen();
    // FH_NUMMER of the grower list's current row; 0 when the list is closed or empty.
    int HuidigeKweker() const;
    // Puts the grower list on the open invoice's grower; false when it is not there.
    bool NaarKwekerVanFactuur();
    // The transaction list: 0 open, 1 all, 2 those of delivery note `eab`;
    // the caller closes the list before and opens it after.
    void EKTFilterZetten(int keuze, int eab = 0);
    void EKTVanEABOpenen(int eab);
    void EKTRegelsOpenen();

    // Opens invoice `nummer`, or with `nieuw` makes it for grower `kweker`
    // (header posted, not yet written). A missing or already existing
    // invoice stops the action with its message.
    void FactuurOpenen(int nummer, int kweker, bool nieuw);
    // A new invoice for grower `kweker` from that grower's marked
    // transactions (FACTUUR -1) that are on no invoice yet, with a start tariff per day and auction and
    // the mandatory items. The number comes from the invoices' sequence. An
    // unknown grower stops the action with its message: nothing is built.
    // What the lines' VAT tells goes through `dlg`.
    void FactuurMaken(platform::Dialogs &dlg, int kweker);
    // Adds an other line (SOORT 'O') for invoice item `item` to invoice
    // `factuur` under `volgnummer` and writes it at once: one piece at the
    // item's price with the percentage and letter of the item's VAT rate, and
    // the item's NUMMER in TRANSACTIE. A failed write is told through `dlg`.
    void OverigeRegelToevoegen(platform::Dialogs &dlg, int factuur, int volgnummer, const platform::Dataset &item);
    // Adds the selected rows of the selection set to the open invoice and
    // links them to it; an unknown VAT rate of a product is told through `dlg`.
    void TransactiesToevoegen(platform::Dialogs &dlg);
    // The same for the transactions `nummers`, in that order. A transaction
    // already on an invoice is skipped. A line carries the header's start
    // tariff only when its day and auction are new to the invoice; line
    // numbers follow the transaction lines and never take another line's.
    void TransactiesToevoegen(platform::Dialogs &dlg, const std::vector<int> &nummers);
    void FusttotalenOpenen();
    // Posts the dataset when editing, then writes its changes. A change that
    // fails stops the action with a warning (platform::ActieGestopt); its
    // changes stay pending. A written invoice header is announced
    // (platform::Gegevens::Facturen).
    void GegevensBewaren(platform::Dataset *dataset);
    // Sets `veld` to `waarde` as the flags allow. A value that cannot be set
    // (its dataset closed, a value the field or the post refuses) ends the
    // action with platform::ActieGestopt saying why.
    void VeldWaardeZetten(platform::Field &veld, const QVariant &waarde, bool posten, bool openAlsDicht, bool overschrijven,
                          bool leegToestaan, bool negeerAlleenLezen);

    // The user's delete of the list's current transaction, after the
    // question: the transaction with its sort codes, pictures and its lines
    // on open invoices. False when the user declines. Asked through `dlg`.
    bool EKTVerwijderen(platform::Dialogs &dlg);
    // Deletes transaction `nummer` (all its rows) with its sort codes,
    // pictures and its lines on invoices not yet processed, in one
    // transaction; counts those invoices again, then reopens the list. A
    // processed invoice keeps its line. What counting an invoice again tells
    // goes through `dlg`.
    void TransactieVerwijderen(platform::Dialogs &dlg, int nummer);

    // What the transaction list's actions need of transaction `nummer`:
    // VERWERKT ('J' invoiced, 'E' made into a delivery note), its invoice,
    // its delivery note, its grower and the file it was read from.
    struct Transactiestand {
        QString verwerkt;
        int factuur = 0;
        int eab = 0;
        int kweker = 0;
        QString bestand;
    };
    Transactiestand TransactiestandLezen(int nummer) const;
    // The file of invoice `factuur`; empty when it has none.
    QString FactuurBestand(int factuur) const;
    // The transaction list's current row, as the list's actions need it.
    struct Lijstregel {
        int nummer = 0;
        QString transactiedatum;
        QString kwekernummer;
        QString afwijkendeOmschrijving; // PRODUCTOMSCHRIJVING_AFWIJKEND
        QString mailId;
        int eab = 0;
    };
    Lijstregel HuidigeLijstregel() const;
    // The NUMMER of row `rij` (from 0) of the list, without moving to it; 0 when unknown.
    int TransactieOpRij(int rij) const;
    // Reads the transaction list anew; with `alleenAlsOpen` a closed list stays closed.
    void LijstVerversen(bool alleenAlsOpen = false);
    // Reads the open list's rows again in place; with `opZelfdeRegel` it
    // stands on the transaction row (NUMMER and VOLGNUMMER) it stood on,
    // when that is still there. True when it stands there; the row
    // (from 0) is then the list's recNo() - 1.
    bool LijstHerlezen(bool opZelfdeRegel);
    // Whether the list has been read; whether it holds an edit or what a
    // refused write kept; its current row (from 0).
    bool LijstGeopend() const;
    bool LijstInBewerking() const;
    int HuidigeLijstrij() const;
    // Makes row `rij` (from 0) of the list, or its first row, the current one.
    void NaarLijstrij(int rij);
    void NaarEersteLijstrij();
    // The list read again with the open transactions only, or with all.
    void LijstFilteren(bool alle);
    // The columns the list shows (ektkolommen.h).
    QStringList LijstKolommen();
    // The invoice archive's current invoice: its NUMMER and its PDF (trimmed);
    // none when the archive is closed or empty.
    struct Archieffactuur {
        int nummer = 0;
        QString bestand;
    };
    std::optional<Archieffactuur> HuidigeArchieffactuur() const;
    // The tariff list's current row is a stored tariff (NUMMER above 0)
    // that "Wijzigen" may open.
    bool HuidigTariefWijzigbaar() const;
    // A new row in the tariff list with the next tariff number, left in
    // insert state for the tariff dialog.
    void NieuwTarief();

    // VAT of the open invoice, by the one rule of its own grower
    // (orders::KwekerBTWRelevant), wherever the grower list stands.
    bool KwekerBTWRelevant() const;
    double BTWPercentage(int tarief);
    // The VAT percentage of a line of product `productcode`; a rate that
    // cannot be determined is told through `dlg` (and counts as 0).
    double BTWPercProduct(platform::Dialogs &dlg, int productcode);
    double BTWPercStart();
    double BTWPercInzet();
    double BTWPercLegbord();
    double BTWPercFust();
    double BTWPercKar();
    // Amount and VAT of the current line of a lines dataset, in euros rounded to the cent.
    double RegelTotaal(const platform::Dataset &regels) const;
    double RegelBTWBedrag(const platform::Dataset &regels) const;

    // ---- What the windows show of the module (ektvensterlijsten.cpp) ----
    // The transaction list, the rows EKTVanEABOpenen read, the growers, the
    // tariffs, the invoice items, the open invoice with its lines, other
    // lines and container totals, and the archive of processed invoices.
    enum class Lijst {
        Transacties,
        Transactieregels,
        Kwekers,
        Tarieven,
        Factuuritems,
        Factuur,
        Factuurregels,
        OverigeRegels,
        Fusttotalen,
        Facturen
    };
    // A grid column: its field and the title above it (none: the field's name).
    struct Kolom {
        const char *veld;
        const char *titel;
    };
    // The model of `lijst` for a grid or for a form's binder; nothing is
    // read. With `kolommen`, those columns under their titles, which a
    // reopened list keeps; without, the list's own columns: those of
    // ektkolommen.h for an open grower or tariff list, the transaction
    // list's rows in their legend colours, else every visible field.
    platform::DatasetModel *Model(Lijst lijst, QObject *ouder, const std::vector<Kolom> &kolommen = {});
    // Opens `lijst` when it is closed.
    void LijstOpenen(Lijst lijst);
    // `gewijzigd` runs, while `ontvanger` lives, whenever another row of
    // `lijst` becomes the current one.
    void VolgHuidigeRij(Lijst lijst, QObject *ontvanger, std::function<void()> gewijzigd);
    // The row an edit dialog works on: the current one in edit, or a new one
    // appended; kept (core::PostenEnBewaard: false while a refused change,
    // told, stays pending), or dropped when in edit.
    void RijBewerken(Lijst lijst);
    void RijToevoegen(Lijst lijst);
    bool RijBewaren(Lijst lijst);
    void RijAnnuleren(Lijst lijst);
    // An edit of the current row posted, then the first, prior, next or last row current.
    enum class Stap { Eerste, Vorige, Volgende, Laatste };
    void RijNaar(Lijst lijst, Stap stap);
    // Field `veld` of the current row as text and as a number; empty and 0
    // when the list is closed or empty or has no such field.
    QString HuidigeTekst(Lijst lijst, const QString &veld) const;
    int HuidigGetal(Lijst lijst, const QString &veld) const;

    const std::vector<platform::Dataset *> &datasets() const { return m_datasets; }

    platform::Dataset *cdsEKT;
    platform::Dataset *cdsEKTedit;
    platform::Dataset *cdsKwekers;
    platform::Dataset *cdsFactuur;
    platform::Dataset *cdsFactuurregels;
    platform::Dataset *cdsFactuurregels_Overig;
    platform::Dataset *cdsTarieven;
    platform::Dataset *cdsFactuuritems;
    platform::Dataset *cdsBTW;
    platform::Dataset *cdsBTWTArieven;
    platform::Dataset *cdsBTW_PRODUCT;
    platform::Dataset *cdsFacturen;
    platform::Dataset *cdsFusttotalen;
    platform::Dataset *cdsRepFactuurregels;
    // The selection set of the transaction dialog ("_EKT", with GESELECTEERD);
    // filled by its users.
    platform::Dataset *cds_EKT;

private:
    // The sort codes of one transaction ("_EKT_SK").
    platform::Dataset *cds_EKT_SK;

    enum class Terugschrijven { Nooit, NaPost, NaPostEnDelete, NaDelete };
    platform::Dataset *maak(const char *naam, const QString &sql, Terugschrijven terugschrijven,
                            const QString &sleutel = {});
    void bewaar(platform::Dialogs &dlg, platform::Dataset &dataset);
    void zetBerekendeVelden();
    void transactieregelToevoegen(platform::Dialogs &dlg, const platform::Dataset &ekt, int volgnummer, double starttarief);
    bool zoekKweker(int kweker);
    platform::Dataset *lijstVan(Lijst lijst) const;
    const platform::Field *huidigVeld(Lijst lijst, const QString &veld) const;
    double perSoort(int tarief);

    core::TDM &m_dm;
    masterdata::TDM_VBN &m_vbn;
    platform::Dialogs &m_dlg;
    std::vector<platform::Dataset *> m_datasets;
    bool m_facturenVerouderd = false; // invoices changed since the archive was read
    bool m_kwekersVerouderd = false;  // transactions announced since the grower list was read
    // The VAT rate numbers of the BTWTARIEVEN row.
    int m_btwBloemen = 0;
    int m_btwPlanten = 0;
    int m_btwStart = 0;
    int m_btwInzet = 0;
    int m_btwLegbord = 0;
    int m_btwFust = 0;
    int m_btwKar = 0;
};

} // namespace orders
