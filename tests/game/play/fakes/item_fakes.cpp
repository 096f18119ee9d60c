// Stand-ins of items, item commands and the message window.
#include "tests/game/play/fakes/contract_fakes.h"

#include "game/play/player_chara.h"
#include "project/command.h"

int RunItemCommand(cPlayerChara&, const cEdCommand& command) {
  FakeLog().itemCommands.push_back(command.m_nType);
  return FakeLog().itemCommandAnswer;
}

void cItemObject::InitFromPalette(int id, const cEdItem& item, int held) {
  m_nItemId = id;
  m_Item = item;
  m_bHeld = held;
  m_nLifetime = 2147483647;  // no limit, as every set-up gives
}
void cItemObject::PlaceAtCell(int, int) {}
void cItemObject::Draw(DDSURFACEDATA*) {}
void ItemCmdChangeFlow(cPlayerChara&, const cEdCommand&, int) { NoteFakeCall("ItemCmdChangeFlow"); }

void cModalItem::DrawMessage(DDSURFACEDATA*) {
  NoteFakeCall("DrawMessage");
  if (m_nDisplayMode == 2) --m_nFramesLeft;
}
