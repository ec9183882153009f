#pragma once
// What "BTW instellingen" works on in the invoice module: the one row of VAT
// rates per kind of amount, the VAT rates of single products and the VAT
// rates themselves. The window shows them through the models made here and
// changes them through the calls below.
class QObject;

namespace platform {
class Dataset;
class DatasetModel;
}

namespace orders {

class TDM_EKT;

class BTWInstellingen {
public:
    explicit BTWInstellingen(TDM_EKT &ekt)
        : m_ekt(ekt)
    {
    }

    // The row of VAT rates per kind (BTWTARIEVEN): an edit in progress is
    // written, or dropped.
    void PerSoortBewaren();
    void PerSoortAnnuleren();
    void PerSoortVerversen();

    // The two lists a grid edits: the single products' rates (BTW_PRODUCT)
    // and the rates themselves (BTW); and the row of rates per kind, which a
    // form's binder edits. Each is opened when it is not yet.
    enum class Lijst { Producten, Tarieven, PerSoort };
    platform::DatasetModel *Model(Lijst lijst, QObject *ouder);
    // A new row at the end of a grid's list; the current row deleted,
    // written at once (none in an empty or closed list).
    void Toevoegen(Lijst lijst);
    void Verwijderen(Lijst lijst);
    // The rates read again; an edit in progress or what a failed write left
    // pending written.
    void TarievenVerversen();
    void TarievenBewaren();

private:
    platform::Dataset *lijstVan(Lijst lijst) const;

    TDM_EKT &m_ekt;
};

} // namespace orders
