#pragma once
// TDM_ORDERS, the data module of the buyers' orders that the message reader
// stores: the current order with its lines and the details of its lines,
// each beside the copy as received; the overview of order lines of the
// main window's Orders tab; the report datasets of the order layouts; the
// compact line list of the order-response window; and the look-ups the
// delivery-note editor and the main window call.
//
// Details follow the current line only through Sync_Orderitems (and
// Sync_RepOrderitems for the report): calculating a line's fields never
// moves them, so what a window shows does not depend on which line a grid
// drew last. Code that needs the details of another line reads them by
// their own query (see orderresponsgegevens.h).
//
// Every edit of an editable dataset is written back after its post or
// delete; a failure is told to the user and the change stays pending.
#include "orders/orders/orderresponsverschillen.h"
#include "orders/orders/overzichttijden.h"
#include "platform/dataset/dataset.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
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

class OrderLijstModel;
struct OverzichtVelden;

class TDM_ORDERS : public QObject {
    Q_OBJECT
public:
    // Binds every dataset to the connection of `dm`, the central module on
    // the database the orders are in, and reads the code lists' texts from
    // `vbn`; all datasets start closed.
    // What the module itself must tell (a line whose received copy is
    // missing, a sent answer that may not change, a change that could not be
    // written) goes through `dlg`, the answerer of its owner: the details are
    // loaded on behalf of some thirty readers, and the datasets' own events
    // have no caller to ask through.
    TDM_ORDERS(core::TDM &dm, masterdata::TDM_VBN &vbn, platform::Dialogs &dlg, QObject *parent = nullptr);
    ~TDM_ORDERS() override;

    // The current order (0 when none); changed only by SetOrdernummer.
    int Ordernummer = 0;

    // Makes order `n` current. What was loaded of the previous order is
    // closed; the order itself is read when something asks for it
    // (OrderDetailsLaden), so that loading the overview reads none of it.
    void SetOrdernummer(int n);
    // Reads the current order, its lines (index ITEM), their details and the
    // received copies, once after each SetOrdernummer; the first line becomes
    // current. Every reader of those datasets calls it first (the getters
    // below do so themselves).
    void OrderDetailsLaden();
    // Narrows the details and the received copies to the current line of
    // cdsOrders_Items; emits RegelGesynchroniseerd when the received line was
    // found, else tells so.
    // `force`: nothing happens when the received copy already stands on it.
    void Sync_Orderitems(bool force);
    // The same narrowing of the current details for the current row of
    // cdsRepOrder (no received copies, no signal).
    void Sync_RepOrderitems();
    // The overview: period 0 today, 1 last week, 2 all; status filter 0 all,
    // 1 open, 2 ready to send, 3 sent, 4 ready for a delivery note. Makes the
    // order of the first row current. An unknown choice is warned of through `dlg`.
    void OpenOrderEnRegelInfo(platform::Dialogs &dlg, int periode, int statusfilter);
    // The overview's statement for these choices (warnings for unknown ones
    // are given by OpenOrderEnRegelInfo).
    static QString OrderEnRegelInfoSql(int periode, int statusfilter);
    // Attaches (`aan`) or detaches the overview's calculated-field handler
    // (a test switch: rows read while detached leave those fields empty).
    void OverzichtBerekenen(bool aan);
    // The clock the overview's times are compared with, read at each load; tests set it.
    std::function<QDateTime()> klok = [] { return QDateTime::currentDateTime(); };

    // The current line of cdsOrders_Items: whether there is one, whether its
    // response went out (its answer may no longer change), and its
    // RESP_STATUS (0 when none).
    bool HeeftHuidigeRegel() const;
    bool HuidigeRegelVerstuurd() const;
    int HuidigeRegelStatus() const;
    // The answer `status` onto the current line, posted (and so written).
    void HuidigeRegelStatusZetten(int status);
    // What the current line still lacks before it may be answered: a
    // container code, a means of transport (999 is "none given").
    struct Ontbrekend {
        bool fustcode = false;
        bool transportmiddel = false;
    };
    Ontbrekend HuidigeRegelOntbreekt() const;
    // A field of cdsOrders_Items the line computes itself; its edit stays
    // read-only whatever the window allows.
    bool RegelveldBerekend(const QString &veld) const;
    // The code-list name of the current line's product; empty without a line.
    QString HuidigeProductnaam() const;
    // A new feature of the current line, appended to cdsItm_Kenmerken for
    // the grower to fill in.
    void KenmerkToevoegen();

    // Look-ups on the current line of cdsOrders_Items.
    QString Get_Artikelnummer(const QString &type);
    QString Get_NAD_EAN(const QString &nadType);
    QString Get_Referentie(const QString &type);
    // A party of the current line: its trimmed OMSCHRIJVING (the GLN or
    // the code it was sent with) and its VOLGNUMMER.
    struct NADPartij {
        QString code;
        int volgnummer = 0;
    };
    // None when the line has no party of that type.
    std::optional<NADPartij> Get_NAD(const QString &nadType);
    QString Get_KoperContacten();
    QString Get_PartijInfo(const QString &nadType);

