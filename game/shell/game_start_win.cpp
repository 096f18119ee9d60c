// Game.exe's entry point, start-up and shutdown.
#include <windows.h>
#include <commctrl.h>
#include <mmsystem.h>
#include <shellapi.h>

#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "base/bgm.h"
#include "base/error_box.h"
#include "base/instance_mutex.h"
#include "base/program_logs.h"
#include "base/report.h"
#include "base/system_report.h"
#include "base/window.h"
#include "game/draw/draw.h"
#include "game/draw/font.h"
#include "game/flow/effects.h"
#include "game/play/database_tables.h"
#include "game/play/game_fonts.h"
#include "game/play/game_scene.h"
#include "game/play/input_state.h"
#include "game/play/key_config.h"
#include "game/play/scene_canvas_win.h"
#include "game/play/services_win.h"
#include "game/records/option_data.h"
#include "game/records/save_data.h"
#include "game/shell/boot_data.h"
#include "game/shell/drawing_mode_dialog.h"
#include "game/shell/game_fonts_win.h"
#include "game/shell/game_shell_win.h"
#include "game/shell/screen_mode.h"
#include "game/shell/shell_scene_canvas_win.h"
#include "game/shell/sound_list.h"
#include "game/shell/system_ini.h"
#include "project/data_paths.h"
#include "project/database.h"
#include "project/default_data.h"
#include "project/ed_data.h"
#include "project/palette.h"
#include "project/system_data.h"
#include "project/world_map.h"

HICON g_hIcon = nullptr;

