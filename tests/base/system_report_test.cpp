/*
 * Tests the report lines written by system and display reporting. SetUp opens a report file,
 * installs fake clock sources so the processor clock measurement is quick and repeatable, and
 * installs a DisplayLink whose callbacks copy g_state and g_objects. Each display test fills
 * g_state and g_objects with real DirectDraw or Direct3D 9 objects and checks which lines that
 * path writes. The helpers split the report into CR LF lines and match each line whole against a
 * regex.
 */
#include <gtest/gtest.h>

#include <windows.h>
#include <d3d9.h>
#include <ddraw.h>

#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include "base/display_link.h"
#include "base/report.h"
#include "base/system_report.h"
#include "tests/support/test_support.h"

namespace {

// A processor clock measured on counters that pass a second per tick read: the
// performance counter at 1 kHz, the time-stamp counter at 2.5 GHz.
int64_t g_counter = 0;
// Each Ticks call advances the tick count by 1000 and the performance counter by 1000 counts,
// which is one second at 1 kHz. Stamp follows the ticks at 2,500,000 per tick, so a measured
// second yields 2.5e9 stamp counts, shown as 2500 on the CPU line.
uint32_t g_ticks = 0;
// Every counter read also costs one count.
int64_t Counter() { return g_counter += 1; }
int64_t Frequency() { return 1000; }
uint64_t Stamp() { return static_cast<uint64_t>(g_ticks) * 2500000ull; }
uint32_t Ticks() {
  g_counter += 1000;
  return g_ticks += 1000;
}

// Splits on CR LF and keeps a last piece that has no CR LF; a trailing CR LF adds no empty line.
// For example, "a\r\nb" gives {"a","b"} and "a\r\n" gives {"a"}.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find("\r\n", pos);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(pos, end - pos));
    pos = end + 2;
  }
  return lines;
}

// regex_match must cover the whole line, so a pattern that matches only part of a line fails.
bool Has(const std::vector<std::string>& lines, const std::string& pattern) {
  std::regex re(pattern);
  for (const std::string& line : lines) {
    if (std::regex_match(line, re)) return true;
  }
  return false;
}

// The callbacks copy these globals, so each test sets up the display by filling them.
DisplayState g_state;
DisplayObjects g_objects;
void State(DisplayState* out) { *out = g_state; }
void Objects(DisplayObjects* out) { *out = g_objects; }

class SystemReportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetReportState();
    ASSERT_TRUE(SetReportFile(report_.c_str()));
    // The static storage keeps the sources alive after SetUp returns, because only their address
    // is passed.
    static const ClockSources kFast = {Counter, Frequency, Stamp, Ticks};
    SetCpuClockSources(&kFast);
    DisplayLink link;
    link.state = &State;
    link.objects = &Objects;
    SetDisplayLink(&link);
    // The globals are cleared for every test, since the previous test left its objects in them.
    g_state = DisplayState();
    g_objects = DisplayObjects();
  }
  void TearDown() override {
    // The real clock and display link are restored so that later fixtures measure and report
    // normally.
    SetCpuClockSources(nullptr);
    SetDisplayLink(nullptr);
    ResetReportState();
  }
  std::vector<std::string> ReportLines() { return Lines(ReadFileBytes(report_)); }

  TempDir dir_{"sysreport"};
  std::string report_ = dir_.File("Report_Game.txt");
};

