// Stage files on disk: the writer's name, the reader taking the newest generation, the
// broken-file check, and (Windows) the repair from data\work\, loading on the loader
// thread, the backup while a file is rewritten and older generations.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#ifdef _WIN32
#include <windows.h>

#include <atomic>
#include <thread>

#include "base/report.h"
#include "base/thread.h"
#endif

#include "project/ed_data.h"
#include "project/stage.h"
#include "project/stage_file.h"
#include "tests/project/record_test.h"

namespace fs = std::filesystem;

namespace {

// Each test runs in a fresh folder, the program folder of its paths.
class StageFileTest : public RecordTest {
 protected:
  StageFileTest() : RecordTest("stage_files") {}
  void SetUp() override {
    RecordTest::SetUp();
    fs::create_directories("data/stgx");
    fs::create_directories("data/work");
  }

  // A stage named as given, saved by a program of the release at the path.
  static std::string SaveStage(const std::string& path, const char* name,
                               int version = kDataVersion) {
    cEdStage stage;
    stage.m_strName = name;
    stage.m_vChara[stage.CellIndex(2, 3)].m_nGraphicNo = 1;
    stage.m_vChara[stage.CellIndex(2, 3)].m_nControl = cEdChara::kControlPlayer;
    return SaveFileAt(stage, path, version);
  }

  CurrentFolder inFolder_{dir_.Path()};
};

TEST_F(StageFileTest, WriterName) {
  EXPECT_EQ(CurrentStageExtension(), "stgx_690");
  EXPECT_EQ(StageFilePath("data\\stgx\\a.stgx_600"), "data\\stgx\\a.stgx_690");
  EXPECT_EQ(StageFilePath("data\\stgx\\ステージ.stgx_690"), "data\\stgx\\ステージ.stgx_690");
  EXPECT_EQ(StageFilePath("data\\stgx\\b"), "data\\stgx\\b.stgx_690");
  EXPECT_EQ(StageFilePath("c.stgx"), "c.stgx_690");
}

TEST_F(StageFileTest, NewestGenerationRead) {
  SaveStage("data/stgx/g.stgx_600", "600");
  SaveStage("data/stgx/g.stgx_690", "690");
  SaveStage("data/stgx/h.stgx_005", "005");
  cEdStage stage;
  ASSERT_EQ(LoadFrom(stage, "data/stgx/g.anything", "stgx"), 1);
  EXPECT_EQ(stage.m_strName, "690");
  ASSERT_EQ(LoadFrom(stage, "data/stgx/h.stgx_690", "stgx"), 1);
  EXPECT_EQ(stage.m_strName, "005");
  // No generation: the record stays as it was.
  EXPECT_EQ(LoadFrom(stage, "data/stgx/none.stgx", "stgx"), 0);
  EXPECT_EQ(stage.m_strName, "005");
}

// From release 174 on, a stage file must end with the end marker; older files are not
// checked (173 has the marker, 172 has none).
TEST_F(StageFileTest, BrokenFileCheck) {
  const struct {
    int version;
    size_t cut;
    bool broken;
  } cases[] = {{172, 0, false}, {172, 1, false}, {173, 0, false}, {173, 1, false},
               {174, 0, false}, {174, 1, true},  {690, 0, false}, {690, 1, true},
               {690, 4, true}};
  for (const auto& c : cases) {
    std::string bytes = SaveStage("data/stgx/c.stgx_690", "c", c.version);
    WriteFileBytes("data/stgx/c.stgx_690", bytes.substr(0, bytes.size() - c.cut));
    EXPECT_EQ(IsBrokenStageFile("data/stgx/c.stgx_690"), c.broken)
        << c.version << " cut " << c.cut;
  }
  WriteFileBytes("data/stgx/v.stgx_690", Le32(690));
  EXPECT_TRUE(IsBrokenStageFile("data/stgx/v.stgx_690"));
  EXPECT_FALSE(IsBrokenStageFile("data/stgx/missing.stgx_690"));
}

#ifdef _WIN32

// A stage saved complete as the backup, and the file itself cut short.
void MakeBrokenWithBackup(const std::string& name, std::string* whole) {
  *whole = ReadFileBytes("data/work/" + name);
  WriteFileBytes("data/stgx/" + name, whole->substr(0, whole->size() - 7));
}

TEST_F(StageFileTest, RepairFromBackup) {
  std::string full = (fs::current_path() / "data" / "stgx" / "r.stgx_690").string();
  // The path as the editor keeps it (".\" first), as a path of this folder without it,
  // and absolute: each repairs that very file.
  for (const std::string& path :
       {std::string(".\\data\\stgx\\r.stgx_690"), std::string("data\\stgx\\r.stgx_690"), full}) {
    SCOPED_TRACE(path);
    ClearRecordedBoxes();
    SaveStage("data/work/r.stgx_690", "backup");
    std::string whole;
    MakeBrokenWithBackup("r.stgx_690", &whole);
    EXPECT_EQ(RecoverBrokenStage(path.c_str()), 1);
    EXPECT_EQ(ReadFileBytes("data/stgx/r.stgx_690"), whole);
    EXPECT_FALSE(FileExists("data/work/r.stgx_690"));
    auto boxes = RecordedBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "ファイルの復旧");
    EXPECT_EQ(boxes[0].text, "破損ファイル " + path +
                                 " を復旧しました！\n※ただし、前回の更新内容が保存されていない"
                                 "可能性があります…");
    EXPECT_EQ(boxes[0].type, static_cast<unsigned>(MB_OK));
  }
}

