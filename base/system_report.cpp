/*
 * Gathers the system and display figures for the report file. ReportSystemInfo and
 * ReportDisplayInfo each first check that the report can be opened, build their whole block of
 * lines in one string and append it with a single write. Display details come either from
 * DirectDraw or, when Direct3D is in use, from the DirectX diagnostics provider, which is opened
 * under a COM scope and walked from its root container to the system and display-device
 * containers. COM objects are released through Release, which also nulls the pointer. The
 * processor clock is measured through a replaceable set of counters.
 */
#include "base/system_report.h"

#include <d3d9.h>
#include <ddraw.h>
#include <initguid.h>
#include <dxdiag.h>

#include <cpuid.h>
#include <x86intrin.h>

#include <algorithm>
#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "base/display_link.h"
#include "base/report.h"
#include "base/sjis.h"
#include "base/string_format.h"

namespace {

// 2^20 bytes, so byte counts print as binary megabytes.
constexpr double kMegabyte = 1048576.0;
// Also the wide-character size of a device container name.
constexpr size_t kPropertyText = 100;  // bytes of a converted property or device name

// The declaration carries the printf attribute, so the format arguments of each call are checked.
std::string Format(const char* format, ...) KV_PRINTF(1, 2);
std::string Format(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = FormatString(format, args);
  va_end(args);
  return text;
}

// ---- processor clock ----

int64_t SystemPerformanceCounter() {
  LARGE_INTEGER value;
  ::QueryPerformanceCounter(&value);
  return value.QuadPart;
}

int64_t SystemPerformanceFrequency() {
  LARGE_INTEGER value;
  ::QueryPerformanceFrequency(&value);
  return value.QuadPart;
}

// The processor's time-stamp counter, read with RDTSC.
uint64_t SystemTimeStamp() { return __rdtsc(); }
uint32_t SystemTickCount() { return ::GetTickCount(); }

const ClockSources kSystemClock = {SystemPerformanceCounter, SystemPerformanceFrequency,
                                   SystemTimeStamp, SystemTickCount};
// Atomic, so SetCpuClockSources can swap the sources while another thread measures.
std::atomic<const ClockSources*> g_clock{&kSystemClock};

// ---- COM and the diagnostics provider ----

// Initialises COM on this thread for one probe and undoes it at the end.
class ComScope {
 public:
  // CoInitialize also succeeds, with S_FALSE, on a thread that already has COM, and each such
  // success is paired with one CoUninitialize.
  ComScope() {
    HRESULT hr = ::CoInitialize(nullptr);
    // A thread already in another apartment model can use COM as it is.
    ok_ = SUCCEEDED(hr) || hr == RPC_E_CHANGED_MODE;
    // After RPC_E_CHANGED_MODE the call did not succeed, so no CoUninitialize is owed.
    uninit_ = SUCCEEDED(hr);
  }
  ~ComScope() {
    if (uninit_) ::CoUninitialize();
  }
  ComScope(const ComScope&) = delete;
  ComScope& operator=(const ComScope&) = delete;
  bool Ok() const { return ok_; }

