// The contacts of a sub-step: shots and swords against characters, body contacts between
// factions, shots against shots, item pickup and defeat, on the play globals' lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/play/com_chara.h"
#include "game/play/contacts.h"
#include "game/play/play_field.h"
#include "game/play/play_globals.h"
#include "game/play/play_stage.h"
#include "game/play/player_chara.h"
#include "project/data_context.h"
#include "project/item.h"
#include "tests/game/play/fakes/contract_fakes.h"
#include "tests/game/play/fakes/service_fakes.h"
#include "tests/game/play/test_field.h"

namespace {

RectD Box(double left, double top, double size = 32) {
  return RectD{left, top, left + size - 1, top + size - 1};
}

cEdItem MakeItem(int takeType, int commandType) {
  cEdItem item;
  item.m_nGraphicNo = 1;
  item.m_nTakeType = static_cast<int8_t>(takeType);
  item.m_nSound = 3;
  cEdCommand command;
  command.m_nType = static_cast<int8_t>(commandType);
  item.m_vCommand.push_back(command);
  return item;
}

// A 40 x 20 field at ten sub-steps; P1 (key 1, faction 0, 10 hp) at (400, 400) with its
// boxes 32 x 32 there; enemies and shots are added per test. The shot precision is 0
// (every sub-step) unless a test sets it.
class ContactsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previousContext_ = SetDataContext(&context_);
    context_.stage.pItems = &stageItems_;
    Reset();
  }
  void TearDown() override {
    SetDataContext(previousContext_);
    ResetPlayGlobals();
  }

  // Everything back to the fixture's start, for the next case of a table.
  void Reset() {
    ResetPlayGlobals();
    ResetFakeLog();
    host_.sounds.clear();
    stageItems_.clear();
    PlayField().settings.bNoDamageOffScreen = 0;
    SetUpTestField();
    cGameStage& stage = PlayStage();
    stage.m_nShotPrecision = 0;
    stage.m_nEnemyImmune = 3;
    stage.m_nEnemySameImmune = 5;
    stage.m_nPlayerImmune = 4;
    stage.m_nPlayerSameImmune = 6;
    cPlayerChara& p1 = P1();
    p1.m_nKey = 1;
    p1.m_nFaction = 0;
    p1.m_nComputer = 0;
    p1.m_Type.m_nHp = 10;
    p1.m_nHp = 10;
    p1.m_bPresent = 1;
    p1.m_bOnScreen = 1;
    PlaceChara(p1, 400, 400);
    p1.m_ItemBox.rect = Box(400, 400);
    FileChara(p1);
  }

  static void PlaceChara(cChara& chara, double x, double y) {
    chara.m_dX = x;
    chara.m_dY = y;
    chara.m_BodyBox.rect = Box(x, y);
    chara.m_ShotBox.rect = Box(x, y);
  }

  cComChara& AddEnemy(int32_t key, int faction, double x, double y, int32_t hp = 10) {
    cComChara& chara = PlayGlobals().charas.emplace_back();
    chara.m_nKey = key;
    chara.m_nFaction = faction;
    chara.m_nComputer = 1;
    chara.m_Type.m_nHp = hp;
    chara.m_nHp = hp;
    chara.m_bPresent = 1;
    chara.m_bOnScreen = 1;
    PlaceChara(chara, x, y);
    FileChara(chara);
    return chara;
  }

  // A shot of power 3 over the given box, travelling unless it is a sword.
  static cShotObject& AddShotAt(int faction, const RectD& box, int travelling = 1) {
    cShotObject shot;
    shot.m_nFaction = faction;
    shot.m_bTravelling = travelling;
    shot.m_rcCharaBox = box;
    shot.m_rcHit = box;
    shot.m_nPower = 3;
    shot.m_bOnScreen = 1;
    shot.m_bPresent = 1;
    return AddShot(shot);
  }

  static int Resolve(int subStep = 1) {
    cVector<int32_t> all(10, 1);
    return ResolveContacts(all, subStep);
  }

  static std::vector<int> TriggersOf(int32_t key) {
    std::vector<int> kinds;
    for (const auto& t : FakeLog().triggers) {
      if (t.key == key) kinds.push_back(t.trigger);
    }
    return kinds;
  }

  static int Fired(int32_t key, int trigger) {
    const std::vector<int> kinds = TriggersOf(key);
    return static_cast<int>(std::count(kinds.begin(), kinds.end(), trigger));
  }

  static bool ShotLives(const cShotObject* shot) {
    for (const cShotObject& s : PlayGlobals().shots) {
      if (&s == shot) return true;
    }
    return false;
  }

  FakeHostRequests host_;
  cDataContext context_;
  cVector<cEdItem> stageItems_;
  cDataContext* previousContext_ = nullptr;
};