TEST_F(StageFileTest, NothingToRepair) {
  // Broken, but no backup: the file is not deleted.
  std::string bytes = SaveStage("data/stgx/n.stgx_690", "n");
  WriteFileBytes("data/stgx/n.stgx_690", bytes.substr(0, bytes.size() - 3));
  EXPECT_EQ(RecoverBrokenStage("data\\stgx\\n.stgx_690"), 1);
  EXPECT_EQ(ReadFileBytes("data/stgx/n.stgx_690"), bytes.substr(0, bytes.size() - 3));
  // Whole, with a backup lying about: both stay.
  SaveStage("data/stgx/w.stgx_690", "whole");
  SaveStage("data/work/w.stgx_690", "backup");
  EXPECT_EQ(RecoverBrokenStage("data\\stgx\\w.stgx_690"), 1);
  cEdStage stage;
  ASSERT_EQ(stage.Load("data\\stgx\\w.stgx_690"), 1);
  EXPECT_EQ(stage.m_strName, "whole");
  EXPECT_TRUE(FileExists("data/work/w.stgx_690"));
  EXPECT_TRUE(RecordedBoxes().empty());
}

class LoadStageTest : public StageFileTest {
 protected:
  void TearDown() override {
    SetErrorLogFile(0, "");
    CurrentStage().SetDefault();
    StageFileTest::TearDown();
  }
};

TEST_F(LoadStageTest, NewestGenerationIntoTheCurrentStage) {
  SaveStage("data/stgx/g.stgx_600", "600");
  SaveStage("data/stgx/g.stgx_690", "690");
  cEdStage copy;
  ASSERT_EQ(LoadStage("data\\stgx\\g.x", 1, &copy), 1);
  cEdStage& stage = CurrentStage();
  EXPECT_EQ(stage.m_strName, "690");
  EXPECT_EQ(stage.m_strPath, "data\\stgx\\g.stgx_690");
  EXPECT_EQ(stage.m_bNumbered, 1);
  EXPECT_EQ(stage.m_bLoaded, 1);
  EXPECT_TRUE(stage.HasPlayer());
  // The copy has the settings only.
  EXPECT_EQ(copy.m_strName, "690");
  EXPECT_TRUE(copy.m_vChara.empty());
  EXPECT_TRUE(copy.m_vPaletteBlock.empty());
  EXPECT_FALSE(StageLoadThread().IsRunning());
  // No generation at all.
  EXPECT_EQ(LoadStage("data\\stgx\\none.x", 1, nullptr), 0);
  EXPECT_TRUE(RecordedBoxes().empty());
}

TEST_F(LoadStageTest, FailureAndRepair) {
  EXPECT_EQ(LoadStage("data\\stgx\\missing.stgx_690", 0, nullptr), 0);
  auto boxes = RecordedBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "ステージファイル data\\stgx\\missing.stgx_690 の読み込みに失敗しました！");
  EXPECT_EQ(boxes[0].caption, "エラー");

  // A broken file with a backup is repaired, then loaded.
  ClearRecordedBoxes();
  SaveStage("data/work/b.stgx_690", "backup");
  std::string whole;
  MakeBrokenWithBackup("b.stgx_690", &whole);
  ASSERT_EQ(LoadStage(".\\data\\stgx\\b.stgx_690", 0, nullptr), 1);
  EXPECT_EQ(CurrentStage().m_strName, "backup");
  ASSERT_EQ(RecordedBoxes().size(), 1u);
  EXPECT_EQ(RecordedBoxes()[0].caption, "ファイルの復旧");

  // A broken file without one fails to load with the message.
  ClearRecordedBoxes();
  WriteFileBytes("data/stgx/b.stgx_690", whole.substr(0, whole.size() - 1));
  EXPECT_EQ(LoadStage("data\\stgx\\b.stgx_690", 0, nullptr), 0);
  ASSERT_EQ(RecordedBoxes().size(), 1u);
  EXPECT_EQ(RecordedBoxes()[0].caption, "エラー");
}

