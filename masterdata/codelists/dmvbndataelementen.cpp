// TDM_VBN's questions about EDI data elements.
#include "masterdata/codelists/dmvbn.h"

#include "masterdata/codelists/vbntekstparameter.h"

namespace masterdata {

// Turns EDI codes into text: a data-element value through the in-memory list when that is switched
// on and loaded, else through one bound query, and a transport code through the loaded list alone.
QString TDM_VBN::GetDataelementOmschrijving(int dataelementcode, const QString &waarde, bool waardeAlsOnbekend)
{
    QString tekst;
    if (m_naarRAM && m_lijsten.dataelementenGeladen()) {
        tekst = m_lijsten.dataelement(dataelementcode, waarde).value_or(QString());
    } else if (const auto rij = m_verbinding.vraag(QStringLiteral("Select OMSCHRIJVING from DATAELEMENTEN where DATAELEMENTCODE=? and WAARDE=%1")
                                                       .arg(TekstParameter()),
                                                   {dataelementcode, waarde})) {
        tekst = rij->value(0).toString();
    }
    // An unknown code and a blank description look the same here; with waardeAlsOnbekend both give
    // the code back.
    if (tekst.trimmed().isEmpty() && waardeAlsOnbekend)
        return waarde;
    return tekst;
}

QString TDM_VBN::GetTransportmiddelOmschrijving(const QString &code) const
{
    // The unknown code stays readable in front of the suffix.
    return m_lijsten.transportmiddel(code).value_or(code + QStringLiteral("(onbekende transportmiddelcode)"));
}

} // namespace masterdata
