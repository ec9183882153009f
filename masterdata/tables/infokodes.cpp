// Reading and importing the information-code file.
#include "masterdata/tables/infokodes.h"

#include "core/database/dm.h"
#include "core/database/sqlliteral.h"
#include "platform/database/transactions.h"
#include "platform/dataset/gewijzigdelders.h"

#include <QFile>
#include <QHash>
#include <QStringDecoder>
#include <QTextStream>

namespace masterdata {

MasterLijstInhoud InfokodeLijst(core::TDM &dm)
{
    MasterLijstInhoud lijst;
    lijst.dataset = dm.cdsInfokode;
    lijst.sorteerVeld = QStringLiteral("INFOCODE");
    lijst.kolommen = {{QStringLiteral("INFOCODE"), QStringLiteral("Informatiecode")},
                      {QStringLiteral("OMSCHRIJVI"), QStringLiteral("Omschrijving")}};
    return lijst;
}

void InfokodesVerversen(core::TDM &dm)
{
    platform::Dataset *ds = dm.cdsInfokode;
    if (ds->active())
        ds->refresh();
    else
        ds->open();
}

// Splits at the first semicolon, so later ones stay in the description. A line without a
// semicolon, or without a whole number before it, gives no result; LeesInfokodes then asks whether
// to go on.
std::optional<Infokode> LeesInfokodeRegel(const QString &regel)
{
    const qsizetype puntkomma = regel.indexOf(QLatin1Char(';'));
    if (puntkomma < 0)
        return std::nullopt;
    bool isGetal = false;
    const int code = regel.left(puntkomma).trimmed().toInt(&isGetal);
    if (!isGetal)
        return std::nullopt;
    // Skips one character after the semicolon and drops the last one of the line, the places of
    // the quotes, without checking what they are. In 12;"Tekst" the semicolon is at 2, begin is 4
    // and 10 - 1 - 4 = 5 characters remain: Tekst. For a line as short as 12; the length would be
    // negative, so it is held at 0 and the description is empty.
    const qsizetype begin = puntkomma + 2;
    return Infokode{code, regel.mid(begin, qMax<qsizetype>(0, regel.size() - 1 - begin))};
}

QStringList LeesTekstbestand(const QString &pad)
{
    QFile bestand(pad);
    // A file that cannot be opened gives the same empty list as an empty file.
    if (!bestand.open(QIODevice::ReadOnly))
        return {};
    const QByteArray inhoud = bestand.readAll();
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString tekst = utf8(inhoud);
    // Latin-1 is the fallback because every byte is valid in it. The test must come in this order:
    // UTF-8 text read as Latin-1 would give wrong letters without any error.
    if (utf8.hasError())
        tekst = QString::fromLatin1(inhoud);
    QStringList regels;
    QTextStream stroom(&tekst);
    while (!stroom.atEnd())
        regels << stroom.readLine();
    return regels;
}

namespace {

// The table as it is now: code -> description.
QHash<int, QString> huidigeInfokodes(core::TDM &dm)
{
    // A null description becomes an empty string here, so it counts as unchanged against an empty
    // description in the file.
    QHash<int, QString> huidig;
    platform::SqlOpdracht lijst(dm.sqlConn(), QStringLiteral("select INFOCODE, OMSCHRIJVI from INFOKODE"));
    auto &q = lijst.open();
    while (q.next())
        huidig.insert(q.value(0).toInt(), q.value(1).toString());
    return huidig;
}

} // namespace

InfokodeBestand LeesInfokodes(core::TDM &dm, const QStringList &regels, const std::function<bool(const QString &regel)> &doorgaan)
{
    const QHash<int, QString> huidig = huidigeInfokodes(dm);
    InfokodeBestand bestand;
    bestand.metKop = !regels.isEmpty() && regels.first() == InfokodeKopregel;
    // The heading is not counted: 100 lines with a heading make 99. Lines that cannot be read are
    // included.
    bestand.totaal = int(regels.size()) - (bestand.metKop ? 1 : 0);
    for (qsizetype i = bestand.metKop ? 1 : 0; i < regels.size(); ++i) {
        InfokodeRij rij{LeesInfokodeRegel(regels.at(i)), {}, {}};
        if (rij.infokode) {
            // The stored description is kept with the row, because ImporteerInfokodes later checks
            // that the table still holds it.
            const auto oud = huidig.constFind(rij.infokode->code);
            if (oud != huidig.cend())
                rij.opgeslagen = *oud;
            if (oud == huidig.cend()) {
                rij.status = InfokodeNieuw;
                ++bestand.nieuw;
            } else if (*oud != rij.infokode->omschrijving) {
                // The old description is appended to the status, so a changed row cannot be
                // recognised by comparing its status with InfokodeGewijzigd alone.
                rij.status = InfokodeGewijzigd + *oud;
                ++bestand.gewijzigd;
            } else {
                rij.status = InfokodeOngewijzigd;
            }
        }
        // The row is added before the question is asked, so an unreadable line is in the list even
        // when the user stops there. After a stop the list can be shorter than totaal.
        bestand.rijen << rij;
        if (!rij.infokode && !doorgaan(regels.at(i)))
            break;
    }
    return bestand;
}

QStringList ImporteerInfokodes(core::TDM &dm, const QList<InfokodeRij> &rijen, InfokodeImport wijze)
{
    platform::Dataset *infokodes = dm.cdsInfokode;
    const auto openEnVerversen = [infokodes] {
        if (infokodes->active())
            infokodes->refresh();
        else
            infokodes->open();
    };
    QStringList uitgevoerd;
    try {
        platform::TransactionScope transactie(dm.verbinding());
        // Emptying the table belongs to the same transaction as filling it, so the old codes are
        // gone for good only when the new ones are stored too.
        if (wijze == InfokodeImport::Vervangen) {
            infokodes->close();
            dm.ExecSQL(QStringLiteral("delete from INFOKODE"));
        }
        // Without a matching clause Firebird goes by the primary key, so when replacing, a code
        // that occurs twice in the file does not fail: the later line wins.
        platform::SqlOpdracht opslaan(dm.sqlConn(), QStringLiteral("UPDATE OR INSERT INTO INFOKODE VALUES (?, ?)"));
        // Updating takes each code over only from what the comparison showed:
        // a code another workstation changed or added since is refused.
        platform::SqlOpdracht bijwerken(dm.sqlConn(), QStringLiteral("update INFOKODE set OMSCHRIJVI = ? where INFOCODE = ? "
                                                                     "and OMSCHRIJVI is not distinct from ?"));
        platform::SqlOpdracht toevoegen(dm.sqlConn(), QStringLiteral("insert into INFOKODE (INFOCODE, OMSCHRIJVI) select ?, ? from RDB$DATABASE "
                                                                     "where not exists (select 1 from INFOKODE where INFOCODE = ?)"));
        for (const InfokodeRij &rij : rijen) {
            // Unchanged rows may be skipped only when updating. When replacing, the table has just
            // been emptied and they have to be written again.
            if (!rij.infokode || (wijze == InfokodeImport::Bijwerken && rij.status == InfokodeOngewijzigd))
                continue;
            const int code = rij.infokode->code;
            const QVariant omschrijving = platform::tekstOfNull(rij.infokode->omschrijving);
            // A count of 0 means the statement's condition no longer held: the stored description
            // is not the one compared, or a code taken for new already exists. A new code that
            // occurs twice in the file also ends here, since the first insert makes the second
            // find it.
            if (wijze == InfokodeImport::Vervangen)
                opslaan.voerUit({code, omschrijving});
            else if ((rij.opgeslagen ? bijwerken.voerUit({omschrijving, code, platform::tekstOfNull(*rij.opgeslagen)})
                                     : toevoegen.voerUit({code, omschrijving, code}))
                     == 0)
                platform::weigerRijGewijzigdElders(dm.sqlConn(), QStringLiteral("INFOKODE"), {{QStringLiteral("INFOCODE"), code}},
                                                   {{QStringLiteral("OMSCHRIJVI"), rij.opgeslagen ? QVariant(*rij.opgeslagen) : QVariant(), omschrijving}},
                                                   false);
            // The window's log shows each row as the statement that stored it.
            uitgevoerd << QStringLiteral("UPDATE OR INSERT INTO INFOKODE VALUES (%1,%2)")
                              .arg(core::IntToSQL(rij.infokode->code), core::StrToSQL(rij.infokode->omschrijving));
        }
        platform::Vastleggen(transactie);
    } catch (...) {
        // The transaction object has already been destroyed here, so the dataset is read outside
        // it. Opening is needed after a failure too, because replacing closed the dataset; the
        // error then goes on to the caller.
        openEnVerversen();
        throw;
    }
    openEnVerversen();
    return uitgevoerd;
}

} // namespace masterdata
