/*
 * Defines the two hooks; calling one that is still empty throws std::bad_function_call.
 */
#include "deliverynotes/orderhaken.h"

namespace deliverynotes {

KiesBestellingHaak KiesBestelling;
ToonOrderresponsHaak ToonOrderrespons;

} // namespace deliverynotes