    // Where the response of a line goes, and its file.
    struct Responsbestemming {
        QString adres;
        QString bestand;
    };
    // The response of line `regel` of `order` may be mailed now: to `adres`,
    // or with `viaDeelnemerslijst` to the sender's address in the
    // participant list; without an address `dlg` asks whether it goes to
    // the sender of the order instead. A response that may not go (sent
    // already, status unknown, no address, no file or a lost file) ends the
    // action with platform::ActieGestopt saying why.
    Responsbestemming CheckResponseBestand(platform::Dialogs &dlg, int order, int regel, const QString &adres, bool viaDeelnemerslijst);

    // The compact line list of `order`, placed on the overview's current ITEM
    // (or the first line).
    void OpenOrderRegels(int order);
    // Only line `item` of `order` into cdsOrders_Items (the line list's scroll),
    // after the current order's details.
    void OpenOrderItem(int order, int item);
    // Reloads the loaded order's features with their received values.
    void KenmerkenHerladen();

    // "Alles Akkoord": every unanswered (0 or NULL) line of `order` that was not
    // sent gets RESP_STATUS 5, in one statement; the number of lines changed.
    int AllesAkkoord(int order);
    // Marks every line whose response is `bestand` as sent ('J'); the count.
    int MarkeerVerzonden(const QString &bestand);
    // The current row of cdsItm_Kenmerken, KENMERK and WAARDE trimmed.
    struct Kenmerk {
        QVariant order;
        QVariant item;
        QString kenmerk;
        QString waarde;
    };
    Kenmerk HuidigKenmerk() const;
    // The same of the current row of any features dataset (a copy of
    // cdsItm_Kenmerken's columns, as an edit dialog is given).
    static Kenmerk KenmerkOp(const platform::Dataset &kenmerken);
    // Puts `waarde` in the WAARDE of that row, editing it when it is not yet.
    static void KenmerkwaardeZetten(platform::Dataset &kenmerken, const QVariant &waarde);
    // Deletes feature `k` of its line; a refusal throws with the database's reason.
    void KenmerkVerwijderen(const Kenmerk &k);
    // ITEM of the line list's current row; none when the list is closed or empty.
    std::optional<int> HuidigLijstItem() const;
    // The line list of the order-response window: its number of lines, the
    // line `item` made current (the first when the list has no such line),
    // its sort on `veld` (then ITEM), the sort it has, and reading it again.
    int AantalLijstregels() const;
    void KiesLijstregel(int item);
    void SorteerLijst(const QString &veld);
    QString LijstSortering() const;
    void LijstVernieuwen();

    // The current line's delivery date was picked but not yet kept.
    bool HuidigeLeverdatumGewijzigd() const;
    // Keeps the current line's edit, then reads the line again when nothing
    // of it is still pending (a refused write stays to be seen).
    void HuidigeRegelBewaren();
    // Reads the current line again when nothing of it is pending.
    void HuidigeRegelVernieuwen();
    // Keeps whatever is being edited of the line and its details.
    void RegelBewerkingenBewaren();
    // Whether an edit of the line or its details is still not stored (its
    // write was refused and told).
    bool RegelBewerkingenOpenstaand() const;
    // Drops the line's and its details' edits that are not stored, and reads
    // them again as stored.
    void RegelBewerkingenAnnuleren();
    // Keeps the current feature when it is being edited.
    void KenmerkBewaren();
    // Whether the current line has features.
    bool HeeftKenmerken() const;

    // The heading values of the current line; empty without a line.
    struct Regelkop {
        QString item;
        QString betaling;
    };
    Regelkop HuidigeRegelkop() const;
    // The conditions of the current line, in their order.
    struct Voorwaarde {
        QString omschrijving; // the feature's description, or its code without one
        QString waarde;
        QString tekst;
    };
    QList<Voorwaarde> HuidigeVoorwaarden();
    // Whether the current line can be held against its received copy, and
    // the comparison of `velden` and the features with that copy.
    bool KanVergelijken() const;
    RegelVerschillen VergelijkHuidigeRegel(const QStringList &velden) const;

    // The response file of line `item` of `order`; empty when none.
    QString ResponseBestand(int order, int item);
    // The GLN of the company that sent `order`.
    QString Afzender(int order);

