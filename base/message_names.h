#pragma once
// Names of the standard window messages, for the message trace of the window base.

// "WM_CREATE" and so on, or the number as decimal text (in a per-thread buffer that the
// next call overwrites) when it has no name in the table.
const char* GetMessageName(unsigned number);
// The name, or null when the number is not in the table.
const char* FindMessageName(unsigned number);
