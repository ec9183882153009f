// Letter codes per auction (see briefnummers.h).
#include "core/auctions/briefnummers.h"

#include "core/helpers/datumtijd.h"
#include "core/database/dm.h"
#include "core/helpers/tekst.h"
#include "core/settings/instellingen.h"
#include "platform/actions/abort.h"
#include "platform/actions/dialogs.h"
#include "platform/system/logging.h"
#include "platform/database/sqlopdracht.h"

namespace core {

using platform::Log;
using platform::LogChannel;

namespace {

// How an auction with plain numbered letters counts them.
struct Nummering {
    const char *naam;       // in the warning about a non-numeric code
    const char *briefnaam;  // in the used-before warning
    int cijfers;
    // Highest number; one step up from here gives 1, and one step down from 1 comes back here.
    int maximum;
    int veilingnummer;      // EAB.VEILING of the auction's notes
};

// VBA and Ai2 count alike, but each has its own veilingnummer, so the used-before check looks at
// the notes of one auction at a time.
constexpr Nummering VBA{"VBA", "VBA A4", 5, 99999, 1};
constexpr Nummering Ai2{"Ai2", "Ai2", 5, 99999, 25};
constexpr Nummering Plantion{"Plantion", "Plantion A4", 6, 999999, 6};

// Reads the other notes of the auction that have a BERICHT and warns at the first whose range from
// EERSTE_BARCODE to LAATSTE_BARCODE holds briefnummer. Note eab itself is left out, so its own
// numbers raise no warning. The caller gets no result back.
void controleerEerderGebruikt(const QSqlDatabase &db, platform::Dialogs &dialogs, int eab, int briefnummer, const Nummering &nummering)
{
    // The codes are compared as numbers here rather than cast in SQL, so that
    // one note with an odd code cannot switch the check off for all others.
    std::vector<QSqlRecord> notas;
    try {
        notas = platform::leesRijen(db, QStringLiteral("select EERSTE_BARCODE, LAATSTE_BARCODE, AANGEMAAKT from EAB "
                                                   "where VEILING = ? and NUMMER <> ? and BERICHT is not null order by NUMMER"),
                                    {nummering.veilingnummer, eab});
    } catch (const platform::SqlFout &fout) {
        // Logged only: the check never stops the numbering, not even when it cannot run.
        Log::error(LogChannel::Sql, QStringLiteral("Controle op eerder gebruikte briefnummers overgeslagen: ") + fout.reden());
        return;
    }
    for (const QSqlRecord &nota : notas) {
        bool eersteOk = false;
        bool laatsteOk = false;
        const qint64 eerste = nota.value(0).toString().trimmed().toLongLong(&eersteOk);
        const qint64 laatste = nota.value(1).toString().trimmed().toLongLong(&laatsteOk);
        // Both ends belong to the range: a note from 00010 to 00020 matches 10 and 20 but not 21.
        // A note with an empty or non-numeric code is passed over.
        if (!eersteOk || !laatsteOk || briefnummer < eerste || briefnummer > laatste)
            continue;
        const QDateTime aangemaakt = nota.value(2).toDateTime();
        const QString wanneer = aangemaakt.isValid() ? FormatDatumTijd(QStringLiteral("dd-mm-yyyy hh:nn:ss"), aangemaakt) : QString();
        dialogs.warning(QStringLiteral("LET OP! Dit %1 BRIEFNUMMER (%2) is al eerder gebruikt (aangemaakt %3).")
                            .arg(QString::fromLatin1(nummering.briefnaam), QString::number(briefnummer), wanneer)
                        + QStringLiteral(" Wijzig de waarde tenzij u zeker weet dat dit een correct briefnummer is ! "));
        return;
    }
}

platform::ActieGestopt alsFout(const QString &melding)
{
    return platform::ActieGestopt(platform::ActieGestopt::Soort::Fout, melding);
}

// Shared by the three auctions with plain numbers. The used-before check runs after the step and
// the wrap, so it sees the number that is handed out, and that number is returned whether or not a
// warning was shown.
Briefcode volgendNummer(const QSqlDatabase &db, platform::Dialogs &dialogs, int eab, const QString &huidig, bool op, const Nummering &nummering)
{
    bool ok = false;
    // ok is false for empty text and for a value beyond 64 bits, so a very long row of digits ends
    // in the warning too.
    qint64 nummer = huidig.toLongLong(&ok);
    if (!IsNumeriek(huidig) || !ok)
        return {QStringLiteral("0"), platform::ActieGestopt(platform::ActieGestopt::Soort::Waarschuwing,
                                                            QStringLiteral("Oude %1 barcode is geen cijfer (!) ")
                                                                .arg(QString::fromLatin1(nummering.naam)))};
    // With VBA, 99999 up becomes 100000 and wraps to 1, and 1 down becomes 0 and wraps to 99999; 0
    // is not handed out.
    nummer += op ? 1 : -1;
    if (nummer > nummering.maximum)
        nummer = 1;
    else if (nummer < 1)
        nummer = nummering.maximum;
    controleerEerderGebruikt(db, dialogs, eab, int(nummer), nummering);
    return {IntToStrNullen(nummer, nummering.cijfers), std::nullopt};
}

// Plain A to Z in either case; QChar::isLetter would also take accented letters.
bool isLetter(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

// Empty for a code of `lengte` digits.
QString cijferCodeFout(const QString &code, int lengte)
{
    if (code.size() == lengte && IsNumeriek(code))
        return {};
    return QStringLiteral("Ongeldige Briefcode: (%1)  . \rBriefcoden van FloraHolland Aalsmeer bestaan uit %2 cijfers.")
        .arg(code, QString::number(lengte));
}

} // namespace

QChar VolgendSymbool(QChar c, const QString &alfabet, bool op, bool &carry)
{
    carry = false;
    if (alfabet.isEmpty())
        return c;
    // Carry is set only at the last symbol going up or the first going down, which tells the
    // caller to step the position to the left as well.
    if (op && c == alfabet.back()) {
        carry = true;
        return alfabet.front();
    }
    if (!op && c == alfabet.front()) {
        carry = true;
        return alfabet.back();
    }
    // Step through the 8-bit character set until a symbol is met: one round
    // at most, so an alphabet outside that set leaves the character as it is.
    auto code = quint8(c.toLatin1());
    // '9' up in Alfabet33 passes over the signs between the digits and the capitals and gives 'A';
    // 'J' down passes over 'I' and gives 'H'. quint8 wraps from 255 to 0, so the walk stays inside
    // the set.
    for (int stap = 0; stap < 256; ++stap) {
        code = quint8(op ? code + 1 : code - 1);
        if (alfabet.contains(QChar(code)))
            return QChar(code);
    }
    return c;
}

// Hands the request to the auction's own routine. a4 and skip count only for FloraHolland, whose
// routine takes no dialogs and so gives no used-before warning.
Briefcode Get_VolgendeBarcode(const QSqlDatabase &db, platform::Dialogs &dialogs, int eab, TVeiling veiling, const QString &huidig, bool a4, bool op, int skip)
{
    switch (veiling) {
    case TVeiling::Aalsmeer:
        return Get_VolgendeVBABarcode(db, dialogs, eab, huidig, op);
    case TVeiling::FloraHolland:
        return Get_VolgendeFHBarcode(db, eab, huidig, op, a4, skip);
    case TVeiling::Plantion:
        return Get_VolgendePlantionBarcode(db, dialogs, eab, huidig, op);
    case TVeiling::Ai2:
        return Get_VolgendeAi2Barcode(db, dialogs, eab, huidig, op);
    case TVeiling::Onbepaald:
        break;
    }
    return {QString(), alsFout(QStringLiteral("Veiling onbekend. Barcode onbepaald."))};
}

Briefcode Get_VolgendeVBABarcode(const QSqlDatabase &db, platform::Dialogs &dialogs, int eab, const QString &huidig, bool op)
{
    return volgendNummer(db, dialogs, eab, huidig, op, VBA);
}

Briefcode Get_VolgendeAi2Barcode(const QSqlDatabase &db, platform::Dialogs &dialogs, int eab, const QString &huidig, bool op)
{
    return volgendNummer(db, dialogs, eab, huidig, op, Ai2);
}

Briefcode Get_VolgendePlantionBarcode(const QSqlDatabase &db, platform::Dialogs &dialogs, int eab, const QString &huidig, bool op)
{
    return volgendNummer(db, dialogs, eab, huidig, op, Plantion);
}

Briefcode Get_VolgendeFHBarcode(const QSqlDatabase &db, int eab, const QString &huidig, bool op, bool a4, int skip)
{
    // On A4 the stock decides, and huidig and op play no part. This is a plain select that marks
    // nothing as used or reserved, so the same skip gives the same number until the stock changes.
    // For a note with two reserved numbers, skip 0 and 1 give those and skip 2 the first free one.
    if (a4) {
        // A note printed again goes on the numbers it holds already.
        const QString nummer =
            platform::leesWaarde(db, QStringLiteral("select FIRST 1 SKIP ? BRIEFNR from BRIEFNUMMERS where (GEBRUIKT = 'N' or GEBRUIKT is null) "
                                                    "and (EAB is null or EAB = ?) order by case when EAB = ? then 0 else 1 end, NUMMER"),
                                 {skip, eab, eab})
                .toString();
        if (nummer.isEmpty())
            return {QStringLiteral("0"), alsFout(QStringLiteral("A4 briefnummers zijn op. Barcode onbepaald. "))};
        return {nummer, std::nullopt};
    }
    // An empty code comes back empty without a reason, so it is no error. This test must also
    // precede huidig.back() below.
    if (huidig.isEmpty())
        return {};
    const bool cijferEind = AlfabetCijfers.contains(huidig.back());
    if (huidig.size() != 6)
        return {QString(), alsFout((cijferEind ? QStringLiteral("Ongeldige volgende barcode (FH): ") : QStringLiteral("Ongeldige barcode (FH): "))
                                + huidig)};
    // Digit-final codes count their positions 4 and 5 in digits as well.
    const auto alfabetOp = [cijferEind](int positie) -> const QString & {
        // positie counts from 0: 5 is the last character, 3 and 4 are the positions 4 and 5 named
        // above.
        if (positie == 5)
            return cijferEind ? AlfabetCijfers : AlfabetLetters23;
        return cijferEind && positie >= 3 ? AlfabetCijfers : Alfabet33;
    };
    QString code = huidig;
    // Starts as true so that the last position always steps; each further one steps only when its
    // right neighbour wrapped. Up, AB0999 becomes AB1000 and 00000Z becomes 00001A; down, 00001A
    // becomes 00000Z.
    bool carry = true;
    for (int positie = 5; positie >= 0 && carry; --positie)
        code[positie] = VolgendSymbool(code[positie], alfabetOp(positie), op, carry);
    // Still set only when all six positions wrapped, as with ZZZZZZ going up, which starts again
    // at 00000A.
    if (carry) {
        if (cijferEind)
            return {op ? QStringLiteral("000000") : QStringLiteral("999999"), std::nullopt};
        return {op ? QStringLiteral("00000A") : QStringLiteral("ZZZZZZ"), std::nullopt};
    }
    return {code, std::nullopt};
}

int Get_AantalVrijeBriefnummers(TDM &dm)
{
    // Numbers reserved for a note are not counted, though Get_VolgendeFHBarcode still hands them
    // to that note.
    return dm.Get_IntValue(QStringLiteral("select count(NUMMER) from BRIEFNUMMERS where ") + VrijBriefnummer);
}

void ControleerVBABriefnummer(const QSqlDatabase &db, platform::Dialogs &dialogs, int eab, int briefnummer)
{
    controleerEerderGebruikt(db, dialogs, eab, briefnummer, VBA);
}

void ControleerAi2Briefnummer(const QSqlDatabase &db, platform::Dialogs &dialogs, int eab, int briefnummer)
{
    controleerEerderGebruikt(db, dialogs, eab, briefnummer, Ai2);
}

void ControleerPlantionBriefnummer(const QSqlDatabase &db, platform::Dialogs &dialogs, int eab, int briefnummer)
{
    controleerEerderGebruikt(db, dialogs, eab, briefnummer, Plantion);
}

QString BriefcodeFout(const QString &code, TVeiling veiling)
{
    switch (veiling) {
    case TVeiling::Aalsmeer:
        return cijferCodeFout(code, 5);
    case TVeiling::Plantion:
        return cijferCodeFout(code, 6);
    case TVeiling::FloraHolland:
        // Looks at the length and the last character only: either case will do, and the first five
        // positions are not checked. A digit-final code such as AB1000 is refused here, although
        // Get_VolgendeFHBarcode counts such codes.
        if (code.size() == 6 && isLetter(code.back()))
            return {};
        if (code.size() == 6)
            return QStringLiteral("Ongeldige Briefcode: (%1)  . \rBriefcoden van FloraHolland moeten op de laatste positie een letter hebben.")
                .arg(code);
        return QStringLiteral("Ongeldige Briefcode: (%1)  . \rBriefcoden van FloraHolland bestaan uit %2 posities. (waarvan de laatste een letter moet zijn) ")
            .arg(code, QString::number(6));
    case TVeiling::Ai2:
    case TVeiling::Onbepaald:
        break;
    }
    return {};
}

void ControleerBriefcode(const QString &code, TVeiling veiling)
{
    // Has to come first: BriefcodeFout returns empty for these two, which would read as a valid
    // code.
    if (veiling == TVeiling::Ai2 || veiling == TVeiling::Onbepaald)
        platform::stopMetWaarschuwing(QStringLiteral("Veiling onbepaald of ongeldig bij het controleren van de briefcode. Controleer zelf de briefcode. (")
                                      + code + QStringLiteral(")"));
    if (const QString fout = BriefcodeFout(code, veiling); !fout.isEmpty())
        platform::stopMetFout(fout);
}

QString A4OnbepaaldMelding()
{
    return QStringLiteral("Veiling onbepaald => A4 printen onbepaald.");
}

std::optional<bool> A4Printen(TDM &dm, TVeiling veiling)
{
    switch (veiling) {
    case TVeiling::Aalsmeer:
        // Anything but N means A4, an empty setting included.
        return dm.instellingen().vbaA4() != QStringLiteral("N");
    case TVeiling::FloraHolland:
        return dm.instellingen().fhA4();
    case TVeiling::Plantion:
        return dm.instellingen().plantionA4() != QStringLiteral("N");
    case TVeiling::Ai2:
        return true;
    case TVeiling::Onbepaald:
        break;
    }
    return std::nullopt;
}

// B differs from N, so blank paper implies A4 for Aalsmeer and Plantion; the other auctions give
// false.
bool A4BlancoPrinten(TDM &dm, TVeiling veiling)
{
    if (veiling == TVeiling::Aalsmeer)
        return A4Printen(dm, veiling).value_or(false) && dm.instellingen().vbaA4() == QStringLiteral("B");
    if (veiling == TVeiling::Plantion)
        return A4Printen(dm, veiling).value_or(false) && dm.instellingen().plantionA4() == QStringLiteral("B");
    return false;
}

} // namespace core
