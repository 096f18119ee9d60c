// The message windows' canvas on the drawing layer: the game's text font measures and
// draws the text, the surfaces live in the play scene's message list.
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <memory>

#include "base/system_report.h"
#include "game/draw/draw.h"
#include "game/draw/font.h"
#include "game/flow/message_window.h"
#include "game/play/chara_draw.h"
#include "game/play/game_fonts.h"
#include "game/play/game_scene.h"
#include "game/play/play_globals.h"

namespace {

// Where the surfaces go when no play scene is live (tests that draw entries alone).
cCheckedList<std::shared_ptr<DDSURFACEDATA>>& LooseSurfaces() {
  // The static list outlives every scene, so surfaces made with no play scene stay alive until
  // ReleaseSurface erases them or the program exits.
  static cCheckedList<std::shared_ptr<DDSURFACEDATA>> list;
  return list;
}

// The owning pointers go into the current scene's message list, so a surface's lifetime follows
// that scene; only when no scene is live do they go to the loose list.
cCheckedList<std::shared_ptr<DDSURFACEDATA>>& SurfaceList() {
  cGameScene* scene = CurrentGameScene();
  return scene != nullptr ? scene->m_lMessageSurfaces : LooseSurfaces();
}

// System memory on the Direct3D path when less than 20 % of the video memory is free.
int MessageMemoryType() {
  if (!lpDTCon) return 0;
  int total = 0, free = 0;
  GetVideoMemory(&total, &free);
  // The free count is widened before multiplying by 100 so a large count cannot overflow int, and
  // a zero total is skipped to avoid dividing by it; e.g. total 256, free 40 gives 4000 / 256 =
  // 15, under 20, so type 1.
  if (total != 0 && static_cast<int64_t>(free) * 100 / total < 20) return 1;
  return 0;
}

class cDrawLayerMessageCanvas : public cMessageCanvas {
 public:
  void MeasureText(const std::string& text, int32_t& w, int32_t& h) override {
    const SIZE s = g_Fonts[kTextFont].MeasureText(text.c_str());
    w = s.cx;
    h = s.cy;
  }

  DDSURFACEDATA* CreateSurface(int w, int h) override {
    // The deleter releases the surface and frees the struct when the last owner goes, which
    // happens when a list entry is erased or on the early return below.
    std::shared_ptr<DDSURFACEDATA> surface(new DDSURFACEDATA, [](DDSURFACEDATA* sd) {
      DDReleaseSurface(sd);
      delete sd;
    });
    if (w <= 0 || h <= 0 ||
        !DDCreateSurface(surface.get(), w, h, 1, MessageMemoryType(), 0, 0, 0)) {
      return nullptr;
    }
    // The list keeps the only owning reference; the raw pointer handed back stays valid until
    // ReleaseSurface erases that entry or the list itself is cleared.
    SurfaceList().push_back(surface);
    return surface.get();
  }

  void ReleaseSurface(DDSURFACEDATA* surface) override {
    auto& list = SurfaceList();
    auto it = std::find_if(list.begin(), list.end(),
                           [surface](const std::shared_ptr<DDSURFACEDATA>& s) {
                             return s.get() == surface;
                           });
    // Erasing drops the owning reference and runs the deleter; a pointer not found in the current
    // list, such as one made while another scene was live, is left alone.
    if (it != list.end()) list.erase(it);
  }

  bool IsLost(DDSURFACEDATA* surface) override { return surface->bLost != 0; }

  void RenderText(DDSURFACEDATA* surface, const std::string& text, int window, int,
                  int) override {
    Font& font = g_Fonts[kTextFont];
    // The whole surface is cleared to palette entry 0 before drawing, so a reused surface shows no
    // old text; the window size arguments are not used here.
    DDFillPal(surface, 0);
    if (window) {
      font.DrawInBox(surface, 1, 1, 0, 0, text.c_str(), 0);
    } else {
      font.Draw(surface, 1, 1, text.c_str());
    }
    // The surface counts as restored after a redraw, so IsLost reports false for it from here on.
    surface->bLost = 0;
  }

  void DrawWindow(DDSURFACEDATA* target, int x, int y, int w, int h) override {
    g_Fonts[kTextFont].DrawWindow(target, x, y, w, h);
  }

  void Blt(DDSURFACEDATA* target, int x, int y, int w, int h, DDSURFACEDATA* src) override {
    DDBltFast(target, x, y, w, h, src, 0, 0, 1);
  }

  void DrawMark(DDSURFACEDATA* target, int x, int y) override {
    DDBltFast(target, x, y, 16, 16, &g_SurfaceData[kTableAccessory], 0, 48, 1);
  }

  void DrawGraphic(DDSURFACEDATA* target, int x, int y, int kind, int index,
                   int frame) override {
    ::DrawGraphic(target, x, y, kind, index, frame);
  }
};

}  // namespace

cMessageCanvas& DrawLayerMessageCanvas() {
  static cDrawLayerMessageCanvas canvas;
  return canvas;
}
