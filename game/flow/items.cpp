/*
 * Positions and draws the live item object, runs the item command types a taken item applies to
 * player 1, and handles the flow command that grants a palette item. RunItemCommand picks an entry
 * by type from a table built at compile time. Entry 0 does nothing, entry 1 adds, replaces or
 * removes flows, and the rest forward to the shared command bodies of flow kinds 17 to 36. A grant
 * copies the item's command list and hands it to player 1. A file-level depth counter bounds
 * nested grants, and the play globals carry the message chain flag and the command result across
 * them.
 */
#include "game/flow/items.h"

#include "game/flow/dispatch.h"
#include "game/play/chara.h"
#include "game/play/chara_draw.h"
#include "game/play/play_globals.h"
#include "game/play/play_stage.h"
#include "game/play/player_chara.h"
#include "project/command.h"
#include "project/flow.h"
#include "project/item.h"

// ---------------------------------------------------------------------------------------
// The live item

namespace {

// Ticks each image of the turning animation stays.
constexpr int32_t kItemImageTicks = 10;

// Each script entry holds an image, its ticks and a third field; the still script shows image 0
// and stays, while the turning one alternates images 0 and 1 and loops. The table ends in nullptr.
const ANIMEFRAME kItemStill[] = {{0, 1, 0}, {ANIME_STAY, 0, 0}};
const ANIMEFRAME kItemTurning[] = {{0, kItemImageTicks, 0}, {1, kItemImageTicks, 0},
                                   {ANIME_LOOP, 0, 0}};
const ANIMEFRAME* const kItemAnimations[] = {kItemStill, kItemTurning, nullptr};

}  // namespace

const ANIMEFRAME* const* ItemAnimations() { return kItemAnimations; }

void cItemObject::InitFromPalette(int id, const cEdItem& item, int held) {
  m_Item = item;
  m_nItemId = id;
  m_bHeld = held;
  m_bCondHeld = 0;
  m_nFrame = 0;
  m_nGraphicKind = item.m_nGraphicKind;
  const cGameStage& stage = PlayStage();
  const int32_t hitW = stage.m_anItemCharaBox[0], hitH = stage.m_anItemCharaBox[1];
  // Frame setting 1 picks the turning animation and any other value the still one. The hit box is
  // centred in the 32 by 32 cell, so a hit width of 20 starts it at 6.
  const int anime = item.m_nFrame == 1 ? 1 : 0;
  Setup(id, 0, 0, 0, item.m_nGraphicNo, ItemAnimations(), anime, 16 - hitW / 2, 16 - hitH / 2,
        hitW, hitH, 32, 32, 0, -1, 0);
  m_bPresent = 1;
  if (held == 0) SetScale(item.m_nGiant, 1);
}

void cItemObject::PlaceAtCell(int column, int row) {
  // Cells are 32 pixels and the map keeps kMarginCells of margin, so column 0 lands at
  // kMarginCells x 32 plus the graphic box's left.
  m_dX = (column + cBlockMap::kMarginCells) * 32 + m_anBaseGraphicBox[0] + 0.5;
  m_dY = (row + cBlockMap::kMarginCells) * 32 + m_anBaseGraphicBox[1];
  ApplyScale(m_Item.m_nGiant, 1);
  ClampPosX(2);
  ClampPosY(2);
}

// Lifts the item by the growth in height so its bottom stays put: going from scale 1 to 2 with
// base height 32 and box top 0 lifts it 32 pixels.
void cItemObject::KeepFooting(double newScale, double oldScale) {
  if (newScale == oldScale) return;
  m_dY -= (newScale - oldScale) * (m_nBaseHeight + m_anBaseGraphicBox[1]);
  ClampPosY(2);
}

void cItemObject::Draw(DDSURFACEDATA* target, int paused) {
  if (m_bHidden) return;
  cCharaCanvas* canvas = PlayGlobals().pCanvas;
  // While paused the animator shows its current image without advancing. The frame is updated
  // before the canvas check, so the animation keeps running even when nothing is drawn.
  const int32_t image = paused ? m_Animator.GetImage() : m_Animator.Update();
  m_nFrame = image < 0 ? 0 : image;
  if (canvas == nullptr) return;
  UpdateScreenRect();
  const int32_t x = m_anScreenRect[kLeft], y = m_anScreenRect[kTop];
  const int32_t w = m_anGraphicBox[2], h = m_anGraphicBox[3];
  const int32_t scale = m_Item.m_nGiant;
  const cGraphicChoice choice =
      ChooseGraphic(2, m_Item.m_nGraphicKind, m_Item.m_nGraphicNo, m_nFrame, 0, m_nFrame);
  const int32_t native = choice.cell.nMultiplier;
  // A multi-cell graphic is stretched when its native multiplier differs from the item's scale; a
  // single cell is stretched whenever the scale is above 1.
  const bool stretch = choice.cell.bMultiCell ? native != scale : scale > 1;
  if (stretch) {
    if (DDSURFACEDATA* sheet = SheetSurface(choice, choice.cell.bMirrored)) {
      canvas->StretchBlt(target, x, y, w, h, sheet, choice.cell.x, choice.cell.y, 32 * native,
                         32 * native, 1);
    }
  } else if (DDSURFACEDATA* sheet = SheetSurface(choice, choice.cell.bMirrored)) {
    canvas->BltFast(target, x, y, w, h, sheet, choice.cell.x, choice.cell.y, 1);
  }
  if (m_Item.m_nMarkMode == 1) {
    DDSURFACEDATA* marks = CharaDrawSurfaces().pMark;
    const int32_t n = m_Item.m_nMarkCell;
    // Marks are laid out 15 to a column: cell 17 is column 1, row 2, read from (32, 64).
    const int32_t sx = (n / 15) * 32, sy = (n % 15) * 32;
    if (marks == nullptr) return;
    if (scale > 1) {
      canvas->StretchBlt(target, x, y, w, h, marks, sx, sy, 32, 32, 1);
    } else {
      canvas->BltFast(target, x, y, 32, 32, marks, sx, sy, 1);
    }
  }
}

