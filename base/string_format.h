#pragma once
// printf-style formatting into bounded work buffers (longer texts are truncated).
#include <cstdarg>
#include <cstddef>
#include <string>

#include "base/format_attr.h"

// Formats into a 5120-byte work buffer and assigns the text to the target.
void StringFormat(std::string& target, const char* format, ...) KV_PRINTF(2, 3);

// Formats into buffer[size], always terminated; a longer text is cut at size-1 bytes,
// never inside a double-byte character. Returns the length written.
size_t FormatBounded(char* buffer, size_t size, const char* format, va_list args)
    KV_PRINTF(3, 0);
// As FormatBounded, into a string of at most limit-1 bytes.
std::string FormatLimited(size_t limit, const char* format, va_list args) KV_PRINTF(2, 0);
// The whole formatted text, however long.
std::string FormatString(const char* format, va_list args) KV_PRINTF(1, 0);
// Appends the whole formatted text to the target, however long.
void AppendFormat(std::string& target, const char* format, ...) KV_PRINTF(2, 3);
