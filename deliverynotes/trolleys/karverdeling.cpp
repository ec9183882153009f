/*
 * Turns the counts of a note into per-trolley rows and, for storing, into trolley and letter
 * records. KarTelling is the shared input: its helpers fix how many columns are samples, full
 * trolleys or a rest trolley, and the tags, containers, plates and barcodes are laid out in that
 * same column order. The callers pass in the code numbering and the counter as functions, so
 * nothing here keeps state between calls. BrievenVanKarren works on the finished columns instead
 * of the counts.
 */
#include "deliverynotes/trolleys/karverdeling.h"

#include "core/helpers/utype.h"

#include <algorithm>

namespace deliverynotes {

QChar KarSoortVanTag(int tag)
{
    switch (tag) {
    case core::TAG_ENKELE_KAR:
        return core::KARSOORT_ENKELE_KAR;
    case core::TAG_DEELKAR:
        return core::KARSOORT_DEELKAR;
    case core::TAG_GP_EERSTE_KAR:
        return core::KARSOORT_GP_EERSTEKAR;
    case core::TAG_GP_VOLGKAR:
        return core::KARSOORT_GP_VOLGKAR;
    case core::TAG_GP_RESTKAR:
        return core::KARSOORT_GP_RESTKAR;
    case core::TAG_MONSTERPARTIJ_EERSTE_KAR:
        return core::KARSOORT_MONSTERPARTIJ_EERSTEKAR;
    case core::TAG_MONSTERPARTIJ_VOLGKAR:
        return core::KARSOORT_MONSTERPARTIJ_VOLGKAR;
    case core::TAG_VOLGPARTIJ_EERSTE_KAR:
        return core::KARSOORT_VOLGPARTIJ_EERSTEKAR;
    case core::TAG_VOLGPARTIJ_VOLGKAR:
        return core::KARSOORT_VOLGPARTIJ_VOLGKAR;
    case core::TAG_BDO_MP_MK:
        return core::KARSOORT_BDO_MP_MK;
    default:
        return u'?';
    }
}

std::vector<int> VerdeelEenheden(int eenheden, int aantal)
{
    // A negative number of trolleys gives an empty list instead of a huge size.
    std::vector<int> verdeling(std::size_t(std::max(aantal, 0)), 0);
    if (aantal <= 0 || eenheden <= 0)
        return verdeling;
    // The remainder goes out one by one from the front: 11 over 4 is 2 each with 3 left, so 3, 3,
    // 3, 2.
    for (int i = 0; i < aantal; ++i)
        verdeling[std::size_t(i)] = eenheden / aantal + (i < eenheden % aantal ? 1 : 0);
    return verdeling;
}

// With 4 trolleys of 20 and 5 rest units, one trolley is the rest trolley, so the total is 20 × 3
// + 5 = 65. Rest shelves without rest containers also take one trolley off the full ones.
int FustentotaalVanKarren(const KarTelling &t)
{
    return t.fustenPerKar * t.volleKarren() + t.restEenheden + t.monsterFusten();
}

int FustentotaalVanPartijen(bool grotePartij, const KarTelling &t, const std::vector<int> &fustenPerRegel)
{
    if (fustenPerRegel.empty())
        return 0;
    // Several lot rows each hold their own containers and are added up. A single row on several
    // trolleys, or a GP note, falls through to the formula below, where row 1 counts as the load
    // of one full trolley.
    if (!grotePartij && (t.karren < 2 || fustenPerRegel.size() > 1)) {
        int som = 0;
        for (const int f : fustenPerRegel)
            som += f;
        return som;
    }
    return fustenPerRegel.front() * t.volleKarren() + t.restEenheden + t.monsterFusten();
}

std::vector<int> KarTags(const KarTelling &t, const KarKolomKeuze &keuze)
{
    std::vector<int> tags;
    for (int i = 0; i < t.monsterkarren; ++i)
        tags.push_back(i == 0 ? core::TAG_MONSTERPARTIJ_EERSTE_KAR : core::TAG_MONSTERPARTIJ_VOLGKAR);
    // With sample trolleys present the others are tagged as the follow-up lot, and the GP, BDO and
    // rest tags are not used.
    if (t.monsterkarren > 0) {
        for (int i = 0; i < t.karren; ++i)
            tags.push_back(i == 0 ? core::TAG_VOLGPARTIJ_EERSTE_KAR : core::TAG_VOLGPARTIJ_VOLGKAR);
        return tags;
    }
    if (t.karren == 1) {
        tags.push_back(keuze.grotePartij ? core::TAG_GP_EERSTE_KAR
                                         : keuze.partijregels <= 1 ? core::TAG_ENKELE_KAR : core::TAG_DEELKAR);
        return tags;
    }
    // One letter for all trolleys comes from the explicit choice or, while the tags are set from
    // the counts, from a BDO note with more than one lot row. A stored note relies on the explicit
    // choice alone.
    const bool bdoEenBrief = keuze.bdo && (keuze.bdoEenBrief || (keuze.uitAantallen && keuze.partijregels > 1));
    // Without the BDO case, 4 trolleys with rest containers become first, follow, follow, rest.
    // Zero trolleys leave the list empty.
    for (int i = 0; i < t.karren; ++i) {
        if (bdoEenBrief)
            tags.push_back(core::TAG_BDO_MP_MK);
        else if (i == 0)
            tags.push_back(core::TAG_GP_EERSTE_KAR);
        else if (i == t.karren - 1 && t.restEenheden > 0)
            tags.push_back(core::TAG_GP_RESTKAR);
        else
            tags.push_back(core::TAG_GP_VOLGKAR);
    }
    return tags;
}

namespace {

// Spreads `volle` over the full trolleys after the samples and puts `rest` on
// the rest trolley; the sample trolleys get `monster`.
std::vector<int> verdeelOverKarren(const KarTelling &t, int monster, int volle, int rest)
{
    std::vector<int> rij = VerdeelEenheden(monster, t.monsterkarren);
    const std::vector<int> vol = VerdeelEenheden(volle, t.volleKarren());
    rij.insert(rij.end(), vol.begin(), vol.end());
    // The check on karren keeps the row as long as kolommen(): with rest units but no trolleys,
    // volleKarren() is -1, which spreads to an empty list, and no rest column may be added either.
    if (t.heeftRestkar() && t.karren > 0)
        rij.push_back(rest);
    return rij;
}

} // namespace

std::vector<int> FustenVerdelen(const KarTelling &t, int fustentotaal)
{
    // Samples and rest units are taken off first so that they are not spread twice: a total of 65
    // over 4 trolleys with 5 rest units leaves 60 for three full ones, giving 20, 20, 20, 5.
    return verdeelOverKarren(t, t.monsterFusten(), fustentotaal - t.monsterFusten() - t.restEenheden, t.restEenheden);
}

PlatenVerdeling PlatenVerdelen(const KarTelling &t, int totaalLegborden, int aantalPlaten, Wijziging wijziging,
                               bool perKarBelading)
{
    PlatenVerdeling uit;
    uit.aantalPlaten = aantalPlaten;
    uit.totaalLegborden = totaalLegborden;
    if (t.monsterkarren > 0)
        uit.aantalPlaten = t.monsterPlaten() + totaalLegborden;
    // A settlement change leaves the header's shelf total as it was passed in; the plates are only
    // spread again.
    if (wijziging != Wijziging::BDOVerrekening) {
        if (!perKarBelading || wijziging == Wijziging::TotaalLegborden) {
            uit.aantalPlaten = totaalLegborden;
        } else {
            // The two totals treat the rest trolley differently. With 3 shelves per trolley, 4
            // trolleys and 2 rest shelves, aantalPlaten is 3 × 4 = 12, while totaalLegborden is 2
            // + 3 × 3 = 11 and is spread as 3, 3, 3, 2.
            uit.aantalPlaten = t.legbordenPerKar * t.karren;
            uit.totaalLegborden = t.restLegborden + t.legbordenPerKar * t.volleKarren();
        }
    }
    const int rest = t.heeftRestkar() ? t.restLegborden : 0;
    uit.platen = verdeelOverKarren(t, t.monsterPlaten(), uit.totaalLegborden - rest, rest);
    return uit;
}

Verrekening VerrekeningVerdelen(const std::vector<int> &platenPerKar, int monsterkarren, bool relevant, int karren, int platen)
{
    Verrekening uit;
    const int kolommen = int(platenPerKar.size());
    uit.platen.assign(std::size_t(kolommen), std::nullopt);
    uit.teVerrekenen.assign(std::size_t(kolommen), false);
    if (!relevant)
        return uit;
    // Starting after the samples leaves their columns unmarked and empty. With columns of 4, 5 and
    // 5 plates, one sample and 12 plates to settle, the other two take 5 each and 2 remain.
    for (int kolom = monsterkarren; kolom < kolommen; ++kolom) {
        // karren includes the samples, so it is compared with the column's position in the whole
        // grid.
        uit.teVerrekenen[std::size_t(kolom)] = kolom + 1 <= karren;
        const int hier = std::min(platenPerKar[std::size_t(kolom)], platen - uit.geplaatst);
        if (hier > 0) {
            uit.platen[std::size_t(kolom)] = hier;
            uit.geplaatst += hier;
        }
    }
    uit.overschot = platen - uit.geplaatst;
    // In that example the first trolley after the sample ends at 5 + 2 = 7, more than its own
    // plates, while geplaatst stays 10. If there are only sample columns, the remainder is
    // reported in overschot but put nowhere.
    if (uit.overschot > 0 && monsterkarren < kolommen) {
        std::optional<int> &eerste = uit.platen[std::size_t(monsterkarren)];
        eerste = eerste.value_or(0) + uit.overschot;
    }
    return uit;
}

VerrekeningTotalen VerrekeningTellen(const std::vector<bool> &teVerrekenen, const std::vector<std::optional<int>> &platen)
{
    VerrekeningTotalen uit;
    uit.karren = int(std::count(teVerrekenen.begin(), teVerrekenen.end(), true));
    for (const std::optional<int> &p : platen)
        uit.platen += p.value_or(0);
    return uit;
}

KarBarcodes KarBarcodesBepalen(const KarTelling &t, const KarBarcodeKeuze &keuze, const VolgendeCode &volgende,
                               const std::function<int()> &teller)
{
    KarBarcodes uit;
    uit.verzamelbrief = keuze.verzamelbrief;
    const int kolommen = t.kolommen();
    if (kolommen <= 0)
        return uit;
    // Counts the codes drawn so far; it goes up before each call, so the first step gets 1. The
    // first column uses eersteCode itself and draws nothing.
    int brieven = 0;
    uit.codes << keuze.eersteCode;
    // With one sample trolley the collective letter takes the code right after the first. It is
    // drawn before the loop, so it is also set when there is no second column.
    if (keuze.vbaMonsterkar && t.monsterkarren == 1)
        uit.verzamelbrief = volgende(keuze.eersteCode, ++brieven);
    for (int kolom = 1; kolom < kolommen; ++kolom) {
        QString vorige = uit.codes.last();
        // The first column after the samples continues from the collective letter, so that no code
        // is used twice. If each step adds one and the first code is 100, one sample gives
        // collective 101 and next trolley 102; two samples give 100 and 101, collective 102, next
        // trolley 103.
        if (keuze.vbaMonsterkar && t.monsterkarren > 0 && kolom == t.monsterkarren) {
            if (t.monsterkarren > 1)
                uit.verzamelbrief = volgende(vorige, ++brieven);
            vorige = uit.verzamelbrief;
        }
        if (keuze.iedereKarEenBrief)
            uit.codes << volgende(vorige, ++brieven);
        else if (keuze.bdoVbaOfPlantion)
            uit.codes << (keuze.a4 ? volgende(vorige, ++brieven) : QString::number(90000 + teller()));
        else
            uit.codes << GeenKarBarcode;
    }
    return uit;
}

EersteLaatsteBarcode EersteEnLaatsteBarcode(const QStringList &partijCodes, const QStringList &karCodes,
                                            bool vbaOfPlantionA4, bool iedereKarEenBrief, const VolgendeCode &volgende)
{
    EersteLaatsteBarcode uit;
    if (!partijCodes.isEmpty()) {
        uit.eerste = partijCodes.first();
        uit.laatste = partijCodes.last();
    }
    // With at most one trolley the lot codes decide both ends; without lot codes both stay empty.
    if (karCodes.size() <= 1)
        return uit;
    if (iedereKarEenBrief) {
        uit.laatste = karCodes.last();
    } else if (vbaOfPlantionA4) {
        // The last trolley may show text such as GeenKarBarcode instead of a number. The last code
        // is then found by stepping from the first trolley's code once for each further trolley: 3
        // trolleys from 100 give 102 if a step adds one.
        bool getal = false;
        karCodes.last().toLongLong(&getal);
        if (getal) {
            uit.laatste = karCodes.last();
        } else {
            uit.laatste = karCodes.first();
            for (int kolom = 1; kolom < karCodes.size(); ++kolom)
                uit.laatste = volgende(uit.laatste, kolom);
        }
    }
    return uit;
}

namespace {

// The letter kind of a trolley on a note with several trolleys; 0 for the
// kinds that keep the previous one.
int briefsoortVanKar(QChar soort, bool grotePartij)
{
    if (soort == core::KARSOORT_GP_EERSTEKAR)
        return core::BRIEFSOORT_GP_MOEDERBRIEF;
    if (soort == core::KARSOORT_MONSTERPARTIJ_EERSTEKAR)
        return grotePartij ? core::BRIEFSOORT_MONSTER_GP_MOEDERBRIEF : core::BRIEFSOORT_MONSTER_ENKELE_KAR;
    if (soort == core::KARSOORT_VOLGPARTIJ_EERSTEKAR)
        return core::BRIEFSOORT_VOLGPARTIJ_EERSTE_BRIEF;
    if (soort == core::KARSOORT_GP_VOLGKAR || soort == core::KARSOORT_GP_RESTKAR)
        return core::BRIEFSOORT_GP_VOLGBRIEF;
    if (soort == core::KARSOORT_MONSTERPARTIJ_VOLGKAR)
        return core::BRIEFSOORT_MONSTER_GP_VOLGBRIEF;
    if (soort == core::KARSOORT_VOLGPARTIJ_VOLGKAR)
        return core::BRIEFSOORT_VOLGPARTIJ_VOLGBRIEF;
    return 0;
}

// Every lot row that starts a letter gets one on trolley column 0; every lot
// joins the newest letter.
void brievenVanPartijen(const std::vector<PartijRegel> &partijen, int eersteSoort, int volgSoort, BrievenIndeling &uit)
{
    for (const PartijRegel &p : partijen) {
        // The test for an empty list opens a letter even when the first row is not marked, so
        // back() below has a letter to add the lot to.
        if (p.startBrief || uit.brieven.empty())
            uit.brieven.push_back({p.code, uit.brieven.empty() ? eersteSoort : volgSoort, 0, {}});
        uit.brieven.back().partijen.push_back(p.partij);
    }
}

} // namespace

BrievenIndeling BrievenVanKarren(const std::vector<KarKolom> &karren, const std::vector<PartijRegel> &partijen,
                                 const BriefKeuze &keuze)
{
    BrievenIndeling uit;
    if (karren.empty())
        return uit;
    // A single trolley takes its letters from the lot rows; its own kind and barcode are not
    // looked at. Up to one marked row makes it a trolley with one letter, two or more make it a
    // part trolley with a first and following letters.
    if (karren.size() == 1) {
        uit.karren.push_back({0, keuze.eersteVolgnummer});
        const auto brieven = std::count_if(partijen.begin(), partijen.end(), [](const PartijRegel &p) { return p.startBrief; });
        const int eerste = brieven <= 1 ? core::BRIEFSOORT_ENKELE_KAR_ENKELE_BRIEF : core::BRIEFSOORT_DEELKAR_EERSTE_BRIEF;
        brievenVanPartijen(partijen, eerste, core::BRIEFSOORT_DEELKAR_VOLGBRIEF, uit);
        return uit;
    }
    // The letter kind carries over between columns: a trolley whose kind gives 0, or that gets the
    // warning below, takes the kind of the column before it.
    int soort = 0;
    int nietMonster = 0;
    for (int kolom = 0; kolom < int(karren.size()); ++kolom) {
        const KarKolom &kar = karren[std::size_t(kolom)];
        const bool monster = kolom < keuze.monsterkarren;
        // Samples are numbered from 1 and the others from eersteVolgnummer, which advances only
        // for non-samples: 2 samples and a first number of 5 give 1, 2, 5, 6.
        uit.karren.push_back({kolom, monster ? kolom + 1 : keuze.eersteVolgnummer + nietMonster++});
        if (kar.soort == core::KARSOORT_DEELKAR || kar.soort == core::KARSOORT_ENKELE_KAR)
            uit.waarschuwingen << QStringLiteral("Ongeldige SoortKar:%1 (kolom %2)  :maar er zijn meerdere karren")
                                      .arg(kar.soort)
                                      .arg(kolom + 1);
        else if (const int s = briefsoortVanKar(kar.soort, keuze.grotePartij); s != 0)
            soort = s;

        if (keuze.iedereKarEenBrief) {
            // These letters are tied to their trolley only; the lot list stays empty.
            uit.brieven.push_back({kar.barcode, soort, kolom, {}});
            const bool volgtVolgpartij = kolom + 1 < int(karren.size())
                                         && karren[std::size_t(kolom) + 1].soort == core::KARSOORT_VOLGPARTIJ_EERSTEKAR;
            // The collective letter comes right after the letter of the last sample trolley and
            // hangs on that same column.
            if (keuze.vbaMonsterkar && volgtVolgpartij)
                uit.brieven.push_back({keuze.verzamelbrief, core::BRIEFSOORT_MONSTER_VBA_VV, kolom, {}});
        } else if (kolom == 0) {
            // Without a letter per trolley, column 0 carries the letters of all lots. Later
            // columns get a virtual letter at Aalsmeer and none elsewhere, though each still has
            // its trolley row.
            brievenVanPartijen(partijen, core::BRIEFSOORT_BDO_1Brief_MOEDERBRIEF, core::BRIEFSOORT_BDO_1Brief_VOLGBRIEF, uit);
        } else if (keuze.vba) {
            uit.brieven.push_back({kar.barcode, core::BRIEFSOORT_VIRTUEEL, kolom, {}});
        }
    }
    return uit;
}

} // namespace deliverynotes
