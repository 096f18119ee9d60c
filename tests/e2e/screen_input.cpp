// What the end-to-end driver does on the screen: dialogs of another process, pictures of
// a window and keys.
#include <cstdlib>
#include <utility>
#include <vector>

#include "tests/e2e/driver.h"
#include "tests/support/file_bytes.h"
#include "tests/support/png_writer.h"

namespace e2e {

namespace {

// Sends with SMTO_NORMAL and kSendMs, so a dialog of another process that does not answer cannot
// hold the driver; false on timeout or failure.
bool Send(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam, DWORD_PTR* result) {
  return ::SendMessageTimeoutA(wnd, message, wParam, lParam, SMTO_NORMAL, kSendMs,
                               result) != 0;
}

// The text of a window of another process (WM_GETTEXT is carried across processes).
std::string TextOf(HWND wnd) {
  DWORD_PTR length = 0;
  // A null handle or an unanswered send gives an empty string.
  if (!wnd || !Send(wnd, WM_GETTEXTLENGTH, 0, 0, &length)) return "";
  // One character more than the length, for the terminator that WM_GETTEXT writes; the size passed
  // includes it.
  std::string text(length + 1, '\0');
  DWORD_PTR copied = 0;
  if (!Send(wnd, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(&text[0]), &copied)) {
    return "";
  }
  // Keeps the characters reported as copied, or the asked length when that report does not fit the
  // buffer.
  text.resize(copied < text.size() ? copied : length);
  return text;
}

// How long a dialog may take to close after a press of its closing button before the
// button is pressed again (a second press of a dialog that is closing goes nowhere).
constexpr DWORD kPressAgainMs = 5000;

bool IsRadio(HWND item) {
  // BS_TYPEMASK isolates the button's type, so only plain and automatic radio buttons count, not
  // check boxes that share a group with them.
  LONG_PTR type = ::GetWindowLongPtrA(item, GWL_STYLE) & BS_TYPEMASK;
  return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
}

}  // namespace

// ---- Dialogs ----

HWND Dialog::Control(int id) const { return wnd_ ? ::GetDlgItem(wnd_, id) : nullptr; }

// Reads at most 255 characters; a dialog with no window gives an empty caption.
std::string Dialog::Caption() const {
  char title[256] = "";
  if (wnd_) ::GetWindowTextA(wnd_, title, sizeof title);
  return title;
}

std::string Dialog::Text(int id) const { return TextOf(Control(id)); }

// Lists each direct child in window order as its id and text, for failure messages that show what
// the dialog held instead.
std::string Dialog::Describe() const {
  std::string text = "controls:";
  for (HWND child = ::GetWindow(wnd_, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    text += " " + std::to_string(::GetDlgCtrlID(child)) + ":\"" + TextOf(child) + "\"";
  }
  return text;
}

// Posts BN_CLICKED as a click would reach the dialog, with the control's handle in lParam, and
// returns without waiting for the dialog to act on it.
testing::AssertionResult Dialog::Press(int id) const {
  HWND item = Control(id);
  if (!item) {
    return testing::AssertionFailure() << "no button " << id << " in the dialog \"" << Caption()
                                       << "\"; " << Describe();
  }
  ::PostMessageA(wnd_, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(item));
  return testing::AssertionSuccess();
}

// Sets the state first and then posts BN_CLICKED, so the dialog's handler finds the new state as
// it would after a click.
testing::AssertionResult Dialog::SetCheck(int id, bool checked) const {
  HWND item = Control(id);
  if (!item) {
    return testing::AssertionFailure() << "no check box " << id << " in the dialog \""
                                       << Caption() << "\"; " << Describe();
  }
  DWORD_PTR ignored = 0;
  // Only checking a radio button clears its group; unchecking leaves the other buttons as they
  // are.
  if (checked && IsRadio(item)) {
    // A click on a radio button clears the others of its group.
    for (HWND other = ::GetNextDlgGroupItem(wnd_, item, FALSE); other && other != item;
         other = ::GetNextDlgGroupItem(wnd_, other, FALSE)) {
      // GetNextDlgGroupItem walks the group round in a circle, so the loop ends on coming back to
      // the item, or on a null answer.
      if (IsRadio(other)) Send(other, BM_SETCHECK, BST_UNCHECKED, 0, &ignored);
    }
  }
  if (!Send(item, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0, &ignored)) {
    return testing::AssertionFailure() << "the dialog \"" << Caption() << "\" did not answer";
  }
  ::PostMessageA(wnd_, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(item));
  return testing::AssertionSuccess();
}

bool Dialog::Checked(int id) const {
  DWORD_PTR state = 0;
  HWND item = Control(id);
  // True only for BST_CHECKED; an indeterminate state, a missing control or an unanswered send all
  // give false.
  return item && Send(item, BM_GETCHECK, 0, 0, &state) && state == BST_CHECKED;
}

testing::AssertionResult Dialog::SetText(int id, const std::string& text) const {
  HWND item = Control(id);
  DWORD_PTR ignored = 0;
  // The string is carried into the other process for WM_SETTEXT; no change notification is posted
  // here, unlike Press, SetCheck and Select.
  if (!item || !Send(item, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()), &ignored)) {
    return testing::AssertionFailure() << "could not set the text of control " << id
                                       << " in the dialog \"" << Caption() << "\"; "
                                       << Describe();
  }
  return testing::AssertionSuccess();
}

testing::AssertionResult Dialog::Select(int id, int row) const {
  HWND item = Control(id);
  char name[32] = "";
  if (item) ::GetClassNameA(item, name, sizeof name);
  // The window class chooses between the combo box and list box message families; any other class
  // fails.
  const bool combo = ::lstrcmpiA(name, "ComboBox") == 0;
  if (!item || (!combo && ::lstrcmpiA(name, "ListBox") != 0)) {
    return testing::AssertionFailure() << "no list or combo box " << id << " in the dialog \""
                                       << Caption() << "\"; " << Describe();
  }
  DWORD_PTR result = 0;
  // Both messages answer the row selected or -1, so a row past the end fails; row -1 clears the
  // selection and passes, since the answer then is -1 as well.
  if (!Send(item, combo ? CB_SETCURSEL : LB_SETCURSEL, static_cast<WPARAM>(row), 0, &result) ||
      static_cast<LRESULT>(result) != row) {
    return testing::AssertionFailure() << "the list " << id << " of the dialog \"" << Caption()
                                       << "\" has no row " << row;
  }
  ::PostMessageA(wnd_, WM_COMMAND,
                 MAKEWPARAM(id, combo ? CBN_SELCHANGE : LBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(item));
  return testing::AssertionSuccess();
}

testing::AssertionResult Dialog::PressKeys(std::initializer_list<WORD> keys) const {
  testing::AssertionResult pressed = PressKeysTo(wnd_, keys);
  // The failure keeps PressKeysTo's message behind the dialog's caption.
  if (!pressed) return testing::AssertionFailure() << "the dialog \"" << Caption() << "\": "
                                                   << pressed.message();
  return pressed;
}

testing::AssertionResult Dialog::WaitForClose(DWORD timeoutMs) const {
  const DWORD start = ::GetTickCount();
  // A dialog that is hidden but still exists counts as closed; the state is polled every 10 ms.
  while (wnd_ && ::IsWindow(wnd_) && ::IsWindowVisible(wnd_)) {
    if (::GetTickCount() - start >= timeoutMs) {
      return testing::AssertionFailure() << "waited " << timeoutMs << " ms for the dialog \""
                                         << Caption() << "\" to close";
    }
    ::Sleep(10);
  }
  return testing::AssertionSuccess();
}

// Presses, gives the dialog up to kPressAgainMs to vanish, and presses again if it is still there,
// all within timeoutMs overall.
testing::AssertionResult Dialog::PressToClose(int id, DWORD timeoutMs) const {
  const DWORD start = ::GetTickCount();
  while (wnd_ && ::IsWindow(wnd_)) {
    testing::AssertionResult pressed = Press(id);
    // A press that fails while the window still exists is a real failure; if the window went away
    // meanwhile, the loop ends with success.
    if (!pressed && ::IsWindow(wnd_)) return pressed;
    // A dialog that took the press closes within moments; one that let it go by is
    // pressed again.
    const DWORD pressedAt = ::GetTickCount();
    while (::IsWindow(wnd_) && ::GetTickCount() - pressedAt < kPressAgainMs) {
      if (::GetTickCount() - start >= timeoutMs) {
        return testing::AssertionFailure() << "waited " << timeoutMs << " ms for the dialog \""
                                           << Caption() << "\" to close after button " << id;
      }
      ::Sleep(10);
    }
  }
  return testing::AssertionSuccess();
}

// ---- Pictures ----

uint32_t Picture::Pixel(int x, int y) const {
  // Points outside the picture read as black, 0.
  if (x < 0 || y < 0 || x >= width || y >= height) return 0;
  // Three bytes per pixel, row after row; in a picture 10 wide, pixel (2, 1) starts at byte (1 *
  // 10 + 2) * 3 = 36.
  const uint8_t* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
  // Packed as 0xRRGGBB, the same form that sprite keys and the colours given to ColourNear take.
  return (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
}

// Each channel on its own must lie within the tolerance; 0x102030 against 0x18202A differ by 8, 0
// and 6, so they are near at tolerance 8 and not at 7.
bool ColourNear(uint32_t a, uint32_t b, int tolerance) {
  for (int shift = 0; shift <= 16; shift += 8) {
    int ca = static_cast<int>((a >> shift) & 0xFF), cb = static_cast<int>((b >> shift) & 0xFF);
    if (std::abs(ca - cb) > tolerance) return false;
  }
  return true;
}

bool PictureIsBlack(const Picture& picture) {
  // Only every fourth pixel each way is sampled; a picture with no pixels counts as black.
  for (int y = 0; y < picture.height; y += 4) {
    for (int x = 0; x < picture.width; x += 4) {
      if (!ColourNear(picture.Pixel(x, y), 0, 8)) return false;
    }
  }
  return true;
}

double PictureDifference(const Picture& a, const Picture& b) {
  // Pictures of different sizes, or with no width, differ at every point.
  if (a.width != b.width || a.height != b.height || a.width == 0) return 1.0;
  int samples = 0;
  int different = 0;
  // Samples every fourth pixel each way; a 640 × 480 picture gives 160 × 120 = 19200 samples, so
  // 192 differing points make 0.01.
  for (int y = 0; y < a.height; y += 4) {
    for (int x = 0; x < a.width; x += 4) {
      ++samples;
      if (!ColourNear(a.Pixel(x, y), b.Pixel(x, y), 8)) ++different;
    }
  }
  return samples ? static_cast<double>(different) / samples : 0.0;
}

testing::AssertionResult CaptureClient(HWND wnd, Picture* picture) {
  RECT client = {};
  // The client area's top-left corner in screen coordinates, where the copy from the screen
  // starts.
  POINT origin = {0, 0};
  if (!wnd || !::GetClientRect(wnd, &client) || !::ClientToScreen(wnd, &origin)) {
    return testing::AssertionFailure() << "no window to capture";
  }
  // GetClientRect's origin is always 0, 0, so right and bottom are the size.
  const int width = client.right, height = client.bottom;
  if (width <= 0 || height <= 0) {
    return testing::AssertionFailure() << "the window's client area is empty";
  }
  // The screen holds what every drawing path showed, so the picture is read from there.
  HDC screen = ::GetDC(nullptr);
  HDC memory = ::CreateCompatibleDC(screen);
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  // A negative height makes the section's rows run top down, so byte offset 4 * (y * width + x)
  // holds pixel (x, y).
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP dib = ::CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  bool copied = false;
  if (dib && memory) {
    HGDIOBJ old = ::SelectObject(memory, dib);
    // CAPTUREBLT brings layered windows into the copy as well.
    copied = ::BitBlt(memory, 0, 0, width, height, screen, origin.x, origin.y,
                      SRCCOPY | CAPTUREBLT) != 0;
    ::GdiFlush();
    if (copied) {
      picture->width = width;
      picture->height = height;
      picture->rgb.assign(static_cast<size_t>(width) * height * 3, 0);
      const auto* source = static_cast<const uint8_t*>(bits);
      // The section holds blue, green, red and an unused byte per pixel; they are reordered into
      // three bytes of red, green, blue.
      for (size_t i = 0; i < static_cast<size_t>(width) * height; ++i) {
        picture->rgb[i * 3] = source[i * 4 + 2];
        picture->rgb[i * 3 + 1] = source[i * 4 + 1];
        picture->rgb[i * 3 + 2] = source[i * 4];
      }
    }
    ::SelectObject(memory, old);
  }
  // The section and memory context are freed on every path, including a failed copy.
  if (dib) ::DeleteObject(dib);
  if (memory) ::DeleteDC(memory);
  ::ReleaseDC(nullptr, screen);
  if (!copied) return testing::AssertionFailure() << "could not read the screen";
  return testing::AssertionSuccess();
}

testing::AssertionResult CaptureScreen(Picture* picture) {
  HWND desktop = ::GetDesktopWindow();
  // The desktop window's client area is the primary screen, so the same capture serves for the
  // whole screen.
  return CaptureClient(desktop, picture);
}

testing::AssertionResult Screenshot(HWND wnd, const std::string& path, Picture* picture) {
  // What a program drew reaches the screen a moment later: pictures are taken until two
  // in a row agree, for half a second at most (an animated screen gives the last one).
  Picture shot;
  // At most 16 captures 30 ms apart, about half a second; the loop stops at the first capture that
  // equals the one before it.
  for (int tries = 0; tries < 16; ++tries) {
    Picture next;
    testing::AssertionResult captured = CaptureClient(wnd, &next);
    if (!captured) return captured;
    bool settled = tries > 0 && next.rgb == shot.rgb;
    shot = std::move(next);
    if (settled) break;
    ::Sleep(30);
  }
  // An empty path only captures and saves no file.
  if (!path.empty() && !SavePng(path, shot)) {
    return testing::AssertionFailure() << "could not save " << path;
  }
  if (picture) *picture = std::move(shot);
  return testing::AssertionSuccess();
}

testing::AssertionResult ReadBitmap(const std::string& path, int left, int top, int width,
                                    int height, Picture* picture) {
  // LR_CREATEDIBSECTION keeps the file's own pixel format so that GetDIBits can convert it to 32
  // bits below.
  HBITMAP bitmap = static_cast<HBITMAP>(::LoadImageA(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0,
                                                     LR_LOADFROMFILE | LR_CREATEDIBSECTION));
  if (!bitmap) return testing::AssertionFailure() << "cannot read the bitmap " << path;
  BITMAP shape = {};
  ::GetObjectA(bitmap, sizeof shape, &shape);
  // The part asked for must lie wholly inside the bitmap, or nothing is read.
  if (left < 0 || top < 0 || width <= 0 || height <= 0 || left + width > shape.bmWidth ||
      top + height > shape.bmHeight) {
    ::DeleteObject(bitmap);
    return testing::AssertionFailure() << path << " (" << shape.bmWidth << " x " << shape.bmHeight
                                       << ") has no part " << width << " x " << height << " at "
                                       << left << "," << top;
  }
  // The whole bitmap as 32-bit pixels from the top row down, then the part of it.
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = shape.bmWidth;
  info.bmiHeader.biHeight = -shape.bmHeight;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  // At 32 bits per pixel a row needs no padding, so the buffer is exactly width × height × 4
  // bytes.
  std::vector<uint8_t> bits(static_cast<size_t>(shape.bmWidth) * shape.bmHeight * 4);
  HDC screen = ::GetDC(nullptr);
  // GetDIBits answers the number of rows copied; anything short of the full height counts as a
  // failure.
  const int rows = ::GetDIBits(screen, bitmap, 0, static_cast<UINT>(shape.bmHeight), bits.data(),
                               &info, DIB_RGB_COLORS);
  ::ReleaseDC(nullptr, screen);
  ::DeleteObject(bitmap);
  if (rows != shape.bmHeight) {
    return testing::AssertionFailure() << "cannot read the pixels of " << path;
  }
  picture->width = width;
  picture->height = height;
  picture->rgb.assign(static_cast<size_t>(width) * height * 3, 0);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Offsets count from the top row because of the negative height given in info.
      const uint8_t* from = &bits[(static_cast<size_t>(top + y) * shape.bmWidth + left + x) * 4];
      uint8_t* to = &picture->rgb[(static_cast<size_t>(y) * width + x) * 3];
      to[0] = from[2];
      to[1] = from[1];
      to[2] = from[0];
    }
  }
  return testing::AssertionSuccess();
}

bool ShowsSprite(const Picture& picture, const Sprite& sprite, int x, int y) {
  // Pixels in the sprite's key colour are transparent and are never compared.
  const Picture& part = sprite.picture;
  if (x < 0 || y < 0 || x + part.width > picture.width || y + part.height > picture.height) {
    return false;
  }
  // A few pixels may differ (a blend at an edge); a fade's darker colours differ nearly
  // everywhere.
  int drawn = 0;
  int missed = 0;
  // Up to one in 32 of the sprite's area may miss; a 32 × 32 sprite allows 32 mismatched pixels
  // and fails on the 33rd.
  const int allowed = part.width * part.height / 32;
  for (int dy = 0; dy < part.height; ++dy) {
    for (int dx = 0; dx < part.width; ++dx) {
      const uint32_t colour = part.Pixel(dx, dy);
      if (colour == sprite.key) continue;
      ++drawn;
      // The count rises only for mismatched pixels, and the check stops as soon as the allowance
      // is exceeded.
      if (!ColourNear(picture.Pixel(x + dx, y + dy), colour, 8) && ++missed > allowed) {
        return false;
      }
    }
  }
  // A sprite made only of its key colour never counts as shown.
  return drawn > 0;
}

bool SavePng(const std::string& path, const Picture& picture) {
  // The picture's RGB rows are encoded as PNG and written whole; false when the write fails.
  return WriteFileBytes(path, EncodePng(picture.width, picture.height, picture.rgb));
}

// ---- Keys ----

namespace {

// How long a window stays the foreground window before keys are sent to it.
constexpr DWORD kFocusSettleMs = 200;

}  // namespace

// SetForegroundWindow may be refused, so it is asked again every 10 ms until the window is in
// front or timeoutMs has passed.
testing::AssertionResult MakeForeground(HWND wnd, DWORD timeoutMs) {
  const DWORD start = ::GetTickCount();
  for (;;) {
    HWND front = ::GetForegroundWindow();
    if (front == wnd) {
      // The focus change that made it the foreground window (now or a moment ago) must
      // have passed before a key goes to it.
      ::Sleep(kFocusSettleMs);
      return testing::AssertionSuccess();
    }
    // A window that is gone fails at once rather than waiting for the timeout.
    if (!::IsWindow(wnd)) return testing::AssertionFailure() << "the window is gone";
    ::SetForegroundWindow(wnd);
    if (::GetTickCount() - start >= timeoutMs) {
      char title[128] = "";
      ::GetWindowTextA(front, title, sizeof title);
      return testing::AssertionFailure() << "the foreground window stayed \"" << title << "\"";
    }
    ::Sleep(10);
  }
}

// The scan code comes from MapVirtualKeyA alongside the virtual key.
bool SendKey(WORD vk, bool down) {
  INPUT input = {};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = vk;
  input.ki.wScan = static_cast<WORD>(::MapVirtualKeyA(vk, MAPVK_VK_TO_VSC));
  // Arrows and the navigation block are flagged extended, which tells them apart from the keypad
  // keys that share their scan codes.
  switch (vk) {
    case VK_LEFT: case VK_RIGHT: case VK_UP: case VK_DOWN: case VK_INSERT: case VK_DELETE:
    case VK_HOME: case VK_END: case VK_PRIOR: case VK_NEXT:
      input.ki.dwFlags = KEYEVENTF_EXTENDEDKEY;
      break;
    default:
      break;
  }
  if (!down) input.ki.dwFlags |= KEYEVENTF_KEYUP;
  return ::SendInput(1, &input, sizeof input) == 1;
}

// Returns at once, pressing nothing, if the effect is already there; the key goes down, done is
// polled every 5 ms, and the key comes up again even when the wait ran out.
testing::AssertionResult HoldKeyUntil(WORD vk, const std::function<bool()>& done,
                                      DWORD timeoutMs) {
  if (done()) return testing::AssertionSuccess();
  if (!SendKey(vk, true)) {
    return testing::AssertionFailure() << "the system refused the key " << vk;
  }
  const DWORD start = ::GetTickCount();
  bool seen = done();
  while (!seen && ::GetTickCount() - start < timeoutMs) {
    ::Sleep(5);
    seen = done();
  }
  if (!SendKey(vk, false)) {
    return testing::AssertionFailure() << "the system refused the release of key " << vk;
  }
  if (!seen) {
    return testing::AssertionFailure() << "the key " << vk << " was held " << timeoutMs
                                       << " ms without its effect";
  }
  return testing::AssertionSuccess();
}

// Sleeps after the release as well, so a following press arrives as a separate stroke.
testing::AssertionResult PressKey(WORD vk, DWORD holdMs) {
  if (!SendKey(vk, true)) {
    return testing::AssertionFailure() << "the system refused the key " << vk;
  }
  ::Sleep(holdMs);
  if (!SendKey(vk, false)) {
    return testing::AssertionFailure() << "the system refused the release of key " << vk;
  }
  ::Sleep(holdMs);
  return testing::AssertionSuccess();
}

namespace {

// MakeForeground before keys, with a failure that says what the keys waited for.
testing::AssertionResult FrontForKeys(HWND wnd) {
  testing::AssertionResult front = MakeForeground(wnd);
  if (!front) {
    return testing::AssertionFailure() << "the window did not become the foreground window: "
                                       << front.message();
  }
  return front;
}

}  // namespace

// Keys go one at a time after the window is in front; the first refused key stops the rest, and
// the keys already pressed stay sent.
testing::AssertionResult PressKeysTo(HWND wnd, std::initializer_list<WORD> keys) {
  testing::AssertionResult front = FrontForKeys(wnd);
  if (!front) return front;
  for (WORD key : keys) {
    testing::AssertionResult pressed = PressKey(key);
    if (!pressed) return pressed;
  }
  return testing::AssertionSuccess();
}

// Keys go down in the order given, each after a pause of half kKeyHoldMs, are held together, and
// come up in reverse order.
testing::AssertionResult PressChord(HWND wnd, std::initializer_list<WORD> keys) {
  testing::AssertionResult front = FrontForKeys(wnd);
  if (!front) return front;
  std::vector<WORD> down;
  bool refused = false;
  for (WORD key : keys) {
    // On a refusal no later key goes down; only the keys already down are released.
    if (!SendKey(key, true)) {
      refused = true;
      break;
    }
    down.push_back(key);
    ::Sleep(kKeyHoldMs / 2);
  }
  ::Sleep(kKeyHoldMs);
  // Every key that went down comes up again, whatever happened.
  for (auto key = down.rbegin(); key != down.rend(); ++key) {
    // A refused release still lets the remaining keys come up, and the chord is reported as
    // failed.
    if (!SendKey(*key, false)) refused = true;
    ::Sleep(kKeyHoldMs / 2);
  }
  ::Sleep(kKeyHoldMs);
  if (refused) return testing::AssertionFailure() << "the system refused a key of the chord";
  return testing::AssertionSuccess();
}

}  // namespace e2e
