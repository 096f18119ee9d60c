#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "base/report.h"
#include "base/thread.h"
#include "tests/support/test_support.h"

namespace {

struct Worker {
  std::atomic<int> loops{0};
  std::atomic<int> apps{0};
  std::atomic<bool> left{false};
};

// Takes the calling thread's queued messages, counting WM_APP when asked; true once
// WM_QUIT is among them.
bool QuitAmongQueued(std::atomic<int>* apps) {
  MSG msg;
  while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) return true;
    if (msg.message == WM_APP && apps) ++*apps;
  }
  return false;
}

// A worker as the programs write them: it pumps its queue and leaves on WM_QUIT.
unsigned __stdcall Cooperative(void* argument) {
  Worker* worker = static_cast<Worker*>(argument);
  for (;;) {
    if (QuitAmongQueued(&worker->apps)) {
      worker->left = true;
      return 0;
    }
    ++worker->loops;
    ::Sleep(1);
  }
}

// A worker that never leaves its loop.
unsigned __stdcall Stubborn(void* argument) {
  Worker* worker = static_cast<Worker*>(argument);
  MSG msg;
  for (;;) {
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
    ++worker->loops;
    ::Sleep(1);
  }
}

// A worker whose frame holds a lock for most of a second (as a drawing frame holds the
// display's lock on a busy machine); it reads WM_QUIT only between frames.
struct LongFrames {
  std::mutex lock;
  HANDLE inFrame = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
  std::atomic<bool> left{false};
  ~LongFrames() { ::CloseHandle(inFrame); }
};

unsigned __stdcall LongFrameWorker(void* argument) {
  LongFrames* worker = static_cast<LongFrames*>(argument);
  for (;;) {
    if (QuitAmongQueued(nullptr)) {
      worker->left = true;
      return 0;
    }
    std::lock_guard<std::mutex> hold(worker->lock);
    ::SetEvent(worker->inFrame);
    ::Sleep(700);
  }
}

unsigned __stdcall ReturnsAtOnce(void* argument) {
  static_cast<Worker*>(argument)->left = true;
  return 0;
}

class ThreadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetReportState();
    SetErrorLogFile(1, log_.c_str());
  }
  void TearDown() override { ResetReportState(); }
  std::string Log() {
    std::string text = ReadFileBytes(log_);
    return text == "<missing>" ? "" : text;
  }

  TempDir dir_{"thread"};
  std::string log_ = dir_.File("EC.txt");
};

const char kExitLines[] = "Exit A\r\nExit B\r\nExit C\r\nExit D\r\nExit E\r\n";

TEST_F(ThreadTest, ANeverStartedThreadHasNothingToDo) {
  cThread thread;
  thread.Exit();
  thread.Wait();
  EXPECT_TRUE(thread.Suspend());
  EXPECT_TRUE(thread.Resume());
  EXPECT_FALSE(thread.PostUntilAccepted(WM_APP, 0, 0));
  EXPECT_EQ(Log(), "");
}

TEST_F(ThreadTest, StartAndWaitThenStartAgain) {
  Worker worker;
  cThread thread;
  ASSERT_TRUE(thread.Start(ReturnsAtOnce, &worker));
  EXPECT_NE(thread.Handle(), nullptr);
  thread.Wait();
  EXPECT_TRUE(worker.left);
  EXPECT_EQ(thread.Handle(), nullptr);
  // An ended thread takes no message: the post gives up instead of trying for ever.
  worker.left = false;
  ASSERT_TRUE(thread.Start(ReturnsAtOnce, &worker));
  while (thread.IsRunning()) ::Sleep(1);
  EXPECT_FALSE(thread.PostUntilAccepted(WM_APP, 0, 0));
  thread.Wait();
  EXPECT_EQ(Log(), "");
}

TEST_F(ThreadTest, ExitEndsACooperativeThreadWithoutTerminating) {
  Worker worker;
  cThread thread;
  ASSERT_TRUE(thread.Start(Cooperative, &worker));
  EXPECT_TRUE(thread.PostUntilAccepted(WM_APP, 0, 0));
  while (worker.apps == 0) ::Sleep(1);
  thread.Exit();
  EXPECT_TRUE(worker.left);  // it returned by itself
  EXPECT_EQ(thread.Handle(), nullptr);
  EXPECT_EQ(Log(), kExitLines);
}

TEST_F(ThreadTest, ExitTerminatesAThreadThatIgnoresQuit) {
  Worker worker;
  cThread thread;
  ASSERT_TRUE(thread.Start(Stubborn, &worker));
  while (worker.loops == 0) ::Sleep(1);
  DWORD before = ::GetTickCount();
  thread.Exit();
  EXPECT_GE(::GetTickCount() - before, cThread::kExitGraceMs);  // the grace time first
  EXPECT_EQ(thread.Handle(), nullptr);
  int loops = worker.loops;
  ::Sleep(20);
  EXPECT_EQ(worker.loops, loops);  // no longer running
  EXPECT_EQ(Log(), kExitLines);
}

