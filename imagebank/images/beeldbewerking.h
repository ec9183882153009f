#pragma once
// The overlays of the new-image dialog on its working picture: a logo in
// the bottom-left (position 1) or bottom-right corner (position 2), a banner
// centred at the bottom, and the standard logos of the program folder. The
// picture is drawn on in memory; the dialog writes it over the working copy
// when the grower accepts it.
#include <QImage>
#include <QRect>
#include <QString>

namespace imagebank {

class BeeldBewerking {
public:
    // A fresh picture: no overlays, nothing to save.
    void Laden(const QImage &beeld);
    const QImage &Beeld() const { return m_beeld; }
    bool Bewerkt() const { return m_bewerkt; }
    void Opgeslagen() { m_bewerkt = false; }

    // The logo stretched into its corner: within a quarter of the width and
    // a third of the height, or with `ruim` within 1/3.33 of both. Throws
    // std::invalid_argument for a position other than 1 or 2. The rectangle
    // drawn into (right and bottom inclusive, as LogoRechthoek gives them).
    QRect LogoToevoegen(int positie, const QImage &logo, bool ruim = false);
    // The banner at the bottom, no higher than the highest logo top allows;
    // a banner wider than half the picture keeps its middle part, stretched
    // over the middle half of the bottom fifth.
    QRect BannerToevoegen(const QImage &banner);
    // The larger of the two logo tops; 0 while no logo is drawn.
    int HoogsteLogoTop() const { return qMax(m_logoTop[0], m_logoTop[1]); }

    // Banner "banner.jpg", position 1 "logo01.jpg" or "logo1.jpg" (else the
    // roomier "logo07.jpg" or "logo7.jpg"), position 2 "logo02.jpg",
    // "logo2.jpg" or "logo09.jpg" (else the roomier "logo9.jpg"), each the
    // first that exists in `map`, names compared without regard to case.
    // What could not be read as a picture is named in the result.
    QStringList StandaardLogos(const QString &map);

private:
    void tekenen(const QImage &plaatje, const QRectF &doel);

    QImage m_beeld;
    int m_logoTop[2] = {0, 0};
    bool m_bewerkt = false;
};

// Whether the program folder `map` holds a logo the standard logos can use.
bool LogosBeschikbaar(const QString &map);

// The file `naam` in `map`, its name compared without regard to case; empty
// when there is none.
QString BestandZonderHoofdletters(const QString &map, const QString &naam);

} // namespace imagebank
