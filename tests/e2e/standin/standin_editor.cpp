// A tiny window program that looks, from outside, as the editor does where the end-to-end
// driver's editor mode looks: an off-screen frame of class "Korvane_Editor" titled
// "Korvane" (the game's notices go to it), and a main window, a dialog titled
// "Korvane  data\stgx\T.stgx_690", owned by the frame, holding a toolbar (id 124), a list
// (id 1241), a drop-down list (id 1288) and a map canvas (id 1006) of 32-pixel cells. It writes "Report_Editor.txt"
// in its working folder, afresh at every start. It proves the driver; it is built for the
// tests only.
//
// What it answers, each with a report line:
// - mouse buttons on the canvas: "Mouse : <L|R> <down|up|dbl> <column>,<row>";
// - commands to the main window: "Command : <id>", and
//   40161 asks "データクリアの確認" (Yes/No): "Box : Yes" or "Box : No";
//   40005 runs the save dialog (title "保存先のファイルの選択", folder data\stgx\) and writes
//         the file chosen: "Saved : <path>", or "Saved : none";
//   40006 starts StandIn.exe as the editor starts the game (ShellExecuteA "open",
//         SW_SHOW, the stage path): "Play : <result>";
//   Ctrl+Z (accelerator) sends 40011;
// - WM_SYSCOMMAND to the main window: "SysCommand : <command>" (swallowed);
// - messages from WM_USER up to the main window: "Message : <message> <wParam>";
// - WM_COPYDATA to the frame: "CopyData : <dwData> <cbData> <value or ->";
// - WM_CLOSE to the frame: "終了確認" (Yes/No); Yes ends the program.
// At its start, without bmp\Block.bmp it shows "エラー" and then "警告" and ends (exit 0).
#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "base/file_dialog.h"
#include "base/paths.h"
#include "base/report.h"

namespace {

constexpr char kFrameClass[] = "Korvane_Editor";
constexpr char kCanvasClass[] = "Korvane_StandInCanvas";
constexpr char kStagePath[] = "data\\stgx\\T.stgx_690";
constexpr int kToolbarId = 124;
constexpr int kListId = 1241;
constexpr int kComboId = 1288;
constexpr int kCanvasId = 1006;
constexpr int kCell = 32;
// The canvas: 10 × 7 cells at (8, 40) of the main window's client area, in a colour the
// screenshot test probes, with a one-pixel darker grid.
constexpr int kCanvasX = 8, kCanvasY = 40, kCanvasColumns = 10, kCanvasRows = 7;
constexpr COLORREF kCanvasColour = RGB(40, 150, 90);
constexpr COLORREF kGridColour = RGB(20, 80, 40);

HINSTANCE g_instance = nullptr;
HWND g_frame = nullptr;
HWND g_main = nullptr;

// ---- The canvas ----

void Mouse(char button, const char* what, LPARAM lParam) {
  const int x = static_cast<short>(LOWORD(lParam)), y = static_cast<short>(HIWORD(lParam));
  WriteReport("Mouse : %c %s %d,%d", button, what, x / kCell, y / kCell);
}

LRESULT CALLBACK CanvasProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_LBUTTONDOWN: Mouse('L', "down", lParam); ::SetCapture(wnd); return 0;
    case WM_LBUTTONUP: Mouse('L', "up", lParam); ::ReleaseCapture(); return 0;
    case WM_LBUTTONDBLCLK: Mouse('L', "dbl", lParam); return 0;
    case WM_RBUTTONDOWN: Mouse('R', "down", lParam); ::SetCapture(wnd); return 0;
    case WM_RBUTTONUP: Mouse('R', "up", lParam); ::ReleaseCapture(); return 0;
    case WM_RBUTTONDBLCLK: Mouse('R', "dbl", lParam); return 0;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = ::BeginPaint(wnd, &paint);
      RECT client;
      ::GetClientRect(wnd, &client);
      HBRUSH fill = ::CreateSolidBrush(kCanvasColour);
      HBRUSH grid = ::CreateSolidBrush(kGridColour);
      ::FillRect(dc, &client, fill);
      for (int x = kCell - 1; x < client.right; x += kCell) {
        RECT line = {x, 0, x + 1, client.bottom};
        ::FillRect(dc, &line, grid);
      }
      for (int y = kCell - 1; y < client.bottom; y += kCell) {
        RECT line = {0, y, client.right, y + 1};
        ::FillRect(dc, &line, grid);
      }
      ::DeleteObject(fill);
      ::DeleteObject(grid);
      ::EndPaint(wnd, &paint);
      return 0;
    }
    default:
      return ::DefWindowProcA(wnd, message, wParam, lParam);
  }
}

// ---- The main window ----

