#pragma once
// The folders of the files the program keeps outside its databases, read from
// the settings row (cdsAlginst): every getter hands out a full path ending in
// '/' and creates the folder when it is missing.
#include "core/helpers/utype.h"

#include <QString>

namespace platform {
class Dataset;
class Dialogs;
} // namespace platform

namespace core {

class Mappen {
public:
    // `alginst`: the settings row; `dialogs`: the answerer of the module's
    // owner, which hears about folders that cannot be made.
    Mappen(const platform::Dataset &alginst, platform::Dialogs &dialogs);

    // Under DIR1 (outgoing) and DIR3 (read). An empty DIR1 or DIR3 stops the
    // action that needs the folder, with a warning that says to fill it in.
    QString Get_MapNietVerzonden();
    QString Get_MapNietVerzondenEKT();
    QString Get_MapVerzondenEAB();
    QString Get_MapVerzondenEKT();
    QString Get_MapOrderResponse();
    QString Get_GelezenMap(TBestandsType soort);
    QString Get_MapOrders();
    QString Get_MapOrdersAfgekeurd();
    QString Get_MapOrdersOrigineel();
    QString Get_MapGelezenOrders();
    QString Get_TmpMap();
    QString Get_ProgrammaMap() const; // not created
    QString Get_MapFacturen();
    QString Get_MapOverzichten();
    QString Get_MapOverzichtenAangemaakt();
    QString Get_MapOverzichtenAangemaakt2();
    QString Get_FotoMap();
    // Where Get_FotoMap finds the photo folder, without making it or warning.
    QString FotoMapPad() const;
    QString Get_NieuweFotosMap();
    // Run when the settings row opens: warns about a DIR1 or DIR3 that does
    // not exist and cannot be created.
    void ControleerBerichtenMappen();

private:
    QString instelling(const char *kolom) const;
    QString berichtenRoot(const char *kolom, const QString &melding);
    QString uitgaand(const QString &sub);
    QString opgehaald(const QString &sub);
    QString fotoboekMap(const QString &waarschuwing);

    const platform::Dataset &m_alginst;
    platform::Dialogs &m_dialogs;
};

} // namespace core
