/*
 * Turns the text typed in a lot's photo column into rows of EAB_PARTIJ_BEELDEN, and builds that
 * text again from the rows. Both column builders run a query with the same leading fields and
 * leave the rest to kolommen, which groups the codes by lot, warns about long ones and collects
 * validity questions. The answer to a question comes back through NietVerlengen or Verlengen. The
 * set m_gezien lives as long as the object and keeps a rebuilt column from repeating its messages.
 */
#include "deliverynotes/lots/partijfotocodes.h"

#include "core/database/dm.h"
#include "core/settings/instellingen.h"
#include "deliverynotes/editor/aanvoerbrief.h"
#include "deliverynotes/notes/dmeab.h"
#include "platform/database/sqlopdracht.h"
#include "deliverynotes/notes/transactie.h"
#include "imagebank/storage/aanvoerbriefbeelden.h"
#include "platform/actions/abort.h"
#include "platform/actions/dialogs.h"
#include "platform/system/logging.h"

#include <QSqlRecord>

namespace deliverynotes {

QHash<int, QString> Fotokolommen::teksten() const
{
    // Codes A1 and B2 become "A1,B2,". Because of the closing comma, a code typed at the end
    // leaves the old text whole, which Ingevoerd takes as an addition.
    QHash<int, QString> uit;
    for (auto lot = codes.cbegin(); lot != codes.cend(); ++lot) {
        // The entry is made before the codes are walked, so a lot whose list has become empty
        // still yields an empty text that can replace its former one.
        QString &tekst = uit[lot.key()];
        for (const QString &code : lot.value())
            tekst += code + QLatin1Char(',');
    }
    return uit;
}

PartijFotocodes::PartijFotocodes(core::TDM &dm, Aanvoerbrief &brief, std::function<QDate()> vandaag)
    : m_dm(dm)
    , m_brief(brief)
    , m_vandaag(std::move(vandaag))
{
}

int PartijFotocodes::partijNummerOp(int rij) const
{
    platform::Dataset *partijen = m_brief.module().cdsPartijen;
    // A row outside the view gives 0, just like a row whose NUMMER is still empty, so callers need
    // only test for a number above 0.
    return rij >= 0 && rij < partijen->viewRowCount() ? partijen->valueAt(rij, partijen->fieldByName(QStringLiteral("NUMMER")).index()).toInt()
                                                      : 0;
}

bool PartijFotocodes::OpslaanNodig(int rij) const
{
    // The state belongs to the whole lot set: an edit in progress asks for saving whichever row is
    // passed.
    return m_brief.module().cdsPartijen->state() != platform::DatasetState::Browse || partijNummerOp(rij) <= 0;
}

int PartijFotocodes::PartijOpRij(int rij, const QString &melding)
{
    const int partij = partijNummerOp(rij);
    // The code below counts on this call not returning; otherwise a lot number of 0 would be
    // handed on.
    if (partij <= 0)
        platform::stopMetWaarschuwing(melding.arg(rij + 1));
    m_brief.module().cdsPartijen->gotoViewRow(rij);
    return partij;
}

// From "A1,B2," to "A1,B2,c3" only C3 is added, since the other two are found present. From
// "A1,B2," to "B2," the old text is gone, so all codes are deleted and B2 is stored again as
// number 1. Clearing the cell deletes every code.
void PartijFotocodes::Ingevoerd(int rij, const QString &oud, const QString &nieuw)
{
    if (oud == nieuw)
        return;
    // A text that no longer holds the old one replaces the lot's codes.
    const int vooraf = partijNummerOp(rij);
    const bool vervangen = !oud.isEmpty() && !nieuw.contains(oud) && vooraf > 0;
    QStringList codes;
    for (const QString &deel : nieuw.split(QLatin1Char(','))) {
        if (const QString code = deel.trimmed().toUpper(); !code.isEmpty())
            codes << code;
    }
    // Without codes there is nothing to insert, so a row without a stored lot gives no warning
    // then. With codes the action stops here, before the transaction has begun.
    const int partij = codes.isEmpty() ? vooraf : PartijOpRij(rij, QStringLiteral("Partij niet gevonden: %1"));
    // All or nothing: a code the database refuses leaves the lot's codes as they were.
    InEenTransactie(m_dm.sqlConn(), m_brief.module().HuidigeEAB(), [&] {
        if (vervangen)
            platform::voerUit(m_dm.sqlConn(), QStringLiteral("delete from EAB_PARTIJ_BEELDEN where PARTIJ = ?"), {vooraf});
        // The count also sees rows inserted earlier in this loop, so a code typed twice is stored
        // once. Typed codes are in capitals already; upper() matches stored ones that are not.
        for (const QString &code : std::as_const(codes)) {
            if (platform::leesWaarde(m_dm.sqlConn(), QStringLiteral("select count(*) from EAB_PARTIJ_BEELDEN where PARTIJ = ? and upper(BEELDCODE) = ?"), {partij, code})
                    .toInt()
                > 0)
                continue;
            // A lot without photos starts at 1, and one whose highest number is 3 continues with
            // 4. After a replacement the first typed code therefore becomes the main photo.
            platform::voerUit(m_dm.sqlConn(), QStringLiteral("insert into EAB_PARTIJ_BEELDEN (PARTIJ, VOLGNUMMER, BEELDCODE) values (?, (select "
                                                           "coalesce(max(VOLGNUMMER) + 1, 1) from EAB_PARTIJ_BEELDEN where PARTIJ = ?), ?)"),
                            {partij, partij, code});
        }
    });
    if (m_brief.module().cdsPartij_Beelden->active())
        m_brief.module().cdsPartij_Beelden->refresh();
}

// The photos of the lots `fotos` holds (lot, sequence, code and the end of
// a reusable picture's validity), in that order; every stored lot of the
// note reads them in one statement.
static const QString kFotoKolommen =
    QStringLiteral("select B.PARTIJ, B.BEELDCODE, (select first 1 V.GELDIG_TOTENMET from BEELDEN V where V.BEELDID = B.BEELDCODE and "
                   "V.HERGEBRUIKEN = 'J' and V.GELDIG_TOTENMET is not null) from EAB_PARTIJ_BEELDEN B ");

Fotokolommen PartijFotocodes::KolomOpbouwen(platform::Dialogs &dlg, int partij)
{
    // kolommen reads the fields by position (lot, code, validity end), so the order in
    // kFotoKolommen must stay as it is.
    return kolommen(dlg, platform::leesRijen(m_dm.sqlConn(), kFotoKolommen + QStringLiteral("where B.PARTIJ = ? order by B.VOLGNUMMER"), {partij}));
}

Fotokolommen PartijFotocodes::KolommenOpbouwen(platform::Dialogs &dlg, int eab)
{
    // Lots without photos return no rows and so have no entry in the result.
    return kolommen(dlg, platform::leesRijen(m_dm.sqlConn(),
                                             kFotoKolommen + QStringLiteral("join EAB_PARTIJEN L on L.NUMMER = B.PARTIJ where L.EAB = ? "
                                                                            "order by B.PARTIJ, B.VOLGNUMMER"),
                                             {eab}));
}

Fotokolommen PartijFotocodes::kolommen(platform::Dialogs &dlg, const std::vector<QSqlRecord> &fotos)
{
    const QString eigenEAN = m_dm.instellingen().ean().trimmed();
    Fotokolommen uit;
    for (const QSqlRecord &foto : fotos) {
        const int partij = foto.value(0).toInt();
        const QString code = foto.value(1).toString().trimmed();
        // The code joins the column before any check, so one that is too long is still shown.
        uit.codes[partij] << code;
        // The column is built at every refresh: each photo of a lot is told
        // about and asked for once while the editor is open.
        const bool nieuw = !m_gezien.contains({partij, code});
        // Marked as seen in a read-only note too, although no question is put there.
        m_gezien.insert({partij, code});
        if (nieuw && code.size() > MaxFotocodeLengte) {
            // An empty own number has to be excluded first, because every code contains the empty
            // text.
            dlg.warning(
                !eigenEAN.isEmpty() && code.contains(eigenEAN)
                    ? QStringLiteral("Te lange Fotocode! Maximaal 13 posities toegestaan. (Voer de foto-codes in ZONDER uw eigen EAN-nummer!)")
                    : QStringLiteral("Te lange Fotocode! Maximaal 13 posities toegestaan."));
        }
        if (!nieuw || m_brief.AlleenInzien())
            continue;
        if (std::optional<Geldigheidsvraag> vraag = geldigheidsvraag(partij, code, foto.value(2)))
            uit.vragen.push_back(std::move(*vraag));
    }
    return uit;
}

// Only a reusable picture of the photo book that stops being valid within
// five days is asked about.
std::optional<Geldigheidsvraag> PartijFotocodes::geldigheidsvraag(int partij, const QString &code, const QVariant &tot) const
{
    const QDate vandaag = m_vandaag();
    // With today at 1 March, an end on 5 March is four days off and is asked about; 6 March is
    // not. An end already past gives a negative count and is asked about too. A null end means
    // that the query found no reusable picture with an end date.
    if (!tot.isValid() || tot.isNull() || vandaag.daysTo(tot.toDate()) >= 5)
        return std::nullopt;
    return Geldigheidsvraag{partij, code, tot.toDate(), vandaag,
                            QStringLiteral("Let op! Foto %1 is binnenkort niet meer geldig. (Geldig t/m %2)")
                                    .arg(code, tot.toDate().toString(QStringLiteral("dd-MM-yyyy")))
                                + QStringLiteral("\r") + QStringLiteral("Wilt u de geldigheidsdatum van deze foto verlengen? ")};
}

void PartijFotocodes::NietVerlengen(platform::Dialogs &dlg, Fotokolommen &kolommen, const Geldigheidsvraag &vraag)
{
    platform::voerUit(m_dm.sqlConn(), QStringLiteral("delete from EAB_PARTIJ_BEELDEN where PARTIJ = ? and BEELDCODE = ?"), {vraag.partij, vraag.code});
    // The caller's column is adjusted along with the table, so teksten() gives the shorter text
    // without another read.
    kolommen.codes[vraag.partij].removeOne(vraag.code);
    dlg.showMessage(QStringLiteral("Foto ID is NIET toegevoegd aan partijregel"));
    if (m_brief.module().cdsPartij_Beelden->active())
        m_brief.module().cdsPartij_Beelden->refresh();
}

void PartijFotocodes::Verlengen(platform::Dialogs &dlg, const Geldigheidsvraag &vraag, const QDate &nieuw)
{
    // A cancelled date arrives as an invalid one. With an end of 10 May, 10 May itself is turned
    // down and 11 May is the first date accepted.
    if (!nieuw.isValid() || nieuw <= vraag.tot) {
        dlg.showMessage(QStringLiteral("Datum is niet aangepast."));
        return;
    }
    // A returned text is the reason for refusal; no value means the image bank accepted the date.
    if (const std::optional<QString> melding =
            m_brief.module().beeldbank().GeldigheidVerlengen(vraag.code, m_brief.module().naw().GetBeeldbankAccount(), QDateTime(nieuw, QTime(0, 0)), dlg)) {
        platform::Log::warning(platform::LogChannel::DeliveryNote, QStringLiteral("Geldigheid van foto %1 niet aangepast: %2").arg(vraag.code, *melding));
        dlg.warning(*melding);
        return;
    }
    // Written only after the bank has agreed, so the local end date never runs ahead of it through
    // this method. The next column build reads the new date from here.
    platform::voerUit(m_dm.sqlConn(), QStringLiteral("update BEELDEN set GELDIG_TOTENMET = ? where BEELDID = ?"), {QDateTime(nieuw, QTime(0, 0)), vraag.code});
    dlg.showMessage(QStringLiteral("Datum is aangepast."));
}

} // namespace deliverynotes