void SaveStage(HWND wnd) {
  char path[kPathBuffer] = "";
  static const char kFilter[] = "StageFile ( *.stgx_690 )\0*.stgx_690\0";
  if (!SaveFileDialog(wnd, path, "data\\stgx\\", "保存先のファイルの選択", kFilter, "stgx_690", 0)) {
    WriteReport("Saved : none");
    return;
  }
  if (std::FILE* file = std::fopen(path, "wb")) {
    std::fputs("stage", file);
    std::fclose(file);
    WriteReport("Saved : %s", path);
  }
}

void AddControls(HWND wnd) {
  HWND toolbar = ::CreateToolbarEx(wnd, WS_CHILD | WS_VISIBLE | TBSTYLE_TOOLTIPS, kToolbarId, 0,
                                   nullptr, 0, nullptr, 0, 16, 15, 16, 15, sizeof(TBBUTTON));
  TBADDBITMAP standard = {HINST_COMMCTRL, IDB_STD_SMALL_COLOR};
  const int first = static_cast<int>(::SendMessageA(toolbar, TB_ADDBITMAP, 0,
                                                    reinterpret_cast<LPARAM>(&standard)));
  // New (enabled), undo (disabled), a separator, two check-group buttons (the first
  // checked) and test play (enabled).
  TBBUTTON buttons[] = {
      {first + STD_FILENEW, 40079, TBSTATE_ENABLED, BTNS_BUTTON, {}, 0, 0},
      {first + STD_UNDO, 40052, 0, BTNS_BUTTON, {}, 0, 0},
      {0, 0, 0, BTNS_SEP, {}, 0, 0},
      {first + STD_COPY, 40048, TBSTATE_ENABLED | TBSTATE_CHECKED, BTNS_CHECKGROUP, {}, 0, 0},
      {first + STD_PASTE, 40049, TBSTATE_ENABLED, BTNS_CHECKGROUP, {}, 0, 0},
      {first + STD_PRINT, 40081, TBSTATE_ENABLED, BTNS_BUTTON, {}, 0, 0},
  };
  ::SendMessageA(toolbar, TB_ADDBUTTONS, sizeof buttons / sizeof buttons[0],
                 reinterpret_cast<LPARAM>(buttons));

  ::CreateWindowExA(0, kCanvasClass, "", WS_CHILD | WS_VISIBLE, kCanvasX, kCanvasY,
                    kCanvasColumns * kCell, kCanvasRows * kCell, wnd,
                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(kCanvasId)), g_instance, nullptr);

  HWND list = ::CreateWindowExA(WS_EX_CLIENTEDGE, "LISTBOX", "",
                                WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY,
                                kCanvasX + kCanvasColumns * kCell + 8, kCanvasY, 160, 160, wnd,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(kListId)),
                                g_instance, nullptr);
  for (const char* row : {"001:草原ブロック", "002:ソード兵", "003:表示"}) {
    ::SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row));
  }
  ::SendMessageA(list, LB_SETCURSEL, 1, 0);

  HWND combo = ::CreateWindowExA(0, "COMBOBOX", "", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST,
                                 kCanvasX + kCanvasColumns * kCell + 8, kCanvasY + 168, 160, 120,
                                 wnd, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kComboId)),
                                 g_instance, nullptr);
  for (const char* row : {"コモンパレットをコピー", "しない"}) {
    ::SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row));
  }
  ::SendMessageA(combo, CB_SETCURSEL, 0, 0);
}

INT_PTR CALLBACK MainProc(HWND wnd, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: {
      char title[MAX_PATH];
      std::snprintf(title, sizeof title, "%s  %s", "Korvane", kStagePath);
      ::SetWindowTextA(wnd, title);
      AddControls(wnd);
      RECT outer = {0, 0, kCanvasX + kCanvasColumns * kCell + 184, kCanvasY + kCanvasRows * kCell + 8};
      ::AdjustWindowRectEx(&outer, static_cast<DWORD>(::GetWindowLongPtrA(wnd, GWL_STYLE)), FALSE,
                           static_cast<DWORD>(::GetWindowLongPtrA(wnd, GWL_EXSTYLE)));
      ::SetWindowPos(wnd, nullptr, 40, 40, outer.right - outer.left, outer.bottom - outer.top,
                     SWP_NOZORDER);
      return TRUE;
    }
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      WriteReport("Command : %d", id);
      if (id == 40161) {
        int answer = ::MessageBoxA(wnd, "データをクリアしますか？", "データクリアの確認",
                                   MB_YESNO | MB_ICONQUESTION);
        WriteReport("Box : %s", answer == IDYES ? "Yes" : "No");
      } else if (id == 40005) {
        SaveStage(wnd);
      } else if (id == 40006) {
        INT_PTR result = reinterpret_cast<INT_PTR>(
            ::ShellExecuteA(wnd, "open", "StandIn.exe", kStagePath, nullptr, SW_SHOW));
        WriteReport("Play : %d", result > 32 ? 1 : 0);
      }
      return TRUE;
    }
    case WM_SYSCOMMAND:
      WriteReport("SysCommand : %u", static_cast<unsigned>(wParam & 0xFFF0));
      ::SetWindowLongPtrA(wnd, DWLP_MSGRESULT, 0);
      return TRUE;
    case WM_CLOSE:
      ::PostMessageA(g_frame, WM_CLOSE, 0, 0);
      return TRUE;
    default:
      if (message >= WM_USER && message < 0x8000) {
        WriteReport("Message : %u %u", message, static_cast<unsigned>(wParam));
        return TRUE;
      }
      return FALSE;
  }
}