// ---------------------------------------------------------------------------------------
// Shots against characters

TEST_F(ContactsTest, NonPiercingShotHitsEveryOverlappedEnemyOfAFactionThenVanishes) {
  cComChara& a = AddEnemy(2, 1, 600, 400);
  cComChara& b = AddEnemy(3, 1, 610, 400);
  cComChara& c = AddEnemy(4, 2, 605, 400);  // another faction: the shot is gone by then
  cComChara& d = AddEnemy(5, 1, 800, 400);  // met by the shot after the vanished one
  AddShotAt(0, Box(600, 400, 16));
  AddShotAt(0, Box(800, 400, 16));
  EXPECT_EQ(Resolve(), 0);
  EXPECT_EQ(a.m_nHp, 7);
  EXPECT_EQ(b.m_nHp, 7);
  EXPECT_EQ(c.m_nHp, 10);
  EXPECT_EQ(d.m_nHp, 7);
  EXPECT_EQ(Fired(2, 7), 1);
  EXPECT_EQ(Fired(3, 7), 1);
  EXPECT_EQ(Fired(4, 7), 0);
  EXPECT_EQ(host_.sounds, (std::vector<int>{7, 7, 7}));
  EXPECT_TRUE(a.IsInvincible());
  EXPECT_TRUE(PlayGlobals().shots.empty());
  EXPECT_TRUE(PlayGlobals().factionShots[0].empty());
}

