#pragma once
// Error boxes. Every box of both programs goes through ShowMessage, which shows it
// through the drawing layer while the game runs full screen and as a system message box
// otherwise. Test programs replace the whole box through SetMessageBoxHandler.

#include "base/format_attr.h"

// Shows a box with the text, caption and box type (MB_*); returns the pressed button.
int ShowMessage(const char* text, const char* caption, unsigned type);
// ShowMessage with the caption "エラー" and an OK button.
int ShowError(const char* text);
// Formats into 1024 bytes, then ShowError.
int ShowErrorF(const char* format, ...) KV_PRINTF(1, 2);
// As ShowErrorF while the error log is on; returns 0 at once while it is off.
int ShowDebugErrorF(const char* format, ...) KV_PRINTF(1, 2);
// "メモリが不足しています！", then asks the main window to close.
void OutOfMemory();

// The caption of every error box.
extern const char* const kErrorCaption;

// A replacement for the whole box (text, caption, type) -> button id; null restores
// the normal box. Returns the previous replacement.
using MessageBoxHandler = int (*)(const char* text, const char* caption, unsigned type);
MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler);

// The drawing layer's box: returns true (and the button in *result) when it showed the
// box because the display is initialised and full screen; false to use the system box.
using DisplayMessageBox = bool (*)(const char* text, const char* caption, unsigned type,
                                   int* result);
void SetDisplayMessageBox(DisplayMessageBox box);
