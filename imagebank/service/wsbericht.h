#pragma once
// The SOAP messages of the auctions' image web service (interface
// CommercialSupplier, the images standard message, version 5): the three
// requests the program sends (an upload and a validity update through
// PutImage, a fetch through GetImage) and the reading of the first picture
// line of a GetImage answer. Only what these calls carry is modelled; the
// texts are written in the element order of the service's schema, each
// element in the namespace of the type that declares it.
#include "core/helpers/utype.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

namespace imagebank {

inline const QString AGENT_GLN_PLANTION = QStringLiteral("8713782589916");
inline const QString AGENT_GLN_FLORAHOLLAND = QStringLiteral("8713783803622");

inline const QString OperatiePutImage = QStringLiteral("PutImage");
inline const QString OperatieGetImage = QStringLiteral("GetImage");

// The agent GLN of an image bank; FloraHolland's for a bank that is not Plantion.
QString AgentGLN(core::TBeeldbank bank);

// Local time as "2024-03-13T10:20:30.000+01:00" ("Z" for UTC); a date-time
// that was never set (invalid) as "0001-01-01T00:00:00".
QString WsDatumTijd(const QDateTime &moment);

// SubjectCode of BEELDEN.FOTOTYPE; "Flower" for 0, 1 and unknown types.
QString SubjectCodeVanFotoType(int fotoType);

// The SOAPAction of an operation: `basis` + "/commercial/Supplier/" + operation.
QString SoapActie(const QString &basis, const QString &operatie);

// What an upload sends of a BEELDEN row and its file.
struct UploadBeeld {
    QString beeldId;
    QString soort;       // SOORT: "S" clock photo, "C" mood photo, "?"
    QString productcode; // PRODUCTCODE
    QStringList sorteerTypen;   // S1..S4, empty text for NULL
    QStringList sorteerWaarden; // K1..K4, empty text for NULL
    bool waardenGevuld = false; // at least one of K1..K4 is not NULL
    QDateTime geldigTotEnMet;
    int fotoType = 0;
    QByteArray bytes;  // the picture file
    QString bestandsnaam; // BESTAND without its folder
};

// `gln` is the account's 13-digit GLN; `nu` the moment of sending.
QByteArray PutImageUploadVerzoek(core::TBeeldbank bank, const QString &gln, const UploadBeeld &beeld, const QDateTime &nu);
QByteArray PutImageDatumVerzoek(core::TBeeldbank bank, const QString &gln, const QString &beeldId,
                                const QDateTime &geldigTotEnMet, const QDateTime &nu);
QByteArray GetImageVerzoek(core::TBeeldbank bank, const QString &gln, const QString &beeldId, const QDateTime &nu);

// The first ImageLine of an ImagesResponse; each value only when its element
// is there. Date-times in local time.
struct ImageLijn {
    std::optional<QString> id;
    std::optional<QString> categoryCode;
    std::optional<QString> omschrijving; // Product/DescriptionText
    std::optional<QString> productCode;  // Product/IndustryAssignedID
    std::optional<QString> leverancier;  // SupplierParty/PrimaryID: the account's GLN
    std::optional<QDateTime> genomenOp;
    std::optional<QDateTime> geldigVanaf;
    std::optional<QDateTime> geldigTotEnMet;
    std::optional<QByteArray> beeld; // DigitalImageBinaryObject, decoded
};

// Nothing when the answer holds no ImageLine or cannot be read.
std::optional<ImageLijn> LeesEersteImageLine(const QByteArray &antwoord);

} // namespace imagebank
