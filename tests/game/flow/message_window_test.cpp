// Message windows: the variable escapes, the placement rules and the drawing of the
// entries (count-down, follow rules, opening, pop-ups) through a recording canvas.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/flow/message_window.h"
#include "game/play/play_field.h"
#include "game/play/play_globals.h"

namespace {

// ---------------------------------------------------------------------------------------
// Escapes

struct EscapeCase {
  const char* text;
  int32_t value;  // common variable 1
  const char* expanded;
};

TEST(MessageEscapes, ExpandTable) {
  const EscapeCase cases[] = {
      {"#C1.", 7, "7"},
      {"#C1_3.", 7, "  7"},
      {"#C1_3z.", 7, "007"},
      {"#C1_3zp.", 7, "+007"},
      {"#C1_3z.", -7, "-007"},
      {"#C1_3.", -7, "-  7"},
      {"#C1p.", 0, "+0"},
      {"#C1_12.", 7, " 7"},        // only the last width digit counts
      {"#C1_1.", 12345, "12345"},  // a width below the digits changes nothing
      {"#c1", 7, "7"},             // the end of the text ends the escape
      {"[#C1]", 7, "[7]"},         // another character ends it and stays
      {"#C0.", 7, "#C0."},
      {"#C256.", 7, "#C256."},
      {"#1.", 7, "#1."},           // no variable kind
      {"#C99999999999999999999.", 7, "#C99999999999999999999."},
      {"#C1.#C1.", 5, "55"},
      {"値は#C1_2z.です", 3, "値は03です"},
      {"ソ#C1.", 4, "ソ4"},  // a double-byte character whose second byte is '\'
      {"#C1.", -2147483647 - 1, "-2147483648"},
  };
  for (const EscapeCase& c : cases) {
    cVector<int32_t> common(256, 0);
    common[1] = c.value;
    EXPECT_EQ(ExpandTextVariables(c.text, &common, nullptr), c.expanded) << c.text;
  }
}

TEST(MessageEscapes, VariableNumberNamesTheElement) {
  cVector<int32_t> common(256, 0), stage(255, 0);
  common[255] = 11;
  stage[1] = 21;
  stage[254] = 22;
  EXPECT_EQ(ExpandTextVariables("#C255.", &common, &stage), "11");
  EXPECT_EQ(ExpandTextVariables("#S1.", &common, &stage), "21");
  EXPECT_EQ(ExpandTextVariables("#s254.", &common, &stage), "22");
  // C wins over S when both are written.
  EXPECT_EQ(ExpandTextVariables("#SC1.", &common, &stage), "0");
}

// ---------------------------------------------------------------------------------------
// Placement

TEST(MessagePlacement, KeepOnScreen) {
  struct Case {
    int32_t x, y, w, h, wantX, wantY;
  };
  const Case cases[] = {
      {-30, 100, 700, 40, 0, 100},  // the left edge first; the right edge is not tested then
      {600, 100, 100, 40, 540, 100},
      {538, 100, 100, 40, 538, 100},
      {10, 10, 50, 20, 10, 20},
      {10, 460, 50, 20, 10, 460},
      {10, 470, 50, 20, 10, 460},
  };
  for (const Case& c : cases) {
    int32_t x = c.x, y = c.y;
    KeepModalOnScreen(x, y, c.w, c.h);
    EXPECT_EQ(x, c.wantX) << c.x << "," << c.y;
    EXPECT_EQ(y, c.wantY) << c.x << "," << c.y;
  }
}

TEST(MessagePlacement, PositionCodes) {
  const cImageRect image{100, 200, 32, 48};
  struct Case {
    int code;
    int32_t wantX, wantY;
  };
  // A 40 x 20 entry, offset (1, 2), blocks (3, 4), the view at (350, 330).
  const Case cases[] = {
      {0, 1 - 20 + 320, 2 - 10 + 240},
      {1, 100 + 16 + 1 - 20, 200 - 20 + 2},
      {2, 100 + 16 + 1 - 20, 200 + 48 + 1 + 2},
      {3, 100 + 16 + 1 - 20, 200 + 24 + 2 - 10},
      {4, 100 + 16 + 1 - 20, 200 - 20 + 2},
      {7, 1 + 96, 2 + 128},
      {8, (3 + 10) * 32 + 1 - 350, (4 + 10) * 32 + 2 - 330},
  };
  for (const Case& c : cases) {
    int32_t x = 0, y = 0;
    ASSERT_TRUE(ModalPosition(c.code, 40, 20, 3, 4, 1, 2, image, 350.7, 330.2, x, y));
    EXPECT_EQ(x, c.wantX) << c.code;
    EXPECT_EQ(y, c.wantY) << c.code;
  }
  int32_t x = 0, y = 0;
  EXPECT_FALSE(ModalPosition(9, 40, 20, 0, 0, 0, 0, image, 0, 0, x, y));
  EXPECT_FALSE(ModalPosition(-1, 40, 20, 0, 0, 0, 0, image, 0, 0, x, y));
}

// ---------------------------------------------------------------------------------------
// Drawing

// Measures 8 x 16 a character per line and records every call.
class RecordingMessageCanvas : public cMessageCanvas {
 public:
  void MeasureText(const std::string& text, int32_t& w, int32_t& h) override {
    w = h = 0;
    size_t line = 0;
    int lines = 1;
    for (char c : text) {
      if (c == '\n') {
        ++lines;
        line = 0;
        continue;
      }
      ++line;
      w = std::max<int32_t>(w, static_cast<int32_t>(line) * 8);
    }
    h = text.empty() ? 0 : lines * 16;
  }
  DDSURFACEDATA* CreateSurface(int w, int h) override {
    calls.push_back("create " + std::to_string(w) + "x" + std::to_string(h));
    if (failCreate) return nullptr;
    ++live;
    return reinterpret_cast<DDSURFACEDATA*>(&storage[next++ % 8]);
  }
  void ReleaseSurface(DDSURFACEDATA*) override {
    calls.push_back("release");
    --live;
  }
  bool IsLost(DDSURFACEDATA*) override { return lost; }
  void RenderText(DDSURFACEDATA*, const std::string& text, int, int, int) override {
    calls.push_back("render " + text);
  }
  void DrawWindow(DDSURFACEDATA*, int x, int y, int w, int h) override {
    calls.push_back(Rect("window", x, y, w, h));
  }
  void Blt(DDSURFACEDATA*, int x, int y, int w, int h, DDSURFACEDATA*) override {
    calls.push_back(Rect("blt", x, y, w, h));
  }
  void DrawMark(DDSURFACEDATA*, int x, int y) override { calls.push_back(Rect("mark", x, y, 16, 16)); }
  void DrawGraphic(DDSURFACEDATA*, int x, int y, int kind, int index, int frame) override {
    calls.push_back(Rect("graphic", x, y, 16, 16) + " " + std::to_string(kind) + "/" +
                    std::to_string(index) + "/" + std::to_string(frame));
  }

