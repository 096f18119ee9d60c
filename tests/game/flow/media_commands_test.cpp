// The graphics and sound commands on a small stage: effect and picture placement, the
// waits they start, pictures loaded from files through the drawing layer (without a
// display), backgrounds, sounds and music, and database numbers outside their lists.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "base/error_box.h"
#include "game/flow/effects.h"
#include "game/flow/media_commands.h"
#include "game/flow/pictures.h"
#include "game/play/play_field.h"
#include "game/play/play_globals.h"
#include "project/command.h"
#include "project/database.h"
#include "tests/game/flow/effect_fixtures.h"
#include "tests/game/flow/picture_fixtures.h"
#include "tests/game/play/harness/stage_harness.h"
#include "tests/game/play/recording_maker.h"

namespace {

// Every message box text shown during a test, in order; SetUp clears it.
std::vector<std::string> g_boxes;
int RecordBox(const char* text, const char*, unsigned) {
  g_boxes.push_back(text);
  // Answering IDOK lets the command carry on as if the box had been closed.
  return IDOK;
}

// The wait record as the nested loop finds it: the one the scene keeps, or, while the
// scene's wait is a recording stand-in, the last one recorded.
ModalWait WaitRecord(cGameScene& scene) {
  // With no recorded waits the scene's own record is read; otherwise the newest recorded wait is
  // copied field by field into a ModalWait.
  if (FakeLog().modalWaits.empty()) return scene.m_ModalWait;
  const PlayFakeLog::ModalWait& w = FakeLog().modalWaits.back();
  ModalWait wait;
  wait.nKind = w.kind;
  wait.bWaitKey = w.waitForKey;
  wait.nFramesLeft = w.frames;
  return wait;
}

cEdCommand Command(int kind, std::vector<int32_t> params) {
  cEdCommand c;
  c.m_nType = static_cast<int8_t>(kind);
  // Off-screen muting is off unless a test sets it, as SoundsAndMusicWithinTheirLists does.
  c.m_bSoundOffscreenMute = 0;
  c.m_vParam.assign(params.begin(), params.end());
  return c;
}

// A 24-bit bitmap of w x h in bmp\picture of the working folder.
void WriteBitmap(const std::string& name, int w, int h) {
  ASSERT_TRUE(WritePictureFile(name, w, h, 0x40));
}

class MediaCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_boxes.clear();
    ResetFakeLog();
    previousBox = SetMessageBoxHandler(RecordBox);
    cEdDatabase& db = Database();
    // Three effect entries: 0 and 2 default, 1 sized 64 x 48; a pausing effect of entry 1 waits (2
    // + 3) * 6 = 30 frames.
    db.m_vEffect.assign(3, cEdEffect());
    db.m_vEffect[1] = EffectEntry(64, 48, {2, 3});
    // Picture 1 loads from the 80 x 60 file written below, 2 names a file that is not written, and
    // 3 has a 300-character name.
    db.m_vPicture.assign(4, cEdPicture());
    db.m_vPicture[1].m_strPath = "pic.bmp";
    db.m_vPicture[2].m_strPath = "missing.bmp";
    db.m_vPicture[3].m_strPath = std::string(300, 'p');
    // Three sounds and two music entries; number 3 lies past the sound list.
    db.m_vSound.assign(3, cEdSound());
    db.m_vBgm.assign(2, cEdBgm());
    db.m_vCharaEffect.assign(2, cEdCharaEffect());
    db.m_vScrEffect.assign(2, cEdScrEffect());
    BuildEffectInstances();
    BuildEffectFrameTable(RuntimeTables().effects);
    WriteBitmap("pic.bmp", 80, 60);

