/*
 * Runs one read-only query for the pictures of a product code and hands out the current row as a
 * BoekBeeld value. Openen comes first; NaarEerste and Zoek then move the current row, and Huidig
 * reads whichever row that is. The same dataset object serves every product code, so a watcher
 * connected through VolgHuidig stays connected when another code is opened.
 */
#include "imagebank/storage/aanvoerbriefbeelden.h"

#include "platform/dataset/dataset.h"
#include "platform/dataset/field.h"

#include <QObject>

namespace imagebank {

ProductcodeBeelden::ProductcodeBeelden(const QString &verbinding)
    : m_lijst(std::make_unique<platform::Dataset>(QStringLiteral("cdsProductcodeBeelden")))
{
    m_lijst->setConnectionName(verbinding);
    m_lijst->setReadOnly(true);
}

ProductcodeBeelden::~ProductcodeBeelden() = default;

void ProductcodeBeelden::Openen(const QString &productcode)
{
    // Closed first, so the new parameter takes effect in a fresh result instead of the rows of the
    // previous product code.
    m_lijst->close();
    // A picture without an end date counts as still valid. The account's description comes from a
    // subselect, so a picture whose account is missing stays in the list with a null description.
    // The latest start date comes first.
    m_lijst->setCommandText(QStringLiteral(
        "select B.*, (select OMSCHRIJVING from BEELDBANK_ACCOUNTS A where A.NUMMER = B.ACCOUNT) as ACCOUNTOMSCHRIJVING from BEELDEN B "
        "where B.PRODUCTCODE = :PRODUCTCODE and B.PRODUCTCODE <> '' and (B.GELDIG_TOTENMET is null or cast(B.GELDIG_TOTENMET as date) > current_date) "
        "order by B.GELDIG_VANAF desc"));
    m_lijst->setParam(QStringLiteral("PRODUCTCODE"), productcode);
    m_lijst->open();
}

int ProductcodeBeelden::Aantal() const
{
    return m_lijst->active() ? m_lijst->recordCount() : 0;
}

BoekBeeld ProductcodeBeelden::Huidig() const
{
    const platform::Dataset &ds = *m_lijst;
    if (!ds.active() || ds.isEmpty())
        return {};
    // The members set to {} are not filled from the query result; a caller must not read them as
    // the picture's real values.
    return {.nummer = ds.integer("NUMMER"),
            .beeldId = ds.text("BEELDID").trimmed(),
            .beschrijving = ds.text("BESCHRIJVING"),
            .productcode = ds.text("PRODUCTCODE"),
            .soort = ds.text("SOORT"),
            .hergebruiken = ds.text("HERGEBRUIKEN"),
            .bestand = ds.text("BESTAND"),
            .fotoType = ds.integer("FOTOTYPE"),
            .tijdstempel = {},
            .geldigVanaf = {},
            .geldigTotEnMet = ds.fieldByName(QStringLiteral("GELDIG_TOTENMET")).value().toDateTime(),
            .beeldbank = {},
            .account = ds.integer("ACCOUNT"),
            .accountOmschrijving = ds.text("ACCOUNTOMSCHRIJVING")};
}

bool ProductcodeBeelden::Zoek(const QString &beeldId)
{
    // A hit makes the found picture the current row, so Huidig returns it next. A closed list
    // gives false without a search.
    return m_lijst->active() && m_lijst->locate(QStringLiteral("BEELDID"), beeldId);
}

void ProductcodeBeelden::NaarEerste()
{
    m_lijst->first();
}

void ProductcodeBeelden::VolgHuidig(QObject *ontvanger, const std::function<void()> &bijWissel)
{
    // With ontvanger as context, Qt drops the connection when that object is destroyed, so
    // bijWissel may use it. A second call adds a second connection.
    QObject::connect(m_lijst.get(), &platform::Dataset::recordChanged, ontvanger, bijWissel);
}

} // namespace imagebank