TEST_F(ThreadTest, ExitLetsAWorkerFinishALongFrameAndItsLock) {
  LongFrames worker;
  cThread thread;
  ASSERT_TRUE(thread.Start(LongFrameWorker, &worker));
  ASSERT_EQ(::WaitForSingleObject(worker.inFrame, 5000), WAIT_OBJECT_0);
  thread.Exit();
  // It left by itself after its frame; a terminated worker would still hold the lock.
  EXPECT_TRUE(worker.left);
  EXPECT_TRUE(worker.lock.try_lock());
  worker.lock.unlock();
  EXPECT_EQ(thread.Handle(), nullptr);
  EXPECT_EQ(Log(), kExitLines);
}

TEST_F(ThreadTest, SuspendResumeAndExitOfASuspendedThread) {
  Worker worker;
  cThread thread;
  ASSERT_TRUE(thread.Start(Cooperative, &worker));
  while (worker.loops < 3) ::Sleep(1);
  ASSERT_TRUE(thread.Suspend());
  ::Sleep(5);
  int stopped = worker.loops;
  ::Sleep(30);
  EXPECT_EQ(worker.loops, stopped);
  ASSERT_TRUE(thread.Resume());
  while (worker.loops == stopped) ::Sleep(1);

  // A suspended thread is resumed by Exit and then leaves on WM_QUIT by itself.
  ASSERT_TRUE(thread.Suspend());
  thread.Exit();
  EXPECT_TRUE(worker.left);
  EXPECT_EQ(Log(), kExitLines);
}

TEST_F(ThreadTest, TheDestructorEndsARunningThread) {
  Worker worker;
  {
    cThread thread;
    ASSERT_TRUE(thread.Start(Cooperative, &worker));
  }
  EXPECT_TRUE(worker.left);
}

TEST_F(ThreadTest, WaitAndExitAtOnceCloseTheHandleOnce) {
  // The owner waits for its worker on one thread while the main thread ends it. Handles
  // opened meanwhile by a third thread take the numbers the worker's handle frees; a
  // second close of the worker's handle would close one of them.
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE(round);
    Worker worker;
    cThread thread;
    ASSERT_TRUE(thread.Start(Cooperative, &worker));
    while (worker.loops == 0) ::Sleep(1);
    std::atomic<bool> racing{true};
    std::vector<HANDLE> opened;
    std::thread opener([&] {
      while (racing) {
        HANDLE event = ::CreateEventA(nullptr, FALSE, FALSE, nullptr);
        if (event) opened.push_back(event);
        if (opened.size() > 200) break;
        ::Sleep(0);
      }
    });
    std::thread owner([&] { thread.Wait(); });
    thread.Exit();
    owner.join();
    racing = false;
    opener.join();
    EXPECT_TRUE(worker.left);
    EXPECT_EQ(thread.Handle(), nullptr);
    for (HANDLE event : opened) {
      DWORD flags = 0;
      EXPECT_TRUE(::GetHandleInformation(event, &flags)) << "a handle was closed by the thread";
      ::CloseHandle(event);
    }
  }
}

// A worker that first asks a window of the thread that will end it (SendMessage), then
// leaves on WM_QUIT like a cooperative one.
struct Asker {
  HWND window = nullptr;
  std::atomic<bool> answered{false};
  std::atomic<bool> left{false};
};
unsigned __stdcall AsksThenLeaves(void* argument) {
  Asker* asker = static_cast<Asker*>(argument);
  ::SendMessageA(asker->window, WM_USER + 5, 0, 0);
  asker->answered = true;
  MSG msg;
  for (;;) {
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) {
        asker->left = true;
        return 0;
      }
    }
    ::Sleep(1);
  }
}

TEST_F(ThreadTest, ExitAnswersARequestOfTheWorkerAndStartsNothingWhileClosing) {
  HWND window = ::CreateWindowA("STATIC", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  Asker asker;
  asker.window = window;
  cThread thread;
  // Started without taking this thread's messages: the request waits for the Exit.
  ASSERT_TRUE(thread.Start(AsksThenLeaves, &asker));
  ::Sleep(20);
  EXPECT_FALSE(asker.answered);
  thread.Exit();
  EXPECT_TRUE(asker.answered);
  EXPECT_TRUE(asker.left);  // it ended by itself, not by termination

  Worker worker;
  cThread::SetProgramClosing(true);
  EXPECT_FALSE(thread.Start(ReturnsAtOnce, &worker));
  cThread::SetProgramClosing(false);
  EXPECT_FALSE(worker.left);
  ::DestroyWindow(window);
}

}  // namespace
