// The play scene's set-up of a stage, and the placing and summoning of characters,
// items and blocks.

#include <cmath>

#include "base/platform.h"
#include "base/report.h"
#include "base/timing.h"
#include "game/play/block_tests.h"
#include "game/play/contacts.h"
#include "game/play/game_scene.h"
#include "game/play/play_services.h"
#include "game/play/seams.h"
#include "game/records/replay.h"
#include "game/records/save_data.h"
#include "project/move_shot.h"
#include "project/system_data.h"

namespace {

// Lifetime of a summoned object: tenths of a second at 60 frames, in sub-steps.
int32_t SummonLifetime(int tenths) {
  // For example, 10 tenths with 4 sub-steps gives 10 × 4 × 6 = 240 sub-steps, one second at 60
  // frames.
  return tenths * PlayField().settings.nSubSteps * 6;
}

// The contact sub-steps: with precision p, p sub-steps of s spread evenly (the last one
// taken when the spacing falls short); with precision 0, every sub-step.
void MarkContactSubSteps(cVector<int32_t>& marks, int s, int p) {
  if (p == 0) {
    marks.assign(s, 1);
    return;
  }
  marks.assign(s, 0);
  int marked = 0;
  // Example with s = 10 and p = 4: the step is 2.5, so t takes 0, 2.5, 5 and 7.5, marking
  // sub-steps 0, 2, 5 and 7; t = 10 ends the loop.
  const double step = static_cast<double>(s) / p;
  for (double t = 0.0; static_cast<int>(t) < s; t += step) {
    marks[static_cast<int>(t)] = 1;
    // marked counts loop passes, including passes that land on a sub-step already marked.
    ++marked;
  }
  // When rounding in the repeated additions ends the loop after fewer than p passes, the last
  // sub-step is marked as well.
  if (marked < p) marks[s - 1] = 1;
}

}  // namespace

// Exposed for the marking table's tests.
void MarkContactSubStepsForTest(cVector<int32_t>& marks, int s, int p) {
  MarkContactSubSteps(marks, s, p);
}

