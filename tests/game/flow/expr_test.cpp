// The expression language: one table of texts run against a small world (characters,
// system values, variables, the random generator) and checked by the editor's checker.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "base/error_box.h"
#include "base/report.h"
#include "game/flow/expr.h"
#include "game/play/random.h"
#include "tests/game/flow/expr_world.h"
#include "tests/support/test_support.h"

namespace {

constexpr uint32_t kSeed = 12345;
// The n-th draw (from 1) of the generator seeded with kSeed.
int Draw(int n) {
  cRandom random;
  random.Seed(kSeed);
  int value = 0;
  for (int i = 0; i < n; ++i) value = random.Next();
  return value;
}

std::string Nested(int depth, const std::string& inner) {
  return std::string(depth, '(') + inner + std::string(depth, ')');
}

const char* const kDivision = "0除算が行われました！(C1 = 5 / 0)";
const char* const kStatusError = "ステータスの識別エラー（未定義？）";
const char* const kMissingParen = "\")\"が見つかりません！";
const char* const kBadArguments = "関数 rand の引数が不正です！";
const char* const kTooDeep = "式の入れ子が深すぎます！";

// The checker's messages that name a word or an operator.
std::string Constant(const std::string& word) { return "定数 \"" + word + "\" が認識できません！"; }
std::string Operator(const std::string& op) {
  return "演算子 \"" + op + "\" の使い方が不正です！";
}
std::string Object(const std::string& word) {
  return "オブジェクト \"" + word + ".\" が認識できません！";
}

// A text of 10,006 bytes: an assignment and 2,000 additions of 12.
std::string LongSum() {
  std::string text = "C1 = 0";
  for (int i = 0; i < 2000; ++i) text += " + 12";
  return text;
}

struct ExprCase {
  std::string text;
  std::function<void(ExprWorld&)> setup;  // from the default world
  int32_t value;                          // ParseCode
  int ok;                                 // RunCode
  std::string box;                        // the error box of the run, "" none
  std::vector<std::pair<std::string, int32_t>> after;  // values after the run
  std::vector<std::string> events;        // what the world was asked to do
  std::vector<std::string> check;         // the checker's messages in order; none: accepted
};

std::vector<ExprCase> Cases() {
  const int draw = Draw(1);
  auto noTarget = [](ExprWorld& w) { w.hasTarget = false; };
  return {
      // Precedence, left to right, parentheses and words.
      {"C1 = 2 + 3 * 4", nullptr, 14, 1, "", {{"C1", 14}}, {}, {}},
      {"C1 = (2 + 3) * 4", nullptr, 20, 1, "", {{"C1", 20}}, {}, {}},
      {"C1 = 3 - (0 - 2)", nullptr, 5, 1, "", {{"C1", 5}}, {}, {}},
      // Words written without blanks: the game reads the digits they begin with, the
      // checker refuses the word; a group that fails counts as 0 and the check goes on.
      {"C1 = (2+3)", nullptr, 2, 1, "", {{"C1", 2}}, {}, {Constant("2+3")}},
      {"C1 = 2*3", nullptr, 2, 1, "", {{"C1", 2}}, {}, {Constant("2*3")}},
      {"C1 = 5(1)", nullptr, 5, 1, "", {{"C1", 5}}, {}, {Constant("5(1)")}},
      {"hp=5", nullptr, 0, 1, "", {{"my.hp", 50}}, {}, {Constant("hp=5")}},
      {"C1 = +5", nullptr, 0, 1, "", {{"C1", 0}}, {}, {Constant("+5")}},
      {"C1 = (2+3) + (4*5)", nullptr, 6, 1, "", {{"C1", 6}}, {},
       {Constant("2+3"), Constant("4*5")}},
      {"C1 = 5 / (2+3)", nullptr, 2, 1, "", {{"C1", 2}}, {},
       {Constant("2+3"), "0除算が行われました！(C1 = 5 / 0)"}},
      {"C1 = 10 - 4 - 3", nullptr, 3, 1, "", {{"C1", 3}}, {}, {}},
      {"C1 = (1)5", nullptr, 15, 1, "", {{"C1", 15}}, {}, {}},
      {"1 2 3", nullptr, 3, 1, "", {}, {}, {}},
      {"  C1  =  5 ", nullptr, 5, 1, "", {{"C1", 5}}, {}, {}},
      {"C1 = tg.z + z", nullptr, 4, 1, "", {{"C1", 4}}, {}, {}},
      {"C1 = my.tg.z", nullptr, 3, 1, "", {{"C1", 3}}, {}, {}},
      {"C1 = sys.time + pl.hp", nullptr, 87, 1, "", {{"C1", 87}}, {}, {}},
      {"C1 = tg.imp", [](ExprWorld& w) { w.tg.imp = -20; }, -20, 1, "", {{"C1", -20}}, {},
       {}},
      // The examples the run-code page shows.
      {"hp = hp + 10", [](ExprWorld& w) { w.my.hp = 95; }, 100, 1, "", {{"my.hp", 100}},
       {"hp gauge 5"}, {}},
      {"sys.time = tg.v3", [](ExprWorld& w) { w.tg.v[2] = 12; }, 12, 1, "",
       {{"sys.time", 12}}, {}, {}},
      {"C5 = rand(0,5)", nullptr, draw % 6, 1, "", {{"C5", draw % 6}}, {}, {}},
      // Clamps and follow-ups.
      {"my.z = 9", nullptr, 7, 1, "", {{"my.z", 7}}, {}, {}},
      {"tg.imp = -50", nullptr, -20, 1, "", {{"tg.imp", -20}}, {}, {}},
      {"mark = 500", nullptr, 119, 1, "", {{"my.mark", 119}}, {}, {}},
      {"stop = 200", nullptr, 200, 1, "", {{"my.stop", 200}}, {}, {}},
      {"mhp = 50", [](ExprWorld& w) { w.my.hp = 0; }, 50, 1, "",
       {{"my.mhp", 50}, {"my.hp", 1}}, {"hp gauge 1"}, {}},
      {"mhp = 0", nullptr, 1, 1, "", {{"my.mhp", 1}, {"my.hp", 1}}, {"hp gauge -49"}, {}},
      {"sight = 50", nullptr, 40, 1, "", {{"my.sight", 40}}, {}, {}},
      {"msp = 10", nullptr, 10, 1, "", {{"my.msp", 10}, {"my.sp", 10}}, {"sp gauge -10"}, {}},
      {"hp = 0", nullptr, 0, 1, "", {{"my.hp", 0}}, {"hp gauge -50"}, {}},
      {"tg.hp = 0", nullptr, 0, 1, "", {{"tg.hp", 0}}, {"death recheck"}, {}},
      {"life = 5", [](ExprWorld& w) { w.life = kInfiniteLives; }, 5, 1, "",
       {{"sys.life", kInfiniteLives}}, {}, {}},
      {"C1 = life", [](ExprWorld& w) { w.life = kInfiniteLives; }, 0, 1, "", {{"C1", 0}}, {},
       {}},
      {"life = 150", nullptr, 99, 1, "", {{"sys.life", 99}}, {}, {}},
      {"tg.scrlx = -999", nullptr, -480, 1, "", {{"sys.scrlx", -480}}, {}, {}},
      {"time = -5", nullptr, 0, 1, "", {{"sys.time", 0}}, {}, {}},
      {"C1 = 5000000", nullptr, 999999, 1, "", {{"C1", 999999}}, {}, {}},
      // Division.
      {"C3 = 7 / 2", nullptr, 3, 1, "", {{"C3", 3}}, {}, {}},
      {"C3 = -7 % 2", nullptr, -1, 1, "", {{"C3", -1}}, {}, {}},
      {"C1 = 5 / 0", nullptr, 0, 0, kDivision, {{"C1", 0}}, {}, {kDivision}},
      {"C1 = 5 / (3 - 3)", nullptr, 0, 0, kDivision, {{"C1", 0}}, {}, {kDivision}},
      {"C1 = 5 % C2", nullptr, 0, 0, "0除算が行われました！(C1 = 5 % C2)", {{"C1", 0}}, {},
       {}},
      {"C1 = 4 % rand(0,0)", nullptr, 0, 0, "0除算が行われました！(C1 = 4 % 0)", {{"C1", 0}},
       {}, {"0除算が行われました！(C1 = 4 % 0)"}},
      // rand draws from the generator of play.
      {"C1 = rand(10,3)", nullptr, 3 + draw % 8, 1, "", {{"C1", 3 + draw % 8}}, {}, {}},
      {"C1 = rand(1)", nullptr, 0, 0, kBadArguments, {{"C1", 0}}, {}, {kBadArguments}},
      {"C1 = rand()", nullptr, 0, 0, kBadArguments, {{"C1", 0}}, {}, {kBadArguments}},
      {"C1 = rand(1,,2)", nullptr, 0, 0, kBadArguments, {{"C1", 0}}, {}, {kBadArguments}},
      {"C1 = rand(1,)", nullptr, 0, 0, "", {{"C1", 0}}, {}, {kBadArguments}},
      // An empty or blank first argument, or both empty: refused alike.
      {"C1 = rand(,3)", nullptr, 0, 0, "", {{"C1", 0}}, {}, {kBadArguments}},
      {"C1 = rand( ,3)", nullptr, 0, 0, "", {{"C1", 0}}, {}, {kBadArguments}},
      {"C1 = rand(,)", nullptr, 0, 0, "", {{"C1", 0}}, {}, {kBadArguments}},
      {"C1 = rand(1,2", nullptr, 0, 0, "関数 rand で\")\"が見つかりません！", {}, {},
       {kMissingParen}},
      {"C1 = (1 + 2", nullptr, 0, 0, kMissingParen, {}, {}, {kMissingParen}},
      {"C1 = rand((1),rand(2,2))", nullptr, 1 + Draw(2) % 2, 1, "", {{"C1", 1 + Draw(2) % 2}},
       {}, {}},
      {"rand(-2147483648,2147483647)", nullptr, INT32_MIN + draw, 1, "", {}, {}, {}},
      {"C1 = foo(3)", nullptr, 0, 1, "", {{"C1", 0}}, {}, {Constant("foo(3)")}},
      // Objects.
      {"tg.hp = 0", noTarget, 0, 0, "", {{"tg.hp", 40}}, {}, {}},
      {"C1 = 1 + tg.C2", noTarget, 0, 0, "", {{"C1", 0}}, {}, {}},
      {"foo.hp = 1", nullptr, 0, 0, Object("foo"), {{"my.hp", 50}}, {}, {Object("foo")}},
      {"C1 = my.", nullptr, 0, 0, Object("my"), {}, {}, {Object("my")}},
      {"C1 = 1.5", nullptr, 0, 0, Object("1"), {}, {}, {Object("1")}},
      // The game ignores a character property of the system; the checker refuses it.
      {"sys.hp = 1", nullptr, 0, 0, "", {{"my.hp", 50}}, {}, {kStatusError}},
      // Hostile arithmetic: 64-bit arithmetic wrapped to 32, saturated number words.
      {"2147483647 + 1", nullptr, INT32_MIN, 1, "", {}, {}, {}},
      {"-2147483648 / -1", nullptr, INT32_MIN, 1, "", {}, {}, {}},
      {"-2147483648 % -1", nullptr, 0, 1, "", {}, {}, {}},
      {"99999999999999999999 - 1", nullptr, INT32_MAX - 1, 1, "", {}, {}, {}},
      {"-99999999999999999999", nullptr, INT32_MIN, 1, "", {}, {}, {}},
      {"65536 * 65536", nullptr, 0, 1, "", {}, {}, {}},
      {LongSum(), nullptr, 24000, 1, "", {{"C1", 24000}}, {}, {}},
      // Malformed statements: silent in the game, refused by the checker with the operator.
      {"+ 1", nullptr, 0, 0, "", {}, {}, {Operator("+")}},
      {"C1 = 1 +", nullptr, 0, 0, "", {{"C1", 0}}, {}, {Operator("+")}},
      {"C1 = 1 + * 2", nullptr, 0, 0, "", {{"C1", 0}}, {}, {Operator("*")}},
      {"C1 =", nullptr, 0, 0, "", {{"C1", 0}}, {}, {Operator("=")}},
      {"5 = 1", nullptr, 0, 0, "", {}, {}, {Operator("=")}},
      {"(C1) = 1", nullptr, 0, 0, "", {{"C1", 0}}, {}, {Operator("=")}},
      {"C1 = C2 = 3", [](ExprWorld& w) { w.common[2] = 5; }, 0, 0, "", {{"C1", 5}, {"C2", 5}},
       {}, {Operator("=")}},
      // An empty text does nothing; the checker accepts it and an empty group.
      {"", nullptr, 0, 0, "", {}, {}, {}},
      {"   ", nullptr, 0, 0, "", {}, {}, {}},
      {"C1 = ()", nullptr, 0, 0, "", {{"C1", 0}}, {}, {}},
      // Variable numbers name the element of that index.
      {"C255 = 7", nullptr, 7, 1, "", {{"C255", 7}, {"C254", 0}}, {}, {}},
      {"S0 = 4", nullptr, 4, 1, "", {{"S0", 4}}, {}, {}},
      {"S254 = 4", nullptr, 4, 1, "", {{"S254", 4}, {"S0", 0}}, {}, {}},
      {"C = 6", nullptr, 6, 1, "", {{"C0", 6}}, {}, {}},
      {"S255 = 1", nullptr, 0, 0, "", {{"S0", 0}, {"S254", 0}}, {"bad index S 255"}, {}},
      {"C-1 = 5", nullptr, 0, 0, "", {{"C0", 0}}, {"bad index C -1"}, {}},
      {"C1 = C99999999999", nullptr, 0, 0, "", {{"C0", 0}, {"C1", 0}},
       {"bad index C 2147483647"}, {}},
      // Nesting.
      {"C1 = " + Nested(kExprMaxDepth, "2"), nullptr, 2, 1, "", {{"C1", 2}}, {}, {}},
      {"C1 = " + Nested(kExprMaxDepth + 1, "2"), nullptr, 0, 0, kTooDeep, {{"C1", 0}}, {},
       {kTooDeep}},
      {"C1 = rand(1," + Nested(kExprMaxDepth, "2") + ")", nullptr, 0, 0, kTooDeep, {}, {},
       {kTooDeep}},
  };
}

// Errors as a sink receives them.
struct RecordingSink : cExprSink {
  std::vector<std::string> shown, silent;
  void Error(const std::string& text, bool visible) override {
    (visible ? shown : silent).push_back(text);
  }
};

TEST(ExprTest, TableOfTexts) {
  for (const ExprCase& c : Cases()) {
    SCOPED_TRACE(c.text.size() > 80 ? c.text.substr(0, 80) + "..." : c.text);

    ExprWorld valueWorld(kSeed);
    if (c.setup) c.setup(valueWorld);
    RecordingSink sink;
    cExprEngine engine(valueWorld, sink);
    EXPECT_EQ(engine.ParseCode(c.text), c.value);
    EXPECT_EQ(engine.Failed(), c.ok == 0);
    EXPECT_LE(engine.Errors(), 1);

    ExprWorld world(kSeed);
    if (c.setup) c.setup(world);
    ClearRecordedBoxes();
    EXPECT_EQ(RunCode(c.text, world), c.ok);
    std::vector<RecordedBox> boxes = RecordedBoxes();
    std::vector<std::string> texts;
    for (const RecordedBox& box : boxes) texts.push_back(box.text);
    EXPECT_EQ(texts, c.box.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.box});
    for (const auto& [name, value] : c.after) EXPECT_EQ(world.Peek(name), value) << name;
    EXPECT_EQ(world.events, c.events);

    // The checker shows every message, in the order it finds them.
    RecordingSink checks;
    EXPECT_EQ(CheckCode(c.text, checks), c.check.empty() ? 1 : 0);
    EXPECT_EQ(checks.shown, c.check);
    EXPECT_TRUE(checks.silent.empty());
  }
}

