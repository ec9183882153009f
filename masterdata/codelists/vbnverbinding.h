#pragma once
// The connection to the code-list file as every part of the code-list module
// uses it: reconnect where the file was closed, read the first row of a
// question, open a dataset with bound values.
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <optional>

namespace platform {
class Dataset;
class Dialogs;
} // namespace platform

namespace masterdata {

class VbnVerbinding {
public:
    // `connectie`: the name of the code-list connection; `dialogs`: the module
    // owner's answerer, which hears about a connection that is gone.
    VbnVerbinding(const QString &connectie, platform::Dialogs &dialogs);

    QSqlDatabase sqlConn() const;
    // True when the connection is open or opens again; else the user has
    // been told.
    bool zorgVoorVerbinding();
    // The values of the first row of a SELECT with bound values (empty for no
    // row); a failing query throws core::DatabaseError.
    QVariantList eersteRij(const QString &sql, const QVariantList &waarden = {});
    // The same for a look-up: nullopt when the code-list database cannot be
    // reached (the user has been told).
    std::optional<QVariantList> vraag(const QString &sql, const QVariantList &waarden = {});
    void openMetParameters(platform::Dataset *dataset, const QString &sql, const QVariantMap &waarden);

private:
    QString m_connectie;
    platform::Dialogs &m_dialogs;
};

} // namespace masterdata
