#pragma once
// Small value and string helpers shared by the record code of both programs.

#include <string>

// Sets every element of a container to the value; the length is unchanged. Returns the
// element count.
template <class Container, class Value>
int FillVector(Container& container, const Value& value) {
  for (auto& element : container) element = value;
  return static_cast<int>(container.size());
}

// Cuts the string at its first zero byte and to at most 5119 bytes (never inside a
// double-byte character); returns the resulting length.
int StrLenFixed(std::string& text);

// Clamps *value into min..max (below min gives min, else above max gives max) and
// returns the result.
int ClampInt(int* value, int min, int max);

// Deletes a buffer made with new[] when the pointer is not null, then clears the pointer.
template <class T>
void FreeAndNull(T** buffer) {
  if (*buffer) delete[] *buffer;
  *buffer = nullptr;
}
