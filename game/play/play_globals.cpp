/*
 * Keeps the play scene's shared object lists and the bookkeeping that keeps pointers into them
 * valid. Erasing a character, item or shot first clears every target, owner and faction entry that
 * points at it. It then moves any open cursor off that element, so a pass under way goes on with
 * the next one. Cursors register on construction and unregister on destruction. The
 * block-character roster is rebuilt lazily once the list's generation or size has changed.
 * Condition checks share one helper and a subject built from the field's block subject.
 */
#include "game/play/play_globals.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "game/play/input_state.h"
#include "game/play/play_field.h"
#include "game/play/play_services.h"

namespace {

cPlayGlobals g_globals;

// The cursors of the passes under way, innermost last.
std::vector<cCharaListCursor*> g_vListCursors;
std::vector<cFactionCursor*> g_vFactionCursors;

template <class T>
void Unregister(std::vector<T*>& cursors, const T* cursor) {
  cursors.erase(std::find(cursors.begin(), cursors.end(), cursor));
}

// After set-up, Player holds one element and both faction tables hold kFactions lists, so a
// faction number in range indexes them directly.
void SetUpGlobals(cPlayGlobals& g) {
  g.Player.resize(1);
  g.factionCharas.resize(kFactions);
  g.factionShots.resize(kFactions);
}

}  // namespace

cPlayGlobals& PlayGlobals() {
  // An empty player list means the globals are not set up yet; the first call fills them.
  if (g_globals.Player.empty()) SetUpGlobals(g_globals);
  return g_globals;
}

void ResetPlayGlobals() {
  // The characters point at each other and at the player: drop the lists before the
  // player they point into.
  g_globals.charas.clear();
  g_globals.items.clear();
  g_globals.shots.clear();
  g_globals = cPlayGlobals();
  SetUpGlobals(g_globals);
  ResetPlayField();
  // Blocks read P1's variables.
  PlayField().blockSubject = SubjectFor(&P1());
  InputStates().assign(1, cInputState());
}

void FileChara(cChara& chara) { PlayGlobals().factionCharas[chara.m_nFaction].push_back(&chara); }

void NoteCharaListChange() { ++PlayGlobals().nCharaListGeneration; }

cCharaListCursor::cCharaListCursor(std::list<cComChara>& list)
    : m_List(list), m_Node(list.begin()) {
  g_vListCursors.push_back(this);
}

cCharaListCursor::~cCharaListCursor() { Unregister(g_vListCursors, this); }

// After an erase has moved m_Node on to the following node, Next stays put once, so that node is
// not skipped.
void cCharaListCursor::Next() {
  if (!m_bGone) ++m_Node;
  m_bGone = false;
}

cFactionCursor::cFactionCursor(std::vector<cChara*>& list) : m_List(list) {
  g_vFactionCursors.push_back(this);
}

cFactionCursor::~cFactionCursor() { Unregister(g_vFactionCursors, this); }

// Every registered cursor standing on the node moves, whichever pass owns it.
void cCharaListCursor::NodeLeaves(std::list<cComChara>::iterator node) {
  const auto after = std::next(node);
  for (cCharaListCursor* cursor : g_vListCursors) {
    if (cursor->m_Node != node) continue;
    cursor->m_Node = after;
    cursor->m_bGone = true;
  }
}

void cFactionCursor::Next() {
  if (!m_bGone) ++m_nIndex;
  m_bGone = false;
}

void RenewBlockCharaRoster() {
  cPlayGlobals& g = PlayGlobals();
  g.blockRoster.clear();
  for (cComChara& chara : g.charas) {
    if (chara.IsBlockChara()) g.blockRoster.push_back(&chara);
  }
  g.nRosterListSize = g.charas.size();
  g.nRosterGeneration = g.nCharaListGeneration;
}

const std::vector<cComChara*>& BlockCharaRoster() {
  cPlayGlobals& g = PlayGlobals();
  // Size is checked as well as the generation, so a change that alters the list's size without
  // bumping the generation still brings a rebuild.
  if (g.nRosterGeneration != g.nCharaListGeneration || g.nRosterListSize != g.charas.size()) {
    RenewBlockCharaRoster();
  }
  return g.blockRoster;
}

// An erase before the cursor's index shifts later entries down, so the index follows. An erase at
// the index sets the flag, so Next keeps the index, which now holds the next entry. A cursor at 3:
// erasing 1 gives 2; erasing 3 keeps 3 and sets the flag.
void cFactionCursor::EntryLeft(const std::vector<cChara*>& list, size_t index) {
  for (cFactionCursor* cursor : g_vFactionCursors) {
    if (&cursor->m_List != &list) continue;
    if (index < cursor->m_nIndex) {
      --cursor->m_nIndex;
    } else if (index == cursor->m_nIndex) {
      cursor->m_bGone = true;
    }
  }
}

