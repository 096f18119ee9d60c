// The play scene's per-stage surfaces: the character-exclusive sheets, swords, effects,
// the two shot sheets and the sight mask.

#include <cstddef>

#include "base/error_box.h"
#include "base/report.h"
#include "game/play/game_scene.h"
#include "game/play/seams.h"
#include "game/play/surface_maker.h"
#include "project/database.h"

namespace {

// The shot bitmap in the surface table, plain and mirrored, cut in 16 x 16 cells.
constexpr int kShotSource = 20;
constexpr int kShotSourceMirrored = 21;
constexpr int kShotCell = 16;
constexpr int kShotColumns = 8;
constexpr int kShotRows = 30;
// Each 16 x 16 source cell lands in a 32 x 32 sheet cell, 8 pixels in from that cell's corner: 8
// columns x 32 = 256 wide and 30 rows x 32 = 960 high, the sheet's size.
constexpr int kShotSheetCell = 32;
constexpr int kShotSheetBorder = 8;
constexpr int kShotSheetW = 256, kShotSheetH = 960;

// The sight mask covers the screen twice over plus the radius on every side.
constexpr int kMaskBaseW = 1280, kMaskBaseH = 960;
constexpr int kMaskColour = 16;

// Loads the set of one database entry from the last surface to the first, so that the
// first is there when the others are made; each failure writes its error line.
template <size_t N>
void LoadSet(cSurfaceMaker& maker, std::array<DDSURFACEDATA*, N>& set,
             const std::array<cSurfaceFileRequest, N>& requests, const char* failure) {
  // The loop `k-- > 0` runs k from N-1 down to 0 without wrapping the unsigned count. A failed
  // load still stores whatever Load returned, and the loop goes on to the next request.
  for (size_t k = N; k-- > 0;) {
    bool loaded = false;
    set[k] = maker.Load(requests[k], loaded);
    if (!loaded) WriteErrorLogF(failure, requests[k].path.c_str());
  }
}

// Every surface of every set is released and nulled, and then the vector is emptied, so each
// reload starts from an empty list. The null placeholder set is passed to Release as well.
template <size_t N>
void ReleaseSets(cSurfaceMaker& maker, std::vector<std::array<DDSURFACEDATA*, N>>& sets) {
  for (std::array<DDSURFACEDATA*, N>& set : sets) {
    for (DDSURFACEDATA*& sd : set) {
      maker.Release(sd);
      sd = nullptr;
    }
  }
  sets.clear();
}

// Room for the sets of a database list read from entry `first`: only with an entry past
// it (an empty list has nothing to reserve).
template <typename Sets>
void ReserveSets(Sets& sets, size_t entries, size_t first) {
  if (entries > first) sets.reserve(entries);
}

cSurfaceFileRequest Request(const std::string& path, int system, int shares, int mirrorX) {
  cSurfaceFileRequest request;
  request.path = path;
  request.bSystemMemory = system;
  request.bShares = shares;
  request.nMirrorX = mirrorX;
  return request;
}

}  // namespace

// The exclusive and effect sets are kept at their entry's index (entry 0 has no
// surfaces), as the drawing looks them up by the entry.
void cGameScene::LoadCharaExcBitmaps() {
  cSurfaceMaker* maker = SurfaceMaker();
  if (!maker) return;
  std::vector<std::array<DDSURFACEDATA*, 4>>& sets = PlayGlobals().excSurfaces;
  ReleaseSets(*maker, sets);
  const cVector<cEdBmpCharaExc>& list = Database().m_vBmpCharaExc;
  ReserveSets(sets, list.size(), 1);
  // The empty placeholder is pushed only for a non-empty list, so an empty database list leaves
  // the vector empty.
  if (!list.empty()) sets.push_back({});
  for (size_t i = 1; i < list.size(); ++i) {
    const cEdBmpCharaExc& entry = list[i];
    // The mirror amount scales with the huge size: a huge entry of size 3 gives 96, and a normal
    // entry gives 32.
    const int mirror = 32 * (entry.m_bHuge ? entry.m_nHugeSize : 1);
    std::array<DDSURFACEDATA*, 4> set{};
    LoadSet(*maker, set,
            {Request(entry.m_strPath, 0, 0, 0), Request(entry.m_strPath, 0, 1, mirror),
             Request(entry.m_strPath, 1, 1, 0), Request(entry.m_strPath, 1, 1, mirror)},
            "専用bmp %s 読み込み失敗！");
    // After all four loads, sets 1 to 3 are shared with set 0, which is the plain load without
    // sharing.
    for (size_t k = 1; k < set.size(); ++k) maker->Share(set[k], set[0]);
    sets.push_back(set);
  }
}

