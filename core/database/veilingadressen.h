#pragma once
// Where the messages for each auction site go: the site's EDI mailbox and mail
// subject from the settings row, the colour the site's rows get in the lists,
// and the program's own knowledge of the FloraHolland mailboxes (the shipped
// Naaldwijk default and the retired Bleiswijk florist-clock address).
#include "core/helpers/utype.h"

#include <QString>

namespace platform {
class Dataset;
class Dialogs;
} // namespace platform

namespace core {

class Veilingadressen {
public:
    // `alginst`: the settings row; `dialogs`: the answerer of the module's
    // owner, which hears when an address was changed for the grower.
    Veilingadressen(platform::Dataset &alginst, platform::Dialogs &dialogs);
    Veilingadressen(const Veilingadressen &) = delete;
    Veilingadressen &operator=(const Veilingadressen &) = delete;

    // The EDI mailbox, mail subject and grid colour of an auction site. An
    // undetermined site leaves address and subject as they are.
    void Get_VeilingEmail(TVestiging vestiging, bool waarschuwing, bool connect, QString &adres, QString &onderwerp,
                          qint32 &kleur) const;

    // Run when the settings row opens: the retired Bleiswijk address becomes
    // the Naaldwijk one, and the grower is told.
    void EdiAdresBleiswijkBijwerken();
    // The EDI mailbox of the FloraHolland Naaldwijk clock, shipped as a default
    // in the program folder's "Standaardinstellingen.ini".
    static QString StandaardEdiAdresNaaldwijk();

private:
    platform::Dataset &m_alginst;
    platform::Dialogs &m_dialogs;
};

} // namespace core
