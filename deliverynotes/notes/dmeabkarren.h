#pragma once
// The trolleys and letters of the current note: their barcodes, counts and
// sums, and the rows that link letters to trolleys and lots.
#include <QString>
#include <QVariantList>

namespace deliverynotes {

class TDM_EAB;

class EABKarren {
public:
    // Reads `nota`'s current note: its number, its trolley-and-letter flags
    // and its current trolley row, so it takes the module itself.
    explicit EABKarren(TDM_EAB &nota);

    // kar -1: the current trolley row ("M" or "m"); a NUMMER: exactly "M".
    bool IsMonsterkar(int kar);
    bool IsVolgpartijEersteKar(int kar);
    static bool IsVolgpartijBriefsoort(int briefsoort);

    QString GetKarBarcode(int kar);
    // eab -1: the current note.
    QString GetVolgpartijBarcode(int eab);
    QString GetVerzamelbriefBarcode(int eab);
    QString GetMonsterbriefBarcode(int eab);
    int GetKarVanBrief(int brief);
    int GetAantalFustenVanKar(int kar);
    int GetAantalFustenVanBrief(int brief);
    int AantalMonsterkarren();
    int AantalKarrenZonderMonsterkar();
    int AantalFustenMonsterkarren();
    int AantalPlatenMonsterkarren();
    int AantalPlatenVolgpartijkarren();
    int AantalPlatenEersteVolgpartijkar();
    int FustenEersteVolgpartijkar();
    int FustenRestkar();
    int PlatenRestkar();
    int AantalKarrenMetZelfdeFusten();
    // Link writers: the keys are those of the rows the caller has just
    // inserted (never "the highest NUMMER in the table", which another
    // workstation may have drawn meanwhile).
    void KoppelKarBrief(int kar, int brief);
    // The trolley of note `eab` with VOLGNUMMER 1.
    void KoppelEersteKarBrief(int eab, int brief);
    // The newest sample trolley ("M") of note `eab`.
    void KoppelMonsterkarBrief(int eab, int brief);
    void KoppelPartijBrief(int partij, int brief);

private:
    // SOORT of the current trolley row, untrimmed; empty without one.
    QString huidigeKarSoort() const;
    int somOverKarren(const QString &kolom, const QString &conditie, const QVariantList &waarden = {});

    TDM_EAB &m_nota;
};

} // namespace deliverynotes
