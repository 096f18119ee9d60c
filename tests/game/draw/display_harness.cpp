#include "tests/game/draw/display_harness.h"

#include <cstdio>
#include <cstring>
#include <thread>

#include "base/report.h"
#include "tests/support/test_support.h"

const DisplayConfig kWindow32D3D = {"Direct3D window 32", 1, 32, 1};
const DisplayConfig kWindow32DD = {"DirectDraw window 32", 0, 32, 1};
const DisplayConfig kWindow16DD = {"DirectDraw window 16", 0, 16, 1};
const DisplayConfig kFull16D3D = {"Direct3D full screen 16", 1, 16, 0};
const DisplayConfig kFull32D3D = {"Direct3D full screen 32", 1, 32, 0};
const DisplayConfig kFull8DD = {"DirectDraw full screen 8", 0, 8, 0};
const DisplayConfig kFull16DD = {"DirectDraw full screen 16", 0, 16, 0};
const DisplayConfig kFull32DD = {"DirectDraw full screen 32", 0, 32, 0};

std::string ConfigTestName(const DisplayConfig& config) {
  std::string name = config.name;
  for (char& c : name)
    if (c == ' ') c = '_';
  return name;
}

namespace {

// The private X display has one mode, 24-bit colour (32 bits a pixel to Windows); full
// screen runs at that size.
constexpr int kFullWidth = 1024, kFullHeight = 768, kDesktopBpp = 32;

std::string WindowsPath(const char* unixPath) {
  std::string path = std::string("Z:") + unixPath;
  for (char& c : path)
    if (c == '/') c = '\\';
  return path;
}

void CopyFolder(const std::string& from, const std::string& to) {
  ::CreateDirectoryA(to.c_str(), nullptr);
  WIN32_FIND_DATAA found;
  HANDLE h = ::FindFirstFileA((from + "\\*").c_str(), &found);
  if (h == INVALID_HANDLE_VALUE) return;
  do {
    std::string name = found.cFileName;
    if (name == "." || name == "..") continue;
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
      CopyFolder(from + "\\" + name, to + "\\" + name);
    else
      ::CopyFileA((from + "\\" + name).c_str(), (to + "\\" + name).c_str(), FALSE);
  } while (::FindNextFileA(h, &found));
  ::FindClose(h);
}

// The activations of the program's windows in the error log: a full-screen display loses
// its surfaces when its window is deactivated.
LRESULT CALLBACK TestWndProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_ACTIVATEAPP) WriteErrorLogF("test window WM_ACTIVATEAPP %d", wp ? 1 : 0);
  return ::DefWindowProcA(wnd, msg, wp, lp);
}

HWND CreateTestWindow(bool windowed) {
  static bool registered = false;
  HINSTANCE inst = ::GetModuleHandleA(nullptr);
  if (!registered) {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = TestWndProc;
    wc.hInstance = inst;
    wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = "KorvaneDrawTest";
    ::RegisterClassA(&wc);
    registered = true;
  }
  DWORD style = windowed ? WS_OVERLAPPEDWINDOW : WS_POPUP;
  RECT rc = {0, 0, windowed ? 640 : kFullWidth, windowed ? 480 : kFullHeight};
  ::AdjustWindowRectEx(&rc, style, FALSE, 0);
  HWND wnd = ::CreateWindowExA(0, "KorvaneDrawTest", "draw test", style, windowed ? 100 : 0,
                               windowed ? 100 : 0, rc.right - rc.left, rc.bottom - rc.top,
                               nullptr, nullptr, inst, nullptr);
  ::ShowWindow(wnd, SW_SHOW);
  ::UpdateWindow(wnd);
  return wnd;
}

void PumpMessages() {
  MSG msg;
  while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    ::TranslateMessage(&msg);
    ::DispatchMessageA(&msg);
  }
}

