// Reading a layout file.
#include "platform/reports/reportlayout.h"
#include "platform/reports/reportlayouttekst.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace platform {

namespace {

// An unknown kind ends the whole load with an exception, unlike an unknown alignment, which falls
// back to left.
ReportElementSoort soortUit(const QString &naam)
{
    static const QList<std::pair<QString, ReportElementSoort>> soorten{
        {QStringLiteral("tekst"), ReportElementSoort::Tekst},     {QStringLiteral("lijn"), ReportElementSoort::Lijn},
        {QStringLiteral("kader"), ReportElementSoort::Kader},     {QStringLiteral("plaatje"), ReportElementSoort::Plaatje},
        {QStringLiteral("barcode"), ReportElementSoort::Barcode}, {QStringLiteral("qr"), ReportElementSoort::QR}};
    for (const auto &[tekst, soort] : soorten)
        if (tekst == naam)
            return soort;
    throw ReportLayoutFout("unknown element kind: " + naam.toStdString());
}

Qt::Alignment uitlijningUit(const QString &naam)
{
    if (naam == QLatin1String("midden"))
        return Qt::AlignHCenter | Qt::AlignVCenter;
    if (naam == QLatin1String("rechts"))
        return Qt::AlignRight | Qt::AlignVCenter;
    return Qt::AlignLeft | Qt::AlignVCenter;
}

// For key "A" and number 2, "prijs{r}_{i}" becomes "prijsA_2". Elements outside a band come with
// an empty key and number 0, so there {r} vanishes and {i} turns into 0.
QString vervang(QString tekst, const QString &sleutel, int nummer)
{
    return tekst.replace(QLatin1String("{r}"), sleutel).replace(QLatin1String("{i}"), QString::number(nummer));
}

ReportElement elementUit(const QJsonObject &o, const QString &sleutel, int nummer, QPointF verschuiving)
{
    // Values passed as e.punt, e.lijn and the like are the struct's own defaults, which stay when
    // the key is absent or holds another type.
    ReportElement e;
    e.naam = vervang(o.value(QLatin1String("naam")).toString(), sleutel, nummer);
    e.soort = soortUit(o.value(QLatin1String("soort")).toString(QStringLiteral("tekst")));
    // The shift moves only the corner; width and height are the same in every repeat of a band.
    e.mm = QRectF(o.value(QLatin1String("x")).toDouble() + verschuiving.x(), o.value(QLatin1String("y")).toDouble() + verschuiving.y(),
                  o.value(QLatin1String("b")).toDouble(), o.value(QLatin1String("h")).toDouble());
    e.tekst = vervang(o.value(QLatin1String("tekst")).toString(), sleutel, nummer);
    e.tag = o.value(QLatin1String("tag")).toInt(0);
    e.punt = o.value(QLatin1String("punt")).toDouble(e.punt);
    e.vet = o.value(QLatin1String("vet")).toBool(false);
    e.cursief = o.value(QLatin1String("cursief")).toBool(false);
    e.uitlijning = uitlijningUit(o.value(QLatin1String("uitlijning")).toString());
    e.meerregelig = o.value(QLatin1String("meerregelig")).toBool(false);
    // uitlijningUit always centres vertically. A text of several lines starts at the top instead,
    // so only the horizontal part is kept.
    if (e.meerregelig)
        e.uitlijning = (e.uitlijning & Qt::AlignHorizontal_Mask) | Qt::AlignTop;
    e.zichtbaar = o.value(QLatin1String("zichtbaar")).toBool(true);
    e.lijn = o.value(QLatin1String("lijn")).toDouble(e.lijn);
    e.vulling = o.value(QLatin1String("vulling")).toInt(-1);
    e.groep = o.value(QLatin1String("groep")).toString();
    e.regio = o.value(QLatin1String("regio")).toString();
    e.bestand = o.value(QLatin1String("bestand")).toString();
    e.symbologie = o.value(QLatin1String("symbologie")).toString(e.symbologie);
    e.smal = o.value(QLatin1String("smal")).toDouble(e.smal);
    e.verhouding = o.value(QLatin1String("verhouding")).toDouble(e.verhouding);
    e.tekstOnder = o.value(QLatin1String("tekstonder")).toBool(true);
    return e;
}

QByteArray leesBestand(const QString &bestand)
{
    QFile f(bestand);
    if (!f.open(QIODevice::ReadOnly))
        throw ReportLayoutFout("layout not found: " + bestand.toStdString());
    return f.readAll();
}

QJsonObject leesJson(const QByteArray &tekst, const QString &bestand)
{
    QJsonParseError fout;
    const QJsonDocument doc = QJsonDocument::fromJson(tekst, &fout);
    // A parse error leaves an empty document, so this one test catches both broken JSON and valid
    // JSON that is an array.
    if (!doc.isObject())
        throw ReportLayoutFout("not a layout: " + bestand.toStdString() + ": " + fout.errorString().toStdString());
    return doc.object();
}

} // namespace

