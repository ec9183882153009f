#pragma once
// What a sent mail carries, read back as the auction would read it: the
// EDIFACT interchange of its attachment, and the lots in it through the
// project's own reader.
#include "messaging/flowav/flowavbestand.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringList>

#include <gtest/gtest.h>

// The EDIFACT interchange a mail carries: its attachment, else its body.
inline QByteArray interchange(const QByteArray &mail)
{
    const qsizetype bijlage = mail.indexOf("Content-Disposition: attachment");
    if (bijlage < 0)
        return mail.mid(mail.indexOf("\r\n\r\n") + 4);
    const qsizetype begin = mail.indexOf("\r\n\r\n", bijlage) + 4;
    const qsizetype einde = mail.indexOf("\r\n--", begin);
    const QByteArray deel = mail.mid(begin, einde - begin);
    return mail.mid(bijlage, begin - bijlage).contains("base64") ? QByteArray::fromBase64(deel) : deel;
}

// The lots (barcode and letter) of the one FLOWAV message the mail's
// interchange holds, as the project's reader reads them from a file in `map`.
inline QStringList partijenInMail(const QByteArray &mail, const QString &map)
{
    const QString pad = QDir(map).filePath(QStringLiteral("verzonden.edi"));
    {
        QFile uit(pad);
        if (!uit.open(QIODevice::WriteOnly) || uit.write(interchange(mail)) < 0) {
            ADD_FAILURE() << "kan " << pad.toStdString() << " niet schrijven";
            return {};
        }
    }
    messaging::EDIObjects::TBestand gelezen(pad, platform::dialogs());
    if (gelezen.FlowavLijst.size() != 1u) {
        ADD_FAILURE() << gelezen.FlowavLijst.size() << " FLOWAV-berichten in: " << interchange(mail).toStdString();
        return {};
    }
    QStringList partijen;
    for (const auto &p : gelezen.Flowav(0).PartijLijst)
        partijen << p->Barkode + p->Volgletter;
    return partijen;
}
