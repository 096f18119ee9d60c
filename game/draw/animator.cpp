#include "game/draw/animator.h"

void cAnimator::Build(const ANIMEFRAME* const* table) {
  if (!table) return;
  m_vAnime.clear();
  m_nAnime = 0;
  m_nFrame = 0;
  m_nCount = 0;

  size_t count = 0;
  while (table[count]) ++count;
  m_vAnime.resize(count);

  for (size_t a = 0; a < count; ++a) {
    cVector<ANIMEFRAME>& frames = m_vAnime[static_cast<int>(a)];
    for (const ANIMEFRAME* entry = table[a];; ++entry) {
      frames.push_back({entry->nImage, entry->nTime, entry->nLock & 0xFF});
      if (entry->nImage < 0) break;
    }
  }
}

bool cAnimator::SetAnime(int anime, bool force) {
  if (!force && !m_vAnime.empty() && (CurrentFrame().nLock & 0xFF) != 0) return false;
  m_nAnime = anime;
  m_nFrame = 0;
  m_nCount = 0;
  return true;
}

bool cAnimator::ChangeAnime(int anime, bool force) {
  if (anime == m_nAnime) return true;
  return SetAnime(anime, force);
}

int32_t cAnimator::Update() {
  if (m_vAnime.empty()) return 0;
  cVector<ANIMEFRAME>* frames = &m_vAnime[m_nAnime];
  const ANIMEFRAME& current = (*frames)[m_nFrame];
  // A control entry is never shown as a frame: stepping on from it would leave the
  // animation, so it answers with its own code and stays.
  if (current.nImage < 0) return current.nImage;

  if (++m_nCount >= current.nTime) {
    m_nCount = 0;
    ++m_nFrame;
    const ANIMEFRAME& next = (*frames)[m_nFrame];
    switch (next.nImage) {
      case ANIME_JUMP:
        SetAnime(next.nTime, true);
        frames = &m_vAnime[m_nAnime];
        break;
      case ANIME_LOOP:
        m_nFrame = 0;
        break;
      case ANIME_STAY:
        --m_nFrame;
        break;
      default:  // a frame, or an ending code that the caller sees as the image
        break;
    }
  }
  return (*frames)[m_nFrame].nImage;
}

int32_t cAnimator::GetImage() {
  if (m_vAnime.empty()) return 0;
  return CurrentFrame().nImage;
}