 private:
  bool ok_ = false;
  bool uninit_ = false;
};

template <class T>
void Release(T*& object) {
  if (object) object->Release();
  object = nullptr;
}

// A wide text in the ANSI code page, cut to at most 99 bytes (never inside a
// double-byte character).
std::string ToAnsi(const wchar_t* text) {
  // The size counts the terminator, so 1 means an empty text and 0 a failed conversion.
  int size = ::WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (size <= 1) return std::string();
  std::string out(static_cast<size_t>(size), '\0');
  ::WideCharToMultiByte(CP_ACP, 0, text, -1, &out[0], size, nullptr, nullptr);
  // Drops the terminator that the conversion wrote into the string.
  out.resize(std::strlen(out.c_str()));
  // A 120-byte result is cut to at most 99 bytes, one fewer when the 99th byte would start a
  // double-byte character.
  if (out.size() >= kPropertyText) out.resize(SjisCutLength(out.c_str(), kPropertyText - 1));
  return out;
}

// The string property, when it exists and is a string.
bool GetStringProp(IDxDiagContainer* container, const wchar_t* name, std::string* out) {
  VARIANT value;
  ::VariantInit(&value);
  bool ok = SUCCEEDED(container->GetProp(name, &value)) && value.vt == VT_BSTR &&
            value.bstrVal != nullptr;
  // On failure out keeps its previous text.
  if (ok) *out = ToAnsi(value.bstrVal);
  ::VariantClear(&value);
  return ok;
}

// The boolean property: 1 true, 0 false, -1 missing or not a boolean.
int GetBoolProp(IDxDiagContainer* container, const wchar_t* name) {
  VARIANT value;
  ::VariantInit(&value);
  int result = -1;
  if (SUCCEEDED(container->GetProp(name, &value)) && value.vt == VT_BOOL) {
    result = value.boolVal != VARIANT_FALSE ? 1 : 0;
  }
  ::VariantClear(&value);
  return result;
}

// The diagnostics provider's root container, or null.
IDxDiagContainer* OpenDiagnostics(IDxDiagProvider** provider) {
  *provider = nullptr;
  if (FAILED(::CoCreateInstance(CLSID_DxDiagProvider, nullptr, CLSCTX_INPROC_SERVER,
                                IID_IDxDiagProvider, reinterpret_cast<void**>(provider)))) {
    *provider = nullptr;
    return nullptr;
  }
  DXDIAG_INIT_PARAMS params = {};
  params.dwSize = sizeof params;
  params.dwDxDiagHeaderVersion = DXDIAG_DX9_SDK_VERSION;
  // Skips the WHQL driver checks.
  params.bAllowWHQLChecks = FALSE;
  params.pReserved = nullptr;
  IDxDiagContainer* root = nullptr;
  if (FAILED((*provider)->Initialize(&params)) || FAILED((*provider)->GetRootContainer(&root))) {
    return nullptr;
  }
  return root;
}

IDxDiagContainer* Child(IDxDiagContainer* parent, const wchar_t* name) {
  IDxDiagContainer* child = nullptr;
  // The caller owns and releases the child.
  if (FAILED(parent->GetChildContainer(name, &child))) return nullptr;
  return child;
}

// ---- the Direct3D lines of one adapter ----

struct FormatRow {
  DWORD usage;
  const char* surface;
  const char* texture;
};

// Each usage is checked once as a surface and once as a texture, giving one report line per row.
const FormatRow kFormatRows[] = {
    {D3DUSAGE_AUTOGENMIPMAP, "AU-SU", "AU-TE"},
    {D3DUSAGE_DEPTHSTENCIL, "DE-SU", "DE-TE"},
    {D3DUSAGE_DMAP, "DM-SU", "DM-TE"},
    {D3DUSAGE_DONOTCLIP, "DO-SU", "DO-TE"},
    {D3DUSAGE_DYNAMIC, "DY-SU", "DY-TE"},
    {D3DUSAGE_NPATCHES, "NP-SU", "NP-TE"},
    {D3DUSAGE_POINTS, "PO-SU", "PO-TE"},
    {D3DUSAGE_RTPATCHES, "RT-SU", "RT-TE"},
    {D3DUSAGE_RENDERTARGET, "RE-SU", "RE-TE"},
    {D3DUSAGE_SOFTWAREPROCESSING, "SO-SU", "SO-TE"},
    {D3DUSAGE_WRITEONLY, "WR-SU", "WR-TE"},
};

// Every 32-bit word of the capability record, eight to a line, in declaration order.
void DumpCaps(const D3DCAPS9& caps, std::string& text) {
  uint32_t words[sizeof caps / sizeof(uint32_t)];
  std::memcpy(words, &caps, sizeof words);
  size_t count = sizeof words / sizeof words[0];
  for (size_t i = 0; i < count; ++i) {
    text += Format("%08x", words[i]);
    // Every eighth word and the last word end a line; the others are followed by a space.
    text += (i % 8 == 7 || i + 1 == count) ? "\n" : " ";
  }
}

void ReportAdapter(const DisplayObjects& objects, UINT adapter, std::string& text) {
  IDirect3D9* d3d = objects.direct3D;
  // Only adapters that Direct3D knows get driver and capability lines.
  if (adapter >= d3d->GetAdapterCount()) return;
  D3DADAPTER_IDENTIFIER9 id = {};
  if (SUCCEEDED(d3d->GetAdapterIdentifier(adapter, 0, &id))) {
    DWORD high = static_cast<DWORD>(id.DriverVersion.HighPart);
    DWORD low = id.DriverVersion.LowPart;
    // A high part of 0x00060012 and a low part of 0x000A1234 print as 6.18.0010.4660.
    text += Format("Driver : %s %1d.%02d.%04d.%04d\n", id.Driver, HIWORD(high), LOWORD(high),
                   HIWORD(low), LOWORD(low));
  }
}

void ReportCaps(const DisplayObjects& objects, UINT adapter, int full, std::string& text) {
  IDirect3D9* d3d = objects.direct3D;
  if (adapter >= d3d->GetAdapterCount()) return;
  D3DDEVTYPE type = static_cast<D3DDEVTYPE>(objects.deviceType);
  D3DCAPS9 caps = {};
  if (FAILED(d3d->GetDeviceCaps(adapter, type, &caps))) return;
  text += Format("TextureMaxSize : (%d,%d)\n", static_cast<int>(caps.MaxTextureWidth),
                 static_cast<int>(caps.MaxTextureHeight));
  text += Format("TextureMaxBlend : (%d,%d)\n", static_cast<int>(caps.MaxTextureBlendStages),
                 static_cast<int>(caps.MaxSimultaneousTextures));
  if (full) DumpCaps(caps, text);
  // Each mask prints the flag name that follows it.
  if (caps.Caps3 & 0x20) text += "D3DCAPS3_ALPHA_FULLSCREEN_FLIP_OR_DISCARD\n";
  if (caps.TextureCaps & 0x2) text += "D3DPTEXTURECAPS_POW2\n";
  if (caps.TextureCaps & 0x20) text += "D3DPTEXTURECAPS_SQUAREONLY\n";
  if (caps.Caps2 & 0x20000000) text += "D3DCAPS2_DYNAMICTEXTURES\n";
  // The format table is printed only in the full report.
  if (!full) return;
  D3DFORMAT format = static_cast<D3DFORMAT>(objects.displayFormat);
  for (const FormatRow& row : kFormatRows) {
    // The display format is used both as the adapter format and as the format checked.
    HRESULT surface = d3d->CheckDeviceFormat(adapter, type, format, row.usage, D3DRTYPE_SURFACE,
                                             format);
    HRESULT texture = d3d->CheckDeviceFormat(adapter, type, format, row.usage, D3DRTYPE_TEXTURE,
                                             format);
    text += row.surface;
    text += FormatCheckMark(surface);
    text += row.texture;
    text += FormatCheckMark(texture);
    text += "\n";
  }
}

void ReportBoolProp(IDxDiagContainer* device, const wchar_t* name, const char* label,
                    std::string& text) {
  int value = GetBoolProp(device, name);
  // A missing or non-boolean property prints no line.
  if (value < 0) return;
  text += label;
  text += value ? " : ○\n" : " : ×\n";
}

void ReportDevices(IDxDiagContainer* devices, const DisplayObjects& objects, int full,
                   std::string& text) {
  DWORD count = 0;
  if (FAILED(devices->GetNumberOfChildContainers(&count))) return;
  for (DWORD i = 0; i < count; ++i) {
    wchar_t name[kPropertyText] = {};
    // A name that cannot be read skips the device and its index.
    if (FAILED(devices->EnumChildContainerNames(i, name, kPropertyText))) continue;
    IDxDiagContainer* device = Child(devices, name);
    if (!device) continue;
    text += Format("---デバイス%d\n", static_cast<int>(i));
    std::string value;
    if (GetStringProp(device, L"szChipType", &value) && !value.empty()) {
      text += Format("Destination : %s\n", value.c_str());
    }
    if (GetStringProp(device, L"szDisplayMemoryEnglish", &value) && !value.empty()) {
      text += Format("VRAM : %s\n", value.c_str());
    }
    ReportAdapter(objects, i, text);
    // GetStringProp leaves the text unchanged on failure, so without this the memory text would
    // print as the DDI.
    value.clear();
    GetStringProp(device, L"szDDIVersionEnglish", &value);
    // The DDI line is always written, empty when the property is missing.
    text += Format("DDI : %s\n", value.c_str());
    ReportCaps(objects, i, full, text);
    ReportBoolProp(device, L"bDDAccelerationEnabled", "DirectDraw", text);
    ReportBoolProp(device, L"b3DAccelerationEnabled", "Direct3D", text);
    ReportBoolProp(device, L"bAGPEnabled", "AGP", text);
    Release(device);
  }
}

// Total and free video memory in bytes.
bool QueryVideoMemory(IDirectDraw7* dd, DWORD* total, DWORD* free) {
  DDSCAPS2 caps = {};
  caps.dwCaps = DDSCAPS_VIDEOMEMORY;
  return SUCCEEDED(dd->GetAvailableVidMem(&caps, total, free));
}

}  // namespace

