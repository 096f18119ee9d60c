// The play scene's frame drawing. The order of the frame is decided here, with the play
// logic that rides on it (animators, character effects, the miss, the removal of
// characters whose death display ended, the retiring of effects, messages and pictures,
// the screen colour and effect); every pixel goes through the scene canvas.

#include <functional>
#include <iterator>
#include <string>

#include "game/play/game_scene.h"
#include "game/play/play_services.h"
#include "game/play/scene_canvas.h"
#include "game/records/save_data.h"
#include "project/system_data.h"

namespace {

// Fallback canvas used whenever none is installed; it keeps character animation, screen colour and
// effect state advancing without the drawing layer.
cQuietSceneCanvas g_QuietCanvas;
cSceneCanvas* g_pCanvas = nullptr;

constexpr int kZPasses = 8;
constexpr int kStageHintY = 456;
constexpr int kWordHintEditor = 25;
constexpr int kWordHintDirect = 26;

}  // namespace

// Always yields a usable canvas: the installed one, or the quiet fallback while g_pCanvas is null.
cSceneCanvas& SceneCanvas() { return g_pCanvas ? *g_pCanvas : g_QuietCanvas; }

// Returns the canvas it replaces so the caller can put it back; passing null returns drawing to
// the quiet canvas.
cSceneCanvas* SetSceneCanvas(cSceneCanvas* canvas) {
  cSceneCanvas* previous = g_pCanvas;
  g_pCanvas = canvas;
  return previous;
}

void cQuietSceneCanvas::Player(cPlayerChara& player, int hold) {
  // The character's own drawing through the play globals' canvas: without one it draws
  // nothing, and the animation and the effect still advance.
  player.cChara::Draw(nullptr, hold);
}

void cQuietSceneCanvas::ScreenColour(cScreenColour& state, int hold) {
  // Advances the colour state through the Direct3D path of the state stepper instead of the
  // drawing layer's StepScreenColor.
  StepScreenColorState(state, hold, ScreenColourPath::kDirect3D);
}

int cQuietSceneCanvas::ScreenEffect(const cScreenEffectParams& params, cEffectState& instance,
                                    cScreenEffectWork& work, const cScreenEffectView& view,
                                    int hold, const std::function<void()>&) {
  // A local frame receives the stepper's frame output and is then dropped; only the finished flag
  // reaches the scene, and the redraw callback is never called here.
  cScreenEffectFrame frame;
  return StepScreenEffectState(params, instance, work, view, hold, &frame);
}

// Returns nonzero only from the dying branch, as DrawDying's result, and Draw removes the
// character on nonzero; every other branch returns 0.
int cGameScene::DrawChara(cComChara& chara, int hold) {
  DDSURFACEDATA* target = SceneCanvas().Target();
  if (chara.IsDying()) {
    chara.UpdateScreenRect();
    return chara.DrawDying(target, hold);
  }
  // An out-of-view character that is not run-marked neither animates nor steps its effect; a
  // run-marked one keeps its frame and effect moving without being drawn.
  if (!chara.IsInView()) {
    if (chara.m_bRunMark) {
      chara.UpdateScreenRect();
      chara.ChooseFrame(hold);
      chara.StepEffectOnly(hold);
    }
    return 0;
  }
  chara.UpdateScreenRect();
  // Transparent characters advance like drawn ones and show their gauges, but neither the body nor
  // the drop-item icon is drawn.
  if (chara.m_Type.m_bTransparent) {
    chara.ChooseFrame(hold);
    chara.StepEffectOnly(hold);
    chara.DrawHpGauge(target);
    chara.DrawSpGauge(target);
    return 0;
  }
  chara.Draw(target, hold);
  chara.DrawHpGauge(target);
  chara.DrawSpGauge(target);
  chara.DrawDropItemIcon(target);
  return 0;
}

