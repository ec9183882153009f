// The GS1 check digit of 13-digit GTINs and GLNs.
#include "core/helpers/gs1.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace core;

TEST(EAN_Controlecijfer, Gs1Controlecijfer)
{
    const struct {
        QString code;
        QChar cijfer;
    } gevallen[] = {
        {QStringLiteral("871378346118"), u'1'},  // the GLN 8713783461181
        {QStringLiteral("8713783461181"), u'1'}, // a 13th digit is not read
        {QStringLiteral("400638133393"), u'1'},
        {QStringLiteral("123456789012"), u'8'},
        {QStringLiteral("000000000000"), u'0'},  // a sum that is a multiple of ten
    };
    for (const auto &g : gevallen)
        EXPECT_EQ(EAN_Controlecijfer(g.code), g.cijfer) << g.code.toStdString();
}

TEST(EAN_Controlecijfer, WeigertTeKortOfGeenCijfers)
{
    EXPECT_THROW(EAN_Controlecijfer(QStringLiteral("87137834611")), std::invalid_argument);
    EXPECT_THROW(EAN_Controlecijfer(QStringLiteral("8713783461A8")), std::invalid_argument);
    EXPECT_THROW(EAN_Controlecijfer(QString()), std::invalid_argument);
}