bool ReportSystemInfo() {
  // Appending an empty text writes nothing but fails when the report cannot be opened, so nothing
  // is gathered then.
  if (!WriteReportText("")) return false;
  char os[512];
  GetWindowsVersionName(os, sizeof os, nullptr, nullptr);
  CpuInfo cpu;
  GetCpuName(&cpu);
  MEMORYSTATUSEX memory = {};
  GetMemoryStatus(&memory);
  std::string text = Format("OS : %s\n", os);
  // MeasureCpuClock waits at least 1000 ticks, so this call blocks for about a second with the
  // system counters.
  text += Format("CPU : %s %s %d\n", cpu.vendor, cpu.brand, ClockMhz(cpu.clock));
  text += Format("Mem Total : %.3fMB\n", static_cast<double>(memory.ullTotalPhys) / kMegabyte);
  // "%3.f" prints no decimals, padded to three characters.
  text += Format("Mem Free : %3.fMB\n", static_cast<double>(memory.ullAvailPhys) / kMegabyte);
  text += Format("Vir Total : %.3fMB\n",
                 static_cast<double>(memory.ullTotalVirtual) / kMegabyte);
  text += Format("Vir Free : %3.fMB\n", static_cast<double>(memory.ullAvailVirtual) / kMegabyte);
  // The free space is capped at 2147483647 bytes, so at most 2048MB is printed.
  text += Format("HD Free : %3.fMB\n", GetDiskFree(nullptr) / kMegabyte);
  return WriteReportText(text.c_str());
}

