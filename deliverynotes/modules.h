#pragma once
// The modules the delivery-note installer is handed, and with it the reading
// of messages: those below with the delivery-note module.
#include "imagebank/modules.h"

namespace deliverynotes {

class TDM_EAB;

struct Modules : imagebank::Modules {
    TDM_EAB &eab;
};

} // namespace deliverynotes
