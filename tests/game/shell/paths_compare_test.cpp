// The screens drawn on both drawing paths and compared pixel by pixel, text included: the
// title with its menu (the game-mode picture, and the labels in the large font), the
// options page, a frame of play with the status window and a message window, the menu
// after a miss, the clear wait's result box and the ranking table. Each screen is drawn
// as the game draws it (the default project's System.dat and bitmaps, the game's fonts
// with the cache setting each path takes by default) into the back buffer of a Direct3D
// and of a DirectDraw window at 32 bits and read back before any present. Both pictures
// of every screen are saved as <screen>_direct3d.png and <screen>_directdraw.png in the
// test's run folder, and the pixels that differ as <screen>_difference.png. Beside them, the
// text font as the game makes it with the project's text settings (the letters a-z as
// symbol pictures, even spacing) draws a world name on both paths, saved as
// text_<setting>_<path>.png.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "game/draw/draw.h"
#include "game/draw/font.h"
#include "game/flow/message_window.h"
#include "game/play/game_fonts.h"
#include "game/play/game_scene.h"
#include "game/play/input_state.h"
#include "game/play/modal_wait.h"
#include "game/play/play_globals.h"
#include "game/play/play_stage.h"
#include "game/records/option_data.h"
#include "game/records/ranking.h"
#include "game/records/save_data.h"
#include "game/shell/game_fonts_win.h"
#include "game/shell/options_logic.h"
#include "game/shell/shell_draw.h"
#include "game/shell/shell_scene_canvas_win.h"
#include "game/shell/system_ini.h"
#include "game/shell/title_menu.h"
#include "project/data_paths.h"
#include "project/system_data.h"
#include "tests/game/draw/display_harness.h"
#include "tests/game/draw/frame_png.h"
#include "tests/game/play/harness/stage_harness.h"
#include "tests/support/file_bytes.h"

