#pragma once
// A buffer of tens of megabytes (a season's result file, its line list, its
// lots) is filled once from start to end. Faulting it in at the normal page
// size costs more processor time than reading it, so such a buffer asks the
// kernel for huge pages before it is first written. Where the system has no
// such thing the call does nothing.
#include <QtGlobal>

namespace platform {

void GrotePaginasVragen(const void *begin, qsizetype bytes);

} // namespace platform
