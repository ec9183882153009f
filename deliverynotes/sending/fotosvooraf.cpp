// New photos before the notes (see fotosvooraf.h).
#include "deliverynotes/sending/fotosvooraf.h"

#include "core/database/dm.h"
#include "imagebank/storage/aanvoerbriefbeelden.h"
#include "platform/actions/dialogs.h"
#include "platform/database/sqlopdracht.h"

#include <QVariant>

namespace deliverynotes {

namespace {

// The photo codes of the waiting notes, whatever their date, that the image
// bank has not received: the notes the run sends, which the upload covers.
QStringList nieuweCodes(const QSqlDatabase &db)
{
    auto q = platform::openQuery(db, QStringLiteral(
        "select distinct PB.BEELDCODE from EAB_PARTIJ_BEELDEN PB "
        "join EAB_PARTIJEN P on P.NUMMER = PB.PARTIJ "
        "join EAB E on E.NUMMER = P.EAB "
        "where E.VERZONDEN is null and E.BERICHT is not null "
        "and PB.BEELDCODE in (select B.BEELDID from BEELDEN B where B.UPLOADED is null)"));
    QStringList codes;
    while (q.next())
        codes << q.value(0).toString().trimmed();
    return codes;
}

} // namespace

QHash<QString, QString> FotosVoorafUploaden(core::TDM &dm, imagebank::Aanvoerbriefbeelden &beeldbank, platform::Dialogs &dlg, core::VerzendRonde &ronde)
{
    QHash<QString, QString> nietGeupload;
    if (nieuweCodes(dm.sqlConn()).isEmpty())
        return nietGeupload;
    int geupload = 0;
    for (const imagebank::FotoUploadRegel &regel : beeldbank.UploadVoorVerzenden(dlg)) {
        ronde.verslag.voegToe(platform::ItemUitkomst{QStringLiteral("Foto %1").arg(regel.beeldcode), regel.geupload, regel.reden});
        if (regel.geupload)
            ++geupload;
        else
            nietGeupload.insert(regel.beeldcode, regel.reden);
    }
    // What the upload did not get to is still not there and holds its notes
    // back all the same.
    for (const QString &code : nieuweCodes(dm.sqlConn())) {
        if (nietGeupload.contains(code))
            continue;
        const QString reden = QStringLiteral("niet geüpload naar de beeldbank");
        ronde.verslag.voegToe(platform::ItemUitkomst{QStringLiteral("Foto %1").arg(code), false, reden});
        nietGeupload.insert(code, reden);
    }
    if (geupload > 0)
        ronde.meldingen << QStringLiteral("Er zijn %1 nieuwe foto's naar de beeldbank gestuurd.").arg(geupload);
    return nietGeupload;
}

QString FotoReden(const QSqlDatabase &db, int eab, const QHash<QString, QString> &nietGeupload)
{
    if (nietGeupload.isEmpty())
        return {};
    auto q = platform::openQuery(db, QStringLiteral("select distinct PB.BEELDCODE from EAB_PARTIJ_BEELDEN PB "
                                                         "join EAB_PARTIJEN P on P.NUMMER = PB.PARTIJ where P.EAB = ? order by 1"),
                                          {eab});
    QStringList codes;
    while (q.next())
        if (const QString code = q.value(0).toString().trimmed(); nietGeupload.contains(code))
            codes << code;
    if (codes.isEmpty())
        return {};
    return QStringLiteral("tegengehouden: foto('s) %1 niet in de beeldbank").arg(codes.join(QStringLiteral(", ")));
}

} // namespace deliverynotes
