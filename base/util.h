#pragma once
// Small container and string helpers shared by the record code of both programs.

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