    // A 40 x 30 stage with a floor on row 20 across every column and the player standing just
    // above it.
    StageBuilder builder(40, 30);
    builder.Floor(20, 0, 39);
    builder.Player(5, 19);
    ASSERT_TRUE(harness.Start(builder.stage));
    // The view origin used for screen-relative placement: (500, 340), whose first visible cell is
    // (15, 10) at 32 per cell.
    PlayField().axis[0].m_dPos = 500;
    PlayField().axis[1].m_dPos = 340;
    // What the wait record holds when the nested loop starts; the loops themselves are
    // not run (a wait for the key would wait for ever).
    harness.loops.skipBody = true;
    // Records the wait each nested loop would start with; skipBody makes the loop return at once.
    harness.loops.beforeRun = [this](NestedLoop) { waits.push_back(WaitRecord(harness.scene())); };
  }
  // Restores the handler saved in SetUp so later tests do not record into g_boxes.
  void TearDown() override { SetMessageBoxHandler(previousBox); }

  int Run(const cEdCommand& command) {
    // The command table starts at type 17, so only types from 17 on may be run here.
    const CommandBody body = CommandBodies()[command.m_nType - 17];
    return body(P1(), command, cCommandBodyArgs{7, 0});
  }

  StageHarness harness;
  std::vector<ModalWait> waits;
  MessageBoxHandler previousBox = nullptr;
};

TEST_F(MediaCommandsTest, EffectsAreSizedAndPlaced) {
  cChara& p1 = P1();
  const double cx = p1.CentreX(), cy = p1.CentreY();
  struct Case {
    int position, x, y, scale;
    double wantX, wantY;
    int w, h;
  };
  const Case cases[] = {
      {0, 0, 0, 50, 500 + 304, 340 + 228, 32, 24},
      {0, 0, 0, 25, 500 + 312, 340 + 234, 16, 12},
      {1, 0, 0, 100, cx - 32 + 3, cy - 24 - 4, 64, 48},
      {2, 0, 0, 100, cx - 32 + 3, cy - 24 - 4, 64, 48},
      {3, 2, 1, 100, 500 + 64 + 3, 340 + 32 - 4, 64, 48},
      // The first visible cell of view (500, 340) is (15, 10).
      {4, 2, 1, 100, (15 + 2) * 32 + 3, (10 + 1) * 32 - 4, 64, 48},
  };
  for (const Case& c : cases) {
    PlayGlobals().effects.clear();
    // The shift (3, -4) is only given when the position is not 0, so the view-centred expectations
    // carry no shift.
    const int shiftX = c.position == 0 ? 0 : 3, shiftY = c.position == 0 ? 0 : -4;
    Run(Command(28, {1, c.position, c.x, c.y, shiftX, shiftY, c.scale, 0}));
    ASSERT_EQ(PlayGlobals().effects.size(), 1u) << c.position;
    const cEffectObject& e = PlayGlobals().effects.front();
    EXPECT_DOUBLE_EQ(e.m_dX, c.wantX) << c.position;
    EXPECT_DOUBLE_EQ(e.m_dY, c.wantY) << c.position;
    EXPECT_EQ(e.m_nWidth, c.w);
    EXPECT_EQ(e.m_nHeight, c.h);
    // Any scale other than 100 marks the effect stretched.
    EXPECT_EQ(e.m_bStretched, c.scale != 100 ? 1 : 0);
  }
  EXPECT_TRUE(waits.empty());
  // Entry 0 clears the list; a number past the list and a closing scene do nothing.
  PlayGlobals().effects.clear();
  Run(Command(28, {2, 0, 0, 0, 0, 0, 100, 0}));
  Run(Command(28, {3, 0, 0, 0, 0, 0, 100, 0}));
  EXPECT_EQ(PlayGlobals().effects.size(), 1u);
  Run(Command(28, {0, 0, 0, 0, 0, 0, 100, 0}));
  EXPECT_TRUE(PlayGlobals().effects.empty());
  // A closing scene makes the effect command add nothing.
  harness.scene().m_bQuit = 1;
  Run(Command(28, {1, 0, 0, 0, 0, 0, 100, 0}));
  EXPECT_TRUE(PlayGlobals().effects.empty());
  EXPECT_TRUE(g_boxes.empty());
}

TEST_F(MediaCommandsTest, APausingEffectWaitsForItsFramesEveryTime) {
  // The last parameter asks the effect to pause play, so each run starts its own nested wait.
  for (int i = 0; i < 2; ++i) Run(Command(28, {1, 0, 0, 0, 0, 0, 100, 1}));
  ASSERT_EQ(waits.size(), 2u);
  for (const ModalWait& w : waits) {
    EXPECT_EQ(w.nKind, ModalWait::kEffect);
    EXPECT_EQ(w.bWaitKey, 0);
    EXPECT_EQ(w.nFramesLeft, (2 + 3) * 6);
  }
  // An effect that pauses play keeps animating during the pause.
  EXPECT_EQ(PlayGlobals().effects.back().m_bAnimateInPause, 1);
}

