#pragma once
// What work the grower starts and that can partly fail (a send run, a folder
// read, an upload pass) did with each item: done, or not done and why, plus
// the notices collected on the way. The window turns it into one summary
// dialog, never one box per item.
#include <QString>
#include <QStringList>

#include <vector>

namespace platform {

struct ItemUitkomst {
    QString item;  // what it was about: a file, a note, a picture
    bool gelukt = false;
    QString reden; // why not; empty when done
};

class Uitkomsten {
public:
    void gelukt(const QString &item);
    void mislukt(const QString &item, const QString &reden);
    void voegToe(const ItemUitkomst &uitkomst) { m_items.push_back(uitkomst); }
    // A notice that did not stop the item (a parser warning, a skipped line).
    void melding(const QString &tekst);
    void meldingen(const QStringList &teksten);
    // The work was ended before every item was done (a stop, "Stop bij fout").
    void afgebroken(const QString &reden);

    const std::vector<ItemUitkomst> &items() const { return m_items; }
    const QStringList &meldingen() const { return m_meldingen; }
    QString afgebrokenReden() const { return m_afgebroken; }
    int aantalGelukt() const;
    int aantalMislukt() const;
    bool allesGelukt() const { return aantalMislukt() == 0 && m_afgebroken.isEmpty(); }

private:
    std::vector<ItemUitkomst> m_items;
    QStringList m_meldingen;
    QString m_afgebroken;
};

// The details for one dialog: the items not done with their reasons, the
// notices, and why the work stopped early; empty when all went well without
// notices.
QString samenvatting(const Uitkomsten &uitkomsten);

} // namespace platform
