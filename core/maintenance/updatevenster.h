#pragma once
// The window that announces a newer version, as the update check needs it.
// The window lives with the other windows (core_gui), above the check;
// whoever runs the check hands it in.
class QDate;

namespace core {

class Updatevenster {
public:
    virtual ~Updatevenster() = default;
    // Shows, modally, that a newer version exists, with the date of the
    // maker's mail.
    virtual void ToonNieuweVersie(const QDate &mailDatum) = 0;
};

} // namespace core
