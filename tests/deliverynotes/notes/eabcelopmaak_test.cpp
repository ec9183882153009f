// The look of the note list's cells: by status, kind and a few fields, and
// the status pictures.
#include "deliverynotes/notes/eabcelopmaak.h"

#include <gtest/gtest.h>

TEST(EABCelOpmaak, StatusKindAndFieldsColourTheCells)
{
    using deliverynotes::CelOpmaak;
    using deliverynotes::EABRij;
    const QColor lichtblauw(196, 217, 251);
    const struct {
        const char *veld;
        EABRij rij;
        CelOpmaak opmaak;
    } gevallen[] = {
        {"AANGEMAAKT", {0, "9"}, {{}, Qt::red}},
        {"Status_omschrijving", {4, "9"}, {lichtblauw, Qt::darkGreen}},
        {"AANGEMAAKT", {6, "9"}, {QColor(255, 128, 0), Qt::black}},
        {"Status_omschrijving", {7, "9"}, {Qt::red, Qt::white}}, // rejected: readable on red
        {"PRODUCTEN", {8, "9"}, {QColor(158, 201, 146), Qt::white}},
        {"AANGEMAAKT", {9, "9"}, {QColor(191, 219, 183), Qt::darkGreen}},
        {"PRODUCTEN", {2, "9", true}, {Qt::red, {}}},
        {"calc_emailadres", {2, "9", false, ""}, {Qt::red, {}}},
        {"calc_emailadres", {2, "9", false, "edi@veiling.nl"}, {}},
        {"PRODUCTEN", {8, "x", true}, {{}, {}, true}},
    };
    for (const auto &g : gevallen)
        EXPECT_EQ(deliverynotes::EABCelOpmaak(QString::fromLatin1(g.veld), g.rij), g.opmaak) << g.veld << " " << g.rij.status;
}

TEST(EABCelOpmaak, StatusPicturesByIndexAndNoneWithoutAcknowledgement)
{
    EXPECT_EQ(deliverynotes::StatusBeeldKleur(2), QColor(255, 215, 0));   // klaar voor verzenden
    EXPECT_EQ(deliverynotes::StatusBeeldKleur(4), QColor(0, 160, 0));     // bevestigd
    EXPECT_EQ(deliverynotes::StatusBeeldKleur(6), QColor(220, 0, 0));     // fouten
    EXPECT_FALSE(deliverynotes::StatusBeeldKleur(QVariant()).isValid()); // an acknowledgement still to come
    EXPECT_FALSE(deliverynotes::StatusBeeldKleur(10).isValid());
}
