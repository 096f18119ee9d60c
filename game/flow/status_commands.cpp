/*
 * Carries the commands of kinds 22, 23 and 36. Each handler hands its body to RunCommandBody, and
 * each body returns 0. The status body builds a cCharaHost on the running character and passes the
 * whole parameter list to RunStatusCommand. The code body builds the same host and passes the
 * command's text to RunCode. The flag body sets flags on the type record of the character or its
 * target, and for the system actor it sets the auto scroll.
 */
#include "game/flow/status_commands.h"

#include "game/flow/chara_host.h"
#include "game/flow/expr.h"
#include "game/flow/flow_context.h"
#include "game/flow/status.h"
#include "game/play/chara.h"
#include "game/play/player_chara.h"
#include "project/command.h"

namespace {

// Flags of "ステータスの操作2" on a character.
enum : int { kFlagVanish, kFlagTransparent, kFlagFixFacing, kFlagFlying, kFlagInvincible,
             kFlagScale, kFlagScrollSync };

// Parameters past the end of the list read 0, so a shorter command acts as if its missing actor,
// flag or value were 0.
int32_t Param(const cEdCommand& command, int index) {
  return index < static_cast<int>(command.m_vParam.size()) ? command.m_vParam[index] : 0;
}

}  // namespace

void CmdStatus(cChara& chara, cCommandState& state) { RunCommandBody(CmdStatusBody, chara, state); }
void CmdStatus2(cChara& chara, cCommandState& state) {
  RunCommandBody(CmdStatus2Body, chara, state);
}
void CmdRunCode(cChara& chara, cCommandState& state) {
  RunCommandBody(CmdRunCodeBody, chara, state);
}

int CmdStatusBody(cChara& chara, const cEdCommand& command, const cCommandBodyArgs&) {
  cCharaHost host(chara);
  RunStatusCommand(command.m_vParam, host);
  return 0;
}

int CmdStatus2Body(cChara& chara, const cEdCommand& command, const cCommandBodyArgs&) {
  // Parameter 0 is the actor, 1 the flag and 2 its value. With the system actor only flags 0 and 1
  // are taken, and they go to the auto scroll.
  const int actor = Param(command, 0);
  const int flag = Param(command, 1);
  const int32_t value = Param(command, 2);
  if (actor == kActorSystem) {
    if (flag == 0 || flag == 1) SetAutoScrollOn(flag, value);
    return 0;
  }
  cCharaHost host(chara);
  // Only self or target resolve to a character; an actor of 3 or more, or a null result from
  // host.Chara, ends the command with no change.
  cChara* target = actor == kActorSelf || actor == kActorTarget ? host.Chara(actor) : nullptr;
  if (target == nullptr) return 0;
  cEdChara& type = target->m_Type;
  // Every flag stores the value's low byte read signed, so a value of 255 stores -1 and 256 stores
  // 0.
  const int8_t byte = static_cast<int8_t>(value);
  switch (flag) {
    case kFlagVanish:
      // A computer character is marked for removal, while the player instead has its hp set to 0.
      if (target->m_nComputer) {
        target->m_bRemove = 1;
      } else {
        target->m_nHp = 0;
      }
      // A death recheck is requested through the host only when a character other than the running
      // one vanishes.
      if (target != &chara) host.RequestDeathRecheck();
      break;
    case kFlagTransparent: type.m_bTransparent = static_cast<uint8_t>(byte); break;
    case kFlagFixFacing: type.m_bFixDirection = byte; break;
    case kFlagFlying:
      if (!target->m_nComputer) static_cast<cPlayerChara*>(target)->SetMode(byte, 0);
      break;
    case kFlagInvincible: type.m_nInvincible = byte; break;
    case kFlagScale: {
      // The scale from before the giant byte changes is kept, so SetScale gets both the new scale
      // and the old one. For the player the entry list is rebuilt afterwards.
      const double before = target->Scale();
      type.m_nGiant = byte;
      target->SetScale(target->Scale(), before);
      if (!target->m_nComputer) static_cast<cPlayerChara*>(target)->RebuildEntryList();
      break;
    }
    case kFlagScrollSync:
      // The flag goes both to the type record and to the character's own field.
      type.m_bScrollSync = static_cast<uint8_t>(byte);
      target->m_bScrollSync = byte;
      break;
  }
  return 0;
}

int CmdRunCodeBody(cChara& chara, const cEdCommand& command, const cCommandBodyArgs&) {
  cCharaHost host(chara);
  RunCode(command.m_strText, host);
  return 0;
}
