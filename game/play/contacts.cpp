#include "game/play/contacts.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/play/chara.h"
#include "game/play/contact_grid.h"
#include "game/play/flow_services.h"
#include "game/play/play_field.h"
#include "game/play/play_globals.h"
#include "game/play/play_services.h"
#include "game/play/play_stage.h"
#include "game/play/player_chara.h"
#include "project/item.h"

namespace {

enum : int { kSoundHit = 7, kSoundDefeat = 9 };
enum : int { kTriggerCharaContact = 4, kTriggerShotHit = 7, kTriggerItemTouch = 8 };

bool OnScreenRuleHolds(const cGameObject& object) {
  return !PlayField().settings.bNoDamageOffScreen || object.m_bOnScreen;
}

// What may touch another character's body: on screen when the stage asks for it,
// present, not dying and no block character.
bool TakesBodyContact(const cChara& chara) {
  return OnScreenRuleHolds(chara) && chara.m_bPresent && !chara.IsDying() &&
         !chara.IsBlockChara();
}

// The boxes are compared first: most pairs of a frame are far apart.
bool ShotMayHit(const cShotObject& shot, const cChara& chara) {
  if (!chara.m_ShotBox.rect.Intersects(shot.m_rcCharaBox)) return false;
  if (!OnScreenRuleHolds(chara) || !chara.m_bPresent || chara.IsDying()) return false;
  if (chara.InvincibleKind() == 2) return false;  // shots pass through it
  return std::find(shot.m_vHitKeys.begin(), shot.m_vHitKeys.end(), chara.m_nKey) ==
         shot.m_vHitKeys.end();
}

// Takes a shot out of its faction list and erases it from the shot list.
void EraseShot(const cShotObject* shot) {
  std::list<cShotObject>& shots = PlayGlobals().shots;
  for (auto node = shots.begin(); node != shots.end(); ++node) {
    if (&*node == shot) {
      EraseShotNode(node);
      return;
    }
  }
}

// Erases a shot that is entry index of its faction list and leaves index on the entry
// that followed it; an entry the list no longer holds is just stepped over.
void EraseShotAt(std::vector<cShotObject*>& list, size_t& index, const cShotObject* shot) {
  auto entry = std::find(list.begin(), list.end(), shot);
  if (entry == list.end()) {
    ++index;
    return;
  }
  index = static_cast<size_t>(entry - list.begin());
  EraseShot(shot);
}

// The item a shot carries, given to P1 in a temporary object; a source naming no palette
// entry gives nothing.
int GiveShotItem(const cShotObject& shot) {
  const cEdItem* record = GetPaletteItem(shot.m_nItemSource, shot.m_nItemIndex);
  if (record == nullptr) return 0;
  cItemObject item;
  item.InitFromPalette(0, *record, 0);
  item.m_bPresent = 1;
  return ApplyItemToPlayer(&item, P1());
}

// One shot against the characters of one faction. Sets vanish when a character stopped
// it; the loop goes on either way, so a shot that does not pierce still hits every
// character it overlaps now. Sets touched when the shot met a character it may hit: only
// then can anything have changed. A defeat or the shot's item may run a nested frame loop,
// which may remove characters whose death display ended (this one among them): the cursor
// keeps the place, and what the shot's fate needs of the character is read before.
int ShotAgainstFaction(cShotObject& shot, std::vector<cChara*>& charas, bool& vanish,
                       bool& touched) {
  // A defeated character's flows may file new characters in the list: they are met too.
  for (cFactionCursor at(charas); !at.AtEnd(); at.Next()) {
    cChara& chara = *at;
    if (!ShotMayHit(shot, chara)) continue;
    touched = true;
    chara.StartFlowsByTrigger(kTriggerShotHit);
    const bool harmless = shot.m_nPower == 0 && shot.m_nImpact == 0 && shot.m_nItemSource == 0;
    if (harmless || chara.IsInvincible()) continue;

    const int32_t key = chara.m_nKey;
    const bool pierces = !shot.m_bTravelling ||
                         (chara.IsBlockChara() ? shot.m_bPierceBlockCharas != 0
                                               : shot.m_bPierceCharas != 0);
    if (chara.TakeShotDamage(shot) == 1) {
      if (chara.m_nComputer) PlaySystemSound(kSoundDefeat);
      const int result = DefeatChara(chara);
      if (result == 1 || result == 2) return result;
    } else {
      PlaySystemSound(kSoundHit);
      chara.SetInvincible();
    }

    if (pierces) {
      shot.m_vHitKeys.push_back(key);
    } else {
      vanish = true;
    }

    if (shot.m_nItemSource != 0) {
      const int result = GiveShotItem(shot);
      if (result != 0) return result;
    }
  }
  return 0;
}

int ShotsAgainstCharas() {
  cPlayGlobals& g = PlayGlobals();
  // Most shots are far from every character of a faction: a shot whose box meets no
  // character's box against shots would do nothing in the scan, which is skipped then.
  cFactionBoxGrids shotBoxes(&cChara::m_ShotBox);
  for (int f = 0; f < kFactions; ++f) {
    if (g.factionShots[f].empty()) continue;
    for (int c = 0; c < kFactions; ++c) {
      if (c == f || g.factionCharas[c].empty()) continue;
      std::vector<cShotObject*>& shots = g.factionShots[f];
      for (size_t i = 0; i < shots.size();) {
        cShotObject* shot = shots[i];
        if (!OnScreenRuleHolds(*shot)) {
          ++i;
          continue;
        }
        if (!shotBoxes.AnyIntersects(c, g.factionCharas[c], shot->m_rcCharaBox)) {
          ++i;
          continue;
        }
        bool vanish = false, touched = false;
        const int result = ShotAgainstFaction(*shot, g.factionCharas[c], vanish, touched);
        if (result != 0) return result;
        // Flows may have started, characters moved, been defeated or filed.
        if (touched) shotBoxes.Invalidate();
        if (vanish) {
          EraseShotAt(shots, i, shot);
        } else {
          ++i;
        }
      }
    }
  }
  return 0;
}

// After a body contact: 1 or 2 when the character's defeat ends the resolution.
int ResolveBodyHit(cChara& chara, int reachedZero, int32_t otherKey) {
  if (reachedZero != 1) {
    chara.AddAttackerInvincibility(otherKey);
    return 0;
  }
  if (chara.m_nComputer) PlaySystemSound(kSoundDefeat);
  const int result = DefeatChara(chara);
  return result == 1 || result == 2 ? result : 0;
}

bool HurtsOnContact(const cChara& attacker, const cChara& target) {
  return (attacker.m_Type.m_nBodyPower != 0 || attacker.m_Type.m_nBodyImpact != 0) &&
         !target.IsInvincibleTo(attacker.m_nKey);
}

// A character has run into another: the ground-turn move turns it at the next call, and
// the other's place now tells how the other moved since.
void NoteBump(cChara& chara, const cChara& other) {
  chara.m_bBumped = 1;
  chara.m_nBumpedKey = other.m_nKey;
  chara.m_dBumpedX = other.m_dX;
}

// The contact of the characters at two cursors. The first defeat may run a nested frame
// loop that removes characters whose death display ended: the other is then resolved only
// while it is still in play, and neither is read after its resolution.
int BodyContact(cFactionCursor& at, cFactionCursor& with) {
  cChara& a = *at;
  cChara& b = *with;
  a.StartFlowsByTrigger(kTriggerCharaContact);
  b.StartFlowsByTrigger(kTriggerCharaContact);
  NoteBump(a, b);
  NoteBump(b, a);
  // Both hits are decided before either is resolved.
  const bool hitA = HurtsOnContact(b, a);
  const bool hitB = HurtsOnContact(a, b);
  const int zeroA = hitA ? a.TakeContactDamage(b) : 0;
  const int zeroB = hitB ? b.TakeContactDamage(a) : 0;
  if (!hitA && !hitB) return 0;
  const int32_t aKey = a.m_nKey, bKey = b.m_nKey;
  PlaySystemSound(kSoundHit);
  if (hitA) {
    const int result = ResolveBodyHit(a, zeroA, bKey);
    if (result != 0) return result;
  }
  if (hitB && !with.Gone()) return ResolveBodyHit(*with, zeroB, aKey);
  return 0;
}

// Visits every pair of faction lists i < j of which neither is empty; a non-zero result
// of the visit ends the walk and is returned.
template <class T, class Visit>
int ForFactionPairs(cVector<std::vector<T*>>& lists, Visit visit) {
  for (int i = 0; i < kFactions; ++i) {
    for (int j = i + 1; j < kFactions; ++j) {
      std::vector<T*>& first = lists[i];
      std::vector<T*>& second = lists[j];
      if (first.empty() || second.empty()) continue;
      const int result = visit(first, second);
      if (result != 0) return result;
    }
  }
  return 0;
}

int CharasAgainstCharas() {
  return ForFactionPairs(PlayGlobals().factionCharas,
                         [](std::vector<cChara*>& first, std::vector<cChara*>& second) {
    for (cFactionCursor at(first); !at.AtEnd(); at.Next()) {
      if (!TakesBodyContact(*at)) continue;
      // Once a has left play, its pairs end.
      for (cFactionCursor with(second); !with.AtEnd() && !at.Gone(); with.Next()) {
        const cChara& a = *at;
        const cChara& b = *with;
        if (!a.m_BodyBox.rect.Intersects(b.m_BodyBox.rect) || !TakesBodyContact(b)) continue;
        const int result = BodyContact(at, with);
        if (result != 0) return result;
      }
    }
    return 0;
  });
}

// Which of two shots that met vanish: with both cancelling shots the lower value (both
// on equal values), else the one that cancels on shots.
void ShotsCancel(const cShotObject& p, const cShotObject& o, bool& pVanishes, bool& oVanishes) {
  if (p.m_bVanishOnShot && o.m_bVanishOnShot) {
    pVanishes = p.m_nVanishValue <= o.m_nVanishValue;
    oVanishes = o.m_nVanishValue <= p.m_nVanishValue;
  } else {
    pVanishes = p.m_bVanishOnShot != 0;
    oVanishes = o.m_bVanishOnShot != 0;
  }
}

const RectD& HitRect(const cShotObject& shot) { return shot.m_rcHit; }

// The hit rectangle of a shot that vanishes on shots; the others meet nothing here.
const RectD& CancellingRect(const cShotObject& shot) {
  static const RectD kNowhere{std::nan(""), std::nan(""), std::nan(""), std::nan("")};
  return shot.m_bVanishOnShot ? shot.m_rcHit : kNowhere;
}

void ShotsAgainstShots() {
  ForFactionPairs(PlayGlobals().factionShots,
                  [](std::vector<cShotObject*>& first, std::vector<cShotObject*>& second) {
    // A shot that meets no shot of the other list it could cancel with would do nothing
    // in its scan, which is skipped then.
    cListBoxIndex others, cancelling;
    for (size_t pi = 0; pi < first.size();) {
      cShotObject* p = first[pi];
      const bool meets = p->m_bVanishOnShot
                             ? others.AnyIntersects(second, HitRect, p->m_rcHit)
                             : cancelling.AnyIntersects(second, CancellingRect, p->m_rcHit);
      if (!meets) {
        ++pi;
        continue;
      }
      // A shot marked to vanish still cancels the further shots it meets now.
      bool pMarked = false, erased = false;
      for (size_t oi = 0; oi < second.size();) {
        cShotObject* o = second[oi];
        if ((!p->m_bVanishOnShot && !o->m_bVanishOnShot) || !p->m_rcHit.Intersects(o->m_rcHit)) {
          ++oi;
          continue;
        }
        bool pVanishes = false, oVanishes = false;
        ShotsCancel(*p, *o, pVanishes, oVanishes);
        pMarked = pMarked || pVanishes;
        if (oVanishes) {
          EraseShotAt(second, oi, o);
          erased = true;
        } else {
          ++oi;
        }
      }
      if (pMarked) {
        EraseShotAt(first, pi, p);
        erased = true;
      } else {
        ++pi;
      }
      if (erased) {
        others.Invalidate();
        cancelling.Invalidate();
      }
    }
    return 0;
  });
}

}  // namespace

