#pragma once
// Connects the main window's menu items to the windows of the master data,
// which live in a library the main window itself cannot reach.
namespace core {
class TfrmMain;
}
namespace masterdata {
class TfrmImport_InfoCodeLijst;
}

void KoppelStamgegevensMenu(core::TfrmMain &frmMain, masterdata::TfrmImport_InfoCodeLijst &frmImport);
