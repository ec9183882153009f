#pragma once
// Connects the main window to the reading of received messages: the menu
// items that open the reading window or read the acknowledgements again, and
// the message files named on the command line.
namespace core {
class TfrmMain;
}

void KoppelBerichtenMenu(core::TfrmMain &frmMain);
