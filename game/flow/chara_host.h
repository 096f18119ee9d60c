#pragma once
// The game's side of the expression language and the status operations: the values of a
// live character (the one whose flow runs, or whose condition is tested), its target,
// player 1, the system values of the play scene and the common and stage variables.

#include <cstdint>

#include "game/flow/status.h"

class cChara;

class cCharaHost : public cStatusHost {
 public:
  explicit cCharaHost(cChara& self) : self_(self) {}

  // The character an object names (kExprMy, kExprTarget, kExprPlayer); null when missing.
  cChara* Chara(int object) const;

  bool HasChara(int object) override { return Chara(object) != nullptr; }
  bool IsRunningChara(int object) override;
  int32_t ReadCharaProp(int object, int prop) override;
  void StoreCharaProp(int object, int prop, int32_t value) override;
  int32_t ReadSysProp(int prop) override;
  void StoreSysProp(int prop, int32_t value) override;
  int VariableCount(int scope) override;
  int32_t ReadVariable(int scope, int index) override;
  void StoreVariable(int scope, int index, int32_t value) override;
  void ReportBadIndex(int scope, int index) override;
  void RequestDeathRecheck() override;
  int NextRandom() override;
  void StartHpGauge(int32_t change) override;
  void StartSpGauge(int32_t change) override;

  void RecomputeStopping(int actor) override;
  bool IsInvincible(int actor) override;
  bool IsPlayer(int actor) override;
  void ChangeHp(int actor, int32_t change, bool gauge) override;
  void ChangeSp(int actor, int32_t change, bool gauge) override;
  bool TimeLimitOn() override;

 private:
  cChara& self_;
};

// The lives of the play state (999999 infinite).
int32_t& PlayLives();
// The stored auto-scroll on/off of an axis (0 horizontal, 1 vertical) and setting it, which
// sets the axis's automatic scroll again with the stage's stored speed.
int32_t AutoScrollOn(int axis);
void SetAutoScrollOn(int axis, int32_t on);