TEST_F(ContactsTest, PiercingShotsAndSwordsHitEachCharacterOnce) {
  struct Case {
    const char* name;
    int travelling, pierceCharas, pierceBlockCharas, blockChara;
    bool shotStays;
  };
  const Case cases[] = {
      {"piercing shot", 1, 1, 0, 0, true},
      {"sword", 0, 0, 0, 0, true},
      {"shot piercing only block characters, on a block character", 1, 0, 1, 1, true},
      {"shot piercing only characters, on a block character", 1, 1, 0, 1, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Reset();
    cComChara& a = AddEnemy(2, 1, 600, 400);
    cComChara& b = AddEnemy(3, 1, 610, 400);
    a.m_Type.m_bBlock = b.m_Type.m_bBlock = static_cast<int8_t>(k.blockChara);
    cShotObject& shot = AddShotAt(0, Box(600, 400, 16), k.travelling);
    shot.m_bPierceCharas = k.pierceCharas;
    shot.m_bPierceBlockCharas = k.pierceBlockCharas;
    const cShotObject* address = &shot;
    // Three sub-steps; the invincibility after a hit is cleared each time, so only the
    // hit list keeps a character from being hit again.
    for (int step = 0; step < 3; ++step) {
      EXPECT_EQ(Resolve(), 0);
      a.m_Invincible = cInvincibility();
      b.m_Invincible = cInvincibility();
    }
    EXPECT_EQ(a.m_nHp, 7);
    EXPECT_EQ(b.m_nHp, 7);
    EXPECT_EQ(ShotLives(address), k.shotStays);
    if (k.shotStays) {
      EXPECT_EQ(address->m_vHitKeys, (std::vector<int32_t>{2, 3}));
    }
  }
}

TEST_F(ContactsTest, InvincibleCharactersAndShotsThatDoNothing) {
  struct Case {
    const char* name;
    int invincibleKind;
    bool timerRunning;
    int power, itemSource;
    bool trigger7;
    int32_t hp;
    std::vector<int> sounds;
    bool shotStays;
  };
  const Case cases[] = {
      {"kind 2: shots pass through", 2, false, 3, 0, false, 10, {}, true},
      {"kind 1: hit without damage", 1, false, 3, 0, true, 10, {7}, false},
      {"timer running: touched, shot flies on", 0, true, 3, 0, true, 10, {}, true},
      {"no power, impact or item: touched only", 0, false, 0, 0, true, 10, {}, true},
      {"plain hit", 0, false, 3, 0, true, 7, {7}, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Reset();
    cComChara& enemy = AddEnemy(2, 1, 600, 400);
    enemy.m_Type.m_nInvincible = static_cast<int8_t>(k.invincibleKind);
    if (k.timerRunning) enemy.SetInvincible();
    cShotObject& shot = AddShotAt(0, Box(600, 400));
    shot.m_nPower = k.power;
    const cShotObject* address = &shot;
    EXPECT_EQ(Resolve(), 0);
    EXPECT_EQ(Fired(2, 7), k.trigger7 ? 1 : 0);
    EXPECT_EQ(enemy.m_nHp, k.hp);
    EXPECT_EQ(host_.sounds, k.sounds);
    EXPECT_EQ(ShotLives(address), k.shotStays);
  }
}

TEST_F(ContactsTest, ShotItemsGoToThePlayerOnEveryHit) {
  stageItems_.push_back(MakeItem(0, 41));
  cComChara& a = AddEnemy(2, 1, 600, 400);
  cComChara& b = AddEnemy(3, 1, 610, 400);
  cShotObject& shot = AddShotAt(0, Box(600, 400, 16));
  shot.m_nPower = 0;
  shot.m_nItemSource = kPaletteStage;
  shot.m_nItemIndex = 0;
  EXPECT_EQ(Resolve(), 0);
  EXPECT_EQ(FakeLog().itemCommands, (std::vector<int>{41, 41}));
  // Each hit: the hit sound (no damage, so no defeat), then the item's sound.
  EXPECT_EQ(host_.sounds, (std::vector<int>{7, 16 + 3, 7, 16 + 3}));
  EXPECT_EQ(a.m_nHp, 10);
  EXPECT_EQ(b.m_nHp, 10);
  EXPECT_TRUE(PlayGlobals().shots.empty());

  // An item whose command ends the play gives its result at once.
  Reset();
  stageItems_.push_back(MakeItem(0, 41));
  AddEnemy(2, 1, 600, 400);
  AddEnemy(3, 1, 610, 400);
  cShotObject& clearing = AddShotAt(0, Box(600, 400, 16));
  clearing.m_nItemSource = kPaletteStage;
  FakeLog().itemCommandAnswer = 1;
  EXPECT_EQ(Resolve(), 1);
  EXPECT_EQ(FakeLog().itemCommands.size(), 1u);

  // A source naming no entry of the palette gives nothing.
  Reset();
  cComChara& c = AddEnemy(2, 1, 600, 400);
  cShotObject& missing = AddShotAt(0, Box(600, 400));
  missing.m_nItemSource = kPaletteStage;
  missing.m_nItemIndex = 5;
  EXPECT_EQ(Resolve(), 0);
  EXPECT_TRUE(FakeLog().itemCommands.empty());
  EXPECT_EQ(c.m_nHp, 7);
}

TEST_F(ContactsTest, ShotPassRunsEverySubStepOrOnlyInMarkedOnes) {
  struct Case {
    int precision, subStep;
    bool hit;
  };
  const Case cases[] = {{0, 2, true}, {3, 1, true}, {3, 2, false}, {3, 4, true}};
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << "precision " << k.precision << " sub-step "
                                      << k.subStep);
    Reset();
    PlayStage().m_nShotPrecision = k.precision;
    cComChara& enemy = AddEnemy(2, 1, 600, 400);
    AddShotAt(0, Box(600, 400));
    const cVector<int32_t> marks = {1, 0, 0, 1, 0, 0, 1, 0, 0, 0};
    EXPECT_EQ(ResolveContacts(marks, k.subStep), 0);
    EXPECT_EQ(enemy.m_nHp, k.hit ? 7 : 10);
  }
}