// Returns false after asking the game to close if a replay file fails to load, the stage has no
// player, or the field cannot be set up. restore reloads the placed lists from the start state;
// fresh applies the fresh-start music rule instead of the retry rule.
bool cGameScene::SetStage(int restore, int fresh) {
  WriteErrorLog("In SetStage");
  m_nFrameCounter = 0;
  cPlayGlobals& g = PlayGlobals();
  NoteCharaListChange();
  cGameStage& stage = PlayStage();
  const cEdSystem& system = SystemData();
  const bool replaying = g_nPlayMode == kModeReplay;

  // The object lists, emptied. Shots first, each by its one removal, so that no target
  // (P1 among them) keeps it in its pursuing list; then the characters, which shots and
  // characters point at.
  for (auto node = g.shots.begin(); node != g.shots.end();) node = EraseShotNode(node);
  // The faction lists are rebuilt with kFactions empty entries after the shots are gone and before
  // the characters are erased.
  g.factionShots.assign(kFactions, std::vector<cShotObject*>());
  g.factionCharas.assign(kFactions, std::vector<cChara*>());
  for (auto node = g.charas.begin(); node != g.charas.end();) node = EraseCharaNode(node);
  g.items.clear();

  if (restore) {
    if (replaying) {
      // Load overwrites the stage record, so the path is kept aside and written back afterwards.
      const std::string path = stage.m_strPath;
      cGameStage scratch;
      if (!Recorder(0).Load(path.c_str(), stage, scratch, PlayState())) {
        // Nothing sound can be built from a file that no longer reads.
        RequestGameClose();
        return false;
      }
      stage.m_strPath = path;  // the file is read again at the next restart
    }
    // The stage as it was loaded: its settings and every placed list.
    const cGameStage& start = StartStateStage();
    // Only the settings and the block, character and item lists come from the start state; other
    // stage fields keep their current values.
    stage.CopySettings(start);
    stage.m_vBlock = start.m_vBlock;
    stage.m_vChara = start.m_vChara;
    stage.m_vItem = start.m_vItem;
  }

  if (replaying) {
    // A replay takes the recorded seed and rewinds the recording so its inputs are read from the
    // start.
    m_nSeed = Recorder(0).m_nSeed;
    Recorder(0).Rewind();
  } else if (system.m_bReplayKeys) {
    // When keys are recorded, the previous start state and recording move to slot 1. Slot 0 then
    // takes the current play state and an empty recorder, with a new clock-based seed stored in
    // it.
    ReplayStartState(1) = ReplayStartState(0);
    ReplayStartState(0) = PlayState();
    Recorder(1).CopyFrom(Recorder(0));
    Recorder(0).Reset();
    m_nSeed = static_cast<int32_t>(TimeNow());
    Recorder(0).m_nSeed = m_nSeed;
  }
  // With neither replay nor key recording, m_nSeed keeps its previous value, so the generator is
  // seeded as it was last time.
  PlayRandom().Seed(static_cast<uint32_t>(m_nSeed));

  const int playerIndex = stage.FindPlayerIndex();
  if (playerIndex < 0) {
    WriteErrorLog("SetStage: no player");
    RequestGameClose();
    return false;
  }
  // The carry-over is applied to the player's placed record before the player is built from it.
  if (stage.m_bStockIn) PlayState().RestoreCarryOver(0, stage.m_vChara[playerIndex], stage);

  // Music: kept on a fresh start when asked and unchanged; a retry asks only for a change.
  if (fresh) {
    // On a fresh start with keep-music and an unchanged number, nothing is requested, except that
    // number 0 is requested again.
    if (stage.m_bKeepBgm && stage.m_nBgm == m_nPlayingBgm) {
      if (stage.m_nBgm == 0) RequestStageBgm(0, stage.m_bBgmLoop);
    } else {
      RequestStageBgm(stage.m_nBgm, stage.m_bBgmLoop);
    }
  } else if (stage.m_nBgm != m_nPlayingBgm) {
    // On a retry, music is requested only when the stage's number differs from the one playing.
    RequestStageBgm(stage.m_nBgm, stage.m_bBgmLoop);
  }
  m_nPlayingBgm = stage.m_nBgm;
  SceneManager().m_nLastBgm = 0;

  m_ScreenEffect.m_nEntry = 0;
  // All three counters restart at 0, so the player takes id 0.
  m_nCharaIdCounter = m_nItemIdCounter = m_nObjectCounter = 0;

  // Speeds, both axes and the block map.
  stage.SetSpeed(stage.m_nHitLevel);
  cPlayField& field = PlayField();
  // Field settings are taken after SetSpeed; the two compatibility switches come from the system
  // data.
  field.settings.SetFromStage(stage);
  field.settings.bAutoScrollCompat = system.m_bCompatAutoScroll;
  field.settings.bGiantFlyCompat = system.m_bCompatGiantFlying;
  // The SetUp result is checked only after both axes are configured, and the block map is filled
  // only on success.
  const bool mapOk = field.SetUp(stage.m_nWidth, stage.m_nHeight);
  const double timeScale = field.settings.dTime;
  field.axis[0].SetAutoSpeed(stage.m_nScrollModeX != 0, stage.m_nAutoScrollX, timeScale);
  field.axis[0].SetLimits(stage.m_nLimitLeft, stage.m_nLimitRight, stage.m_bLimitLeft,
                          stage.m_bLimitRight);
  field.axis[1].SetAutoSpeed(stage.m_nScrollModeY != 0, stage.m_nAutoScrollY, timeScale);
  field.axis[1].SetLimits(stage.m_nLimitTop, stage.m_nLimitBottom, stage.m_bLimitTop,
                          stage.m_bLimitBottom);
  if (!mapOk) {
    // Shows a message box before closing the game.
    PlatformMessageBox("メモリ不足により、ステージの初期設定に失敗しました！", "", 0);
    RequestGameClose();
    return false;
  }
  field.blocks.Place(stage.m_vBlock);

  // The player at its cell, with a start position left by the previous stage's clear.
  WriteErrorLog("A");
  g.Player.resize(m_nPlayerCount);
  // Every attempt starts from a fresh player: a retry after a miss finds P1 dying.
  P1() = cPlayerChara();
  // record refers into the stage's list, so a forced start writes its facing and cell into the
  // stage record itself.
  cEdChara& record = stage.m_vChara[playerIndex];
  cSaveData& state = PlayState();
  if (state.m_bForcedStart) record.m_bFaceRight = static_cast<int8_t>(state.m_nForcedDir);
  cPlayerChara& p1 = P1();
  // Setup uses the record's own cell: cell (2, 3) gives (2+10)*32+16 = 400 and (3+10)*32+16 = 432.
  // WarpToCell then moves the player to the cell, forced or not.
  p1.Setup(m_nCharaIdCounter++, record, (record.m_nCellX + 10) * 32 + 16,
           (record.m_nCellY + 10) * 32 + 16);
  if (state.m_bForcedStart) {
    record.m_nCellX = static_cast<int16_t>(state.m_nForcedX);
    record.m_nCellY = static_cast<int16_t>(state.m_nForcedY);
  }
  p1.WarpToCell(record.m_nCellX, record.m_nCellY);
  // The clone-0 offset is added after the warp, and StepX and StepY then process the shifted
  // position.
  p1.m_dX += record.CloneOffsetX(0, record.m_bFaceRight);
  p1.m_dY += record.CloneOffsetY(0, record.m_bFaceRight);
  p1.StepX();
  p1.StepY();
  // Carried-over hit and skill points overwrite the values Setup gave.
  if (stage.m_bStockIn) state.RestoreCarryOverExtra(0, &p1.m_nHp, &p1.m_nSp);
  p1.m_Animator.SetAnime(p1.m_bFlying ? 2 : 0, true);
  WriteErrorLog("B");

  // The camera centred on the player, inside its limits.
  field.axis[0].m_dPos = p1.m_dX + p1.m_nWidth / 2 - 320;
  field.axis[0].Clamp();
  field.axis[1].m_dPos = p1.m_dY + p1.m_nHeight / 2 - 240;
  field.axis[1].Clamp();
  p1.UpdateScreenRect();
  if (p1.m_Type.m_nSight != 0) MakeSightMask();

  // Stage variables, read by conditions with the common ones.
  m_vStageVar.assign(kStageVars, 0);
  // The subject holds pointers to the vectors themselves, so later assigns to them are seen
  // without renewing the pointers.
  field.blockSubject.pStageVars = &m_vStageVar;
  field.blockSubject.pCommonVars = &state.m_vnCommonVar;

  // Characters (each with the item of its cell when it holds one), then the other items.
  WriteErrorLog("10");
  // One flag per placed item; an item carried by a character is flagged here and not placed again
  // below.
  std::vector<uint8_t> itemUsed(stage.m_vItem.size(), 0);
  for (int i = 0; i < static_cast<int>(stage.m_vChara.size()); ++i) {
    if (i == playerIndex) continue;
    const cEdChara& placed = stage.m_vChara[i];
    // A record with graphic number 0 places nothing.
    if (placed.m_nGraphicNo == 0) continue;
    const int carried = placed.m_nCarriedItem;
    // A carried index outside the item list places the character without an item.
    if (carried < 0 || carried >= static_cast<int>(itemUsed.size())) {
      PlaceStageChara(g.charas, placed.m_nCellX, placed.m_nCellY, m_nCharaIdCounter, placed,
                      nullptr);
      continue;
    }
    cItemObject held;
    // The held item is built with flag 1, unlike the items placed on the field with 0.
    held.InitFromPalette(m_nItemIdCounter++, stage.m_vItem[carried], 1);
    PlaceStageChara(g.charas, placed.m_nCellX, placed.m_nCellY, m_nCharaIdCounter, placed, &held);
    itemUsed[carried] = 1;
  }
  WriteErrorLog("11");
  for (size_t i = 0; i < itemUsed.size(); ++i) {
    if (itemUsed[i]) continue;
    const cEdItem& placed = stage.m_vItem[static_cast<int>(i)];
    PlaceStageItem(g.items, placed.m_nCellX, placed.m_nCellY, m_nItemIdCounter, placed);
  }
  WriteErrorLog("12");

  FileChara(p1);
  for (cComChara& chara : g.charas) FileChara(chara);

  static const int kAreas[3] = {kParamEnemy, kParamBlockEnemy, kParamItem};
  for (int i = 0; i < 3; ++i) {
    const cEdStageParam& area = stage.m_vParam[kAreas[i]];
    // An area flag is 1 when any of the four sides is set, for enemies, block enemies and items in
    // that order.
    m_abAreaRemoval[i] = (area.m_bLeft || area.m_bRight || area.m_bTop || area.m_bBottom) ? 1 : 0;
  }

  g.modals.clear();
  g.effects.clear();
  ResetScreenEffect();
  ResetScreenColour();
  ClearPictures();
  ClearMessageSurfaces();

  MarkContactSubSteps(m_vContactSubSteps, field.settings.nSubSteps, stage.m_nShotPrecision);

  g.nCommandResult = 0;
  m_nBanner1 = m_nBanner2 = 0;
  if (stage.m_bTimeLimit) {
    m_bTimeLimitOff = 0;
    m_nTimeLeft = stage.m_nTimeLimit;
  } else {
    // Without a time limit, the timer is set to 999 and flagged off.
    m_nTimeLeft = 999;
    m_bTimeLimitOff = 1;
  }
  m_nPlayFrames = m_nPlayTime = 0;
  m_vActivityMarks.assign(kActivityGroups, 0);
  m_bRanked = 0;
  m_nNextStage = 0;
  g.nSubStep = 0;
  m_nSubStepTotal = 0;

  g.nScore = 0;
  // Results are cleared only for replays and editor runs, but every set-up saves the stage start.
  if (replaying || g_bFromEditor) state.ClearResults();
  state.SaveStageStart();

  for (cInputState& input : InputStates()) {
    input.ClearHistory();
    input.ResetRuns();
  }
  ResetMenuCursor();
  EveryNthFrame(0, static_cast<unsigned>(stage.m_nFps));
  // Layer offsets restart at 0, so scrolling begins from the layer origin.
  for (cEdBackground& layer : stage.m_vBackground) layer.m_dOffsetX = layer.m_dOffsetY = 0;
  if (g.nScreenBits == 8) ResetStagePalette();
  g.nFrameRate = stage.m_nFps;

  // The "before the stage" flows; a character they mark for removal goes silently, one
  // they leave without hit points dies.
  p1.StartFlowsByTrigger(18);
  // A character that its flows remove leaves without DefeatChara; one left at 0 or fewer hit
  // points goes through DefeatChara first.
  for (auto node = g.charas.begin(); node != g.charas.end();) {
    node->StartFlowsByTrigger(18);
    if (node->m_bRemove) {
      node = RemoveChara(node);
    } else if (node->m_nHp < 1) {
      DefeatChara(*node);
      node = RemoveChara(node);
    } else {
      ++node;
    }
  }

  ::MarkActiveObjects(m_vActivityMarks);
  WriteErrorLog("Out SetStage");
  return true;
}

