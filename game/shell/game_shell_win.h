#pragma once
// The game program's shell (Game.exe): the start-up and shutdown, the main window with
// its procedure and the game thread's requests, the frame driver on the real display and
// the title screen. Everything here is the program's own state; the play engine reaches
// the shell only through game/play/shell_services.h and the seams.
#include <windows.h>

#include <atomic>
#include <cstdint>
#include <string>

#include "base/checked.h"
#include "base/thread.h"
#include "base/window.h"
#include "game/draw/draw.h"
#include "game/draw/sound.h"
#include "game/shell/scene_manager.h"

class cBgm;

// The shell's globals.
extern uint8_t g_bInitialised;       // InitGame succeeded: WM_PAINT may show the back buffer
extern int32_t g_bWindowMode;        // 1 a window, 0 full screen
extern int32_t g_nColorDepth;        // 8, 16 or 32
extern int32_t g_bBltPresent;        // DirectDraw full screen: present by a blit
extern HICON g_hIcon;
extern RECT g_rcClient;              // the client area on the screen (WM_MOVE)
extern volatile int32_t g_bFileRequestDone;
extern volatile int32_t g_bFileRequestOk;

// The game thread.
cThread& GameThread();  // thGame

// The sound effects (system sounds, then the database's) and the music manager, both
// used on the main thread only.
cVector<DSSOUNDDATA>& GameSounds();
cVector<SOUNDFILEDATA>& GameSoundFiles();
cBgm& GameBgm();

// The screens' shared private surfaces (the title's menu box and the like).
DDSurfaceVector& ScreenSurfaces();
SurfaceFileVector& ScreenSurfaceFiles();
// A screen's music (kind 0 title, 1 world map, 2 challenge, 3 options): when the System
// record's screen music number of that kind differs from the one asked for last, it
// becomes the last one and the main window is asked to play it (WM_USER+6).
void RequestScreenMusic(int kind);
// Releases the screens' shared private surfaces and empties both lists, so that the
// next screen's first surface is the front of the list.
void ReleaseScreenSurfaces();

// The main window object: a top-level window of the window framework.
class cGameWnd : public cTopWindow {
 public:
  LRESULT MessageProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) override;

  // The notices to the editor's window (class "Korvane_Editor", title "Korvane"):
  // dwData 1 with 1 when the game has started, 0 with the value when it ends.
  void NotifyEditorStart();
  void NotifyEditorEnd(int value);

 private:
  LRESULT GameWndProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam);
  void CloseSequence();
  void NameEntryRequest();
  void StageFileRequest();
  void ReplayFileRequest();
  void ReplaySaveRequest(WPARAM which);
  void SoundRequest(WPARAM n);
  void MusicRequest(WPARAM kind, LPARAM index);

  int m_bCreated = 0;
};
cGameWnd& GameWnd();

// The body of thGame: frames while the game is active, until WM_QUIT.
unsigned __stdcall GameLoop(void* argument);

// The start-up and shutdown (game_start_win.cpp). RunGame is the whole of WinMain: the
// logs, the single copy, the main window, InitGame, the game thread and the message loop;
// it returns the program's result.
int RunGame(HINSTANCE instance, const char* commandLine, int showCommand);
bool InitGame(const char* commandLine, int showCommand);
void UnInitGame();

// The frame driver on the game's display.
class cGameSceneManager : public cShellSceneManager {
 public:
  void WaitFrame() override;
  void Present() override;
  bool RestoreLostSurfaces() override;
  void ReadInput(cVector<cInputState>& states) override;

 protected:
  void DrawFpsText(const std::string& text, int showFps) override;
};

// Restores one lost surface: Restore, then, unless the descriptor is exempt from
// reloading (its memory type is non-zero), refilled from its file with bLost set. True
// when it has no surface, is not lost, or came back.
bool RestoreSurface(DDSURFACEDATA& surface);
bool RestoreSurface(DDSurfaceVector& surfaces);
bool RestoreSurface(DDSurfaceList& surfaces);

// The palette variant of the options' colour number at 8 bits (blend table, palette,
// variant); 1 when done or nothing was to be done, 0 on failure.
int LoadPaletteVariant(int colour);

// The title screen's request for a stage file (WM_USER+2): 1 when a stage was chosen and
// loaded.
int RequestStageFile();
// Installs the replay requests that go to the main window (WM_USER+3 and +4).
void InstallReplayRequests();

// Makes the title screen (scene kind 0).
cScene* MakeTitleScene();
// Makes the world map screen (scene kind 1).
cScene* MakeWorldMapScene();
// Makes the challenge screen (scene kind 3).
cScene* MakeChallengeScene();

// What every front-end screen does at the start of its frame: the key repeat and the
// latched buttons of player 1 (ReadScreenInput with the screen's kind), and the screen's
// Enter on its first frame (state -1, which then becomes 0, the fade-in).
void StartScreenFrame(cScene& screen, int32_t& state, int kind);
// One step of a screen's leave state: the fade to black; once it is black, the back
// buffer filled with palette colour 16, the shared menu cursor reset and the switch to
// the scene manager's next kind asked for. True when the switch was asked for.
bool LeaveScreenStep();
// Makes the world menu (scene kind 2).
cScene* MakeWorldMenuScene();
// Makes the options screen (scene kind 5).
cScene* MakeOptionsScene();

// The music manager made with its five slots and the title music's files, as at start-up.
void StartTitleMusic();
// The options' registration mode and fixed ranking name, as the ranking registration of
// play reads them (g_nRankingMode, g_szFixedRankingName).
void PublishRankingOptions();
// The options screen's request to the main window (WM_USER+7), answered there: wParam 0
// sets the volume of level lParam on every sound effect; wParam 1 releases the music
// manager and, when lParam is 1 (music on), makes it again.
constexpr UINT kRequestOptions = WM_USER + 7;
void AnswerOptionsRequest(WPARAM what, LPARAM value);
