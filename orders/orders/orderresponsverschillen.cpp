/*
 * Compares an order line with its copy as received and words the outcome. VergelijkRegel walks the
 * asked fields, lets ZelfdeWaarde judge each pair and adds the features that VerwijderdeKenmerken
 * finds gone; aantal() then gives the count that VerschillenMelding turns into a sentence. The
 * functions share no state and take their datasets by const reference.
 */
#include "orders/orders/orderresponsverschillen.h"

#include "platform/dataset/dataset.h"
#include "platform/dataset/field.h"

#include <QSet>

namespace orders {

bool ZelfdeWaarde(const QVariant &huidig, const QVariant &ontvangen)
{
    const bool huidigLeeg = huidig.isNull() || !huidig.isValid();
    const bool ontvangenLeeg = ontvangen.isNull() || !ontvangen.isValid();
    if (huidigLeeg || ontvangenLeeg)
        return huidigLeeg == ontvangenLeeg;
    // Text on either side makes it a text comparison without outer spaces, so "A1 " equals "A1"
    // and the number 5 equals "5". Case still counts.
    if (huidig.typeId() == QMetaType::QString || ontvangen.typeId() == QMetaType::QString)
        return huidig.toString().trimmed() == ontvangen.toString().trimmed();
    return huidig == ontvangen;
}

QList<VerwijderdKenmerk> VerwijderdeKenmerken(const platform::Dataset &huidig, const platform::Dataset &ontvangen)
{
    // Codes are trimmed here and in the loop below, so padding on one side does not make a feature
    // look removed.
    QSet<QString> aanwezig;
    const int huidigKenmerk = huidig.fieldByName(QStringLiteral("KENMERK")).index();
    for (int rij = 0; rij < huidig.viewRowCount(); ++rij)
        aanwezig.insert(huidig.valueAt(rij, huidigKenmerk).toString().trimmed());
    QList<VerwijderdKenmerk> verwijderd;
    const int kenmerk = ontvangen.fieldByName(QStringLiteral("KENMERK")).index();
    const int waarde = ontvangen.fieldByName(QStringLiteral("WAARDE")).index();
    for (int rij = 0; rij < ontvangen.viewRowCount(); ++rij) {
        const QString code = ontvangen.valueAt(rij, kenmerk).toString().trimmed();
        // Only the code decides: a feature with the same KENMERK but another WAARDE is not listed.
        // A code received twice and now gone is listed twice.
        if (!aanwezig.contains(code))
            verwijderd << VerwijderdKenmerk{code, ontvangen.valueAt(rij, waarde).toString().trimmed()};
    }
    return verwijderd;
}

int RegelVerschillen::aantal() const
{
    int n = int(verwijderd.size());
    // Unchanged fields are in the list too, for their hint, and add nothing: 2 removed features
    // and 3 fields of which 1 differs give 3.
    for (const VeldVerschil &v : velden)
        n += v.anders ? 1 : 0;
    return n;
}

RegelVerschillen VergelijkRegel(const platform::Dataset &regel, const platform::Dataset &ontvangen, const QStringList &velden,
                                const platform::Dataset &kenmerken, const platform::Dataset &ontvangenKenmerken)
{
    RegelVerschillen uit;
    const bool gevonden =
        ontvangen.lookup(QStringLiteral("ITEM"), regel.fieldByName(QStringLiteral("ITEM")).value(), QStringLiteral("ITEM")).isValid();
    for (const QString &veld : velden) {
        const platform::Field &huidig = regel.fieldByName(veld);
        const platform::Field *origineel = ontvangen.findField(veld);
        // A skipped field gets no entry at all, not even an unchanged one.
        if (!origineel || !gevonden)
            continue;
        if (ZelfdeWaarde(huidig.value(), origineel->value()))
            uit.velden << VeldVerschil{veld, false, huidig.displayLabel() + QStringLiteral(" ongewijzigd")};
        else
            uit.velden << VeldVerschil{veld, true,
                                       QStringLiteral("Orginele waarde ") + huidig.displayLabel() + QStringLiteral(": ")
                                           + origineel->displayText()};
    }
    if (kenmerken.active() && ontvangenKenmerken.active())
        uit.verwijderd = VerwijderdeKenmerken(kenmerken, ontvangenKenmerken);
    return uit;
}

QString VerschillenMelding(int aantal)
{
    if (aantal <= 0)
        return QStringLiteral("Er zijn geen verschillen");
    if (aantal == 1)
        return QStringLiteral("Er is 1 verschil geconstateerd.");
    return QStringLiteral("Er zijn %1 verschillen geconstateerd").arg(aantal);
}

} // namespace orders
