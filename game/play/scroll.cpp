/*
 * Each axis keeps a view position between a minimum and a maximum. SetUp fixes the view size, the
 * 320-pixel margins and the default limits, and SetLimits can narrow those limits later. Step
 * moves the position by the automatic speed, and Follow centres it on a target when automatic
 * scrolling is off. Both Step and Follow keep the position inside the limits.
 */
#include "game/play/scroll.h"

#include <algorithm>

#include "project/stage.h"

void cScrollAxis::Clamp() {
  if (m_dPos < m_nMin) {
    m_dPos = m_nMin;
    m_bAtLimit = 1;
  } else if (m_dPos + m_nView >= m_nMax) {
    m_dPos = m_nMax - m_nView;
    m_bAtLimit = 1;
    if (m_dPos < m_nMin) m_dPos = m_nMin;
  } else {
    m_bAtLimit = 0;
  }
}

void cScrollAxis::Step() {
  m_dPos += m_dAutoSpeed;
  Clamp();
}

int cScrollAxis::SetAutoSpeed(int on, int value, double timeScale) {
  if (on) {
    m_bAuto = 1;
    // For example, value 30 with timeScale 2 gives 30 × 0.1 / 2 = 1.5 pixels per sub-step.
    m_dAutoSpeed = value * 0.1 / timeScale;
  } else {
    m_dAutoSpeed = 0.0;
    m_bAuto = 0;
  }
  return 0;
}

void cScrollAxis::SetLimits(int lowCells, int highCells, int lowOn, int highOn) {
  m_nMin = lowOn ? m_nMargin + lowCells * 32 : m_nMargin;
  // For example, highCells 5 gives 320 + 160 + 32 = 512, which is raised to the minimum if it is
  // smaller.
  m_nMax = highOn ? std::max(m_nMin, m_nMargin + highCells * 32 + 32) : m_nDefaultMax;
}

void cScrollAxis::Follow(double position, int size) {
  if (m_bAuto) return;
  // For example, with a 640 view and size 32 the position becomes position − 304. Unlike Clamp,
  // this leaves m_bAtLimit unchanged and does not raise a too-short range back to the minimum.
  m_dPos = position - (m_nView / 2 - size / 2);
  if (m_dPos < m_nMin) {
    m_dPos = m_nMin;
  } else if (m_dPos + m_nView >= m_nMax) {
    m_dPos = m_nMax - m_nView;
  }
}

void cScrollAxis::SetUp(int index, int cells) {
  m_nIndex = index;
  m_nView = index == 0 ? 640 : 480;
  m_nMarginCells = 10;
  m_nMargin = 320;
  m_nCells = cells + 20;
  m_nExtent = cells * 32 + 640;
  // For example, 20 cells give (20 + 10) × 32 = 960, the stage's far edge past the 320-pixel
  // margin.
  m_nDefaultMax = std::max(0, (cells + 10) * 32);
  if (index == 0) {
    NextPow2(&m_nPitch, &m_nShift, cells + 20);
  } else {
    m_nPitch = 0;
    m_nShift = 0;
  }
  m_dAutoSpeed = 0;
  m_bAuto = 0;
  m_bAtLimit = 0;
  SetLimits(0, 0, 0, 0);
  // With every limit off, the minimum is the margin, so the view starts at pixel 320 on both axes.
  m_dPos = m_nMin;
}
