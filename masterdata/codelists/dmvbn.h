#pragma once
// TDM_VBN, the data module over the VBN code-list database QX_VBN.fdb: its own
// connection, the small lists loaded into memory at start (datasets the windows
// bind to, plus hash tables for the look-ups), the table opener, the SQL
// helpers and the EDI data-element questions. The questions about products
// are its part producten(), those about companies, participants and
// locations its part relaties().
//
// Without a code-list file the module still exists: its datasets stay closed
// and its look-ups give their answers for unknown codes. A file that is named
// but cannot be (re)opened stops the action that asks it with
// "sqlConn niet verbonden !?" (VbnVerbinding::zorgVoorVerbinding).
#include "core/helpers/utype.h"
#include "masterdata/codelists/vbngebruiksslot.h"
#include "masterdata/codelists/vbnlijsten.h"
#include "masterdata/codelists/vbnproducten.h"
#include "masterdata/codelists/vbnrelaties.h"
#include "masterdata/codelists/vbnverbinding.h"
#include "platform/dataset/dataset.h"

#include <QDate>
#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace core {
class TDM;
}
namespace platform {
class Dialogs;
}

namespace masterdata {

class TDM_VBN : public QObject {
    Q_OBJECT
public:
    // `dm`: the central data module, whose buyers, grower rows and sequences
    // some answers read and write.
    explicit TDM_VBN(core::TDM &dm, QObject *parent = nullptr);
    ~TDM_VBN() override;

    // The creation handler: connects to the code-list file and loads the
    // lists. A file that does not open gives a warning through `vragen` and
    // leaves every dataset closed; the program goes on.
    void DataModuleCreate(const QString &vbnDatabasePad, platform::Dialogs &vragen);

    // The module's own connection to the code-list file, and its name.
    QSqlDatabase sqlConn() const;
    const QString &verbinding() const { return m_naam; }
    // The connection parameters as logged (the password masked).
    QStringList connectieParameters() const;

    // A list that does not open is told through `vragen`.
    void OpenTabellen(platform::Dialogs &vragen);
    // Reopens one of the code lists the opener knows with `sql` (the auction
    // groups always with their own statement). A failure is logged and shown
    // through `vragen`, and the dataset stays closed; any other dataset ends
    // the action with platform::DatasetError naming it.
    void OpenTabel(platform::Dataset *dataset, const QString &sql, platform::Dialogs &vragen);
    void OpenVeilgroepen();
    void VerbindingSluiten();
    // Opens the connection on `pad` (a new code-list file in the same place);
    // false when it does not open.
    bool VerbindingOpenen(const QString &pad);
    // Set when the auction groups cannot be read or number fewer than 10 rows
    // (as after the fallback, whose few groups are no full list).
    bool VeilgroepenOntbreken() const { return m_veilgroepenOntbreken; }
    // The refresh after a schema upgrade: imports the code lists silently;
    // when that fails, builds VBN_VEILGROEP from the groups shipped with the
    // program. Its messages reach the user through `vragen`. The caller
    // reopens the auction groups.
    void VernieuwVBNData(platform::Dialogs &vragen);
    // Inserts every shipped auction group; rows already there are skipped
    // (logged). Warns through `vragen` when the table stays empty.
    void VoegVeilgroepenToe(platform::Dialogs &vragen);
    // This copy's hold on the code-list file at `pad`, taken at creation or,
    // when no file existed then, at the first call.
    VbnGebruiksslot &gebruiksslot(const QString &pad);

    // "VBN-Data naar RAM": look-ups of product names, feature-value and
    // data-element descriptions answer from memory when on (and the list is
    // loaded), else by a query per call. Read from the setting at creation.
    bool VBNDataNaarRAM() const { return m_naarRAM; }
    void SetVBNDataNaarRAM(bool naarRAM) { m_naarRAM = naarRAM; }

    // SQL helpers. Each stops the action when the code-list file cannot be
    // (re)opened. The value routines give 0 or an empty text for no row; a
    // failing query (no code-list database included) reaches the caller.
    int Get_IntValue(const QString &sql, const QVariantList &waarden = {});
    QString Get_StrValue(const QString &sql, const QVariantList &waarden = {});
    // False when the statement fails (logged with the database's reason).
    bool ExecSQL(const QString &sql);
    // The rows of a SELECT become `target`'s own open cursor; a failing
    // SELECT reaches the caller with the database's reason. `parameters`
    // holds the values of the :NAME parameters in `sql`.
    void OpenInto(const QString &sql, platform::Dataset *target, const QVariantMap &parameters = {});