void cGameScene::Draw(int inPlay, int hold, int tick, int hints) {
  ++m_nFramesDrawn;
  cSceneCanvas& canvas = SceneCanvas();
  DDSURFACEDATA* target = canvas.Target();
  cPlayGlobals& g = PlayGlobals();
  cGameStage& stage = PlayStage();
  cPlayField& field = PlayField();
  const double viewX = field.axis[0].m_dPos;
  const double viewY = field.axis[1].m_dPos;
  // Margin in pixels: kMarginCells cells of 32 pixels each.
  const int margin = cBlockMap::kMarginCells * 32;

  // A graphic change asked for the character-exclusive sheets: they are loaded again,
  // with the shot sheets, before anything is drawn.
  if (g.abCharaGraphicsReload[0] || g.abCharaGraphicsReload[1]) {
    LoadCharaExcBitmaps();
    BuildShotSheets();
    g.abCharaGraphicsReload[0] = g.abCharaGraphicsReload[1] = 0;
  }

  // While a screen effect is active, the scene draws to the virtual back buffer; it is switched
  // off below once the effect reports that it has finished.
  if (m_ScreenEffect.m_nEntry != 0) canvas.SetVirtualBackBuffer(1);

  const std::vector<cLayerPicture> pictures = canvas.LayerPictures();
  // The layers scroll before planning, so both background passes of this frame use the same
  // offsets and picture sizes.
  ScrollBackgrounds(stage.m_vBackground, pictures);
  auto backgrounds = [&](int front) {
    canvas.Backgrounds(PlanBackgrounds(stage.m_vBackground, pictures, front, viewX, viewY, margin));
  };
  backgrounds(0);
  // A pause with the hide option ends the frame after both background layers and the screen
  // colour: blocks, objects, status and hints are not drawn.
  if (!inPlay && m_nState == kStatePause && SystemData().m_bHideInPause) {
    backgrounds(1);
    canvas.ScreenColour(m_ScreenColour, hold);
    return;
  }

  const cConditionSubject subject = SubjectFor(&P1());
  DrawPictures(target, 0, hold);
  canvas.Blocks(field.blocks, PlanBlocks(field.blocks, 0, viewX, viewY, subject));

  // The objects, in one pass or in one pass per Z value.
  const bool zPasses = stage.m_bUseZ != 0;
  const int passes = zPasses ? kZPasses : 1;
  for (int pass = 0; pass < passes; ++pass) {
    // With Z passes, an object is drawn only in the pass equal to its Z, so only Z values 0 to 7
    // appear; without them, every object passes.
    auto inPass = [zPasses, pass](int z) { return !zPasses || z == pass; };
    // The miss is handled once per frame, in the pass of the player's Z, before that pass's
    // objects are drawn.
    if (inPass(P1().m_Type.m_nZ)) HandleMiss(hold);

    canvas.BeginBatch();
    for (cItemObject& item : g.items) {
      if (!item.m_bPresent || item.m_bHidden || !inPass(item.m_Item.m_nZ)) continue;
      item.UpdateScreenRect();
      item.Draw(target, hold);
    }
    canvas.EndBatch();

    // The characters' copies batched: consecutive copies from one sheet are one draw.
    canvas.BeginBatch();
    for (auto node = g.charas.begin(); node != g.charas.end();) {
      // Removal goes through RemoveChara, which returns the next node so the walk continues
      // without skipping.
      if (inPass(node->m_Type.m_nZ) && DrawChara(*node, hold)) {
        node = RemoveChara(node);
      } else {
        ++node;
      }
    }
    canvas.EndBatch();

    canvas.BeginBatch();
    for (cShotObject& shot : g.shots) {
      if (!inPass(shot.m_nZ) || !shot.IsInView()) continue;
      shot.UpdateScreenRect();
      shot.Draw(target);
    }
    canvas.EndBatch();
  }

  // Front blocks, front backgrounds, the sight mask and front pictures come after all object
  // passes, so they cover the objects.
  canvas.Blocks(field.blocks, PlanBlocks(field.blocks, 1, viewX, viewY, subject));
  backgrounds(1);
  P1().DrawSightMask(target);
  DrawPictures(target, 1, hold);

  canvas.BeginBatch();
  for (auto node = g.effects.begin(); node != g.effects.end();) {
    // An effect is erased when DrawEffect returns true; modal messages below follow the same rule
    // with DrawMessage.
    node = DrawEffect(*node, target, hold) ? g.effects.erase(node) : std::next(node);
  }
  canvas.EndBatch();
  for (auto node = g.modals.begin(); node != g.modals.end();) {
    node = node->DrawMessage(target, hold) ? g.modals.erase(node) : std::next(node);
  }

  if (m_ScreenEffect.m_nEntry != 0 && m_ScreenEffect.m_pRecord != nullptr) {
    const cPlayerChara& p1 = P1();
    cScreenEffectView view;
    // The view centres on the player's screen rectangle: left 100 and right 132 give x 116.
    view.playerCx = (p1.m_anScreenRect[0] + p1.m_anScreenRect[2]) / 2;
    view.playerCy = (p1.m_anScreenRect[1] + p1.m_anScreenRect[3]) / 2;
    view.bpp = g.nScreenBits;
    // The video work surface is chosen only with video stretch on and Direct3D off.
    view.stretchSurface = g.bVideoStretch && !g.bDirect3D ? kEffectWorkVideo : kEffectWorkSystem;
    const int finished =
        canvas.ScreenEffect(ScreenEffectParams(*m_ScreenEffect.m_pRecord), m_ScreenEffect,
                            m_ScreenEffectWork, view, hold, [&]() {
                              // Lets the effect redraw both background layers in the middle of its
                              // own drawing.
                              backgrounds(0);
                              backgrounds(1);
                            });
    // Clearing the entry makes later frames skip the effect and draw to the normal back buffer
    // again.
    if (finished) {
      m_ScreenEffect.m_nEntry = 0;
      canvas.SetVirtualBackBuffer(0);
    }
  }

  canvas.Status(LayoutStatusWindow(StatusItems(), StatusValues(), stage.m_bShowStatus));
  canvas.TimeLimit(!m_bTimeLimitOff, m_nTimeLeft, stage.m_nWarningTime, tick);

  if (hints) {
    // A direct stage takes precedence over the editor; with neither, the word is 0 and no hint is
    // drawn.
    const int word = g_bDirectStage ? kWordHintDirect : g_bFromEditor ? kWordHintEditor : 0;
    if (word != 0) {
      const std::string& text = SystemData().m_vstrWord[word];
      // A 10-byte text starts at x 240, which centres it on 320 when each byte is 16 pixels wide.
      canvas.Text(320 - static_cast<int>(text.size()) * 8, kStageHintY, text);
    }
  }

  // Palette cycling comes just before the screen colour step, the last step of the frame.
  CyclePalette();
  canvas.ScreenColour(m_ScreenColour, hold);
}

