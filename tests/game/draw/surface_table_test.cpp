// The surface table with the default bitmaps, missing bitmaps, shared descriptors,
// surface containers, the start of the display on each path and the operations that
// exist on one path only.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "base/display_link.h"
#include "base/error_box.h"
#include "base/report.h"
#include "game/draw/draw.h"
#include "tests/game/draw/display_harness.h"
#include "tests/support/test_support.h"

namespace {

class SurfaceTableTest : public ::testing::TestWithParam<DisplayConfig> {
 protected:
  void SetUp() override {
    ClearRecordedBoxes();
    ASSERT_TRUE(display_.Start(GetParam())) << display_.Failure();
    d3d_ = lpDTCon != nullptr;
  }
  void TearDown() override { display_.Stop(); }
  DisplayHarness display_;
  bool d3d_ = false;
};

TEST_P(SurfaceTableTest, LoadsEveryDefaultBitmap) {
  std::vector<int> all(kSurfaceTableSize);
  for (int i = 0; i < kSurfaceTableSize; ++i) all[i] = i;
  ASSERT_TRUE(DDLoadSurfaces(g_SurfaceData, all.data(), kSurfaceTableSize));
  EXPECT_TRUE(RecordedBoxes().empty());
  struct Size {
    int entry, w, h;
  } sizes[] = {{0, 16, 24}, {1, 128, 160}, {2, 256, 480}, {4, 640, 480}, {20, 128, 480},
               {40, 512, 480}, {42, 256, 240}, {46, 640, 20}, {50, 416, 16}, {51, 320, 192},
               {63, 256, 960}, {69, 1024, 1024}};
  for (const Size& s : sizes) {
    EXPECT_EQ(g_SurfaceData[s.entry].nWidth >= s.w, true) << s.entry;
    if (s.entry != 0) {
      EXPECT_EQ(g_SurfaceData[s.entry].nWidth, s.w) << s.entry;
      EXPECT_EQ(g_SurfaceData[s.entry].nHeight, s.h) << s.entry;
    }
  }
  // The stage backgrounds are optional placeholders: left empty.
  EXPECT_FALSE(g_SurfaceData[55].lpDT && g_SurfaceData[55].lpDT->lpTexture);
  EXPECT_FALSE(g_SurfaceData[55].lpDD && g_SurfaceData[55].lpDD->lpSurface);
  if (d3d_) {
    EXPECT_EQ(g_SurfaceData[5].lpShared, &g_SurfaceData[4]);
    EXPECT_EQ(g_SurfaceData[5].lpDT->lpTexture, nullptr);
    EXPECT_EQ(g_SurfaceData[68].lpShared, &g_SurfaceData[67]);
    EXPECT_EQ(g_SurfaceData[69].lpDT->bRenderTarget, 1);
    EXPECT_EQ(g_SurfaceData[70].lpDT->nMemKind, 1);
  }
  // The hero's standing frame from the mirrored view is the plain frame flipped, on
  // both paths (the sheets face left; the mirrored view faces right).
  DDFillPal(&BackBuffer, 16);
  DDBltFast(&BackBuffer, 0, 0, 32, 32, &g_SurfaceData[4], 0, 32, 1);
  DDBltFast(&BackBuffer, 40, 0, 32, 32, &g_SurfaceData[5], 0, 32, 1);
  std::vector<uint32_t> got = ReadBack(&BackBuffer, 72, 32);
  ASSERT_FALSE(got.empty());
  int wrong = 0, lit = 0;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      lit += got[size_t(y) * 72 + x] != DecodePalette(16);
      if (got[size_t(y) * 72 + x] != got[size_t(y) * 72 + 40 + 31 - x]) ++wrong;
    }
  EXPECT_GT(lit, 50);
  EXPECT_EQ(wrong, 0);
  // Releasing a sharing descriptor keeps the owner's texture.
  if (d3d_) {
    DDReleaseSurface(&g_SurfaceData[5]);
    EXPECT_NE(g_SurfaceData[4].lpDT->lpTexture, nullptr);
  }
}

TEST_P(SurfaceTableTest, MissingRequiredBitmapStopsTheLoadWithItsName) {
  TempDir dir("missing");
  char here[MAX_PATH];
  ::GetCurrentDirectoryA(MAX_PATH, here);
  ::CreateDirectoryA((dir.Path() + "\\bmp").c_str(), nullptr);
  ::CopyFileA("bmp\\Block.bmp", (dir.Path() + "\\bmp\\Block.bmp").c_str(), FALSE);
  ASSERT_TRUE(::SetCurrentDirectoryA(dir.Path().c_str()));
  const int character1[] = {2, 4}, character2[] = {6};
  EXPECT_FALSE(DDLoadSurfaces(g_SurfaceData, character1, 2));
  std::vector<RecordedBox> boxes = RecordedBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "bmp\\Character1.bmp の読み込みに失敗！");
  EXPECT_EQ(boxes[0].caption, "エラー");
  // Character2 is optional: no message, and drawing from the empty entry does nothing.
  ClearRecordedBoxes();
  EXPECT_TRUE(DDLoadSurfaces(g_SurfaceData, character2, 1));
  EXPECT_TRUE(RecordedBoxes().empty());
  ::SetCurrentDirectoryA(here);
  DDFillPal(&BackBuffer, 16);
  DDBltFast(&BackBuffer, 0, 0, 32, 32, &g_SurfaceData[6], 0, 0, 0);
  DDStretchBlt(&BackBuffer, 0, 0, 64, 64, &g_SurfaceData[6], 0, 0, 32, 32, 0);
  DDBltFast(&BackBuffer, 0, 0, 32, 32, &g_SurfaceData[7], 0, 0, 0);
  for (uint32_t p : ReadBack(&BackBuffer, 64, 64)) ASSERT_EQ(p, DecodePalette(16));
  DDSurfaceLock lock;
  EXPECT_FALSE(lock.Lock(&g_SurfaceData[6]));
}

