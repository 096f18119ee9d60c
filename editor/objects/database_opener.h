#pragma once
// The editor's opener of the database window (command 40063 of the main editor), which
// the program's start-up puts into the shell's table of openers: the window is made for
// the main editor with the editor's music manager, the main editor's step after the
// database edit and the character-exclusive pictures it rebuilds on apply.

#include "editor/shell/window_openers.h"

void InstallDatabaseOpeners(cEditorOpeners& openers);