  static std::string Rect(const char* what, int x, int y, int w, int h) {
    return std::string(what) + " " + std::to_string(x) + "," + std::to_string(y) + " " +
           std::to_string(w) + "x" + std::to_string(h);
  }

  std::vector<std::string> calls;
  int live = 0;
  bool failCreate = false;
  bool lost = false;

 private:
  long long storage[8] = {};
  int next = 0;
};

class MessageDrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetPlayGlobals();
    previous_ = SetMessageCanvas(&canvas_);
    common_.assign(256, 0);
    PlayField().blockSubject.pCommonVars = &common_;
    PlayField().axis[0].m_dPos = 320;
    PlayField().axis[1].m_dPos = 320;
  }
  void TearDown() override {
    SetMessageCanvas(previous_);
    ResetPlayGlobals();
  }

  static cModalItem::Params Message(const char* text) {
    cModalItem::Params params;
    params.nKind = cModalItem::kMessage;
    params.pText = text;
    params.bChained = 1;  // no opening unless a test asks for it
    return params;
  }
  // P1 as key 5 at (500, 600) with a 32 x 32 image: on screen at (180, 280).
  static cPlayerChara& PlaceP1() {
    cPlayerChara& p1 = P1();
    p1.m_nKey = 5;
    p1.m_dX = 500;
    p1.m_dY = 600;
    p1.m_anGraphicBox[2] = p1.m_anGraphicBox[3] = 32;
    return p1;
  }
  // The draws until the entry reports it is finished (at most 100).
  static int DrawsUntilFinished(cModalItem& item, int paused) {
    for (int n = 1; n <= 100; ++n) {
      if (item.DrawMessage(nullptr, paused)) return n;
    }
    return 0;
  }

  RecordingMessageCanvas canvas_;
  cMessageCanvas* previous_ = nullptr;
  cVector<int32_t> common_;
};

TEST_F(MessageDrawTest, MessageMeasuresMakesAndRendersItsSurface) {
  common_[1] = 42;
  cModalItem::Params params = Message("HP #C1_3.\nok");
  params.bExpand = 1;
  cModalItem item(params);
  EXPECT_EQ(item.m_strText, "HP  42\nok");
  EXPECT_EQ(item.m_strRawText, "HP #C1_3.\nok");
  EXPECT_EQ(item.m_nWidth, 6 * 8 + 2);
  EXPECT_EQ(item.m_nHeight, 2 * 16 + 2);
  EXPECT_EQ(canvas_.calls, (std::vector<std::string>{"create 50x34", "render HP  42\nok"}));
  // A refill in place keeps the surface.
  canvas_.calls.clear();
  item.Reinit(Message("HP  43\nok"));
  EXPECT_EQ(canvas_.calls, (std::vector<std::string>{"render HP  43\nok"}));
  EXPECT_EQ(canvas_.live, 1);
}

