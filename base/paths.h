#pragma once
// Path helpers. Paths are Shift-JIS text in buffers of MAX_PATH (260) characters.

// An absolute path is left alone (true); a relative one is replaced by its absolute form
// against the current folder. False, with the path unchanged, when that cannot be made
// or does not fit in the buffer.
bool MakeAbsolutePath(char* path);
