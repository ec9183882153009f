#pragma once
// The image bank's web service as the rest of the program calls it. The
// image bank installs its own service at start; until then (and in a
// program without it) every call fails with "not available", so nothing
// that depends on the image bank's answer is ever taken as done.
#include <QDate>
#include <QList>
#include <QString>

namespace core {

// One new photo code of the waiting notes after the upload before sending.
struct FotoUploadRegel {
    QString beeldcode;
    bool geupload = false;
    QString reden; // why it was not uploaded; empty when it was
};

struct BeeldserviceUitkomst {
    bool gelukt = false;
    QString melding; // the service's message when it failed
};

class Beeldservice {
public:
    virtual ~Beeldservice() = default;
    // Sets the end of the validity of picture `beeldcode` of image-bank
    // account `account` to `geldigTotEnMet`.
    virtual BeeldserviceUitkomst WS_UpdateDatum(const QString &beeldcode, int account, const QDate &geldigTotEnMet) = 0;
    // The login test of image-bank account `account` ("Controle van Beeldbank
    // account"); true when the image bank answered. Without the image bank: false.
    virtual bool TestBeeldbankAccount(int /*account*/) { return false; }
    // "Check Beeld ID": the photo codes of the unsent delivery notes checked at
    // the image bank; true when all went well. Without the image bank: false.
    virtual bool CheckBeeldID() { return false; }
    // Uploads the pictures of unsent delivery notes that the image bank does
    // not know yet; when that does not all go well the user is told and the
    // calling action is aborted silently. Without the image bank: nothing.
    virtual void UploadNieuw() {}
    // The first step of the send run: the photo codes of the unsent delivery
    // notes that the image bank has not received yet are checked there and
    // uploaded, one line per code tried, without a window. Without the image
    // bank nothing is tried: the caller counts what is still not uploaded.
    virtual QList<FotoUploadRegel> UploadVoorVerzenden() { return {}; }
};

// The service in use.
Beeldservice &beeldservice();
// Installs `service` (not owned; it must outlive its use); nullptr puts the
// "not available" service back.
void zetBeeldservice(Beeldservice *service);

} // namespace core
