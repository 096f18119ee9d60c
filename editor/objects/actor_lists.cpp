/*
 * Picks the actor name table for the open data window and copies its entries, up to the empty end
 * marker, into a vector.
 */
#include "editor/objects/actor_lists.h"

#include "project/condition.h"
#include "project/vocab.h"

const char* const* ActorNameTable(const OpenDataWindow& open, bool withSystem) {
  bool self = false;
  switch (open.kind) {
    case kBlockDataWindow:
      break;
    case kCharaDataWindow:
      self = true;
      break;
    case kItemDataWindow:
      // In the item window the self list applies only on the second tab while the effect dialog
      // runs; every other item window state keeps the hero list.
      self = open.tab == 1 && open.itemEffectDialogOpen;
      break;
    default:
      return nullptr;
  }
  if (self) return withSystem ? SelfTargetSystemNames : SelfTargetNames;
  return withSystem ? ActorSystemNames : ActorNames;
}

void FillActorNames(std::vector<std::string>& names, const OpenDataWindow& open,
                    bool withSystem) {
  names.clear();
  const char* const* table = ActorNameTable(open, withSystem);
  if (!table) return;
  for (int i = 0; table[i][0] != '\0'; ++i) names.emplace_back(table[i]);
}
