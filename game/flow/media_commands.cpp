// The graphics and sound commands.

#include "game/flow/media_commands.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>

#include "base/error_box.h"
#include "game/flow/effects.h"
#include "game/flow/flow_context.h"
#include "game/flow/pause_loop.h"
#include "game/flow/pictures.h"
#include "game/play/chara.h"
#include "game/play/game_scene.h"
#include "game/play/play_field.h"
#include "game/play/play_globals.h"
#include "game/play/play_layers.h"
#include "game/play/play_services.h"
#include "game/play/screen_effects.h"
#include "project/command.h"
#include "project/database.h"

namespace {

// Parameters are read by position only; each body below knows its own slots, for example the
// effect command reads slots 0 to 7 and the background command slots 0 and 1.
int32_t Param(const cEdCommand& command, int index) { return command.m_vParam[index]; }

// A database number that names an entry of its list.
template <class List>
bool InList(const List& list, int32_t index) {
  // The comparison stays signed, so a negative number such as -1 fails here instead of wrapping to
  // a huge unsigned value; a list of 5 entries accepts 0 to 4.
  return index >= 0 && index < static_cast<int32_t>(list.size());
}

// size x percent ÷ 100, rounded half away from zero.
int32_t Scaled(int32_t size, int32_t percent) {
  // The product is formed in double, so a large size times a large percent cannot overflow 32
  // bits; for example 33 at 50 percent gives 16.5, rounded to 17, and -3 at 50 percent gives -1.5,
  // rounded to -2.
  return static_cast<int32_t>(std::lround(static_cast<double>(size) * percent / 100.0));
}

// The scene a command acts on: none once it is closing.
cGameScene* OpenScene() {
  // A scene whose m_bQuit is set counts as absent, so the effect and picture bodies do nothing
  // while it closes.
  cGameScene* scene = CurrentGameScene();
  return scene && !scene->m_bQuit ? scene : nullptr;
}

// The frames of a frame table's entry, with the total of their times (the control entry
// at the end counts nothing).
int32_t TotalTime(const cVector<ANIMEFRAME>& frames) {
  // The sum is kept in 64 bits and clamped to INT32_MAX, so a long table cannot wrap. Entries with
  // a negative nImage add nothing: times 4 and 4 followed by a control entry give 8.
  int64_t total = 0;
  for (const ANIMEFRAME& f : frames) {
    if (f.nImage >= 0) total += f.nTime;
  }
  return static_cast<int32_t>(std::min<int64_t>(total, INT32_MAX));
}

// A linear search that returns the first entry carrying an ID equal to id, or -1. Entries without
// an ID never match, even when their stored m_nId happens to be equal.
int FindPicture(const cGameScene& scene, int32_t id) {
  for (size_t i = 0; i < scene.m_vPictures.size(); ++i) {
    const cPictureEntry& p = scene.m_vPictures[i];
    if (p.m_bHasId && p.m_nId == id) return static_cast<int>(i);
  }
  return -1;
}

// The step is clamped to the list size, so an index past the end yields end() and an insert there
// appends. A negative index becomes a huge size_t, is clamped the same way and also yields end().
// std::advance walks the list one node at a time.
template <class List>
typename List::iterator At(List& list, int index) {
  auto it = list.begin();
  std::advance(it, std::min<size_t>(static_cast<size_t>(index), list.size()));
  return it;
}

// A negative index appends at the end. The same position is used in the picture vector and in the
// surface and file lists, so entry i of each list describes the same picture. Reinserting at a
// replaced picture's index, for example 2, keeps its place in the order.
void InsertPictureAt(cGameScene& scene, int index, const cPictureEntry& entry,
                     cLoadedPicture& loaded) {
  const int position = index < 0 ? static_cast<int>(scene.m_vPictures.size()) : index;
  InsertPicture(scene.m_vPictures, position, entry);
  scene.m_lPictureSurfaces.insert(At(scene.m_lPictureSurfaces, position), loaded.surface);
  scene.m_lPictureFiles.insert(At(scene.m_lPictureFiles, position), loaded.file);
}

// Direct3D is checked first; otherwise only an 8-bit screen uses the palette path, and any other
// depth gets kNone.
ScreenColourPath ColourPath() {
  const cPlayGlobals& g = PlayGlobals();
  if (g.bDirect3D) return ScreenColourPath::kDirect3D;
  return g.nScreenBits == 8 ? ScreenColourPath::kPalette8 : ScreenColourPath::kNone;
}

// The pause of an effect or picture: the wait record, then the nested loop.
void Hold(int kind, int waitForKey, int frames) {
  // The wait record is set before the nested loop starts, because the loop runs against that
  // record. The last argument is the chain flag, which is always 0 for effects and pictures.
  SetModalWait(kind, waitForKey, frames, 0);
  RunPauseLoop();
}

}  // namespace

