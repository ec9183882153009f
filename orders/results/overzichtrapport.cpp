/*
 * Turns a dataset into printed pages or an Excel workbook, both driven by a `RapportTabel` that
 * names the columns, their fields, widths and formats. `RapportPaginas` fills `Pagina` objects row
 * by row and adds the footers at the end, when the number of pages is known; `SchrijfSpreadsheet`
 * writes the same rows as real numbers and dates. Both walk the dataset through `elkeRij` and
 * share `OnbekendeWaarde`, so a figure the auction has not given is left out of either. The
 * functions at the end build the tables for lots, transactions and day statistics.
 */
#include "orders/results/overzichtrapport.h"

#include "platform/dataset/dataset.h"
#include "platform/dataset/field.h"
#include "platform/system/bestandschrijven.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QLocale>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <optional>
#include <vector>

namespace orders {

namespace {

// Fixed to Dutch, so the output does not change with the settings of the computer it is made on.
QLocale nl() { return QLocale(QLocale::Dutch, QLocale::Netherlands); }

// All positions and sizes on a page are in millimetres, this margin and the line height included.
constexpr double marge = 10;
constexpr double regelHoogte = 5;

platform::ReportElement tekst(const QString &naam, double x, double y, double b, double h, const QString &inhoud, double punt = 8,
                              bool vet = false, bool rechts = false)
{
    platform::ReportElement e;
    e.naam = naam;
    e.mm = QRectF(x, y, b, h);
    e.tekst = inhoud;
    e.punt = punt;
    e.vet = vet;
    e.tag = 99;
    e.uitlijning = (rechts ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    return e;
}

// A height of 0 makes the line horizontal.
platform::ReportElement lijn(double x, double y, double b)
{
    platform::ReportElement e;
    e.soort = platform::ReportElementSoort::Lijn;
    e.mm = QRectF(x, y, b, 0);
    return e;
}

// Room between the texts of two neighbouring columns: each cell's text keeps
// this much from either side of its column.
constexpr double celRuimte = 0.8;
// Column titles and group headings, smaller than the lines so that a title
// fits its column on one or two lines.
constexpr double kopPunt = 7;

// A column of 9 mm leaves 7.4 mm for its text; the lower bound of 1 mm keeps a very narrow column
// from getting a negative width.
platform::ReportElement cel(const QString &naam, double x, double y, double b, double h, const QString &inhoud, double punt, bool vet,
                            bool rechts)
{
    return tekst(naam, x + celRuimte, y, qMax(1.0, b - 2 * celRuimte), h, inhoud, punt, vet, rechts);
}

// The font a report draws a text of `punt` points in, at 10 pixels a millimetre.
QFont rapportFont(double punt, bool vet)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    // A point is 25.4/72 mm, so 8 points become 28 pixels and the 7 points of the headings 25. The
    // pixel size must stay at least 1, as Qt refuses 0.
    f.setPixelSize(qMax(1, qRound(punt * 25.4 / 72.0 * 10)));
    f.setBold(vet);
    return f;
}

} // namespace

// Measures each column title wrapped within its column and takes the tallest. It has to use the
// same font and side room as `cel`, or the titles would not fit the height reserved for them.
double KopHoogte(const RapportTabel &tabel)
{
    const QFontMetricsF maat(rapportFont(kopPunt, true));
    double hoogste = maat.height();
    for (const RapportKolom &kolom : tabel.kolommen) {
        // Widths go in at 10 pixels a millimetre: a 14 mm column offers 124 pixels. The huge
        // height leaves the text free to wrap onto as many lines as it needs.
        const QRectF vak(0, 0, qMax(1.0, kolom.breedteMm - 2 * celRuimte) * 10, 1e6);
        hoogste = qMax(hoogste, maat.boundingRect(vak, Qt::TextWordWrap, kolom.kop).height());
    }
    // Back to millimetres with 1 mm to spare, and never lower than an ordinary line.
    return qMax(regelHoogte, hoogste / 10 + 1);
}

// For a place with a single row of titles, where a bare "Aantal" would not say of what: group
// "Fust" makes it "Fust Aantal".
QString VolledigeKop(const RapportKolom &kolom)
{
    return kolom.groep.isEmpty() ? kolom.kop : kolom.groep + u' ' + kolom.kop;
}

namespace {

// One page under construction: the fixed top (title, headings, column heads)
// and the lines placed so far.
class Pagina {
public:
    // Lays out the top of the page from above downwards, with `y` as the running position, and
    // leaves `m_y` at the first free line. Each page is built through here, so titles and column
    // heads repeat on all of them.
    Pagina(const RapportTabel &tabel, const QSizeF &papier)
        : m_tabel(tabel)
    {
        m_layout.paginaMm = papier;
        const double breedte = papier.width() - 2 * marge;
        m_layout.elementen.push_back(tekst(QStringLiteral("lbTitel"), marge, 8, breedte, 8, tabel.titel, 14, true));
        double y = 18;
        for (int i = 0; i < tabel.koppen.size(); ++i) {
            const auto &[kop, waarde] = tabel.koppen.at(i);
            // The headings stand two to a row, even ones left and odd ones in the right half. `y`
            // moves on after a right one or after the last, so three headings take two rows and
            // bring it from 18 to 28.
            const double x = marge + (i % 2) * breedte / 2;
            m_layout.elementen.push_back(tekst(QStringLiteral("lbKop%1").arg(i), x, y, 28, regelHoogte, kop, 8, true));
            m_layout.elementen.push_back(tekst(QStringLiteral("lbKopWaarde%1").arg(i), x + 28, y, breedte / 2 - 30, regelHoogte, waarde));
            if (i % 2 == 1 || i + 1 == tabel.koppen.size())
                y += regelHoogte;
        }
        y += 2;
        m_layout.elementen.push_back(lijn(marge, y, breedte));
        // Group headings over the columns they gather, each centred over its run.
        bool groepen = false;
        for (const RapportKolom &kolom : tabel.kolommen)
            groepen = groepen || !kolom.groep.isEmpty();
        if (groepen) {
            double x = marge;
            // The loop has no step of its own: `k` jumps to the end of each run.
            for (int k = 0; k < tabel.kolommen.size();) {
                const QString groep = tabel.kolommen.at(k).groep;
                double b = 0;
                int eind = k;
                // Takes at least one column, so the loop always gets further; a column without a
                // group stays alone, even beside another without one. In the lot report the four
                // columns under "Uw opbrengst" add up to 12 + 14 + 16 + 14 = 56 mm.
                do
                    b += tabel.kolommen.at(eind++).breedteMm;
                while (!groep.isEmpty() && eind < tabel.kolommen.size() && tabel.kolommen.at(eind).groep == groep);
                if (!groep.isEmpty()) {
                    platform::ReportElement e = cel(QStringLiteral("groep_%1").arg(k), x, y, b, regelHoogte, groep, kopPunt, true, false);
                    // Replaces the left alignment `cel` gave it, so the heading is centred over
                    // its run.
                    e.uitlijning = Qt::AlignHCenter | Qt::AlignBottom;
                    m_layout.elementen.push_back(e);
                    m_layout.elementen.push_back(lijn(x + celRuimte, y + regelHoogte, b - 2 * celRuimte));
                }
                x += b;
                k = eind;
            }
            y += regelHoogte;
        }
        // Column titles wrap onto as many lines as the longest needs.
        const double kopHoogte = KopHoogte(tabel);
        double x = marge;
        for (int k = 0; k < tabel.kolommen.size(); ++k) {
            const RapportKolom &kolom = tabel.kolommen.at(k);
            platform::ReportElement e = cel(QStringLiteral("kop_%1").arg(k), x, y, kolom.breedteMm, kopHoogte, kolom.kop, kopPunt, true, kolom.rechts);
            // Needed for the height from `KopHoogte` to be used; the bottom alignment below sets
            // short titles on the rule, level with the last line of long ones.
            e.meerregelig = true;
            e.uitlijning = (kolom.rechts ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignBottom;
            m_layout.elementen.push_back(e);
            x += kolom.breedteMm;
        }
        y += kopHoogte;
        m_layout.elementen.push_back(lijn(marge, y, breedte));
        m_y = y + 1;
        // Two line heights stay free above the bottom margin for the footer. On a portrait page
        // the lines end at 277 mm, while `afmaken` draws its rule at 281.
        m_einde = papier.height() - marge - 2 * regelHoogte;
    }

    bool heeftRuimte(int regels) const { return m_y + regels * regelHoogte <= m_einde; }
    bool leeg() const { return m_regels == 0; }

    // Does not test for room itself, so ask `heeftRuimte` first. Surplus cells are ignored, and
    // missing ones leave their columns blank.
    void regel(const QStringList &cellen, bool vet = false)
    {
        double x = marge;
        for (int k = 0; k < m_tabel.kolommen.size() && k < cellen.size(); ++k) {
            const RapportKolom &kolom = m_tabel.kolommen.at(k);
            m_layout.elementen.push_back(cel(QStringLiteral("lb_%1_%2").arg(m_regels).arg(k), x, m_y, kolom.breedteMm, regelHoogte,
                                             cellen.at(k), 8, vet, kolom.rechts));
            x += kolom.breedteMm;
        }
        m_y += regelHoogte;
        ++m_regels;
    }

    // Takes 6 mm, one more than a row, because the text is set 1 mm lower to part it from the row
    // above.
    void kop(const QString &inhoud)
    {
        m_layout.elementen.push_back(tekst(QStringLiteral("lb_%1_groep").arg(m_regels), marge, m_y + 1, 150, regelHoogte, inhoud, 9, true));
        m_y += regelHoogte + 1;
        ++m_regels;
    }

    // Works on a copy of the layout, so the page itself stays without a footer. Call it once all
    // pages exist, since it prints their number.
    platform::Report afmaken(const QDateTime &afgedrukt, int nummer, int aantal) const
    {
        platform::ReportLayout layout = m_layout;
        const double onder = layout.paginaMm.height() - marge - regelHoogte;
        const double breedte = layout.paginaMm.width() - 2 * marge;
        layout.elementen.push_back(lijn(marge, onder - 1, breedte));
        layout.elementen.push_back(tekst(QStringLiteral("lbAfgedrukt"), marge, onder, 80, regelHoogte,
                                         nl().toString(afgedrukt, QStringLiteral("dd-MM-yyyy hh:mm"))));
        layout.elementen.push_back(tekst(QStringLiteral("lbPagina"), marge + breedte - 40, onder, 40, regelHoogte,
                                         QStringLiteral("%1/%2").arg(nummer).arg(aantal), 8, false, true));
        return platform::Report(layout);
    }

private:
    // Only a reference: the table must outlive the page.
    const RapportTabel &m_tabel;
    platform::ReportLayout m_layout;
    double m_y = 0;
    double m_einde = 0;
    // Counts headings as well as rows, which keeps the element names on a page distinct.
    int m_regels = 0;
};

// Visits every row from the first and puts the dataset back where it was.
void elkeRij(platform::Dataset &ds, const std::function<void()> &doe)
{
    // A closed dataset counts as one without rows.
    if (!ds.active())
        return;
    const platform::Bookmark terug = ds.bookmark();
    for (ds.first(); !ds.eof(); ds.next())
        doe();
    // If the remembered place is no longer valid, the dataset stays behind its last row.
    if (ds.bookmarkValid(terug))
        ds.gotoBookmark(terug);
}

// A field that is missing still gives an empty text, so the cells after it stay under their own
// column.
QStringList cellen(const RapportTabel &tabel, const platform::Dataset &ds)
{
    QStringList rij;
    for (const RapportKolom &kolom : tabel.kolommen)
        rij << CelTekst(ds, kolom);
    return rij;
}

// `rechts` does more than align: `SchrijfSpreadsheet` writes only right-aligned columns as
// numbers.
RapportKolom kolom(const QString &kop, const QString &veld, double breedte, bool rechts = false, const QString &opmaak = {},
                   const QString &datumOpmaak = {}, const QString &groep = {})
{
    return RapportKolom{kop, veld, breedte, rechts, opmaak, datumOpmaak, groep};
}

// These formats are recognised by comparing their whole text, in `decimalen` and in `excelOpmaak`.
// A column with another spelling of the same format would lose its decimals, so use these
// constants.
const QString prijsOpmaak = QStringLiteral("#,0.00##");
const QString bedragOpmaak = QStringLiteral("#,0.00");

// The decimals a column's number format shows, at least and at most.
std::pair<int, int> decimalen(const RapportKolom &kolom)
{
    if (kolom.opmaak == prijsOpmaak)
        return {2, 4};
    if (kolom.opmaak == bedragOpmaak)
        return {2, 2};
    return {0, 0};
}

// The field's value as an exact number: NUMERIC columns at their scale,
// other numbers by their shortest text, rounded to 4 decimals.
platform::Decimal exact(const platform::Field &veld)
{
    return veld.isDecimal() ? veld.asDecimal() : platform::Decimal::fromDouble(veld.asFloat(), 4);
}

} // namespace

// Two decimals with Dutch separators: 1234.5 gives "1.234,50".
QString Bedrag(double waarde)
{
    return nl().toString(waarde, 'f', 2);
}

QString Geheel(qint64 waarde)
{
    return nl().toString(waarde);
}

// Writes a number with Dutch separators and between `minimaal` and `maximaal` decimals, working on
// digits so that no binary rounding creeps in. With 2 and 4, 1234.56 becomes "1234.5600", loses
// two zeros and ends as "1.234,56"; 0.5 keeps one zero and gives "0,50".
QString DecimaalTekst(platform::Decimal waarde, int minimaal, int maximaal)
{
    // Brought to the largest number of decimals first, so that the zeros to cut are really there.
    if (waarde.scale() != maximaal)
        waarde = waarde.rescaled(maximaal);
    const QString c = waarde.toString(); // "-1234.5600"
    // The sign is set aside because the whole part is converted by itself: the "-0" of -0.0012
    // would lose its minus.
    const bool negatief = c.startsWith(u'-');
    const qsizetype punt = c.indexOf(u'.');
    const QString geheel = c.mid(negatief ? 1 : 0, (punt < 0 ? c.size() : punt) - (negatief ? 1 : 0));
    QString breuk = punt < 0 ? QString() : c.mid(punt + 1);
    while (breuk.size() > minimaal && breuk.endsWith(u'0'))
        breuk.chop(1);
    QString uit = nl().toString(geheel.toLongLong());
    if (!breuk.isEmpty())
        uit += nl().decimalPoint() + breuk;
    // A value of zero gets no minus.
    return negatief && waarde.units() != 0 ? u'-' + uit : uit;
}

// Tells whether a field holds no usable figure, though the database may store a number there. A
// field the dataset lacks or a null counts as unknown; after that the column's name decides which
// stored value stands for "not given".
bool OnbekendeWaarde(const platform::Dataset &ds, const QString &naam)
{
    const platform::Field *veld = ds.findField(naam);
    if (!veld || veld->isNull())
        return true;
    // -1 until a day statement gives the auction's sold count.
    if (naam == u"VEILING_VERKOCHT" || naam == u"AANTALVERK")
        return veld->asLargeInt() < 0;
    // 0 until a day statement gives the auction's average price: no price.
    if (naam == u"VEILING_GEMPRIJS")
        return veld->asFloat() == 0;
    // A lot without a PRI segment gives the day statement a sold count of -1 and a price of 0.
    // The overviews without these columns know no such price.
    if (naam == u"GEMPRIJS") {
        // The price is judged by the sold count beside it, so a price of 0 with a count of 0 or
        // more is still shown.
        const platform::Field *aantal = ds.findField(QStringLiteral("AANTALVERK"));
        return aantal && aantal->asFloat() < 0;
    }
    // A difference from an unknown average is none: the overview shows "-".
    if (naam == u"VERSCHIL") {
        const platform::Field *prijs = ds.findField(QStringLiteral("VEILING_GEMPRIJS"));
        // In a dataset without the average column the difference is taken as it stands.
        return prijs && (prijs->isNull() || prijs->asFloat() == 0);
    }
    return false;
}

QString CelTekst(const platform::Dataset &ds, const RapportKolom &kolom)
{
    const platform::Field *veld = ds.findField(kolom.veld);
    if (!veld)
        return {};
    // The dash is for a difference that is stored but has no average to refer to; a null
    // difference stays empty like the other unknown values.
    if (OnbekendeWaarde(ds, kolom.veld))
        return !veld->isNull() && kolom.veld == u"VERSCHIL" ? QStringLiteral("-") : QString();
    if (!kolom.datumOpmaak.isEmpty())
        return nl().toString(veld->asDateTime(), kolom.datumOpmaak);
    // Columns with neither price nor amount format come back as {0, 0} and fall through to the
    // whole numbers and the field's own text.
    if (const auto [minimaal, maximaal] = decimalen(kolom); maximaal > 0)
        return DecimaalTekst(exact(*veld), minimaal, maximaal);
    if (kolom.opmaak == u"#,0")
        return Geheel(veld->asLargeInt());
    return veld->displayText();
}

// Fills pages row by row and starts a new one when the next piece does not fit. Groups follow the
// order of the rows, so the dataset must be sorted on `groepVeld`: a group that returns later gets
// a second heading. A page break inside a group does not repeat its heading.
QList<platform::Report> RapportPaginas(const RapportTabel &tabel, platform::Dataset &ds, const QDateTime &afgedrukt)
{
    const QSizeF papier = tabel.liggend ? QSizeF(297, 210) : QSizeF(210, 297);
    std::vector<Pagina> paginas;
    // Made before any row is read, so an empty dataset still gives one page with its titles.
    paginas.emplace_back(tabel, papier);
    QString groep;
    bool eerste = true;
    elkeRij(ds, [&] {
        const QString dezeGroep = tabel.groepVeld.isEmpty() ? QString() : ds.fieldByName(tabel.groepVeld).asString();
        // `eerste` gives the first group its heading even when its name is empty and so equals the
        // initial `groep`.
        const bool nieuweGroep = !tabel.groepVeld.isEmpty() && (eerste || dezeGroep != groep);
        // A new group asks for three lines, 15 mm, which covers its heading of 6 and its first row
        // of 5, so no heading is left alone at the foot. The page is fetched with `back()` each
        // time, because adding one may move the others in memory.
        if (!paginas.back().heeftRuimte(nieuweGroep ? 3 : 1))
            paginas.emplace_back(tabel, papier);
        if (nieuweGroep)
            paginas.back().kop(tabel.groepKop + u' ' + dezeGroep);
        groep = dezeGroep;
        eerste = false;
        paginas.back().regel(cellen(tabel, ds));
    });
    if (!tabel.totalen.isEmpty()) {
        if (!paginas.back().heeftRuimte(2))
            paginas.emplace_back(tabel, papier);
        paginas.back().kop(QStringLiteral("totalen"));
        paginas.back().regel(tabel.totalen, true);
    }
    QList<platform::Report> uit;
    for (std::size_t i = 0; i < paginas.size(); ++i)
        uit << paginas.at(i).afmaken(afgedrukt, int(i) + 1, int(paginas.size()));
    return uit;
}

namespace {

// The Excel number format of a column: amounts and whole numbers with
// thousands separators, dates and times in the column's own form.
QByteArray excelOpmaak(const RapportKolom &kolom)
{
    // Excel writes months in lower case too and tells them from minutes by their neighbours: mm
    // between day and year is a month, after hh it is minutes.
    if (!kolom.datumOpmaak.isEmpty())
        return kolom.datumOpmaak.toLower().toUtf8(); // dd-MM-yy -> dd-mm-yy, hh:mm stays
    if (kolom.opmaak == bedragOpmaak)
        return QByteArrayLiteral("#,##0.00");
    if (kolom.opmaak == prijsOpmaak)
        return QByteArrayLiteral("#,##0.00##");
    if (kolom.opmaak == u"#,0")
        return QByteArrayLiteral("#,##0");
    return {};
}

// A total as the reports write it ("€ 1.234,50", "1.234") back to its number.
std::optional<double> totaalGetal(QString tekst)
{
    // The order matters: the thousands points must go before the comma becomes a point. "€
    // 1.234,50" turns into "1234,50" and then "1234.50"; an empty text or a dash yields no number.
    tekst.remove(QStringLiteral("€")).remove(u' ').remove(u'.').replace(u',', u'.');
    bool getal = false;
    const double waarde = tekst.toDouble(&getal);
    return getal ? std::optional<double>(waarde) : std::nullopt;
}

// A sheet name Excel accepts: at most 31 characters, none of []:*?/\\, not
// starting or ending with an apostrophe; "Overzicht" when nothing is left.
QByteArray bladNaam(QString naam)
{
    for (const QChar verboden : {u'[', u']', u':', u'*', u'?', u'/', u'\\'})
        naam.replace(verboden, u' ');
    // Shortened before the apostrophes are removed, since the cut itself can bring one to the end.
    naam = naam.simplified().left(31);
    while (naam.startsWith(u'\'') || naam.endsWith(u'\''))
        naam = naam.startsWith(u'\'') ? naam.mid(1) : naam.chopped(1);
    return (naam.trimmed().isEmpty() ? QStringLiteral("Overzicht") : naam.trimmed()).toUtf8();
}

} // namespace

// Sheet from top to bottom: title, headings, an empty row, column titles, the data, and the totals
// under their caption. The result is a message when the workbook could not be made, otherwise what
// `SchrijfGeheel` returns.
QString SchrijfSpreadsheet(const RapportTabel &tabel, platform::Dataset &ds, const QString &bestand)
{
    // The workbook is made in a scratch folder and then written whole: the
    // library does not tell every short write of its own file.
    const QTemporaryDir klad;
    const QString kladBestand = klad.filePath(QStringLiteral("werkboek.xlsx"));
    const QString nietGemaakt = QStringLiteral("%1 niet geschreven: het werkboek kon niet worden gemaakt").arg(QDir::toNativeSeparators(bestand));
    // A scratch folder that could not be made ends in the same message as a workbook that could
    // not.
    lxw_workbook *boek = klad.isValid() ? workbook_new(QFile::encodeName(kladBestand).constData()) : nullptr;
    if (!boek)
        return nietGemaakt;
    const QByteArray naam = bladNaam(tabel.blad.isEmpty() ? tabel.titel : tabel.blad);
    lxw_worksheet *blad = workbook_add_worksheet(boek, naam.constData());
    if (!blad) {
        // Closing also frees the workbook, so it is needed on this way out too.
        workbook_close(boek);
        return nietGemaakt;
    }
    // Formats belong to the workbook and are freed with it; none may be used after
    // `workbook_close`.
    lxw_format *vet = workbook_add_format(boek);
    format_set_bold(vet);
    std::vector<lxw_format *> opmaak;
    for (int c = 0; c < tabel.kolommen.size(); ++c) {
        const RapportKolom &kolom = tabel.kolommen.at(c);
        const QByteArray vorm = excelOpmaak(kolom);
        lxw_format *f = nullptr;
        if (!vorm.isEmpty()) {
            f = workbook_add_format(boek);
            format_set_num_format(f, vorm.constData());
        }
        // Columns without a format get a null entry, so that index `c` keeps meaning column `c`.
        opmaak.push_back(f);
        // Report widths are millimetres; a spreadsheet column counts characters.
        worksheet_set_column(blad, lxw_col_t(c), lxw_col_t(c), qMax(8.0, kolom.breedteMm / 1.8), nullptr);
    }
    // An empty text writes no cell at all.
    const auto tekst = [&](lxw_row_t rij, int kolom, const QString &waarde, lxw_format *f = nullptr) {
        if (!waarde.isEmpty())
            worksheet_write_string(blad, rij, lxw_col_t(kolom), waarde.toUtf8().constData(), f);
    };

    lxw_row_t rij = 0;
    tekst(rij++, 0, tabel.titel, vet);
    for (const auto &[kop, samenvatting] : tabel.koppen) {
        tekst(rij, 0, kop, vet);
        tekst(rij++, 1, samenvatting);
    }
    // Rows count from 0, so past 1 means that at least one heading was written. With three
    // headings the empty row is 4, the column titles are in 5 and the data starts in 6.
    if (rij > 1)
        ++rij;
    const lxw_row_t kopRij = rij;
    for (int c = 0; c < tabel.kolommen.size(); ++c)
        tekst(rij, c, VolledigeKop(tabel.kolommen.at(c)), vet);
    // Freezes everything down to and including the column titles.
    worksheet_freeze_panes(blad, kopRij + 1, 0);
    ++rij;
    const lxw_row_t eersteRij = rij;
    // What the money columns hold, summed exactly for their totals.
    std::vector<platform::Decimal> geldSom(std::size_t(tabel.kolommen.size()), platform::Decimal(0, 2));
    elkeRij(ds, [&] {
        for (int c = 0; c < tabel.kolommen.size(); ++c) {
            const RapportKolom &kolom = tabel.kolommen.at(c);
            const platform::Field *veld = ds.findField(kolom.veld);
            // What the auction did not give stays an empty cell: no -1, no 0.
            if (!veld || OnbekendeWaarde(ds, kolom.veld))
                continue;
            if (!kolom.datumOpmaak.isEmpty()) {
                const QDateTime moment = veld->asDateTime();
                // The library takes seconds with a fraction: 12 s and 500 ms become 12.5.
                lxw_datetime datum{moment.date().year(), moment.date().month(), moment.date().day(), moment.time().hour(),
                                   moment.time().minute(), moment.time().second() + moment.time().msec() / 1000.0};
                worksheet_write_datetime(blad, rij, lxw_col_t(c), &datum, opmaak.at(c));
                continue;
            }
            bool getal = false;
            // Left-aligned columns stay text, so a barcode keeps its leading zeros. A
            // right-aligned value that is no number is also written as text, further down.
            double waarde = kolom.rechts ? veld->value().toDouble(&getal) : 0.0;
            if (getal && decimalen(kolom).second > 0) {
                // The cell gets the same rounded value that goes into the sum, so the stored total
                // agrees with the cells above it.
                waarde = exact(*veld).toDouble();
                if (kolom.opmaak == bedragOpmaak)
                    geldSom[std::size_t(c)] += exact(*veld);
            }
            if (getal)
                worksheet_write_number(blad, rij, lxw_col_t(c), waarde, opmaak.at(c));
            else
                tekst(rij, c, CelTekst(ds, kolom));
        }
        ++rij;
    });
    if (!tabel.totalen.isEmpty()) {
        tekst(rij++, 0, QStringLiteral("totalen"), vet);
        for (int c = 0; c < tabel.totalen.size() && c < tabel.kolommen.size(); ++c) {
            const auto waarde = totaalGetal(tabel.totalen.at(c));
            // `rij` is now the row of the totals, with the caption just above. Without data rows
            // it is exactly `eersteRij` + 1, and a formula would have nothing to add up.
            if (waarde && tabel.kolommen.at(c).opmaak == bedragOpmaak && rij > eersteRij + 1) {
                // An amount's total is the sum of the amounts above it, rounded
                // as money, and stays so when the grower changes one of them.
                char bereik[64] = {};
                // `rij` - 2 skips the caption and lands on the last data row. With data in rows 6
                // to 8, the totals are in row 10, and column 9 of the lot table gives J7:J9, as
                // Excel counts from 1.
                lxw_rowcol_to_range(bereik, eersteRij, lxw_col_t(c), rij - 2, lxw_col_t(c));
                const QByteArray formule = QByteArrayLiteral("=ROUND(SUM(") + bereik + QByteArrayLiteral("),2)");
                // The library does not calculate formulas, so the result is stored along with it
                // for programs that show the file without recalculating.
                worksheet_write_formula_num(blad, rij, lxw_col_t(c), formule.constData(), opmaak.at(c),
                                            geldSom.at(std::size_t(c)).rescaled(2).toDouble());
            } else if (waarde) {
                // Other numeric totals are written as the fixed number the caller gave and do not
                // follow changes in the sheet.
                worksheet_write_number(blad, rij, lxw_col_t(c), *waarde, opmaak.at(c));
            } else {
                tekst(rij, c, tabel.totalen.at(c));
            }
        }
    }
    // Only here does the library write its file, so a failure in that shows up now and not
    // earlier.
    if (workbook_close(boek) != LXW_NO_ERROR)
        return nietGemaakt;
    QFile gemaakt(kladBestand);
    if (!gemaakt.open(QIODevice::ReadOnly))
        return nietGemaakt;
    // The first touch of `bestand`: when anything above fails, a file already there stays as it
    // was.
    return platform::SchrijfGeheel(bestand, gemaakt.readAll());
}

// The widths add up to 190 mm, just what a portrait page leaves between its margins, so a wider
// column has to take its room from another.
RapportTabel PartijRapportTabel()
{
    RapportTabel t;
    t.titel = QStringLiteral("Tulvermark Overzicht Partijgegevens");
    t.blad = QStringLiteral("Partijgegevens");
    const QString id = QStringLiteral("ID"), product = QStringLiteral("Product"), fust = QStringLiteral("Fust"),
                  opbrengst = QStringLiteral("Uw opbrengst"), veiling = QStringLiteral("Veiling");
    t.kolommen = {
        kolom(QStringLiteral("Barcode"), QStringLiteral("BARCODE"), 19, false, {}, {}, id),
        kolom(QStringLiteral("Datum"), QStringLiteral("DATUM_TRANSACTIE"), 14, false, {}, QStringLiteral("dd-MM-yy"), id),
        kolom(QStringLiteral("Code"), QStringLiteral("PRODUCT"), 13, true, {}, {}, product),
        kolom(QStringLiteral("Omschrijving"), QStringLiteral("omschrijving"), 25, false, {}, {}, product),
        kolom(QStringLiteral("Code"), QStringLiteral("FUSTCODE"), 9, true, {}, {}, fust),
        kolom(QStringLiteral("inhoud"), QStringLiteral("FUSTINHOUD"), 12, true, {}, {}, fust),
        kolom(QStringLiteral("Aantal"), QStringLiteral("AANTAL_FUSTEN"), 11, true, {}, {}, fust),
        kolom(QStringLiteral("stuks"), QStringLiteral("AANTAL_STUKS"), 12, true, {}, {}, opbrengst),
        kolom(QStringLiteral("gem."), QStringLiteral("GEM_STUKSPRIJS"), 14, true, prijsOpmaak, {}, opbrengst),
        kolom(QStringLiteral("totaal"), QStringLiteral("TOTAALBEDRAG"), 16, true, bedragOpmaak, {}, opbrengst),
        kolom(QStringLiteral("verschil"), QStringLiteral("VERSCHIL"), 14, true, prijsOpmaak, {}, opbrengst),
        kolom(QStringLiteral("gemiddeld"), QStringLiteral("VEILING_GEMPRIJS"), 17, true, prijsOpmaak, {}, veiling),
        kolom(QStringLiteral("Totaal aantal verkocht"), QStringLiteral("VEILING_VERKOCHT"), 14, true, QStringLiteral("#,0"), {}, veiling),
    };
    return t;
}

// Here the widths add up to 277 mm, the full room of a landscape page; the buyer's name takes 70
// of them.
RapportTabel TransactieRapportTabel()
{
    RapportTabel t;
    t.titel = QStringLiteral("Tulvermark Overzicht Partijgegevens");
    t.blad = QStringLiteral("Transacties");
    t.liggend = true;
    const QString opbrengst = QStringLiteral("Uw opbrengst"), veiling = QStringLiteral("Veiling"), koper = QStringLiteral("Koper");
    t.kolommen = {
        kolom(QStringLiteral("Barcode"), QStringLiteral("BARCODE"), 20),
        kolom(QStringLiteral("Product"), QStringLiteral("PRODUCTCODE"), 13, true),
        kolom(QStringLiteral("Aantal"), QStringLiteral("AANTAL"), 12, true),
        kolom(QStringLiteral("Datum"), QStringLiteral("DATUM"), 15, false, {}, QStringLiteral("dd-MM-yy")),
        kolom(QStringLiteral("Veiltijd"), QStringLiteral("VEILTIJD"), 13, false, {}, QStringLiteral("hh:mm")),
        kolom(QStringLiteral("s1"), QStringLiteral("S1_WAARDE"), 13),
        kolom(QStringLiteral("s2"), QStringLiteral("S2_WAARDE"), 13),
        kolom(QStringLiteral("s3"), QStringLiteral("S3_WAARDE"), 13),
        kolom(QStringLiteral("s4"), QStringLiteral("S4_WAARDE"), 13),
        kolom(QStringLiteral("Stuksprijs"), QStringLiteral("PRIJS"), 17, true, prijsOpmaak, {}, opbrengst),
        kolom(QStringLiteral("Totaal"), QStringLiteral("TOTAALBEDRAG"), 18, true, bedragOpmaak, {}, opbrengst),
        kolom(QStringLiteral("gemiddeld"), QStringLiteral("VEILING_GEMPRIJS"), 17, true, prijsOpmaak, {}, veiling),
        kolom(QStringLiteral("verschil"), QStringLiteral("VERSCHIL"), 15, true, prijsOpmaak, {}, veiling),
        kolom(QStringLiteral("nummer"), QStringLiteral("KOPERNR"), 15, true, {}, {}, koper),
        kolom(QStringLiteral("naam"), QStringLiteral("KOPER"), 70, false, {}, {}, koper),
    };
    return t;
}

// Grouped by PRO_KODE, which is no column itself but appears in the heading above each group, so
// the rows must come sorted on it. Count and price carry no format and print as the field's own
// text.
RapportTabel DagstaatRapportTabel()
{
    RapportTabel t;
    t.titel = QStringLiteral("Tulvermark Overzicht Dagstatistieken");
    t.blad = QStringLiteral("Dagstatistieken");
    t.groepVeld = QStringLiteral("PRO_KODE");
    t.groepKop = QStringLiteral("Productcode :");
    t.kolommen = {
        kolom(QStringLiteral("DATUM"), QStringLiteral("DATUM"), 25, false, QString(), QStringLiteral("dd-MMM-yy")),
        kolom(QStringLiteral("AANTALVERK"), QStringLiteral("AANTALVERK"), 25, true),
        kolom(QStringLiteral("GEMPRIJS"), QStringLiteral("GEMPRIJS"), 25, true),
        kolom(QStringLiteral("VEILING"), QStringLiteral("VEILING"), 20, true),
    };
    return t;
}

} // namespace orders
