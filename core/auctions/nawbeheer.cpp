/*
 * Supports the upkeep of the grower rows: explaining what a row lacks, starting a new one,
 * dressing the list for display and rebuilding the table from the settings. The functions share
 * the cdsNAW dataset, and one list of auction names and codes supplies the names shown for stored
 * codes. A rebuild takes two calls in fixed order: the preparation fills the own grower numbers in
 * TDMAlg, and the renewal writes a row for each of them after the questions have been answered.
 */
#include "core/auctions/nawbeheer.h"

#include "core/database/dm.h"
#include "core/database/dmalg.h"
#include "core/settings/instellingen.h"
#include "platform/actions/abort.h"
#include "platform/dataset/dataset.h"
#include "platform/actions/dialogs.h"
#include "platform/database/sqlopdracht.h"
#include "platform/database/transactions.h"

#include <QSqlRecord>
#include <QStringList>

namespace core {

// Built once at the first call and returned by reference, so callers may keep using it without a
// copy.
const QList<std::pair<QString, QString>> &NAWVeilingen()
{
    static const QList<std::pair<QString, QString>> veilingen{{QStringLiteral("Aalsmeer"), QStringLiteral("01")},
                                                              {QStringLiteral("FloraHolland"), QStringLiteral("03")},
                                                              {QStringLiteral("Plantion"), QStringLiteral("06")},
                                                              {QStringLiteral("Ai2"), QStringLiteral("25")}};
    return veilingen;
}

QString NAWOnvolledig(const platform::Dataset &naw)
{
    // Trimmed first, so a number of blanks counts as missing. The number is tested before the
    // auction because the second message quotes it.
    const QString kweker = naw.trimmedText("KWEKER");
    if (kweker.isEmpty())
        return QStringLiteral("Deze NAW-gegevens hebben geen kwekernummer en kunnen zo niet op een EAB komen.\r"
                              "Vul \"Kwekernummer\" in.");
    if (naw.trimmedText("VEILINGCODE").isEmpty())
        return QStringLiteral("Kwekernummer %1 heeft geen veiling en kan zo niet op een EAB komen.\r"
                              "Kies bij \"Voor Veiling\" de veiling waaraan dit kwekernummer aanvoert.")
            .arg(kweker);
    return {};
}

QString GeenKwekernummerVoor(TDM &dm, const QString &veilingnaam)
{
    QStringList zonderVeiling;
    // A null and a blank auction code both count as no auction. Rows without a grower number are
    // left out, as the message would have nothing to name them by.
    for (const QSqlRecord &rij : platform::leesRijen(dm.sqlConn(), QStringLiteral("select KWEKER from NAW where KWEKER is not null and "
                                                                                  "coalesce(trim(VEILINGCODE), '') = '' order by NUMMER")))
        zonderVeiling << rij.value(0).toString().trimmed();
    const QString hoe = QStringLiteral("Kies in \"NAW beheer\" (Gegevensbeheer) bij \"Voor Veiling\" %1.").arg(veilingnaam);
    // Rows 123 and 456 without an auction are named as "123, 456": the grower probably has to
    // complete one of these, not add another.
    if (!zonderVeiling.isEmpty())
        return QStringLiteral("Er is geen kwekernummer voor %1: kwekernummer %2 heeft in \"NAW beheer\" geen veiling.\r")
                   .arg(veilingnaam, zonderVeiling.join(QStringLiteral(", ")))
            + hoe;
    // Here %1 stands twice in the text, and the one arg call fills both places.
    return QStringLiteral("Er is geen kwekernummer voor %1.\rVoeg in \"NAW beheer\" (Gegevensbeheer) uw kwekernummer toe en kies "
                          "bij \"Voor Veiling\" %1.")
        .arg(veilingnaam);
}

void NAWToevoegen(TDM &dm)
{
    platform::Dataset *naw = dm.cdsNAW;
    if (!naw->active())
        naw->open();
    naw->append();
}

void NAWTitels(platform::Dataset &naw)
{
    const QList<std::pair<const char *, const char *>> titels{
        {"NUMMER", "Nummer"},
        {"KWEKER", "Kwekernummer"},
        {"VEILINGCODE", "Voor Veiling"},
        {"NAAM", "Naam"},
        {"ADRES", "Adres"},
        {"PC", "Postkode"},
        {"PLAATS", "Woonplaats"},
        {"TEL1", "Telefoon1"},
        {"TEL2", "Telefoon (op brief)"},
        {"FAX", "Telefax"},
        {"EMAIL", "e-mail adres (op brief)"},
        {"KEURMSTR", "Keurmeester Code"},
        {"ADMINNR", "Administratienummer"},
        {"EAN", "EAN"},
        {"Beeldbankaccount_omschrijving", "Beeldbank Account"},
        {"FUSTVERREKENENOPNUMMER", "Fusten verrekenen op nr"},
        {"PLANTENPASPOORTNUMMER", "Plantenpaspoortnummer"},
        {"PLANTENPASPOORTLAND", "Land"},
        {"CLIENT_ID", "Client ID"},
    };
    // A column the dataset does not have is passed over, so the table of titles may name more than
    // is present.
    for (const auto &[kolom, titel] : titels)
        if (platform::Field *veld = naw.findField(QString::fromLatin1(kolom)))
            veld->setDisplayLabel(QString::fromUtf8(titel));
    if (platform::Field *veiling = naw.findField(QStringLiteral("VEILINGCODE"))) {
        // Changes the shown text and not the field: 03 shows as FloraHolland, while a code outside
        // the list shows as itself. The function captures nothing, so it can outlive this call.
        veiling->onGetText = [](const platform::Field &veld, QString &tekst) {
            const QString code = veld.asString().trimmed();
            tekst = code;
            for (const auto &[naam, veilingcode] : NAWVeilingen())
                if (veilingcode == code)
                    tekst = naam;
        };
    }
    // BEELDBANKACCOUNT is hidden while its description column has a title above, so the list shows
    // the account by its description.
    for (const char *verborgen : {"BEELDBANKACCOUNT", "CLIENT_SECRET", "API_KEY", "PC_PLAATS"})
        if (platform::Field *veld = naw.findField(QString::fromLatin1(verborgen)))
            veld->setVisible(false);
}

// Must precede NAWVernieuwen, which works from the numbers read here and does not check that there
// are some.
QString NAWResetVoorbereiden(TDM &dm, TDMAlg &alg)
{
    // The grower numbers are those of the rows themselves, also the ones added
    // since the start; without any the reset would only empty the table.
    alg.VulEigenKwekernummers();
    if (alg.EigenKwekernummers.isEmpty()) {
        platform::stopMetWaarschuwing(QStringLiteral("Er zijn nog geen kwekernummers geregistreerd. Voeg eerst met \"+\" een kweker toe "
                                                     "met zijn kwekernummer en veiling."));
    }
    return TDM::EmptyTableVraag(*dm.cdsNAW);
}

void NAWVernieuwen(TDM &dm, TDMAlg &alg, platform::Dialogs &d)
{
    platform::Dataset *naw = dm.cdsNAW;
    const Instellingen instellingen = dm.instellingen();
    const auto instelling = [&instellingen](const char *kolom) { return instellingen.waardeVan(kolom); };
    // Pairs of grower column and settings column; the names differ in places, such as PC filled
    // from POSTKODE.
    const QList<std::pair<const char *, const char *>> kolommen{
        {"NAAM", "NAAM"},         {"ADRES", "ADRES"},       {"PC", "POSTKODE"},    {"PLAATS", "WOONPLAATS"},
        {"TEL1", "TELEFOON1"},    {"TEL2", "TELEFOON2"},    {"FAX", "TELEFAX"},    {"EMAIL", "NAW_MAIL"},
        {"KEURMSTR", "KEURMSTR"}, {"ADMINNR", "ADMINNR"},   {"EAN", "EAN"},
        {"FUSTVERREKENENOPNUMMER", "FUSTVERREKENENOPNUMMER"},
    };
    // Emptying and refilling is one transaction: a grower row the database
    // refuses takes the whole reset back, so every old row stays, and the
    // refusal reaches the grower once, after the rollback.
    try {
        // Declared inside the try, so unwinding destroys it before the catch block runs, and the
        // list is read again there with the transaction already ended.
        platform::TransactionScope transactie(dm.verbinding());
        dm.ExecSQL(QStringLiteral("Delete from NAW"));
        // The delete went past the dataset, which must drop its old rows before new ones are
        // appended.
        naw->refresh();
        for (const EigenKwekernummer &nummer : alg.EigenKwekernummers) {
            naw->append();
            naw->fieldByName(QStringLiteral("KWEKER")).setValue(nummer.kwekernummer.toInt());
            naw->fieldByName(QStringLiteral("VEILINGCODE")).setValue(VeilingToNAWVeilingcode(nummer.veiling).waarde);
            // The settings values are the same for each row: two own numbers give two rows that
            // differ in number and auction but share the address.
            for (const auto &[naar, van] : kolommen)
                naw->fieldByName(QString::fromLatin1(naar)).setValue(instelling(van));
            naw->post();
        }
        // Inside the try as well, so an exception while committing is handled like a refused row.
        platform::Vastleggen(transactie, QStringLiteral("De NAW-gegevens zijn niet vernieuwd"));
    } catch (...) {
        // Pending rows are dropped before the list is read again, so it shows what is stored; the
        // rethrow hands the original reason to the caller and skips the success message.
        naw->cancelUpdates();
        dm.DatasetVerversen(naw);
        throw;
    }
    naw->refresh();
    naw->first();
    d.showMessage(QStringLiteral("De gegevens zijn vernieuwd"));
}

} // namespace core
