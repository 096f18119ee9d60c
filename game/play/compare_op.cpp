// The comparison codes of conditions, in a file of their own so that the flow
// interpreter's conditions link it without the condition lists.
#include "game/play/conditions.h"

int CompareByOp(int32_t a, int32_t b, int op) {
  switch (op) {
    case 0: return a == b;
    case 1: return a != b;
    case 2: return a >= b;
    case 3: return a <= b;
    case 4: return a > b;
    case 5: return a < b;
    default: return 0;
  }
}
