/*
 * Presents the lot dataset as the editor's grid, converting values on their way in and out
 * according to the kind of each column. A DatasetModel underneath delivers the raw fields; this
 * proxy turns euros into cents and product numbers into codes, and takes some texts from a store
 * filled by zetPartijTeksten. Typed product codes go to the delivery note and typed lot texts
 * leave as a signal, while other edits pass to the source model. bindSelection ties the grid's
 * current row to the dataset's current record, with m_volgt stopping each side from answering the
 * other.
 */
#include "deliverynotes/lots/partijgridmodel.h"

#include "core/database/dm.h"
#include "deliverynotes/editor/aanvoerbrief.h"
#include "deliverynotes/notes/dmeab.h"
#include "platform/actions/abort.h"
#include "platform/actions/dialogs.h"
#include "platform/dataset/datasetmodel.h"
#include "platform/system/logging.h"

#include <QBrush>
#include <QColor>
#include <QFont>

namespace deliverynotes {

namespace {

const QColor rood(255, 170, 170);
const QColor geel(255, 240, 150);
const QColor grijs(238, 238, 238);

// Everything except Rood comes out yellow, so a caller must filter out Normaal first, as data()
// does.
QColor kleurVan(CelKleur k)
{
    return k == CelKleur::Rood ? rood : geel;
}

} // namespace

PartijGridModel::PartijGridModel(core::TDM &dm, Aanvoerbrief &brief, QObject *parent)
    : QIdentityProxyModel(parent)
    , m_dm(dm)
    , m_brief(brief)
    , m_bron(new platform::DatasetModel(brief.module().cdsPartijen, this))
    , m_kolommen(PartijKolommen())
{
    // The fields go to the source in the order of m_kolommen. A model column is therefore also an
    // index into that list, which all lookups below rely on.
    QStringList velden;
    for (const PartijKolom &k : std::as_const(m_kolommen))
        velden << k.veld;
    m_bron->setColumns(velden);
    setSourceModel(m_bron);
}

void PartijGridModel::bindSelection(QItemSelectionModel *selectie)
{
    m_selectie = selectie;
    platform::Dataset *ds = m_brief.module().cdsPartijen;
    connect(selectie, &QItemSelectionModel::currentRowChanged, this, [this, ds](const QModelIndex &huidig) {
        if (m_volgt || !huidig.isValid() || !ds->active() || ds->currentViewRow() == huidig.row())
            return;
        // Moving the dataset can report a record change, which would call selectieVolgen halfway;
        // the flag holds that off.
        m_volgt = true;
        try {
            ds->gotoViewRow(huidig.row());
        } catch (const platform::SilentAbort &) {
            // Told already (another copy changed the note): the grid stays on the row.
            m_volgt = false;
            // The flag has to be cleared before this call, since selectieVolgen returns at once
            // while it is set. The grid then goes back to the row the dataset is really on.
            selectieVolgen();
            return;
        } catch (const platform::ActieGestopt &gestopt) {
            // Nothing may unwind through the selection's signal: the stop's
            // message is shown here, in its own kind of box.
            m_volgt = false;
            platform::toon(gestopt, m_dm.dialogs());
            selectieVolgen();
            return;
        } catch (const std::exception &fout) {
            // Nothing may unwind through the selection's signal: the reason is
            // logged here and shown by the editor.
            m_volgt = false;
            const QString reden = QString::fromUtf8(fout.what());
            platform::Log::error(platform::LogChannel::DeliveryNote, QStringLiteral("Andere partijregel kiezen mislukt: ") + reden);
            emit m_bron->editFailed(reden);
            selectieVolgen();
            return;
        }
        m_volgt = false;
    });
    // The other direction: when the dataset moves for another reason, the grid's selection
    // follows.
    connect(ds, &platform::Dataset::recordChanged, this, [this] { selectieVolgen(); });
}

void PartijGridModel::selectieVolgen()
{
    platform::Dataset *ds = m_brief.module().cdsPartijen;
    if (!m_selectie || m_volgt || !ds->active() || ds->controlsDisabled())
        return;
    const int rij = ds->currentViewRow();
    const QModelIndex huidig = m_selectie->currentIndex();
    // A row the model does not have is ignored, and a selection already on the right row is left
    // alone.
    if (rij < 0 || rij >= rowCount() || (huidig.isValid() && huidig.row() == rij))
        return;
    m_volgt = true;
    // The current column is kept, so the cursor only moves vertically. The flag keeps the
    // resulting currentRowChanged from moving the dataset again.
    m_selectie->setCurrentIndex(index(rij, huidig.isValid() ? huidig.column() : 0), QItemSelectionModel::ClearAndSelect);
    m_volgt = false;
}

// Column numbers are fixed identities, separate from the position in the grid; a number without a
// column gives -1.
int PartijGridModel::kolomVan(int nummer) const
{
    for (int i = 0; i < m_kolommen.size(); ++i) {
        if (m_kolommen.at(i).nummer == nummer)
            return i;
    }
    return -1;
}

int PartijGridModel::nummerVan(int kolom) const
{
    // A position outside the grid gives 0 here, whereas soortVan requires a valid column.
    return kolom >= 0 && kolom < m_kolommen.size() ? m_kolommen.at(kolom).nummer : 0;
}

KolomSoort PartijGridModel::soortVan(int kolom) const
{
    return m_kolommen.at(kolom).soort;
}

QVariant PartijGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const PartijKolom &kolom = m_kolommen.at(index.column());
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        // The stored value is fetched for display as well, so that the conversions below work on
        // the raw field and not on formatted text.
        const QVariant waarde = QIdentityProxyModel::data(index, Qt::EditRole);
        switch (kolom.soort) {
        case KolomSoort::Centen:
            return EuroNaarCenten(waarde);
        case KolomSoort::Productcode:
            // The field holds the product's NUMMER; the grid shows the KODE that belongs to it in
            // the product list.
            return waarde.isNull() ? QVariant()
                                   : m_dm.cdsproductlijst->lookup(QStringLiteral("NUMMER"), waarde, QStringLiteral("KODE"));
        case KolomSoort::PartijTekst:
        case KolomSoort::PartijTekstInvoer:
            return partijTekst(kolom.nummer, waarde.toInt());
        default:
            return role == Qt::DisplayRole ? QIdentityProxyModel::data(index, role) : waarde;
        }
    }
    if (role == Qt::TextAlignmentRole)
        return int((kolom.soort == KolomSoort::Centen || kolom.soort == KolomSoort::Getal ? Qt::AlignRight : Qt::AlignLeft)
                   | Qt::AlignVCenter);
    if (role == Qt::FontRole && (kolom.nummer == 2 || kolom.nummer == 3) && m_brief.CodeVast()) {
        QFont vet;
        vet.setBold(true);
        return vet;
    }
    if (role == Qt::BackgroundRole) {
        const int rij = index.row();
        // The order sets the priority: a column marked wrong is red whatever its sort code says,
        // and grey comes last.
        if (m_brief.FouteKolommen(rij).contains(kolom.nummer))
            return QBrush(rood);
        // Sort codes: the code of position n in column 7 + 2n, its value beside it.
        if (kolom.nummer >= 9 && kolom.nummer <= 16) {
            // Columns 9 and 10 both give position 1, and 15 and 16 give position 4, by integer
            // division.
            const int positie = (kolom.nummer - 7) / 2;
            const SorteerkodeUitkomst uit = m_brief.SorteerkodeVanRij(rij, positie);
            // Odd columns hold the code and even ones its value; a value that still has to be
            // looked up is red regardless of its own colour.
            const CelKleur k = kolom.nummer % 2 == 1 ? uit.code : (uit.waardeZoeken ? CelKleur::Rood : uit.waarde);
            if (k != CelKleur::Normaal)
                return QBrush(kleurVan(k));
        }
        if (kolom.soort == KolomSoort::AlleenLezen || kolom.soort == KolomSoort::PartijTekst)
            return QBrush(grijs);
    }
    return QIdentityProxyModel::data(index, role);
}