void cGameScene::LoadSwordBitmaps() {
  cSurfaceMaker* maker = SurfaceMaker();
  if (!maker) return;
  ReleaseSets(*maker, m_vSwordSurfaces);
  const cVector<cEdSwordType>& list = Database().m_vSwordType;
  // Swords start at entry 0, unlike exclusives and effects, so every database entry gets a set and
  // no placeholder is pushed.
  ReserveSets(m_vSwordSurfaces, list.size(), 0);
  for (const cEdSwordType& entry : list) {
    std::array<DDSURFACEDATA*, 4> set{};
    LoadSet(*maker, set,
            {Request(entry.m_strLeftBmp, 0, 0, 0), Request(entry.m_strRightBmp, 0, 0, 0),
             Request(entry.m_strLeftBmp, 1, 1, 0), Request(entry.m_strRightBmp, 1, 1, 0)},
            "ソード %s 読み込み失敗！");
    // Sets 2 and 3 are the system-memory loads of the left and right bitmaps; each is shared with
    // its plain load.
    maker->Share(set[2], set[0]);
    maker->Share(set[3], set[1]);
    m_vSwordSurfaces.push_back(set);
  }
}

void cGameScene::LoadEffectBitmaps() {
  cSurfaceMaker* maker = SurfaceMaker();
  if (!maker) return;
  ReleaseSets(*maker, m_vEffectSurfaces);
  const cVector<cEdEffect>& list = Database().m_vEffect;
  ReserveSets(m_vEffectSurfaces, list.size(), 1);
  if (!list.empty()) m_vEffectSurfaces.push_back({});
  for (size_t i = 1; i < list.size(); ++i) {
    std::array<DDSURFACEDATA*, 2> set{};
    LoadSet(*maker, set,
            {Request(list[i].m_strPath, 0, 0, 0), Request(list[i].m_strPath, 1, 1, 0)},
            "エフェクト %s 読み込み失敗！");
    maker->Share(set[1], set[0]);
    m_vEffectSurfaces.push_back(set);
  }
}

const std::array<DDSURFACEDATA*, 2>* cGameScene::EffectSurfaces(int entry) const {
  // Entry 0 is rejected along with out-of-range entries, since index 0 holds the empty
  // placeholder. With 3 database entries the vector holds 3 sets, and only entries 1 and 2 return
  // a pointer.
  if (entry < 1 || static_cast<size_t>(entry) >= m_vEffectSurfaces.size()) return nullptr;
  return &m_vEffectSurfaces[static_cast<size_t>(entry)];
}

