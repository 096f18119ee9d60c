/*
 * Expands #-escapes in message text into variable values, places modal entries (messages,
 * graphics, marks and waits) on the 640 x 480 screen and draws them each frame through a canvas
 * that can be replaced. cModalItem::Init copies the parameters, measures the text with a 2-dot
 * border, then creates and renders a surface. DrawMessage counts down timed entries, re-expands
 * auto-updating text, computes the position with ModalPosition, optionally clamps it with
 * KeepModalOnScreen, and draws the entry; a return of 1 means the entry is finished. MessageCanvas
 * returns the canvas installed by SetMessageCanvas, or the platform default when none is
 * installed.
 */
#include "game/flow/message_window.h"

#include <cmath>
#include <cstring>

#include "base/sjis.h"
#include "game/play/chara.h"
#include "game/play/game_scene.h"
#include "game/play/play_field.h"
#include "game/play/play_globals.h"
#include "game/play/seams.h"

// ---------------------------------------------------------------------------------------
// Escapes

std::string FormatEscapeValue(int64_t value, int width, int plus, int zeroFill) {
  // The magnitude is negated in unsigned arithmetic, so INT64_MIN is handled too. Value 7 at width
  // 3 is first "007"; without zero fill the leading zeros become spaces, giving "  7", and the
  // plus flag then gives "+  7". The last digit is never blanked, so 0 stays "  0". A width
  // shorter than the digits changes nothing.
  const uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  std::string digits = std::to_string(magnitude);
  if (width > static_cast<int>(digits.size())) {
    digits.insert(0, static_cast<size_t>(width) - digits.size(), '0');
  }
  if (!zeroFill) {
    for (size_t i = 0; i + 1 < digits.size() && digits[i] == '0'; ++i) digits[i] = ' ';
  }
  if (value < 0) {
    digits.insert(0, 1, '-');
  } else if (plus) {
    digits.insert(0, 1, '+');
  }
  return digits;
}

namespace {

// The largest variable number an escape names; digits beyond it saturate.
constexpr int32_t kEscapeNumberCap = 1000000;

// The value of a variable named by an escape: element n of the vector (an index past its
// end goes through the checked vector: the error line and element 0).
int32_t EscapeVariable(const cVector<int32_t>* vars, int32_t n) {
  // A missing vector reads as 0.
  if (vars == nullptr) return 0;
  return (*vars)[n];
}

}  // namespace

std::string ExpandTextVariables(const std::string& text, const cVector<int32_t>* common,
                                const cVector<int32_t>* stage) {
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    // A Shift JIS double-byte pair is copied whole, so its second byte is never read as '#', a
    // letter or a digit.
    if (i + 1 < text.size() && IsSjisPair(text.c_str() + i)) {
      out.append(text, i, 2);
      i += 2;
      continue;
    }
    if (text[i] != '#') {
      out.push_back(text[i++]);
      continue;
    }
    // Read the escape.
    size_t j = i + 1;
    int common_ = 0, stage_ = 0, plus = 0, zero = 0, underscore = 0;
    int32_t number = 0;
    int width = 0;
    // The letters C, S, P, Z and _ may appear in any order and any case. Digits before '_' build
    // the variable number, capped at 1000000 so that multiplying by 10 cannot overflow. Each digit
    // after '_' overwrites the width, so "_12" gives width 2.
    for (; j < text.size(); ++j) {
      const char c = text[j];
      if (c == 'C' || c == 'c') {
        common_ = 1;
      } else if (c == 'S' || c == 's') {
        stage_ = 1;
      } else if (c == '_') {
        underscore = 1;
      } else if (c == 'P' || c == 'p') {
        plus = 1;
      } else if (c == 'Z' || c == 'z') {
        zero = 1;
      } else if (c >= '0' && c <= '9') {
        if (underscore) {
          width = c - '0';
        } else {
          number = number * 10 + (c - '0');
          if (number > kEscapeNumberCap) number = kEscapeNumberCap;
        }
      } else {
        break;
      }
    }
    // A '.' ends the escape and is consumed with it. For example "#S3_4P." prints stage variable 3
    // with width 4 and a plus sign.
    if (j < text.size() && text[j] == '.') ++j;
    // C takes precedence when both C and S are given. A number outside 1 to 255, such as "#C0.",
    // is copied exactly as written, including its '.'.
    const bool inRange = number >= 1 && number <= 255;
    if (common_ && inRange) {
      out += FormatEscapeValue(EscapeVariable(common, number), width, plus, zero);
    } else if (stage_ && inRange) {
      out += FormatEscapeValue(EscapeVariable(stage, number), width, plus, zero);
    } else {
      out.append(text, i, j - i);
    }
    i = j;
  }
  return out;
}

