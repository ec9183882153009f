#pragma once
// Rows that datasets read while an Inlezen lives are counted on the window of
// the pass (platform/voortgang.h), and its "Stoppen" ends such a read with a
// silent abort: the dataset stays as it was (closed, or with its old rows on
// a refresh). Only the fetching of the rows can be stopped this way; the
// database's work before the first row runs to its end.
#include <QString>

namespace platform {

// What a read reports to: the progress window of the pass, seen without its widgets.
class InleesVoortgang {
public:
    virtual ~InleesVoortgang() = default;
    virtual void toon(int gedaan, const QString &actie) = 0;
    virtual bool gestopt() const = 0;
};

class Inlezen {
public:
    explicit Inlezen(InleesVoortgang &voortgang);
    ~Inlezen();
    Inlezen(const Inlezen &) = delete;
    Inlezen &operator=(const Inlezen &) = delete;

    // For the dataset's reader: a query begins, and `aantal` rows are in.
    static void begint();
    static void gelezen(qint64 aantal);
    static bool actief() { return s_voortgang != nullptr; }

private:
    static InleesVoortgang *s_voortgang;
    InleesVoortgang *m_vorige;
};

} // namespace platform