std::vector<int32_t> PictureParams(int index, int scale, int mode, int time, int pause, int hasId,
                                   int id) {
  // Parameter places: index 0, scale 7, display mode 8, time 9, pause 10, has-ID 12, ID 13; the
  // rest are 0.
  return {index, 0, 0, 0, 0, 0, 0, scale, mode, time, pause, 0, hasId, id};
}

TEST_F(MediaCommandsTest, PicturesLoadReplaceAndGo) {
  cGameScene& scene = harness.scene();
  // At scale 50 the 80 x 60 picture becomes 40 x 30, centred at 500 + 320 - 20 and 340 + 240 - 15.
  Run(Command(31, PictureParams(1, 50, 1, 0, 0, 1, 5)));
  Run(Command(31, PictureParams(1, 100, 1, 0, 0, 0, 0)));
  ASSERT_EQ(scene.m_vPictures.size(), 2u);
  // The surface and file lists grow with the picture list, one entry per picture.
  EXPECT_EQ(scene.m_lPictureSurfaces.size(), 2u);
  EXPECT_EQ(scene.m_lPictureFiles.size(), 2u);
  const cPictureEntry& half = scene.m_vPictures[0];
  EXPECT_EQ(half.m_nWidth, 40);
  EXPECT_EQ(half.m_nHeight, 30);
  EXPECT_EQ(half.m_bStretched, 1);
  EXPECT_DOUBLE_EQ(half.m_dX, 500 + 320 - 20);
  EXPECT_DOUBLE_EQ(half.m_dY, 340 + 240 - 15);
  EXPECT_EQ(scene.m_vPictures[1].m_nWidth, 80);
  EXPECT_EQ(scene.m_vPictures[1].m_bStretched, 0);

  // The same ID replaces the picture in its place.
  Run(Command(31, PictureParams(1, 200, 1, 0, 0, 1, 5)));
  ASSERT_EQ(scene.m_vPictures.size(), 2u);
  // Scale 200 doubles the width to 160; the replacement keeps position 0 and ID 5.
  EXPECT_EQ(scene.m_vPictures[0].m_nWidth, 160);
  EXPECT_EQ(scene.m_vPictures[0].m_nId, 5);
  // Index 0 with an ID removes that one, with an unknown ID nothing.
  Run(Command(31, PictureParams(0, 100, 1, 0, 0, 1, 9)));
  EXPECT_EQ(scene.m_vPictures.size(), 2u);
  Run(Command(31, PictureParams(0, 100, 1, 0, 0, 1, 5)));
  ASSERT_EQ(scene.m_vPictures.size(), 1u);
  // The picture left is the one added without an ID.
  EXPECT_EQ(scene.m_vPictures[0].m_bHasId, 0);
  EXPECT_EQ(scene.m_lPictureSurfaces.size(), 1u);
  // Index 0 without an ID removes every picture.
  Run(Command(31, PictureParams(0, 100, 1, 0, 0, 0, 0)));
  EXPECT_TRUE(scene.m_vPictures.empty());
  EXPECT_TRUE(scene.m_lPictureSurfaces.empty());
  EXPECT_TRUE(scene.m_lPictureFiles.empty());
  EXPECT_TRUE(waits.empty());
  EXPECT_TRUE(g_boxes.empty());
}

TEST_F(MediaCommandsTest, APictureThatCannotLoadShowsItsNameAndNeitherWaitsNorRemoves) {
  cGameScene& scene = harness.scene();
  Run(Command(31, PictureParams(1, 100, 1, 0, 0, 1, 5)));
  // A missing file and a name too long for a path, both with an ID that is shown.
  Run(Command(31, PictureParams(2, 100, 2, 10, 1, 1, 5)));
  Run(Command(31, PictureParams(3, 100, 0, 0, 1, 1, 5)));
  ASSERT_EQ(g_boxes.size(), 2u);
  EXPECT_EQ(g_boxes[0], "missing.bmp 読み込み失敗！");
  EXPECT_EQ(g_boxes[1], std::string(300, 'p') + " 読み込み失敗！");
  EXPECT_TRUE(waits.empty());
  ASSERT_EQ(scene.m_vPictures.size(), 1u);
  EXPECT_EQ(scene.m_vPictures[0].m_nId, 5);
  // A number past the list does nothing at all.
  Run(Command(31, PictureParams(4, 100, 1, 0, 1, 0, 0)));
  EXPECT_EQ(g_boxes.size(), 2u);
  EXPECT_EQ(scene.m_vPictures.size(), 1u);
}