void cGameScene::BuildShotSheets() {
  cSurfaceMaker* maker = SurfaceMaker();
  std::vector<DDSURFACEDATA*>& table = PlayGlobals().surfaceTable;
  // The table must reach the mirrored sheet's index before any entry is read; otherwise nothing is
  // built.
  if (!maker || table.size() <= static_cast<size_t>(kShotSheetMirrored)) return;
  const int pairs[2][2] = {{kShotSource, kShotSheetPlain},
                           {kShotSourceMirrored, kShotSheetMirrored}};
  for (const auto& pair : pairs) {
    DDSURFACEDATA* src = table[static_cast<size_t>(pair[0])];
    DDSURFACEDATA* dst = table[static_cast<size_t>(pair[1])];
    // The whole 256 x 960 sheet is filled with palette 0 first, so the borders and gaps around the
    // copied cells keep that fill.
    maker->FillPal(dst, 0, 0, kShotSheetW, kShotSheetH, 0);
    for (int row = 0; row < kShotRows; ++row) {
      for (int column = 0; column < kShotColumns; ++column) {
        // For example, the cell at column 2, row 1 is read from (32, 16) and written at (72, 40).
        maker->CopyKeyed(dst, kShotSheetCell * column + kShotSheetBorder,
                         kShotSheetCell * row + kShotSheetBorder, src, kShotCell * column,
                         kShotCell * row, kShotCell, kShotCell);
      }
    }
  }
}

void cGameScene::MakeSightMask() {
  cSurfaceMaker* maker = SurfaceMaker();
  if (!maker) return;
  cPlayGlobals& g = PlayGlobals();
  // The old mask and hole are released, nulled and their sizes zeroed first. A failed create below
  // therefore leaves null pointers and zero sizes, not stale ones.
  maker->Release(g.pSightMask);
  maker->Release(m_pSightHole);
  g.pSightMask = m_pSightHole = nullptr;
  g.nSightMaskW = g.nSightMaskH = 0;
  const cPlayerChara& p1 = P1();
  const int r = static_cast<int>(p1.m_dSightRadius);
  // The player's radius is truncated to an int: a radius of 100 gives a 1480 x 1160 mask.
  const int w = kMaskBaseW + 2 * r, h = kMaskBaseH + 2 * r;
  g.pSightMask = maker->Create(w, h);
  if (!g.pSightMask) {
    OutOfMemory();
    RequestGameClose();
    return;
  }
  g.nSightMaskW = w;
  g.nSightMaskH = h;
  maker->FillPal(g.pSightMask, 0, 0, -1, -1, kMaskColour);
  // A radius of 0 or less leaves the whole mask filled with kMaskColour and makes no hole surface.
  if (r <= 0) return;
  const int sight = p1.m_Type.m_nSight;
  // Sight kinds 1 and 2 cut a circle through the hole surface. Any other kind clears a square of
  // side 2r at the mask's centre instead.
  if (sight == 1 || sight == 2) {
    m_pSightHole = maker->Create(2 * r, 2 * r);
    if (!m_pSightHole) {
      OutOfMemory();
      RequestGameClose();
      return;
    }
    if (g.nScreenBits == 8) {
      maker->FillTransparent(m_pSightHole);
    } else {
      maker->FillPal(m_pSightHole, 0, 0, -1, -1, 0);
    }
    // The circle is centred on the mask: with r = 100 it is drawn at (740, 580).
    maker->CircleCopy(g.pSightMask, w / 2, h / 2, r, m_pSightHole);
  } else {
    maker->FillPal(g.pSightMask, w / 2 - r, h / 2 - r, 2 * r, 2 * r, 0);
  }
}

// Releases everything the loaders and MakeSightMask made, with the same nulling and zeroing, then
// clears the pictures and the message surfaces. Without a maker nothing is released.
void cGameScene::ReleaseStageSurfaces() {
  cSurfaceMaker* maker = SurfaceMaker();
  if (!maker) return;
  cPlayGlobals& g = PlayGlobals();
  ReleaseSets(*maker, g.excSurfaces);
  ReleaseSets(*maker, m_vSwordSurfaces);
  ReleaseSets(*maker, m_vEffectSurfaces);
  maker->Release(g.pSightMask);
  maker->Release(m_pSightHole);
  g.pSightMask = m_pSightHole = nullptr;
  g.nSightMaskW = g.nSightMaskH = 0;
  ClearPictures();
  ClearMessageSurfaces();
}
