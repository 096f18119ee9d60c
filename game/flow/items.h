#pragma once
// Items: the item commands an item runs on the player when it is taken (the 22-entry
// table: "フローの変更" and the shared bodies of flow kinds 17 to 36), and the flow
// command "アイテムの取得" that hands the player an item of a palette. cItemObject itself,
// RunItemCommand and ItemCmdChangeFlow are declared with the play engine's contract
// (game/play/flow_services.h).

#include <cstdint>

#include "game/play/flow_services.h"

struct cCommandBodyArgs;

// Item grants nest at most this deep (an item that grants itself stops there).
constexpr int kMaxItemGrantDepth = 16;

// The body of "アイテムの取得": parameter 0 the palette (0 common, 1 stage), 1 the item
// index; runs the item's commands on player 1 and keeps a non-zero result (1 cleared,
// 2 the player died) in the play's command result. An index outside the palette, or a
// grant nested deeper than kMaxItemGrantDepth, does nothing. Returns 0.
int CmdGetItemBody(cChara& chara, const cEdCommand& command, const cCommandBodyArgs& args);
// The handler of flow kind 24.
void CmdGetItem(cChara& chara, cCommandState& state);

// The item animations: 0 the first image held, 1 the two images in turn.
const ANIMEFRAME* const* ItemAnimations();