    // ---- The order-response window's lists (orderresponslijsten.cpp) ----
    // The line list, the current line itself (for the window's form), and
    // the current line's features, article numbers, references and conditions.
    enum class Responslijst { Regels, Regel, Kenmerken, Artikelnummers, Ordernummers, Voorwaarden };
    // The grid model of `lijst` showing, in order, those of `kolommen`
    // (field, title) the list has, or every visible field without them: the
    // line list colours each line's answer, the features an added or changed
    // value.
    platform::DatasetModel *ResponsModel(Responslijst lijst, const QList<std::pair<const char *, const char *>> &kolommen,
                                         QObject *ouder);
    // The line list's first, prior, next or last line becomes the current one.
    enum class Stap { Eerste, Vorige, Volgende, Laatste };
    void RegellijstNaar(Stap stap);
    // `gewijzigd` runs, while `ontvanger` lives, whenever another line becomes
    // the current one.
    void VolgHuidigeRegel(QObject *ontvanger, std::function<void()> gewijzigd);

    // ---- The overview as the Orders tab shows it (orderoverzichtlijst.cpp) ----
    // Its grid model; nothing is read.
    OrderLijstModel *OverzichtModel(QObject *ouder);
    // Whether it was read; whether it holds no line (or was not read).
    bool OverzichtGeopend() const;
    bool OverzichtLeeg() const;
    // Gives the overview's fields the titles of `titels` (field, title) and
    // returns the names of those it has, in that order.
    QStringList OverzichtKolommen(const QList<std::pair<QString, QString>> &titels);
    // Line `item` of `order` made current, else row `rijnummer` (from 1),
    // else the first; its row (from 0), or -1 when the overview is empty.
    int OverzichtOpRegel(int order, int item, int rijnummer);
    // The overview closed, and opened again on its statement.
    void OverzichtSluiten();
    void OverzichtOpenen();

    const std::vector<platform::Dataset *> &datasets() const { return m_datasets; }

    // What the order-response window binds its controls and grids to: the
    // current line and the details it edits, and its line list.
    platform::Dataset *cdsOrders_Items;
    platform::Dataset *cdsItm_Kenmerken;
    platform::Dataset *cdsItm_Artikelnummers;
    platform::Dataset *cdsItm_Ordernummers;
    platform::Dataset *cdsItm_Voorwaarden;
    platform::Dataset *cdsOrder_Items_lean;
    // The overview of the Orders tab.
    platform::Dataset *cdsOrderEnRegelInfo;

signals:
    // The details and the received copies now stand on the current line;
    // the order-response window listens while it is shown.
    void RegelGesynchroniseerd();
    // Another line of the line list, or another feature, is current.
    void LijstregelGekozen();
    void KenmerkGekozen();

private:
    // The current order; the details of its lines nobody binds to.
    platform::Dataset *cdsOrders;
    platform::Dataset *cdsItm_NAD;
    platform::Dataset *cdsItm_NAD_Contacten;
    platform::Dataset *cdsItm_Documenten;
    // The received copies, read-only.
    platform::Dataset *_cdsOrders_Items;
    platform::Dataset *_cdsItm_Kenmerken;
    platform::Dataset *_cdsItm_Artikelnummers;
    platform::Dataset *_cdsItm_NAD;
    platform::Dataset *_cdsItm_NAD_Contacten;
    platform::Dataset *_cdsItm_Ordernummers;
    platform::Dataset *_cdsItm_Voorwaarden;
    // The report lines and their scratch copy.
    platform::Dataset *cdsRepOrder;
    platform::Dataset *cdsRepOrderTmp_;

    core::TDM &m_dm;
    masterdata::TDM_VBN &m_vbn;
    platform::Dialogs &m_dlg;

    platform::Dataset *maak(const char *naam, const QString &sleutel, bool terugschrijven);
    void Vul_ClientDataset(platform::Dataset *dataset, const QString &sql);
    void Apply_Updates(platform::Dataset &dataset);
    void filterDetails(const QVariant &item, bool ontvangenOok);
    void zetBerekendeVelden();
    void zetOverzichtVelden();
    void zetDetailVelden();
    // The full company name of a GLN from the code lists; empty for none.
    QString bedrijfsnaam(const QString &gln) const;
    // The buyer's text of a GLN, looked up once per load of the list: a
    // buyer missing from the code lists costs three queries a look-up.
    QString koperTekst(const QString &koperEan);
    // The origin's (auction's or buyer's) participant text, the same way.
    QString afkomstTekst(const QString &gln);

    QHash<QString, QString> m_koperTeksten;
    QHash<QString, QString> m_afkomstTeksten;

    std::vector<platform::Dataset *> m_datasets;
    // The datasets of the current order, its lines and their details.
    std::vector<platform::Dataset *> m_orderDatasets;
    bool m_detailsGeladen = false;
    // Read once per load of the overview: the offer bank's GLN setting and
    // the moment its times are compared with.
    QString m_aanbodsbankGLN;
    OverzichtTijden m_tijden;
    platform::Dataset::Event m_overzichtBerekening;
    // The overview's fields, found once per open.
    std::unique_ptr<OverzichtVelden> m_overzichtVelden;
};

} // namespace orders
