#pragma once
// Reads that datasets do while an Inlezen lives belong to the pass it names
// (platform/actions/lopendepas.h): the query runs up to its first row on the pass's
// worker thread, so that its window stays live, its rows are counted on the
// window, and "Stoppen" ends the read with a silent abort: the dataset stays
// as it was (closed, or with its old rows on a refresh). On a Firebird
// connection "Stoppen" also cancels the database's work before the first row.
#include <QString>

class QSqlDatabase;
class QSqlQuery;

namespace platform {

class LopendePas;

// What a read reports to: the progress window of the pass, seen without its widgets.
class InleesVoortgang {
public:
    virtual ~InleesVoortgang() = default;
    virtual void toon(int gedaan, const QString &actie) = 0;
    virtual bool gestopt() const = 0;
};

class Inlezen {
public:
    explicit Inlezen(LopendePas &pas);
    ~Inlezen();
    Inlezen(const Inlezen &) = delete;
    Inlezen &operator=(const Inlezen &) = delete;

    // For the dataset's reader: a query begins, and `aantal` rows are in.
    static void begint();
    static void gelezen(qint64 aantal);
    static bool actief() { return s_pas != nullptr; }

    // Runs the prepared query and steps to its first row; false when it
    // failed (the query's lastError tells why). Inside an Inlezen on a
    // Firebird connection this runs on the pass's worker thread and
    // "Stoppen" cancels it in the database; a stop ends in a silent abort.
    static bool voerUitTotEersteRij(QSqlQuery &query, const QSqlDatabase &db);

private:
    static LopendePas *s_pas;
    LopendePas *m_vorige;
};

} // namespace platform
