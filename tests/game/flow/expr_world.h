/*
 * A test double for the evaluator: the engine reads, stores and reports through the cStatusHost
 * overrides of ExprWorld, which route each call by object and property number to one of three
 * ExprChara records, the five system fields or the two variable vectors. Property requests that
 * name an absent character, an unknown property or an unlisted word end the process with abort, so
 * a wrong request from the evaluator shows as a crash. Peek lets a test read any value by name
 * after a run without going through the host interface.
 */
#pragma once
// A small world for the expression language and the status operations: the running
// character, its target and the player with their fields in the widths the game keeps,
// the system values, 256 common and 255 stage variables and the generator of play. What
// the world is asked to do besides reading and storing is noted in `events`.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/flow/expr.h"
#include "game/flow/status.h"
#include "game/play/random.h"

// One character's fields; properties 0 to 7 are the slots of v, other numbers select a named field
// through the kExpr constants.
struct ExprChara {
  int32_t v[8] = {};
  int32_t hp = 0, sp = 0, mhp = 100, msp = 50;
  int8_t cid = 0, z = 0;
  int16_t mark = 0;
  int8_t sight = 0;
  int32_t power = 0;
  int8_t imp = 0;
  int32_t def = 0;
  int8_t impd = 0;
  int16_t stop = 0;
  int32_t getsc = 0;
  bool invincible = false;

  int32_t Read(int prop) const {
    if (prop >= 0 && prop < 8) return v[prop];
    switch (prop) {
      case kExprHp: return hp;
      case kExprSp: return sp;
      case kExprMaxHp: return mhp;
      case kExprMaxSp: return msp;
      case kExprCharaId: return cid;
      case kExprZ: return z;
      case kExprMark: return mark;
      case kExprSight: return sight;
      case kExprPower: return power;
      case kExprImpact: return imp;
      case kExprDefence: return def;
      case kExprImpactGuard: return impd;
      case kExprStop: return stop;
      case kExprScore: return getsc;
    }
    std::abort();
  }
  // Fields declared narrower than 32 bits keep only the cast-down value, so a store into z, mark,
  // sight, imp, impd, stop or cid does not always read back unchanged.
  void Store(int prop, int32_t value) {
    if (prop >= 0 && prop < 8) {
      v[prop] = value;
      return;
    }
    switch (prop) {
      case kExprHp: hp = value; return;
      case kExprSp: sp = value; return;
      case kExprMaxHp: mhp = value; return;
      case kExprMaxSp: msp = value; return;
      case kExprCharaId: cid = static_cast<int8_t>(value); return;
      case kExprZ: z = static_cast<int8_t>(value); return;
      case kExprMark: mark = static_cast<int16_t>(value); return;
      case kExprSight: sight = static_cast<int8_t>(value); return;
      case kExprPower: power = value; return;
      case kExprImpact: imp = static_cast<int8_t>(value); return;
      case kExprDefence: def = value; return;
      case kExprImpactGuard: impd = static_cast<int8_t>(value); return;
      case kExprStop: stop = static_cast<int16_t>(value); return;
      case kExprScore: getsc = value; return;
    }
    std::abort();
  }
};

class ExprWorld : public cStatusHost {
 public:
  // The vectors start zeroed with 256 common and 255 stage slots; seeding here makes the first
  // draw equal Draw(1) of the tests, and the preset z values make "tg.z + z" give 3 + 1 = 4.
  explicit ExprWorld(uint32_t seed) : common(256), stage(255) {
    random.Seed(seed);
    my.hp = 50;
    my.sp = 20;
    my.z = 1;
    tg.hp = 40;
    tg.z = 3;
    pl.hp = 80;
  }

