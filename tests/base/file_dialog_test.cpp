// The open and save dialogs, driven by a helper thread that types into them under Xvfb.
#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "base/display_link.h"
#include "base/file_dialog.h"
#include "base/paths.h"
#include "tests/support/test_support.h"

namespace {

const char kFilter[] = "Text ( *.txt )\0*.txt\0All ( *.* )\0*.*\0";

// Finds the file dialog with the given title, types a name into its file-name box and
// presses OK (or Cancel with a null name). A dialog still open a second later (the
// name was refused) is closed with Cancel, and `stuck` is set.
class Driver {
 public:
  // Starts the helper thread at once, so the dialog call that follows on the test thread blocks
  // while the helper works; the destructor joins, which is why each test ends a scope around the
  // call before checking Found, Stuck or the result.
  Driver(const char* title, const char* name) : title_(title), name_(name ? name : "") {
    cancel_ = name == nullptr;
    thread_ = std::thread([this] { Run(); });
  }
  ~Driver() { thread_.join(); }
  bool Stuck() const { return stuck_; }
  bool Found() const { return found_; }

 private:
  // Looks up a top-level window of the standard dialog class by its exact title, which is why each
  // test gives its dialog a title of its own.
  HWND Find() const { return ::FindWindowA("#32770", title_.c_str()); }

  void Run() {
    HWND dialog = nullptr;
    // Polls every 10 ms, up to about 10 s, because the dialog appears only after the test thread
    // has entered the dialog call.
    for (int i = 0; i < 1000 && !dialog; ++i) {
      dialog = Find();
      if (!dialog) ::Sleep(10);
    }
    // If no dialog ever shows, found_ stays false and the test's Found check fails rather than
    // hanging here.
    if (!dialog) return;
    found_ = true;
    ::Sleep(100);
    if (cancel_) {
      ::PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
      return;
    }
    // The second id is tried when the first control is absent; with no box at all the text is
    // simply not set.
    HWND box = ::GetDlgItem(dialog, 0x47C);  // the explorer dialog's file-name box
    if (!box) box = ::GetDlgItem(dialog, 0x480);
    // An empty name leaves the box as the dialog filled it, so with keep-name the name proposed in
    // the buffer is the one accepted.
    if (!name_.empty()) ::SendMessageA(box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(name_.c_str()));
    ::PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    // Allows about 1 s (100 times 10 ms) for the dialog to close after OK; a dialog still open
    // means it refused the name.
    for (int i = 0; i < 100; ++i) {
      if (!::IsWindow(dialog)) return;
      ::Sleep(10);
    }
    stuck_ = true;
    // An enabled popup owned by the dialog, such as a prompt about the name, keeps the dialog
    // disabled, so it is answered with OK first and given time to close before Cancel is posted.
    if (HWND box2 = ::GetWindow(dialog, GW_ENABLEDPOPUP)) {
      ::PostMessageA(box2, WM_COMMAND, IDOK, 0);
      ::Sleep(200);
    }
    ::PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
  }

  std::string title_;
  std::string name_;
  bool cancel_ = false;
  // Written on the helper thread and read on the test thread, hence atomic.
  std::atomic<bool> found_{false};
  std::atomic<bool> stuck_{false};
  std::thread thread_;
};

// Creates an empty file; an ASSERT failure here returns only from this helper, not from the
// calling test.
void Touch(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  std::fclose(file);
}

// Paths are compared without case because the dialog may hand back a path whose case differs from
// the one built here; the unsigned char cast keeps tolower defined for bytes above 127.
std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(::tolower(static_cast<unsigned char>(c)));
  return text;
}

class FileDialogTest : public ::testing::Test {
 protected:
  std::string Path(const std::string& name) const { return folder_ + "\\" + name; }
  // dir_ must stay declared before folder_, because folder_ is initialised from dir_.Path() in
  // declaration order.
  TempDir dir_{"filedialog"};
  std::string folder_ = dir_.Path();
};

