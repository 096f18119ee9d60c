// The play scene's canvas on the drawing layer.

#include "game/play/scene_canvas_win.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "game/draw/draw.h"
#include "game/play/chara_draw.h"
#include "game/play/game_fonts.h"
#include "game/play/play_globals.h"
#include "game/play/play_layers_win.h"
#include "game/play/screen_effects_win.h"
#include "game/play/system_helpers.h"

namespace {

// The surfaces the scene loads on its first entry: the fixed bitmaps and the blank work
// surfaces, the background slots among them.
constexpr int kSceneSurfaces[] = {
    2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23,
    24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45,
    46, 47, 49, 50, 51, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 69, 70};
// Both the full load and the release walk this same list, so a surface added to it is loaded and
// released together.
constexpr int kSceneSurfaceCount = sizeof(kSceneSurfaces) / sizeof(kSceneSurfaces[0]);
// The menu cursor's source cell on the accessory surface: a 16 by 16 square at x 64, y 0.
constexpr int kCursorSx = 64, kCursorSy = 0;
// Every fade of the game takes ten calls (the start-up's fade step).
constexpr double kFadeStep = 10.0;
// The stage-number digits after "STAGE X".
constexpr int kStageNumberX = 384, kStageNumberY = 224, kStageDigitsY = 128;

// The surface table with the eight background slots named after the stage's picture
// layers: a layer with a picture names its file (in system memory when it is larger than
// the screen); every other slot is left blank and optional.
std::vector<SURFACEFILEDATA> TableWithBackgrounds(const cVector<cEdBackground>& layers) {
  // Starts from the table now installed in the drawing parameters, or the built-in table when none
  // is; the copy keeps kSurfaceTableSize entries, so any index of the load lists can be addressed.
  const SURFACEFILEDATA* base = g_DDParam.lpFiles ? g_DDParam.lpFiles : g_SurfaceFileData;
  std::vector<SURFACEFILEDATA> table(base, base + kSurfaceTableSize);
  for (int i = 0; i < kBackgroundSlots; ++i) {
    // Slot i of the table is surface kBackgroundSurfaceFirst + i, so layer 0 fills the first
    // background slot.
    SURFACEFILEDATA& slot = table[static_cast<size_t>(kBackgroundSurfaceFirst + i)];
    slot.szFileName[0] = '\0';
    slot.bOptional = 1;
    // A colour-filled layer, a layer with no image name, and every slot past the stage's layer
    // count all get a blank slot.
    if (i < static_cast<int>(layers.size()) && !layers[i].m_bFillColor &&
        !layers[i].m_strImage.empty()) {
      std::snprintf(slot.szFileName, sizeof(slot.szFileName), "bmp\\back\\%s",
                    layers[i].m_strImage.c_str());
      int large = 0;
      // The slot's memory type changes only when the bitmap is larger than the play screen;
      // otherwise the base table's type stays.
      DDIsBitmapLarger(&large, slot.szFileName, kPlayScreenWidth, kPlayScreenHeight);
      if (large) slot.nMemoryType = 1;
    } else {
      // A blank slot of no size: nothing is drawn from it.
      std::snprintf(slot.szFileName, sizeof(slot.szFileName), "E");
      slot.nWidth = slot.nHeight = 0;
    }
  }
  return table;
}

// Installs the given table for this one DDLoadSurfaces call only. The previous pointer is put back
// whether or not the load succeeded, so later loads see the table they had before.
bool LoadWith(const std::vector<SURFACEFILEDATA>& table, const int* indices, int count) {
  const SURFACEFILEDATA* saved = g_DDParam.lpFiles;
  g_DDParam.lpFiles = table.data();
  const bool ok = DDLoadSurfaces(g_SurfaceData, indices, count);
  g_DDParam.lpFiles = saved;
  return ok;
}

}  // namespace

// Every drawing method of this canvas draws onto the back buffer returned here.
DDSURFACEDATA* cDrawLayerSceneCanvas::Target() { return &BackBuffer; }

void cDrawLayerSceneCanvas::SetVirtualBackBuffer(int on) { DDSetVirBackBuffer(on); }

// With all set, every scene surface is loaded; otherwise only the kBackgroundSlots background
// surfaces are loaded from the rebuilt table. Character drawing is prepared again only after a
// successful load.
bool cDrawLayerSceneCanvas::LoadSceneSurfaces(const cVector<cEdBackground>& layers, int all) {
  const std::vector<SURFACEFILEDATA> table = TableWithBackgrounds(layers);
  bool ok;
  if (all) {
    ok = LoadWith(table, kSceneSurfaces, kSceneSurfaceCount);
  } else {
    int slots[kBackgroundSlots];
    for (int i = 0; i < kBackgroundSlots; ++i) slots[i] = kBackgroundSurfaceFirst + i;
    ok = LoadWith(table, slots, kBackgroundSlots);
  }
  if (ok) PrepareCharaDrawing(PlayGlobals().bVideoStretch);
  return ok;
}

void cDrawLayerSceneCanvas::ReleaseSceneSurfaces() {
  // Releases exactly the surfaces of the full load list, the background slots among them.
  for (int index : kSceneSurfaces) DDReleaseSurface(&g_SurfaceData[index]);
}

