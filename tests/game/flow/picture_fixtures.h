#pragma once
// Picture files for the picture commands' tests and timings (Windows build).
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

// Writes a 24-bit bitmap of w x h, every byte `fill`, as bmp\picture\<name> of the working
// folder (the folders made as needed). False when it cannot be written.
inline bool WritePictureFile(const std::string& name, int w, int h, char fill) {
  ::CreateDirectoryA("bmp", nullptr);
  ::CreateDirectoryA("bmp\\picture", nullptr);
  const int row = (w * 3 + 3) & ~3;
  BITMAPFILEHEADER file = {};
  BITMAPINFOHEADER info = {};
  info.biSize = sizeof info;
  info.biWidth = w;
  info.biHeight = h;
  info.biPlanes = 1;
  info.biBitCount = 24;
  file.bfType = 0x4D42;
  file.bfOffBits = sizeof file + sizeof info;
  file.bfSize = file.bfOffBits + static_cast<DWORD>(row * h);
  std::FILE* f = std::fopen(("bmp\\picture\\" + name).c_str(), "wb");
  if (f == nullptr) return false;
  std::fwrite(&file, sizeof file, 1, f);
  std::fwrite(&info, sizeof info, 1, f);
  const std::vector<char> pixels(static_cast<size_t>(row * h), fill);
  std::fwrite(pixels.data(), 1, pixels.size(), f);
  return std::fclose(f) == 0;
}