namespace {

// This is the client size of the main window and the display size handed to DDInit.
constexpr int kClientWidth = 640;
constexpr int kClientHeight = 480;
constexpr DWORD kWindowStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr int kIconResource = 101;

// Each parent folder is listed before its children, because CreateDirectoryA makes only the last
// folder of a path. A failure, such as a folder that already exists, is ignored.
const char* const kFolders[] = {
    "user_data",    "user_data\\story", "user_data\\challenge", "user_data\\free",
    "user_data\\rplx", "data",          "data\\database",       "data\\stgx",
    "data\\stgx\\old_ver", "data\\work", "data\\pltx",          "bmp",
    "bmp\\back",    "bmp\\chara_sp",    "bmp\\effect",          "bmp\\picture",
    "bmp\\sword",   "bmp\\convert",     "bmp\\plt",             "bmp\\hbt",
    "wave",         "bgm"};

// The engine's runtime tables built from the databases at start-up.

// The music manager's file tables, one entry per slot.
BgmOggPath g_OggPaths[kGameBgmSlots];
// These tables are indexed by music slot. StartTitleMusic fills slot 0 with the title music.
BgmMidiPath g_MidiPaths[kGameBgmSlots];

// The game's display is up (the font counters are then reported at the end).
bool g_bDisplayUp = false;

cScene* MakePlayScene() { return new cGameScene; }

// Shows the drawing-mode dialog over the main window and returns its IDOK or 0. An allocation
// failure reports out of memory and counts as cancel.
int AskDrawingMode(cBootData& boot) {
  RECT rect = {};
  ::GetWindowRect(GameWnd().m_hWnd, &rect);
  cDrawingModeDialog* dialog = new (std::nothrow)
      cDrawingModeDialog(GameWnd().m_hWnd, POINT{rect.left, rect.top}, &boot,
                         SystemData().m_strTitle, SystemIni().m_nEnglish != 0, kBootPath);
  if (!dialog) {
    OutOfMemory();
    return 0;
  }
  const int result = dialog->Run();
  delete dialog;
  return result;
}

bool StartDisplay(HWND wnd, int showCommand) {
  cSystemIni& settings = SystemIni();
  // The start is wrapped so that the fallback below can repeat it with the changed settings.
  auto init = [&]() {
    return DDInit(settings.m_nDirect3D, wnd, kClientWidth, kClientHeight, g_nColorDepth,
                  settings.m_nVSync != 0, g_bWindowMode, 1, 60, settings.m_nVSync != 0,
                  g_SurfaceData, g_SurfaceFileData, kSurfaceTableSize);
  };
  // Stretching on video memory is turned off at 8 bits before the display starts.
  if (g_nColorDepth == 8) settings.m_nDDVideoStretch = 0;
  // When Direct3D fails to start, the display is torn down and Direct3D is cleared in the
  // settings. The window is shown (maximised in full screen) and DirectDraw is tried once. A
  // DirectDraw failure ends the start either way.
  if (!init()) {
    if (!settings.m_nDirect3D) {
      WriteErrorLog("DDInit失敗");
      return false;
    }
    DDUnInit();
    settings.m_nDirect3D = 0;
    ::ShowWindow(wnd, g_bWindowMode ? showCommand : SW_SHOWMAXIMIZED);
    if (!init()) {
      WriteErrorLog("DDInit失敗");
      return false;
    }
  }
  g_bDisplayUp = true;
  // A non-null lpDTCon means the Direct3D path came up. Only that path gets the texture error text
  // and the linked surface tables.
  if (lpDTCon) {
    DDSetTextureErrorText(
        "テクスチャの作成に失敗しました！\nビデオカードの性能が十分ではないかもしれません。\n"
        "System.iniファイルで「Direct3D=0」に変更してDirect3Dを無効にすれば改善される可能性が"
        "あります。");
    LinkSurfaceTables(g_SurfaceData);
  }
  ReportDisplayInfo(0);
  WriteErrorLog("DDInit成功");
  return true;
}

// The program palette and the transparent colour, on every drawing path.
bool SetPaletteAndKey() {
  const cEdSystem& system = SystemData();
  // The palette is read from the file named by surface file entry 0.
  const char* palette = g_SurfaceFileData[0].szFileName;
  if (!DDLoadPaletteFromFile(g_DDPalette, palette)) {
    WriteErrorLog("DDLoadPaletteFromFile失敗");
    return false;
  }
  // The work copy is used by the fades. On Direct3D the device's current palette also starts from
  // it.
  std::memcpy(g_DDPaletteWork, g_DDPalette, sizeof g_DDPalette);
  if (lpDTCon) std::memcpy(lpDTCon->palCurrent, g_DDPalette, sizeof g_DDPalette);
  const uint8_t* rgb = system.m_abTransparent;
  // Bitmap format 0, or a 16-bit display, takes the transparent colour from the palette file.
  // Format non-zero also sets the file key colour. Any other case sets the transparent colour
  // directly from the project's RGB.
  if (system.m_nBitmapFormat == 0 || g_nColorDepth == 16) {
    if (!DDSetTransmit(palette)) {
      WriteErrorLog("DDSetTransmit失敗");
      return false;
    }
    if (system.m_nBitmapFormat != 0) DDSetFileKeyColor(rgb[0], rgb[1], rgb[2]);
  } else {
    DDSetTransmitRGB(rgb[0], rgb[1], rgb[2]);
  }
  WriteErrorLog("1");
  return true;
}

bool StartSounds(HWND wnd) {
  GameSoundFiles() = BuildSoundFiles(SystemData(), Database().m_vSound);
  // One empty sound slot is made per file, so the two lists line up index by index before
  // DS_LoadSounds fills them.
  GameSounds().assign(GameSoundFiles().size(), DSSOUNDDATA());
  if (!DS_Init(wnd, 22050, 8, 1)) {
    WriteErrorLog("DS_Init失敗！");
    return false;
  }
  // The sounds are loaded at the volume of the options' level.
  DS_LoadSounds(&GameSounds(), &GameSoundFiles(), VolumeOfLevel(OptionData().m_nVolume));
  return true;
}

}  // namespace

// The objects are created on first use and live until the program exits.
cVector<DSSOUNDDATA>& GameSounds() {
  static cVector<DSSOUNDDATA> sounds;
  return sounds;
}

cVector<SOUNDFILEDATA>& GameSoundFiles() {
  static cVector<SOUNDFILEDATA> files;
  return files;
}

cBgm& GameBgm() {
  static cBgm bgm;
  return bgm;
}

void StartTitleMusic() {
  std::strcpy(g_OggPaths[0], "bgm\\Title.ogg");
  std::strcpy(g_MidiPaths[0], "bgm\\Title.mid");
  GameBgm().Init(kGameBgmSlots, g_OggPaths, g_MidiPaths, kGameBgmSlots);
}

