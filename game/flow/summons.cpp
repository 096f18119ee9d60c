// Summons of blocks, characters and items.
#include "game/flow/summons.h"

#include <cmath>

#include "game/flow/dispatch.h"
#include "game/flow/flow_context.h"
#include "game/flow/movement.h"
#include "game/flow/shots.h"
#include "game/play/game_scene.h"
#include "game/play/play_field.h"
#include "game/play/play_globals.h"
#include "project/command.h"
#include "project/data_context.h"
#include "project/move_shot.h"
#include "project/system_data.h"

namespace {

// The palette code of the record's summon palette (0 common, 1 stage).
int SummonPalette(const cEdShot& record) {
  // Any summon palette value other than 0 is read as the stage palette.
  return record.m_nSummonPalette == 0 ? kPaletteCommon : kPaletteStage;
}

// The start direction of the flow being stepped (the stored input direction).
int StoredInput() {
  // When no flow is being stepped, the stored direction reads 0.
  const cFlowInstance* flow = CurrentFlow();
  return flow != nullptr ? flow->m_nStartDir : 0;
}

double StageScroll(int axis) {
  // The scroll on an axis measured from the stage's start; axes 0 and 1 become the formation
  // view's two scrolls.
  const cScrollAxis& a = PlayField().axis[axis];
  return a.m_dPos - a.StageStart();
}

// One volley of the record's formation with objects of the given size.
void RunSummonVolley(cChara& summoner, int kind, const cEdShot& record, int32_t width,
                     int32_t height) {
  // The volley always starts at index 0 with speed 1 and angle 0, so only size, direction and
  // offsets vary with the summon.
  cVolleyDesc desc;
  desc.nIndex = 0;
  desc.dSpeed = 1.0;
  desc.nAngle = 0;
  desc.nWidth = width;
  desc.nHeight = height;
  desc.nDir = ResolveShotDirection(record.m_nDirection, summoner.m_bFacingRight, StoredInput());
  // The summoner's screen rectangle is refreshed first, ahead of the offsets and the formation
  // view.
  summoner.UpdateScreenRect();
  desc.nOffsetX = ShotOffsetX(record, 0, summoner.m_bFacingRight);
  desc.nOffsetY = ShotOffsetY(record, 0, summoner.m_bFacingRight);
  const cFormationView view =
      FormationViewOf(summoner, record, StageScroll(0), StageScroll(1));
  const cChara* target = summoner.m_pTarget;
  // The aim toward the summoner's target: the centre of its screen rectangle plus the
  // scroll, in the view's coordinates.
  auto aim = [&](double x, double y, cVolleyDesc&) {
    // With no target the aim point stays at 0,0 and AimAngleAt is told that there is none.
    double tx = 0, ty = 0;
    if (target != nullptr) {
      // Half the graphic box's entries 2 and 3 give the centre; for example, left 100, entry 2 of
      // 32 and a scroll of 40 give tx = 156.
      tx = target->m_anScreenRect[cGameObject::kLeft] + target->m_anGraphicBox[2] / 2 +
           view.dScrollX;
      ty = target->m_anScreenRect[cGameObject::kTop] + target->m_anGraphicBox[3] / 2 +
           view.dScrollY;
    }
    return AimAngleAt(x, y, target != nullptr, tx, ty, summoner.m_bFacingRight);
  };
  // Every position of the formation is handed to SpawnSummon with the same kind and record.
  RunFormation(record, desc, view, aim, [&](const cVolleyDesc& d) {
    SpawnSummon(d, summoner, kind, record);
  });
}

}  // namespace

void SummonBlock(cChara& summoner, cCommandState& /*state*/, const cEdShot& record) {
  // A block index outside the palette ends the command before any volley is run.
  if (PaletteEntry<cEdBlock>(SummonPalette(record), record.m_nSummonIndex) == nullptr) return;
  // Block summon mode 2 first clears the cells the scene has toggled, and only when a scene
  // exists.
  if (record.m_nBlockSummonMode == 2) {
    if (cGameScene* scene = CurrentGameScene()) scene->ClearToggledCells();
  }
  // Blocks always use 32 by 32 formation cells.
  RunSummonVolley(summoner, kCmdSummonBlock, record, 32, 32);
}

