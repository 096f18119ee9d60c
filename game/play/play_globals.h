#pragma once
// The live objects of play in one place: the player vector (element 0 is P1), the
// character, item and shot lists with the per-faction lists of pointers into them, the
// effect and modal lists, and the values the characters read and write (the score, the
// command result, the character running its flows, the frame rate, the graphic sheets
// and the drawing path). The nodes of the lists never move, so pointers to them stay
// good until the one removal routine of each kind takes the object out.
//
// ResetPlayGlobals puts all of it, the play field and the input records back to their
// state at program start; the program's start-up and every test use it.

#include <array>
#include <cstdint>
#include <list>
#include <vector>

#include "base/checked.h"
#include "game/play/com_chara.h"
#include "game/play/player_chara.h"

class cCharaCanvas;
struct DDSURFACEDATA;

constexpr int kFactions = 8;

struct cPlayGlobals {
  cVector<cPlayerChara> Player;
  std::list<cComChara> charas;
  cVector<std::vector<cChara*>> factionCharas;
  std::list<cItemObject> items;
  std::list<cShotObject> shots;
  cVector<std::vector<cShotObject*>> factionShots;
  std::list<cEffectObject> effects;
  std::list<cModalItem> modals;
  int32_t nScore = 0;          // 0 to 999999
  int32_t nCommandResult = 0;  // 0 none, 1 stage cleared, 2 the player must die
  // Set by a command that may have taken another character's last hit points; the play
  // frame checks the hit points after the flows that set it. Cleared at the start of every
  // run of a character's flows.
  int32_t bHpCheck = 0;
  cChara* pCurrent = nullptr;  // the character running its flows
  int32_t bItemMessageChain = 0;  // an item's list has shown a message
  int32_t nFrameRate = 60;     // the stage's frames per second
  int32_t nSubStep = 0;        // the sub-step of the frame running, 1 to s
  int32_t bDirect3D = 0;       // the drawing path
  int32_t bVideoStretch = 0;   // "DD_VideoStretch": video-memory surfaces on DirectDraw
  int32_t nScreenBits = 32;
  cGraphicSheets sheets;       // the sizes of the sheets graphics are cut from
  cTintEntry tint[10];         // the invincibility colours, entries 1 to 9
  // Drawing: the canvas the characters are drawn through (none: nothing is drawn, the
  // effects still step), the surface table, the character-exclusive bitmaps (plain and
  // mirrored in video memory, then in system memory) and the sight mask.
  cCharaCanvas* pCanvas = nullptr;
  std::vector<DDSURFACEDATA*> surfaceTable;  // every entry of the drawing layer's table
  std::vector<std::array<DDSURFACEDATA*, 4>> excSurfaces;
  DDSURFACEDATA* pSightMask = nullptr;
  int32_t nSightMaskW = 0, nSightMaskH = 0;
  // Requests to load the character-exclusive sheets again before the next frame is
  // drawn, raised when a graphic change gives a character a sheet that has no surfaces:
  // [0] for a computer character, [1] for a player. The frame's drawing carries them out
  // and clears both.
  int32_t abCharaGraphicsReload[2] = {0, 0};
  // The block characters of the character list, in list order (BlockCharaRoster).
  std::vector<cComChara*> blockRoster;
  size_t nRosterListSize = 0;
  uint32_t nRosterGeneration = 0, nCharaListGeneration = 1;
};

cPlayGlobals& PlayGlobals();
inline cPlayerChara& P1() { return PlayGlobals().Player[0]; }
// Everything back to its state at program start: one player, empty lists, the play
// field reset, one input record.
void ResetPlayGlobals();

// The block characters of the character list in list order, so that the block-character
// tests each walking character runs every sub-step need not walk the whole list. Made again
// at its next use after a character was added or removed (NoteCharaListChange) and before
// each pass of the frame over the characters (RenewBlockCharaRoster), which is when a
// character's block flag may have changed.
const std::vector<cComChara*>& BlockCharaRoster();
void RenewBlockCharaRoster();
void NoteCharaListChange();

// Files a computer character in the per-faction list of its faction.
void FileChara(cChara& chara);

// A pass's place among the characters, kept good while the pass calls code that may take
// characters out of play: a command may run a nested frame loop, whose drawing removes the
// characters whose death display ended, and the hit-point check erases characters.
// EraseCharaNode moves a cursor that stands on the character it removes to the one after
// it, and then Gone() holds until Next; a cursor into a faction list keeps its entry when
// an entry before it leaves. A pass reads its character through the cursor after every
// such call and does nothing more with it once it is gone.
class cCharaListCursor {
 public:
  // At the first node of the character list.
  explicit cCharaListCursor(std::list<cComChara>& list);
  ~cCharaListCursor();
  cCharaListCursor(const cCharaListCursor&) = delete;
  cCharaListCursor& operator=(const cCharaListCursor&) = delete;