TEST_F(SystemReportTest, SystemLinesInOrder) {
  ASSERT_TRUE(ReportSystemInfo());
  std::vector<std::string> lines = ReportLines();
  // The system report writes exactly seven lines: OS, CPU, two memory pairs and the disk.
  ASSERT_EQ(lines.size(), 7u) << ReadFileBytes(report_);
  // The name (empty for a version beyond the table), then the numbers.
  EXPECT_TRUE(std::regex_match(lines[0], std::regex("OS : .* PID 2 Build [0-9]+"))) << lines[0];
  EXPECT_TRUE(std::regex_match(lines[1], std::regex("CPU : [A-Za-z]+ .* 2500"))) << lines[1];
  EXPECT_TRUE(std::regex_match(lines[2], std::regex("Mem Total : [0-9]+\\.[0-9]{3}MB")));
  EXPECT_TRUE(std::regex_match(lines[3], std::regex("Mem Free : +[0-9]+MB"))) << lines[3];
  EXPECT_TRUE(std::regex_match(lines[4], std::regex("Vir Total : [0-9]+\\.[0-9]{3}MB")));
  EXPECT_TRUE(std::regex_match(lines[5], std::regex("Vir Free : +[0-9]+MB")));
  EXPECT_TRUE(std::regex_match(lines[6], std::regex("HD Free : +[0-9]+MB"))) << lines[6];
  // Skips the 10 characters of "HD Free : "; stoi also skips any padding spaces.
  int hd = std::stoi(lines[6].substr(10));
  EXPECT_LE(hd, 2048);  // the free size is capped at 2^31 - 1 bytes

  int major = 0, minor = 0;
  // A null buffer asks only for the version numbers.
  GetWindowsVersionName(nullptr, 0, &major, &minor);
  EXPECT_TRUE(IsWindowsVersionAtLeast(major, minor));
  EXPECT_FALSE(IsWindowsVersionAtLeast(major + 1, 0));
  char text[8];
  // An 8-byte buffer must still receive a terminated string that is shorter than the buffer.
  GetWindowsVersionName(text, sizeof text, nullptr, nullptr);  // a short buffer stays bounded
  EXPECT_LT(std::string(text).size(), sizeof text);
}

TEST_F(SystemReportTest, AReportThatCannotBeOpenedGetsNothing) {
  // With no report set, both calls fail, and the file that SetUp emptied stays empty.
  ResetReportState();
  EXPECT_FALSE(ReportSystemInfo());
  EXPECT_FALSE(ReportDisplayInfo(1));
  EXPECT_EQ(ReadFileBytes(report_), "");
}

TEST_F(SystemReportTest, DirectDrawPathLines) {
  IDirectDraw7* dd = nullptr;
  ASSERT_EQ(::DirectDrawCreateEx(nullptr, reinterpret_cast<void**>(&dd), IID_IDirectDraw7,
                                 nullptr),
            DD_OK);
  // The normal cooperative level needs no window, which is why null is passed.
  ASSERT_EQ(dd->SetCooperativeLevel(nullptr, DDSCL_NORMAL), DD_OK);
  g_state.initialised = 1;
  g_state.windowed = 1;
  g_state.bpp = 32;
  g_objects.directDraw = dd;

  ASSERT_TRUE(ReportDisplayInfo(1));
  std::vector<std::string> lines = ReportLines();
  EXPECT_EQ(lines[0], "Mode : Window");
  EXPECT_EQ(lines[1], "Bpp : 32");
  EXPECT_TRUE(Has(lines, "VRAM Total : [0-9]+\\.[0-9]{3}MB")) << ReadFileBytes(report_);
  EXPECT_TRUE(Has(lines, "VRAM Free : [0-9]+\\.[0-9]{3}MB"));
  EXPECT_TRUE(Has(lines, "RR : [0-9]+"));
  // The DirectDraw path writes VRAM and refresh-rate lines but no "---" device sections.
  EXPECT_FALSE(Has(lines, "---.*"));  // no DirectX diagnostics lines on this path

  int total = -1, free = -1;
  GetVideoMemory(&total, &free);
  EXPECT_GT(total, 0);
  EXPECT_LE(free, total);
  dd->Release();
}

