// The plant-passport favourites file.
#include "deliverynotes/passports/paspoortfavorieten.h"

#include "platform/actions/dialogs.h"
#include "platform/system/bestandschrijven.h"
#include "platform/system/logging.h"

#include <QDir>
#include <QFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <optional>
#include <stdexcept>

namespace deliverynotes {

namespace {

// The zzz part puts three millisecond digits directly behind the seconds, so 9 seconds and 5
// milliseconds end in "09005". AlsFavoriet writes with this format and leesPakket checks with it,
// so a change here makes the reader drop GeprintOp from files already written.
const QString datumFormaat = QStringLiteral("yyyyMMdd'T'HH:mm:sszzz");

// The spelling changes after the sixth column: 6 gives "sk6OMschrijving", 7 gives
// "SK7Omschrijving". The keys of a PaspoortFavoriet are case-sensitive, so a row must be filled
// and read through this helper and not with a name typed by hand.
QString typeOmschrijvingKolom(int n)
{
    return (n <= 6 ? QStringLiteral("sk%1OMschrijving") : QStringLiteral("SK%1Omschrijving")).arg(n);
}
QString typeKolom(int n) { return QStringLiteral("SK%1").arg(n); }
QString waardeKolom(int n) { return QStringLiteral("Sorteerkode%1Waarde").arg(n); }
QString waardeOmschrijvingKolom(int n) { return QStringLiteral("WaardeOmschrijving%1").arg(n); }

// Builds the 54 columns in file order: 12 fixed ones, four for each of the nine sort codes, and 6
// more at the end. Bewaar writes fields and attributes in this order.
QList<FavorietKolom> maakKolommen()
{
    static QList<QByteArray> namen; // keeps the generated names alive for the const char pointers
    QList<FavorietKolom> kolommen{
        {"Paspoortomschrijving", "string", 100}, {"GeprintOp", "dateTime", 0}, {"Productnaam", "string", 50},
        {"TRACEERCODE", "string", 30}, {"REGISTRATIE", "string", 12}, {"LAND_OORSPRONG", "string", 10},
        {"Report", "string", 50}, {"Aantal", "i4", 0}, {"PRODUCTCODE", "i4", 0}, {"VrijeTekst", "string", 100},
        {"Fustinhoud", "i4", 0}, {"ExtraAdres", "string", 100},
    };
    for (int n = 1; n <= 9; ++n) {
        // The description widths are irregular: 50 for n = 1, 20 for n = 2, 100 for 3 to 6 and 90
        // for 7 to 9.
        const int omschrijving = n == 1 ? 50 : n == 2 ? 20 : n <= 6 ? 100 : 90;
        for (const auto &[naam, breedte] : {std::pair{typeOmschrijvingKolom(n), omschrijving}, std::pair{typeKolom(n), 3},
                                            std::pair{waardeKolom(n), 5}, std::pair{waardeOmschrijvingKolom(n), 50}}) {
            // When this list grows, the QByteArray handles move but their character buffers stay
            // put, so the pointers stored in earlier rounds remain valid.
            namen << naam.toLatin1();
            kolommen << FavorietKolom{namen.last().constData(), "string", breedte};
        }
    }
    kolommen << FavorietKolom{"administratienummer", "i4", 0} << FavorietKolom{"naam", "string", 100}
             << FavorietKolom{"Soortnaam", "string", 100} << FavorietKolom{"adres", "string", 100}
             << FavorietKolom{"Fustcode", "string", 10} << FavorietKolom{"FustAantal", "string", 10};
    return kolommen;
}

// Ignores case, so "SK1OMSCHRIJVING" in a file finds the column "sk1OMschrijving". The pointer
// refers to the static list of FavorietKolommen and stays usable; it is null for an unknown
// column.
const FavorietKolom *kolomVan(const QString &naam)
{
    for (const FavorietKolom &k : FavorietKolommen()) {
        if (naam.compare(QLatin1String(k.naam), Qt::CaseInsensitive) == 0)
            return &k;
    }
    return nullptr;
}

// The rows of a data packet; nullopt when the file is no readable packet.
// A value that does not fit its column is left out.
std::optional<QList<PaspoortFavoriet>> leesPakket(const QString &bestand)
{
    QFile f(bestand);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    QXmlStreamReader xml(&f);
    // Another root element is refused here, before any row is read. A DATAPACKET without rows is
    // valid and gives an empty list, which Laad treats differently from nullopt.
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("DATAPACKET"))
        return std::nullopt;
    QList<PaspoortFavoriet> rijen;
    // Walks through the elements at every depth and picks out each ROW, so the metadata is passed
    // over and the column layout the file declares has no influence.
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement() || xml.name() != QLatin1String("ROW"))
            continue;
        PaspoortFavoriet rij;
        for (const QXmlStreamAttribute &a : xml.attributes()) {
            const FavorietKolom *kolom = kolomVan(a.name().toString());
            if (!kolom)
                continue;
            const QString waarde = a.value().toString();
            bool ok = true;
            // Numbers and date-times are only tested here; the text itself is stored. An "i4"
            // value such as "12a", or an empty one, fails toInt and the key stays absent while the
            // rest of the row is kept.
            if (qstrcmp(kolom->soort, "i4") == 0)
                waarde.toInt(&ok);
            else if (qstrcmp(kolom->soort, "dateTime") == 0)
                ok = QDateTime::fromString(waarde, datumFormaat).isValid();
            // Stored under the spelling of the column table and not that of the file, because
            // later lookups in the hash are case-sensitive.
            if (ok)
                rij.insert(QString::fromLatin1(kolom->naam), waarde);
        }
        rijen << rij;
    }
    // The reader also stops at an XML error, with the rows before it already collected. Those are
    // dropped: a file cut off halfway counts as unreadable instead of yielding a shortened list.
    if (xml.hasError())
        return std::nullopt;
    return rijen;
}

} // namespace

