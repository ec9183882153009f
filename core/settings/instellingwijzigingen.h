#pragma once
// The general settings that windows outside the settings window change: each
// typed write puts its value into the settings row and posts it, which writes
// it at once; and the edit of a window whose editors are bound to settings
// (a printer, the letter margins; core/forms/instellingenbinder.h), written
// or dropped with the window.
#include <QString>
#include <QVariant>

namespace core {

class TDM;

class InstellingWijzigingen {
public:
    explicit InstellingWijzigingen(TDM &dm)
        : m_dm(dm)
    {
    }

    // One J/N pair per site (clock, mediated): which A4 letters get a copy.
    void fhA4Kopieen(const QString &kopieen);
    // The stock of A4 letter numbers counted as full.
    void a4Buffer(int buffer);
    void printerPlantenpaspoort(const QString &printer);
    // Stored as "J" or "N".
    void schoneLei(bool schoneLei);

    // Whether bound editors changed the row (an edit in progress).
    bool inBewerking() const;
    // An edit of the row in progress is written.
    void bewaren();
    // An edit of the row in progress is dropped.
    void annuleren();

private:
    void zet(const char *kolom, const QVariant &waarde);

    TDM &m_dm;
};

} // namespace core
