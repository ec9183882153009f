#pragma once
// The general settings of the grower's installation (the one ALGINST row), read
// through methods named after what each setting means. Each call reads the row
// as it is now, so a setting the grower has just changed counts at once.
// Texts come as stored (callers trim where they compare); a J/N flag is on
// only for "J". Writing a setting stays with the central module (SetFieldValue
// on its row), which the settings window edits through its binder.
#include "core/settings/geheimen.h"
#include "platform/dataset/dataset.h"

#include <QAnyStringView>
#include <QString>
#include <QVariant>

namespace core {

class Instellingen {
public:
    explicit Instellingen(const platform::Dataset &rij)
        : m_rij(rij)
    {
    }

    // The grower's own address and codes.
    QString naam() const { return m_rij.text("NAAM"); }
    QString adres() const { return m_rij.text("ADRES"); }
    QString postkode() const { return m_rij.text("POSTKODE"); }
    QString woonplaats() const { return m_rij.text("WOONPLAATS"); }
    QString telefoon1() const { return m_rij.text("TELEFOON1"); }
    QString telefoon2() const { return m_rij.text("TELEFOON2"); }
    QString telefax() const { return m_rij.text("TELEFAX"); }
    QString nawMail() const { return m_rij.text("NAW_MAIL"); }
    QString ean() const { return m_rij.text("EAN"); }
    QString eanPlantion() const { return m_rij.text("EAN_PLANTION"); }
    QString landkode() const { return m_rij.text("LANDKODE"); }
    QString ektEanAfzender() const { return m_rij.text("EKT_EAN_AFZENDER"); }
    int fustverrekenenOpNummer() const { return m_rij.integer("FUSTVERREKENENOPNUMMER"); }
    QString zelfkeur() const { return m_rij.text("ZELFKEUR"); }
    // Addresses per grower number in the grower rows instead of this row's one.
    bool meerNAW() const { return m_rij.isYes("MEER_NAW"); }
    QString nawVrijeTekstFloraHolland() const { return m_rij.text("NAW_VRIJETEKST_FH"); }
    QString nawVrijeTekstAalsmeer() const { return m_rij.text("NAW_VRIJETEKST_VAB"); }

    // Mail.
    QString mailAdres() const { return m_rij.text("EM_ADRES"); }
    QString smtpHost() const { return m_rij.text("SNMTP_HOST"); }
    QString smtpPoort() const { return m_rij.text("SNMTP_PORT"); }
    QString smtpGebruiker() const { return m_rij.text("EM_ID"); }
    QString smtpWachtwoord() const { return Leesbaar(m_rij.text("AUTH_WW")); }
    bool authenticeren() const { return m_rij.isYes("AUTHENT"); }
    // Whether every mail goes in blind copy to the addresses CC_1 .. CC_3.
    bool kopieenVersturen() const { return m_rij.isYes("EMAIL_CC"); }
    QString kopieAdres(int nummer) const { return m_rij.text(QStringLiteral("CC_%1").arg(nummer)); }
    QString pop3Host() const { return m_rij.text("POP3_HOST"); }
    QString pop3Poort() const { return m_rij.text("POP3_PORT"); }
    bool pop3PoortIngevuld() const { return !m_rij.isNull("POP3_PORT"); }
    QString pop3Gebruiker() const { return m_rij.text("EM_ID_HAAL"); }
    QString pop3Wachtwoord() const { return Leesbaar(m_rij.text("EM_PASSW")); }
    // TLS from the first byte for POP3.
    bool POP3MetSSL() const { return m_rij.text("MAIL_SSL") == QStringLiteral("J"); }
    // STARTTLS for SMTP; when never set, on for the submission port 587.
    bool SMTPMetSSL() const
    {
        if (m_rij.isNull("SMTP_SSL"))
            return m_rij.text("SNMTP_PORT") == QStringLiteral("587");
        return m_rij.text("SMTP_SSL") == QStringLiteral("J");
    }
    QString mailOnderwerp() const { return m_rij.text("EM_SUBJECT"); }
    // Minutes between two send-and-fetch runs; NULL when never set.
    QVariant mailInterval() const { return m_rij.fieldByName(QStringLiteral("INTERVAL1")).value(); }

    // Folders: where messages are written to, and where received ones wait.
    QString verzendMap() const { return m_rij.text("DIR1"); }
    QString ontvangenMap() const { return m_rij.text("DIR3"); }
    // Where the grower last picked new photos, kept for the next pick.
    QString laatstGeopendeFotomap() const { return m_rij.text("DIR_NIEUWEFOTOS_LAATSGEOPEND"); }

    // Delivery notes and their printing.
    bool fhA4() const { return m_rij.isYes("FH_A4"); }
    QString fhA4Kwekernummer() const { return m_rij.trimmedText("FH_A4_KNR"); }
    QString fhA4Kode() const { return Leesbaar(m_rij.trimmedText("FH_A4_KODE")); }
    // One J/N per site and kind (clock, mediated): which A4 letters get a copy.
    QString fhA4Kopieen() const { return m_rij.text("FH_A4_COPY"); }
    int a4Buffer() const { return m_rij.integer("A4_BUFFER"); }
    int fhKopieKlok() const { return m_rij.integer("FH_KOPIE_K"); }
    int fhKopieBemiddeld() const { return m_rij.integer("FH_KOPIE_B"); }
    int vbaKopieKlok() const { return m_rij.integer("VBA_COPY_K"); }
    int vbaKopieBemiddeld() const { return m_rij.integer("VBA_COPY_B"); }
    int plantionKopieKlok() const { return m_rij.integer("PLANTION_COPY_KLOK"); }
    int plantionKopieBemiddeld() const { return m_rij.integer("PLANTION_COPY_BB"); }
    // "J", "N" or "B" (blank A4 letters).
    QString vbaA4() const { return m_rij.trimmedText("VBA_A4"); }
    QString plantionA4() const { return m_rij.trimmedText("PLANTION_A4"); }
    bool vet() const { return m_rij.trimmedText("FSBOLD").toUpper() == u"J"; }
    bool schoneLei() const { return m_rij.isYes("SCHONELEI"); }
    QString printerEtiketten() const { return m_rij.text("PRINTER_ETIKETTEN"); }
    QString printerPlantenpaspoort() const { return m_rij.text("PRINTER_PPP"); }
    bool caac() const { return m_rij.isYes("CAAC"); }
    // "V": the delivery date moves to the next auction day.
    QString leverdatum() const { return m_rij.text("LEVERDATUM"); }
    int standaardVervoerder() const { return m_rij.integer("DEFAULT_VERVOERDER"); }

    // False before the settings row is read (or when it is missing).
    bool geladen() const { return m_rij.active() && !m_rij.isEmpty(); }

    // The settings whose column the caller picks per auction, site or letter
    // form (delivery times, A4 and copy choices, sites and auctions in use).
    QString tekstVan(QAnyStringView kolom) const { return m_rij.text(kolom); }
    bool jaVan(QAnyStringView kolom) const { return m_rij.isYes(kolom); }
    int getalVan(QAnyStringView kolom) const { return m_rij.integer(kolom); }
    QVariant waardeVan(QAnyStringView kolom) const { return m_rij.fieldByName(kolom.toString()).value(); }

private:
    const platform::Dataset &m_rij;
};

} // namespace core