// ---------------------------------------------------------------------------------------

cPlacedAt EffectPosition(int width, int height, const cChara& chara, int position, int x, int y,
                         int shiftX, int shiftY) {
  // 320 and 240 are the centre of a 640 x 480 screen. With the view at (100, 0) and a 64 x 32
  // object, position 0 gives (100 + 320 - 32, 240 - 16) = (388, 224). The halves use integer
  // division, so a width of 65 is halved to 32. An unknown position code leaves (0, 0) before the
  // shift is added.
  const double viewX = PlayField().X().m_dPos;
  const double viewY = PlayField().Y().m_dPos;
  const int halfW = width / 2, halfH = height / 2;
  cPlacedAt at;
  switch (position) {
    case 0:
      at.x = viewX + 320 - halfW;
      at.y = viewY + 240 - halfH;
      break;
    case 1:
      at.x = chara.CentreX() - halfW;
      at.y = chara.CentreY() - halfH;
      break;
    case 2:
      at.x = P1().CentreX() - halfW;
      at.y = P1().CentreY() - halfH;
      break;
    case 3:
      at.x = viewX + x * 32;
      at.y = viewY + y * 32;
      break;
    case 4: {
      // Unlike case 3, the block offsets are added to the first visible column and row and then
      // multiplied by 32, so the result lies on the stage's block grid rather than on the view's
      // exact scroll.
      const cBlockRange range = VisibleBlockRange(viewX, viewY);
      at.x = (x + range.firstColumn) * 32.0;
      at.y = (y + range.firstRow) * 32.0;
      break;
    }
    default:
      break;
  }
  at.x += shiftX;
  at.y += shiftY;
  return at;
}

// An out-of-range index, including the -1 that FindPicture returns, does nothing. Each of the two
// side lists is erased only when it is long enough to hold the index.
void RemovePictureAt(cGameScene& scene, int index) {
  if (index < 0 || static_cast<size_t>(index) >= scene.m_vPictures.size()) return;
  scene.m_vPictures.erase(scene.m_vPictures.begin() + index);
  if (static_cast<size_t>(index) < scene.m_lPictureSurfaces.size())
    scene.m_lPictureSurfaces.erase(At(scene.m_lPictureSurfaces, index));
  if (static_cast<size_t>(index) < scene.m_lPictureFiles.size())
    scene.m_lPictureFiles.erase(At(scene.m_lPictureFiles, index));
}

// ---------------------------------------------------------------------------------------
// Bodies

int CmdChangeGraphicBody(cChara& chara, const cEdCommand& command, const cCommandBodyArgs&) {
  // The kind keeps only the low 8 bits of parameter 0, and the number and shift keep only the low
  // 16 bits. The graphic number goes both to m_nGraphic and to the type record, and
  // NoteGraphicChange runs only after every field has been set.
  const int8_t kind = static_cast<int8_t>(Param(command, 0));
  const int16_t graphic = static_cast<int16_t>(Param(command, 1));
  const int16_t shift = static_cast<int16_t>(Param(command, 2));
  chara.m_nGraphic = graphic;
  chara.m_Type.m_nGraphicKind = kind;
  chara.m_Type.m_nGraphicNo = graphic;
  chara.m_Type.m_nGraphicOffset = shift;
  NoteGraphicChange(chara);
  return 0;
}