TEST_F(MessageDrawTest, TimedEntriesCountDown) {
  // A game wait of 1 (0.1 s): 6 frames, removed on the 7th draw, paused or not.
  cModalItem::Params wait;
  wait.nKind = cModalItem::kWait;
  wait.nDisplayMode = 2;
  wait.nFrames = 6;
  wait.bCountWhilePaused = 1;
  cModalItem gameWait(wait);
  EXPECT_EQ(DrawsUntilFinished(gameWait, 1), 7);
  EXPECT_TRUE(canvas_.calls.empty());

  // A timed message without the pause flag stops counting while the game waits.
  cModalItem::Params timed = Message("hi");
  timed.nDisplayMode = 2;
  timed.nFrames = 2;
  cModalItem message(timed);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(message.DrawMessage(nullptr, 1), 0);
  EXPECT_EQ(message.m_nFramesLeft, 2);
  EXPECT_EQ(DrawsUntilFinished(message, 0), 3);
  EXPECT_EQ(canvas_.live, 0);  // its surface went with it
  EXPECT_EQ(message.m_pSurface, nullptr);

  // Modes 0 and 1 never count down.
  for (int mode : {0, 1}) {
    cModalItem::Params shown = Message("x");
    shown.nDisplayMode = mode;
    shown.nFrames = 0;
    cModalItem kept(shown);
    EXPECT_EQ(DrawsUntilFinished(kept, 0), 0) << mode;
  }
}

TEST_F(MessageDrawTest, MessageOfAGoneCharacterIsRemoved) {
  PlaceP1();
  cModalItem::Params params = Message("abcd");
  params.nPosition = 1;
  params.nChara = 5;
  cModalItem above(params);
  EXPECT_EQ(above.DrawMessage(nullptr, 0), 0);
  // Centred over the image (screen 180, 280), its bottom on the image's top.
  EXPECT_EQ(canvas_.calls.back(), RecordingMessageCanvas::Rect("blt", 180 + 16 - 17, 280 - 18, 34, 18));

  params.nChara = 6;  // no such character
  cModalItem orphan(params);
  EXPECT_EQ(orphan.DrawMessage(nullptr, 0), 1);
  EXPECT_EQ(orphan.m_pSurface, nullptr);
  EXPECT_EQ(canvas_.live, 1);

  // A pop-up of a gone character is skipped, not removed, until its time is up.
  cModalItem::Params popup;
  popup.nKind = cModalItem::kGraphic;
  popup.nPosition = 4;
  popup.nChara = 6;
  popup.nDisplayMode = 2;
  popup.nFrames = 30;
  cModalItem graphic(popup);
  canvas_.calls.clear();
  EXPECT_EQ(graphic.DrawMessage(nullptr, 0), 0);
  EXPECT_TRUE(canvas_.calls.empty());
}

TEST_F(MessageDrawTest, OpeningGrowsForNineDrawsUnlessChained) {
  cModalItem::Params params = Message("0123456789");  // 82 x 18
  params.bChained = 0;
  params.nDisplayMode = 0;
  cModalItem opening(params);
  canvas_.calls.clear();
  for (int n = 1; n <= 10; ++n) EXPECT_EQ(opening.DrawMessage(nullptr, 0), 0);
  ASSERT_EQ(canvas_.calls.size(), 10u);
  // At the screen centre (279, 231); the window grows about the message's centre.
  EXPECT_EQ(canvas_.calls[0], RecordingMessageCanvas::Rect("window", 279 + 41 - 4, 231 + 9 - 0, 8, 1));
  EXPECT_EQ(canvas_.calls[8], RecordingMessageCanvas::Rect("window", 279 + 41 - 36, 231 + 9 - 8, 73, 16));
  EXPECT_EQ(canvas_.calls[9], RecordingMessageCanvas::Rect("blt", 279, 231, 82, 18));

  // Chained, or not waiting for the key: drawn whole at once.
  for (int chained : {1, 0}) {
    cModalItem::Params other = params;
    other.bChained = chained;
    other.nDisplayMode = chained ? 0 : 2;
    other.nFrames = 10;
    cModalItem at(other);
    canvas_.calls.clear();
    at.DrawMessage(nullptr, 0);
    EXPECT_EQ(canvas_.calls, (std::vector<std::string>{RecordingMessageCanvas::Rect("blt", 279, 231, 82, 18)}))
        << chained;
  }
}