TEST_F(SystemReportTest, Direct3DPathLines) {
  WNDCLASSA wc = {};
  wc.lpfnWndProc = ::DefWindowProcA;
  wc.hInstance = ::GetModuleHandleA(nullptr);
  wc.lpszClassName = "SYSREPORT_TEST";
  ::RegisterClassA(&wc);
  // A window is needed as the focus and device window for CreateDevice.
  HWND wnd = ::CreateWindowExA(0, "SYSREPORT_TEST", "report", WS_OVERLAPPEDWINDOW, 0, 0, 200,
                               150, nullptr, nullptr, wc.hInstance, nullptr);
  ASSERT_NE(wnd, nullptr);
  IDirect3D9* d3d = ::Direct3DCreate9(D3D_SDK_VERSION);
  ASSERT_NE(d3d, nullptr);
  D3DDISPLAYMODE mode;
  ASSERT_EQ(d3d->GetAdapterDisplayMode(D3DADAPTER_DEFAULT, &mode), D3D_OK);
  D3DPRESENT_PARAMETERS pp = {};
  pp.Windowed = TRUE;
  pp.SwapEffect = D3DSWAPEFFECT_DISCARD;
  pp.BackBufferFormat = D3DFMT_UNKNOWN;
  pp.hDeviceWindow = wnd;
  IDirect3DDevice9* device = nullptr;
  ASSERT_EQ(d3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, wnd,
                              D3DCREATE_SOFTWARE_VERTEXPROCESSING, &pp, &device),
            D3D_OK);
  g_state.initialised = 1;
  g_state.windowed = 0;
  g_state.bpp = 16;
  g_state.direct3d = 1;
  g_objects.direct3D = d3d;
  g_objects.device = device;
  g_objects.deviceType = D3DDEVTYPE_HAL;
  // The adapter's current mode format is handed to the report as the display format.
  g_objects.displayFormat = mode.Format;

  ASSERT_TRUE(ReportDisplayInfo(1));
  std::string text = ReadFileBytes(report_);
  std::vector<std::string> lines = Lines(text);
  EXPECT_EQ(lines[0], "Mode : Fullscreen");
  EXPECT_EQ(lines[1], "Bpp : 16");
  // With no DirectDraw object, the Direct3D path writes texture memory instead of VRAM lines.
  EXPECT_FALSE(Has(lines, "VRAM Total.*"));
  EXPECT_TRUE(Has(lines, "TextureMem : [0-9]+MB")) << text;
  EXPECT_TRUE(Has(lines, "---デバイス0")) << text;
  EXPECT_TRUE(Has(lines, "Driver : .+ [0-9]\\.[0-9]{2}\\.[0-9]{4}\\.[0-9]{4}")) << text;
  EXPECT_TRUE(Has(lines, "DDI : .*"));
  EXPECT_TRUE(Has(lines, "TextureMaxSize : \\([0-9]+,[0-9]+\\)"));
  EXPECT_TRUE(Has(lines, "TextureMaxBlend : \\([0-9]+,[0-9]+\\)"));
  // The full report carries the format table: 11 rows of a surface and a texture cell.
  const char* prefixes[] = {"AU", "DE", "DM", "DO", "DY", "NP", "PO", "RT", "RE", "SO", "WR"};
  for (const char* prefix : prefixes) {
    std::string row = std::string(prefix) + "-SU(○|×|？|－) " + prefix + "-TE(○|×|？|－) ";
    EXPECT_TRUE(Has(lines, row)) << row;
  }
  EXPECT_TRUE(Has(lines, "(DirectDraw|Direct3D) : (○|×)"));

  int total = -1, free = -1;
  GetVideoMemory(&total, &free);  // no DirectDraw object on this path
  EXPECT_EQ(total, 0);
  EXPECT_EQ(free, 0);

  // What the display layer's Direct3D check sees here.
  int ddi = GetDDIVersion();
  std::printf("DDI version under this system: %d\n", ddi);
  EXPECT_GT(ddi, 8);

  std::string direct;
  // A second argument of 0 writes the device lines without the format table.
  EXPECT_TRUE(ReportDirectXInfo(direct, 0));
  EXPECT_EQ(direct.find("AU-SU"), std::string::npos);  // no table without full

  device->Release();
  d3d->Release();
  ::DestroyWindow(wnd);
}

TEST_F(SystemReportTest, NoDirect3DNoDirectXLines) {
  std::string text;
  // Without a Direct3D object, nothing is written and the call fails.
  EXPECT_FALSE(ReportDirectXInfo(text, 1));
  EXPECT_EQ(text, "");
  // A drive that does not exist gives 0, while a null path still gives a positive figure.
  EXPECT_EQ(GetDiskFree("Q:\\no\\such\\drive\\"), 0);
  EXPECT_GT(GetDiskFree(nullptr), 0);
}

}  // namespace