TEST_F(FileDialogTest, SaveAcceptsANewName) {
  // Starts with stale text; with keep-name 0 the result must be the typed name, not this text.
  char buffer[kPathBuffer] = "left over";
  bool chosen;
  {
    Driver driver("KorvaneSave", "new.txt");
    chosen = SaveFileDialog(nullptr, buffer, folder_.c_str(), "KorvaneSave", kFilter, "txt", 0);
    EXPECT_TRUE(driver.Found());
    EXPECT_FALSE(driver.Stuck()) << "the save dialog refused a name that does not exist yet";
  }
  EXPECT_TRUE(chosen);
  EXPECT_EQ(Lower(buffer), Lower(Path("new.txt")));

  // With keep-name the buffer proposes the name.
  std::snprintf(buffer, sizeof buffer, "%s", "proposed.txt");
  {
    Driver driver("KorvaneSave", "");
    chosen = SaveFileDialog(nullptr, buffer, folder_.c_str(), "KorvaneSave", kFilter, "txt", 1);
  }
  EXPECT_TRUE(chosen);
  EXPECT_EQ(Lower(buffer), Lower(Path("proposed.txt")));

  // Cancelled: false, and the buffer was cleared.
  {
    Driver driver("KorvaneSave", nullptr);
    chosen = SaveFileDialog(nullptr, buffer, folder_.c_str(), "KorvaneSave", kFilter, "txt", 0);
  }
  EXPECT_FALSE(chosen);
  EXPECT_EQ(buffer[0], '\0');
}

TEST_F(FileDialogTest, OpenOneOrSeveralFiles) {
  // The open dialog chooses among files that exist, so the three are created before it runs.
  for (const char* name : {"a.txt", "b.txt", "c.txt"}) Touch(Path(name));
  char buffer[2048];
  std::vector<std::string> list;
  bool chosen;
  {
    Driver driver("KorvaneOpen", "b.txt");
    chosen = OpenFileDialog(nullptr, buffer, sizeof buffer, folder_.c_str(), "KorvaneOpen",
                            kFilter, "txt", 0, nullptr);
  }
  EXPECT_TRUE(chosen);
  EXPECT_EQ(Lower(buffer), Lower(Path("b.txt")));

  {
    Driver driver("KorvaneOpen", "c.txt");
    // With the multi-select flag and a list, a single pick still comes back as one list entry.
    chosen = OpenFileDialog(nullptr, buffer, sizeof buffer, folder_.c_str(), "KorvaneOpen",
                            kFilter, "txt", 1, &list);
  }
  EXPECT_TRUE(chosen);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(Lower(list[0]), Lower(Path("c.txt")));

  list.clear();
  {
    // Several quoted names in the box select several files; the list must come back in the order
    // a, b, c.
    Driver driver("KorvaneOpen", "\"a.txt\" \"b.txt\" \"c.txt\"");
    chosen = OpenFileDialog(nullptr, buffer, sizeof buffer, folder_.c_str(), "KorvaneOpen",
                            kFilter, "txt", 1, &list);
  }
  EXPECT_TRUE(chosen);
  ASSERT_EQ(list.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    std::string name = std::string(1, static_cast<char>('a' + i)) + ".txt";
    EXPECT_EQ(Lower(list[i]), Lower(Path(name)));
  }

  // Cancelled: false, and the whole buffer was cleared.
  std::memset(buffer, 'x', sizeof buffer);
  {
    Driver driver("KorvaneOpen", nullptr);
    chosen = OpenFileDialog(nullptr, buffer, sizeof buffer, folder_.c_str(), "KorvaneOpen",
                            kFilter, "txt", 0, nullptr);
  }
  EXPECT_FALSE(chosen);
  EXPECT_EQ(std::string(buffer, sizeof buffer), std::string(sizeof buffer, '\0'));
}

std::vector<int> g_paletteCalls;
// Reports an initialised, full-screen, 8 bpp display without Direct3D, the case in which the
// dialogs are expected to change palette entry zero.
void PalettedState(DisplayState* state) {
  state->initialised = 1;
  state->windowed = 0;
  state->bpp = 8;
  state->direct3d = 0;
}
void RecordPalette(int open) { g_paletteCalls.push_back(open); }

TEST_F(FileDialogTest, EightBitDisplayBlanksPaletteEntryZeroWhileOpen) {
  DisplayLink link;
  link.state = &PalettedState;
  link.setDialogPalette = &RecordPalette;
  SetDisplayLink(&link);
  Touch(Path("a.txt"));
  char buffer[kPathBuffer];
  bool chosen;
  {
    Driver driver("KorvaneOpen8", "a.txt");
    chosen = OpenFileDialog(nullptr, buffer, sizeof buffer, folder_.c_str(), "KorvaneOpen8",
                            kFilter, "txt", 0, nullptr);
  }
  EXPECT_TRUE(chosen);
  {
    Driver driver("KorvaneSave8", nullptr);
    chosen = SaveFileDialog(nullptr, buffer, folder_.c_str(), "KorvaneSave8", kFilter, "txt", 0);
  }
  EXPECT_FALSE(chosen);
  // Blanked while open and restored afterwards, whatever the outcome.
  EXPECT_EQ(g_paletteCalls, std::vector<int>({1, 0, 1, 0}));
  // Takes the fake link away so that later tests see no display; EXPECT failures above do not skip
  // this line.
  SetDisplayLink(nullptr);
}

}  // namespace