// Reads each background slot's loaded size, so entry i gives the picture size of layer i.
std::vector<cLayerPicture> cDrawLayerSceneCanvas::LayerPictures() {
  std::vector<cLayerPicture> pictures(kBackgroundSlots);
  for (int i = 0; i < kBackgroundSlots; ++i) {
    const DDSURFACEDATA& slot = g_SurfaceData[kBackgroundSurfaceFirst + i];
    pictures[static_cast<size_t>(i)] = cLayerPicture{slot.nWidth, slot.nHeight};
  }
  return pictures;
}

void cDrawLayerSceneCanvas::Backgrounds(const std::vector<cLayerDraw>& plan) {
  DrawBackgroundLayers(Target(), plan);
}

void cDrawLayerSceneCanvas::Blocks(cBlockMap& map, const std::vector<cBlockDraw>& plan) {
  // The block's graphic kind and number pick a sheet cell, and mirrored cells take the mirrored
  // sheet. The callback returns whether a source surface was found.
  DrawBlockLayer(Target(), map, plan, [](const cEdBlock& block, cBlockGraphic* graphic) {
    const cGraphicChoice choice = ChooseGraphic(0, block.m_nGraphicKind, block.m_nGraphicNo, 0, 0, 0);
    graphic->source = SheetSurface(choice, choice.cell.bMirrored);
    graphic->sx = choice.cell.x;
    graphic->sy = choice.cell.y;
    return graphic->source != nullptr;
  });
}

void cDrawLayerSceneCanvas::BeginBatch() { DDBeginSpriteBatch(0); }
void cDrawLayerSceneCanvas::EndBatch() { DDEndSpriteBatch(); }

void cDrawLayerSceneCanvas::Player(cPlayerChara& player, int hold) { player.Draw(Target(), hold); }

void cDrawLayerSceneCanvas::Status(const cStatusLayout& layout) { DrawStatusLayout(Target(), layout); }

void cDrawLayerSceneCanvas::TimeLimit(int hasTimeLimit, int32_t timeLeft, int32_t warningTime,
                                      int tick) {
  DrawTimeLimit(Target(), hasTimeLimit, timeLeft, warningTime, tick);
}

void cDrawLayerSceneCanvas::ScreenColour(cScreenColour& state, int hold) {
  StepScreenColor(state, hold);
}

int cDrawLayerSceneCanvas::ScreenEffect(const cScreenEffectParams& params, cEffectState& instance,
                                        cScreenEffectWork& work, const cScreenEffectView& view,
                                        int hold, const std::function<void()>& redrawBackgrounds) {
  return StepScreenEffect(params, instance, work, view, hold, redrawBackgrounds);
}

void cDrawLayerSceneCanvas::Word(const cWordImage& image) {
  DDBltFast(Target(), image.x, image.y, image.w, image.h, &g_SurfaceData[kWordSurface], image.sx,
            image.sy, 1);
}

void cDrawLayerSceneCanvas::StageNumber(int32_t number) {
  // A negative stage number is drawn as 0.
  const uint32_t value = number < 0 ? 0u : static_cast<uint32_t>(number);
  int digits = 1;
  // Counts decimal digits: 0 gives 1, and 123 gives 12 then 1, so 3 digits.
  for (uint32_t rest = value / 10; rest != 0; rest /= 10) ++digits;
  // Each digit is a 32 by 32 cell taken from row kStageDigitsY of the word surface.
  DDDrawNumber(Target(), kStageNumberX, kStageNumberY, 32, 32, &g_SurfaceData[kWordSurface], 0,
               kStageDigitsY, 1, value, digits, 0);
}

void cDrawLayerSceneCanvas::WordInterlaced(const cWordImage& image, int progress) {
  // Draws the same word image as Word, but through DDInterlaceBlt, with the caller's progress
  // value passed through unchanged.
  DDInterlaceBlt(Target(), image.x, image.y, image.w, image.h, 4, progress,
                 &g_SurfaceData[kWordSurface], image.sx, image.sy, 1, 0);
}

void cDrawLayerSceneCanvas::Text(int x, int y, const std::string& text) {
  g_Fonts[kTextFont].Draw(Target(), x, y, text.c_str());
}

void cDrawLayerSceneCanvas::Menu(int x, int y, int first, int count, int cursorPx, int cursorPy) {
  // The menu texts come first, then the cursor, so the cursor stays on top of the text.
  DrawMenuTexts(Target(), x, y, first, count, 1);
  DDBltFast(Target(), cursorPx, cursorPy, 16, 16, &g_SurfaceData[kAccessorySurface], kCursorSx,
            kCursorSy, 1);
}

bool cDrawLayerSceneCanvas::Fade(int in) {
  // Both directions work on palette entries 0 to 255 of g_DDPaletteWork against g_DDPalette; the
  // fade call's result is returned unchanged.
  return in ? DDFadeIn(g_DDPaletteWork, 0, 255, 0, 0, 0, kFadeStep, g_DDPalette, 0)
            : DDFadeOut(g_DDPaletteWork, 0, 255, 0, 0, 0, kFadeStep, g_DDPalette, 0);
}

void cDrawLayerSceneCanvas::FillEmpty() { DDFillPal(Target(), kEmptyScreenColour); }
