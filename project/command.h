#pragma once
// One command of a flow, or one entry of an item's effect list: a type, its common
// fields (time, parallel run, sound, animation), a text for "メッセージ" and
// "コードの実行", an integer parameter list whose length the type tables give, the
// movement and shot records of the commands that need them, and the sub-flows of the
// item command "フローの変更". Also the two command-type tables and the helpers that
// commands share with the game.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "base/checked.h"
#include "project/ed_data.h"
#include "project/move_shot.h"

class cEdFlow;
class cEdDatabase;

// Command types in the flow numbering (index of CommandTypes); 0 is no command.
enum : int {
  kCmdNone,
  kCmdWait,         // "ウエイト"
  kCmdLineMove,     // "直線移動"
  kCmdGroundMove,   // "地上折り返し移動"
  kCmdCircleMove,   // "円移動"
  kCmdChargeMove,   // "突撃移動"
  kCmdHomingMove,   // "誘導移動"
  kCmdAvoidMove,    // "画面外回避移動"
  kCmdStopMove,     // "移動の無効化"
  kCmdTurn,         // "向き変更"
  kCmdJump,         // "ジャンプ"
  kCmdShot,         // "ショット"
  kCmdSword,        // "ソード"
  kCmdSummonBlock,  // "ブロック召喚"
  kCmdSummonChara,  // "キャラ召喚"
  kCmdSummonItem,   // "アイテム召喚"
  kCmdFlowOp,       // "フローの操作"
  kCmdStageClear,   // "ステージクリア"
  kCmdGameWait,     // "ゲームウエイト"
  kCmdMessage,      // "メッセージ"
  kCmdWarp,         // "ワープ"
  kCmdTarget,       // "ターゲットの設定"
  kCmdStatus,       // "ステータスの操作"
  kCmdStatus2,      // "ステータスの操作2"
  kCmdGetItem,      // "アイテムの取得"
  kCmdGraphic,      // "グラフィックの変更"
  kCmdAnimeSet,     // "基本アニメセットの変更"
  kCmdAnime,        // "アニメの実行"
  kCmdEffect,       // "エフェクトの実行"
  kCmdCharaEffect,  // "キャラエフェクトの実行"
  kCmdScrEffect,    // "画面エフェクトの実行"
  kCmdPicture,      // "ピクチャーの表示"
  kCmdScreenColor,  // "画面の色を変更"
  kCmdBackground,   // "背景の変更"
  kCmdSound,        // "効果音の再生"
  kCmdBgm,          // "BGMの再生"
  kCmdCode,         // "コードの実行"
  kCommandTypes
};
// Item command types (index of ItemCommandTypes): 1 is "フローの変更"; types 2 to 21 are
// the flow types 17 to 36.
constexpr int kItemCmdFlowChange = 1;
constexpr int kItemCommandTypes = 22;
constexpr int kItemToFlowType = 15;

struct CommandTypeInfo {
  const char* name;
  int nParams;  // length of the command's parameter list
};
extern const CommandTypeInfo CommandTypes[kCommandTypes];
extern const CommandTypeInfo ItemCommandTypes[kItemCommandTypes];
// The entry of a stored type in the table of its numbering; entry 0 (no command, no
// parameters) for a type outside the table.
const CommandTypeInfo& CommandTypeOf(int itemCommand, int type);

class cEdCommand : public cEdData {
 public:
  cEdCommand();
  // Copies are deep: the copy gets new movement and shot records of its own.
  cEdCommand(const cEdCommand& other);
  cEdCommand& operator=(const cEdCommand& other);
  ~cEdCommand() override;

  void SetDefault();
  void RegisterFields(int version) override;
  // Record block, movement and shot records, sub-flows and parameters; the upgrade of
  // older files; the test-play-only sub-flows dropped where FlowReading() (flow.h) says
  // so; then ClampRefs.
  void Read(std::FILE* file) override;
  // ClampRefs, then what Read reads.
  void Write(std::FILE* file) override;

  // Database references: animation and sound, the parameter list's length, the sword's
  // type and time, the database index in parameter 0 of the animation, effect, picture
  // and sound commands; then the sub-flows.
  void ClampRefs();
  // Palette references of shots, swords, summons and item grants; then the sub-flows.
  void CheckRefs();

  // The held records, null when the command has none.
  cEdMove* GetMove() const { return m_pMove.get(); }
  cEdShot* GetShot() const { return m_pShot.get(); }

  // The type in the flow numbering: an item command of types 2 to 21 gives 17 to 36;
  // "フローの変更" and a type outside its table give kCmdNone.
  int FlowType() const;

  // Every field and the text, both held records (both absent or both equal), the
  // parameters and the sub-flows.
  bool operator==(const cEdCommand& other) const;
  bool operator!=(const cEdCommand& other) const { return !(*this == other); }

  int8_t m_bItemCommand = 0;  // 1: an item's effect command, typed by ItemCommandTypes
  int8_t m_nType = 0;
  int16_t m_nTime = 0;  // tenths of a second; a sword's comes from its sword type
  int16_t m_nTimePerClone = 0;
  int8_t m_bParallel = 0;             // runs together with the next command
  int16_t m_nSound = 0;               // sound database index
  uint8_t m_bSoundOffscreenMute = 0;  // no sound while the user is off screen (default 1)
  int16_t m_nAnime = 0;               // animation database index shown while the command runs
  std::string m_strText;              // the message, or the code line
  std::shared_ptr<cEdMove> m_pMove;
  std::shared_ptr<cEdShot> m_pShot;
  cVector<cEdFlow> m_vFlow;  // the flows "フローの変更" adds or changes
  cVector<int32_t> m_vParam;

 private:
  void Upgrade(int version);
};

// A new command of a type of the flow numbering, or of the item numbering when itemCommand
// is set, lasting `tenths`, with its parameter list at the type's length, all zero.
cEdCommand BlankCommand(int itemCommand, int type, int tenths = 0);

// Give a command a new default movement or shot record, replacing the one it held.
void NewMove(cEdCommand& command);
void NewShot(cEdCommand& command);

void ReadCommandList(std::FILE* file, cVector<cEdCommand>& list);

// The display time of a list of frames (each with its m_nTime) as the command lines show
// it: the times added one by one, the sum limited to 9999 after each addition (and kept
// within 16 bits below), so that no count or length of frames wraps it.
template <class Frames>
int16_t CappedFrameTotal(const Frames& frames) {
  int16_t total = 0;
  for (const auto& frame : frames) {
    const int64_t sum = static_cast<int64_t>(total) + frame.m_nTime;
    total = static_cast<int16_t>(std::clamp<int64_t>(sum, INT16_MIN, 9999));
  }
  return total;
}

// The duration of a sword type: CappedFrameTotal of its frames; 0 for a sword type
// outside the database.
int16_t SwordTypeTotal(const cEdDatabase& database, int swordType);

// Turns a stored input direction (0 none, 1 to 8 the eight directions) into an index of
// DirectionNames. No direction, and a code outside 1 to 8, give the facing: 3 "右" when
// facing right, else 2 "左".
int MapSourceId(int index, int facingRight);
