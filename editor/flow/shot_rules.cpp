/*
 * Three stateless helpers for the shot command: its list line built from the command's shot
 * record, the page's enable flags derived from what its controls show, and the rectangle of the
 * shot sheet that the 16 × 16 preview copies.
 */
#include "editor/flow/shot_rules.h"

#include <algorithm>

#include "base/string_format.h"
#include "editor/flow/command_lines.h"
#include "editor/flow/palette_sources.h"
#include "project/move_shot.h"
#include "project/vocab.h"

std::string ShotCommandText(const cEdCommand& command) {
  std::string line;
  AppendTimeText(line, command, command.m_nTime);
  AppendCommandName(line, command);
  AppendSeparator(line);
  const cEdShot* shot = command.GetShot();
  if (!shot) return line;
  AppendFormat(line, " %s 数%d(%d)", VocabName(FormationNames, shot->m_nFormation),
               shot->m_nCount, shot->m_nClones);
  AppendFormat(line, " %s", VocabName(DirectionNames, shot->m_nDirection));
  // The offset follows the direction's name with no space and no plus sign, so 15 is written as
  // "15" and -15 as "-15".
  if (shot->m_nAngleOffset != 0) AppendFormat(line, "%d", shot->m_nAngleOffset);
  AppendFormat(line, " 速%d 威%d %s", shot->m_nSpeed, shot->m_nPower,
               VocabName(ShotMoveNames, shot->m_nMoveType));
  return line;
}

ShotEnables ShotEnablesOf(const ShotShown& shown) {
  ShotEnables enables;
  enables.force = !shown.sameForce;
  enables.accel = shown.accelOn;
  enables.range = shown.rangeOn;
  enables.life = shown.lifeOn;
  enables.vanish = shown.vanishOnShot;
  enables.itemEntry = PaletteEntryEnabled(kShotItemSource, shown.itemSource);
  return enables;
}

ShotCellPart ShotPreviewSource(int n, int sheetWidth, int sheetHeight) {
  ShotCellPart part;
  if (n < 0) return part;
  // For n = 45: left = 1 × 32 = 32 and top = 15 × 16 = 240, so on a 128 × 480 sheet the part is 16
  // × 16 at (32, 240) and lands at (0, 0).
  const int left = n / kShotsPerColumn * kShotColumnStep;
  const int top = n % kShotsPerColumn * kShotPicture;
  const int x = std::max(left, 0);
  const int y = std::max(top, 0);
  const int right = std::min(left + kShotPicture, sheetWidth);
  const int bottom = std::min(top + kShotPicture, sheetHeight);
  // A picture at or past the sheet's right or bottom edge gives right ≤ x or bottom ≤ y and stays
  // empty; for example, n = 120 on a sheet 128 wide has left = 128.
  if (right <= x || bottom <= y) return part;
  part.x = x;
  part.y = y;
  part.w = right - x;
  part.h = bottom - y;
  part.toX = x - left;
  part.toY = y - top;
  return part;
}