void cGameScene::ClearPictures() {
  m_lPictureSurfaces.clear();
  m_lPictureFiles.clear();
  m_vPictures.clear();
}

void cGameScene::ClearMessageSurfaces() {
  m_lMessageSurfaces.clear();
  m_lMessageFiles.clear();
}

void cGameScene::ResetScreenEffect() {
  m_ScreenEffect = cEffectState();
  m_ScreenEffectWork.Reset();
}

// Forwards to EraseCharaNode and returns the node that follows the erased one.
std::list<cComChara>::iterator cGameScene::RemoveChara(std::list<cComChara>::iterator node) {
  return EraseCharaNode(node);
}

// ---------------------------------------------------------------------------------------
// Placing and summoning

namespace {

// Keeps a new character: clamped into the field, appended to the list, its screen
// rectangle updated. The node.
cComChara& AppendChara(std::list<cComChara>& list, cComChara& made) {
  // Stepping happens on the local object before the copy, so the stored node carries the stepped
  // position.
  made.StepX();
  made.StepY();
  list.push_back(made);
  NoteCharaListChange();
  // A std::list node keeps its address, so the returned reference stays valid while other nodes
  // are added.
  cComChara& kept = list.back();
  kept.UpdateScreenRect();
  return kept;
}

}  // namespace