void cGameScene::DrawPictures(DDSURFACEDATA* target, int front, int hold) {
  // The picture list runs in step with its surfaces and their records.
  auto surface = m_lPictureSurfaces.begin();
  auto file = m_lPictureFiles.begin();
  for (auto picture = m_vPictures.begin();
       picture != m_vPictures.end() && surface != m_lPictureSurfaces.end();) {
    // Pictures of the other side are skipped, but the surface and file iterators still advance,
    // keeping all three lists aligned.
    if ((picture->m_bInFront != 0) != (front != 0)) {
      ++picture;
      ++surface;
      // The file list may be shorter than the others; once it runs out, its iterator stays at the
      // end.
      if (file != m_lPictureFiles.end()) ++file;
      continue;
    }
    // When DrawPicture returns true, the picture, its surface and its file record are erased
    // together.
    if (DrawPicture(*picture, target, surface->get(), hold)) {
      picture = m_vPictures.erase(picture);
      surface = m_lPictureSurfaces.erase(surface);
      if (file != m_lPictureFiles.end()) file = m_lPictureFiles.erase(file);
      continue;
    }
    ++picture;
    ++surface;
    if (file != m_lPictureFiles.end()) ++file;
  }
}

const cEdStatusItem* const* cGameScene::StatusItems() const {
  // The array is static: each call refills it from the system data and returns the same pointer,
  // so callers always see the current items.
  static const cEdStatusItem* items[kStatusItems];
  const cEdSystem& system = SystemData();
  for (int i = 0; i < kStatusItems; ++i) items[i] = &system.m_vStatusItem[i];
  return items;
}

cStatusValues cGameScene::StatusValues() const {
  const cPlayerChara& p1 = P1();
  const cSaveData& state = PlayState();
  cStatusValues values;
  // Total score and lives come from the saved play state; the stage score comes from the play
  // globals.
  values.nTotalScore = state.m_nTotalScore;
  values.nStageScore = PlayGlobals().nScore;
  values.nHp = p1.m_nHp;
  values.nMaxHp = p1.m_Type.m_nHp;
  values.nSp = p1.m_nSp;
  values.nMaxSp = p1.m_Type.m_nSp;
  values.nLives = state.m_nLives;
  return values;
}