TEST_F(MediaCommandsTest, APausingPictureWaitsByItsDisplayModeAndGoesAfterwards) {
  cGameScene& scene = harness.scene();
  Run(Command(31, PictureParams(1, 100, 1, 0, 0, 0, 0)));  // stays
  struct Case {
    int mode, time;
    int waitKey, frames;
  };
  // Mode 0 waits for a key with no frame count; mode 2 with time 5 waits 30 frames; mode 1 neither
  // waits for a key nor counts frames.
  const Case cases[] = {{0, 0, 1, 0}, {2, 5, 0, 30}, {1, 0, 0, 0}};
  size_t inLoop = 0;
  harness.loops.beforeRun = [&](NestedLoop) {
    waits.push_back(WaitRecord(scene));
    // Two pictures during the loop and one after show that the pausing picture is present while
    // paused and removed once the wait ends.
    inLoop = scene.m_vPictures.size();
  };
  for (const Case& c : cases) {
    waits.clear();
    Run(Command(31, PictureParams(1, 100, c.mode, c.time, 1, 0, 0)));
    ASSERT_EQ(waits.size(), 1u) << c.mode;
    EXPECT_EQ(waits[0].nKind, ModalWait::kPicture);
    EXPECT_EQ(waits[0].bWaitKey, c.waitKey);
    EXPECT_EQ(waits[0].nFramesLeft, c.frames);
    EXPECT_EQ(inLoop, 2u);
    ASSERT_EQ(scene.m_vPictures.size(), 1u);
    EXPECT_EQ(scene.m_lPictureSurfaces.size(), 1u);
    EXPECT_EQ(scene.m_vPictures[0].m_bCountWhilePaused, 0);
  }
}

TEST_F(MediaCommandsTest, BackgroundsChangeOnlyWithinTheStageList) {
  cVector<cEdBackground>& layers = PlayStage().m_vBackground;
  layers.assign(3, cEdBackground());
  struct Case {
    int number, op;
    std::vector<int> shown;
  };
  const Case cases[] = {
      {1, 1, {0, 1, 1}}, {3, 2, {0, 1, 0}}, {3, 2, {0, 1, 1}}, {2, 0, {0, 1, 1}},
      {0, 1, {0, 1, 1}}, {4, 1, {0, 1, 1}}, {-1, 2, {0, 1, 1}}, {2, 7, {0, 1, 1}},
  };
  for (cEdBackground& layer : layers) layer.m_bShow = 1;
  for (const Case& c : cases) {
    Run(Command(33, {c.number, c.op}));
    std::vector<int> shown;
    for (const cEdBackground& layer : layers) shown.push_back(layer.m_bShow);
    EXPECT_EQ(shown, c.shown) << c.number << " " << c.op;
  }
}

TEST_F(MediaCommandsTest, SoundsAndMusicWithinTheirLists) {
  cEdCommand muted = Command(34, {2});
  muted.m_bSoundOffscreenMute = 1;
  P1().m_bOnScreen = 0;
  // Muted and off screen, the sound is skipped; the plain command plays, number 3 is past the
  // list, and once on screen the muted command plays, giving two plays recorded as 18.
  Run(muted);
  Run(Command(34, {2}));
  Run(Command(34, {3}));
  P1().m_bOnScreen = 1;
  Run(muted);
  EXPECT_EQ(harness.host.sounds, (std::vector<int>{16 + 2, 16 + 2}));
  harness.host.music.clear();
  // Only two of the three music requests reach the host, each keeping its second parameter.
  Run(Command(35, {1, 1}));
  Run(Command(35, {2, 0}));
  Run(Command(35, {0, 0}));
  EXPECT_EQ(harness.host.music, (std::vector<std::pair<int, int>>{{4, 1}, {4, 0}}));
}