bool PartijGridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    const PartijKolom &kolom = m_kolommen.at(index.column());
    switch (kolom.soort) {
    case KolomSoort::Centen:
        return QIdentityProxyModel::setData(index, CentenNaarEuro(value), role);
    case KolomSoort::Productcode: {
        const QString code = value.toString().trimmed();
        // Confirming the cell without a change must not enter the product again, so the code is
        // compared with the one shown.
        if (code.isEmpty() || code == data(index, Qt::EditRole).toString())
            return false;
        platform::Dataset *ds = m_brief.module().cdsPartijen;
        // ProductcodeIngevoerd receives only the code and no row, so the edited row is made
        // current first.
        if (ds->currentViewRow() != index.row())
            ds->gotoViewRow(index.row());
        if (!m_brief.ProductcodeIngevoerd(code)) {
            emit onbekendeCode(code);
            return false;
        }
        emit productIngevuld();
        // The whole row is redrawn, because a product can affect more columns than the one typed
        // in.
        emit dataChanged(this->index(index.row(), 0), this->index(index.row(), columnCount() - 1));
        return true;
    }
    case KolomSoort::PartijTekst:
        return false;
    case KolomSoort::PartijTekstInvoer:
        // Nothing is stored here: the receiver gets the old and the new text, and the cell changes
        // once zetPartijTeksten brings the new one.
        emit partijTekstIngevoerd(kolom.nummer, index.row(), data(index, Qt::EditRole).toString(), value.toString());
        return true;
    default:
        return QIdentityProxyModel::setData(index, value, role);
    }
}

