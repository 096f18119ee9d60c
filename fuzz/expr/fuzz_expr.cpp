// Runs arbitrary bytes as a "コードの実行" text in a small world and checks them as the
// editor does. Whatever the text, nothing outside the world is touched, every value it
// assigns lies in its range, nothing is assigned past a bad variable index, and the
// checker's verdict depends on the text alone.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "game/flow/expr.h"
#include "tests/game/flow/expr_world.h"

using fuzz_support::Check;

namespace {

struct NullSink : cExprSink {
  void Error(const std::string&, bool) override {}
};

struct RecordingSink : cExprSink {
  std::vector<std::string> messages;
  void Error(const std::string& text, bool shown) override {
    Check(shown);  // the checker shows every message
    messages.push_back(text);
  }
};

bool Within(int32_t value, int32_t low, int32_t high) { return value >= low && value <= high; }

void CheckChara(const ExprChara& c) {
  for (int32_t v : c.v) Check(Within(v, -999999, 999999));
  Check(Within(c.mhp, 1, 999999) && Within(c.msp, 1, 999999));
  Check(Within(c.hp, 0, c.mhp) && Within(c.sp, 0, c.msp));
  Check(Within(c.cid, 0, 99) && Within(c.z, 0, 7) && Within(c.mark, 0, 119));
  Check(Within(c.sight, 0, 40) && Within(c.imp, -20, 20) && Within(c.impd, 0, 20));
  Check(Within(c.stop, 0, 200) && Within(c.def, 0, 999999));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // The first byte sets up the world: whether the target is there, infinite lives.
  const uint8_t flags = data[0];
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);

  ExprWorld world(flags);
  world.hasTarget = (flags & 1) != 0;
  if (flags & 2) world.life = kInfiniteLives;
  NullSink sink;
  const int ok = RunCode(text, world, sink);
  Check(ok == 0 || ok == 1);
  CheckChara(world.my);
  CheckChara(world.tg);
  CheckChara(world.pl);
  for (int32_t v : world.common) Check(Within(v, -999999, 999999));
  for (int32_t v : world.stage) Check(Within(v, -999999, 999999));
  Check(Within(world.time, 0, 999) && Within(world.scrlx, -480, 480));
  Check(Within(world.scrly, -480, 480) && Within(world.score, 0, 999999));
  Check((flags & 2) ? world.life == kInfiniteLives : Within(world.life, 0, 99));
  // The checker fails exactly when it showed a message, and a text gets the same verdict
  // and the same messages every time.
  RecordingSink checks, again;
  const int checked = CheckCode(text, checks);
  Check(checked == (checks.messages.empty() ? 1 : 0));
  Check(CheckCode(text, again) == checked && again.messages == checks.messages);
  return 0;
}
