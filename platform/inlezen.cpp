/*
 * Keeps the progress window of the innermost living Inlezen in one static pointer, which the
 * constructor saves and the destructor puts back, so nested objects must end in reverse order;
 * without one, the reader's calls do nothing.
 */
#include "platform/inlezen.h"

#include "platform/abort.h"

namespace platform {

InleesVoortgang *Inlezen::s_voortgang = nullptr;

Inlezen::Inlezen(InleesVoortgang &voortgang)
    : m_vorige(s_voortgang)
{
    s_voortgang = &voortgang;
}

Inlezen::~Inlezen()
{
    s_voortgang = m_vorige;
}

void Inlezen::begint()
{
    if (s_voortgang)
        s_voortgang->toon(0, QStringLiteral("Gegevens opvragen..."));
}

void Inlezen::gelezen(qint64 aantal)
{
    if (!s_voortgang)
        return;
    s_voortgang->toon(0, QStringLiteral("%1 regels gelezen").arg(aantal));
    if (s_voortgang->gestopt())
        abortSilently(QStringLiteral("Inlezen gestopt"));
}

} // namespace platform