void PartijGridModel::zetPartijTeksten(int nummer, const QHash<int, QString> &teksten)
{
    bool gewijzigd = false;
    for (auto it = teksten.cbegin(); it != teksten.cend(); ++it) {
        // Lots not in `teksten` keep their text. A lot seen for the first time starts out empty,
        // so an empty text for it does not count as a change.
        QString &tekst = m_teksten[{nummer, it.key()}];
        gewijzigd = gewijzigd || tekst != it.value();
        tekst = it.value();
    }
    const int kolom = kolomVan(nummer);
    // The texts are kept by lot and not by row, so the whole column is announced. A column that is
    // not in the grid, or a grid without rows, has no valid range to announce.
    if (gewijzigd && kolom >= 0 && rowCount() > 0)
        emit dataChanged(index(0, kolom), index(rowCount() - 1, kolom), {Qt::DisplayRole, Qt::EditRole});
}

QVariant PartijGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The heading is worked out from the current KolomKeuze at each request, not stored.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_kolommen.size())
        return KolomKop(m_kolommen.at(section), m_brief.KolomKeuze());
    return QIdentityProxyModel::headerData(section, orientation, role);
}

Qt::ItemFlags PartijGridModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QIdentityProxyModel::flags(index);
    if (!index.isValid())
        return f;
    const PartijKolom &kolom = m_kolommen.at(index.column());
    // A read-only note closes every column. Otherwise the converted kinds are opened explicitly,
    // whatever the source model says of the field, and the remaining columns keep the source's own
    // flag.
    if (kolom.soort == KolomSoort::AlleenLezen || kolom.soort == KolomSoort::PartijTekst || m_brief.AlleenInzien())
        f &= ~Qt::ItemIsEditable;
    else if (kolom.soort == KolomSoort::Productcode || kolom.soort == KolomSoort::Centen || kolom.soort == KolomSoort::PartijTekstInvoer)
        f |= Qt::ItemIsEditable;
    return f;
}

} // namespace deliverynotes