void cGameScene::PlaceStageChara(std::list<cComChara>& list, int column, int row,
                                 int32_t& idCounter, const cEdChara& record,
                                 const cItemObject* heldItem) {
  const cEdChara placed = record;
  // Places m_nCloneCount + 1 copies: clone 0 plus each clone.
  for (int clone = 0; clone <= placed.m_nCloneCount; ++clone) {
    cComChara made;
    made.Setup(idCounter, placed, heldItem, (column + 10) * 32 + 16, (row + 10) * 32 + 16,
               static_cast<int16_t>(clone));
    made.PlaceAtCell(column, row);
    const double dx = placed.CloneOffsetX(clone, placed.m_bFaceRight);
    const double dy = placed.CloneOffsetY(clone, placed.m_bFaceRight);
    made.m_dX += dx;
    made.m_dFarX += dx;
    made.m_dY += dy;
    made.m_dFarY += dy;
    // A copy outside the area is dropped without taking an id, so the kept copies get consecutive
    // ids.
    if (!made.IsInsideArea(1)) continue;
    AppendChara(list, made);
    ++idCounter;
  }
}

void cGameScene::PlaceStageItem(std::list<cItemObject>& list, int column, int row,
                                int32_t& idCounter, const cEdItem& record) {
  const cEdItem placed = record;
  cItemObject made;
  made.InitFromPalette(idCounter, placed, 0);
  made.PlaceAtCell(column, row);
  // The offsets move both the near and far edges, keeping the item's size.
  made.m_dX += placed.m_nOffsetX;
  made.m_dFarX += placed.m_nOffsetX;
  made.m_dY += placed.m_nOffsetY;
  made.m_dFarY += placed.m_nOffsetY;
  // An item outside the area is dropped; a kept one is clamped in mode 2 before it is stored.
  if (!made.IsInsideArea(1)) return;
  made.ClampPosX(2);
  made.ClampPosY(2);
  list.push_back(made);
  list.back().UpdateScreenRect();
  ++idCounter;
}

