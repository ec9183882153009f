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
}

namespace masterdata {

class VbnVerbinding {
public:
    // `connectie`: the name of the code-list connection.
    explicit VbnVerbinding(const QString &connectie);

    QSqlDatabase sqlConn() const;
    // True when the connection is open or opens again. False when no
    // code-list database is named at all (a first run before the lists were
    // imported; the start said so once): the questions then answer as for
    // unknown codes. A named database that cannot be (re)opened stops the
    // action with "sqlConn niet verbonden !?" (platform::ActieGestopt), so
    // nothing after it runs without the lists.
    bool zorgVoorVerbinding();
    // The values of the first row of a SELECT with bound values (empty for no
    // row); a failing query throws core::DatabaseError.
    QVariantList eersteRij(const QString &sql, const QVariantList &waarden = {});
    // The same for a look-up, after zorgVoorVerbinding: nullopt when there
    // is no code-list database.
    std::optional<QVariantList> vraag(const QString &sql, const QVariantList &waarden = {});
    void openMetParameters(platform::Dataset *dataset, const QString &sql, const QVariantMap &waarden);

private:
    QString m_connectie;
};

} // namespace masterdata