std::list<cComChara>::iterator EraseCharaNode(std::list<cComChara>::iterator node) {
  cPlayGlobals& g = PlayGlobals();
  // Bumping the generation makes the next BlockCharaRoster call rebuild the roster.
  NoteCharaListChange();
  cComChara* chara = &*node;
  for (cChara* follower : chara->m_vTargetedBy) {
    if (follower->m_pTarget == chara) follower->m_pTarget = nullptr;
  }
  // A character whose list was built before it targeted this one still forgets it.
  for (cPlayerChara& player : g.Player) {
    if (player.m_pTarget == chara) player.m_pTarget = nullptr;
  }
  for (cComChara& other : g.charas) {
    if (other.m_pTarget == chara) other.m_pTarget = nullptr;
  }
  // Takes this character out of its own target's follower list.
  if (chara->m_pTarget != nullptr) RemovePointer<cChara>(chara->m_pTarget->m_vTargetedBy, chara);
  for (cShotObject& shot : g.shots) {
    if (shot.m_pOwner == chara) shot.m_pOwner = nullptr;
    if (shot.m_pTarget == chara) shot.m_pTarget = nullptr;
  }
  if (g.pCurrent == chara) g.pCurrent = nullptr;
  for (std::vector<cChara*>& list : g.factionCharas) {
    // The search restarts after each erase because the character may be filed more than once in a
    // list; each removal adjusts that list's cursors.
    for (auto entry = std::find(list.begin(), list.end(), chara); entry != list.end();
         entry = std::find(list.begin(), list.end(), chara)) {
      const size_t index = static_cast<size_t>(entry - list.begin());
      list.erase(entry);
      cFactionCursor::EntryLeft(list, index);
    }
  }
  // Cursors move while the node still exists, since std::next cannot be taken from an erased
  // iterator.
  cCharaListCursor::NodeLeaves(node);
  return g.charas.erase(node);
}

std::list<cItemObject>::iterator EraseItemNode(std::list<cItemObject>::iterator node) {
  cPlayGlobals& g = PlayGlobals();
  // Each player is told about the item before the node is destroyed.
  for (cPlayerChara& player : g.Player) player.ForgetTouching(&*node);
  return g.items.erase(node);
}

std::list<cShotObject>::iterator EraseShotNode(std::list<cShotObject>::iterator node) {
  cPlayGlobals& g = PlayGlobals();
  for (std::vector<cShotObject*>& list : g.factionShots) RemovePointer<cShotObject>(list, &*node);
  if (node->m_pTarget != nullptr) RemovePointer<cShotObject>(node->m_pTarget->m_vPursuingShots, &*node);
  return g.shots.erase(node);
}

cShotObject& AddShot(const cShotObject& shot) {
  cPlayGlobals& g = PlayGlobals();
  g.shots.push_back(shot);
  cShotObject& added = g.shots.back();
  // A shot whose faction lies outside 0 .. kFactions - 1 stays in shots but is filed in no faction
  // list.
  if (added.m_nFaction >= 0 && added.m_nFaction < kFactions) {
    g.factionShots[added.m_nFaction].push_back(&added);
  }
  return added;
}

// Index 3 with both flags set gives 21; if either flag is 0, it gives 3.
int ShotSheetIndex(int index, int alternate, int entrySaysAlternate) {
  return alternate && entrySaysAlternate ? index + 18 : index;
}

void AddScore(int32_t points) {
  cPlayGlobals& g = PlayGlobals();
  // The sum is taken in 64 bits so it cannot overflow, then clamped to 0 .. 999999: 999990 + 50
  // gives 999999, and 10 - 50 gives 0.
  const int64_t score = static_cast<int64_t>(g.nScore) + points;
  g.nScore = static_cast<int32_t>(std::max<int64_t>(0, std::min<int64_t>(score, 999999)));
}

int ApplyItemToPlayer(cItemObject* item, cPlayerChara& player) {
  // The item a shot gives has id 0: only a missing object means no item.
  if (item == nullptr) return 0;
  const cEdItem& record = item->m_Item;
  // Graphic 0, take type 2 or an absent item returns 0 before any message, sound or command.
  if (record.m_nGraphicNo == 0 || record.m_nTakeType == 2 || !item->m_bPresent) return 0;
  if (record.m_bShowOverHead) {
    player.ShowItemMessage(record.m_nGraphicKind, record.m_nGraphicNo, record.m_nFrame);
  }
  PlayDbSound(record.m_nSound);
  PlayGlobals().bItemMessageChain = 0;
  return player.RunItemCommands(record.m_vCommand);
}

cConditionSubject SubjectFor(cChara* chara) {
  // The subject copies the field's block subject and replaces the character and its variables; a
  // null character leaves both null.
  cConditionSubject subject = PlayField().blockSubject;
  subject.pChara = chara;
  subject.pCharaVars = chara != nullptr ? &chara->m_vVar : nullptr;
  return subject;
}

// Block and item conditions are judged against P1, character and flow conditions against their own
// character.
int CheckBlockCond(cFieldCell& cell) {
  const cEdBlock& block = cell.block;
  return CheckOwnerConditions(block.m_vCondition, block.m_nJudgeType, block.m_bLatch,
                              cell.bCondHeld, SubjectFor(&P1()));
}

int CheckCharaCond(cChara& chara) {
  const cEdChara& type = chara.m_Type;
  return CheckOwnerConditions(type.m_vCondition, type.m_nJudgeType, type.m_bLatch,
                              chara.m_bCondHeld, SubjectFor(&chara));
}

int CheckItemCond(cItemObject& item) {
  const cEdItem& record = item.m_Item;
  return CheckOwnerConditions(record.m_vCondition, record.m_nJudgeType, record.m_bLatch,
                              item.m_bCondHeld, SubjectFor(&P1()));
}

int CheckFlowCond(cFlowInstance& instance, cChara& chara) {
  // An instance with no flow counts as met.
  if (instance.m_pFlow == nullptr) return 1;
  const cEdFlow& flow = *instance.m_pFlow;
  return CheckOwnerConditions(flow.m_vCondition, flow.m_nJudgeType, flow.m_bLatch,
                              instance.m_bCondHeld, SubjectFor(&chara));
}

// Passes P1 and the three lists, with the character and item condition checks as callbacks.
void MarkActiveObjects(cVector<uint8_t>& marks) {
  cPlayGlobals& g = PlayGlobals();
  MarkActiveObjects(P1(), g.charas, g.items, g.shots, marks,
                    [](cComChara& chara) { return CheckCharaCond(chara); },
                    [](cItemObject& item) { return CheckItemCond(item); });
}