ReportLayout ReportLayout::Laad(const QString &bestand, const QString &reserveMap)
{
    return LeesLayoutTekst(leesBestand(bestand), bestand, reserveMap);
}

// Builds a layout in a fixed order: the basis is loaded whole through Laad, which comes back here
// for a basis of its own; then this text sets the page size, appends its elements and bands, and
// hides what it names. Elements are drawn in list order, so those of the basis lie underneath.
ReportLayout LeesLayoutTekst(const QByteArray &tekst, const QString &bestand, const QString &reserveMap)
{
    const QJsonObject o = leesJson(tekst, bestand);
    ReportLayout layout;
    const QString basis = o.value(QLatin1String("basis")).toString();
    if (!basis.isEmpty()) {
        const QString naast = QFileInfo(bestand).dir().filePath(basis);
        const QString reserve = QDir(reserveMap).filePath(basis);
        // A layout naming itself would make Laad and this function call each other without end.
        if (QFileInfo(naast).absoluteFilePath() == QFileInfo(bestand).absoluteFilePath())
            throw ReportLayoutFout("a layout cannot be its own basis: " + bestand.toStdString());
        // A basis next to the layout goes before the one in reserveMap. Without a reserveMap the
        // neighbouring path is used even if it does not exist, so that the exception names that
        // path.
        layout = ReportLayout::Laad(QFile::exists(naast) || reserveMap.isEmpty() ? naast : reserve, reserveMap);
    }
    // Set after the basis is loaded, which brought its own path along; Report looks for pictures
    // in the folder of this file.
    layout.bestand = bestand;
    const QJsonArray pagina = o.value(QLatin1String("pagina")).toArray();
    // Anything but two values keeps the page size of the basis, or the default without one.
    if (pagina.size() == 2)
        layout.paginaMm = QSizeF(pagina.at(0).toDouble(), pagina.at(1).toDouble());
    for (const QJsonValue &v : o.value(QLatin1String("elementen")).toArray())
        layout.elementen.push_back(elementUit(v.toObject(), {}, 0, {}));
    for (const QJsonValue &bandWaarde : o.value(QLatin1String("banden")).toArray()) {
        const QJsonObject band = bandWaarde.toObject();
        const QJsonArray stap = band.value(QLatin1String("stap")).toArray();
        // Reading past the end of a QJsonArray gives an undefined value and so 0: without a step
        // all repeats land on the same spot.
        const QPointF stapMm(stap.at(0).toDouble(), stap.at(1).toDouble());
        const QJsonArray sleutels = band.value(QLatin1String("herhaal")).toArray();
        // One full set of the band's elements is added per key. With keys A, B, C and a step of 0,
        // 5 an element at y 10 lands at 10, 15 and 20, numbered 1 to 3.
        for (int i = 0; i < sleutels.size(); ++i)
            for (const QJsonValue &v : band.value(QLatin1String("elementen")).toArray())
                layout.elementen.push_back(elementUit(v.toObject(), sleutels.at(i).toString(), i + 1, stapMm * i));
    }
    // Done last, so that elements from the basis and the bands can be hidden too. It matches
    // names, not groups, and a hidden element stays in the list, where setZichtbaar can show it
    // again.
    for (const QJsonValue &v : o.value(QLatin1String("verberg")).toArray())
        for (ReportElement &e : layout.elementen)
            if (e.naam == v.toString())
                e.zichtbaar = false;
    return layout;
}

} // namespace platform
