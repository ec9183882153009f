// Reading and storing an acknowledgement (APERAK) interchange: one block per
// message with its error lines, each stored in APERAK and APERAK_FOUTREGELS
// and linked to the delivery note it answers, whose APERAK_STATUS it sets.
#include "core/dm.h"
#include "masterdata/dmvbn.h"
#include "deliverynotes/aperakkoppeling.h"
#include "platform/sqlopdracht.h"
#include "messaging/edibericht.h"
#include "messaging/edidatum.h"
#include "messaging/edielementen.h"
#include "platform/abort.h"
#include "platform/dialogs.h"
#include "platform/logging.h"

#include <QSet>

namespace messaging {

namespace {

// Without the code-list module there is no description to find; the caller chooses with
// `waardeAlsOnbekend` whether the bare code or an empty text takes its place.
QString dataelement(int code, const QString &waarde, bool waardeAlsOnbekend)
{
    if (!masterdata::DM_VBN)
        return waardeAlsOnbekend ? waarde : QString();
    return masterdata::DM_VBN->GetDataelementOmschrijving(code, waarde, waardeAlsOnbekend);
}

// The day of a date as stored with an acknowledgement; a missing date (or the
// zero day) is stored as NULL, as every date of the program is.
QVariant dag(const QDateTime &datum)
{
    if (!datum.isValid() || datum.date() == QDate(1899, 12, 30))
        return QVariant(QMetaType(QMetaType::QDateTime));
    // The time of day is dropped: 14:35 is stored as midnight of the same day.
    return QDateTime(datum.date(), QTime(0, 0));
}

bool begint(const QString &regel, const char *tekst)
{
    return regel.startsWith(QLatin1StringView(tekst));
}

// What the user is told when a row of an acknowledgement cannot be stored:
// the kind of row and the severity decide the words.
void meldOpslagfout(bool foutregel, int ernst, const QString &aanvulling)
{
    const QString bewaren = foutregel ? QStringLiteral("Fout bij het bewaren van Foutregel")
                                      : QStringLiteral("Fout bij het bewaren van de APERAK gegevens");
    const QString meldingen = QStringLiteral("De volgende meldingen zijn gevonden in de APERAK : \n");
    QString tekst;
    switch (ernst) {
    case 0:
        tekst = (foutregel ? QStringLiteral("Fout bij het bewaren van Foutregel(APERAK).\n")
                           : QStringLiteral("Fout bij het bewaren van Bevestigingsbericht (APERAK).\n"))
            + QStringLiteral("Uw EAB is hoogstwaarschijnlijk goed ontvangen. Neem contact op met uw leverancier "
                             "indie deze melding zich vaker voordoet.\n");
        break;
    case 1:
        tekst = bewaren + QStringLiteral(".\nEr zijn waarschuwingen gecontateerd in de EAB, maar deze zijn niet fataal.\n")
            + meldingen;
        break;
    case 2:
        tekst = bewaren + QStringLiteral(".\nEr zijn fouten gecontateerd in de EAB, maar deze zijn niet fataal.\n")
            + meldingen;
        break;
    case 3:
        tekst = bewaren + QStringLiteral(".\nEr zijn echter (fatale) fouten geconstateerd in een EAB.\n") + meldingen;
        break;
    // A severity outside 0 to 3 shows nothing. AperakOpslaan raises a block's severity to at least
    // 0 first, but passes an error line's type as it was read.
    default:
        return;
    }
    tekst += aanvulling;
    if (ernst <= 1)
        platform::dialogs().showMessage(tekst);
    else if (ernst == 2)
        platform::dialogs().warning(tekst);
    else
        platform::dialogs().error(tekst);
}

} // namespace

// Walks the lines once with the shared cursor and fills m_aperakBlokken, which AperakOpslaan
// stores afterwards. Most tests are independent ifs on the same line, not an else chain, and the
// cursor moves on at the bottom of the loop. A branch that has already moved it past its own lines
// must `continue`, or a line would be missed.
void TEDIBericht::LeesAperakBericht()
{
    QString documentId; // runs on from one message to the next
    GaNaarRegel(0);
    while (!m_einde) {
        const QString regel = HuidigeRegel();
        try {
            if (begint(regel, "UNA")) {
                VolgendeRegel();
                continue;
            }
            if (begint(regel, "UNB")) {
                // The interchange's own id holds until an RFF line below replaces it.
                documentId = ElementNaMasker(regel, u"+++++", u'+');
                VolgendeRegel();
                continue;
            }
            if (begint(regel, "UNH")) {
                // Opens the block that the following lines fill, up to the next UNH. m_referentie
                // is one value for the whole file, so the last message's stays.
                m_aperakBlokken.emplace_back();
                m_referentie = ElementVanafPositie(regel, 5, u'+');
            }
            // Lines before the first UNH have no block to go into and are passed over.
            if (!m_aperakBlokken.empty()) {
                TAperakBLok &blok = m_aperakBlokken.back();
                // Repeated on every line, so a message without a deciding RFF takes the id left by
                // the message before it.
                blok.DOCUMENT_ID = documentId;
                if (begint(regel, "BGM")) {
                    blok.BERICHTTYPE = ElementNaMasker(regel, u"+", u':');
                    blok.BRON_DOCUMENT_ID = ElementNaMasker(regel, u"++", QChar(0));
                    // Starting value only: 962 gives 0 and any other type 1. LeesFoutgroep
                    // replaces it with the type of the error lines.
                    blok.AperakStatus = blok.BERICHTTYPE == QStringLiteral("962") ? 0 : 1;
                }
                if (regel.contains(QStringLiteral("DTM+137:")))
                    blok.DATUM = Lees_DTM(regel);
                if (begint(regel, "DOC"))
                    blok.BRON_DOCUMENTTYPE = ElementNaMasker(regel, u"+", u':');
                // Each RFF line overwrites PARTIJ, so the last one in the message counts. The
                // order of the tests matters: ACL and CO leave the document id alone, POR builds
                // it with a fixed prefix, and the last branch takes any other qualifier as prefix.
                // For POR with 4711 the id becomes "ORDERRESPONS4711".
                if (regel.contains(QStringLiteral("RFF+"))) {
                    blok.BRON_BERICHTTYPE = ElementNaMasker(regel, u"+", u':');
                    if (regel.contains(QStringLiteral("RFF+ACL"))) {
                        blok.PARTIJ = ElementNaMasker(regel, u"+:", u'\'');
                    } else if (regel.contains(QStringLiteral("RFF+POR"))) {
                        blok.PARTIJ = ElementNaMasker(regel, u"+:", u':');
                        documentId = QStringLiteral("ORDERRESPONS") + blok.PARTIJ;
                        blok.DOCUMENT_ID = documentId;
                    } else if (regel.contains(QStringLiteral("RFF+CO"))) {
                        blok.PARTIJ = ElementNaMasker(regel, u"+:", u':');
                    } else {
                        blok.PARTIJ = ElementNaMasker(regel, u"+:", u':');
                        documentId = blok.BRON_BERICHTTYPE + blok.PARTIJ;
                        blok.DOCUMENT_ID = documentId;
                    }
                    // The date of the reference is taken only from the line directly after it. The
                    // cursor moves onto that line, so the step at the bottom of the loop goes past
                    // it; `regel` still holds the RFF line for the tests below.
                    if (begint(VolgendeRegelVooruitkijken(), "DTM+171")) {
                        VolgendeRegel();
                        blok.BRON_DATUM = Lees_DTM(HuidigeRegel());
                    }
                }
                if (regel.contains(QStringLiteral("NAD+")) && begint(regel, "NAD+MF+"))
                    blok.KWEKERNUMMER = GetalNaMasker(regel, u"++", 0);
                // Needs the BGM line to have been read, as that sets the type. In a message of
                // another type the ERC lines are passed over.
                if (begint(regel, "ERC") && blok.BERICHTTYPE == QStringLiteral("963")) {
                    LeesFoutgroep(blok);
                    continue; // the cursor stands on the first line after the groups
                }
            }
        } catch (const EdiConversieFout &) {
            // Reports the line under the cursor, which can be further on than `regel` when an
            // error group or a DTM+171 line was being read. What the block already holds stays,
            // and the step below moves past the bad line, so it cannot be read again endlessly.
            meld(OnFouteRegel, HuidigeRegel());
        }
        VolgendeRegel();
    }
}

// Expects the cursor on an ERC line and reads on while lines hold ERC, FTX or RFF, so several
// error groups in a row are taken in one call. It leaves the cursor on the first other line, or at
// the end of the file.
void TEDIBericht::LeesFoutgroep(TAperakBLok &blok)
{
    // These four outlive one pass of the loop, because the FTX lines after an ERC make rows with
    // that ERC's code and references.
    QString code;
    QString omschrijving;
    QString partijRef1;
    QString partijRef2;
    const auto geldt = [&](const QString &regel) {
        return regel.contains(QStringLiteral("ERC+")) || regel.contains(QStringLiteral("FTX+"))
            || regel.contains(QStringLiteral("RFF+"));
    };
    // Severity only goes up, and the status follows it: from -1, the types 1, 3 and 2 leave both
    // at 3.
    const auto verhoog = [&](int fouttype) {
        if (fouttype > blok.Ernst) {
            blok.Ernst = fouttype;
            blok.AperakStatus = fouttype;
        }
    };
    while (!m_einde && geldt(HuidigeRegel())) {
        const QString regel = HuidigeRegel();
        if (begint(regel, "ERC")) {
            code = ElementNaMasker(regel, u"+", u':');
            // Only a code marked "FE" is looked up for a description; for others it stays empty.
            omschrijving = ElementNaMasker(regel, u"+::", QChar(0)) == QStringLiteral("FE")
                ? dataelement(9321, code, false)
                : QString();
            partijRef1.clear();
            partijRef2.clear();
            QString referenties;
            // Looks ahead with its own index and leaves the cursor where it is. The RFF lines come
            // after the FTX lines, yet the rows made from those FTX lines already need the party
            // references. The main loop later passes the same RFF lines without using them.
            qsizetype j = m_cursor + 1;
            while (j < m_regels.size() && begint(m_regels[j], "FTX"))
                ++j;
            for (; j < m_regels.size() && begint(m_regels[j], "RFF"); ++j) {
                const QString rff = m_regels[j];
                // ACL references go into the two party fields, where a second one replaces the
                // first; all others are gathered as text, one per line.
                if (begint(rff, "RFF+ACL")) {
                    partijRef1 = ElementNaMasker(rff, u"+:", u':');
                    partijRef2 = ElementNaMasker(rff, u"+::", u':');
                } else {
                    referenties += QStringLiteral("%1 : %2 \n")
                                       .arg(dataelement(1153, ElementNaMasker(rff, u"+", u':'), true),
                                            ElementNaMasker(rff, u"+:", QChar(0)));
                }
            }
            // The type stays 0 when no FTX+AAO line follows, and the block's severity is then not
            // raised by this row.
            blok.Foutregels.push_back({0, code, omschrijving, partijRef1, partijRef2, referenties});
        } else if (begint(regel, "FTX+AAO") && !blok.Foutregels.empty()) {
            TFoutenInformatie &foutregel = blok.Foutregels.back();
            foutregel.FOUTTYPE = GetalNaMasker(regel, u"++", -1);
            foutregel.TEKST = ElementNaMasker(regel, u"++++", u'\'');
            verhoog(foutregel.FOUTTYPE);
            // Each further FTX+AAO line directly below becomes a row of its own, so an ERC with
            // three of them gives three rows with the same code. The gathered references stay with
            // the first row only. The push_back may move the rows, so `foutregel` must not be used
            // from here on.
            while (begint(VolgendeRegelVooruitkijken(), "FTX+AAO")) {
                VolgendeRegel();
                const QString volgende = HuidigeRegel();
                const int fouttype = GetalNaMasker(volgende, u"++", -1);
                blok.Foutregels.push_back(
                    {fouttype, code, omschrijving + u' ' + ElementNaMasker(volgende, u"++++", u'\'').trimmed(),
                     partijRef1, partijRef2, QString()});
                verhoog(fouttype);
            }
        }
        VolgendeRegel();
    }
}

// True only when every block and error line was stored; false also when there was nothing to
// store. A failure while inserting does not stop the rest, and no transaction is opened here, so
// after false some of the rows can be in the tables.
bool TEDIBericht::AperakOpslaan()
{
    if (m_aperakBlokken.empty())
        return false;
    core::TDM &dm = *core::DM;

    // Reading a file again replaces its acknowledgements with their error lines.
    QSet<QString> documenten;
    // Several messages can share one document id. The set clears each id once, and all of them
    // before the first insert; deleting per block would remove a block stored a moment earlier
    // under the same id.
    for (const TAperakBLok &blok : m_aperakBlokken)
        documenten.insert(blok.DOCUMENT_ID);
    try {
        for (const QString &document : documenten) {
            // The error lines go first, since they are found through the APERAK rows that the next
            // statement deletes.
            platform::voerUit(QStringLiteral("delete from APERAK_FOUTREGELS where APERAK in "
                                   "(select NUMMER from APERAK where Document_ID = ?)"),
                    {document});
            platform::voerUit(QStringLiteral("delete from aperak where Document_ID = ?"), {document});
        }
    } catch (const std::exception &) {
        return false;
    }

    bool alles = true;
    for (const TAperakBLok &blok : m_aperakBlokken) {
        // 0 or less means no delivery note was found: the acknowledgement is still stored, with
        // EAB null, and no status is set.
        const int eab = deliverynotes::EABVanAperak(blok.BRON_DOCUMENT_ID, blok.PARTIJ);
        // Declared outside the try because the error lines below refer to it.
        int nummer = 0;
        try {
            nummer = dm.NextNumber(QStringLiteral("APERAK"));
            platform::voerUit(QStringLiteral("insert into APERAK (NUMMER, DOCUMENT_ID, DATUM, BERICHTTYPE, KWEKERNUMMER, "
                                   "BRON_DOCUMENT_ID, BRON_DATUM, BRON_BERICHTTYPE, BRON_DOCUMENTTYPE, PARTIJ, "
                                   "PARTIJ_VOLGLETTER, EAB, MAIL_ID, TEKST, BESTAND) "
                                   "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {nummer, platform::tekstOfNull(blok.DOCUMENT_ID), dag(blok.DATUM), platform::tekstOfNull(blok.BERICHTTYPE), blok.KWEKERNUMMER,
                     platform::tekstOfNull(blok.BRON_DOCUMENT_ID), dag(blok.BRON_DATUM), platform::tekstOfNull(blok.BRON_BERICHTTYPE),
                     platform::tekstOfNull(blok.BRON_DOCUMENTTYPE), platform::tekstOfNull(blok.PARTIJ), platform::tekstOfNull(blok.PARTIJ_VOLGLETTER),
                     eab > 0 ? QVariant(eab) : QVariant(QMetaType(QMetaType::Int)), platform::tekstOfNull(m_mailId), platform::tekstOfNull(blok.TEKST),
                     platform::tekstOfNull(m_archiefBestand)});
            if (eab > 0)
                platform::voerUit(QStringLiteral("update EAB set APERAK_STATUS = ? where EAB.NUMMER = ?"), {blok.AperakStatus, eab});
        } catch (const std::exception &) {
            // A confirmation without error lines (severity -1) is told as information too.
            meldOpslagfout(false, std::max(blok.Ernst, 0), blok.TEKST);
            alles = false;
            // The error lines of this block are left out, as the number they would refer to may
            // have no row; the next block is still tried.
            continue;
        }
        int volgnummer = 0;
        for (const TFoutenInformatie &fout : blok.Foutregels) {
            try {
                // The sequence number goes up before the statement runs, so a refused line leaves
                // a gap: if the second of three fails, 1 and 3 are stored.
                platform::voerUit(QStringLiteral("insert into APERAK_FOUTREGELS (APERAK, VOLGNUMMER, FOUTCODE, FOUTTYPE, TEKST, "
                                       "PARTIJREF, REFERENTIES) values (?, ?, ?, ?, ?, ?, ?)"),
                        {nummer, ++volgnummer, platform::tekstOfNull(fout.FOUTCODE), fout.FOUTTYPE, platform::tekstOfNull(fout.TEKST),
                         platform::tekstOfNull(fout.PartijRef1 + fout.PartijRef2), platform::tekstOfNull(fout.REFERENTIES)});
            } catch (const std::exception &) {
                // For a type outside 0 to 3 no message appears, and only the false result tells of
                // the failure.
                meldOpslagfout(true, fout.FOUTTYPE,
                               QStringLiteral("Foutcode : ") + fout.FOUTCODE + QStringLiteral("\nOmschrijving: ")
                                   + fout.TEKST);
                alles = false;
            }
        }
    }
    return alles;
}

} // namespace messaging