int CmdChangeAnimSetBody(cChara& chara, const cEdCommand& command, const cCommandBodyArgs&) {
  // Reading the set as int16 turns, for example, 65535 into -1, which InList then rejects.
  const int32_t set = static_cast<int16_t>(Param(command, 0));
  if (!InList(Database().m_vAnimeSet, set)) return 0;
  chara.SetAnimSet(set, 0);
  return 0;
}

int CmdRunAnimBody(cChara& chara, const cEdCommand& command, const cCommandBodyArgs& args) {
  // The animator gets a copy of the table entry as its only animation, at index 0. Its life is the
  // entry's total time from TotalTime, and nSerial records the running flow's run ID.
  const int32_t anime = Param(command, 0);
  cFrameTable& table = RuntimeTables().anims;
  if (!InList(table, anime)) return 0;
  cFlowAnim entry;
  entry.animator.m_vAnime.push_back(table[anime]);
  entry.animator.SetAnime(0, true);
  entry.nFramesLeft = TotalTime(table[anime]);
  entry.nSerial = args.nRunId;
  chara.m_lFlowAnim.push_back(entry);
  return 0;
}

int CmdRunEffectBody(cChara& chara, const cEdCommand& command, const cCommandBodyArgs&) {
  // The scene is checked only once, before anything is added. Effect number 0 empties the whole
  // effect list and does not start an effect.
  if (!OpenScene()) return 0;
  const int32_t index = static_cast<int16_t>(Param(command, 0));
  const cVector<cEdEffect>& effects = Database().m_vEffect;
  if (!InList(effects, index)) return 0;
  if (index == 0) {
    PlayGlobals().effects.clear();
    return 0;
  }
  const cEdEffect& record = effects[index];
  // Parameter 6 is a percent of the database cell size; at 150 percent a 40 x 20 cell becomes 60 x
  // 30 before it is placed.
  const int32_t scale = Param(command, 6);
  const int32_t width = Scaled(record.m_nCellWidth, scale);
  const int32_t height = Scaled(record.m_nCellHeight, scale);
  const cPlacedAt at = EffectPosition(width, height, chara, Param(command, 1), Param(command, 2),
                                      Param(command, 3), Param(command, 4), Param(command, 5));
  const int32_t pause = Param(command, 7);
  PlayGlobals().effects.push_back(MakeEffectObject(index, at.x, at.y, width, height, pause));
  // A paused effect holds the game for the sum of its frame times multiplied by 6, summed in 64
  // bits and clamped; frame times 5 and 10 give 90 frames.
  if (pause) {
    int64_t frames = 0;
    for (const cEdEffectFrame& frame : record.m_vFrame) frames += frame.m_nTime;
    Hold(ModalWait::kEffect, 0, static_cast<int>(std::min<int64_t>(frames * 6, INT32_MAX)));
  }
  return 0;
}

int CmdRunCharaEffectBody(cChara& chara, const cEdCommand& command, const cCommandBodyArgs&) {
  // As with the other database numbers, parameter 0 is truncated to 16 bits before the range
  // check.
  const int32_t index = static_cast<int16_t>(Param(command, 0));
  if (!InList(Database().m_vCharaEffect, index)) return 0;
  chara.StartEffect(index, Param(command, 1), Param(command, 2));
  return 0;
}

int CmdRunScreenEffectBody(cChara&, const cEdCommand& command, const cCommandBodyArgs&) {
  // This body uses CurrentGameScene directly, so it still runs while the scene is closing. The
  // work record is reset before InitScreen, and StopVirtualBackBuffer is called only when
  // InitScreen leaves m_nEntry at 0.
  cGameScene* scene = CurrentGameScene();
  const int32_t index = static_cast<int16_t>(Param(command, 0));
  if (!scene || !InList(Database().m_vScrEffect, index)) return 0;
  scene->m_ScreenEffectWork.Reset();
  scene->m_ScreenEffect.InitScreen(index, Param(command, 1), Param(command, 2));
  if (scene->m_ScreenEffect.m_nEntry == 0) StopVirtualBackBuffer();
  return 0;
}