    // Products and their features, sort codes and rules.
    VBNProducten &producten() { return *m_producten; }
    const VBNProducten &producten() const { return *m_producten; }

    // EDI data elements.
    QString GetDataelementOmschrijving(int dataelementcode, const QString &waarde, bool waardeAlsOnbekend);
    QString GetTransportmiddelOmschrijving(const QString &code) const;

    // Companies, participants and locations.
    VBNRelaties &relaties() { return *m_relaties; }
    const VBNRelaties &relaties() const { return *m_relaties; }

    // What the product hooks of KoppelProduktAanVBN leave out for now
    // (products/productvbn.h): one program's products share one state.
    struct Produkthooks {
        // While every product is checked, a post stores the row only: the
        // bulk pass refreshes nothing per product.
        bool alleProducten = false;
        // Set while a ProduktkodeVraagUit lives.
        bool geenProduktkodeVraag = false;
    };
    Produkthooks &produkthooks() { return m_produkthooks; }

    // Every dataset of the module, in declared order.
    const std::vector<platform::Dataset *> &datasets() const { return m_datasets; }

    // Loaded at start.
    platform::Dataset *cdsApplication;
    platform::Dataset *cdsKenmerkgroep;
    platform::Dataset *cdsKenmerktype;
    platform::Dataset *cdsTaal;
    platform::Dataset *cdsVoorschrifttype;
    platform::Dataset *cdsKenmerkwaarden;
    platform::Dataset *cdsDataElementen;
    platform::Dataset *cdsVBN_VEILGROEP;
    platform::Dataset *cdsVeilgroep_aalsmeer;
    platform::Dataset *cdsVeilgroep_Naaldwijk;
    platform::Dataset *cdsVeilgroep_Rijnsburg;
    platform::Dataset *cdsVeilgroep_Eelde;
    platform::Dataset *cdsVeilgroep_VRM;
    platform::Dataset *cdsDeelnemers;
    platform::Dataset *cdsFustSoort;
    platform::Dataset *cdsFustInfo;
    platform::Dataset *cdsTransportmiddelen;
    platform::Dataset *cdsBetalingswijze;
    platform::Dataset *cdsDocumenten;
    platform::Dataset *cdsBesteleenheid;
    platform::Dataset *cdsReferentiecodes;
    platform::Dataset *cdsPrijsSpecificaties;
    platform::Dataset *cdsLabeltype;
    platform::Dataset *cdsBeladingsinstructies;
    platform::Dataset *cdsProductomschrijving;
    platform::Dataset *cdsTransportbedrijven;
    platform::Dataset *cdsPOS1;
    platform::Dataset *cdsPOS2;
    platform::Dataset *cdsK01;
    platform::Dataset *cdsK02;
    // Opened by the windows that use it.
    platform::Dataset *cdsVerkoopwijze;
    // Opened on demand.
    platform::Dataset *cdsProduct;
    platform::Dataset *cdsProduct_Kenmerken;
    platform::Dataset *cdsReglementairKenmerktype;
    platform::Dataset *cdsSorteerkodenVanProduct;
    platform::Dataset *cdsAlleProducten;
    platform::Dataset *cdsBedrijven;
    platform::Dataset *cdsLocaties;
    platform::Dataset *cdsVBN_REGULATORY_FEATURE_TYPE;

private:
    platform::Dataset *maak(const char *naam, const QString &sql, int tabelnummer = 0);
    // Reopens `dataset` with `sql`; false when it fails (logged with the
    // database's reason).
    bool heropen(platform::Dataset *dataset, const QString &sql);
    platform::Dataset *dataelementSubset(const char *naam, int dataelementcode);
    void zetWeergave();
    void vulLijsten();

    core::TDM &m_dm;
    const QString m_naam;
    VbnVerbinding m_verbinding;
    std::vector<platform::Dataset *> m_datasets;
    VbnLijsten m_lijsten;
    bool m_veilgroepenOntbreken = false;
    std::unique_ptr<VbnGebruiksslot> m_slot;
    bool m_naarRAM = false;
    std::unique_ptr<VBNProducten> m_producten;
    std::unique_ptr<VBNRelaties> m_relaties;
    Produkthooks m_produkthooks;
};

} // namespace masterdata