TEST_F(MediaCommandsTest, CharacterAndScreenChanges) {
  cChara& p1 = P1();
  Run(Command(25, {2, 300, -5}));
  EXPECT_EQ(p1.m_nGraphic, 300);
  EXPECT_EQ(p1.m_Type.m_nGraphicKind, 2);
  EXPECT_EQ(p1.m_Type.m_nGraphicNo, 300);
  EXPECT_EQ(p1.m_Type.m_nGraphicOffset, -5);

  Run(Command(29, {1, 2, 1}));
  EXPECT_EQ(p1.m_nCharaEffect, 1);
  EXPECT_EQ(p1.m_Effect.m_nMode, 2);
  EXPECT_EQ(p1.m_Effect.m_bLoop, 1);
  // Entry 2 lies past the two-entry list, so the character keeps effect 1.
  Run(Command(29, {2, 0, 0}));  // past the list
  EXPECT_EQ(p1.m_nCharaEffect, 1);

  cGameScene& scene = harness.scene();
  Run(Command(30, {1, 1, 0}));
  EXPECT_EQ(scene.m_ScreenEffect.m_nEntry, 1);
  EXPECT_EQ(scene.m_ScreenEffect.m_bReversed, 1);
  // Screen effect 5 lies past the list and is ignored; entry 0 resets it.
  Run(Command(30, {5, 0, 0}));
  EXPECT_EQ(scene.m_ScreenEffect.m_nEntry, 1);
  Run(Command(30, {0, 0, 0}));
  EXPECT_EQ(scene.m_ScreenEffect.m_nEntry, 0);

  Run(Command(32, {255, 0, 0, 50, 10, 0, 0, 0}));
  EXPECT_EQ(scene.m_ScreenColour.nRed, 255);
  EXPECT_EQ(scene.m_ScreenColour.nStrength, 50);
  // A duration parameter of 10 is stored as 60 frames.
  EXPECT_EQ(scene.m_ScreenColour.nDuration, 60);
}

TEST_F(MediaCommandsTest, AGraphicChangeToAnExclusiveSheetWithoutSurfacesReloadsTheSheets) {
  cEdDatabase& db = Database();
  db.m_vBmpCharaExc.assign(3, cEdBmpCharaExc());
  db.m_vBmpCharaExc[1].m_strPath = "bmp\\chara_sp\\a.bmp";
  db.m_vBmpCharaExc[2].m_strPath = "bmp\\chara_sp\\b.bmp";
  RecordingMaker maker;
  cGameScene& scene = harness.scene();
  // Index 1 holds the player's reload request and index 0 the computer characters'.
  const int32_t* requests = PlayGlobals().abCharaGraphicsReload;
  cComChara enemy;
  enemy.m_nComputer = 1;
  struct Case {
    const char* label;
    bool player;
    int kind, graphic;
    int playerRequest, computerRequest;
    int loads;  // sheets loaded by the next frame's drawing
  };
  // The scene has loaded no sheets yet: the first change to an exclusive sheet asks.
  const Case cases[] = {
      {"a table sheet", true, 1, 2, 0, 0, 0},
      {"an exclusive sheet without surfaces", true, 4, 1, 1, 0, 8},
      {"the same sheet, now loaded", true, 4, 1, 0, 0, 0},
      {"a computer character's loaded sheet", false, 4, 2, 0, 0, 0},
      {"a sheet past the database", false, 4, 3, 0, 0, 0},
      {"entry 0, which has no sheet", false, 4, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    cChara& chara = c.player ? static_cast<cChara&>(P1()) : enemy;
    const CommandBody body = CommandBodies()[25 - 17];
    body(chara, Command(25, {c.kind, c.graphic, 0}), cCommandBodyArgs{7, 0});
    EXPECT_EQ(requests[1], c.playerRequest) << c.label;
    EXPECT_EQ(requests[0], c.computerRequest) << c.label;
    const size_t before = maker.order.size();
    // Drawing a frame carries out any request, loads the sheets and clears both flags, as the
    // check below requires.
    scene.Draw(0, 1, 0, 1);
    EXPECT_EQ(static_cast<int>(maker.order.size() - before), c.loads) << c.label;
    EXPECT_EQ(requests[0] + requests[1], 0) << c.label;
  }

  // Releases what the drawing loaded and empties the sheet list, so the shared database holds no
  // exclusive sheets for later tests.
  scene.ReleaseStageSurfaces();
  db.m_vBmpCharaExc.clear();
}

}  // namespace
