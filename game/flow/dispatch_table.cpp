// The dispatch table, one line per command kind. A kind's handler is declared in the
// header of the commands it belongs to.
#include "game/flow/dispatch.h"

#include "game/flow/flow_context.h"
#include "game/flow/items.h"
#include "game/flow/media_commands.h"
#include "game/flow/message_command.h"
#include "game/flow/movement.h"
#include "game/flow/scene_commands.h"
#include "game/flow/shots.h"
#include "game/flow/status_commands.h"
#include "game/flow/summons.h"
#include "game/play/chara.h"
#include "game/play/play_field.h"
#include "game/play/play_services.h"
#include "project/command.h"

namespace {

// Kinds 0 ("none") and 1 ("ウエイト"): the command only uses up its duration.
void CmdNothing(cChara&, cCommandState&) {}

const CommandHandler kHandlers[kDispatchKinds] = {
    CmdNothing,  // 0 (none)
    CmdNothing,  // 1 "ウエイト"
    CmdStraightMove,  // 2 "直線移動"
    CmdGroundTurnMove,  // 3 "地上折り返し移動"
    CmdCircleMove,  // 4 "円移動"
    CmdChargeMove,  // 5 "突撃移動"
    CmdHomingMove,  // 6 "誘導移動"
    CmdAvoidOffscreenMove,  // 7 "画面外回避移動"
    CmdDisableMove,  // 8 "移動の無効化"
    CmdTurn,  // 9 "向き変更"
    CmdJump,  // 10 "ジャンプ"
    CmdShot,     // 11 "ショット"
    CmdSword,    // 12 "ソード"
    CmdSummonBlock,  // 13 "ブロック召喚"
    CmdSummonChara,  // 14 "キャラ召喚"
    CmdSummonItem,  // 15 "アイテム召喚"
    CmdFlowControl,  // 16 "フローの操作"
    CmdStageClear,  // 17 "ステージクリア"
    CmdGameWait,  // 18 "ゲームウエイト"
    CmdMessage,  // 19 "メッセージ"
    CmdWarp,  // 20 "ワープ"
    CmdSetTarget,  // 21 "ターゲットの設定"
    CmdStatus,   // 22 "ステータスの操作"
    CmdStatus2,  // 23 "ステータスの操作2"
    CmdGetItem,  // 24 "アイテムの取得"
    CmdChangeGraphic,  // 25 "グラフィックの変更"
    CmdChangeAnimSet,  // 26 "基本アニメセットの変更"
    CmdRunAnim,  // 27 "アニメの実行"
    CmdRunEffect,  // 28 "エフェクトの実行"
    CmdRunCharaEffect,  // 29 "キャラエフェクトの実行"
    CmdRunScreenEffect,  // 30 "画面エフェクトの実行"
    CmdShowPicture,  // 31 "ピクチャーの表示"
    CmdScreenColor,  // 32 "画面の色を変更"
    CmdChangeBackground,  // 33 "背景の変更"
    CmdPlaySound,  // 34 "効果音の再生"
    CmdPlayBgm,  // 35 "BGMの再生"
    CmdRunCode,  // 36 "コードの実行"
};

// Kinds 17 to 36, in order.
const CommandBody kBodies[kCommandBodies] = {
    CmdStageClearBody,  // 17
    CmdGameWaitBody,  // 18
    CmdMessageBody,  // 19
    CmdWarpBody,  // 20
    CmdSetTargetBody,  // 21
    CmdStatusBody,   // 22
    CmdStatus2Body,  // 23
    CmdGetItemBody,  // 24
    CmdChangeGraphicBody,  // 25
    CmdChangeAnimSetBody,  // 26
    CmdRunAnimBody,  // 27
    CmdRunEffectBody,  // 28
    CmdRunCharaEffectBody,  // 29
    CmdRunScreenEffectBody,  // 30
    CmdShowPictureBody,  // 31
    CmdScreenColorBody,  // 32
    CmdChangeBackgroundBody,  // 33
    CmdPlaySoundBody,  // 34
    CmdPlayBgmBody,  // 35
    CmdRunCodeBody,  // 36
};

}  // namespace

void DispatchCommand(cChara& chara, cCommandState& state) {
  if (!state.m_pCommand) return;
  const int kind = state.m_pCommand->m_nType;
  if (kind < 0 || kind >= kDispatchKinds) return;
  kHandlers[kind](chara, state);
}

int ActsThisCycle(cCommandState& state) {
  const int cycle = 6 * PlayField().settings.nSubSteps;
  const int acts = state.m_nSubStep == 0 ? 1 : 0;
  if (++state.m_nSubStep >= cycle) state.m_nSubStep = 0;
  return acts;
}

void PlayCommandSound(const cChara& chara, const cEdCommand& command, bool checkVisible) {
  if (checkVisible && command.m_bSoundOffscreenMute && !chara.m_bOnScreen) return;
  PlayDbSound(command.m_nSound);
}

int RunCommandBody(CommandBody body, cChara& chara, cCommandState& state) {
  if (state.m_pCommand == nullptr) return 0;
  cCommandBodyArgs args;
  if (const cFlowInstance* flow = CurrentFlow()) {
    args.nRunId = flow->m_nRunId;
    args.bChained = flow->m_bMessageChain;
  }
  return body(chara, *state.m_pCommand, args);
}

const CommandHandler* CommandHandlers() { return kHandlers; }
const CommandBody* CommandBodies() { return kBodies; }
