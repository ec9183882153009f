#pragma once
// Readable GoogleTest failure output for Qt texts, found by argument-dependent
// lookup. The build puts it in front of every test file, so all agree.
#include <QString>
#include <QStringList>

#include <ostream>

inline void PrintTo(const QString &tekst, std::ostream *os)
{
    *os << '"' << tekst.toStdString() << '"';
}

inline void PrintTo(const QStringList &lijst, std::ostream *os)
{
    *os << '{';
    for (qsizetype i = 0; i < lijst.size(); ++i) {
        if (i > 0)
            *os << ", ";
        PrintTo(lijst.at(i), os);
    }
    *os << '}';
}
