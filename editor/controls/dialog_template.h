#pragma once
// Reading the control ids of a dialog template resource (DLGTEMPLATE or DLGTEMPLATEEX)
// from its bytes, every read bounded by the resource size. No window code.

#include <cstddef>
#include <cstdint>
#include <vector>

struct DialogTemplateInfo {
  bool extended = false;
  std::vector<uint32_t> ids;  // every item's id in template order, static ones included
};

// False when the bytes are not a whole template.
bool ReadDialogTemplate(const uint8_t* data, size_t size, DialogTemplateInfo* info);

// The ids that occur more than once, ignoring the static id (-1 in 16 or 32 bits).
std::vector<uint32_t> DuplicateControlIds(const std::vector<uint32_t>& ids);