TEST_F(ContactsTest, NoDamageOffScreenKeepsOffScreenObjectsOutOfContacts) {
  struct Case {
    const char* name;
    int option, enemyOnScreen, shotOnScreen;
    bool contact;
  };
  const Case cases[] = {
      {"option off, all off screen", 0, 0, 0, true},
      {"enemy off screen", 1, 0, 1, false},
      {"shot off screen", 1, 1, 0, false},
      {"both on screen", 1, 1, 1, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Reset();
    PlayField().settings.bNoDamageOffScreen = k.option;
    // The enemy touches P1 with its body and is touched by P1's shot.
    cComChara& enemy = AddEnemy(2, 1, 410, 400);
    enemy.m_bOnScreen = k.enemyOnScreen;
    cShotObject& shot = AddShotAt(0, Box(410, 400));
    shot.m_bOnScreen = k.shotOnScreen;
    EXPECT_EQ(Resolve(), 0);
    const bool shotHit = Fired(2, 7) != 0;
    const bool bodyContact = Fired(2, 4) != 0;
    EXPECT_EQ(shotHit, k.contact);
    EXPECT_EQ(bodyContact, k.enemyOnScreen || !k.option);
  }
}

// A crowd of characters and harmless shots in three factions: every shot meets the
// characters its box overlaps, faction by faction, shot by shot, character by character.
TEST_F(ContactsTest, CrowdedShotsMeetCharactersInListOrder) {
  uint32_t seed = 7;
  auto next = [&seed](int range) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<double>((seed >> 8) % static_cast<uint32_t>(range));
  };
  for (int32_t key = 2; key < 60; ++key) {
    AddEnemy(key, 1 + key % 2, 320 + next(600), 320 + next(300));
  }
  for (int i = 0; i < 80; ++i) {
    cShotObject& shot = AddShotAt(i % 3, Box(320 + next(600), 320 + next(300), 8 + next(40)));
    shot.m_nPower = 0;  // only trigger 7: nothing changes while the pass runs
  }
  std::vector<int> expected;
  const cPlayGlobals& g = PlayGlobals();
  for (int f = 0; f < kFactions; ++f) {
    for (int c = 0; c < kFactions; ++c) {
      if (c == f) continue;
      for (const cShotObject* shot : g.factionShots[f]) {
        for (const cChara* chara : g.factionCharas[c]) {
          if (chara->m_ShotBox.rect.Intersects(shot->m_rcCharaBox)) expected.push_back(chara->m_nKey);
        }
      }
    }
  }
  ASSERT_GT(expected.size(), 20u);
  EXPECT_EQ(Resolve(), 0);
  std::vector<int> met;
  for (const auto& t : FakeLog().triggers) {
    if (t.trigger == 7) met.push_back(t.key);
  }
  EXPECT_EQ(met, expected);
}

// What a hit's flows do to other characters counts for the shots after it.
TEST_F(ContactsTest, ACharacterMovedOrFiledByAHitIsMetByTheNextShot) {
  AddEnemy(2, 1, 600, 400);
  cComChara& moved = AddEnemy(3, 1, 1400, 800);
  FakeLog().onTrigger = [&](cChara& chara, int trigger) {
    if (chara.m_nKey != 2 || trigger != 7) return;
    moved.m_ShotBox.rect = Box(1000, 600);
    AddEnemy(4, 1, 1010, 610);
  };
  // Shots that meet nobody first, enough to have the faction's boxes looked up in a grid.
  for (int i = 0; i < 12; ++i) AddShotAt(0, Box(400 + 40 * i, 1000, 16)).m_nPower = 0;
  AddShotAt(0, Box(600, 400, 16)).m_nPower = 0;
  AddShotAt(0, Box(1000, 600, 16)).m_nPower = 0;
  EXPECT_EQ(Resolve(), 0);
  EXPECT_EQ(TriggersOf(2), std::vector<int>{7});
  EXPECT_EQ(TriggersOf(3), std::vector<int>{7});
  EXPECT_EQ(TriggersOf(4), std::vector<int>{7});
}