// An empty dialog template: the main window's controls are made in WM_INITDIALOG.
HWND CreateMainWindow(HWND owner) {
  struct alignas(4) Template {
    DLGTEMPLATE dialog;
    WORD menu, windowClass, title;
  } templ = {};
  templ.dialog.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_VISIBLE;
  templ.dialog.cx = 200;
  templ.dialog.cy = 100;
  return ::CreateDialogIndirectParamA(g_instance, &templ.dialog, owner, &MainProc, 0);
}

// ---- The frame ----

LRESULT CALLBACK FrameProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COPYDATA: {
      const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
      if (data->cbData >= sizeof(int32_t) && data->lpData) {
        int32_t value = 0;
        std::memcpy(&value, data->lpData, sizeof value);
        WriteReport("CopyData : %u %u %d", static_cast<unsigned>(data->dwData),
                    static_cast<unsigned>(data->cbData), value);
      } else {
        WriteReport("CopyData : %u %u -", static_cast<unsigned>(data->dwData),
                    static_cast<unsigned>(data->cbData));
      }
      return 0;
    }
    case WM_CLOSE:
      if (::MessageBoxA(g_main, "終了しますか？\n", "終了確認", MB_YESNO | MB_ICONQUESTION) == IDYES) {
        ::DestroyWindow(wnd);
      }
      return 0;
    case WM_DESTROY:
      WriteReport("End");
      ::PostQuitMessage(0);
      return 0;
    default:
      return ::DefWindowProcA(wnd, message, wParam, lParam);
  }
}

bool RegisterClasses() {
  WNDCLASSA frame = {};
  frame.style = CS_OWNDC | CS_HREDRAW | CS_VREDRAW;
  frame.lpfnWndProc = FrameProc;
  frame.hInstance = g_instance;
  frame.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
  frame.hbrBackground = static_cast<HBRUSH>(::GetStockObject(LTGRAY_BRUSH));
  frame.lpszClassName = kFrameClass;
  WNDCLASSA canvas = {};
  canvas.style = CS_DBLCLKS;
  canvas.lpfnWndProc = CanvasProc;
  canvas.hInstance = g_instance;
  canvas.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
  canvas.lpszClassName = kCanvasClass;
  return ::RegisterClassA(&frame) && ::RegisterClassA(&canvas);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  g_instance = instance;
  char report[kPathBuffer] = "Report_Editor.txt";
  if (!MakeAbsolutePath(report) || !SetReportFile(report)) return 0;
  WriteReport("App : ver 690");
  if (::GetFileAttributesA("bmp\\Block.bmp") == INVALID_FILE_ATTRIBUTES) {
    ::MessageBoxA(nullptr, "bmp\\Block.bmp が読み込めません！", "エラー", MB_OK | MB_ICONERROR);
    ::MessageBoxA(nullptr, "最後のステージを忘れます", "警告", MB_OK | MB_ICONWARNING);
    WriteReport("End");
    return 0;
  }
  INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_BAR_CLASSES};
  ::InitCommonControlsEx(&controls);
  if (!RegisterClasses()) return 0;
  g_frame = ::CreateWindowExA(0, kFrameClass, "Korvane", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 9999,
                              9999, 200, 100, nullptr, nullptr, instance, nullptr);
  if (!g_frame) return 0;
  g_main = CreateMainWindow(g_frame);
  if (!g_main) return 0;
  ACCEL undo = {FCONTROL | FVIRTKEY, 'Z', 40011};
  HACCEL accelerators = ::CreateAcceleratorTableA(&undo, 1);

  MSG msg;
  while (::GetMessageA(&msg, nullptr, 0, 0) > 0) {
    if (::TranslateAcceleratorA(g_main, accelerators, &msg)) continue;
    if (::IsDialogMessageA(g_main, &msg)) continue;
    ::TranslateMessage(&msg);
    ::DispatchMessageA(&msg);
  }
  ::DestroyAcceleratorTable(accelerators);
  return static_cast<int>(msg.wParam);
}
