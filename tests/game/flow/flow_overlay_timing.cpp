// Timing of the frame of play on the heavy stage with what the flows put on the screen
// over it: 50 running effects, 10 pictures (half of them stretched) and 5 message windows
// that update themselves, all made by the real commands and drawn every frame through
// the null drawing library. Prints the mean and worst CPU time of a frame and their share
// of the 16.7 ms of a frame. Not a test: scripts/run-benchmarks.sh runs it under Wine.

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "game/flow/dispatch.h"
#include "game/flow/effects.h"
#include "game/flow/message_command.h"
#include "game/flow/pictures.h"
#include "game/play/database_tables.h"
#include "game/play/play_globals.h"
#include "project/command.h"
#include "project/database.h"
#include "tests/game/flow/effect_fixtures.h"
#include "tests/game/flow/picture_fixtures.h"
#include "tests/game/play/harness/heavy_stage.h"

namespace {

constexpr int kEffects = 50;
constexpr int kPictures = 10;
constexpr int kMessages = 5;

cEdCommand Command(int kind, std::vector<int32_t> params) {
  cEdCommand command;
  command.m_nType = static_cast<int8_t>(kind);
  command.m_vParam.assign(params.begin(), params.end());
  return command;
}

int Run(const cEdCommand& command) {
  const CommandBody body = CommandBodies()[command.m_nType - 17];
  return body(P1(), command, cCommandBodyArgs{0, 0});
}

// The effects spread over the screen, a minute long each; the pictures at the screen's
// centre in five sizes, until the stage ends; the messages in windows in a row, until the
// stage ends, each showing a stage variable that it reads again every half second.
void PutOverlays() {
  for (int i = 0; i < kEffects; ++i) {
    Run(Command(kCmdEffect, {1, 0, 0, 0, (i % 10) * 60 - 270, (i / 10) * 80 - 160, 100, 0}));
  }
  for (int i = 0; i < kPictures; ++i) {
    const int scale = 50 + (i % 5) * 25;
    Run(Command(kCmdPicture, {1, 0, 0, 0, 0, 0, 0, scale, 1, 0, 0, 0, 0, 0}));
  }
  for (int i = 0; i < kMessages; ++i) {
    cEdCommand message = Command(kCmdMessage, std::vector<int32_t>(17, 0));
    message.m_vParam[0] = 7;       // screen coordinates
    message.m_vParam[1] = 1 + i * 4;
    message.m_vParam[2] = 12;
    message.m_vParam[6] = 1;       // until the stage ends
    message.m_vParam[9] = 1;       // variables expanded
    message.m_vParam[11] = 1;      // updated
    message.m_vParam[14] = 1;      // window
    message.m_vParam[16] = 30;     // every half second
    message.m_strText = "S" + std::to_string(i + 1) + " = #S" + std::to_string(i + 1) + "_4z.";
    Run(message);
  }
}

}  // namespace

int main() {
  // The picture file goes to a folder of its own, not the program folder the run starts in.
  char temp[MAX_PATH];
  const DWORD length = ::GetTempPathA(MAX_PATH, temp);
  const std::string folder = std::string(temp, length) + "korvane_overlay_timing";
  ::CreateDirectoryA(folder.c_str(), nullptr);
  if (!::SetCurrentDirectoryA(folder.c_str()) || !WritePictureFile("bench.bmp", 160, 120, 0x50)) {
    std::printf("cannot write the picture in %s\n", folder.c_str());
    return 1;
  }
  cEdDatabase& db = Database();
  db.m_vEffect.assign(2, cEdEffect());
  db.m_vEffect[1] = EffectEntry(64, 48, {300, 300});
  db.m_vPicture.assign(2, cEdPicture());
  db.m_vPicture[1].m_strPath = "bench.bmp";
  BuildEffectInstances();
  BuildEffectFrameTable(RuntimeTables().effects);

  StageHarness h;
  int tick = 0;
  if (!StartHeavyStage(h, &tick)) {
    std::printf("the stage did not set up\n");
    return 1;
  }
  h.StepFrames(60);
  PutOverlays();
  const size_t effects = PlayGlobals().effects.size();
  const size_t pictures = h.scene().m_vPictures.size();
  const size_t messages = PlayGlobals().modals.size();
  PrintFrameTiming(h, 1200, "frame with 50 effects, 10 pictures and 5 messages", [&tick] {
    ++tick;
  });
  std::printf("on screen at the start: %zu effects, %zu pictures, %zu messages; at the end: "
              "%zu, %zu, %zu\n",
              effects, pictures, messages, PlayGlobals().effects.size(),
              h.scene().m_vPictures.size(), PlayGlobals().modals.size());
  return 0;
}