// ---------------------------------------------------------------------------------------
// Characters against characters

TEST_F(ContactsTest, BodyContactsBetweenFactionsOnly) {
  // Same faction, no contact power: neither touches; another faction: trigger 4 on both
  // though neither has power, and no sound.
  cComChara& a = AddEnemy(2, 1, 600, 400);
  cComChara& b = AddEnemy(3, 1, 600, 400);
  cComChara& c = AddEnemy(4, 2, 600, 400);
  EXPECT_EQ(Resolve(), 0);
  EXPECT_EQ(TriggersOf(2), (std::vector<int>{4}));
  EXPECT_EQ(TriggersOf(3), (std::vector<int>{4}));
  EXPECT_EQ(TriggersOf(4), (std::vector<int>{4, 4}));
  EXPECT_TRUE(host_.sounds.empty());
  EXPECT_EQ(a.m_nHp + b.m_nHp + c.m_nHp, 30);
}

TEST_F(ContactsTest, BodyHitsAreMutualWithOneSoundAndAttackerInvincibility) {
  cComChara& a = AddEnemy(2, 1, 600, 400);
  cComChara& b = AddEnemy(3, 2, 600, 400, 2);
  a.m_Type.m_nBodyPower = 2;
  b.m_Type.m_nBodyPower = 4;
  EXPECT_EQ(Resolve(), 0);
  EXPECT_EQ(a.m_nHp, 6);
  EXPECT_EQ(b.m_nHp, 0);
  // One hit sound, then the defeat sound of b; a remembers b as its attacker.
  EXPECT_EQ(host_.sounds, (std::vector<int>{7, 9}));
  EXPECT_TRUE(a.IsInvincibleTo(3));
  EXPECT_TRUE(b.IsDying());
  // The remembered attacker does no more harm; the dying character touches nothing.
  EXPECT_EQ(Resolve(), 0);
  EXPECT_EQ(a.m_nHp, 6);

  // Body contact that kills the player ends the resolution with 2.
  Reset();
  cComChara& killer = AddEnemy(2, 1, 400, 400);
  killer.m_Type.m_nBodyPower = 10;
  EXPECT_EQ(Resolve(), 2);
  EXPECT_EQ(P1().m_nHp, 0);
  EXPECT_EQ(host_.sounds, (std::vector<int>{7}));
}

// ---------------------------------------------------------------------------------------
// Shots against shots

TEST_F(ContactsTest, ShotsCancelByVanishValue) {
  struct Case {
    int pVanishes, pValue, oVanishes, oValue;
    bool pStays, oStays;
  };
  const Case cases[] = {
      {1, 5, 1, 5, false, false}, {1, 5, 1, 7, false, true}, {1, 7, 1, 5, true, false},
      {1, 9, 0, 0, false, true},  {0, 0, 1, 1, true, false}, {0, 0, 0, 0, true, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.pVanishes << "/" << k.pValue << " against "
                                      << k.oVanishes << "/" << k.oValue);
    Reset();
    cShotObject& p = AddShotAt(0, Box(600, 400));
    cShotObject& o = AddShotAt(1, Box(620, 400));
    p.m_bVanishOnShot = k.pVanishes;
    p.m_nVanishValue = k.pValue;
    o.m_bVanishOnShot = k.oVanishes;
    o.m_nVanishValue = k.oValue;
    const cShotObject* pa = &p;
    const cShotObject* oa = &o;
    EXPECT_EQ(Resolve(), 0);
    EXPECT_EQ(ShotLives(pa), k.pStays);
    EXPECT_EQ(ShotLives(oa), k.oStays);
  }
}

