// Click-to-sort on up to four keys (see dmcdsindex.h).
#include "core/database/dmcdsindex.h"

#include "platform/actions/dialogs.h"
#include "platform/system/logging.h"

namespace core {

using platform::Dataset;
using platform::Field;
using platform::IndexDef;
using platform::Log;
using platform::LogChannel;

namespace {

// Field and index names are compared without regard to case, so "Kode" and "KODE" are the same
// key.
bool zelfdeNaam(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Splits a ";" list into names, trimming each and dropping empty parts: "KODE; NAAM;" gives KODE
// and NAAM, and an empty text gives an empty list.
QStringList veldenUit(const QString &lijst)
{
    QStringList namen;
    for (const QString &deel : lijst.split(u';')) {
        const QString naam = deel.trimmed();
        if (!naam.isEmpty())
            namen.append(naam);
    }
    return namen;
}

// Compares position by position, because the place in the list is the significance of the key:
// "A;B" and "B;A" are different orders.
bool zelfdeLijst(const QString &a, const QString &b)
{
    const QStringList namenA = veldenUit(a);
    const QStringList namenB = veldenUit(b);
    if (namenA.size() != namenB.size())
        return false;
    for (int i = 0; i < namenA.size(); ++i) {
        if (!zelfdeNaam(namenA.at(i), namenB.at(i)))
            return false;
    }
    return true;
}

// Hands back a copy of the definition, or nullopt when the name is empty or unknown.
std::optional<IndexDef> definitie(const Dataset &cds, const QString &naam)
{
    if (naam.isEmpty())
        return std::nullopt;
    for (const IndexDef &def : cds.indexDefs()) {
        if (zelfdeNaam(def.name, naam))
            return def;
    }
    return std::nullopt;
}

// Memos, blobs and values of no fixed type have no order.
bool isSorteerbaar(const Field *veld)
{
    if (!veld)
        return false;
    const int type = veld->dataType();
    return type != QMetaType::QByteArray && type != QMetaType::QVariant && type != QMetaType::UnknownType;
}

// Puts the dataset on the order of `index`, reusing a definition where one fits. Both
// SorteerOpKolom and SorteerStil (through sorteer) and Set_MyIndex end here, so the naming and
// reuse rules live in one place.
void gebruikIndex(Dataset &cds, const TIndex &index, bool loggen)
{
    const QString naam = index.IndexNaam();
    // A name stands for its order only when every key could be numbered (a
    // lookup over two key fields cannot), so a definition of that name is
    // reused only when it holds the same fields and directions.
    const std::optional<IndexDef> bestaand = definitie(cds, naam);
    const bool passend = bestaand && zelfdeLijst(bestaand->fields, index.Velden())
        && zelfdeLijst(bestaand->descFields, index.AflopendeVelden());
    // The dataset already sorts by this very index, so nothing is set again.
    if (passend && zelfdeNaam(cds.indexName(), naam))
        return;
    if (!passend) {
        if (loggen) {
            // Read before the new index is added, so the line shows the definition that was last
            // until now; last() may not be called on an empty list.
            const QList<IndexDef> definities = cds.indexDefs();
            Log::info(LogChannel::General, QStringLiteral("DescFileds van laatste index : ")
                                               + (definities.isEmpty() ? QString() : definities.last().descFields));
            Log::info(LogChannel::General, QStringLiteral("cds.AddIndex(") + naam + QLatin1Char(',') + index.Velden()
                                               + QStringLiteral(", [] , ") + index.AflopendeVelden() + QStringLiteral(");"));
        }
        cds.addIndex(naam, index.Velden(), index.AflopendeVelden());
    }
    // Comes after addIndex, so that the name selected here has a definition.
    cds.setIndexName(naam);
}

// `dialogs` null: silent, without log lines.
void sorteer(Dataset *cds, const QString &veldnaam, platform::Dialogs *dialogs)
{
    const bool meldingen = dialogs != nullptr;
    if (!cds)
        return;
    // Tested before NieuweIndex, so a missing field gets the message here. A calculated field of a
    // sortable type passes this test; NieuweIndex then gives nullopt and the order stays without a
    // message.
    if (!isSorteerbaar(cds->findField(veldnaam))) {
        if (meldingen)
            dialogs->showMessage(QStringLiteral("Sorteren op dit veld is niet mogelijk(") + veldnaam + QLatin1Char(')'));
        return;
    }
    const std::optional<TIndex> index = NieuweIndex(*cds, veldnaam);
    if (meldingen)
        Log::note(LogChannel::General, QStringLiteral("De huidige index:") + cds->indexName());
    if (!index)
        return;
    if (meldingen)
        Log::note(LogChannel::General, QStringLiteral("De nieuwe index:") + index->IndexNaam());
    gebruikIndex(*cds, *index, meldingen);
}

} // namespace

// Two digits is a minimum, not a limit: a field at index 98 has number 100 and makes the name a
// digit longer. The flags always cover four places, with N for the unused ones.
QString TIndex::IndexNaam() const
{
    QString vlaggen;
    for (const bool af : aflopend)
        vlaggen += af ? QLatin1Char('J') : QLatin1Char('N');
    return QString::asprintf("ix_%02d%02d%02d%02d", veldnummer[0], veldnummer[1], veldnummer[2], veldnummer[3]) + vlaggen;
}

// For a lookup field one place can hold several key fields already joined by ";", so the result
// may name more than four fields.
QString TIndex::Velden() const
{
    QStringList namen;
    for (const QString &naam : veldnaam) {
        if (!naam.isEmpty())
            namen.append(naam);
    }
    return namen.join(u';');
}

// The flag of a place counts for its whole text; a place holding two key fields puts both in the
// list when it is descending.
QString TIndex::AflopendeVelden() const
{
    QStringList namen;
    for (std::size_t i = 0; i < veldnaam.size(); ++i) {
        if (aflopend[i] && !veldnaam[i].isEmpty())
            namen.append(veldnaam[i]);
    }
    return namen.join(u';');
}

// Works in three steps: rebuild the current keys, put the clicked field first or flip it, then
// number the keys for the index name. The dataset itself is only read; gebruikIndex applies the
// result.
std::optional<TIndex> NieuweIndex(const Dataset &cds, const QString &veldnaam)
{
    TIndex index;
    // Without a named index the plain field list is the starting point, and the empty `aflopend`
    // makes all its keys ascending.
    QString velden = cds.indexFieldNames();
    QStringList aflopend;
    if (const std::optional<IndexDef> huidig = definitie(cds, cds.indexName())) {
        velden = huidig->fields;
        aflopend = veldenUit(huidig->descFields);
    }
    const QStringList namen = veldenUit(velden);
    // A fifth and later key of the current index is dropped.
    for (int i = 0; i < 4 && i < namen.size(); ++i)
        index.veldnaam[std::size_t(i)] = namen.at(i);

    // The clicked field leaves its lower place; it will come first.
    for (std::size_t i = 1; i < 4; ++i) {
        if (!zelfdeNaam(index.veldnaam[i], veldnaam))
            continue;
        // Closes the gap: with A, B, C, D in use and a click on C, the places become A, B, D and
        // empty. The insertion further down then makes C, A, B, D.
        for (std::size_t j = i; j < 3; ++j)
            index.veldnaam[j] = index.veldnaam[j + 1];
        index.veldnaam[3].clear();
        break;
    }
    // Each key keeps its own direction: a field is descending when its exact
    // name is in the list (KODE is not descending because PRODUKTKODE is).
    for (std::size_t i = 0; i < 4; ++i)
        index.aflopend[i] = !index.veldnaam[i].isEmpty() && aflopend.contains(index.veldnaam[i], Qt::CaseInsensitive);

    const Field *veld = cds.findField(veldnaam);
    if (!veld || veld->kind() == Field::Kind::Calculated)
        return std::nullopt;
    // A lookup field is sorted by its key fields, not by the text it shows.
    const QString sleutel = veld->kind() == Field::Kind::Lookup ? veld->keyFields() : veld->fieldName();

    if (zelfdeNaam(index.veldnaam[0], sleutel)) {
        index.aflopend[0] = !index.aflopend[0];
    } else {
        // Runs from the back so that no key is overwritten before it has moved; what stood in the
        // fourth place falls off. Name and direction move together.
        for (std::size_t i = 3; i > 0; --i) {
            index.veldnaam[i] = index.veldnaam[i - 1];
            index.aflopend[i] = index.aflopend[i - 1];
        }
        index.veldnaam[0] = sleutel;
        index.aflopend[0] = false;
    }

    // Numbering stops at the first empty place or at a name that is no single field, and the
    // remaining numbers stay 0.
    for (std::size_t i = 0; i < 4; ++i) {
        const Field *sleutelveld = index.veldnaam[i].isEmpty() ? nullptr : cds.findField(index.veldnaam[i]);
        if (!sleutelveld)
            break;
        index.veldnummer[i] = sleutelveld->index() + 2;
    }
    return index;
}

void Set_MyIndex(Dataset &cds, const TIndex &index)
{
    gebruikIndex(cds, index, false);
}

void TdmCdsIndex::SorteerOpKolom(Dataset *cds, const QString &veldnaam, platform::Dialogs &dialogs)
{
    sorteer(cds, veldnaam, &dialogs);
}

void TdmCdsIndex::SorteerStil(Dataset *cds, const QString &veldnaam)
{
    sorteer(cds, veldnaam, nullptr);
}

} // namespace core