  // The running character is always present; hasTarget and hasPlayer let a case remove the other
  // two.
  bool HasChara(int object) override {
    return object == kExprMy || (object == kExprTarget && hasTarget) ||
           (object == kExprPlayer && hasPlayer);
  }
  bool IsRunningChara(int object) override { return object == kExprMy; }
  int32_t ReadCharaProp(int object, int prop) override { return Chara(object).Read(prop); }
  void StoreCharaProp(int object, int prop, int32_t value) override {
    Chara(object).Store(prop, value);
  }
  int32_t ReadSysProp(int prop) override { return *SysProp(prop); }
  void StoreSysProp(int prop, int32_t value) override { *SysProp(prop) = value; }
  int VariableCount(int scope) override {
    return static_cast<int>(Variables(scope).size());
  }
  int32_t ReadVariable(int scope, int index) override {
    // at() throws for an index outside the vector instead of reading past it.
    return Variables(scope).at(static_cast<size_t>(index));
  }
  void StoreVariable(int scope, int index, int32_t value) override {
    Variables(scope).at(static_cast<size_t>(index)) = value;
  }
  // Builds the event text the table expects, such as "bad index S 255" or "bad index C -1".
  void ReportBadIndex(int scope, int index) override {
    const std::string names[] = {"C", "S"};
    events.push_back("bad index " + (scope == kExprCommon || scope == kExprStage
                                         ? names[scope] : std::to_string(scope)) +
                     " " + std::to_string(index));
  }
  void RequestDeathRecheck() override { events.push_back("death recheck"); }
  int NextRandom() override { return random.Next(); }
  void StartHpGauge(int32_t change) override {
    events.push_back("hp gauge " + std::to_string(change));
  }
  void StartSpGauge(int32_t change) override {
    events.push_back("sp gauge " + std::to_string(change));
  }

  bool IsInvincible(int object) override { return Chara(object).invincible; }
  bool IsPlayer(int object) override { return object == playerObject; }
  void ChangeHp(int object, int32_t change, bool gauge) override {
    ExprChara& c = Chara(object);
    // The sum is formed in 64 bits before ClampInt bounds it to 0..mhp, so hp 50 with change -80
    // stores 0 while the event still records -80.
    c.hp = ClampInt(int64_t{c.hp} + change, 0, c.mhp);
    events.push_back("hp change " + std::to_string(change) + (gauge ? " gauge" : ""));
  }
  void ChangeSp(int object, int32_t change, bool gauge) override {
    ExprChara& c = Chara(object);
    c.sp = ClampInt(int64_t{c.sp} + change, 0, c.msp);
    events.push_back("sp change " + std::to_string(change) + (gauge ? " gauge" : ""));
  }
  bool TimeLimitOn() override { return timeLimit; }
  void RecomputeStopping(int object) override {
    events.push_back("stopping " + std::to_string(object));
  }

  // A value by name, whether its character is there or not: "C5", "S3", "my.hp",
  // "tg.imp", "pl.z", "sys.life".
  int32_t Peek(const std::string& name) {
    // A leading C or S selects a variable and atoi reads the rest, so "C" alone names index 0.
    if (name[0] == 'C' || name[0] == 'S') {
      return ReadVariable(name[0] == 'C' ? kExprCommon : kExprStage, std::atoi(name.c_str() + 1));
    }
    const size_t dot = name.find('.');
    const std::string object = name.substr(0, dot), prop = name.substr(dot + 1);
    if (object == "sys") return ReadSysProp(Find(g_ExprSystemProps, prop));
    const int index = Find(g_ExprObjects, object);
    // Unlike Chara, this ignores hasTarget and hasPlayer, so a case can check that tg.hp kept its
    // 40 after "tg.hp = 0" failed with no target; any object other than my or tg reads pl.
    const ExprChara& c = index == kExprMy ? my : index == kExprTarget ? tg : pl;
    return c.Read(Find(g_ExprCharaProps, prop));
  }

  ExprChara my, tg, pl;
  bool hasTarget = true;
  bool hasPlayer = true;
  int playerObject = kExprPlayer;
  bool timeLimit = true;
  int32_t time = 7, scrlx = 0, scrly = 0, score = 0, life = 3;
  std::vector<int32_t> common, stage;
  cRandom random;
  std::vector<std::string> events;

 private:
  ExprChara& Chara(int object) {
    if (object == kExprMy) return my;
    if (object == kExprTarget && hasTarget) return tg;
    if (object == kExprPlayer && hasPlayer) return pl;
    std::abort();  // the evaluator asked for a character that is not there
  }
  int32_t* SysProp(int prop) {
    // The array order fixes the property numbers: time, scrlx, scrly, score, life; the range check
    // comes before indexing.
    int32_t* values[kExprSysProps] = {&time, &scrlx, &scrly, &score, &life};
    if (prop < 0 || prop >= kExprSysProps) std::abort();
    return values[prop];
  }
  std::vector<int32_t>& Variables(int scope) { return scope == kExprCommon ? common : stage; }
  // The list ends at an entry whose first character is NUL; the position of the matching word is
  // its number.
  static int Find(const char* const* list, const std::string& word) {
    for (int i = 0; list[i][0]; ++i) {
      if (word == list[i]) return i;
    }
    std::abort();
  }
};