TEST_F(ContactsTest, AVanishingShotStillCancelsEveryShotItMeetsInTheSubStep) {
  cShotObject& p = AddShotAt(1, Box(600, 400));
  p.m_bVanishOnShot = 1;
  p.m_nVanishValue = 5;
  for (double x : {600.0, 610.0, 620.0}) {
    cShotObject& o = AddShotAt(2, Box(x, 400));
    o.m_bVanishOnShot = 1;
    o.m_nVanishValue = 5;
  }
  cShotObject& far = AddShotAt(2, Box(800, 400));
  far.m_bVanishOnShot = 1;
  EXPECT_EQ(Resolve(), 0);
  ASSERT_EQ(PlayGlobals().shots.size(), 1u);
  EXPECT_EQ(&PlayGlobals().shots.front(), &far);
  EXPECT_EQ(PlayGlobals().factionShots[2], std::vector<cShotObject*>{&far});
  EXPECT_TRUE(PlayGlobals().factionShots[1].empty());
}

// A long row of shots that do not cancel, crossing a few that do, and one that cancels
// at the end: every meeting of shots that can cancel is found, however many shots pass
// in between without meeting any.
TEST_F(ContactsTest, LongRowsOfShotsCancelWhereverTheyMeet) {
  std::vector<cShotObject*> row;
  for (int i = 0; i < 40; ++i) row.push_back(&AddShotAt(1, Box(400 + 20 * i, 600, 8)));
  std::vector<cShotObject*> crossing;
  for (int i : {12, 30, 39}) {
    crossing.push_back(&AddShotAt(2, Box(402 + 20 * i, 602, 4)));
    crossing.back()->m_bVanishOnShot = 1;
  }
  cShotObject& last = AddShotAt(1, Box(1400, 600, 8));
  last.m_bVanishOnShot = 1;
  last.m_nVanishValue = 5;
  cShotObject& stronger = AddShotAt(2, Box(1404, 604, 8));
  stronger.m_bVanishOnShot = 1;
  stronger.m_nVanishValue = 9;
  cShotObject& plain = AddShotAt(2, Box(1404, 600, 8));  // cancels nothing, is not cancelled
  EXPECT_EQ(Resolve(), 0);
  EXPECT_EQ(PlayGlobals().factionShots[1], row);
  EXPECT_EQ(PlayGlobals().factionShots[2], (std::vector<cShotObject*>{&stronger, &plain}));
}

// ---------------------------------------------------------------------------------------
// Results that end the resolution, and defeat

