#include "core/settings/instellingwijzigingen.h"

#include "core/database/dm.h"

namespace core {

void InstellingWijzigingen::zet(const char *kolom, const QVariant &waarde)
{
    m_dm.SetFieldValue(m_dm.cdsAlginst->fieldByName(QString::fromLatin1(kolom)), waarde, true);
}

void InstellingWijzigingen::fhA4Kopieen(const QString &kopieen)
{
    zet("FH_A4_COPY", kopieen);
}

void InstellingWijzigingen::a4Buffer(int buffer)
{
    zet("A4_BUFFER", buffer);
}

void InstellingWijzigingen::printerPlantenpaspoort(const QString &printer)
{
    zet("PRINTER_PPP", printer);
}

void InstellingWijzigingen::schoneLei(bool schoneLei)
{
    zet("SCHONELEI", schoneLei ? QStringLiteral("J") : QStringLiteral("N"));
}

platform::Dataset &InstellingWijzigingen::rij()
{
    return *m_dm.cdsAlginst;
}

void InstellingWijzigingen::bewaren()
{
    if (m_dm.cdsAlginst->editing())
        m_dm.cdsAlginst->post();
}

} // namespace core
