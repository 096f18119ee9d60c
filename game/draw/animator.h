#pragma once
// The sprite animation sequencer. Every animated object (characters, shots, effects, and
// the editor's previews) owns one: a list of animations, each a list of frames ending in
// a control entry that says what follows the last frame. The object calls Update once per
// tick and draws the image number it returns.
//
// This file pulls in nothing of the display, so the editor links it on its own.

#include <cstdint>

#include "base/checked.h"

// One frame: three 32-bit values, in the tables that feed the sequencer and in its copy.
struct ANIMEFRAME {
  int32_t nImage;  // image to draw; negative: a control entry (see below)
  int32_t nTime;   // ticks the frame stays; for ANIME_JUMP the animation to switch to
  int32_t nLock;   // low byte 1: the frame refuses a switch that is not forced
};

// Control codes (the image of the entry after the last frame).
enum : int32_t {
  ANIME_STAY = -1,  // stay on the last frame
  ANIME_LOOP = -2,  // back to frame 0 of the same animation
  ANIME_JUMP = -3,  // forced switch to animation nTime, at its frame 0
  ANIME_END = -4,   // the end code of the runtime tables; any other negative value ends too
};

class cAnimator {
 public:
  // Rebuilds the list from a table of frame arrays ended by a null pointer. Each array
  // is read up to and including its first entry with a negative image. Animation, frame
  // and tick counter return to 0. A null table changes nothing.
  void Build(const ANIMEFRAME* const* table);

  // Makes an animation current at frame 0 with the counter at 0. Unless forced, refused
  // (false, nothing changed) while the current frame is uninterruptible.
  bool SetAnime(int anime, bool force);
  // True without change when the animation is already current; otherwise SetAnime.
  bool ChangeAnime(int anime, bool force);

  // One tick; returns the image of the (possibly new) current frame, 0 without
  // animations. A current entry that is itself a control code (an animation that holds
  // only its control entry, or one that has ended) returns its code without advancing.
  int32_t Update();
  // The image of the current frame without advancing; 0 without animations.
  int32_t GetImage();

  // The state, open to the play engine and the editor's preview, which adjust the tick
  // counter and frame times of a running animation directly.
  cVector<cVector<ANIMEFRAME>> m_vAnime;  // each animation including its control entry
  int m_nAnime = 0;                       // current animation
  int m_nFrame = 0;                       // current frame of it
  int32_t m_nCount = 0;                   // ticks spent on the current frame

 private:
  ANIMEFRAME& CurrentFrame() { return m_vAnime[m_nAnime][m_nFrame]; }
};