TEST_F(MessageDrawTest, FollowRules) {
  cPlayerChara& p1 = PlaceP1();
  struct Case {
    int position, follow;
    int32_t firstX, laterX;
  };
  // The view then scrolls 50 to the right and P1 moves 20 to the right.
  const Case cases[] = {
      {0, 0, 311, 261},  // stays at its place on the stage
      {0, 1, 311, 311},  // stays on the screen
      {7, 0, 96, 46},
      {7, 1, 96, 96},
      {1, 0, 187, 157},  // follows the character
      {1, 1, 187, 187},  // frozen at the first draw
  };
  for (const Case& c : cases) {
    PlayField().axis[0].m_dPos = 320;
    p1.m_dX = 500;
    cModalItem::Params params = Message("ab");  // 18 x 18
    params.nPosition = c.position;
    params.nX = 3;
    params.bFollowScreen = c.follow;
    params.nChara = 5;
    cModalItem item(params);
    canvas_.calls.clear();
    item.DrawMessage(nullptr, 0);
    PlayField().axis[0].m_dPos = 370;
    p1.m_dX = 520;
    item.DrawMessage(nullptr, 0);
    ASSERT_EQ(canvas_.calls.size(), 2u);
    EXPECT_EQ(std::stoi(canvas_.calls[0].substr(4)), c.firstX) << c.position << " " << c.follow;
    EXPECT_EQ(std::stoi(canvas_.calls[1].substr(4)), c.laterX) << c.position << " " << c.follow;
  }
}

TEST_F(MessageDrawTest, NoSurfaceDrawsNothing) {
  canvas_.failCreate = true;
  cModalItem item(Message("text"));
  EXPECT_EQ(item.m_pSurface, nullptr);
  canvas_.calls.clear();
  EXPECT_EQ(item.DrawMessage(nullptr, 0), 0);
  EXPECT_TRUE(canvas_.calls.empty());
  // Nor an empty text with a surface.
  canvas_.failCreate = false;
  cModalItem empty(Message(""));
  canvas_.calls.clear();
  EXPECT_EQ(empty.DrawMessage(nullptr, 0), 0);
  EXPECT_TRUE(canvas_.calls.empty());
  // A lost surface is rendered again before it is drawn.
  canvas_.lost = true;
  cModalItem lost(Message("re"));
  canvas_.calls.clear();
  lost.DrawMessage(nullptr, 0);
  EXPECT_EQ(canvas_.calls.front(), "render re");
}

TEST_F(MessageDrawTest, AutoUpdateReexpandsAndRemakesTheSurfaceOnANewSize) {
  common_[1] = 5;
  cModalItem::Params params = Message("#C1.");
  params.bExpand = 1;
  params.bAutoUpdate = 1;
  params.nUpdateInterval = 1;
  cModalItem item(params);
  canvas_.calls.clear();
  item.DrawMessage(nullptr, 0);  // unchanged: nothing made or rendered
  EXPECT_EQ(canvas_.calls.size(), 1u);
  common_[1] = 6;
  canvas_.calls.clear();
  item.DrawMessage(nullptr, 0);
  EXPECT_EQ(canvas_.calls[0], "render 6");
  common_[1] = 60;
  canvas_.calls.clear();
  item.DrawMessage(nullptr, 0);
  EXPECT_EQ(canvas_.calls[0], "release");
  EXPECT_EQ(canvas_.calls[1], "create 18x18");
  EXPECT_EQ(canvas_.calls[2], "render 60");
  EXPECT_EQ(canvas_.live, 1);
}

TEST_F(MessageDrawTest, PopupsRiseAboveThePlayer) {
  PlaceP1();
  cModalItem::Params params;
  params.nKind = cModalItem::kMark;
  params.nPosition = 4;
  params.nChara = 5;
  params.nDisplayMode = 2;
  params.nFrames = 30;
  cModalItem mark(params);
  for (int n = 0; n < 9; ++n) mark.DrawMessage(nullptr, 0);
  // 21 frames left: risen (30 - 21) >> 2 = 2 pixels from above the player's image.
  EXPECT_EQ(canvas_.calls.back(), RecordingMessageCanvas::Rect("mark", 188, 262, 16, 16));
  EXPECT_EQ(DrawsUntilFinished(mark, 0), 22);

  params.nKind = cModalItem::kGraphic;
  params.nGraphicKind = 2;
  params.nGraphicNo = 7;
  params.nGraphicAnim = 1;
  cModalItem graphic(params);
  graphic.DrawMessage(nullptr, 0);
  EXPECT_EQ(canvas_.calls.back(), RecordingMessageCanvas::Rect("graphic", 188, 264, 16, 16) + " 2/7/1");
}

}  // namespace
