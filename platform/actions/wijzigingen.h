#pragma once
// Change notification: after a commit, a data module announces what changed;
// open lists and pages refresh from the one signal, so that no caller has to
// remember a refresh. An announcement made inside a transaction of its
// connection waits for its commit and is dropped by a rollback.
#include <QList>
#include <QObject>
#include <QString>

namespace platform {

enum class Gegevens { Notas, Partijen, Resultaten, Aperaks, Orders, Transacties, Facturen };

class Wijzigingen : public QObject {
    Q_OBJECT
public:
    static Wijzigingen &instantie();
    // Announces that `wat` changed: at once outside a transaction, else once
    // the open transaction of the connection `verbinding` commits.
    static void meld(const QString &verbinding, Gegevens wat);
    // As above, naming the rows that changed by the key of the list that
    // shows them (for notes and their lots: the note numbers), so that a
    // list can read only those again.
    static void meld(const QString &verbinding, Gegevens wat, const QList<int> &rijen);

signals:
    // `rijen` empty: the announcement does not say which rows changed.
    void gewijzigd(platform::Gegevens wat, const QList<int> &rijen);

private:
    Wijzigingen() = default;
};

} // namespace platform