// Descriptors made in a surface vector keep their addresses while it grows, so the
// created-surface list and shared descriptors stay valid.
TEST_P(SurfaceTableTest, SurfaceContainersKeepDescriptorsInPlace) {
  DDSurfaceVector surfaces;
  SurfaceFileVector files;
  ASSERT_TRUE(DDCreateSurfaceInVector(surfaces, files, 32, 32, 1, 1, DTMEMORYTYPE_SYSTEM, 0));
  DDSURFACEDATA* first = &surfaces[0];
  for (int i = 0; i < 40; ++i)
    ASSERT_TRUE(DDCreateSurfaceInVector(surfaces, files, 32, 32, 1, 1, DTMEMORYTYPE_SYSTEM, 0));
  EXPECT_EQ(first, &surfaces[0]);
  EXPECT_EQ(files.size(), surfaces.size());
  DDFillPal(first, 255);
  EXPECT_EQ(ReadBack(first, 1, 1)[0], DecodePalette(255));
  DDReleaseSurfaceVector(surfaces);

  DDSurfaceList list;
  SurfaceFileVector names;
  ASSERT_EQ(DDCreateSurfaceInList(list, names, 16, 16, 1, 0, 0, 0), 1);
  ASSERT_EQ(DDCreateSurfaceInList(list, names, 24, 24, 1, 0, 0, 0), 1);
  DDSURFACEDATA* second = &list.back();
  EXPECT_EQ(DDReleaseSurfaceInList(list, names, &list.front()), 1);
  EXPECT_EQ(list.size(), 1u);
  EXPECT_EQ(names.size(), 1u);
  EXPECT_EQ(names[0].nWidth, 24);
  EXPECT_EQ(&list.front(), second);
  DDSURFACEDATA stranger;
  EXPECT_EQ(DDReleaseSurfaceInList(list, names, &stranger), 0);
  DDReleaseSurfaceList(list);
}

// A file name longer than a descriptor holds is a failed load, not a cut name.
TEST_P(SurfaceTableTest, OverlongFileNameFailsTheLoad) {
  std::string name = "bmp\\" + std::string(300, 'a') + ".bmp";
  DDSURFACEDATA sd;
  EXPECT_EQ(DDCreateSurfaceFromFile(&sd, name.c_str(), 1, g_DDParam.nBpp, 0, 0, 0, 0, 0, 0, 0), 8);
  EXPECT_FALSE(DDCheckSurfaceResult(8));
  DDReleaseSurface(&sd);
}

TEST_P(SurfaceTableTest, OperationsOfTheOtherPathLogAndReturn) {
  DDSURFACEDATA blank;
  ASSERT_TRUE(DDCreateSurface(&blank, 8, 8, 1, 0, 0, 0, 0));
  if (d3d_) {
    EXPECT_TRUE(DDRestore());
    DDSURFACEDESC2 desc;
    desc.dwSize = 1234;
    void* bits = &desc;
    EXPECT_TRUE(DDLock(&blank, &desc, &bits, 32));
    EXPECT_EQ(bits, nullptr);
    EXPECT_EQ(desc.dwSize, 0u);
    EXPECT_EQ(DDPalToRGB16(g_DDPalette[5]), 0u);
    EXPECT_TRUE(DDReloadBitmap(&blank, 32));
    int flag = 7;
    EXPECT_EQ(DDIsBitmapLarger(&flag, "bmp\\Title.bmp", 10, 10), 1);
    EXPECT_EQ(flag, 7);
    std::string log = ErrorLogText();
    EXPECT_NE(log.find("D3DではDDRestoreは未対応"), std::string::npos);
    EXPECT_NE(log.find("D3DではDDLockは未対応"), std::string::npos);
    EXPECT_NE(log.find("DDPalToRGB16はDirect3Dでは未対応"), std::string::npos);
  } else {
    EXPECT_EQ(DDRestoreSurface(), 1);
    EXPECT_EQ(DDFlip(60, 0, nullptr), 1);
    DDSetVirBackBuffer(1);
    DDSURFACEDATA* target = &BackBuffer;
    EXPECT_EQ(DDRedirectBackBuffer(&target), 0);
    int flag = 7;
    EXPECT_EQ(DDIsBitmapLarger(&flag, "bmp\\Title.bmp", 100, 480), 1);
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(DDIsBitmapLarger(&flag, "bmp\\none.bmp", 100, 480), 0);
    EXPECT_EQ(flag, 0);
    EXPECT_NE(ErrorLogText().find("DDではDDRestoreSurfaceは未対応"), std::string::npos);
  }
  DDReleaseSurface(&blank);
}