TEST(ExprTest, RandomStaysWithinItsArgumentsWhicheverIsLarger) {
  bool low = false, high = false;
  for (uint32_t seed = 1; seed <= 400; ++seed) {
    ExprWorld world(seed);
    RecordingSink sink;
    cExprEngine engine(world, sink);
    const int32_t value = engine.ParseCode("rand(10,3)");
    ASSERT_GE(value, 3);
    ASSERT_LE(value, 10);
    low |= value == 3;
    high |= value == 10;
  }
  EXPECT_TRUE(low && high);
}

TEST(ExprTest, CheckerDrawsNothingAndWritesNothing) {
  ExprWorld world(kSeed);
  const uint32_t state = world.random.State();
  EXPECT_EQ(CheckCode("C1 = rand(1,5) + hp"), 1);
  EXPECT_EQ(world.random.State(), state);
  // A value of the game and a draw between unequal numbers are unknown to the checker,
  // so dividing by them is no error, and a text gets the same verdict every time.
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(CheckCode("C1 = 5 / (C2 - 1) + 4 % rand(0,1) + 2 / (hp)"), 1);
    EXPECT_EQ(CheckCode("C1 = 4 % rand(-1,1) + 3 / rand(C1,C1)"), 1);
  }
  EXPECT_EQ(world.random.State(), state);
}

