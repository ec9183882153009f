// Reading an EAB interchange file into the FLOWAV file model.
#include "messaging/flowav/flowavbestand.h"

#include "platform/actions/dialogs.h"
#include "platform/system/logging.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>

namespace messaging::EDIObjects {

using namespace zmrEDI;

namespace {

bool begintMet(const QString &regel, const char *begin)
{
    return regel.startsWith(QLatin1String(begin));
}

// The lines of the file; a final line break adds no empty line.
QStringList leesRegels(const QString &naam)
{
    QFile bestand(naam);
    if (!bestand.open(QIODevice::ReadOnly))
        throw LeesFout("bestand niet te openen");
    // Latin-1 maps each byte to one character, so decoding cannot fail and positions in a line
    // equal byte positions.
    QStringList regels = QString::fromLatin1(bestand.readAll()).split(u'\n');
    for (QString &regel : regels) {
        if (regel.endsWith(u'\r'))
            regel.chop(1);
    }
    if (!regels.isEmpty() && regels.last().isEmpty())
        regels.removeLast();
    // Blank lines are dropped at the front only; those further on stay in the list.
    while (!regels.isEmpty() && regels.first().trimmed().isEmpty())
        regels.removeFirst();
    return regels;
}

// The header without everything up to and including its first ":ZZ+".
QString naZZ(const QString &tekst)
{
    // Without the marker the text comes back unchanged, so applying this twice to a header with
    // one marker gives the text after that one.
    const qsizetype pos = tekst.indexOf(QLatin1String(":ZZ+"));
    return pos < 0 ? tekst : tekst.mid(pos + 4);
}

} // namespace

// ---- TFLowav ---------------------------------------------------------------

void TFLowav::Lees(const QStringList &regels, platform::Dialogs &vragen)
{
    // These two carry over from an equipment line to the amount lines after it: `soort` chooses
    // the total an amount is added to, `plaat` whether a delivered amount counts plates or carts.
    enum class Materieel { Geen, TeVerrekenen, Geleverd };
    Materieel soort = Materieel::Geen;
    bool plaat = false;
    // The first pass counts over the whole message. A LeesFout thrown in it is not caught per
    // line, as it is in leesPartij, but ends the reading of the file in setBestandsnaam.
    for (const QString &regel : regels) {
        SegmentRegels << regel;
        switch (RegelSoort(regel)) {
        case TRegelSoort::Brief:
            ++AantalSGPSegmenten;
            TotaalAantalFusten += AlsGetal(Lees_ElementNaMasker(regel, "++", "'"));
            break;
        case TRegelSoort::Materieel: {
            if (IsTeVerrekenenMaterieel(regel) || IsGeleverdMaterieel(regel)) {
                // `plaat` is set for both kinds of equipment, but only the delivered branch below
                // looks at it.
                plaat = TransportmiddelVanRegel(regel) == TTRansportmidel::tmTableau;
                if (IsTeVerrekenenMaterieel(regel)) {
                    if (Lees_ElementNaMasker(regel, "+++", "'") != QStringLiteral("0"))
                        ++TotaalAantalKarren_teVerrekenen;
                    soort = Materieel::TeVerrekenen;
                } else {
                    soort = Materieel::Geleverd;
                }
            } else {
                soort = Materieel::Geen;
            }
            const QString barcode = Lees_ElementNaMasker(regel, "+BX+", "+");
            // Keeps the last five characters, "1234567890" giving "67890"; a later equipment line
            // with a long enough barcode replaces them.
            if (barcode.size() >= 10)
                LaatsteBarkode = barcode.right(5);
            break;
        }
        case TRegelSoort::MaterieelAantal: {
            const int aantal = MaterieelAantalVanRegel(regel);
            // Leaving here also keeps a zero amount from raising the message below.
            if (aantal <= 0)
                break;
            // No recognised equipment line came before this amount, so it is added to no total and
            // the user is told the totals may differ.
            if (soort == Materieel::Geen) {
                vragen.showMessage(
                    QStringLiteral("Let op: Aantal Soort is onbepaald Totaaltelling van platen/karren kan afwijken!"));
            } else if (soort == Materieel::TeVerrekenen) {
                Tableaus_teVerrekenen += aantal;
            } else {
                GeleverdAanwezig = true;
                (plaat ? Tableaus_geleverd : TotaalAantalKarren_geleverd) += aantal;
            }
            break;
        }
        case TRegelSoort::Berichtkop:
            FlowavVersie = BerichtVersie(regel);
            break;
        case TRegelSoort::Berichttype:
            Berichttype = BerichttypeTekst(BerichtTypeCode(regel));
            break;
        case TRegelSoort::Partijstart:
            ++AantalPartijen;
            break;
        default:
            break;
        }
    }

    // One empty record per delivered cart; plates get none. This has to wait until the first pass
    // has completed the total, and must come before the lines are handed out.
    for (int i = 0; i < TotaalAantalKarren_geleverd; ++i) {
        TransportLijst.push_back(std::make_unique<TTransportInfo>());
        // A plain back pointer that owns nothing: this object must stay at its address, which
        // holds because maakBerichten keeps it in a unique_ptr.
        TransportLijst.back()->Flowav = this;
    }
    // The second pass hands out just the equipment and amount lines. The letter lines reach
    // wijsToe later, through leesPartij.
    for (const QString &regel : std::as_const(SegmentRegels)) {
        const TRegelSoort soortRegel = RegelSoort(regel);
        if (soortRegel == TRegelSoort::Materieel || soortRegel == TRegelSoort::MaterieelAantal)
            wijsToe(regel);
    }
    // Lots are numbered from 1 and looked up by that number, so the count from the first pass must
    // be complete.
    for (int p = 1; p <= AantalPartijen; ++p)
        leesPartij(p);
}

void TFLowav::wijsToe(const QString &regel)
{
    // Gives the line to the first record that still lacks one of its kind. The three flags fill
    // independently, so with two records the first two equipment lines fill one each and a third
    // is dropped, whatever amounts or letters they already hold.
    const TRegelSoort soort = RegelSoort(regel);
    for (const std::unique_ptr<TTransportInfo> &info : TransportLijst) {
        try {
            if (soort == TRegelSoort::Brief && !info->SGPGevuld) {
                info->AantaFusten = AlsGetal(Lees_ElementNaMasker(regel, "++", "'"));
                info->TransportID = Lees_ElementNaMasker(regel, "+", "+");
                // Set last: if a value above throws, the record still counts as unfilled and the
                // next letter line can take it.
                info->SGPGevuld = true;
            } else if (soort == TRegelSoort::Materieel && !info->EQDGevuld) {
                info->Transportmiddel = TransportmiddelVanRegel(regel);
                info->EQDGevuld = true;
            } else if (soort == TRegelSoort::MaterieelAantal && !info->EQNGevuld) {
                info->AantalLegborden = MaterieelAantalVanRegel(regel);
                info->EQNGevuld = true;
            } else {
                // This record already has a line of this kind, so the next one is tried.
                continue;
            }
        } catch (const LeesFout &fout) {
            // An unreadable value fills no record; the file reads on.
            platform::Log::warning(platform::LogChannel::Edi, QStringLiteral("Waarde niet gelezen uit \"%1\": ").arg(regel)
                                                                  + QString::fromStdString(fout.what()));
        }
        // Reached after a fill but also after a caught failure, so an unreadable line is not tried
        // again on the following record.
        return;
    }
}

namespace {

// Stores the value of one line in the field that its kind belongs to; kinds without a case change
// nothing. A LeesFout thrown here costs only this line, because leesPartij catches it and goes on
// with the next.
void zetRegel(TPartij &partij, const QString &regel)
{
    switch (RegelSoort(regel)) {
    case TRegelSoort::Partijstart:
        partij.Barkode = Lees_ElementNaMasker(regel, "+", "+");
        partij.Volgletter = Lees_TekensNaMasker(regel, QStringLiteral("++"), 1);
        break;
    case TRegelSoort::Veiling:
        partij.Veiling = VeilingVanRegel(regel);
        break;
    case TRegelSoort::Kweker:
        partij.Aanvoernummer = AlsGetal(Lees_ElementNaMasker(regel, "++", "'"));
        break;
    case TRegelSoort::Koper:
        partij.Kopernr = KopernummerVanRegel(regel);
        break;
    case TRegelSoort::Zelfkeur:
        // Anything other than exactly "J" counts as false.
        partij.Zelfkeur = Lees_ElementNaMasker(regel, "+++", "'") == QStringLiteral("J");
        break;
    case TRegelSoort::Kwaliteit:
        partij.Kwaliteit = Lees_ElementNaMasker(regel, "+++", "'");
        break;
    case TRegelSoort::Order:
        partij.Ordernummer = Lees_ElementNaMasker(regel, "+:", "'");
        break;
    case TRegelSoort::Prijs:
        partij.Prijs = Lees_ElementNaMasker(regel, "+:", "'");
        break;
    case TRegelSoort::Aanvoertype: {
        partij.Aanvoertype = AanvoertypeVanRegel(regel);
        const TAanvoertype t = partij.Aanvoertype;
        // Derived from the type rather than read from the line: J for the two large-lot types, N
        // for the two small-lot types and ? for the rest.
        partij.GP = t == TAanvoertype::atBloemenGrotePartij || t == TAanvoertype::atPlantenGrotePartij ? u'J'
            : t == TAanvoertype::atBloemenKleinePartij || t == TAanvoertype::atPlantenKleinePartij ? u'N'
                                                                                                      : u'?';
        break;
    }
    case TRegelSoort::Veilgroep:
        partij.Veilgroep = Lees_ElementNaMasker(regel, "+++", "'");
        break;
    case TRegelSoort::Veildatum:
        partij.Veildatum = DatumVanRegel(regel);
        break;
    case TRegelSoort::Aanvoerdatum:
        partij.Aanvoerdatum = DatumVanRegel(regel);
        break;
    case TRegelSoort::Aanvoertijd:
        partij.Aanvoertijd = TijdVanRegel(regel);
        break;
    case TRegelSoort::Product:
        partij.Productcode = AlsGetal(Lees_ElementNaMasker(regel, "+", "'"));
        break;
    case TRegelSoort::Sorteerkenmerk: {
        const QString waarde = Lees_ElementNaMasker(regel, "+++", "'");
        const QString code = Lees_ElementNaMasker(regel, "++", "+");
        for (int n = 0; n < 4; ++n) {
            // The first four characteristics fill the fixed slots, with value and code at the same
            // index. A slot counts as free while its value is empty, so a characteristic with an
            // empty value leaves its slot to the next one.
            if (partij.SorteerKode[n].isEmpty()) {
                partij.SorteerKode[n] = waarde;
                partij.SorteerKode_Kode[n] = code;
                return;
            }
        }
        // From the fifth on they go to the two lists, which grow together so that an index in one
        // matches the other.
        partij.ExtraSorteerKodes << code;
        partij.ExtraSorteerWaarden << waarde;
        break;
    }
    case TRegelSoort::Keurkode: {
        const QString code = KeurkodeVanRegel(regel);
        // Takes the first free of the two fields. A third code throws, which leaves both fields as
        // they were and ends up in the log.
        QString *vrij = partij.Keurkode1.isEmpty() ? &partij.Keurkode1 : partij.Keurkode2.isEmpty() ? &partij.Keurkode2 : nullptr;
        if (!vrij)
            throw LeesFout("derde keurcode");
        *vrij = code;
        break;
    }
    case TRegelSoort::PosKeurkode: {
        const QString code = PosKeurkodeVanRegel(regel);
        // The same first-free rule with three fields; a fourth code throws.
        for (QString *vrij : {&partij.PosKeurkode1, &partij.PosKeurkode2, &partij.PosKeurkode3}) {
            if (vrij->isEmpty()) {
                *vrij = code;
                return;
            }
        }
        throw LeesFout("vierde positieve keurcode");
    }
    case TRegelSoort::Fust:
        partij.Fustcode = AlsGetal(Lees_ElementNaMasker(regel, "+++", "'"));
        break;
    case TRegelSoort::Inhoud:
        partij.FustInhoud = AlsGetal(Lees_ElementNaMasker(regel, "+:", "'"));
        break;
    case TRegelSoort::Servicekode:
        partij.Servicekode = AlsGetal(Lees_ElementNaMasker(regel, "+:", "'"));
        break;
    case TRegelSoort::Brief:
        // A lot can have several letters, so the amounts add up. If this amount cannot be read,
        // the count below is not raised either.
        partij.AantalFusten += AlsGetal(Lees_ElementNaMasker(regel, "++", "'"));
        ++partij.Aantal_SGP_Segmenten;
        partij.EersteBrief = Lees_ElementNaMasker(regel, "+", "+");
        break;
    default:
        break;
    }
}

} // namespace

void TFLowav::leesPartij(int p)
{
    qsizetype begin = -1;
    // Searches for the p-th lot start, with p counted from 1; `begin` stays -1 when there are
    // fewer.
    for (qsizetype i = 0, gevonden = 0; i < SegmentRegels.size(); ++i) {
        if (RegelSoort(SegmentRegels.at(i)) == TRegelSoort::Partijstart && ++gevonden == p) {
            begin = i;
            break;
        }
    }
    // The lot runs up to, but not including, the next lot start or the first EQD, EQN or UNT line.
    qsizetype einde = -1;
    for (qsizetype i = begin + 1; begin >= 0 && i < SegmentRegels.size(); ++i) {
        const QString &regel = SegmentRegels.at(i);
        if (RegelSoort(regel) == TRegelSoort::Partijstart || begintMet(regel, "EQD") || begintMet(regel, "EQN")
            || begintMet(regel, "UNT")) {
            einde = i;
            break;
        }
    }
    // Also reached when the lot start was not found, since the loop above does not run then. The
    // exception ends the reading of the file, unlike a bad value inside a lot.
    if (einde < 0)
        throw LeesFout("partij zonder einde");

    auto partij = std::make_unique<TPartij>();
    partij->Flowav = this;
    for (qsizetype i = begin; i < einde; ++i) {
        const QString &regel = SegmentRegels.at(i);
        // Kept before it is read, so a line with an unreadable value is still in Content.
        partij->Content << regel;
        try {
            zetRegel(*partij, regel);
            // A letter line serves two places: its amount has just been added to the lot, and now
            // it also fills a transport record. When zetRegel throws, this step is skipped.
            if (RegelSoort(regel) == TRegelSoort::Brief)
                wijsToe(regel);
        } catch (const LeesFout &fout) {
            // The value is not set; the lot reads on.
            platform::Log::warning(platform::LogChannel::Edi, QStringLiteral("Waarde niet gelezen uit \"%1\": ").arg(regel)
                                                                  + QString::fromStdString(fout.what()));
        }
    }
    // The lot is added even if some of its lines could not be read.
    PartijLijst.push_back(std::move(partij));
}

// ---- TBestand --------------------------------------------------------------

TBestand::TBestand(const QString &naam, platform::Dialogs &vragen) : m_vragen(vragen)
{
    // A missing file makes the constructor throw, so no object exists; a file that exists but
    // cannot be read gives an object with partial or no contents and a warning.
    if (!QFileInfo::exists(naam))
        throw BestandNietGevonden(QStringLiteral("Bestand niet gevonden:") + naam + QStringLiteral("\rKan FLowav-object niet creëren"));
    setBestandsnaam(naam);
}

void TBestand::setBestandsnaam(const QString &naam)
{
    m_bestandsnaam = naam;
    // Emptied before reading, so a second file name leaves nothing of the first. Clearing
    // FlowavLijst destroys its messages, and pointers to them become invalid.
    Inhoud.clear();
    Waarschuwingen.clear();
    FlowavLijst.clear();
    try {
        lees();
    } catch (const LeesFout &fout) {
        // What was filled before the exception stays: the lines, the warnings and the messages
        // that were completed.
        platform::Log::warning(platform::LogChannel::Edi, naam + QStringLiteral(": ") + QString::fromStdString(fout.what()));
        m_vragen.warning(QStringLiteral("Het bestand \"%1\"kan niet (geheel) gelezen worden. \r"
                                        "Controleer of het wel een Tulvermark-bestand is.")
                             .arg(naam)
                         + QStringLiteral("\r") + QString::fromStdString(fout.what()));
    }
}

void TBestand::lees()
{
    // The steps below all work on Inhoud, so it comes first. Both checks precede maakBerichten, so
    // their warnings are present even when a message is cut off.
    Inhoud = leesRegels(m_bestandsnaam);
    ControleerRegels();
    ControleerAanvoertypen();
    maakBerichten();
}

void TBestand::ControleerRegels()
{
    for (const QString &regel : std::as_const(Inhoud)) {
        // Caught per line, so one unknown line gives a warning and the check goes on with the
        // next.
        try {
            ControleerRegel(regel);
        } catch (const LeesFout &fout) {
            Waarschuwingen << QStringLiteral("Onbekend fout bij de volgende regel :") + regel;
            platform::Log::warning(platform::LogChannel::Edi, regel + QStringLiteral(": ") + QString::fromStdString(fout.what()));
        }
    }
}

void TBestand::ControleerAanvoertypen()
{
    QStringList regels;
    for (const QString &regel : std::as_const(Inhoud)) {
        if (RegelSoort(regel) == TRegelSoort::Aanvoertype)
            regels << regel;
    }
    for (qsizetype i = 0; i < regels.size(); ++i) {
        // Compares every pair instead of only neighbours, so lines A, A, B give two warnings, one
        // for each A against B.
        for (qsizetype j = i + 1; j < regels.size(); ++j) {
            if (regels.at(i) != regels.at(j))
                Waarschuwingen << QStringLiteral("AFWIJKEND AANVOERTYPE ") + regels.at(i) + QStringLiteral(" <> ") + regels.at(j);
        }
    }
}

void TBestand::maakBerichten()
{
    for (qsizetype kop = 0; kop < Inhoud.size(); ++kop) {
        // Lines outside a message are passed over here, and so are the remaining lines of a
        // message just read, because `kop` moves on one line at a time.
        if (!IsFlowavKop(Inhoud.at(kop)))
            continue;
        qsizetype einde = kop + 1;
        while (einde < Inhoud.size() && !begintMet(Inhoud.at(einde), "UNT"))
            ++einde;
        // Messages completed earlier stay in FlowavLijst; the rest of the file is not read.
        if (einde >= Inhoud.size())
            throw LeesFout("bericht zonder UNT");
        auto flowav = std::make_unique<TFLowav>();
        flowav->Bestand = this;
        flowav->Lees(Inhoud.mid(kop, einde - kop + 1), m_vragen);
        // The message is not in the list yet, hence the + 1 in its number: the first one is
        // reported as 1.
        if (flowav->AantalPartijen == 0)
            Waarschuwingen << QStringLiteral("FLOWAV-bericht %1 bevat geen partijen.").arg(FlowavLijst.size() + 1);
        FlowavLijst.push_back(std::move(flowav));
    }
    if (FlowavLijst.empty())
        Waarschuwingen << QStringLiteral("Het bestand bevat geen FLOWAV-bericht.");
}

QString TBestand::DatumTijd() const
{
    // What follows the second marker is read as yymmdd, one character that is skipped, then hhmm:
    // "240315:0930" gives 15 March 2024, 09:30.
    const QString rest = naZZ(naZZ(kop()));
    bool jaarOk = false, maandOk = false, dagOk = false;
    const QDate datum(2000 + rest.mid(0, 2).toInt(&jaarOk), rest.mid(2, 2).toInt(&maandOk), rest.mid(4, 2).toInt(&dagOk));
    const QLocale locale;
    // Date and time are judged separately, so an unreadable time still leaves the date shown, and
    // the other way round.
    const QString datumTekst = jaarOk && maandOk && dagOk && datum.isValid() ? locale.toString(datum, QLocale::ShortFormat)
                                                                            : QStringLiteral("onbepaald");
    bool uurOk = false, minuutOk = false;
    const QTime tijd(rest.mid(7, 2).toInt(&uurOk), rest.mid(9, 2).toInt(&minuutOk), 0);
    QString tijdFormaat = locale.timeFormat(QLocale::LongFormat);
    // The long format can contain the time zone letter t, which has no meaning for a bare QTime;
    // trimming removes the blank it leaves.
    tijdFormaat.remove(u't');
    const QString tijdTekst = uurOk && minuutOk && tijd.isValid() ? locale.toString(tijd, tijdFormaat.trimmed())
                                                                  : QStringLiteral("onbepaald");
    return datumTekst + u' ' + tijdTekst;
}

TVestiging TBestand::Veiling() const
{
    // An empty file gives vesOnbepaald; a header without a number after its first marker gives
    // vesOnbekend.
    if (Inhoud.isEmpty())
        return TVestiging::vesOnbepaald;
    bool ok = false;
    const int code = naZZ(kop()).left(2).toInt(&ok);
    return ok ? VeilingVanCode(code) : TVestiging::vesOnbekend;
}

int TBestand::AantalFLowavs() const
{
    // Counts headers in the raw lines, so it can exceed the size of FlowavLijst when reading
    // stopped halfway.
    return int(std::count_if(Inhoud.begin(), Inhoud.end(), IsFlowavKop));
}

QString TBestand::TulvermarkVersie() const
{
    QString rest = kop();
    const qsizetype qub = rest.indexOf(QLatin1String("++QUB"));
    // The 5 is the length of "++QUB"; without that marker the first four characters of the header
    // are dropped instead.
    rest = qub >= 0 ? rest.mid(qub + 5) : rest.mid(4);
    const qsizetype leeg = rest.indexOf(QLatin1String("++++"));
    // Removes the four pluses and the two characters after them: "12++++01'" leaves "12'".
    if (leeg >= 0)
        rest.remove(leeg, 6);
    return rest;
}

bool TBestand::Testbericht() const
{
    const QString k = kop();
    // The flag is the last character but one, so a header ending in "+1'" is a test; the size
    // check keeps the index from going negative.
    return k.size() >= 2 && k.at(k.size() - 2) == u'1';
}

bool TBestand::AperakGevraagd() const
{
    return Lees_ElementNaMasker(kop(), "+++++++++", "+") == QStringLiteral("1");
}

TFlowavTellers TBestand::Totaal() const
{
    // Added up anew on each call from the messages in FlowavLijst, so a message on which reading
    // stopped is not counted.
    TFlowavTellers totaal;
    for (const std::unique_ptr<TFLowav> &f : FlowavLijst) {
        totaal.AantalPartijen += f->AantalPartijen;
        totaal.TotaalAantalKarren_geleverd += f->TotaalAantalKarren_geleverd;
        totaal.TotaalAantalKarren_teVerrekenen += f->TotaalAantalKarren_teVerrekenen;
        totaal.TotaalAantalFusten += f->TotaalAantalFusten;
        totaal.Tableaus_geleverd += f->Tableaus_geleverd;
        totaal.Tableaus_teVerrekenen += f->Tableaus_teVerrekenen;
        totaal.AantalSGPSegmenten += f->AantalSGPSegmenten;
    }
    return totaal;
}

} // namespace messaging::EDIObjects
