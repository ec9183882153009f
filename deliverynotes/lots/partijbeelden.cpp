/*
 * Maintains the photo codes attached to a lot or, when Monsterkar() holds, to the note itself, and
 * links pictures to products. Lijst, tabel, sleutel and eigenaar each choose on Monsterkar(), so
 * dataset, table, key column and key value have to stay in step. Changes are written with SQL
 * through schrijf, past the dataset, which is why each change ends with a refresh of the list. The
 * free functions below the class work on the tables BEELDEN and PRODUCT_BEELDEN: they copy a
 * picture into an account, register a typed code, and add or clear product links.
 */
#include "deliverynotes/lots/partijbeelden.h"
#include "imagebank/storage/aanvoerbriefbeelden.h"

#include "core/database/dm.h"
#include "deliverynotes/notes/dmeab.h"
#include "imagebank/images/beeldhulp.h"
#include "imagebank/photobook/fotoboek.h"
#include "platform/actions/abort.h"
#include "deliverynotes/notes/transactie.h"
#include "platform/dataset/dataset.h"
#include "platform/actions/dialogs.h"
#include "platform/system/logging.h"
#include "platform/database/sqlopdracht.h"

#include <stdexcept>

namespace deliverynotes {

using imagebank::NieuwBeeldID;

PartijBeelden::PartijBeelden(TDM_EAB &eab, int partij)
    : m_eab(eab)
    , m_partij(partij)
{
}

// Both lists are members of the note's module, so a filter or position set through this object
// holds for other users of the same list too.
platform::Dataset *PartijBeelden::Lijst() const
{
    return Monsterkar() ? m_eab.cdsMonsterkar_Beelden : m_eab.cdsPartij_Beelden;
}

namespace {

// Only the rows where PARTIJ is `partij`.
void alleenPartij(platform::Dataset &lijst, int partij)
{
    lijst.setFilter(QStringLiteral("PARTIJ=") + QString::number(partij));
    lijst.setFiltered(true);
}

// A closed or empty list gives an empty text, so callers need not check for a current row first.
QString huidigeTekst(const platform::Dataset &lijst, const char *veld)
{
    return lijst.active() && !lijst.isEmpty() ? lijst.text(veld).trimmed() : QString();
}

} // namespace

void PartijBeelden::AlleenDezePartij()
{
    alleenPartij(*Lijst(), m_partij);
}

// Filters on a lot number that Toevoegen never stores, since it refuses numbers of 0 or less.
void PartijBeelden::Niets()
{
    alleenPartij(*Lijst(), -1);
}

void PartijBeelden::Verversen()
{
    Lijst()->refresh();
}

// The connection is made to the list that applies at the time of the call, and Qt drops it when
// `ontvanger` is destroyed.
void PartijBeelden::VolgHuidige(QObject *ontvanger, const std::function<void()> &fn)
{
    QObject::connect(Lijst(), &platform::Dataset::recordChanged, ontvanger, fn);
}

bool PartijBeelden::IsLeeg() const
{
    return Lijst()->isEmpty();
}

QString PartijBeelden::HuidigeCode() const
{
    return huidigeTekst(*Lijst(), "BEELDCODE");
}

QString PartijBeelden::HuidigBestand() const
{
    return huidigeTekst(*Lijst(), "BESTAND");
}

int PartijBeelden::HuidigePlaats() const
{
    return Lijst()->recNo();
}

QString PartijBeelden::tabel() const
{
    return Monsterkar() ? QStringLiteral("EAB_MONSTERKAR_BEELDEN") : QStringLiteral("EAB_PARTIJ_BEELDEN");
}

QString PartijBeelden::sleutel() const
{
    return Monsterkar() ? QStringLiteral("EAB") : QStringLiteral("PARTIJ");
}

// The value that goes with the column named by sleutel(); every statement here binds the two
// together.
int PartijBeelden::eigenaar() const
{
    return Monsterkar() ? m_eab.HuidigeEAB() : m_partij;
}

// The single route for writes to the photo tables: the work runs in a transaction for the current
// note, inside the note version's own write call. A new change should go through here as well.
void PartijBeelden::schrijf(const std::function<void()> &werk)
{
    m_eab.versie().NotaSchrijven([&] { InEenTransactie(m_eab.sqlConn(), m_eab.HuidigeEAB(), werk); });
}

// Asks the table and not the list, so a filter on the list does not affect the answer. A null code
// and one of only spaces both count as empty.
bool PartijBeelden::HeeftLegeCodes() const
{
    return platform::leesWaarde(m_eab.sqlConn(), QStringLiteral("select count(*) from %1 where %2 = ? and trim(coalesce(BEELDCODE, '')) = ''")
                            .arg(tabel(), sleutel()),
                        {eigenaar()})
               .toInt()
           > 0;
}

void PartijBeelden::Toevoegen(const QString &code, const QString &bestand)
{
    if (code.isEmpty())
        return;
    // A code belongs to a stored lot; under an unknown number it would be lost or land on another lot.
    if (!Monsterkar()
        && (m_partij <= 0 || platform::leesWaarde(m_eab.sqlConn(), QStringLiteral("select count(*) from EAB_PARTIJEN where NUMMER = ?"), {m_partij}).toInt() == 0))
        throw std::runtime_error(QStringLiteral("Partij niet gevonden: fotocode %1 is niet toegevoegd.").arg(code).toStdString());
    // The place is worked out inside the insert itself: 1 for the first picture, 4 when the
    // highest is 3. Its question mark is why the owner is bound twice below, once for the key
    // column and once for this subquery.
    const QString volgende = QStringLiteral("(select coalesce(max(VOLGNUMMER) + 1, 1) from %1 where %2 = ?)").arg(tabel(), sleutel());
    schrijf([&] {
        // Only the lot table is given the file name; for the note's own pictures `bestand` is not
        // used.
        if (Monsterkar())
            platform::voerUit(m_eab.sqlConn(),
                              QStringLiteral("insert into EAB_MONSTERKAR_BEELDEN (EAB, VOLGNUMMER, BEELDCODE) values (?, %1, ?)").arg(volgende),
                              {eigenaar(), eigenaar(), code});
        else
            platform::voerUit(m_eab.sqlConn(),
                              QStringLiteral("insert into EAB_PARTIJ_BEELDEN (PARTIJ, VOLGNUMMER, BEELDCODE, BESTAND) values (?, %1, ?, ?)").arg(volgende),
                              {eigenaar(), eigenaar(), code, platform::tekstOfNull(bestand)});
    });
    Lijst()->refresh();
}

// Swaps the current picture with the one `richting` places away. With richting 1 on place 2, the
// rows go 2 to -1, 3 to 2, and -1 to 3.
void PartijBeelden::Verplaatsen(int richting)
{
    platform::Dataset *lijst = Lijst();
    if (lijst->isEmpty())
        return;
    const int n = lijst->fieldByName(QStringLiteral("VOLGNUMMER")).asInteger();
    const int m = n + richting;
    const int aantal = platform::leesWaarde(m_eab.sqlConn(), QStringLiteral("select count(*) from %1 where %2 = ?").arg(tabel(), sleutel()), {eigenaar()}).toInt();
    // A move past either end does nothing: from place 1 with richting -1, m is 0; from place 3 of
    // three with richting 1, m is 4.
    if (m <= 0 || m > aantal)
        return;
    // Through -1, so that no two rows share a place on the way.
    const QString zet = QStringLiteral("update %1 set VOLGNUMMER = ? where %2 = ? and VOLGNUMMER = ?").arg(tabel(), sleutel());
    schrijf([&] {
        platform::voerUit(m_eab.sqlConn(), zet, {-1, eigenaar(), n});
        platform::voerUit(m_eab.sqlConn(), zet, {n, eigenaar(), m});
        platform::voerUit(m_eab.sqlConn(), zet, {m, eigenaar(), -1});
    });
    lijst->refresh();
    // The refresh read the rows again, so the moved picture is looked up at its new place; a
    // repeated move then acts on the same picture.
    lijst->locate(sleutel() + QStringLiteral(";VOLGNUMMER"), QVariantList{eigenaar(), m});
}

void PartijBeelden::VerwijderHuidige()
{
    platform::Dataset *lijst = Lijst();
    if (lijst->isEmpty())
        return;
    // The row is identified by owner and place, not by code, because the same code may have been
    // added more than once.
    const int volgnummer = lijst->fieldByName(QStringLiteral("VOLGNUMMER")).asInteger();
    schrijf([&] {
        platform::voerUit(m_eab.sqlConn(), QStringLiteral("delete from %1 where %2 = ? and VOLGNUMMER = ?").arg(tabel(), sleutel()),
                          {eigenaar(), volgnummer});
    });
    lijst->refresh();
}

// Gives a copied picture at least 365 days from today. On 1 June 2024 an end date of 1 August
// 2024, or an invalid one, becomes 1 June 2025, while 1 January 2030 is kept.
QDate OvernameGeldigTotEnMet(const QDate &geldigTotEnMet, const QDate &vandaag)
{
    const QDate overEenJaar = vandaag.addDays(365);
    return geldigTotEnMet.isValid() && geldigTotEnMet >= overEenJaar ? geldigTotEnMet : overEenJaar;
}

// Returns the code the copy was stored under, which differs from beeld.beeldId when that code was
// taken; callers must go on with the returned one.
QString Overnemen(platform::Dialogs &dlg, core::TDM &dm, imagebank::Aanvoerbriefbeelden &beeldbank, const imagebank::BoekBeeld &beeld, int account, const QDateTime &nu)
{
    const QString bank = beeldbank.BankLetterVanAccount(account);
    // Uniqueness is tested per account: the same code under another account does not stand in the
    // way.
    const auto inAccount = [&dm, account](const QString &code) {
        return platform::leesWaarde(dm.sqlConn(), QStringLiteral("select count(*) from BEELDEN where BEELDID = ? and ACCOUNT = ?"), {code, account}).toInt() > 0;
    };
    QString code = beeld.beeldId;
    if (inAccount(code)) {
        code = NieuwBeeldID(dm.sqlConn(), beeld.productcode, nu.date());
        // The generated code is tested as well, and the action stops before anything is stored if
        // it is also taken.
        if (inAccount(code))
            platform::stopMetMelding(QStringLiteral("Deze fotocode bestaat al in deze account. Overnemen niet mogelijk"));
        dlg.showMessage(QStringLiteral("De fotocode is niet uniek. ER is een nieuwe FotoID gegenereerd: ") + code);
    }
    const QDate vandaag = nu.date();
    // Starts from a full copy, so what is not set below, such as description and product code,
    // comes from the source picture.
    imagebank::BoekBeeld overname = beeld;
    overname.beeldId = code;
    overname.tijdstempel = nu;
    overname.geldigVanaf = QDateTime(vandaag, QTime(0, 0));
    overname.geldigTotEnMet = QDateTime(OvernameGeldigTotEnMet(beeld.geldigTotEnMet.date(), vandaag), QTime(0, 0));
    overname.beeldbank = bank;
    overname.account = account;
    beeldbank.BeeldOvernemen(overname);
    return code;
}

// Works in two steps, the picture row and then its product link, each with its own error handling.
// A database error is logged and shown but not passed on, so the caller's work continues.
void BeeldcodeOpslaan(platform::Dialogs &dlg, core::TDM &dm, TDM_EAB &eab, const QString &code, const QString &omschrijving, int product, int positie)
{
    const QString beeldId = code.trimmed();
    // Gives 0 when no row has the code. It runs before the insert and again after it, so the link
    // uses the number actually found in the table.
    const auto nummerVan = [&] { return platform::leesWaarde(dm.sqlConn(), QStringLiteral("select NUMMER from BEELDEN where BEELDID = ?"), {beeldId}).toInt(); };
    int nummer = 0;
    try {
        nummer = nummerVan();
        if (nummer <= 0) {
            const int account = eab.naw().GetBeeldbankAccount();
            const QString bank = eab.beeldbank().BankLetterVanAccount(account);
            const int nieuw = dm.NextNumber(QStringLiteral("BEELDEN"));
            platform::voerUit(dm.sqlConn(), QStringLiteral("insert into BEELDEN (NUMMER, BEELDID, BESCHRIJVING, BEELDBANK, HERGEBRUIKEN, ACCOUNT) "
                                                         "values (?, ?, ?, ?, 'J', ?)"),
                            {nieuw, beeldId, QStringLiteral("Toegevoegd bij ") + omschrijving, bank, account});
            nummer = nummerVan();
        }
    } catch (const platform::ActieGestopt &) {
        throw; // already says what to do
    } catch (const std::exception &fout) {
        platform::Log::error(platform::LogChannel::ImageBank, QString::fromUtf8(fout.what()));
        dlg.error(QStringLiteral("Fout bij toevoegen van Beeldcode in tabel Beelden. U kunt wel gewoon verder werken."));
        return;
    }
    // Without a picture row there is nothing to link.
    if (nummer <= 0)
        return;
    try {
        // Only links with a place above 0 count as present; one at 0 or lower does not prevent a
        // new link.
        if (platform::leesWaarde(dm.sqlConn(), QStringLiteral("select count(*) from PRODUCT_BEELDEN where PRODUCT = ? and BEELD = ? and VOLGNR > 0"), {product, nummer})
                .toInt()
            == 0)
            platform::voerUit(dm.sqlConn(), QStringLiteral("insert into PRODUCT_BEELDEN (PRODUCT, BEELD, STANDAARD, VOLGNR) values (?, ?, 'J', ?)"),
                            {product, nummer, positie});
    } catch (const std::exception &fout) {
        platform::Log::error(platform::LogChannel::ImageBank, QString::fromUtf8(fout.what()));
        dlg.error(QStringLiteral("Fout bij koppelen van fotocode aan product. U kunt wel gewoon verder werken."));
    }
}

// Returns true only when a link was added. The new link takes the product's next place, 1 if it
// has none, and a database error is left to the caller.
bool BeeldAanProductKoppelen(core::TDM &dm, imagebank::Aanvoerbriefbeelden &beeldbank, int beeld, int product)
{
    if (beeldbank.BeeldGekoppeldAanProduct(beeld, product))
        return false;
    platform::voerUit(dm.sqlConn(), QStringLiteral("insert into PRODUCT_BEELDEN (PRODUCT, BEELD, STANDAARD, VOLGNR) values (?, ?, 'J', "
                                                 "(select coalesce(max(VOLGNR) + 1, 1) from PRODUCT_BEELDEN where PRODUCT = ?))"),
                    {product, beeld, product});
    return true;
}

// Removes links whose picture number is not in BEELDEN; if that table is empty, every link goes.
void VerweesdeProductkoppelingenOpruimen(const QSqlDatabase &db)
{
    platform::voerUit(db, QStringLiteral("delete from PRODUCT_BEELDEN where BEELD not in (select NUMMER from BEELDEN)"));
}

} // namespace deliverynotes