// ---------------------------------------------------------------------------------------
// Placement

bool ModalPosition(int code, int w, int h, int blockX, int blockY, int offsetX, int offsetY,
                   const cImageRect& image, double scrollX, double scrollY, int32_t& x,
                   int32_t& y) {
  // Codes 1 to 3 and 4 to 6 share their formulas; the caller's image rectangle decides which
  // character is used. For code 1, an image at x 100 with width 32 and a 50-wide message gives x =
  // 100 + 16 - 25 = 91, and the message ends just above the image. Code 8 counts blocks on the
  // stage past the margin cells, then subtracts the scroll truncated to integers. Unknown codes
  // return false.
  switch (code) {
    case 0:
      x = offsetX - w / 2 + 320;
      y = offsetY - h / 2 + 240;
      return true;
    case 1:
    case 4:
      x = image.x + (image.w >> 1) + offsetX - (w >> 1);
      y = image.y - h + offsetY;
      return true;
    case 2:
    case 5:
      x = image.x + (image.w >> 1) + offsetX - (w >> 1);
      y = image.y + image.h + 1 + offsetY;
      return true;
    case 3:
    case 6:
      x = image.x + (image.w >> 1) + offsetX - (w >> 1);
      y = image.y + (image.h >> 1) + offsetY - (h >> 1);
      return true;
    case 7:
      x = offsetX + blockX * 32;
      y = offsetY + blockY * 32;
      return true;
    case 8:
      x = (blockX + cBlockMap::kMarginCells) * 32 + offsetX - static_cast<int32_t>(scrollX);
      y = (blockY + cBlockMap::kMarginCells) * 32 + offsetY - static_cast<int32_t>(scrollY);
      return true;
    default:
      return false;
  }
}

// A 100-wide entry at x 550 reaches 650, which is at or past 639, so it moves to 540. The top
// limit is 20 rather than 0, and the bottom is clamped to 480.
void KeepModalOnScreen(int32_t& x, int32_t& y, int w, int h) {
  if (x < 0) {
    x = 0;
  } else if (x + w >= 639) {
    x = 640 - w;
  }
  if (y < 20) {
    y = 20;
  } else if (y + h >= 479) {
    y = 480 - h;
  }
}

// ---------------------------------------------------------------------------------------
// The canvas

DDSURFACEDATA* cQuietMessageCanvas::CreateSurface(int, int) {
  // The address of a static token is returned, so the result is never null and creating a surface
  // never requests the game to close; every entry receives the same pointer.
  static int32_t token = 0;
  return reinterpret_cast<DDSURFACEDATA*>(&token);
}

namespace {

// When this is null, MessageCanvas uses the platform default.
cMessageCanvas* g_pMessageCanvas = nullptr;

// On Windows the draw layer's canvas is used; elsewhere a single static quiet canvas.
cMessageCanvas& DefaultMessageCanvas() {
#ifdef _WIN32
  return DrawLayerMessageCanvas();
#else
  static cQuietMessageCanvas quiet;
  return quiet;
#endif
}

const cVector<int32_t>* CommonVars() { return PlayField().blockSubject.pCommonVars; }
const cVector<int32_t>* StageVars() { return PlayField().blockSubject.pStageVars; }

// The screen rectangle of a live character's image.
cImageRect ImageRectOf(const cChara& chara) {
  const cPlayField& field = PlayField();
  cImageRect r;
  // Stage coordinates minus the scroll, truncated, then minus the graphic box's first two values;
  // the box's last two values give the width and height.
  r.x = static_cast<int32_t>(chara.m_dX - field.X().m_dPos) - chara.m_anGraphicBox[0];
  r.y = static_cast<int32_t>(chara.m_dY - field.Y().m_dPos) - chara.m_anGraphicBox[1];
  r.w = chara.m_anGraphicBox[2];
  r.h = chara.m_anGraphicBox[3];
  return r;
}

}  // namespace

cMessageCanvas& MessageCanvas() {
  return g_pMessageCanvas != nullptr ? *g_pMessageCanvas : DefaultMessageCanvas();
}

