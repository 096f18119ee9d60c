// The dispatch table, one line per command kind. A kind's handler is declared in the
// header of the commands it belongs to.
#include "game/flow/dispatch.h"

#include "game/flow/flow_context.h"
#include "game/flow/status_commands.h"
#include "game/play/chara.h"
#include "game/play/play_field.h"
#include "game/play/play_services.h"
#include "project/command.h"

namespace {

// Kinds 0 ("none") and 1 ("ウエイト"): the command only uses up its duration.
void CmdNothing(cChara&, cCommandState&) {}
int CmdNothingBody(cChara&, const cEdCommand&, const cCommandBodyArgs&) { return 0; }

const CommandHandler kHandlers[kDispatchKinds] = {
    CmdNothing,  // 0 (none)
    CmdNothing,  // 1 "ウエイト"
    CmdNothing,  // 2 "直線移動" CmdStraightMove
    CmdNothing,  // 3 "地上折り返し移動" CmdGroundTurnMove
    CmdNothing,  // 4 "円移動" CmdCircleMove
    CmdNothing,  // 5 "突撃移動" CmdChargeMove
    CmdNothing,  // 6 "誘導移動" CmdHomingMove
    CmdNothing,  // 7 "画面外回避移動" CmdAvoidOffscreenMove
    CmdNothing,  // 8 "移動の無効化" CmdDisableMove
    CmdNothing,  // 9 "向き変更" CmdTurn
    CmdNothing,  // 10 "ジャンプ" CmdJump
    CmdNothing,  // 11 "ショット" CmdShot
    CmdNothing,  // 12 "ソード" CmdSword
    CmdNothing,  // 13 "ブロック召喚" CmdSummonBlock
    CmdNothing,  // 14 "キャラ召喚" CmdSummonChara
    CmdNothing,  // 15 "アイテム召喚" CmdSummonItem
    CmdNothing,  // 16 "フローの操作" CmdFlowControl
    CmdNothing,  // 17 "ステージクリア" CmdStageClear
    CmdNothing,  // 18 "ゲームウエイト" CmdGameWait
    CmdNothing,  // 19 "メッセージ" CmdMessage
    CmdNothing,  // 20 "ワープ" CmdWarp
    CmdNothing,  // 21 "ターゲットの設定" CmdSetTarget
    CmdStatus,   // 22 "ステータスの操作"
    CmdStatus2,  // 23 "ステータスの操作2"
    CmdNothing,  // 24 "アイテムの取得" CmdGetItem
    CmdNothing,  // 25 "グラフィックの変更" CmdChangeGraphic
    CmdNothing,  // 26 "基本アニメセットの変更" CmdChangeAnimSet
    CmdNothing,  // 27 "アニメの実行" CmdRunAnim
    CmdNothing,  // 28 "エフェクトの実行" CmdRunEffect
    CmdNothing,  // 29 "キャラエフェクトの実行" CmdRunCharaEffect
    CmdNothing,  // 30 "画面エフェクトの実行" CmdRunScreenEffect
    CmdNothing,  // 31 "ピクチャーの表示" CmdShowPicture
    CmdNothing,  // 32 "画面の色を変更" CmdScreenColor
    CmdNothing,  // 33 "背景の変更" CmdChangeBackground
    CmdNothing,  // 34 "効果音の再生" CmdPlaySound
    CmdNothing,  // 35 "BGMの再生" CmdPlayBgm
    CmdRunCode,  // 36 "コードの実行"
};

// Kinds 17 to 36, in order.
const CommandBody kBodies[kCommandBodies] = {
    CmdNothingBody,  // 17 CmdStageClearBody
    CmdNothingBody,  // 18 CmdGameWaitBody
    CmdNothingBody,  // 19 CmdMessageBody
    CmdNothingBody,  // 20 CmdWarpBody
    CmdNothingBody,  // 21 CmdSetTargetBody
    CmdStatusBody,   // 22
    CmdStatus2Body,  // 23
    CmdNothingBody,  // 24 CmdGetItemBody
    CmdNothingBody,  // 25 CmdChangeGraphicBody
    CmdNothingBody,  // 26 CmdChangeAnimSetBody
    CmdNothingBody,  // 27 CmdRunAnimBody
    CmdNothingBody,  // 28 CmdRunEffectBody
    CmdNothingBody,  // 29 CmdRunCharaEffectBody
    CmdNothingBody,  // 30 CmdRunScreenEffectBody
    CmdNothingBody,  // 31 CmdShowPictureBody
    CmdNothingBody,  // 32 CmdScreenColorBody
    CmdNothingBody,  // 33 CmdChangeBackgroundBody
    CmdNothingBody,  // 34 CmdPlaySoundBody
    CmdNothingBody,  // 35 CmdPlayBgmBody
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