const QList<FavorietKolom> &FavorietKolommen()
{
    static const QList<FavorietKolom> kolommen = maakKolommen();
    return kolommen;
}

// PPDATA4.XML goes first, and PPDATA.XML is looked at only when the new file does not exist. Each
// early return leaves a usable list, because the rows are cleared before anything is read.
void PaspoortFavorieten::Laad(platform::Dialogs &dlg, const QString &map)
{
    m_bestand = QDir(map).filePath(QStringLiteral("PPDATA4.XML"));
    m_gemigreerd = false;
    const QString oud = QDir(map).filePath(QStringLiteral("PPDATA.XML"));
    m_rijen.clear();
    if (QFile::exists(m_bestand)) {
        if (auto rijen = leesPakket(m_bestand)) {
            m_rijen = *rijen;
            return;
        }
        dlg.showMessage(
            QStringLiteral("Fout bij het laden van de Plantenpaspoort-data. Er wordt een nieuwe (lege) dataset aangemaakt."));
        // QFile::rename does not overwrite an existing file, so an earlier backup has to go first.
        QFile::remove(m_bestand + QStringLiteral(".bak"));
        QFile::rename(m_bestand, m_bestand + QStringLiteral(".bak"));
        return;
    }
    if (!QFile::exists(oud))
        return;
    // The old file stays; its rows reach the new file at the first write.
    const auto rijen = leesPakket(oud);
    if (!rijen) {
        dlg.showMessage(QStringLiteral("Fout bij het overnemen van oude Plantenpaspoortdata. Controleer de gegevens"));
        return;
    }
    m_rijen = *rijen;
    m_gemigreerd = true;
}

// Builds the complete document in memory before the file is touched, then hands it over in one
// piece. Rows follow the order of m_rijen, which is also the order in which they are read back.
void PaspoortFavorieten::Bewaar() const
{
    QByteArray inhoud;
    QXmlStreamWriter xml(&inhoud);
    xml.writeStartDocument(QStringLiteral("1.0"), true);
    xml.writeStartElement(QStringLiteral("DATAPACKET"));
    xml.writeAttribute(QStringLiteral("Version"), QStringLiteral("2.0"));
    xml.writeStartElement(QStringLiteral("METADATA"));
    xml.writeStartElement(QStringLiteral("FIELDS"));
    for (const FavorietKolom &k : FavorietKolommen()) {
        xml.writeEmptyElement(QStringLiteral("FIELD"));
        xml.writeAttribute(QStringLiteral("attrname"), QString::fromLatin1(k.naam));
        xml.writeAttribute(QStringLiteral("fieldtype"), QString::fromLatin1(k.soort));
        if (k.breedte > 0)
            xml.writeAttribute(QStringLiteral("WIDTH"), QString::number(k.breedte));
    }
    xml.writeEndElement(); // FIELDS
    xml.writeEmptyElement(QStringLiteral("PARAMS"));
    xml.writeEndElement(); // METADATA
    xml.writeStartElement(QStringLiteral("ROWDATA"));
    for (const PaspoortFavoriet &rij : m_rijen) {
        xml.writeEmptyElement(QStringLiteral("ROW"));
        for (const FavorietKolom &k : FavorietKolommen()) {
            const QString naam = QString::fromLatin1(k.naam);
            // An empty value gets no attribute and its key is absent after reading. QHash::value
            // returns an empty text for both, so NeemFavoriet sees no difference.
            if (!rij.value(naam).isEmpty())
                xml.writeAttribute(naam, rij.value(naam));
        }
    }
    // Also closes ROWDATA and DATAPACKET, which are still open here.
    xml.writeEndDocument();
    if (const QString reden = platform::SchrijfGeheel(m_bestand, inhoud); !reden.isEmpty())
        throw std::runtime_error(QStringLiteral("De favorieten zijn niet bewaard in %1: %2")
                                     .arg(QDir::toNativeSeparators(m_bestand), reden)
                                     .toStdString());
}

// Compares exactly, case included, and returns the first match when a name occurs twice.
int PaspoortFavorieten::Zoek(const QString &naam) const
{
    for (int i = 0; i < m_rijen.size(); ++i) {
        if (m_rijen.at(i).value(QStringLiteral("Paspoortomschrijving")) == naam)
            return i;
    }
    return -1;
}

