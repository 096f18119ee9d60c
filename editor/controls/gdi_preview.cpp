/*
 * Puts an animator back to the start of one given animation.
 */
#include "editor/controls/gdi_preview.h"

void ResetAndFill(cAnimator& animator, const cVector<ANIMEFRAME>& frames) {
  animator.m_vAnime.clear();
  animator.m_vAnime.push_back(frames);
  animator.m_nAnime = 0;
  animator.m_nFrame = 0;
  animator.m_nCount = 0;
}