// Takes the window's messages until it is the foreground window, for at most a few
// seconds: on a busy machine the activation of a new window comes late, and a display
// started before it would take that late change of the foreground for a loss.
void WaitForForeground(HWND wnd) {
  for (int i = 0; i < 500 && ::GetForegroundWindow() != wnd; ++i) {
    PumpMessages();
    ::Sleep(10);
  }
  PumpMessages();
}

bool DesktopIsAtItsOwnMode() {
  DEVMODEA now = {};
  now.dmSize = sizeof(now);
  return ::EnumDisplaySettingsA(nullptr, ENUM_CURRENT_SETTINGS, &now) &&
         now.dmPelsWidth == kFullWidth && now.dmPelsHeight == kFullHeight &&
         now.dmBitsPerPel == kDesktopBpp;
}

// The desktop's mode and the one Wine keeps in its registry, for the error log and a
// failure's output: "1024x768x8 (its registry mode 1024x768x32)".
std::string DesktopModes() {
  DEVMODEA now = {}, own = {};
  now.dmSize = own.dmSize = sizeof(DEVMODEA);
  ::EnumDisplaySettingsA(nullptr, ENUM_CURRENT_SETTINGS, &now);
  ::EnumDisplaySettingsA(nullptr, ENUM_REGISTRY_SETTINGS, &own);
  char modes[80];
  std::snprintf(modes, sizeof(modes), "%lux%lux%lu (its registry mode %lux%lux%lu)",
                now.dmPelsWidth, now.dmPelsHeight, now.dmBitsPerPel, own.dmPelsWidth,
                own.dmPelsHeight, own.dmBitsPerPel);
  return modes;
}

}  // namespace

bool SetDesktopMode(int bpp, DWORD flags) {
  DEVMODEA dm = {};
  dm.dmSize = sizeof(dm);
  dm.dmBitsPerPel = bpp;
  dm.dmPelsWidth = kFullWidth;
  dm.dmPelsHeight = kFullHeight;
  dm.dmFields = DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT;
  return ::ChangeDisplaySettingsA(&dm, flags) == DISP_CHANGE_SUCCESSFUL;
}

// Made the registry's mode too: a display that changed the mode sets back the mode Wine
// keeps in its registry, which can itself be a full-screen one (a display left the
// desktop at 8 bits for every later case of a program, while a restore that compared the
// desktop with the registry's mode found nothing to set back). So the harness sets the
// mode it knows.
void SetDesktopToItsOwnMode() {
  SetDesktopMode(kDesktopBpp, CDS_UPDATEREGISTRY);
  PumpMessages();
}

namespace {

// The desktop back to its own mode when a display left it changed (a full-screen mode is
// restored as its display ends, after the next display may have started on a busy
// machine); says so in the error log. False when the desktop does not take its mode.
bool RestoreDesktopMode() {
  if (DesktopIsAtItsOwnMode()) return true;
  WriteErrorLogF("test display: the desktop was at %s, set back to %dx%dx%d",
                 DesktopModes().c_str(), kFullWidth, kFullHeight, kDesktopBpp);
  SetDesktopToItsOwnMode();
  return DesktopIsAtItsOwnMode();
}

// The last lines of a log file, indented, for a failure message.
std::string LastLines(const char* path, size_t count) {
  const std::string text = ReadFileBytes(path);
  std::vector<std::string> lines;
  for (size_t at = 0; at < text.size();) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  std::string out;
  for (size_t i = lines.size() > count ? lines.size() - count : 0; i < lines.size(); ++i)
    out += "    " + lines[i] + "\n";
  return out;
}

}  // namespace

void CopyDefaultBitmaps() {
  static bool copied = false;
  if (copied) return;
  CopyFolder(WindowsPath(KORVANE_PROGRAM_DIR "/bmp"), "bmp");
  copied = true;
}