int DefeatChara(cChara& chara) {
  if (!chara.m_nComputer) return 2;
  if (chara.IsDying()) return 0;
  return chara.Die() == 1 ? 1 : 0;
}

int ResolveContacts(const cVector<int32_t>& contactSubSteps, int subStepIndex) {
  if (PlayStage().m_nShotPrecision == 0 || contactSubSteps[subStepIndex - 1] == 1) {
    const int result = ShotsAgainstCharas();
    if (result != 0) return result;
  }
  const int result = CharasAgainstCharas();
  if (result != 0) return result;
  ShotsAgainstShots();
  return 0;
}

int PickUpItems(cPlayerChara& player) {
  std::list<cItemObject>& items = PlayGlobals().items;
  for (auto node = items.begin(); node != items.end();) {
    cItemObject& item = *node;
    const int32_t takeType = item.m_Item.m_nTakeType;
    if (!item.m_bPresent || item.m_bHeld || takeType == 2) {
      ++node;
      continue;
    }
    if (!player.m_ItemBox.rect.Intersects(item.Rect())) {
      // Left: a repeatable item can be taken again.
      if (takeType == 1) player.ForgetTouching(&item);
      ++node;
      continue;
    }
    player.StartFlowsByTrigger(kTriggerItemTouch);
    if (takeType == 1) {
      if (!player.IsNotTouching(&item)) {
        ++node;
        continue;
      }
      player.m_vTouching.push_back(&item);
    }
    const int result = ApplyItemToPlayer(&item, player);
    node = takeType == 0 ? EraseItemNode(node) : std::next(node);
    if (result != 0) return result;
  }
  return 0;
}