void cGameScene::SpawnChara(std::list<cComChara>& list, double x, double y, int faction,
                            int facing, int /*summonerFacing*/, const cEdShot& command,
                            const cEdChara& entry, int32_t& idCounter) {
  const double fx = x + 320;  // field pixels
  const double fy = y + 320;
  for (int clone = 0; clone <= entry.m_nCloneCount; ++clone) {
    cEdChara working = entry;
    working.m_bFaceRight = static_cast<int8_t>(facing);
    working.m_nFaction = static_cast<int8_t>(faction);
    // With no-score set, every copy's score is zeroed.
    if (command.m_bNoScore) working.m_nScore = 0;
    cComChara made;
    made.Setup(idCounter, working, nullptr, fx + 16, fy + 16, static_cast<int16_t>(clone));
    // The position is the field point plus the graphic box origin and the clone offset; the far
    // edges follow from the size, so width 32 puts the far x at x + 31.
    made.m_dX = fx + made.m_anGraphicBox[0] + working.CloneOffsetX(clone, facing);
    made.m_dY = fy + made.m_anGraphicBox[1] + working.CloneOffsetY(clone, facing);
    made.m_dFarX = made.m_dX + made.m_nWidth - 1;
    made.m_dFarY = made.m_dY + made.m_nHeight - 1;
    if (!made.IsInsideArea(1)) continue;
    cComChara& kept = AppendChara(list, made);
    // A copy on a blocked spot is removed right after being appended and takes no id.
    if (IsSpotBlocked(kept)) {
      list.pop_back();
      continue;
    }
    // With range on, a summon expires after range tenths of a second.
    if (command.m_bRangeOn) kept.m_nLifetime = SummonLifetime(command.m_nRange);
    FileChara(kept);
    ++idCounter;
  }
}

void cGameScene::SpawnItem(std::list<cItemObject>& list, double x, double y,
                           int /*summonerFacing*/, const cEdShot& command, const cEdItem& entry,
                           int32_t& idCounter) {
  cItemObject made;
  made.InitFromPalette(idCounter, entry, 0);
  made.m_dX = x + 320 + entry.m_nOffsetX;
  made.m_dY = y + 320 + entry.m_nOffsetY;
  made.m_dFarX = made.m_dX + made.m_nWidth - 1;
  made.m_dFarY = made.m_dY + made.m_nHeight - 1;
  if (!made.IsInsideArea(1)) return;
  made.ClampPosX(2);
  made.ClampPosY(2);
  if (command.m_bRangeOn) made.m_nLifetime = SummonLifetime(command.m_nRange);
  list.push_back(made);
  list.back().UpdateScreenRect();
  ++idCounter;
}

