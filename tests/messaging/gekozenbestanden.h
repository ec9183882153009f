#pragma once
// Reads files through the reading window as the grower's chosen files, one by
// one in the order given, each written first to the fixture's post folder.
#include "messaging/forms/frmedi_lezen.h"
#include "tests/messaging/berichtfixture.h"

#include <QPlainTextEdit>

#include <vector>

inline void LeesGekozenBestanden(Berichten &b, messaging::TfrmEDI_Lezen &venster, const std::vector<QByteArray> &bestanden)
{
    int n = 0;
    for (const QByteArray &inhoud : bestanden) {
        const QString pad = b.schrijf(b.map.filePath(QStringLiteral("post")), QStringLiteral("bericht%1.edi").arg(++n), inhoud);
        core::TBestandsType soort;
        QString referentie;
        EXPECT_TRUE(venster.LeesBestand(pad, QStringLiteral("BESTAND"), QStringLiteral("BESTAND"), soort, referentie))
            << venster.memError->toPlainText().toStdString();
    }
}