bool ReportDisplayInfo(int full) {
  if (!WriteReportText("")) return false;
  DisplayState state = GetDisplayState();
  DisplayObjects objects = GetDisplayObjects();
  // Without Direct3D the video memory and refresh rate come from DirectDraw; with it, the DirectX
  // diagnostics lines are added.
  std::string text = state.windowed ? "Mode : Window\n" : "Mode : Fullscreen\n";
  text += Format("Bpp : %d\n", state.bpp);
  if (!state.direct3d) {
    DWORD total = 0, free = 0, rate = 0;
    if (objects.directDraw && QueryVideoMemory(objects.directDraw, &total, &free)) {
      text += Format("VRAM Total : %.3fMB\n", total / kMegabyte);
      text += Format("VRAM Free : %.3fMB\n", free / kMegabyte);
    }
    if (objects.directDraw && SUCCEEDED(objects.directDraw->GetMonitorFrequency(&rate))) {
      text += Format("RR : %u\n", static_cast<unsigned>(rate));
    }
  } else {
    // The result is not checked; whatever lines were added are written.
    ReportDirectXInfo(text, full);
  }
  return WriteReportText(text.c_str());
}

// False, with nothing added, when there is no Direct3D object or COM cannot be used; false too
// when the diagnostics root cannot be opened.
bool ReportDirectXInfo(std::string& text, int full) {
  DisplayObjects objects = GetDisplayObjects();
  if (!objects.direct3D) return false;
  ComScope com;
  if (!com.Ok()) return false;
  IDxDiagProvider* provider = nullptr;
  IDxDiagContainer* root = OpenDiagnostics(&provider);
  bool ok = root != nullptr;
  if (root) {
    if (IDxDiagContainer* system = Child(root, L"DxDiag_SystemInfo")) {
      std::string version;
      if (GetStringProp(system, L"szDirectXVersionLongEnglish", &version) && !version.empty()) {
        text += version + "\n";
      }
      if (objects.device) {
        text += Format("TextureMem : %dMB\n",
                       static_cast<int>(objects.device->GetAvailableTextureMem() / 1048576));
      }
      Release(system);
    }
    if (IDxDiagContainer* devices = Child(root, L"DxDiag_DisplayDevices")) {
      ReportDevices(devices, objects, full, text);
      Release(devices);
    }
  }
  // The containers are released before the provider they came from.
  Release(root);
  Release(provider);
  return ok;
}

