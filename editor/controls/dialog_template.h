#pragma once
// Reading a dialog template resource (DLGTEMPLATE or DLGTEMPLATEEX) from its bytes: the
// dialog's size and, per item, its id, place, class, style and text; every read bounded
// by the resource size. No window code.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// One item of a template, in dialog units.
struct DialogItemInfo {
  uint32_t id = 0;
  int x = 0;
  int y = 0;
  int cx = 0;
  int cy = 0;
  uint32_t style = 0;
  std::string className;  // the predefined classes by name: "Button", "Edit", "Static", ...
  std::string text;       // UTF-8; empty for a resource ordinal
};

struct DialogTemplateInfo {
  bool extended = false;
  int cx = 0;  // the dialog's client size in dialog units
  int cy = 0;
  std::vector<uint32_t> ids;  // every item's id in template order, static ones included
  std::vector<DialogItemInfo> items;  // the same items with their places
};

// False when the bytes are not a whole template.
bool ReadDialogTemplate(const uint8_t* data, size_t size, DialogTemplateInfo* info);

// The ids that occur more than once, ignoring the static id (-1 in 16 or 32 bits).
std::vector<uint32_t> DuplicateControlIds(const std::vector<uint32_t>& ids);