  bool AtEnd() const { return m_Node == m_List.end(); }
  cComChara& operator*() const { return *m_Node; }
  std::list<cComChara>::iterator Node() const { return m_Node; }
  bool Gone() const { return m_bGone; }
  // On to the next character; after a removal the cursor already stands on it.
  void Next();

 private:
  friend std::list<cComChara>::iterator EraseCharaNode(std::list<cComChara>::iterator node);
  // The node is about to be erased: the cursors on it move to the node after it.
  static void NodeLeaves(std::list<cComChara>::iterator node);
  std::list<cComChara>& m_List;
  std::list<cComChara>::iterator m_Node;
  bool m_bGone = false;
};

class cFactionCursor {
 public:
  // At the first entry of a faction list of characters.
  explicit cFactionCursor(std::vector<cChara*>& list);
  ~cFactionCursor();
  cFactionCursor(const cFactionCursor&) = delete;
  cFactionCursor& operator=(const cFactionCursor&) = delete;

  bool AtEnd() const { return m_nIndex >= m_List.size(); }
  cChara& operator*() const { return *m_List[m_nIndex]; }
  bool Gone() const { return m_bGone; }
  void Next();

 private:
  friend std::list<cComChara>::iterator EraseCharaNode(std::list<cComChara>::iterator node);
  // The entry at index has left the list: the cursors into it stay on their entries.
  static void EntryLeft(const std::vector<cChara*>& list, size_t index);
  std::vector<cChara*>& m_List;
  size_t m_nIndex = 0;
  bool m_bGone = false;
};
// The one removal of a character from play: every character targeting it forgets it, it
// leaves its own target's targeted-by list, every shot it owns forgets its owner, its
// entry leaves its faction list (the cursors of passes under way kept good), and the node
// is erased (the character destroyed). The iterator after it.
std::list<cComChara>::iterator EraseCharaNode(std::list<cComChara>::iterator node);
// Erases an item; takes a shot out of its faction list and its target's pursuing list and
// erases it. The iterator after.
std::list<cItemObject>::iterator EraseItemNode(std::list<cItemObject>::iterator node);
std::list<cShotObject>::iterator EraseShotNode(std::list<cShotObject>::iterator node);
// Appends a copy of a shot or sword and files it in its faction's shot list (a faction
// outside 0..7 is filed nowhere, so it meets no character). The new shot.
cShotObject& AddShot(const cShotObject& shot);
// The sheet of a shot: index + 18 on the alternate sheet set when the sheet entry says
// so, else the index.
int ShotSheetIndex(int index, int alternate, int entrySaysAlternate);

// The sheet surface of a graphic choice: the plain (0) or mirrored (1) copy, from the
// video-memory or system-memory set the choice names; null without a surface table.
DDSURFACEDATA* SheetSurface(const cGraphicChoice& choice, int mirrored);
// Draws a graphic's cell shrunk to 16 x 16 (the message window's face icon, the drop
// item's icon); items from the small item sheet.
void DrawGraphic(DDSURFACEDATA* target, int x, int y, int kind, int index, int frame);
// After a graphic change of the character: when its graphic is now a character-exclusive
// sheet of the database whose surfaces have not been made, raises the reload request of
// the character's side.
void NoteGraphicChange(const cChara& chara);

// What the characters are drawn with, chosen when the play scene is entered (Windows
// build): the drawing layer's canvas and surface table, the path, the screen depth, the
// invincibility tints, the sheet sizes, and the scratch, mark and gauge surfaces
// ("DD_VideoStretch" picks the video-memory ones on DirectDraw).
void PrepareCharaDrawing(int videoStretch);

// Adds to the score, kept in 0..999999.
void AddScore(int32_t points);

// Gives an item to the player (its message, its sound and its commands): 0 without
// effect for no item, an empty item, take type 2 or an item not present; else the result
// of the player's RunItemCommands.
int ApplyItemToPlayer(cItemObject* item, cPlayerChara& player);

// The appearance and start conditions of the play scene's owners, each by the owners'
// rule (an empty list holds; a sticky list holds for good once it has held): a block's
// and an item's read P1, a character's itself, a flow's the character given.
int CheckBlockCond(cFieldCell& cell);
int CheckCharaCond(cChara& chara);
int CheckItemCond(cItemObject& item);
int CheckFlowCond(cFlowInstance& instance, cChara& chara);
// What conditions read with the given character as their subject: the common and stage
// variables of the play field, and the character's own variables.
cConditionSubject SubjectFor(cChara* chara);
// The activity pass of a sub-step over the play globals (P1, characters, items, shots),
// with the characters' and items' conditions.
void MarkActiveObjects(cVector<uint8_t>& marks);
