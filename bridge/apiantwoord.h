#pragma once
// The one reading of a reply of the trading platform's API: a success, a
// refusal with the platform's code (an HTTP error status, a problem reply,
// "success": false, "error" or "errors"), or a reply that cannot be read
// (empty, a web page, broken JSON). Only a success counts as one. A reply too
// large to read is judged by its status alone: a success status is a success
// whose body is unknown.
#include "bridge/httpclient.h"

#include <QByteArray>
#include <QString>

#include <nlohmann/json.hpp>

namespace bridge {

struct ApiAntwoord {
    enum Uitslag { Gelukt, Geweigerd, Onleesbaar };
    Uitslag uitslag = Onleesbaar;
    // A refusal: the platform's code (the problem's "code", "title" or
    // "type", else "HTTP <status>") and its words ("detail", "message").
    QString code;
    QString reden;
    // An unreadable reply: its HTTP status and first bytes, on one line.
    QString begin;
    nlohmann::ordered_json json; // the reply's object when it is one
    bool teGroot = false;        // the body was too large to read
    bool gelukt() const { return uitslag == Gelukt; }
    // In Dutch, for the caller: what came back instead of a success, or
    // that a success's body was not read.
    QString tekst() const;
};

ApiAntwoord LeesApiAntwoord(const HttpAntwoord &http);

} // namespace bridge
