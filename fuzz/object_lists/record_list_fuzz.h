#pragma once
// The fuzz harness shared by the block, character and item list readers: any bytes are
// read or refused as a whole list file; a list that was read writes, reads back and
// writes again to the same bytes. Records inherit from small palettes and are checked
// against the program's default databases while they are read.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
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

template <class T>
int FuzzRecordList(const uint8_t* data, size_t size) {
  ConnectPalettes();
  SetDataVersion(kDataVersion, static_cast<int>(size & 1));  // the game strips CRs
  cVector<T> list;
  if (!fuzz_support::ReadListBytes(data, size, list)) return 0;
  fuzz_support::CheckListRoundTrip(list);
  return 0;
}

}  // namespace object_fuzz
