#pragma once
// Editors of another window bound to the general settings row (a printer,
// the letter margins). The window binds its controls to the row's columns;
// the edit is written or dropped through core::InstellingWijzigingen.
#include <memory>

class QObject;

namespace platform {
class DataBinder;
}

namespace core {

class TDM;

std::unique_ptr<platform::DataBinder> InstellingenBinder(TDM &dm, QObject *parent = nullptr);

// The grower-record window's editors, bound to the current grower row; the
// edit is posted, written or dropped through core::NAWBewerking.
platform::DataBinder *NAWBinder(TDM &dm, QObject *parent);

} // namespace core