// WM_QUIT while a stage loads: 0 without a message, and the load has ended (it is never
// stopped halfway).
TEST_F(LoadStageTest, QuitDuringLoad) {
  SetErrorLogFile(1, "EC_Test.txt");
  cEdStage big;
  ASSERT_EQ(big.SetSize(512, 512, 0, 0), 1);
  for (size_t i = 0; i < big.m_vBlock.size(); i += 3) big.m_vBlock[static_cast<int>(i)].m_nGraphicNo = 1;
  ASSERT_EQ(big.Save("data\\stgx\\big.stgx_690"), 1);
  ::PostQuitMessage(0);
  EXPECT_EQ(LoadStage("data\\stgx\\big.stgx_690", 0, nullptr), 0);
  EXPECT_TRUE(RecordedBoxes().empty());
  EXPECT_FALSE(StageLoadThread().IsRunning());
  EXPECT_NE(ReadFileBytes("EC_Test.txt").find("msg.message == WM_QUIT"), std::string::npos);
  MSG msg;
  EXPECT_FALSE(::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  // The next load works.
  ASSERT_EQ(LoadStage("data\\stgx\\big.stgx_690", 0, nullptr), 1);
  EXPECT_EQ(CurrentStage().m_nWidth, 512);
}

// A load that dispatches nothing (the editor's) while the loading thread's windows wait to
// be painted and messages wait in its queue. The loader thread makes the test window need
// painting and then asks it something, so that it ends only once the wait has looked at
// the queue; a hook sees what the wait takes off the queue.
struct QueueDuringLoad {
  HWND window = nullptr;
  HANDLE release = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
  bool loading = false;
  bool releaseAtQuit = false;  // the loader waits until the wait has taken WM_QUIT
  int paintsTaken = 0;         // WM_PAINT taken off the queue while loading
  int painted = 0;             // WM_PAINT handled by the window
  int answered = 0;            // the loader's questions answered
  ~QueueDuringLoad() {
    ::CloseHandle(release);
    if (window) ::DestroyWindow(window);
  }
};
QueueDuringLoad* g_queueDuringLoad = nullptr;
constexpr UINT kQuestion = WM_APP + 1;
constexpr UINT kPostedBefore = WM_APP + 2;

LRESULT CALLBACK QueueWndProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == kQuestion) return ++g_queueDuringLoad->answered;
  if (msg == WM_PAINT) {
    PAINTSTRUCT paint;
    ::BeginPaint(wnd, &paint);
    ::EndPaint(wnd, &paint);
    ++g_queueDuringLoad->painted;
    return 0;
  }
  return ::DefWindowProcA(wnd, msg, wp, lp);
}

LRESULT CALLBACK WatchTaken(int code, WPARAM wp, LPARAM lp) {
  const MSG* msg = reinterpret_cast<const MSG*>(lp);
  QueueDuringLoad* state = g_queueDuringLoad;
  if (code == HC_ACTION && wp == PM_REMOVE && state && state->loading) {
    if (msg->message == WM_PAINT) {
      ++state->paintsTaken;
      // A wait that took it would get it back at once for ever.
      ::ValidateRect(msg->hwnd, nullptr);
    }
    if (msg->message == WM_QUIT && state->releaseAtQuit) ::SetEvent(state->release);
  }
  return ::CallNextHookEx(nullptr, code, wp, lp);
}

class AskingRecord : public cEdData {
 public:
  void Read(std::FILE*) override {
    QueueDuringLoad* state = g_queueDuringLoad;
    if (state->releaseAtQuit) ::WaitForSingleObject(state->release, 60000);
    ::InvalidateRect(state->window, nullptr, FALSE);
    ::SendMessageA(state->window, kQuestion, 0, 0);
  }
};