TEST(ExprTest, CheckerShowsEveryErrorItFindsInErrorBoxes) {
  ClearRecordedBoxes();
  EXPECT_EQ(CheckCode("C1 = (2+3) + (foo.z) / 0"), 0);
  std::vector<RecordedBox> boxes = RecordedBoxes();
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[0].text, "定数 \"2+3\" が認識できません！");
  EXPECT_EQ(boxes[1].text, "オブジェクト \"foo.\" が認識できません！");
  EXPECT_EQ(boxes[2].text, "0除算が行われました！(C1 = 0 + 0 / 0)");
  for (const RecordedBox& box : boxes) EXPECT_EQ(box.caption, kErrorCaption);
  // A word the checker writes back for an unknown value is no word an author can type.
  ClearRecordedBoxes();
  EXPECT_EQ(CheckCode("C1 = ? + (C2)x"), 0);
  ASSERT_EQ(RecordedBoxes().size(), 1u);
  EXPECT_EQ(RecordedBoxes()[0].text, "定数 \"?\" が認識できません！");
}

TEST(ExprTest, GameStopsAtTheFirstErrorAndKeepsWhatWasAssigned) {
  ExprWorld world(kSeed);
  ClearRecordedBoxes();
  // The parenthesis is evaluated (and assigns) before the statement around it fails.
  EXPECT_EQ(RunCode("C2 = (C1 = 8) / 0 + z", world), 0);
  EXPECT_EQ(world.Peek("C1"), 8);
  EXPECT_EQ(world.Peek("C2"), 0);
  ASSERT_EQ(RecordedBoxes().size(), 1u);
  EXPECT_EQ(RecordedBoxes()[0].text, "0除算が行われました！(C2 = 8 / 0 + z)");
  // No gauge starts after an error.
  world.events.clear();
  EXPECT_EQ(RunCode("hp = (hp = 1) / 0", world), 0);
  EXPECT_EQ(world.Peek("my.hp"), 1);
  EXPECT_TRUE(world.events.empty());
}