namespace {

constexpr int kW = 640, kH = 480;

// What the two paths may differ by. Both copy the same pictures and glyphs at 32 bits, the
// Direct3D path as quads whose texels are opaque or transparent, the DirectDraw path with
// the colour key, so nothing on these screens blends partially: here they agree on every
// pixel. Two levels a channel leave room for a driver that converts texels through
// floating point and rounds the other way; a fault in the text is far beyond it (a dimmed
// glyph loses some 64 levels, a purple one some 140 in green, a key-coloured fringe more).
constexpr int kChannelTolerance = 2;

using Picture = std::vector<uint8_t>;  // 640 × 480 × RGB

// The game's three fonts as the start-up makes them, with the settings of a new System.ini.
void MakeGameFonts() {
  cSystemIni settings;
  SetSystemIniDefaults(settings, SystemData().m_vIniItem);
  FONTDATA descs[kFontCount];
  ASSERT_TRUE(CreateGameFonts(g_Fonts, descs, SystemData(), settings));
}

// A blank keyed picture as the screens make theirs (a render target on Direct3D).
struct ScreenPicture {
  DDSURFACEDATA sd;
  ScreenPicture(int w, int h) { DDCreateSurface(&sd, w, h, 1, 0, 0, 0, 0); }
  ~ScreenPicture() { DDReleaseSurface(&sd); }
};

void DrawTitle() {
  const cEdSystem& system = SystemData();
  const std::vector<int> kinds = TitleItemKinds(system);
  const int pictureWidth = system.m_bTitleImage ? g_SurfaceData[48].nWidth : 0;
  const TitleMenuBox geometry = TitleMenuGeometry(system, kinds, pictureWidth);
  ScreenPicture box(geometry.width, geometry.height);
  DrawTitleMenuBox(&box.sd, kinds, geometry.width, geometry.height);
  DDBltFast(&BackBuffer, 0, 0, kW, kH, &g_SurfaceData[47], 0, 0, 0);
  DDBltFast(&BackBuffer, geometry.x, geometry.y, geometry.width, geometry.height, &box.sd, 0, 0,
            1);
  DDBltFast(&BackBuffer, geometry.x, geometry.y, 32, 32, &g_SurfaceData[49], 0, 0, 1);
}

void DrawOptions() {
  ScreenPicture page(kW, kH);
  DrawOptionPage(&page.sd, OptionItemKinds(SystemData()), OptionData());
  DDBltFast(&BackBuffer, 0, 0, kW, kH, &page.sd, 0, 0, 0);
  DDBltFast(&BackBuffer, 48, 96, 16, 16, &g_SurfaceData[49], 64, 0, 1);
}

// A small stage with the status window and a time limit, entered and past its fade-in.
void EnterStage(StageHarness& h) {
  StageBuilder b(20, 15);
  for (int c = 0; c < 20; ++c) b.Block(c, 14).m_nGraphicNo = 1;
  b.Player(5, 13).m_nGraphicNo = 1;
  b.Chara(12, 13).m_nGraphicNo = 2;
  cGameStage& stage = b.stage;
  stage.m_vBackground.resize(1);
  stage.m_vBackground[0].m_bShow = 1;
  stage.m_vBackground[0].m_bFillColor = 1;
  stage.m_vBackground[0].m_nColor = 40;
  stage.m_bShowStatus = 1;
  stage.m_bTimeLimit = 1;
  stage.m_nTimeLimit = 123;
  stage.m_bShowClear = 0;
  stage.m_bShowStageImage = 0;
  stage.m_bShowReady = 0;
  stage.m_vnRanking.assign(kRankItemCount, 1);
  ASSERT_TRUE(h.Start(stage));
  PlayState().m_nLivesOnEntry = 3;
  h.scene().m_nState = kStateEnter;
  for (int i = 0; i < 40 && h.scene().m_nState != kStatePlay; ++i) h.Step();
  ASSERT_EQ(h.scene().m_nState, kStatePlay);
}

// A frame of play with a message window opened over it.
void DrawPlayWithMessage(StageHarness& h) {
  cModalItem::Params params;
  params.nKind = cModalItem::kMessage;
  params.pText = "ようこそ、コルヴァーネへ！\n扉の鍵を探してください。";
  params.bWindow = 1;
  params.nDisplayMode = 0;
  cModalItem item(params);
  ASSERT_NE(item.m_pSurface, nullptr);
  for (int n = 1; n < 10; ++n) item.DrawMessage(&BackBuffer, 0);  // the opening
  h.Step();
  item.DrawMessage(&BackBuffer, 0);
  item.ReleaseSurface();
}

// The clear wait with a result box worth two places and the registration hint.
void EnterClearWait(StageHarness& h) {
  g_bRankingOn = 1;
  g_nRankingMode = 0;
  cEdMenu& menu = SystemData().m_vRanking[g_nPlayGenre];
  menu.m_bOn = 1;
  menu.m_vbItem.assign(kRankItemCount, 1);
  cSaveData& state = PlayState();
  state.m_nStageScore = 12340;
  state.m_nTimeLeft = 87;
  state.m_nClearTime = 12345;
  state.m_nHpLeft = 30;
  state.m_nSpLeft = 5;
  cRanking& ranking = Ranking();
  ranking.Reset();
  const char* names[] = {"Aki", "Ren", "Mio"};
  const int scores[] = {9000, 4500, 120};
  for (int i = 0; i < 3; ++i) ranking.m_vList[kRankScore].Insert(names[i], scores[i]);
  h.scene().m_vRankingPos.assign(kRankingLists, -1);
  h.scene().m_vRankingPos[kRankScore] = 0;
  h.scene().m_vRankingPos[kRankClearTime] = 2;
  h.scene().m_bRanked = 1;
  h.scene().m_nState = kStateClearWait;
  h.scene().m_nSubState = 0;
  h.Step();
}

// The ranking display's thread on the test's thread.
class IdleHost : public cModalLoopHost {
 public:
  Message TakeMessage() override { return kNone; }
  void PostQuit() override {}
  void Nap() override {}
  bool AppActive() override { return true; }
  bool QuitFlag() override { return false; }
  void DrawScene() override {}
};

// Every screen of one path, read back from the back buffer.
std::map<std::string, Picture> DrawScreens(const DisplayConfig& config) {
  std::map<std::string, Picture> screens;
  SetDataVersion(kDataVersion, 1);
  DisplayHarness display;
  EXPECT_TRUE(display.Start(config)) << display.Failure();
  if (::testing::Test::HasFailure()) return screens;
  const std::string system = "Z:" KORVANE_PROGRAM_DIR "/default/System.dat";
  EXPECT_TRUE(SystemData().Load(system.c_str())) << system;
  const int sheets[] = {45, 47, 48, 49, 50, 51};
  EXPECT_TRUE(DDLoadSurfaces(g_SurfaceData, sheets, 6));
  MakeGameFonts();
  cShellSceneCanvas canvas;
  cSceneCanvas* previous = SetSceneCanvas(&canvas);
  auto keep = [&](const char* name) {
    screens[name] = ReadFrame(kW, kH);
    EXPECT_EQ(screens[name].size(), size_t(kW) * kH * 3) << name;
  };

  DrawTitle();
  keep("title");
  // The same title with the items' labels in place of the game-mode picture.
  const int32_t titleImage = SystemData().m_bTitleImage;
  SystemData().m_bTitleImage = 0;
  DrawTitle();
  keep("title_text_menu");
  SystemData().m_bTitleImage = titleImage;
  DrawOptions();
  keep("options");
  {
    StageHarness h;
    EnterStage(h);
    if (!::testing::Test::HasFatalFailure()) {
      DrawPlayWithMessage(h);
      keep("play_message");
      h.scene().m_nState = kStateMissChoice;
      h.scene().m_nSubState = 0;
      h.Step();
      keep("miss_choice");
      EnterClearWait(h);
      keep("results");
      Ranking().m_vList[kRankScore].Insert("New", 12340);
      int frame = 0;
      h.manager.onRead = [&frame](cVector<cInputState>& states) {
        states[0].m_nButton = ++frame == 2 ? 1 : 0;
      };
      IdleHost host;
      EXPECT_EQ(RankingLoop(h.scene(), host), 1);
      h.manager.onRead = nullptr;
      keep("ranking");
    }
  }

  SetSceneCanvas(previous);
  g_bRankingOn = 0;
  Ranking().Reset();
  for (Font& font : g_Fonts) font.Release();
  for (int sheet : sheets) DDReleaseSurface(&g_SurfaceData[sheet]);
  display.Stop();
  SystemData().SetDefault();
  return screens;
}

// The pixels where a channel differs by more than the tolerance, marked white on a dimmed
// copy of the first picture.
int Compare(const Picture& a, const Picture& b, Picture* difference) {
  difference->assign(a.size(), 0);
  int differing = 0;
  for (size_t i = 0; i + 2 < a.size(); i += 3) {
    bool off = false;
    for (int c = 0; c < 3; ++c) off |= std::abs(int(a[i + c]) - int(b[i + c])) > kChannelTolerance;
    for (int c = 0; c < 3; ++c) (*difference)[i + c] = off ? 255 : a[i + c] / 4;
    differing += off;
  }
  return differing;
}

TEST(PathsCompareTest, EveryScreenLooksTheSameOnBothPaths) {
  const std::map<std::string, Picture> direct3d = DrawScreens(kWindow32D3D);
  ASSERT_FALSE(HasFailure());
  const std::map<std::string, Picture> directdraw = DrawScreens(kWindow32DD);
  ASSERT_FALSE(HasFailure());
  ASSERT_EQ(direct3d.size(), 7u);
  for (const auto& [name, picture] : direct3d) {
    const Picture& other = directdraw.at(name);
    Picture difference;
    const int differing = Compare(picture, other, &difference);
    EXPECT_EQ(differing, 0) << name << ": pixels that differ between the paths";
    WriteFileBytes(name + "_direct3d.png", EncodePng(kW, kH, picture));
    WriteFileBytes(name + "_directdraw.png", EncodePng(kW, kH, other));
    const std::string differenceFile = name + "_difference.png";
    if (differing) WriteFileBytes(differenceFile, EncodePng(kW, kH, difference));
    else ::DeleteFileA(differenceFile.c_str());  // one an earlier run left
  }
}


// ---------------------------------------------------------------------------------------
// The project's text settings on the text font

constexpr int kLineX = 32, kLineY = 32, kSymbolsY = 96, kCell = 16;
const char kWorldName[] = "MyWorld";

struct TextSettings {
  const char* name;
  int32_t symbolImages;
  int32_t evenSpacing;
};

// The world name drawn with the text font made as the start-up makes it with the settings
// given and, below it, the symbol picture of each of its lower-case letters copied from
// bmp\Symbol.bmp into the cell the letter takes; one picture per setting, read back from
// the back buffer and saved as text_<setting>_<path>.png.
std::vector<Picture> DrawWorldNames(const DisplayConfig& config,
                                    const std::vector<TextSettings>& variants) {
  std::vector<Picture> pictures;
  SetDataVersion(kDataVersion, 1);
  DisplayHarness display;
  EXPECT_TRUE(display.Start(config)) << display.Failure();
  if (::testing::Test::HasFailure()) return pictures;
  cEdSystem& system = SystemData();
  const std::string path = "Z:" KORVANE_PROGRAM_DIR "/default/System.dat";
  EXPECT_TRUE(system.Load(path.c_str())) << path;
  EXPECT_EQ(system.m_bSymbolImage, 0);  // a new project shows letters
  const int sheets[] = {45, 50};
  EXPECT_TRUE(DDLoadSurfaces(g_SurfaceData, sheets, 2));
  cSystemIni settings;
  SetSystemIniDefaults(settings, system.m_vIniItem);
  for (const TextSettings& variant : variants) {
    system.m_bSymbolImage = variant.symbolImages;
    system.m_bEvenSpacing = variant.evenSpacing;
    FONTDATA descs[kFontCount];
    EXPECT_TRUE(CreateGameFonts(g_Fonts, descs, system, settings));
    DDFillRectPal(&BackBuffer, 0, 0, kW, kH, 16);
    g_Fonts[kTextFont].Draw(&BackBuffer, kLineX, kLineY, kWorldName);
    for (int i = 0; kWorldName[i]; ++i) {
      const char c = kWorldName[i];
      if (c >= 'a' && c <= 'z') {
        DDBltFast(&BackBuffer, kLineX + kCell * i, kSymbolsY, kCell, kCell, &g_SurfaceData[50],
                  kCell * (c - 'a'), 0, 1);
      }
    }
    pictures.push_back(ReadFrame(kW, kH));
    EXPECT_EQ(pictures.back().size(), size_t(kW) * kH * 3);
    WriteFileBytes(std::string("text_") + variant.name + "_" + ConfigTestName(config) + ".png",
                   EncodePng(kW, kH, pictures.back()));
    for (Font& font : g_Fonts) font.Release();
  }
  for (int sheet : sheets) DDReleaseSurface(&g_SurfaceData[sheet]);
  display.Stop();
  system.SetDefault();
  return pictures;
}

// The RGB bytes of one cell of a picture, after those of the picture's background.
Picture Cell(const Picture& picture, int x, int y) {
  Picture cell(picture.begin(), picture.begin() + 3);  // the background first
  for (int row = y; row < y + kCell; ++row) {
    const size_t at = (size_t(row) * kW + x) * 3;
    cell.insert(cell.end(), picture.begin() + at, picture.begin() + at + kCell * 3);
  }
  return cell;
}

// The columns of a cell (as Cell gives it) that hold something other than the background,
// as the space left of the first and right of the last (kCell each when it is empty).
struct Ink {
  int left = kCell, right = kCell;
  bool Empty() const { return left == kCell; }
};
Ink InkOf(const Picture& cell) {
  Ink ink;
  for (int x = 0; x < kCell; ++x) {
    for (int y = 0; y < kCell; ++y) {
      const size_t at = 3 + (size_t(y) * kCell + x) * 3;
      if (!std::equal(cell.begin() + at, cell.begin() + at + 3, cell.begin())) {
        ink.left = std::min(ink.left, x);
        ink.right = kCell - 1 - x;
      }
    }
  }
  return ink;
}

// With the symbol-images setting off (a new project) the text font draws the world name's
// lower-case letters as letters; with it on they are the symbol pictures of their cells
// (the capitals stay letters). With even spacing every glyph of the text font is centred
// in its cell. The same on both drawing paths.
TEST(PathsCompareTest, TheTextFontFollowsTheProjectsTextSettings) {
  const std::vector<TextSettings> variants = {
      {"letters", 0, 0}, {"symbols", 1, 0}, {"even_spacing", 0, 1}};
  for (const DisplayConfig* config : {&kWindow32D3D, &kWindow32DD}) {
    SCOPED_TRACE(config->name);
    const std::vector<Picture> pictures = DrawWorldNames(*config, variants);
    ASSERT_FALSE(HasFailure());
    ASSERT_EQ(pictures.size(), variants.size());
    const Picture &letters = pictures[0], &symbols = pictures[1], &even = pictures[2];
    for (int i = 0; kWorldName[i]; ++i) {
      SCOPED_TRACE(std::string(1, kWorldName[i]));
      const int x = kLineX + kCell * i;
      const bool lower = kWorldName[i] >= 'a' && kWorldName[i] <= 'z';
      EXPECT_FALSE(InkOf(Cell(letters, x, kLineY)).Empty());
      if (lower) {
        const Picture symbol = Cell(symbols, x, kSymbolsY);
        ASSERT_FALSE(InkOf(symbol).Empty());
        EXPECT_TRUE(Cell(letters, x, kLineY) != symbol) << "a symbol with the setting off";
        EXPECT_TRUE(Cell(symbols, x, kLineY) == symbol) << "no symbol with the setting on";
      } else {
        EXPECT_TRUE(Cell(symbols, x, kLineY) == Cell(letters, x, kLineY)) << "a capital changed";
      }
    }
    // The narrow letters show where a glyph sits in its cell: an eighth of the cell in
    // from the left as a rule, in the middle when centred.
    for (int i : {4, 5}) {
      const Ink plain = InkOf(Cell(letters, kLineX + kCell * i, kLineY));
      const Ink centred = InkOf(Cell(even, kLineX + kCell * i, kLineY));
      EXPECT_GE(plain.right - plain.left, 3) << kWorldName[i];
      EXPECT_LE(std::abs(centred.right - centred.left), 1) << kWorldName[i];
    }
  }
}

}  // namespace
