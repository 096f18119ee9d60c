#pragma once
// The pages of the wait and movement-disable commands, the five linear moves (one class
// over a table of what each shows), the circle move, the direction change and the jump.
// Each is a command page (command_page.h): its binding table, its new-row table, its
// UpdateView; the linear moves also refuse OK for a distance-to-speed ratio strictly
// between -0.1 and 0.1 with the setting "速度と距離を指定".

#include <cstdint>
#include <vector>

#include "editor/flow/command_page.h"

// Types 1 "ウエイト" (template 207) and 8 "移動の無効化" (template 273, which also gives a
// new command its movement record): the time group only.
class cTimeOnlyPage : public cCommandPage {
 public:
  std::vector<uint16_t> BoundIds() { return TableIds(Table()); }

 protected:
  cTimeOnlyPage(WORD templateId, bool needsMove, const CommandPageArgs& args);
  CommandTable Table() override;
};

class cWaitPage : public cTimeOnlyPage {
 public:
  explicit cWaitPage(const CommandPageArgs& args);
};

class cMoveDisablePage : public cTimeOnlyPage {
 public:
  explicit cMoveDisablePage(const CommandPageArgs& args);
};

// What a linear movement page shows besides the rows all five share.
enum : unsigned {
  kMoveDirMode = 1u << 0,       // 1127: "方向で指定" or "目標座標で指定"
  kMoveDirection = 1u << 1,     // 1128
  kMoveReverse = 1u << 2,       // 1398
  kMoveTargetMode = 1u << 3,    // 1129
  kMoveTargetOn = 1u << 4,      // 1397, 1149
  kMoveTargetXY = 1u << 5,      // 1135, 1137, 1144, 1388, 1390, 1145
  kMoveUntilTarget = 1u << 6,   // 1146 "目標座標に着くまで実行"
  kMoveSteady = 1u << 7,        // 1147
  kMoveAngle = 1u << 8,         // 1130, 1133, 1150
  kMoveNoHorizontal = 1u << 9,  // 1146 "横方向の移動を無効化" (1396 with kMoveUntilTarget)
  kMoveNoVertical = 1u << 10,   // 1148
  kMoveKeepFacing = 1u << 11,   // 1399
  kMoveInaccuracy = 1u << 12,   // 1169, 1171
};

struct LinearMoveColumn {
  int type;
  uint16_t templateId;
  unsigned shows;
};
// The columns of types 2, 3, 5, 6 and 7; null for another type.
const LinearMoveColumn* LinearMoveColumnOf(int type);

class cLinearMovePage : public cCommandPage {
 public:
  cLinearMovePage(int type, const CommandPageArgs& args);
  std::vector<uint16_t> BoundIds();

 protected:
  CommandTable Table() override;
  void UpdateView() override;
  bool CanConfirm() override;

 private:
  const LinearMoveColumn& m_Column;
};

// Type 4 "円移動" (template 260): the movement record's fields mean the rotation, the
// start and end angles and the radius.
class cCircleMovePage : public cCommandPage {
 public:
  explicit cCircleMovePage(const CommandPageArgs& args);
  std::vector<uint16_t> BoundIds() { return TableIds(Table()); }

 protected:
  CommandTable Table() override;
  void UpdateView() override;
};

// Type 9 "向き変更" (template 263): the facing in parameter 0, the animation and sound.
class cTurnPage : public cCommandPage {
 public:
  explicit cTurnPage(const CommandPageArgs& args);
  std::vector<uint16_t> BoundIds() { return TableIds(Table()); }

 protected:
  CommandTable Table() override;
};

// Type 10 "ジャンプ" (template 243): the kind and the two speeds and heights in
// parameters 0 to 4, the animation, sound and off-screen flag; no time group.
class cJumpPage : public cCommandPage {
 public:
  explicit cJumpPage(const CommandPageArgs& args);
  std::vector<uint16_t> BoundIds() { return TableIds(Table()); }

 protected:
  CommandTable Table() override;
  void UpdateView() override;
};

// The rows of a movement record's target coordinates, their dot offsets and the flip
// checks (1135, 1137, 1144, 1388, 1390, 1145), as the linear moves and the warp show them.
CommandTable MoveTargetRows();

// The templates of these pages with the ids their code binds or touches.
std::vector<BindingTableInfo> MovePageBindingTables();
