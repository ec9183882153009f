// Taking a container's data over from the VBN container list.
#include "masterdata/tables/fusten.h"

namespace masterdata {

bool FustOvernemenUitVBN(platform::Dataset &fusten, platform::Dataset &vbnFusten)
{
    bool isGetal = false;
    const int code = fusten.fieldByName(QStringLiteral("KODE")).asString().trimmed().toInt(&isGetal);
    if (!isGetal || !vbnFusten.active() || !vbnFusten.locate(QStringLiteral("FUSTCODE"), code))
        return false;
    if (!fusten.editing())
        fusten.edit();
    const auto vbn = [&](const char *veld) { return vbnFusten.fieldByName(QString::fromLatin1(veld)).asString(); };
    fusten.fieldByName(QStringLiteral("OMSCHRIJV")).setAsString(vbn("OMSCHRIJVING"));
    fusten.fieldByName(QStringLiteral("AFMETING")).setAsString(vbn("HOOGTE") + QLatin1Char('x') + vbn("BREEDTE"));
    fusten.fieldByName(QStringLiteral("MATERIAAL")).setAsString(vbn("MATERIAAL"));
    return true;
}

QList<CodeKeuze> CodeKeuzes(const platform::Dataset &lijst, const QString &sleutel, const QString &omschrijving)
{
    QList<CodeKeuze> keuzes;
    if (!lijst.active())
        return keuzes;
    const int s = lijst.fieldByName(sleutel).index();
    const int o = lijst.fieldByName(omschrijving).index();
    for (int rij = 0; rij < lijst.viewRowCount(); ++rij)
        keuzes.append({lijst.valueAt(rij, s).toString().trimmed(), lijst.valueAt(rij, o).toString().trimmed()});
    return keuzes;
}

QList<CodeKeuze> AndereVBNFusten(const platform::Dataset &fusten, const platform::Dataset *vbnFusten)
{
    QList<CodeKeuze> andere;
    if (!vbnFusten)
        return andere;
    QStringList eigen;
    for (const CodeKeuze &k : CodeKeuzes(fusten, QStringLiteral("KODE"), QStringLiteral("OMSCHRIJV")))
        eigen << k.kode;
    for (const CodeKeuze &k : CodeKeuzes(*vbnFusten, QStringLiteral("CFUSTCODE"), QStringLiteral("OMSCHRIJVING"))) {
        if (!eigen.contains(k.kode))
            andere.append(k);
    }
    return andere;
}

QList<CodeKeuze> FustKeuzes(const platform::Dataset &fusten, const platform::Dataset *vbnFusten)
{
    return CodeKeuzes(fusten, QStringLiteral("KODE"), QStringLiteral("OMSCHRIJV")) + AndereVBNFusten(fusten, vbnFusten);
}

} // namespace masterdata