const std::vector<uint8_t>& ProgramColourTable() {
  static std::vector<uint8_t> table;
  if (table.empty()) {
    std::string bytes = ReadFileBytes(WindowsPath(KORVANE_PROGRAM_DIR "/bmp/plt/Palette.bmp"));
    table.assign(1024, 0);
    if (bytes.size() >= 54 + 1024) std::memcpy(table.data(), bytes.data() + 54, 1024);
  }
  return table;
}

void WriteIndexedBmp(const std::string& path, int w, int h, const std::vector<uint8_t>& pixels) {
  const int stride = (w + 3) & ~3;
  const uint32_t offset = 14 + 40 + 1024;
  const uint32_t size = offset + static_cast<uint32_t>(stride) * h;
  std::string file(size, '\0');
  auto put16 = [&](size_t at, uint16_t v) { std::memcpy(&file[at], &v, 2); };
  auto put32 = [&](size_t at, uint32_t v) { std::memcpy(&file[at], &v, 4); };
  file[0] = 'B';
  file[1] = 'M';
  put32(2, size);
  put32(10, offset);
  put32(14, 40);
  put32(18, static_cast<uint32_t>(w));
  put32(22, static_cast<uint32_t>(h));
  put16(26, 1);
  put16(28, 8);
  put32(34, static_cast<uint32_t>(stride) * h);
  put32(46, 256);
  std::memcpy(&file[54], ProgramColourTable().data(), 1024);
  for (int y = 0; y < h; ++y)
    std::memcpy(&file[offset + static_cast<size_t>(h - 1 - y) * stride], &pixels[size_t(y) * w], w);
  WriteFileBytes(path, file);
}

DisplayHarness::~DisplayHarness() { Stop(); }

bool DisplayHarness::Start(const DisplayConfig& config) {
  // A set-up that fails is tried once more (a busy machine can upset one); what the
  // drawing layer said about the failure goes to the output, and with a second failure.
  for (int attempt = 1;; ++attempt) {
    failure_.clear();
    if (StartOnce(config)) return true;
    failure_ += "\n" + Describe();
    Stop();
    if (attempt == 2) return false;
    std::fprintf(stderr, "The display %s did not start, and is tried again: %s\n", config.name,
                 failure_.c_str());
  }
}

bool DisplayHarness::StartOnce(const DisplayConfig& config) {
  config_ = config;
  CopyDefaultBitmaps();
  SetReportFile("Report_Test.txt");
  SetErrorLogFile(1, "EC_Test.txt");
  if (!RestoreDesktopMode()) {
    failure_ = "the desktop does not go back to its own mode";
    return false;
  }
  if (config.windowed && config.bpp == 16) {
    if (!SetDesktopMode(16, CDS_FULLSCREEN)) {
      failure_ = "the desktop cannot change to 16 bits";
      return false;
    }
    desktopChanged_ = true;
  }
  wnd_ = CreateTestWindow(config.windowed != 0);
  hMainWnd = wnd_;
  WaitForForeground(wnd_);
  const int w = config.windowed ? 640 : kFullWidth, h = config.windowed ? 480 : kFullHeight;
  if (!DDInit(config.direct3d, wnd_, w, h, config.bpp, 0, config.windowed, 1, 60, 0,
              g_SurfaceData, g_SurfaceFileData, kSurfaceTableSize, 0)) {
    failure_ = "DDInit failed";
    return false;
  }
  if (config.direct3d) LinkSurfaceTables(g_SurfaceData);
  PumpMessages();
  if (!DDLoadPaletteFromFile(g_DDPalette, "bmp\\plt\\Palette.bmp")) {
    failure_ = "DDLoadPaletteFromFile failed";
    return false;
  }
  if (!DDSetTransmit("bmp\\plt\\Palette.bmp")) {
    failure_ = "DDSetTransmit failed";
    return false;
  }
  return true;
}

