#include "game/play/database_tables.h"

#include <algorithm>
#include <cstdint>

#include "base/error_box.h"
#include "project/ed_data.h"

namespace {

void ShowDatabaseLoadFailure(const char* path) { ShowErrorF("%s のロードに失敗！", path); }

// A database time in tenths of a second as game frames (60 a second); a time too large
// for the table's 32 bits stays at its limit.
int32_t FramesOfTime(int32_t tenths) {
  int64_t frames = static_cast<int64_t>(tenths) * 6;
  return static_cast<int32_t>(std::clamp<int64_t>(frames, INT32_MIN, INT32_MAX));
}

// One element of a frame table: the frames as cell(frame), time(frame) and lock(frame,
// lock so far), then the control entry.
template <class Frames, class Lock>
cVector<ANIMEFRAME> FrameEntries(const Frames& frames, bool first, Lock lock) {
  cVector<ANIMEFRAME> out;
  out.reserve(frames.size() + 1);
  bool locked = false;
  for (const auto& frame : frames) {
    ANIMEFRAME entry{frame.m_nCell, FramesOfTime(frame.m_nTime), 0};
    if (first) {
      entry.nTime = 0;
      entry.nLock = 1;
    } else {
      locked = lock(frame, locked);
      entry.nLock = locked ? 1 : 0;
    }
    out.push_back(entry);
  }
  if (first) {
    out.push_back({ANIME_LOOP, 0, 1});
  } else {
    out.push_back({ANIME_END, 0, 0});
  }
  return out;
}

template <class List, class Lock>
void BuildFrameTable(const List& list, cFrameTable& table, Lock lock) {
  table.clear();
  table.reserve(list.size());
  for (size_t i = 0; i < list.size(); ++i) {
    table.push_back(FrameEntries(list[static_cast<int>(i)].m_vFrame, i == 0, lock));
  }
}

}  // namespace

int LoadGameDatabase() {
  g_bStripCR = 1;
  return Database().LoadAll(&ShowDatabaseLoadFailure);
}

void CopyReversedEffects(cEdDatabase& set) {
  set.m_vCharaEffectReverse.assign(set.m_vCharaEffect.begin(), set.m_vCharaEffect.end());
  set.m_vScrEffectReverse.assign(set.m_vScrEffect.begin(), set.m_vScrEffect.end());
}

void BuildAnimFrameTable(cFrameTable& table) {
  // From the first frame that runs a command on, every frame of the animation is locked.
  BuildFrameTable(Database().m_vAnime, table, [](const cEdAnimeFrame& frame, bool locked) {
    return locked || frame.m_bCommand != 0;
  });
}

void BuildEffectFrameTable(cFrameTable& table) {
  BuildFrameTable(Database().m_vEffect, table,
                  [](const cEdEffectFrame&, bool) { return false; });
}