bool InitGame(const char* commandLine, int showCommand) {
  ::timeBeginPeriod(1);
  std::srand(::timeGetTime());
  SetDataVersion(kDataVersion, 1);
  HWND wnd = GameWnd().m_hWnd;
  cShellSceneManager& manager = ShellSceneManager();

  // The default data comes first, then the folders and the runtime tables, then the System record,
  // which LoadSystemIni and everything after it read.
  if (!CreateDefaultData(wnd)) {
    WriteReportBox("「data」フォルダの作成に失敗…\n「default」フォルダに問題がある可能性があります。");
    return false;
  }
  for (const char* folder : kFolders) ::CreateDirectoryA(folder, nullptr);
  // The databases with the animation and effect tables the play scene and its commands
  // read.
  if (!StartRuntimeTables()) return false;
  cEdSystem& system = SystemData();
  if (!system.Load(g_szSystemPath)) {
    WriteReportBox("%s の読み込みに失敗…", g_szSystemPath);
    return false;
  }

  cSystemIni& settings = SystemIni();
  std::string failure;
  // A bad System.ini is reported, but the start continues with whatever the settings hold.
  if (!LoadSystemIni("System.ini", settings, system, &failure)) {
    WriteReportBox("%s", failure.c_str());
  }
  // ChooseDrawingPath may show the dialog through AskDrawingMode. A false result, such as a
  // cancel, ends the start.
  if (!ChooseDrawingPath(settings, kBootPath, AskDrawingMode)) return false;
  // The command line is the stage to play, as it stands; ResolveLaunchStage takes a text
  // too long for a path as naming no file.
  if (commandLine && commandLine[0]) settings.m_strFreeStage = commandLine;

  manager.m_nFrameRate = 60;
  manager.m_nFadeStep = 10;
  manager.m_nShowFps = settings.m_nShowFps;
  // Each player's input gets the key repeat values 18 and 6.
  for (cInputState& input : InputStates()) input.SetRepeat(18, 6);

  int desktopDepth = 0;
  // The desktop's colour depth is read only for window mode and stays 0 in full screen.
  if (settings.m_nWindowMode) {
    HDC dc = ::GetDC(wnd);
    desktopDepth = ::GetDeviceCaps(dc, BITSPIXEL);
    ::ReleaseDC(wnd, dc);
  }
  // DecideScreenMode also receives whether Windows is version 6.0 or later.
  const ScreenMode mode = DecideScreenMode(settings, desktopDepth, IsWindowsVersionAtLeast(6, 0),
                                           system, showCommand);
  if (!mode.ok) {
    ShowErrorF("%s", mode.error.c_str());
    return false;
  }
  ApplyScreenMode(mode, settings);
  g_bWindowMode = mode.windowMode;
  g_nColorDepth = mode.depth;
  ::ShowWindow(wnd, mode.showCommand);
  ::InitCommonControls();
  hMainWnd = wnd;
  ::SetWindowTextA(wnd, system.m_strTitle.c_str());
  char module[MAX_PATH] = {};
  ::GetModuleFileNameA(nullptr, module, sizeof module);
  HICON icon = ::ExtractIconA(::GetModuleHandleA(nullptr), module, 0);
  // ExtractIconA returns null or 1 when it finds no icon, so only a real icon is set on the window
  // and kept in g_hIcon for DestroyIcon.
  if (icon && icon != reinterpret_cast<HICON>(1)) {
    ::SendMessageA(wnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
    ::SendMessageA(wnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
    g_hIcon = icon;
  }

  if (!StartDisplay(wnd, showCommand)) return false;
  if (!SetPaletteAndKey()) return false;
  // On DirectDraw, presenting by blit is chosen in window mode, without vsync, or below a 60 Hz
  // refresh rate.
  if (!lpDTCon) {
    g_bBltPresent = g_bWindowMode || settings.m_nVSync == 0 || DDGetMonitorFrequency() < 60;
  }

  const int debugSurface[] = {1};
  // Surface 1 is loaded before the fonts.
  if (!DDLoadSurfaces(g_SurfaceData, debugSurface, 1)) return false;
  FONTDATA descs[kFontCount];
  // The fonts are made first because the digit surfaces are drawn from those fonts and their
  // filled descriptions.
  if (!CreateGameFonts(g_Fonts, descs, system, settings)) return false;
  if (!CreateDigitSurfaces(g_DigitSurfaces, g_DigitSurfaceFileData, 3, g_Fonts, descs)) {
    return false;
  }
  WriteErrorLog("3");

  for (cInputState& input : InputStates()) input.InitButtonMasks();
  if (!ReadKeyConfig(g_szKeyConfigPath, &g_KeyConfig)) SetDefaultKeyConfig(&g_KeyConfig);

  cOptionData& options = OptionData();
  options.LoadFile();
  // At 8 bits the options' colour variant must load, or the start fails.
  if (g_nColorDepth == 8 && !LoadPaletteVariant(options.m_nColour)) return false;

  PublishRankingOptions();
  // The title music starts only when the options have music on.
  if (options.m_bBgm) StartTitleMusic();
  if (!StartSounds(wnd)) return false;

  if (!WorldMap().Load(g_szWorldMapPath)) {
    WriteReportBox("%s のロードに失敗！", g_szWorldMapPath);
    return false;
  }
  if (!CommonPalette().Load(g_szCommonPalettePath)) {
    WriteReportBox("%s のロードに失敗！", g_szCommonPalettePath);
    return false;
  }
  WriteErrorLog("4");

  InstallGameServices();
  InstallReplayRequests();
  // The canvas is static so that it lives for as long as the scene manager uses it.
  static cShellSceneCanvas sceneCanvas;
  SetSceneCanvas(&sceneCanvas);
  // Each scene kind is bound to the function that makes its screen.
  manager.SetFactory(kSceneTitle, MakeTitleScene);
  manager.SetFactory(kScenePlay, MakePlayScene);
  manager.SetFactory(kSceneWorldMap, MakeWorldMapScene);
  manager.SetFactory(kSceneChallenge, MakeChallengeScene);
  manager.SetFactory(kSceneWorldMenu, MakeWorldMenuScene);
  manager.SetFactory(kSceneOptions, MakeOptionsScene);

  std::string stage;
  // A found stage loads straight into play as a free stage with the ranking on. The scene is set
  // to play, and the previous scene is the title.
  switch (ResolveLaunchStage(settings.m_strFreeStage, &stage)) {
    case LaunchStage::kNone:
      break;
    // A launch stage that names no existing file is reported and dropped, so the game opens on the
    // title.
    case LaunchStage::kMissing:
      WriteReportEx("%s", MissingLaunchStageText(settings.m_strFreeStage).c_str());
      settings.m_strFreeStage.clear();
      break;
    case LaunchStage::kFound:
      g_bDirectStage = 1;
      if (!LoadStageForPlay(stage.c_str(), 1)) return false;
      PlayState().m_bAreas = 0;
      g_nPlayGenre = kGenreFree;
      g_bRankingOn = 1;
      g_nPlayMode = kModeFree;
      manager.m_nScene = kScenePlay;
      manager.m_nPrevScene = kSceneTitle;
      break;
  }
  return true;
}

void UnInitGame() {
  // The glyph counters of the small and the text font, for each font that was made.
  if (g_bDisplayUp && (lpDTCon || lpDDCon)) {
    const char* const names[2] = {"Font10 : %d", "Font16 : %d"};
    for (int i = 0; i < 2; ++i) {
      const Font& font = g_Fonts[i];
      if (!font.m_hFont) continue;
      const FastFont* sheet = font.m_lpFastFont_FullAdd;
      WriteReport(names[i], sheet ? sheet->m_nCount : 0);
    }
  }
  ::timeEndPeriod(1);
  DS_Release();
  GameBgm().Release();
  ShellSceneManager().DeleteScenes();
  DDReleaseSurfaceVector(ScreenSurfaces());
  for (Font& font : g_Fonts) font.Release();
  for (DDSURFACEDATA& sheet : g_DigitSurfaces) DDReleaseSurface(&sheet);
  if (g_bDisplayUp) {
    // Window mode tears the display down with DDUnInitForReset, and full screen with DDUnInit.
    if (g_bWindowMode) {
      DDUnInitForReset();
    } else {
      DDUnInit();
    }
    g_bDisplayUp = false;
  }
  UnhookKeyboard();
  if (g_hIcon) ::DestroyIcon(g_hIcon);
  g_hIcon = nullptr;
}

int RunGame(HINSTANCE instance, const char* commandLine, int showCommand) {
  if (!StartProgramLogs(kGameLogNames, "690")) return 0;
  ReportSystemInfo();
  // The editor starts the game with SW_SHOW, and this flag gates every notice sent to the editor.
  g_bFromEditor = showCommand == SW_SHOW;

  cInstanceMutex mutex("ゲーム");
  if (mutex.AnotherCopyRuns()) {
    const int answer = ::MessageBoxA(
        nullptr,
        "既に起動しています。\n実行中のプログラムを閉じて再起動しますか？\n\nRunning this "
        "program now. Restart?",
        "二重起動", MB_YESNO);
    if (answer != IDYES) {
      mutex.Release();
      return 0;
    }
    // The running copy is found by its window class. When no such window exists, this copy simply
    // carries on.
    if (HWND other = ::FindWindowA("Korvane", nullptr)) {
      DWORD processId = 0;
      ::GetWindowThreadProcessId(other, &processId);
      HANDLE process = ::OpenProcess(PROCESS_ALL_ACCESS, FALSE, processId);
      if (!process) {
        ::MessageBoxA(nullptr, "プログラムの終了に失敗しました。", "二重起動", MB_OK);
        mutex.Release();
        return 0;
      }
      // The other copy is first asked to close, so that a file it is writing is finished;
      // only a copy that has not ended after the wait is terminated.
      ::PostMessageA(other, WM_CLOSE, 0, 0);
      // The other copy is given 500 ms to close before it is terminated.
      if (::WaitForSingleObject(process, 500) == WAIT_TIMEOUT) {
        ::TerminateProcess(process, 0);
        ::WaitForSingleObject(process, 500);
      }
      ::CloseHandle(process);
    }
  }

  WNDCLASSA windowClass = {};
  windowClass.style = CS_OWNDC | CS_HREDRAW | CS_VREDRAW;
  windowClass.lpfnWndProc = &cTopWindow::StaticWndProc;
  windowClass.hInstance = instance;
  windowClass.hIcon = ::LoadIconA(instance, MAKEINTRESOURCEA(kIconResource));
  windowClass.hCursor = ::LoadCursorA(nullptr, IDC_ARROW);
  windowClass.hbrBackground = static_cast<HBRUSH>(::GetStockObject(LTGRAY_BRUSH));
  windowClass.lpszClassName = "Korvane";
  if (!::RegisterClassA(&windowClass)) {
    mutex.Release();
    return 0;
  }

  cGameWnd& window = GameWnd();
  window.m_hInstance = instance;
  // SetLayout derives the outer window size from the 640 x 480 client area for the given style;
  // CreateTopWindow uses that size.
  window.SetLayout(kClientWidth, kClientHeight, 100, 100, kClientWidth, kClientHeight,
                   kWindowStyle, 0, 0, 0, 0, 0);
  HWND wnd = window.CreateTopWindow(0, "Korvane", "", kWindowStyle, 100, 100,
                                    window.m_WindowRect.width, window.m_WindowRect.height,
                                    nullptr, nullptr, instance);
  if (!wnd) {
    ShowError("ウインドウが生成出来ません！");
    mutex.Release();
    return 0;
  }
  window.m_hWnd = wnd;
  window.CenterOnDesktop();
  WriteErrorLog("G");
  if (g_bFromEditor) window.NotifyEditorStart();
  WriteErrorLog("H");

  // A failed start still runs UnInitGame for whatever came up, and tells the editor that the game
  // ended with 0.
  if (!InitGame(commandLine, showCommand)) {
    UnInitGame();
    if (g_bFromEditor) window.NotifyEditorEnd(0);
    mutex.Release();
    return 0;
  }

  g_bInitialised = 1;
  WriteErrorLog("I");
  // A game thread that cannot start is a failed start.
  if (!GameThread().Start(GameLoop, nullptr) ||
      !GameThread().PostUntilAccepted(WM_APP, 0, 0)) {
    GameThread().Exit();
    UnInitGame();
    if (g_bFromEditor) window.NotifyEditorEnd(0);
    mutex.Release();
    return 0;
  }
  WriteErrorLog("J");

  MSG msg = {};
  for (;;) {
    // Messages are handled as they come. While the game is inactive and no message waits,
    // WaitMessage blocks the thread. Sleep(1) yields on every pass.
    if (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) break;
      ::TranslateMessage(&msg);
      ::DispatchMessageA(&msg);
    } else if (!g_bAppActive) {
      ::WaitMessage();
    }
    ::Sleep(1);
  }
  UnInitGame();
  WriteErrorLog("UnInitGame後");
  mutex.Release();
  WriteErrorLog("ReleaseMutex後");
  // The program's result is the wParam of the WM_QUIT that ended the loop.
  return static_cast<int>(msg.wParam);
}
