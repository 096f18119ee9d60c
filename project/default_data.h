#pragma once
// The project folder data\ at start-up: when it is missing, both programs offer to make
// it as a copy of the default data in default\.

#include "base/hwnd.h"

// 1 when data\ exists afterwards (it was there, or the author agreed and the copy was
// made); 0 when there is no default\, the author declined, or the copy failed. A failed
// copy leaves no data\ behind, so the next start asks again; something other than a
// folder named data is never touched.
int CreateDefaultData(HWND owner);