void GetWindowsVersionName(char* text, size_t size, int* major, int* minor) {
  OSVERSIONINFOA info = {};
  info.dwOSVersionInfoSize = sizeof info;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  ::GetVersionExA(&info);
#pragma GCC diagnostic pop
  OsVersion version;
  version.platformId = info.dwPlatformId;
  version.major = info.dwMajorVersion;
  version.minor = info.dwMinorVersion;
  version.build = info.dwBuildNumber;
  version.servicePack = info.szCSDVersion;
  // Only the numbers are wanted here; the name is built again below as part of the full text.
  WindowsVersionName(version, major, minor);
  if (text && size > 0) {
    std::string full = WindowsVersionText(version);
    // With size 10 at most 9 bytes are copied, one fewer when a double-byte character would be
    // split.
    size_t length = SjisCutLength(full.c_str(), std::min(full.size(), size - 1));
    std::memcpy(text, full.c_str(), length);
    text[length] = '\0';
  }
}

bool IsWindowsVersionAtLeast(int major, int minor) {
  int running = 0, runningMinor = 0;
  // The table's numbers are compared, so Windows 98 gives 1.10 and fails a check for 5.1, while
  // Windows XP gives 5.1 and passes.
  GetWindowsVersionName(nullptr, 0, &running, &runningMinor);
  return VersionAtLeast(running, runningMinor, major, minor);
}

bool GetMemoryStatus(MEMORYSTATUSEX* status) {
  // GlobalMemoryStatusEx requires dwLength to be set before the call.
  status->dwLength = sizeof *status;
  return ::GlobalMemoryStatusEx(status) != 0;
}

