#pragma once
// The passwords in the database (mail, image bank, SMS gateway), the access
// code of the auction's letter-number service and the grower record's
// trading-platform secrets (client secret, API key) are stored encrypted (AES-256-GCM) with a key kept outside the database, so that
// a backup or a copy of the database file holds none of them in clear.
//
// The key is the file "Tulvermark.sleutel". For a database file on this
// machine it lives in the database's folder, which every user of that data
// shares, and gets the database's group read permission (never anyone
// else's). For a database on a Firebird server it lives in the program
// folder, beside the "Tulvermark_DB.ini" that names the server: every
// workstation that uses that database has this file and needs a copy of the
// one key (the server's folder is no path here); it gets the ini file's
// group. It is created on the first encrypted write, but never while the
// database holds encrypted values: those have a key elsewhere, and a second
// one would leave values that no single key reads. There, and where the key
// found does not read them, a password is not stored until the key is
// copied (the reason says from where to where). A stored value without
// the coding's prefix is an older clear value: it is read as it is and stored
// encrypted on the next save of its row.
//
// A workstation without the key (or with another one) still works: a value
// it cannot read stays in its stored form in the datasets, is written back
// unchanged, and counts as not set (`Leesbaar`) until the key is copied; the
// start-up tells the grower why (`OnleesbaarReden`).
#include "platform/dataset/kolomcodering.h"

#include <QByteArray>
#include <QMutex>
#include <QList>
#include <QString>

#include <utility>

namespace core {

class Geheimen : public platform::Kolomcodering {
public:
    // The key file of the database at `databasePad` (a local file: its folder;
    // a database on a server: the program folder).
    static QString SleutelbestandVoor(const QString &databasePad);

    // Uses the key of the database at `databasePad` from now on; the columns
    // registered with a coding are read through the connection `verbinding`
    // before a key is made or first used for writing.
    void ZetDatabase(const QString &databasePad, const QString &verbinding = {});
    void ZetKolommen(const QList<std::pair<QString, QString>> &kolommen);
    QString Sleutelbestand() const;

    // Encrypts `tekst`; empty stays empty. Creates the key file when missing.
    QString Versleutel(const QString &tekst) const;
    // Decrypts a stored value; a clear value comes back as it is. Throws with
    // the reason when the key is missing or does not belong to the value.
    QString Ontsleutel(const QString &opgeslagen) const;

    // The first reason a stored value could not be read since the database
    // was set; empty when every value read so far was readable.
    QString OnleesbaarReden() const;

    QVariant lezen(const QVariant &opgeslagen) const override;
    QVariant schrijven(const QVariant &waarde) const override;
    int langsteWaarde(int kolomBreedte) const override;

private:
    QByteArray sleutel(bool aanmaken) const;
    // A value stored encrypted in one of the registered columns; empty when none.
    QString EenVersleuteldeWaarde() const;
    QString KopieerHint() const;

    mutable QMutex m_slot;
    QString m_database;
    QString m_verbinding;
    QList<std::pair<QString, QString>> m_kolommen;
    mutable bool m_schrijfsleutelGecontroleerd = false;
    mutable QByteArray m_sleutel;
    mutable QString m_onleesbaar;
};

// A secret as read from a dataset; empty while it is still in its stored
// form because this workstation cannot read it.
QString Leesbaar(const QString &geheim);

// The one coding of the program's password and secret columns; Registreer gives the
// columns their coding with the key of the database at `databasePad`.
Geheimen &geheimen();
void RegistreerGeheimen(const QString &databasePad, const QString &verbinding = {});

} // namespace core
