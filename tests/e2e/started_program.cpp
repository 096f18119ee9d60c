// The programs that a started program starts in its turn (the game of the editor's test
// play): found by their parent process, given to a run of their own, ended with the
// program that started them.
#include "tests/e2e/driver.h"

#include <tlhelp32.h>

namespace e2e {

namespace {

// The running processes that `parent` started from a program file named `program`.
std::vector<DWORD> ProcessesStartedBy(DWORD parent, const std::string& program) {
  std::vector<DWORD> found;
  if (!parent) return found;
  HANDLE snapshot = ::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return found;
  const size_t slash = program.find_last_of("\\/");
  const std::string name = slash == std::string::npos ? program : program.substr(slash + 1);
  PROCESSENTRY32 entry = {};
  entry.dwSize = sizeof entry;
  for (BOOL more = ::Process32First(snapshot, &entry); more;
       more = ::Process32Next(snapshot, &entry)) {
    if (entry.th32ParentProcessID == parent && ::lstrcmpiA(entry.szExeFile, name.c_str()) == 0) {
      found.push_back(entry.th32ProcessID);
    }
  }
  ::CloseHandle(snapshot);
  return found;
}

// A handle to a process that still runs, or null.
HANDLE OpenRunning(DWORD processId) {
  HANDLE process = ::OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE | PROCESS_QUERY_LIMITED_INFORMATION,
                                 FALSE, processId);
  if (process && ::WaitForSingleObject(process, 0) != WAIT_TIMEOUT) {
    ::CloseHandle(process);
    return nullptr;
  }
  return process;
}

}  // namespace

RunOptions GameRun::StartedProgramOptions(const std::string& report) const {
  RunOptions options = options_;
  options.program = options_.startedProgram;
  options.report = report;
  options.startedProgram.clear();
  options.data = DataFolder::AsIs;
  return options;
}

testing::AssertionResult GameRun::WaitForStartedProgram(GameRun* child, DWORD timeoutMs) {
  if (!process_) return testing::AssertionFailure() << "no program was started";
  if (child->Running()) {
    return testing::AssertionFailure() << "the run of " << child->options_.program
                                       << " still holds a running program";
  }
  const DWORD start = ::GetTickCount();
  for (;;) {
    // What a program started before it ended is still found in the pass after its end.
    const bool ended = !Running();
    for (DWORD id : ProcessesStartedBy(processId_, child->options_.program)) {
      if (id == child->processId_) continue;  // the one it held before
      HANDLE process = OpenRunning(id);
      if (!process) continue;
      child->KeepReport();
      if (child->process_) ::CloseHandle(child->process_);
      child->process_ = process;
      child->processId_ = id;
      child->window_ = nullptr;
      child->reportKept_ = false;
      child->startedBy_ = this;
      return testing::AssertionSuccess();
    }
    if (ended || ::GetTickCount() - start >= timeoutMs) {
      return TimedOut("a process of " + child->options_.program + " that the program started",
                      timeoutMs);
    }
    ::Sleep(10);
  }
}

void GameRun::EndStartedPrograms() {
  if (options_.startedProgram.empty()) return;
  for (DWORD id : ProcessesStartedBy(processId_, options_.startedProgram)) {
    if (HANDLE process = OpenRunning(id)) {
      ::TerminateProcess(process, kEndedByDriver);
      ::WaitForSingleObject(process, kWaitMs);
      ::CloseHandle(process);
    }
  }
}

}  // namespace e2e