class QueueDuringLoadTest : public LoadStageTest {
 protected:
  void SetUp() override {
    LoadStageTest::SetUp();
    g_queueDuringLoad = &state_;
    WNDCLASSA wc = {};
    wc.lpfnWndProc = QueueWndProc;
    wc.hInstance = ::GetModuleHandleA(nullptr);
    wc.lpszClassName = "KorvaneQueueDuringLoad";
    ::RegisterClassA(&wc);
    // Shown (only a shown window is painted), small, in the screen's far corner, where
    // the windows of the other tests on this display are not, without taking the
    // activation.
    const int x = ::GetSystemMetrics(SM_CXSCREEN) - 8, y = ::GetSystemMetrics(SM_CYSCREEN) - 8;
    state_.window = ::CreateWindowExA(WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW, wc.lpszClassName, "",
                                      WS_POPUP, x, y, 8, 8, nullptr, nullptr, wc.hInstance,
                                      nullptr);
    ASSERT_NE(state_.window, nullptr);
    ::ShowWindow(state_.window, SW_SHOWNOACTIVATE);
    hook_ = ::SetWindowsHookExA(WH_GETMESSAGE, WatchTaken, nullptr, ::GetCurrentThreadId());
    ASSERT_NE(hook_, nullptr);
    WriteFileBytes("load.dat", Le32(kDataVersion));
  }
  void TearDown() override {
    if (hook_) ::UnhookWindowsHookEx(hook_);
    ::DestroyWindow(state_.window);
    state_.window = nullptr;
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
    g_queueDuringLoad = nullptr;
    ::UnregisterClassA("KorvaneQueueDuringLoad", ::GetModuleHandleA(nullptr));
    LoadStageTest::TearDown();
  }

  int Load() {
    AskingRecord record;
    int32_t loaded = 0;
    state_.loading = true;
    const int result = LoadOnLoaderThread(record, "load.dat", &loaded, false);
    state_.loading = false;
    return result;
  }
  bool Queued(UINT message) {
    MSG msg;
    return ::PeekMessageA(&msg, state_.window, message, message, PM_REMOVE) != 0;
  }
  bool NeedsPaint() { return ::GetUpdateRect(state_.window, nullptr, FALSE) != 0; }

  QueueDuringLoad state_;
  HHOOK hook_ = nullptr;
};

// The wait ends with the load: the window painted before it began, no paint taken off
// the queue while loading (the paint waits for the program's loop), the loader's question
// answered, the posted message kept.
TEST_F(QueueDuringLoadTest, EndsWithTheLoadKeepingPaintAndPostedMessages) {
  ::InvalidateRect(state_.window, nullptr, FALSE);
  ASSERT_TRUE(::PostMessageA(state_.window, kPostedBefore, 0, 0));
  EXPECT_EQ(Load(), 1);
  EXPECT_EQ(state_.painted, 1);
  EXPECT_EQ(state_.paintsTaken, 0);
  EXPECT_EQ(state_.answered, 1);
  EXPECT_TRUE(NeedsPaint());
  EXPECT_TRUE(Queued(kPostedBefore));
  EXPECT_FALSE(StageLoadThread().IsRunning());
}

// WM_QUIT behind a posted message ends the wait with -1; the posted message stays, and
// what the loader asks after the quit is answered while the load runs to its end.
TEST_F(QueueDuringLoadTest, QuitBehindAPostedMessage) {
  ASSERT_TRUE(::PostMessageA(state_.window, kPostedBefore, 0, 0));
  ::PostQuitMessage(0);
  state_.releaseAtQuit = true;
  EXPECT_EQ(Load(), -1);
  EXPECT_EQ(state_.answered, 1);
  EXPECT_TRUE(Queued(kPostedBefore));
  EXPECT_FALSE(StageLoadThread().IsRunning());
}

// The game's close waits for a load still running (EndStageLoad) on the main thread, which
// closes the loader's handle, while the game thread is still in the load's message loop;
// the next object made may get the same handle value. The loop must see the load's end
// all the same. Here a message dispatched by the loop holds it while another thread ends
// the load and makes an event.
struct CloseDuringLoad {
  HANDLE atDispatch = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
  HANDLE closed = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
  HWND window = nullptr;
  ~CloseDuringLoad() {
    ::CloseHandle(atDispatch);
    ::CloseHandle(closed);
    if (window) ::DestroyWindow(window);
  }
};
CloseDuringLoad* g_closeDuringLoad = nullptr;

// Read on the loader thread: asks the loading thread to dispatch, and ends once that
// dispatch has begun.
class DispatchingRecord : public cEdData {
 public:
  void Read(std::FILE*) override {
    ::PostMessageA(g_closeDuringLoad->window, WM_APP, 0, 0);
    ::WaitForSingleObject(g_closeDuringLoad->atDispatch, 60000);
  }
};