TEST(ExprTest, QuietErrorsOfTheGameShowOnlyWhileTheErrorLogIsOn) {
  for (int logOn = 0; logOn <= 1; ++logOn) {
    SetErrorLogFile(logOn, "EC_Game.txt");
    ExprWorld world(kSeed);
    ClearRecordedBoxes();
    EXPECT_EQ(RunCode("sys.hp = 1", world), 0);
    EXPECT_EQ(RecordedBoxes().size(), static_cast<size_t>(logOn));
    if (logOn && !RecordedBoxes().empty()) {
      EXPECT_EQ(RecordedBoxes()[0].text, kStatusError);
    }
  }
  ResetReportState();
}

TEST(ExprTest, LongStatementInTheDivisionBoxIsCutToTheBox) {
  std::string text = "C1 = 1 / 0";
  for (int i = 0; i < 2000; ++i) text += " 12345";
  for (int check = 0; check <= 1; ++check) {
    ExprWorld world(kSeed);
    ClearRecordedBoxes();
    EXPECT_EQ(check ? CheckCode(text) : RunCode(text, world), 0);
    ASSERT_EQ(RecordedBoxes().size(), 1u);
    const std::string box = RecordedBoxes()[0].text;
    EXPECT_LT(box.size(), 1024u);
    EXPECT_EQ(box.rfind("0除算が行われました！(C1 = 1 / 0 12345", 0), 0u);
  }
}

