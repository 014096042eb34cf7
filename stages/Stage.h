#pragma once

#include "engine/app/LaunchOptions.h"

// Each stage runs the whole application and returns the process exit code.
int runHeadlessStage(const eng::LaunchOptions& options);
// Defined by the desktop stage when it is built.
int runDesktopStage(const eng::LaunchOptions& options);
// `hogmire --store-dialog TITLE MESSAGE BUY CANCEL`: the desktop store's confirmation, shown
// by a helper process of the game (see platform/desktop/PurchaseDialog.h); its exit code is
// the answer.
inline constexpr const char* kStoreDialogOption = "--store-dialog";
int runStoreDialog(int argc, char** argv);
