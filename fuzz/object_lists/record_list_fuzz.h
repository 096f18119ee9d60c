#pragma once
// The fuzz harness shared by the block, character and item list readers: any bytes are
// read or refused as a whole list file; a list that was read writes, reads back and
// writes again to the same bytes. Records inherit from small palettes and are checked
// against the program's default databases while they are read.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "project/block.h"
#include "project/chara.h"
#include "project/data_context.h"
#include "project/item.h"
#include "project/record_list.h"

namespace object_fuzz {

// Palettes of two entries per list; entry 1 is a full record to inherit from.
inline void ConnectPalettes() {
  static cVector<cEdBlock> blocks(2);
  static cVector<cEdChara> charas(2);
  static cVector<cEdItem> items(2);
  static bool done = false;
  if (done) return;
  done = true;
  blocks[1].m_nGraphicNo = 1;
  blocks[1].m_vCondition.resize(1);
  charas[1].m_nGraphicNo = 1;
  charas[1].m_vFlow.resize(1);
  charas[1].m_vFlow[0].m_vCommand.resize(1);
  charas[1].m_vFlow[0].m_vCommand[0].m_nType = kCmdWait;
  items[1].m_nGraphicNo = 1;
  items[1].m_vCommand.resize(1);
  cDataContext& context = DataContext();
  context.common = {&blocks, &charas, &items};
  context.stage = {&blocks, &charas, &items};
}

// The bytes of a list file written at this release.
template <class T>
std::string WriteList(cVector<T>& list) {
  char* buffer = nullptr;
  size_t length = 0;
  std::FILE* file = open_memstream(&buffer, &length);
  if (!file) __builtin_trap();
  int32_t version = kDataVersion;
  std::fwrite(&version, 1, sizeof version, file);
  WriteRecordVec(list, file);
  std::fclose(file);
  std::string bytes(buffer, length);
  std::free(buffer);
  return bytes;
}

// Reads a list file from bytes as LoadList does; false when the file is refused.
template <class T>
bool ReadList(const std::string& bytes, cVector<T>& list) {
  if (bytes.size() < 4) return false;
  std::vector<char> copy(bytes.begin(), bytes.end());  // exactly the input's size
  std::FILE* file = fmemopen(copy.data(), copy.size(), "rb");
  if (!file) __builtin_trap();
  int32_t version = 0;
  if (std::fread(&version, 1, sizeof version, file) != sizeof version) __builtin_trap();
  g_nReadVersion = version;
  ReadRecordVec(list, file);
  bool ok = !ReadFailed(file);
  std::fclose(file);
  return ok;
}

template <class T>
int FuzzRecordList(const uint8_t* data, size_t size) {
  ConnectPalettes();
  SetDataVersion(kDataVersion, static_cast<int>(size & 1));  // the game strips CRs
  cVector<T> list;
  if (!ReadList(std::string(reinterpret_cast<const char*>(data), size), list)) return 0;
  std::string first = WriteList(list);
  cVector<T> again;
  if (!ReadList(first, again)) __builtin_trap();
  if (WriteList(again) != first) __builtin_trap();
  return 0;
}

}  // namespace object_fuzz