// Returns the previous canvas so the caller can put it back; passing null brings back the default.
cMessageCanvas* SetMessageCanvas(cMessageCanvas* canvas) {
  cMessageCanvas* previous = g_pMessageCanvas;
  g_pMessageCanvas = canvas;
  return previous;
}

// ---------------------------------------------------------------------------------------
// The entry

void cModalItem::Init(const Params& params, int reuseSurface) {
  m_nKind = params.nKind;
  // The raw text is kept so that auto-updating messages can be expanded again later.
  m_strRawText = params.pText != nullptr ? params.pText : "";
  m_strText = params.bExpand ? ExpandTextVariables(m_strRawText, CommonVars(), StageVars())
                           : m_strRawText;
  m_nGraphicKind = params.nGraphicKind;
  m_nGraphicNo = params.nGraphicNo;
  m_nGraphicAnim = params.nGraphicAnim;
  m_bExpand = params.bExpand;
  m_bAutoUpdate = params.bAutoUpdate;
  m_nUpdateInterval = params.nUpdateInterval;
  m_bWindow = params.bWindow;
  m_nPosition = params.nPosition;
  m_nX = params.nX;
  m_nY = params.nY;
  m_nOffsetX = params.nOffsetX;
  m_nOffsetY = params.nOffsetY;
  m_bKeepOnScreen = params.bKeepOnScreen;
  m_nDisplayMode = params.nDisplayMode;
  m_bFollowScreen = params.bFollowScreen;
  // Resetting the stored position makes the first draw capture a new fixed place.
  m_bPositionStored = m_nStoredX = m_nStoredY = 0;
  m_bHasId = params.bHasId;
  m_nId = params.nId;
  m_nChara = params.nChara;
  m_nFramesLeft = params.nFrames;
  m_bCountWhilePaused = params.bCountWhilePaused;
  // The opening animation runs only for the key-wait mode and only when the message is not chained
  // to an earlier one.
  m_bOpening = (params.nDisplayMode == 0 && params.bChained == 0) ? 1 : 0;
  m_dOpening = 0;
  // A non-zero reuseSurface keeps m_pSurface and renders into it at the new size, so the caller
  // must know the surface already has that size. Other kinds are fixed at 16 x 16 and have no
  // surface.
  if (m_nKind == kMessage) {
    MessageCanvas().MeasureText(m_strText, m_nWidth, m_nHeight);
    m_nWidth += 2;
    m_nHeight += 2;
    if (!reuseSurface) CreateSurface();
    RenderText();
  } else {
    m_nWidth = m_nHeight = 16;
    m_pSurface = nullptr;
    m_pSurfaceFile = nullptr;
  }
}

void cModalItem::CreateSurface() {
  // A surface that cannot be made closes the game; the entry keeps none and draws
  // nothing meanwhile.
  m_pSurface = MessageCanvas().CreateSurface(m_nWidth, m_nHeight);
  m_pSurfaceFile = nullptr;
  if (m_pSurface == nullptr) RequestGameClose();
}

void cModalItem::RenderText() {
  if (m_pSurface == nullptr) return;
  MessageCanvas().RenderText(m_pSurface, m_strText, m_bWindow, m_nWidth, m_nHeight);
}

// Both pointers are cleared even when there was no surface, so a second call does nothing further.
void cModalItem::ReleaseSurface() {
  if (m_pSurface != nullptr) MessageCanvas().ReleaseSurface(m_pSurface);
  m_pSurface = nullptr;
  m_pSurfaceFile = nullptr;
}