// ---------------------------------------------------------------------------------------
// Item commands

void ItemCmdChangeFlow(cPlayerChara& player, const cEdCommand& command, int run) {
  if (run == 0 && player.m_bRunningFlows) {
    // Player 1's own flows are running: the change waits for their next run.
    player.m_vQueuedItemCommands.push_back(command);
    return;
  }
  const int32_t operation = command.m_vParam[0];
  const int32_t letter = command.m_vParam[1];
  switch (operation) {
    case 0:  // "追加"
      player.AddFlows(command.m_vFlow, player.m_bFacingRight, 1, -1);
      break;
    case 1: {  // "変更"
      // Replacing inserts the new flows at the index RemoveFlows returns, where the old ones
      // stood; adding passes -1 instead.
      const int at = player.RemoveFlows(letter);
      player.AddFlows(command.m_vFlow, player.m_bFacingRight, 1, at);
      break;
    }
    case 2:  // "削除"
      player.RemoveFlows(letter);
      break;
    default:
      break;
  }
}

namespace {

int ItemCmdNone(cPlayerChara&, const cEdCommand&) { return 0; }

int ItemCmdChangeFlowEntry(cPlayerChara& player, const cEdCommand& command) {
  ItemCmdChangeFlow(player, command, 0);
  return 0;
}

// Entries 2 to 21: the shared bodies of flow kinds 17 to 36, with no flow (run id 0).
template <int kFlowKind>
int ItemCmdBody(cPlayerChara& player, const cEdCommand& command) {
  // The body is taken from CommandBodies at kFlowKind - kCmdStageClear. An item's message reads
  // the chain flag from the play globals and sets it afterwards, so only the first message after
  // the outermost grant starts unchained.
  cCommandBodyArgs args;
  if (kFlowKind == kCmdMessage) {
    // A message of an item chains on the item's earlier messages.
    cPlayGlobals& g = PlayGlobals();
    args.bChained = g.bItemMessageChain;
    const int result = CommandBodies()[kFlowKind - kCmdStageClear](player, command, args);
    g.bItemMessageChain = 1;
    return result;
  }
  return CommandBodies()[kFlowKind - kCmdStageClear](player, command, args);
}

using ItemCommand = int (*)(cPlayerChara& player, const cEdCommand& command);

template <int... kKinds>
struct cItemTable {
  // Entries 0 and 1 come first, then one body per listed kind in order, so item type k from 2 on
  // runs flow kind k + 15.
  static constexpr ItemCommand entries[sizeof...(kKinds) + 2] = {
      ItemCmdNone, ItemCmdChangeFlowEntry, ItemCmdBody<kKinds>...};
};

using cItemCommands =
    cItemTable<17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36>;
static_assert(sizeof(cItemCommands::entries) / sizeof(ItemCommand) == kItemCommandTypes,
              "one entry per item command type");

// The number of grants in progress; once it reaches kMaxItemGrantDepth, further grants return at
// once.
int g_nItemGrantDepth = 0;

}  // namespace

int RunItemCommand(cPlayerChara& player, const cEdCommand& command) {
  const int kind = command.m_nType;
  if (kind < 0 || kind >= kItemCommandTypes) return 0;
  return cItemCommands::entries[kind](player, command);
}

int CmdGetItemBody(cChara&, const cEdCommand& command, const cCommandBodyArgs&) {
  const cEdItem* item = GetPaletteItem(command.m_vParam[0] + 1, command.m_vParam[1]);
  if (item == nullptr || g_nItemGrantDepth >= kMaxItemGrantDepth) return 0;
  cPlayGlobals& g = PlayGlobals();
  // Only the outermost grant clears the message chain, so messages of nested items chain onto the
  // outer ones.
  if (g_nItemGrantDepth == 0) g.bItemMessageChain = 0;
  ++g_nItemGrantDepth;
  // The list runs on a copy: a command of it may change the palette.
  const cVector<cEdCommand> commands = item->m_vCommand;
  const int result = P1().RunItemCommands(commands);
  --g_nItemGrantDepth;
  // Only a non-zero result overwrites the play's command result; zero leaves any earlier result in
  // place.
  if (result != 0) g.nCommandResult = result;
  return 0;
}

void CmdGetItem(cChara& chara, cCommandState& state) {
  if (state.m_pCommand == nullptr) return;
  CmdGetItemBody(chara, *state.m_pCommand, cCommandBodyArgs());
}
