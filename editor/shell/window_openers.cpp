/*
 * Keeps one table of openers, made on first use and shared everywhere.
 */
#include "editor/shell/window_openers.h"

cEditorOpeners& EditorOpeners() {
  static cEditorOpeners openers;
  return openers;
}