int cModalItem::DrawMessage(DDSURFACEDATA* target, int paused) {
  cMessageCanvas& canvas = MessageCanvas();
  auto finished = [this]() {
    if (m_nKind == kMessage) ReleaseSurface();
    return 1;
  };
  // Only mode 2 counts down, and while paused it counts only when m_bCountWhilePaused is set. With
  // 30 frames the value reaches 0 after 30 counted calls and the entry finishes on the 31st call.
  // Wait entries draw nothing and end only through this count.
  if (m_nDisplayMode == 2 && (m_bCountWhilePaused || paused == 0)) {
    if (--m_nFramesLeft < 0) return finished();
  }
  if (m_nKind == kWait) return 0;

  // Text is expanded again on frames where the scene's frame counter is a multiple of the
  // interval, for example every 30th frame. The surface is redrawn only when the text changed, and
  // it is recreated only when the measured size changed.
  if (m_nKind == kMessage && m_bExpand && m_bAutoUpdate && m_nUpdateInterval != 0) {
    const cGameScene* scene = CurrentGameScene();
    const int32_t frame = scene != nullptr ? scene->m_nFrameCounter : 0;
    if (frame % m_nUpdateInterval == 0) {
      std::string text = ExpandTextVariables(m_strRawText, CommonVars(), StageVars());
      if (text != m_strText) {
        m_strText.swap(text);
        int32_t w = 0, h = 0;
        canvas.MeasureText(m_strText, w, h);
        w += 2;
        h += 2;
        if (w != m_nWidth || h != m_nHeight) {
          ReleaseSurface();
          m_nWidth = w;
          m_nHeight = h;
          CreateSurface();
        }
        RenderText();
      }
    }
  }

  // Position.
  cImageRect image;
  // Positions 1 to 6 need their character to be alive. When it has gone, a message finishes and
  // any other kind skips drawing for this frame.
  if (m_nPosition >= 1 && m_nPosition <= 6) {
    const cChara* chara = FindLiveChara(m_nChara);
    if (chara == nullptr) {
      // A message whose character has gone is finished; a pop-up is not drawn.
      if (m_nKind == kMessage) return finished();
      return 0;
    }
    image = ImageRectOf(*chara);
  }
  const cPlayField& field = PlayField();
  const double scrollX = field.X().m_dPos, scrollY = field.Y().m_dPos;
  int32_t x = 0, y = 0;
  if (!ModalPosition(m_nPosition, m_nWidth, m_nHeight, m_nX, m_nY, m_nOffsetX, m_nOffsetY,
                     image, scrollX, scrollY, x, y)) {
    return 0;  // no place to draw it
  }
  // Screen positions 0 and 7 without follow-screen store their stage position on the first draw
  // and convert it back each frame. For example, x 100 at scroll 50 is stored as 150 and drawn at
  // 70 once the scroll reaches 80. Character positions with follow-screen instead keep their first
  // screen position.
  if (m_nPosition == 0 || m_nPosition == 7) {
    if (!m_bFollowScreen) {
      // It stays at its place on the stage.
      if (!m_bPositionStored) {
        m_nStoredX = x + static_cast<int32_t>(scrollX);
        m_nStoredY = y + static_cast<int32_t>(scrollY);
        m_bPositionStored = 1;
      }
      x = m_nStoredX - static_cast<int32_t>(scrollX);
      y = m_nStoredY - static_cast<int32_t>(scrollY);
    }
  } else if (m_bFollowScreen) {
    if (!m_bPositionStored) {
      m_nStoredX = x;
      m_nStoredY = y;
      m_bPositionStored = 1;
    }
    x = m_nStoredX;
    y = m_nStoredY;
  }
  if (m_bKeepOnScreen) KeepModalOnScreen(x, y, m_nWidth, m_nHeight);

  switch (m_nKind) {
    case kMessage: {
      // A lost surface is rendered again. Empty text draws nothing, but its timer still counts.
      if (m_pSurface != nullptr && canvas.IsLost(m_pSurface)) RenderText();
      if (m_strText.empty()) return 0;
      // The opening draws a growing window from the centre in 10 percent steps for 9 frames, for
      // example 30 dots wide on the third frame of a 100-wide message. From the tenth frame on,
      // the surface itself is copied.
      if (m_bOpening) {
        m_dOpening += 1;
        if (m_dOpening < 10) {
          const int w = static_cast<int>(0.1 * m_dOpening * m_nWidth);
          const int h = static_cast<int>(0.1 * m_dOpening * m_nHeight);
          canvas.DrawWindow(target, x + m_nWidth / 2 - w / 2, y + m_nHeight / 2 - h / 2, w, h);
          return 0;
        }
      }
      if (m_pSurface != nullptr) canvas.Blt(target, x, y, m_nWidth, m_nHeight, m_pSurface);
      return 0;
    }
    case kGraphic:
      // The graphic rises by a quarter of the frames it has counted down from 30, for example 5
      // dots when 10 frames are left; it moves only when the entry counts down in mode 2.
      canvas.DrawGraphic(target, x, y - ((30 - m_nFramesLeft) >> 2), m_nGraphicKind,
                         m_nGraphicNo, m_nGraphicAnim);
      return 0;
    case kMark:
      canvas.DrawMark(target, x, y - ((30 - m_nFramesLeft) >> 2));
      return 0;
    default:
      return 0;
  }
}