int CmdShowPictureBody(cChara& chara, const cEdCommand& command, const cCommandBodyArgs&) {
  cGameScene* scene = OpenScene();
  if (!scene) return 0;
  cPictureState state;
  ReadPictureState(state, command);
  // Picture number 0 removes pictures instead of showing one: without an ID every picture is
  // cleared, and with an ID only the matching picture is removed, or none when there is no match.
  if (state.nPicture == 0) {
    if (!state.bHasId) {
      scene->ClearPictures();
    } else {
      RemovePictureAt(*scene, FindPicture(*scene, state.nId));
    }
    return 0;
  }
  const cVector<cEdPicture>& pictures = Database().m_vPicture;
  const int32_t index = state.nPicture;
  if (!InList(pictures, index)) return 0;
  const std::string& file = pictures[index].m_strPath;
  // At 100 percent, or with video stretching on, PictureNeedsSystemMemory decides where the
  // surface is created; a scaled picture without video stretching always asks for system memory.
  const int systemMemory =
      state.nScale == 100 || PlayGlobals().bVideoStretch ? PictureNeedsSystemMemory() : 1;
  std::string path;
  cLoadedPicture loaded;
  // When either the path lookup or the load fails, an error box names the file and nothing is
  // added to any list.
  if (!PicturePath(file, &path) || !LoadPictureSurface(path, systemMemory, &loaded)) {
    ShowErrorF("%s 読み込み失敗！", file.c_str());
    return 0;
  }
  cPictureEntry entry;
  entry.m_nPicture = index;
  entry.m_nWidth = Scaled(loaded.nWidth, state.nScale);
  entry.m_nHeight = Scaled(loaded.nHeight, state.nScale);
  const cPlacedAt at = EffectPosition(entry.m_nWidth, entry.m_nHeight, chara, state.nPosition,
                                      state.nX, state.nY, state.nShiftX, state.nShiftY);
  entry.m_dX = at.x;
  entry.m_dY = at.y;
  entry.m_bStretched = state.nScale != 100 ? 1 : 0;
  entry.m_bInFront = state.bInFront;
  entry.m_nDisplayMode = state.nDisplayMode;
  // Display times are stored as the parameter multiplied by 6, so a time of 5 keeps the picture
  // for 30 frames.
  entry.m_nFramesLeft = state.nTime * 6;
  entry.m_bCountWhilePaused = state.bPause;
  entry.m_bFixedToScreen = state.bFixed;
  entry.m_bHasId = state.bHasId;
  entry.m_nId = state.nId;

  // A picture with the same ID is removed first and the new one is inserted at its index. For
  // example, ID 3 found at index 1 is replaced at index 1. When there is no match the index is -1
  // and the picture is appended.
  const int replaced = state.bHasId ? FindPicture(*scene, state.nId) : -1;
  if (replaced >= 0) RemovePictureAt(*scene, replaced);
  InsertPictureAt(*scene, replaced, entry, loaded);
  if (!state.bPause) return 0;

  // Until the advance key, for its time, or (until the stage ends) not at all.
  if (state.nDisplayMode == 0) {
    Hold(ModalWait::kPicture, 1, 0);
  } else if (state.nDisplayMode == 2) {
    // Mode 2 holds for the same frame count that is stored in the entry.
    Hold(ModalWait::kPicture, 0, entry.m_nFramesLeft);
  } else {
    Hold(ModalWait::kPicture, 0, 0);
  }
  // The picture goes with the wait, wherever the loop's drawing left it in the list.
  scene = CurrentGameScene();
  if (!scene) return 0;
  int position = 0;
  for (const auto& surface : scene->m_lPictureSurfaces) {
    if (surface == loaded.surface) {
      RemovePictureAt(*scene, position);
      break;
    }
    ++position;
  }
  return 0;
}

