#pragma once
// Change notification: after a commit, a data module announces what changed;
// open lists and pages refresh from the one signal, so that no caller has to
// remember a refresh. An announcement made inside a transaction of its
// connection waits for its commit and is dropped by a rollback.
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

signals:
    void gewijzigd(platform::Gegevens wat);

private:
    Wijzigingen() = default;
};

} // namespace platform
