// A tiny window program that behaves, seen from outside, as the game does where the
// end-to-end driver looks: the editor's automatic search takes it for the game (string 1
// reads "GAME"); it sends the editor's window its start and end notices when started
// with SW_SHOW, writes "Report_Game.txt" in its working folder (its command line as
// "Stage : <command line>" and the folder as "Folder : <folder>"), reads the
// keyboard once per frame while it is the active application ("Active : 1" and
// "Active : 0" mark the changes), and closes on Escape.
// It proves the driver and stands in for the game in the editor's test play; it is built
// for the tests only.
//
// Keys: Left, Right, Z and X write "Key : <name>"; M asks a Yes/No question (caption
// "確認") and writes "Box : Yes" or "Box : No"; S writes user_data\Save.dat (690 and the
// count of saves, two 32-bit integers) and "Saved : <count>".
#include <windows.h>

#include <cstdint>
#include <cstdio>

#include "base/paths.h"
#include "base/report.h"

namespace {

constexpr char kClassName[] = "Korvane_StandIn";
// The client area: a background with a square near the top left corner, both in colours
// the driver's screenshot test probes.
constexpr COLORREF kBackground = RGB(32, 96, 160);
constexpr COLORREF kSquare = RGB(240, 200, 40);
constexpr RECT kSquareRect = {16, 16, 80, 80};

bool g_fromEditor = false;
bool g_active = false;
bool g_inBox = false;
int g_saves = 0;

struct WatchedKey {
  int vk;
  const char* name;
  bool down;
};
WatchedKey g_keys[] = {{VK_LEFT, "Left", false}, {VK_RIGHT, "Right", false},
                       {'Z', "Z", false},       {'X', "X", false},
                       {'M', "M", false},       {'S', "S", false}};

// The game's notices to the editor: WM_COPYDATA with one 32-bit integer.
void Notify(HWND wnd, ULONG_PTR kind, int32_t value) {
  if (!g_fromEditor) return;
  HWND editor = ::FindWindowA("Korvane_Editor", "Korvane");
  if (!editor) return;
  COPYDATASTRUCT data = {kind, sizeof value, &value};
  ::SendMessageA(editor, WM_COPYDATA, reinterpret_cast<WPARAM>(wnd),
                 reinterpret_cast<LPARAM>(&data));
}

void Save() {
  ::CreateDirectoryA("user_data", nullptr);
  ++g_saves;
  int32_t record[2] = {690, g_saves};
  if (std::FILE* file = std::fopen("user_data\\Save.dat", "wb")) {
    std::fwrite(record, sizeof record, 1, file);
    std::fclose(file);
    WriteReport("Saved : %d", g_saves);
  }
}

void Ask(HWND wnd) {
  g_inBox = true;
  int answer = ::MessageBoxA(wnd, "続けますか？", "確認", MB_YESNO | MB_ICONQUESTION);
  WriteReport("Box : %s", answer == IDYES ? "Yes" : answer == IDNO ? "No" : "?");
  g_inBox = false;
}

// One frame: the keys pressed since the last frame.
void Frame(HWND wnd) {
  if (!g_active || g_inBox) return;
  for (WatchedKey& key : g_keys) {
    bool down = (::GetAsyncKeyState(key.vk) & 0x8000) != 0;
    bool pressed = down && !key.down;
    key.down = down;
    if (!pressed) continue;
    if (key.vk == 'M') {
      Ask(wnd);
    } else if (key.vk == 'S') {
      Save();
    } else {
      WriteReport("Key : %s", key.name);
    }
  }
}

LRESULT CALLBACK WndProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ACTIVATEAPP:
      g_active = wParam != 0;
      WriteReport("Active : %d", g_active ? 1 : 0);
      return 0;
    case WM_TIMER:
      Frame(wnd);
      return 0;
    case WM_KEYDOWN:
      if (wParam == VK_ESCAPE) ::PostMessageA(wnd, WM_CLOSE, 0, 0);
      return 0;
    case WM_PAINT: {
      // The frame is drawn off screen and shown with one copy, as the game presents it.
      PAINTSTRUCT paint;
      HDC dc = ::BeginPaint(wnd, &paint);
      RECT client;
      ::GetClientRect(wnd, &client);
      HDC frame = ::CreateCompatibleDC(dc);
      HBITMAP bitmap = ::CreateCompatibleBitmap(dc, client.right, client.bottom);
      HGDIOBJ old = ::SelectObject(frame, bitmap);
      HBRUSH background = ::CreateSolidBrush(kBackground);
      HBRUSH square = ::CreateSolidBrush(kSquare);
      ::FillRect(frame, &client, background);
      ::FillRect(frame, &kSquareRect, square);
      ::BitBlt(dc, 0, 0, client.right, client.bottom, frame, 0, 0, SRCCOPY);
      ::DeleteObject(background);
      ::DeleteObject(square);
      ::SelectObject(frame, old);
      ::DeleteObject(bitmap);
      ::DeleteDC(frame);
      ::EndPaint(wnd, &paint);
      return 0;
    }
    case WM_DESTROY:
      ::KillTimer(wnd, 1);
      Notify(wnd, 0, 1);
      WriteReport("End");
      ::PostQuitMessage(0);
      return 0;
    default:
      return ::DefWindowProcA(wnd, message, wParam, lParam);
  }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int show) {
  char report[kPathBuffer] = "Report_Game.txt";
  if (!MakeAbsolutePath(report) || !SetReportFile(report)) return 0;
  WriteReport("App : ver 690");
  g_fromEditor = show == SW_SHOW;

  WNDCLASSA wc = {};
  wc.style = CS_OWNDC | CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = WndProc;
  wc.hInstance = instance;
  wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
  wc.lpszClassName = kClassName;
  if (!::RegisterClassA(&wc)) return 0;
  const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
  RECT outer = {0, 0, 640, 480};
  ::AdjustWindowRect(&outer, style, FALSE);
  HWND wnd = ::CreateWindowExA(0, kClassName, "", style, 100, 100, outer.right - outer.left,
                               outer.bottom - outer.top, nullptr, nullptr, instance, nullptr);
  if (!wnd) return 0;
  Notify(wnd, 1, 1);
  if (commandLine && *commandLine) WriteReport("Stage : %s", commandLine);
  char folder[MAX_PATH] = "";
  ::GetCurrentDirectoryA(sizeof folder, folder);
  WriteReport("Folder : %s", folder);
  ::ShowWindow(wnd, show);
  ::UpdateWindow(wnd);
  WriteReport("Mode : Window");
  ::SetTimer(wnd, 1, 16, nullptr);

  MSG msg;
  while (::GetMessageA(&msg, nullptr, 0, 0) > 0) {
    ::TranslateMessage(&msg);
    ::DispatchMessageA(&msg);
  }
  return static_cast<int>(msg.wParam);
}
