/*
 * Supplies the shared preview sequencer, turns an animation's frames into a looping table for it,
 * and gives the flying offset the pattern dialog adds.
 */
#include "editor/objects/anime_preview.h"

#include "editor/controls/gdi_preview.h"

namespace {

// Ticks of a tenth of a second at 60 ticks a second.
constexpr int kTicksPerTenth = 6;

}  // namespace

cAnimator& PreviewAnimator() {
  static cAnimator animator;
  return animator;
}

void RebuildAnimation(cAnimator& animator, const cEdAnime& anime) {
  cVector<ANIMEFRAME> table;
  for (const cEdAnimeFrame& frame : anime.m_vFrame) {
    // A time of 5 tenths becomes 30 ticks, and the third field is always 0.
    table.push_back({frame.m_nCell, frame.m_nTime * kTicksPerTenth, 0});
  }
  table.push_back({ANIME_LOOP, 0, 0});
  ResetAndFill(animator, table);
}

bool IsFlyingRow(int row) { return row == cEdAnimeSet::kFly || row == cEdAnimeSet::kFlyMove; }

int PatternFlyingShift(const AnimePatternOrigin& origin) {
  return origin.fromSetPage && IsFlyingRow(origin.row) ? origin.flyOffset : 0;
}