std::string DisplayHarness::Describe() const {
  char state[240];
  std::snprintf(state, sizeof(state), "  desktop %s, window %s, primary %s, back buffer %s\n",
                DesktopModes().c_str(),
                wnd_ && ::GetForegroundWindow() == wnd_ ? "in the foreground" : "in the background",
                DDIsPrimaryLost() ? "lost" : "kept",
                DDIsSurfaceLost(&BackBuffer) ? "lost" : "kept");
  return state + std::string("  error log:\n") + LastLines("EC_Test.txt", 30) + "  report:\n" +
         LastLines("Report_Test.txt", 30);
}

void DisplayHarness::Stop() {
  if (g_DDParam.bInitialised || lpDTCon || lpDDCon) DDUnInit();
  for (DDSURFACEDATA& sd : g_SurfaceData) sd = DDSURFACEDATA();
  if (wnd_) {
    ::DestroyWindow(wnd_);
    wnd_ = nullptr;
    hMainWnd = nullptr;
  }
  if (desktopChanged_) {
    SetDesktopToItsOwnMode();
    desktopChanged_ = false;
  }
  PumpMessages();
}

std::vector<uint32_t> ReadBack(DDSURFACEDATA* sd, int w, int h, int x0, int y0) {
  std::vector<uint32_t> out;
  DDSurfaceLock lock;
  if (!lock.Lock(sd)) return out;
  out.resize(size_t(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) out[size_t(y) * w + x] = Decode(lock, x0 + x, y0 + y);
  return out;
}

HandedOverPictures ShowOnAnotherThreadAndThisOne(DDSURFACEDATA* sd, int w, int h,
                                                 int transparent) {
  constexpr uint8_t kBlack = 16;  // the program palette's black
  auto show = [=] {
    DDFillPal(&BackBuffer, kBlack);
    DDBltFast(&BackBuffer, 0, 0, w, h, sd, 0, 0, transparent);
    return ReadBack(&BackBuffer, w, h);
  };
  HandedOverPictures pictures;
  std::thread([&] {
    pictures.other = show();
    DDCommitDrawing();
  }).join();
  pictures.same = show();
  if (pictures.other.size() == pictures.same.size()) {
    pictures.differing = 0;
    for (size_t k = 0; k < pictures.same.size(); ++k)
      pictures.differing += pictures.other[k] != pictures.same[k];
  }
  return pictures;
}

int CountDiffering(const std::vector<uint32_t>& pixels, int width, int x0, int y0, int w, int h,
                   uint32_t background) {
  int n = 0;
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x)
      if (pixels[size_t(y) * width + x] != background) ++n;
  return n;
}

uint32_t Raw(const DDSurfaceLock& lock, int x, int y) { return GetPixel(lock.View(), x, y); }

uint32_t Decode(const DDSurfaceLock& lock, int x, int y) {
  PixelView v = lock.View();
  uint32_t p = GetPixel(v, x, y);
  if (v.depth == 8) return p;
  if (v.depth == 32 || v.depth == 24) return p & 0xFFFFFF;
  const PIXELCHANNELS& ch = v.fullScreenBackBuffer ? BackBufferChannels : SurfaceChannels;
  auto five = [](uint32_t field, uint32_t mask) { return mask == 63 ? field >> 1 : field; };
  return (five(FieldOf(ch, p, 0), ch.dwMaskR) << 10) | (five(FieldOf(ch, p, 1), ch.dwMaskG) << 5) |
         five(FieldOf(ch, p, 2), ch.dwMaskB);
}

uint32_t DecodeRgb(uint8_t r, uint8_t g, uint8_t b) {
  if (g_DDParam.nBpp == 16) return (uint32_t(r >> 3) << 10) | (uint32_t(g >> 3) << 5) | (b >> 3);
  return (uint32_t(r) << 16) | (uint32_t(g) << 8) | b;
}

uint32_t DecodePalette(int index) {
  if (g_DDParam.nBpp == 8) return static_cast<uint32_t>(index);
  const uint8_t* q = &ProgramColourTable()[size_t(index) * 4];
  return DecodeRgb(q[2], q[1], q[0]);
}

std::string ErrorLogText() { return ReadFileBytes("EC_Test.txt"); }
