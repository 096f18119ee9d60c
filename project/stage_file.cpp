/*
 * Names stage files from g_szStageTag and g_nDataVersion, loads a file's newest numbered
 * generation, and judges a stage file broken by its last four bytes, which IsBrokenStageStream
 * reads.
 */
#include "project/stage_file.h"

#include <cstdio>

#include "base/paths.h"
#include "base/string_format.h"
#include "project/data_paths.h"
#include "project/ed_data.h"
#include "project/stage.h"

std::string CurrentStageExtension() {
  std::string extension;
  StringFormat(extension, "%s_%d", g_szStageTag, g_nDataVersion);
  return extension;
}

std::string StageFilePath(const std::string& path) {
  std::string result = path;
  RemoveExtensionStr(result);
  return result + "." + CurrentStageExtension();
}

int LoadFrom(cEdData& record, const char* path, const char* tag) {
  std::string found;
  // Without a path or a numbered file the result is 0 and the record is left untouched.
  if (!path || !FindNumberedFileStr(found, path, tag)) return 0;
  return record.Load(found.c_str());
}

bool IsBrokenStageStream(std::FILE* file) {
  if (g_nReadVersion < kVersionStageMarkerChecked) return false;
  // A failed seek or read counts as broken, so a newer file shorter than four bytes is broken.
  uint32_t last = 0;
  return std::fseek(file, -4, SEEK_END) != 0 ||
         std::fread(&last, 1, sizeof last, file) != sizeof last || last != kStageEndMarker;
}

bool IsBrokenStageFile(const char* path) {
  std::FILE* file = FileOpenRead(path);
  if (!file) return false;
  const bool broken = IsBrokenStageStream(file);
  FileClose(file);
  return broken;
}
