// Fuzz target of the block list reader (palettes and stage palette files hold such lists).
#include "fuzz/object_lists/record_list_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return object_fuzz::FuzzRecordList<cEdBlock>(data, size);
}
