/*
 * Finds and stores the database password and combines it with the fixed user name into a login.
 * Reading tries the user's own file first and then the shipped settings; writing touches only the
 * user's file. Nothing is cached, so a newly stored password counts from the next call.
 */
#include "core/database/databaselogin.h"

#include "core/settings/datafolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace core {

namespace {

const QString kGroepSleutel = QStringLiteral("Database/Wachtwoord");

QString &bestandOverride()
{
    static QString pad;
    return pad;
}

} // namespace

QString wachtwoordBestand()
{
    // An empty override means the standard location, so setting an empty path undoes an earlier
    // one.
    if (!bestandOverride().isEmpty())
        return bestandOverride();
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/Tulvermark/database.ini");
}

void setWachtwoordBestand(const QString &pad)
{
    bestandOverride() = pad;
}

QString DatabaseWachtwoord()
{
    const QSettings eigen(wachtwoordBestand(), QSettings::IniFormat);
    // Tests for the key, not for a value: a stored empty password still wins over the shipped one.
    if (eigen.contains(kGroepSleutel))
        return eigen.value(kGroepSleutel).toString();
    // ProgrammaMap is joined without a separator, so it must end in one.
    const QSettings standaard(ProgrammaMap + QStringLiteral("Standaardinstellingen.ini"), QSettings::IniFormat);
    return standaard.value(kGroepSleutel).toString();
}

bool SetDatabaseWachtwoord(const QString &wachtwoord)
{
    const QString pad = wachtwoordBestand();
    QDir().mkpath(QFileInfo(pad).absolutePath());
    // Create the file private before the secret is written into it.
    QFile bestand(pad);
    // Opening for writing empties a file, so an existing one is left alone and keeps its other
    // keys.
    if (!bestand.exists() && bestand.open(QIODevice::WriteOnly))
        bestand.close();
    QFile::setPermissions(pad, QFile::ReadOwner | QFile::WriteOwner);
    QSettings eigen(pad, QSettings::IniFormat);
    eigen.setValue(kGroepSleutel, wachtwoord);
    // Forces the write now, so that the status below reports its result.
    eigen.sync();
    return eigen.status() == QSettings::NoError;
}

platform::DatabaseLogin DatabaseLogin()
{
    return {QStringLiteral("SYSDBA"), DatabaseWachtwoord()};
}

} // namespace core
