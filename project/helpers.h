#pragma once
// Small helpers of the editor shell that the project data code calls as well.

#include <cstdint>

// The error box (caption "エラー") that tells the author a project file could not be
// read and how to restore it from default\.
void ShowLoadError(const char* path);

// Sets *value to minimum when it is below it, else to maximum when it is above it;
// returns the resulting value.
int32_t ClampInt(int32_t* value, int32_t minimum, int32_t maximum);

// Deletes a buffer made with new[] when there is one, and forgets it.
template <class T>
void FreeAndNull(T** buffer) {
  if (*buffer) {
    delete[] *buffer;
    *buffer = nullptr;
  }
}