// The base library reads the display's state and objects through its link and draws
// its debug text with the layer.
TEST_P(SurfaceTableTest, BaseLibrarySeesTheDisplay) {
  DisplayState state = GetDisplayState();
  EXPECT_EQ(state.initialised, 1);
  EXPECT_EQ(state.windowed, 1);
  EXPECT_EQ(state.bpp, 32);
  EXPECT_EQ(state.direct3d, d3d_ ? 1 : 0);
  DisplayObjects objects = GetDisplayObjects();
  EXPECT_EQ(objects.device != nullptr, d3d_);
  EXPECT_EQ(objects.directDraw != nullptr, !d3d_);
  const int debug[] = {1};
  ASSERT_TRUE(DDLoadSurfaces(g_SurfaceData, debug, 1));
  DDFillPal(&BackBuffer, 16);
  DrawDebugText(&g_SurfaceData[1], 0, 0, 8, 16, "W");
  EXPECT_GT(CountDiffering(ReadBack(&BackBuffer, 8, 16), 8, 0, 0, 8, 16, DecodePalette(16)), 0);
  DDUnInit();
  EXPECT_EQ(GetDisplayState().initialised, 0);
}

// In a window the message box shows without the dialog mode; the box is closed from
// another thread as a person would.
TEST_P(SurfaceTableTest, MessageBoxInAWindowPassesThrough) {
  std::atomic<bool> done{false};
  std::thread closer([&] {
    for (int i = 0; i < 500 && !done; ++i) {
      if (HWND box = ::FindWindowA("#32770", "Korvane box")) {
        ::PostMessageA(box, WM_COMMAND, IDOK, 0);
        return;
      }
      ::Sleep(10);
    }
  });
  EXPECT_EQ(DDSetDialogMode(1), 1);
  EXPECT_EQ(DDMesBox("text", "Korvane box", MB_OK), 1);
  done = true;
  closer.join();
}

// In full screen the base library's error boxes go through the dialog mode of the
// display; the box's button comes back and the cursor is hidden again afterwards.
TEST(FullScreenBoxes, ErrorBoxesGoThroughTheDialogMode) {
  for (const DisplayConfig& config : {kFull32D3D, kFull32DD}) {
    DisplayHarness display;
    ASSERT_TRUE(display.Start(config)) << display.Failure();
    std::thread closer([] {
      for (int i = 0; i < 500; ++i) {
        if (HWND box = ::FindWindowA("#32770", "Korvane box")) {
          ::PostMessageA(box, WM_COMMAND, IDYES, 0);
          return;
        }
        ::Sleep(10);
      }
    });
    MessageBoxHandler recorder = SetMessageBoxHandler(nullptr);
    int button = ShowMessage("text", "Korvane box", MB_YESNO);
    SetMessageBoxHandler(recorder);
    closer.join();
    EXPECT_EQ(button, IDYES) << config.name;
    int count = ::ShowCursor(FALSE);
    ::ShowCursor(TRUE);
    EXPECT_LT(count, 0) << config.name;
  }
}

INSTANTIATE_TEST_SUITE_P(Displays, SurfaceTableTest, ::testing::Values(kWindow32D3D, kWindow32DD),
                         [](const ::testing::TestParamInfo<DisplayConfig>& info) {
                           return std::string(info.param.direct3d ? "Direct3D" : "DirectDraw");
                         });

// Direct3D takes 16 and 32 bits only; the caller then starts DirectDraw, whose channel
// layout comes from its primary surface alone.
TEST(DisplayStart, DirectDrawTakesOverWhenDirect3DRefuses) {
  DisplayHarness display;
  ASSERT_TRUE(display.Start(kWindow32D3D)) << display.Failure();
  HWND wnd = display.Window();
  DDUnInit();
  SurfaceChannels = kChannels16Texture;
  EXPECT_FALSE(DDInit(1, wnd, 640, 480, 24, 0, 1, 1, 60, 0, g_SurfaceData, g_SurfaceFileData,
                      kSurfaceTableSize, 0));
  DDUnInit();
  EXPECT_EQ(lpDTCon, nullptr);
  ASSERT_TRUE(DDInit(0, wnd, 640, 480, 32, 0, 1, 1, 60, 0, g_SurfaceData, g_SurfaceFileData,
                     kSurfaceTableSize, 0));
  EXPECT_EQ(lpDTCon, nullptr);
  EXPECT_EQ(SurfaceChannels.nShiftR, 16);
  EXPECT_EQ(SurfaceChannels.nShiftG, 8);
  EXPECT_EQ(SurfaceChannels.dwMaskG, 255u);
}

}  // namespace