TEST_F(ContactsTest, AResultOfOneOrTwoEndsTheResolutionAtOnce) {
  struct Case {
    const char* name;
    bool playerShot;
    int expected;
  };
  const Case cases[] = {
      {"the player is shot down", false, 2},
      {"a defeated enemy's item clears the stage", true, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Reset();
    cComChara& enemy = AddEnemy(2, 1, 600, 400, 3);
    enemy.m_DropItem.m_nItemId = 1;
    enemy.m_DropItem.m_bPresent = 1;
    enemy.m_DropItem.m_Item = MakeItem(0, 41);
    FakeLog().itemCommandAnswer = 1;
    // Target of the lethal shot, then a second one that is never reached.
    if (k.playerShot) {
      AddShotAt(0, Box(600, 400));
      AddShotAt(0, Box(600, 400));
    } else {
      cShotObject& s = AddShotAt(1, Box(400, 400));
      s.m_nPower = 10;
      AddShotAt(1, Box(400, 400));
    }
    // Bodies that would touch, and two shots that would cancel, in the later passes.
    cComChara& other = AddEnemy(3, 2, 600, 400);
    other.m_Type.m_nBodyPower = 1;
    cShotObject& p = AddShotAt(3, Box(900, 400));
    cShotObject& o = AddShotAt(4, Box(900, 400));
    p.m_bVanishOnShot = o.m_bVanishOnShot = 1;
    EXPECT_EQ(Resolve(), k.expected);
    EXPECT_TRUE(TriggersOf(3).empty());
    EXPECT_EQ(PlayGlobals().shots.size(), 4u);
  }
}

TEST_F(ContactsTest, DefeatChara) {
  // The player side: 2 and nothing else.
  EXPECT_EQ(DefeatChara(P1()), 2);
  EXPECT_TRUE(FakeLog().triggers.empty());
  // A computer character dies (trigger 3, dying), once.
  cComChara& enemy = AddEnemy(2, 1, 600, 400);
  enemy.m_Type.m_nScore = 50;
  EXPECT_EQ(DefeatChara(enemy), 0);
  EXPECT_TRUE(enemy.IsDying());
  EXPECT_EQ(PlayGlobals().nScore, 50);
  EXPECT_EQ(DefeatChara(enemy), 0);
  EXPECT_EQ(PlayGlobals().nScore, 50);
  // One whose dropped item clears the stage.
  cComChara& carrier = AddEnemy(3, 1, 600, 400);
  carrier.m_DropItem.m_nItemId = 1;
  carrier.m_DropItem.m_bPresent = 1;
  carrier.m_DropItem.m_Item = MakeItem(0, 41);
  FakeLog().itemCommandAnswer = 1;
  EXPECT_EQ(DefeatChara(carrier), 1);
}

// ---------------------------------------------------------------------------------------
// Item pickup

TEST_F(ContactsTest, PickUpByTakeType) {
  auto addItem = [](int takeType, double x) -> cItemObject& {
    cItemObject& item = PlayGlobals().items.emplace_back();
    item.m_nItemId = 1;
    item.m_Item = MakeItem(takeType, 40 + takeType);
    item.m_bPresent = 1;
    item.m_dX = x;
    item.m_dY = 400;
    item.m_dFarX = x + 31;
    item.m_dFarY = 431;
    return item;
  };
  addItem(0, 410);
  cItemObject& repeat = addItem(1, 420);
  addItem(2, 400);
  cItemObject& held = addItem(0, 400);
  held.m_bHeld = 1;
  cItemObject& absent = addItem(0, 400);
  absent.m_bPresent = 0;

  // Sub-step 1: the once-only item is taken and erased, the repeatable one runs and is
  // remembered; the others are skipped without a trigger.
  EXPECT_EQ(PickUpItems(P1()), 0);
  EXPECT_EQ(FakeLog().itemCommands, (std::vector<int>{40, 41}));
  EXPECT_EQ(TriggersOf(1), (std::vector<int>{8, 8}));
  EXPECT_EQ(PlayGlobals().items.size(), 4u);
  EXPECT_EQ(P1().m_vTouching, std::vector<const cItemObject*>{&repeat});
  // Sub-step 2, still touching: trigger 8 only.
  EXPECT_EQ(PickUpItems(P1()), 0);
  EXPECT_EQ(FakeLog().itemCommands.size(), 2u);
  EXPECT_EQ(TriggersOf(1).size(), 3u);
  // A sub-step apart, then back: it runs again.
  P1().m_ItemBox.rect = Box(700, 400);
  EXPECT_EQ(PickUpItems(P1()), 0);
  EXPECT_TRUE(P1().m_vTouching.empty());
  P1().m_ItemBox.rect = Box(400, 400);
  EXPECT_EQ(PickUpItems(P1()), 0);
  EXPECT_EQ(FakeLog().itemCommands, (std::vector<int>{40, 41, 41}));

  // A non-zero item result is returned at once; a once-only item is erased all the same.
  PlayGlobals().items.clear();
  P1().m_vTouching.clear();
  addItem(0, 400);
  addItem(0, 410);
  FakeLog().itemCommandAnswer = 2;
  EXPECT_EQ(PickUpItems(P1()), 2);
  EXPECT_EQ(PlayGlobals().items.size(), 1u);
}

}  // namespace
