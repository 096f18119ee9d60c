#pragma once
// The activity of computer characters: whether a character acts in a sub-step because
// it is inside its activity view, a member of its group is, or it is in the middle of a
// jump or fall; and the play scene's marking pass over characters, items and shots.

#include <cstdint>

#include "base/checked.h"
#include "game/play/game_object.h"
#include "game/play/chara.h"

// The group activity marks of the play scene, one per group 0 to 59.
constexpr int kActivityGroups = 60;

struct cActivityState {
  int32_t bIgnoreX = 0, bIgnoreY = 0;  // activity axes: an ignored axis always passes
  int32_t bInView = 0;
  int32_t bActivated = 0;  // has been active before
  int32_t bHasGroup = 0;
  int32_t nGroup = 0;
  int32_t nActionJudge = 0;  // 1: once active, active everywhere from then on

  // From the type's activity range: 0 both axes tested, 1 ignore y, 2 ignore x,
  // 3 ignore both. Not yet activated.
  void SetRange(int actionRange);
};

// In view on the activity axes; when in view, the character's group is marked.
int MarkActive(const cGameObject& object, cActivityState& activity, cVector<uint8_t>& marks);
// Active when in view, when its group is marked, or when walking with the jumping flag
// set or, once active before, airborne. An active character is marked activated, with
// judge 1 stops testing both axes, and has its screen rectangle updated. Judge 2 is read
// as 0.
int IsActive(cGameObject& object, cActivityState& activity, const cVector<uint8_t>& marks,
             int jumping, int airborne);

// The marking pass at the start of every sub-step. P1 is present and on screen; each
// character whose conditions hold (checkChara) is present, on screen when in view, and
// marks its group; then, with every group marked, each character's run mark is present
// and IsActive; items whose conditions hold (checkItem) are present and on screen when
// in view; shots are present and on screen when in view. A character gives m_Activity,
// m_bRunMark, m_bJumping and m_bAirborne; lists may hold objects or pointers.
template <class Player, class Charas, class Items, class Shots, class CheckChara,
          class CheckItem>
void MarkActiveObjects(Player& p1, Charas& charas, Items& items, Shots& shots,
                       cVector<uint8_t>& marks, CheckChara checkChara, CheckItem checkItem) {
  p1.m_bPresent = 1;
  p1.m_bOnScreen = 1;
  marks.assign(kActivityGroups, 0);
  for (auto& entry : charas) {
    auto& chara = play_detail::Deref(entry);
    if (checkChara(chara)) {
      chara.m_bPresent = 1;
      chara.m_bOnScreen = chara.IsInView();
      MarkActive(chara, chara.m_Activity, marks);
    } else {
      chara.m_bPresent = 0;
      chara.m_bOnScreen = 0;
    }
  }
  for (auto& entry : charas) {
    auto& chara = play_detail::Deref(entry);
    chara.m_bRunMark = chara.m_bPresent &&
                       IsActive(chara, chara.m_Activity, marks, chara.m_bJumping,
                                chara.m_bAirborne);
  }
  for (auto& entry : items) {
    auto& item = play_detail::Deref(entry);
    if (checkItem(item)) {
      item.m_bPresent = 1;
      item.m_bOnScreen = item.IsInView();
    } else {
      item.m_bPresent = 0;
      item.m_bOnScreen = 0;
    }
  }
  for (auto& entry : shots) {
    auto& shot = play_detail::Deref(entry);
    shot.m_bPresent = 1;
    shot.m_bOnScreen = shot.IsInView();
  }
}

// ---------------------------------------------------------------------------------------
// A computer-controlled character: every character of a stage other than the player.

class cComChara : public cChara {
 public:
  cComChara() = default;

  void ScaleHitBoxes(double scale) override;
  void UpdateHitBoxesX() override;
  void UpdateHitBoxesY() override;
  cItemObject* GetDropItem() override { return m_DropItem.m_nItemId != 0 ? &m_DropItem : nullptr; }
  int StepX() override { return ClampPosX(2); }
  int StepY() override { return ClampPosY(2); }
  int MoveX() override;
  int MoveY() override;
  int RunFlows(int dying) override;
  int Jump(cCommandState& state) override;
  void CopyFromTemplate(const cChara& other) override;

  // Set-up from a type, the item it drops (none: null), the spawn point and the clone
  // number.
  void Setup(int32_t key, const cEdChara& type, const cItemObject* dropItem, double spawnX,
             double spawnY, int16_t clone);
  // A copy of another computer character, with its own drop item.
  static void MakeFromTemplate(cComChara& made, const cComChara& original);
  void PlaceAtCell(int column, int row);
  int MarkActive(cVector<uint8_t>& marks) { return ::MarkActive(*this, m_Activity, marks); }
  int IsActive(const cVector<uint8_t>& marks) {
    return ::IsActive(*this, m_Activity, marks, m_bJumping, m_bAirborne);
  }
  // The blinking icon of the drop item, one frame: 1 when it is shown (33 of every 96
  // frames) for a character on screen, not transparent, that carries a visible item.
  int StepDropItemIcon();
  // The icon over the character, 16 x 16, when StepDropItemIcon shows it.
  void DrawDropItemIcon(DDSURFACEDATA* target);

  int32_t m_bRunMark = 0;
  cItemObject m_DropItem;
  int32_t m_nIconCounter = 0;
  cActivityState m_Activity;
};
