// Taking a container's data over from the VBN container list.
#include "masterdata/tables/fusten.h"

#include "core/database/dm.h"
#include "masterdata/codelists/dmvbn.h"

namespace masterdata {

bool FustOvernemenUitVBN(platform::Dataset &fusten, const TDM_VBN &vbn)
{
    platform::Dataset &vbnFusten = *vbn.cdsFustInfo;
    bool isGetal = false;
    // KODE is text while FUSTCODE is searched as a number, so "580" and "0580" find the same
    // container. The flag is needed because a failed conversion yields 0, which would otherwise be
    // searched as a real code.
    const int code = fusten.fieldByName(QStringLiteral("KODE")).asString().trimmed().toInt(&isGetal);
    // The search moves the cursor of cdsFustInfo itself, and the copying below reads from the row
    // it stops at. Edit state is entered only after a hit, which keeps the row unchanged on false.
    if (!isGetal || !vbnFusten.active() || !vbnFusten.locate(QStringLiteral("FUSTCODE"), code))
        return false;
    if (!fusten.editing())
        fusten.edit();
    const auto waarde = [&](const char *veld) { return vbnFusten.fieldByName(QString::fromLatin1(veld)).asString(); };
    fusten.fieldByName(QStringLiteral("OMSCHRIJV")).setAsString(waarde("OMSCHRIJVING"));
    // Height comes first: HOOGTE 30 and BREEDTE 40 give "30x40".
    fusten.fieldByName(QStringLiteral("AFMETING")).setAsString(waarde("HOOGTE") + QLatin1Char('x') + waarde("BREEDTE"));
    fusten.fieldByName(QStringLiteral("MATERIAAL")).setAsString(waarde("MATERIAAL"));
    return true;
}

MasterLijstInhoud FustenLijst(core::TDM &dm)
{
    MasterLijstInhoud lijst;
    lijst.dataset = dm.cdsFusten;
    lijst.sorteerVeld = QStringLiteral("KODE");
    lijst.kolommen = {{QStringLiteral("KODE"), QStringLiteral("Kode"), 60},
                      {QStringLiteral("AANTAL"), QStringLiteral("Standaard aantal op kar"), 140},
                      {QStringLiteral("OMSCHRIJV"), QStringLiteral("Omschrijving"), 220},
                      {QStringLiteral("AFMETING"), QStringLiteral("Afmetingen"), 100},
                      {QStringLiteral("MATERIAAL"), QStringLiteral("Materiaal"), 100}};
    lijst.sleutelVeld = QStringLiteral("KODE");
    return lijst;
}

QString FustVerwijderVraag(const platform::Dataset &fusten)
{
    return QStringLiteral("Fustkode ") + fusten.fieldByName(QStringLiteral("KODE")).asString() + QStringLiteral(" verwijderen ?");
}

void VBNFustKiezen(platform::Dataset &fusten, const TDM_VBN &vbn, const QString &kode)
{
    if (!fusten.editing())
        fusten.edit();
    // KODE must be set before the call below, which reads the code back from the row. If the code
    // is not found, the new KODE stays and the other fields keep what they held. The row is left
    // in edit state.
    fusten.fieldByName(QStringLiteral("KODE")).setAsString(kode);
    FustOvernemenUitVBN(fusten, vbn);
}

QList<QStringList> VBNFustRijen(TDM_VBN &vbn)
{
    QList<QStringList> rijen;
    platform::Dataset *fusten = vbn.cdsFustInfo;
    if (!fusten->active())
        return rijen;
    // A cursor of its own lets the loop run through the list without moving the current row of
    // cdsFustInfo, on which FustOvernemenUitVBN relies.
    platform::Dataset lijst;
    lijst.cloneCursor(*fusten);
    for (lijst.first(); !lijst.eof(); lijst.next()) {
        QStringList rij;
        // The values carry no names, so this order is what tells a caller which column is which.
        for (const char *veld : {"FUSTCODE", "OMSCHRIJVING", "BREEDTE", "HOOGTE", "LENGTE", "MATERIAAL", "SOORT", "VEILINGCODE"})
            rij << lijst.fieldByName(QString::fromLatin1(veld)).asString();
        rijen << rij;
    }
    return rijen;
}

BeladingFustKeuzes BeladingFusten(core::TDM &dm, const TDM_VBN &vbn)
{
    BeladingFustKeuzes keuzes;
    platform::Dataset fusten;
    fusten.cloneCursor(*dm.cdsFusten, true);
    // The order is set on the clone, so cdsFusten keeps its own order and current row.
    fusten.setIndexFieldNames(QStringLiteral("KODE"));
    for (fusten.first(); !fusten.eof(); fusten.next()) {
        const auto v = [&](const char *veld) { return fusten.fieldByName(QString::fromLatin1(veld)).asString(); };
        // The values fill EigenFust by position and must follow the order of its members.
        keuzes.eigen.append({v("KODE"), v("AANTAL"), v("AFMETING"), v("MATERIAAL"), v("OMSCHRIJV")});
    }
    // Built from the same clone as the own containers, so that both halves of the choice rest on
    // the same rows.
    keuzes.vbn = AndereVBNFusten(CodeKeuzes(fusten, QStringLiteral("KODE"), QStringLiteral("OMSCHRIJV")), vbn);
    return keuzes;
}

QList<CodeKeuze> AndereVBNFusten(const QList<CodeKeuze> &eigen, const TDM_VBN &vbn)
{
    QList<CodeKeuze> andere;
    QStringList eigenKodes;
    for (const CodeKeuze &k : eigen)
        eigenKodes << k.kode;
    // Codes are compared here as text, through CFUSTCODE, and not as numbers: own codes 560 and
    // 580 against a list of 560, 575 and 580 leave 575. The code list's order is kept.
    for (const CodeKeuze &k : CodeKeuzes(*vbn.cdsFustInfo, QStringLiteral("CFUSTCODE"), QStringLiteral("OMSCHRIJVING"))) {
        if (!eigenKodes.contains(k.kode))
            andere.append(k);
    }
    return andere;
}

QList<CodeKeuze> FustKeuzes(const QList<CodeKeuze> &eigen, const TDM_VBN &vbn)
{
    return eigen + AndereVBNFusten(eigen, vbn);
}

bool IsVBNFustcode(const TDM_VBN &vbn, const QString &kode)
{
    const platform::Dataset *vbnFusten = vbn.cdsFustInfo;
    // A closed list answers false without a lookup. The code is compared as a number, so "0580"
    // counts as 580.
    return vbnFusten->active() && !vbnFusten->lookup(QStringLiteral("FUSTCODE"), kode.toInt(), QStringLiteral("FUSTCODE")).isNull();
}

} // namespace masterdata