int cGameScene::SpawnBlock(double x, double y, int /*facing*/, const cEdShot& command,
                           const cEdBlock& entry) {
  cBlockMap& map = PlayField().blocks;
  // Rounds the point to the nearest 32-pixel cell: x 47 gives 63 >> 5 = 1, and x 48 gives 64 >> 5
  // = 2.
  const int column = static_cast<int>(std::trunc(x + 16.5)) >> 5;
  const int row = static_cast<int>(std::trunc(y + 16.5)) >> 5;
  const int fieldColumn = column + cBlockMap::kMarginCells;
  const int fieldRow = row + cBlockMap::kMarginCells;
  const int index = map.FieldIndex(fieldColumn, fieldRow);
  cFieldCell& cell = map.m_vCell[index];
  // present means a block graphic whose condition holds.
  const bool present = cell.block.m_nGraphicNo != 0 && CheckBlockCond(cell);

  // In compatibility mode, a no-summon block refuses even when its condition fails; otherwise only
  // a present one refuses.
  if (SystemData().m_bCompatBlockSummons) {
    if (cell.block.m_bNoSummon) return 0;
  } else if (present && cell.block.m_bNoSummon) {
    return 0;
  }

  auto summon = [&]() {
    const bool abort = command.m_bFailIfPlayer || command.m_bFailIfEnemy;
    const cFieldCell saved = cell;
    cell.block = entry;
    cell.bCondHeld = 0;
    // The new block is written before the test so hits are judged against it. On failure, the
    // saved cell, condition flag included, is restored and 0 returned.
    if (BlockSummonHitsObjects(fieldColumn, fieldRow, command) && abort) {
      cell = saved;
      return 0;
    }
    return 1;
  };

  switch (command.m_nBlockSummonMode) {
    case 0:
      return summon();
    case 1:
      // Mode 1 puts palette block 0 in the cell and always reports a change.
      cell.block = PlayStage().m_vPaletteBlock[0];
      cell.bCondHeld = 0;
      return 1;
    case 2: {
      // Mode 2 changes each cell in m_vToggledCells at most once; a cell already listed returns 0
      // untouched.
      for (int32_t done : m_vToggledCells) {
        if (done == index) return 0;
      }
      int changed = 1;
      if (present) {
        cell.block = PlayStage().m_vPaletteBlock[0];
        cell.bCondHeld = 0;
      } else {
        changed = summon();
      }
      // The cell is listed even when the summon failed.
      m_vToggledCells.push_back(index);
      return changed;
    }
    default:
      return 0;
  }
}

int cGameScene::BlockSummonHitsObjects(int column, int row, const cEdShot& command) {
  cFieldCell& cell = PlayField().blocks.At(column, row);
  // Pixel bounds of the cell: column 3 covers 96 to 127.9.
  const double left = column * 32.0, top = row * 32.0;
  const double right = left + 32 - 0.1, bottom = top + 32 - 0.1;
  cPlayerChara& p1 = P1();
  const cConditionSubject& subject = PlayField().blockSubject;
  // A dying player is skipped; an overlap sets grace 2 even when the command will not fail.
  if (!p1.IsDying() && GetBlockHitType(cell, p1.m_nFaction, subject) != 0 &&
      p1.OverlapsRange(left, top, right, bottom)) {
    p1.m_nModeGrace = 2;
    // Returns at the first player hit when its flag is set, before any character is checked, so
    // those characters get no grace.
    if (command.m_bFailIfPlayer) return 1;
  }
  for (cComChara& chara : PlayGlobals().charas) {
    // Only living, run-marked characters are tested.
    if (chara.IsDying() || !chara.m_bRunMark) continue;
    if (GetBlockHitType(cell, chara.m_nFaction, subject) != 0 &&
        chara.OverlapsRange(left, top, right, bottom)) {
      chara.m_nModeGrace = 2;
      if (command.m_bFailIfEnemy) return 1;
    }
  }
  return 0;
}