LRESULT CALLBACK HoldingWndProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg != WM_APP) return ::DefWindowProcA(wnd, msg, wp, lp);
  ::SetEvent(g_closeDuringLoad->atDispatch);
  ::WaitForSingleObject(g_closeDuringLoad->closed, 60000);
  return 0;
}

TEST_F(LoadStageTest, CloseEndingTheLoadMeanwhile) {
  WriteFileBytes("load.dat", Le32(kDataVersion));
  CloseDuringLoad state;
  g_closeDuringLoad = &state;
  WNDCLASSA wc = {};
  wc.lpfnWndProc = HoldingWndProc;
  wc.hInstance = ::GetModuleHandleA(nullptr);
  wc.lpszClassName = "KorvaneLoadHolder";
  ::RegisterClassA(&wc);
  state.window = ::CreateWindowExA(0, wc.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                   wc.hInstance, nullptr);
  ASSERT_NE(state.window, nullptr);

  // The event made right after the close usually gets the closed handle's value (the
  // system gives out the lowest free one): a loop still waiting on that handle waits on
  // the event, which is set only when the load has not returned within a minute.
  std::atomic<bool> loadReturned{false};
  bool stuck = false;
  HANDLE reused = nullptr;
  std::thread closer([&] {
    ::WaitForSingleObject(state.atDispatch, 60000);
    EndStageLoad();
    reused = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
    ::SetEvent(state.closed);
    for (int i = 0; i < 600 && !loadReturned; ++i) ::Sleep(100);
    stuck = !loadReturned;
    ::SetEvent(reused);
  });
  DispatchingRecord record;
  int32_t loaded = 0;
  const int result = LoadOnLoaderThread(record, "load.dat", &loaded, true);
  loadReturned = true;
  closer.join();
  g_closeDuringLoad = nullptr;
  EXPECT_FALSE(stuck);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(loaded, 1);
  EXPECT_FALSE(StageLoadThread().IsRunning());
  ::CloseHandle(reused);
  ::UnregisterClassA(wc.lpszClassName, wc.hInstance);
}

TEST_F(StageFileTest, SaveKeepsABackupUntilWritten) {
  SaveStage("data/stgx/s.stgx_690", "before");
  cEdStage stage;
  stage.m_strName = "after";
  ASSERT_EQ(SaveStageInPlace(stage, "data\\stgx\\s.stgx_690"), 1);
  cEdStage back;
  ASSERT_EQ(back.Load("data\\stgx\\s.stgx_690"), 1);
  EXPECT_EQ(back.m_strName, "after");
  EXPECT_FALSE(FileExists("data/work/s.stgx_690"));

  // A write that fails leaves the file as it was and no backup behind.
  std::string before = ReadFileBytes("data/stgx/s.stgx_690");
  fs::create_directories("data/stgx/s.stgx_690.tmp");
  stage.m_strName = "lost";
  EXPECT_EQ(SaveStageInPlace(stage, "data\\stgx\\s.stgx_690"), 0);
  EXPECT_EQ(ReadFileBytes("data/stgx/s.stgx_690"), before);
  EXPECT_FALSE(FileExists("data/work/s.stgx_690"));
  fs::remove("data/stgx/s.stgx_690.tmp");

  // The backup folder is made when it is missing.
  fs::remove_all("data/work");
  ASSERT_EQ(SaveStageInPlace(stage, "data\\stgx\\s.stgx_690"), 1);
  EXPECT_TRUE(fs::is_directory("data/work"));
}

TEST_F(StageFileTest, OlderGenerations) {
  SaveStage("data/stgx/o.stgx_600", "600");
  std::string bytes = ReadFileBytes("data/stgx/o.stgx_600");
  EXPECT_EQ(HandleOlderStageFile("data\\stgx\\o.stgx_600", 1), 1);
  EXPECT_TRUE(FileExists("data/stgx/o.stgx_600"));
  EXPECT_EQ(HandleOlderStageFile("data\\stgx\\o.stgx_600", 0), 1);
  EXPECT_FALSE(FileExists("data/stgx/o.stgx_600"));
  EXPECT_EQ(ReadFileBytes("data/stgx/old_ver/o.stgx_600"), bytes);
  SaveStage("data/stgx/d.stgx_600", "600");
  EXPECT_EQ(HandleOlderStageFile("data\\stgx\\d.stgx_600", 2), 1);
  EXPECT_FALSE(FileExists("data/stgx/d.stgx_600"));
  EXPECT_FALSE(FileExists("data/stgx/old_ver/d.stgx_600"));
}

#endif  // _WIN32

}  // namespace
