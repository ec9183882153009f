#pragma once
// Fetches one file from an FTP server into a new local file: log in with a
// user and password, change into the given folders one at a time, download in
// binary over a passive (extended) data connection, or an active one when
// asked. Every wait for the server
// is bounded, so an unreachable or silent server gives up quickly. The
// password never reaches the log.
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>

namespace core {

// Long enough for a server on a slow line, short enough that a missing network
// holds nothing up for long.
inline constexpr std::chrono::seconds standaardFtpTijdslimiet{5};

struct FtpVerzoek {
    QString host;
    int poort = 21;
    QString gebruiker;
    QString wachtwoord;
    // Folders changed into one by one from the login folder; an empty entry
    // is skipped.
    QStringList mappen;
    QString bestand;
    // The longest wait for the server: to connect, for each reply, and for
    // data during the transfer.
    std::chrono::seconds tijdslimiet = standaardFtpTijdslimiet;
    // Active data connections (the server connects back to this machine, on
    // the address of the control connection) instead of passive ones.
    bool actief = false;
    // Called while the transfer runs with the bytes received so far and the
    // size the server announced (0 while unknown); false cancels it.
    std::function<bool(qint64 ontvangen, qint64 totaal)> voortgang;
};

enum class FtpStatus {
    Gelukt,
    // No network connection to the server could be made (unknown host,
    // refused, no answer in time): nothing was exchanged with it.
    GeenVerbinding,
    // Connected, but the server did not greet or log in, a folder or the file
    // was not there, the transfer broke off; or the local file could not be
    // written.
    Mislukt,
    // The caller's progress function asked to stop.
    Afgebroken,
};

struct FtpResultaat {
    FtpStatus status = FtpStatus::Mislukt;
    QString fout; // why it did not work, for the log and an error message
};

// Downloads the file to `doelPad`, which must not exist yet. After a failure
// no local file is left behind.
FtpResultaat DownloadFtpBestand(const FtpVerzoek &verzoek, const QString &doelPad);

} // namespace core