// A file may hold a far longer text than the editor accepts: 10,000 terms, each drawing
// or mixing the levels, evaluate to the sum of their values (in time that grows with the
// length of the text, see bench/flow/expr_bench.cpp).
TEST(ExprTest, LongTextsKeepTheirValue) {
  const struct {
    const char* term;
    int32_t value;  // of each term
    int draws;      // per term
  } cases[] = {{" + rand(1,1)", 1, 1}, {" + 2 * (3 - 1) % 3 - 1", 0, 0}, {" - 6 / 3", -2, 0}};
  constexpr int kTerms = 10000;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.term);
    std::string text = "C1 = 0";
    for (int i = 0; i < kTerms; ++i) text += c.term;
    ExprWorld world(kSeed);
    const uint32_t start = world.random.State();
    EXPECT_EQ(RunCode(text, world), 1);
    EXPECT_EQ(world.Peek("C1"), kTerms * c.value);
    cRandom random;
    random.Seed(start);
    for (int i = 0; i < kTerms * c.draws; ++i) random.Next();
    EXPECT_EQ(world.random.State(), random.State());
    RecordingSink sink;
    EXPECT_EQ(CheckCode(text, sink), 1);
  }
}

TEST(ExprTest, TextEndsAtItsFirstNul) {
  ExprWorld world(kSeed);
  std::string text("C1 = 4", 6);
  text += std::string("\0 + 1", 5);
  EXPECT_EQ(RunCode(text, world), 1);
  EXPECT_EQ(world.Peek("C1"), 4);
}

}  // namespace