void GetCpuName(CpuInfo* info) {
  *info = CpuInfo();
  unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
  // The highest basic CPUID leaf, 0 when CPUID is unavailable; the whole block is skipped then.
  unsigned leaves = __get_cpuid_max(0, nullptr);
  if (leaves > 0) {
    __cpuid(0, eax, ebx, ecx, edx);
    // The 12-byte vendor text is stored in register order EBX, EDX, ECX.
    std::memcpy(info->vendor, &ebx, 4);
    std::memcpy(info->vendor + 4, &edx, 4);
    std::memcpy(info->vendor + 8, &ecx, 4);
    __cpuid(1, eax, ebx, ecx, edx);
    info->hasMmx = (edx >> 23) & 1;
    info->hasSse = (edx >> 25) & 1;
    info->hasSse2 = (edx >> 26) & 1;
    unsigned extended = __get_cpuid_max(0x80000000, nullptr);
    if (extended >= 0x80000001) {
      __cpuid(0x80000001, eax, ebx, ecx, edx);
      info->has3DNow = (edx >> 31) & 1;
      info->has3DNowExt = (edx >> 30) & 1;
    }
    if (extended >= 0x80000004) {
      // Leaves 0x80000002 to 0x80000004 each give 16 bytes of the 48-byte brand text.
      for (unsigned leaf = 0; leaf < 3; ++leaf) {
        unsigned regs[4];
        __cpuid(0x80000002 + leaf, regs[0], regs[1], regs[2], regs[3]);
        std::memcpy(info->brand + leaf * 16, regs, 16);
      }
    }
  }
  // The clock is measured even when CPUID is unavailable.
  info->clock = MeasureCpuClock();
}

double MeasureCpuClock() { return MeasureCpuClockWith(*g_clock.load()); }

void SetCpuClockSources(const ClockSources* sources) {
  // A null pointer restores the system counters.
  g_clock = sources ? sources : &kSystemClock;
}

int32_t GetDiskFree(const char* root) {
  using DiskFreeFn = BOOL(WINAPI*)(LPCSTR, PULARGE_INTEGER, PULARGE_INTEGER, PULARGE_INTEGER);
  HMODULE kernel = ::GetModuleHandleA("kernel32.dll");
  // The function is looked up at run time, so a kernel32 without it gives 0 instead of failing to
  // load.
  FARPROC proc = kernel ? ::GetProcAddress(kernel, "GetDiskFreeSpaceExA") : nullptr;
  if (!proc) return 0;
  // Casting through void (*)() converts between unrelated function pointer types without the
  // cast-function-type warning.
  auto diskFree = reinterpret_cast<DiskFreeFn>(reinterpret_cast<void (*)()>(proc));
  ULARGE_INTEGER available, total, totalFree;
  if (!diskFree(root, &available, &total, &totalFree)) return 0;
  // The bytes available to the caller are used, not the drive's total free space.
  return CapDiskFree(available.QuadPart);
}

void GetVideoMemory(int* total, int* free) {
  *total = 0;
  *free = 0;
  DisplayObjects objects = GetDisplayObjects();
  DWORD t = 0, f = 0;
  // Both figures stay 0 when there is no DirectDraw object or the query fails.
  if (!objects.directDraw || !QueryVideoMemory(objects.directDraw, &t, &f)) return;
  *total = static_cast<int>(t / 1048576);
  *free = static_cast<int>(f / 1048576);
}

// The DDI version of the first display device only, or kUnknownDdiVersion when COM, the provider
// or the property is unavailable.
int GetDDIVersion() {
  ComScope com;
  if (!com.Ok()) return kUnknownDdiVersion;
  int result = kUnknownDdiVersion;
  IDxDiagProvider* provider = nullptr;
  IDxDiagContainer* root = OpenDiagnostics(&provider);
  IDxDiagContainer* devices = root ? Child(root, L"DxDiag_DisplayDevices") : nullptr;
  DWORD count = 0;
  // No device, or a failed count, leaves the unknown version.
  if (devices && SUCCEEDED(devices->GetNumberOfChildContainers(&count)) && count > 0) {
    wchar_t name[kPropertyText] = {};
    if (SUCCEEDED(devices->EnumChildContainerNames(0, name, kPropertyText))) {
      if (IDxDiagContainer* first = Child(devices, name)) {
        std::string text;
        if (GetStringProp(first, L"szDDIVersionEnglish", &text)) {
          result = ParseDdiVersion(text.c_str());
        }
        Release(first);
      }
    }
  }
  Release(devices);
  Release(root);
  Release(provider);
  return result;
}