void SummonChara(cChara& summoner, cCommandState& /*state*/, const cEdShot& record) {
  const cEdChara* entry = PaletteEntry<cEdChara>(SummonPalette(record), record.m_nSummonIndex);
  // Only an entry whose control byte is 1 is summoned.
  if (entry == nullptr || entry->m_nControl != 1) return;
  // The cell grows with the entry's giant value, so a giant value of 2 gives 64 by 64; items are
  // sized the same way.
  const int32_t size = 32 * entry->m_nGiant;
  RunSummonVolley(summoner, kCmdSummonChara, record, size, size);
}

void SummonItem(cChara& summoner, cCommandState& /*state*/, const cEdShot& record) {
  const cEdItem* entry = PaletteEntry<cEdItem>(SummonPalette(record), record.m_nSummonIndex);
  if (entry == nullptr) return;
  const int32_t size = 32 * entry->m_nGiant;
  RunSummonVolley(summoner, kCmdSummonItem, record, size, size);
}

void SpawnSummon(const cVolleyDesc& desc, cChara& summoner, int kind, const cEdShot& record) {
  cGameScene* scene = CurrentGameScene();
  // Without a game scene nothing spawns. The palette entry is looked up again for each position,
  // and a position whose entry is missing creates nothing.
  if (scene == nullptr) return;
  cPlayGlobals& g = PlayGlobals();
  const int palette = SummonPalette(record);
  const int index = record.m_nSummonIndex;
  switch (kind) {
    case kCmdSummonBlock:
      if (const cEdBlock* entry = PaletteEntry<cEdBlock>(palette, index)) {
        scene->SpawnBlock(desc.nX, desc.nY, summoner.m_bFacingRight, record, *entry);
      }
      break;
    case kCmdSummonChara:
      if (const cEdChara* entry = PaletteEntry<cEdChara>(palette, index)) {
        // The reverse flag gives the summoned character the facing opposite the summoner's. The
        // summoner's own facing is passed as well.
        const int facing = record.m_bReverseFacing ? !summoner.m_bFacingRight
                                                   : summoner.m_bFacingRight;
        // Faction mode 1 takes the summoner's faction, mode 2 the record's, and any other mode
        // keeps the entry's own.
        int faction = entry->m_nFaction;
        if (record.m_nSummonFactionMode == 1) faction = summoner.m_nFaction;
        if (record.m_nSummonFactionMode == 2) faction = record.m_nFaction;
        scene->SpawnChara(g.charas, desc.nX, desc.nY, faction, facing, summoner.m_bFacingRight,
                          record, *entry, scene->m_nCharaIdCounter);
      }
      break;
    case kCmdSummonItem:
      if (const cEdItem* entry = PaletteEntry<cEdItem>(palette, index)) {
        scene->SpawnItem(g.items, desc.nX, desc.nY, summoner.m_bFacingRight, record, *entry,
                         scene->m_nItemIdCounter);
      }
      break;
    default:
      break;
  }
}

namespace {

using SummonBody = void (*)(cChara&, cCommandState&, const cEdShot&);

void RunSummonCommand(cChara& chara, cCommandState& state, SummonBody body) {
  // Nothing happens without a command or on any call other than the cycle's acting one. A command
  // without a shot record is skipped before its sound.
  if (state.m_pCommand == nullptr || !ActsThisCycle(state)) return;
  const cEdShot* record = state.m_pCommand->GetShot();
  if (record == nullptr) return;
  // The sound plays ahead of the summon body, once for each acting call that reaches this point.
  PlayCommandSound(chara, *state.m_pCommand);
  body(chara, state, *record);
}

}  // namespace

void CmdSummonBlock(cChara& chara, cCommandState& state) {
  RunSummonCommand(chara, state, SummonBlock);
}
void CmdSummonChara(cChara& chara, cCommandState& state) {
  RunSummonCommand(chara, state, SummonChara);
}
void CmdSummonItem(cChara& chara, cCommandState& state) {
  RunSummonCommand(chara, state, SummonItem);
}