// The index must lie within the list; the -1 that Zoek returns for an unknown name has to be
// caught by the caller.
void PaspoortFavorieten::Verwijder(int index)
{
    wijzig([&] { m_rijen.removeAt(index); });
}

void PaspoortFavorieten::Zet(const PaspoortFavoriet &favoriet, int index)
{
    wijzig([&] {
        if (index >= 0)
            m_rijen[index] = favoriet;
        else
            m_rijen << favoriet;
    });
}

// Every change to the list that must reach the file goes through here: change, write, and put the
// old rows back when writing throws. The copy is cheap, since QList shares its data until the
// change is made.
void PaspoortFavorieten::wijzig(const std::function<void()> &wijziging)
{
    // The list keeps what the file holds when the file cannot be written.
    const QList<PaspoortFavoriet> voor = m_rijen;
    wijziging();
    try {
        Bewaar();
    } catch (...) {
        m_rijen = voor;
        throw;
    }
}

PaspoortFavoriet AlsFavoriet(const Paspoort &p, const QString &omschrijving, const QString &layout, const QDateTime &geprintOp,
                             const PaspoortFavoriet &oud)
{
    PaspoortFavoriet f;
    // These columns have no counterpart in the passport. Without this step, saving over an
    // existing favourite would lose them.
    for (const char *behouden : {"administratienummer", "naam", "adres"}) {
        const QString kolom = QString::fromLatin1(behouden);
        if (oud.contains(kolom))
            f.insert(kolom, oud.value(kolom));
    }
    f.insert(QStringLiteral("Paspoortomschrijving"), omschrijving);
    f.insert(QStringLiteral("GeprintOp"), geprintOp.toString(datumFormaat));
    f.insert(QStringLiteral("Productnaam"), p.naam);
    f.insert(QStringLiteral("TRACEERCODE"), p.traceercode);
    f.insert(QStringLiteral("REGISTRATIE"), p.registratie);
    f.insert(QStringLiteral("LAND_OORSPRONG"), p.land);
    f.insert(QStringLiteral("Report"), layout);
    f.insert(QStringLiteral("Aantal"), QString::number(p.aantal));
    bool numeriek = false;
    // The column is of type "i4", and leesPakket would drop a text that is no number. So "4711" is
    // stored and "47A" becomes empty.
    p.productcode.toInt(&numeriek);
    f.insert(QStringLiteral("PRODUCTCODE"), numeriek ? p.productcode.trimmed() : QString());
    f.insert(QStringLiteral("VrijeTekst"), p.vrijeTekst);
    f.insert(QStringLiteral("Fustinhoud"), p.fustinhoud);
    f.insert(QStringLiteral("ExtraAdres"), p.extraAdres);
    f.insert(QStringLiteral("Soortnaam"), p.soortnaam);
    f.insert(QStringLiteral("Fustcode"), p.fustcode);
    f.insert(QStringLiteral("FustAantal"), p.fustaantal);
    for (int n = 1; n <= 9; ++n) {
        const PaspoortSorteerkode &sk = p.sorteerkoden[std::size_t(n - 1)];
        f.insert(typeOmschrijvingKolom(n), sk.omschrijving);
        f.insert(typeKolom(n), sk.sorteerkode);
        f.insert(waardeKolom(n), sk.waarde);
        f.insert(waardeOmschrijvingKolom(n), sk.waardeomschrijving);
    }
    return f;
}

// A column missing from the favourite empties its field, so nothing of the previous passport
// remains in the fields set here.
void NeemFavoriet(Paspoort &p, const PaspoortFavoriet &f, QString &layout)
{
    p.registratie = f.value(QStringLiteral("REGISTRATIE"));
    p.naam = f.value(QStringLiteral("Productnaam"));
    p.productcode = f.value(QStringLiteral("PRODUCTCODE"));
    p.soortnaam = f.value(QStringLiteral("Soortnaam"));
    p.traceercode = f.value(QStringLiteral("TRACEERCODE"));
    p.land = f.value(QStringLiteral("LAND_OORSPRONG"));
    p.fustinhoud = f.value(QStringLiteral("Fustinhoud"));
    p.fustcode = f.value(QStringLiteral("Fustcode"));
    p.fustaantal = f.value(QStringLiteral("FustAantal"));
    p.vrijeTekst = f.value(QStringLiteral("VrijeTekst"));
    p.extraAdres = f.value(QStringLiteral("ExtraAdres"));
    layout = f.value(QStringLiteral("Report"));
    for (int n = 1; n <= 9; ++n) {
        PaspoortSorteerkode &sk = p.sorteerkoden[std::size_t(n - 1)];
        sk.omschrijving = f.value(typeOmschrijvingKolom(n));
        sk.sorteerkode = f.value(typeKolom(n));
        sk.waarde = f.value(waardeKolom(n));
        sk.waardeomschrijving = f.value(waardeOmschrijvingKolom(n));
    }
}

} // namespace deliverynotes
