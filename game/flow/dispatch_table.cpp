// The dispatch table, one line per command kind. A kind's handler is declared in the
// header of the commands it belongs to.
#include "game/flow/dispatch.h"

#include "game/flow/shots.h"
#include "game/play/chara.h"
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
    CmdShot,     // 11 "ショット"
    CmdSword,    // 12 "ソード"
    CmdNothing,  // 13 "ブロック召喚" CmdSummonBlock
    CmdNothing,  // 14 "キャラ召喚" CmdSummonChara
    CmdNothing,  // 15 "アイテム召喚" CmdSummonItem
    CmdNothing,  // 16 "フローの操作" CmdFlowControl
    CmdNothing,  // 17 "ステージクリア" CmdStageClear
    CmdNothing,  // 18 "ゲームウエイト" CmdGameWait
    CmdNothing,  // 19 "メッセージ" CmdMessage
    CmdNothing,  // 20 "ワープ" CmdWarp
    CmdNothing,  // 21 "ターゲットの設定" CmdSetTarget
    CmdNothing,  // 22 "ステータスの操作" CmdStatus
    CmdNothing,  // 23 "ステータスの操作2" CmdStatus2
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
    CmdNothing,  // 36 "コードの実行" CmdRunCode
};

// Kinds 17 to 36, in order.
const CommandBody kBodies[kCommandBodies] = {
    CmdNothingBody,  // 17 CmdStageClearBody
    CmdNothingBody,  // 18 CmdGameWaitBody
    CmdNothingBody,  // 19 CmdMessageBody
    CmdNothingBody,  // 20 CmdWarpBody
    CmdNothingBody,  // 21 CmdSetTargetBody
    CmdNothingBody,  // 22 CmdStatusBody
    CmdNothingBody,  // 23 CmdStatus2Body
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
    CmdNothingBody,  // 36 CmdRunCodeBody
};

}  // namespace

void DispatchCommand(cChara& chara, cCommandState& state) {
  if (!state.m_pCommand) return;
  const int kind = state.m_pCommand->m_nType;
  if (kind < 0 || kind >= kDispatchKinds) return;
  kHandlers[kind](chara, state);
}

const CommandHandler* CommandHandlers() { return kHandlers; }
const CommandBody* CommandBodies() { return kBodies; }
