#pragma once
// A whole file read into memory in one go, for the readers of outside files (bitmaps,
// sounds, ogg music) that parse from memory. Header only: the ogg player library uses it
// without linking the base library.
#include <cstdint>
#include <cstdio>
#include <new>
#include <vector>

// Reads the whole file at path into *bytes, replacing what it held; false (and *bytes
// empty) when there is no path, the file cannot be opened or read, or memory runs out.
inline bool LoadFileBytes(const char* path, std::vector<uint8_t>* bytes) {
  bytes->clear();
  std::FILE* file = path ? std::fopen(path, "rb") : nullptr;
  if (!file) return false;
  bool ok = true;
  try {
    uint8_t block[65536];
    size_t got;
    while ((got = std::fread(block, 1, sizeof block, file)) > 0) {
      bytes->insert(bytes->end(), block, block + got);
    }
    ok = !std::ferror(file);
  } catch (const std::bad_alloc&) {
    ok = false;
  }
  std::fclose(file);
  if (!ok) bytes->clear();
  return ok;
}