int CmdScreenColorBody(cChara&, const cEdCommand& command, const cCommandBodyArgs&) {
  // Parameters 0 to 7 are copied in order into the colour request, and the colour path is chosen
  // again on every call from the current screen settings.
  cGameScene* scene = CurrentGameScene();
  if (!scene) return 0;
  cScreenColourCommand colour;
  colour.nRed = Param(command, 0);
  colour.nGreen = Param(command, 1);
  colour.nBlue = Param(command, 2);
  colour.nStrength = Param(command, 3);
  colour.nTime = Param(command, 4);
  colour.bReturn = Param(command, 5);
  colour.bFlash = Param(command, 6);
  colour.nFlashCount = Param(command, 7);
  StartScreenColor(scene->m_ScreenColour, colour, ColourPath());
  return 0;
}

int CmdChangeBackgroundBody(cChara&, const cEdCommand& command, const cCommandBodyArgs&) {
  cVector<cEdBackground>& layers = PlayStage().m_vBackground;
  const int32_t number = Param(command, 0);
  // Background numbers start at 1, so number 1 changes layers[0]. Zero, negative numbers and
  // numbers above the layer count do nothing.
  if (number < 1 || number > static_cast<int32_t>(layers.size())) return 0;
  cEdBackground& layer = layers[number - 1];
  // Action 0 shows the layer, 1 hides it and 2 toggles it; any other action leaves the layer
  // unchanged.
  switch (Param(command, 1)) {
    case 0:
      layer.m_bShow = 1;
      break;
    case 1:
      layer.m_bShow = 0;
      break;
    case 2:
      layer.m_bShow = layer.m_bShow ? 0 : 1;
      break;
    default:
      break;
  }
  return 0;
}

int CmdPlaySoundBody(cChara& chara, const cEdCommand& command, const cCommandBodyArgs&) {
  const int32_t sound = Param(command, 0);
  if (!InList(Database().m_vSound, sound)) return 0;
  // The sound is skipped only when the command has its off-screen mute flag set and the character
  // is not on screen.
  if (command.m_bSoundOffscreenMute && !chara.m_bOnScreen) return 0;
  PlayDbSound(sound);
  return 0;
}

int CmdPlayBgmBody(cChara&, const cEdCommand& command, const cCommandBodyArgs&) {
  const int32_t bgm = Param(command, 0);
  if (!InList(Database().m_vBgm, bgm)) return 0;
  // Parameter 1 is passed unchanged to the music request, together with the music number.
  RequestStageBgm(bgm, Param(command, 1));
  return 0;
}

// ---------------------------------------------------------------------------------------
// Handlers

namespace {

// A handler runs its body on the command of its state, with what the running flow gives.
template <int (*Body)(cChara&, const cEdCommand&, const cCommandBodyArgs&)>
void RunBody(cChara& chara, cCommandState& state) {
  // Each instantiation binds one body at compile time, so every handler has the common (character,
  // state) signature that the dispatch table expects.
  RunCommandBody(Body, chara, state);
}

}  // namespace

// Each handler only forwards to its body; all checks and effects happen in the bodies above.
void CmdChangeGraphic(cChara& c, cCommandState& s) { RunBody<CmdChangeGraphicBody>(c, s); }
void CmdChangeAnimSet(cChara& c, cCommandState& s) { RunBody<CmdChangeAnimSetBody>(c, s); }
void CmdRunAnim(cChara& c, cCommandState& s) { RunBody<CmdRunAnimBody>(c, s); }
void CmdRunEffect(cChara& c, cCommandState& s) { RunBody<CmdRunEffectBody>(c, s); }
void CmdRunCharaEffect(cChara& c, cCommandState& s) { RunBody<CmdRunCharaEffectBody>(c, s); }
void CmdRunScreenEffect(cChara& c, cCommandState& s) { RunBody<CmdRunScreenEffectBody>(c, s); }
void CmdShowPicture(cChara& c, cCommandState& s) { RunBody<CmdShowPictureBody>(c, s); }
void CmdScreenColor(cChara& c, cCommandState& s) { RunBody<CmdScreenColorBody>(c, s); }
void CmdChangeBackground(cChara& c, cCommandState& s) { RunBody<CmdChangeBackgroundBody>(c, s); }
void CmdPlaySound(cChara& c, cCommandState& s) { RunBody<CmdPlaySoundBody>(c, s); }
void CmdPlayBgm(cChara& c, cCommandState& s) { RunBody<CmdPlayBgmBody>(c, s); }
