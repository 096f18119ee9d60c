#pragma once
// The expression language of the command "コードの実行": one line of words over the
// integer values of characters, of the system and of the common and stage variables.
//
// The game runs a text with RunCode (every error ends the evaluation; its box is shown
// through the error sink), the editor checks one with CheckCode before it accepts it
// (the same grammar, no side effects, every error it finds is reported). Both go through
// cExprEngine.
//
// Evaluation has two phases. ParseCode removes parentheses and "rand(a,b)" by evaluating
// what they enclose and writing the value back into the text as a decimal number; then
// EvalStatement evaluates the flat text: words separated by single spaces, an object
// prefix ("my.", "tg.", "pl.", "sys.") per word, operators applied by level ("*" "/" "%",
// then "+" "-", then "="), each level leftmost first.
//
// A text is read once into a program (cExprEngine::Node): the parts of its flat text in
// order, with the groups and draws that replace parts of it, and each word of the flat
// text classified ahead wherever it holds no replaced value. Running the program reads
// and writes what evaluating the text reads and writes, in the same order. The game keeps
// the programs of the texts it runs, so a command that runs every frame reads its text
// only the first time.
//
// Arithmetic is done in 64 bits and wrapped to 32 (the minimum divided by -1 is the
// minimum, its remainder 0); number words saturate at the 32-bit limits; nesting deeper
// than kExprMaxDepth is an error.
//
// The checker is stricter than the game where the game would silently do something else
// than the author wrote: a number word is an optional "-" and digits only ("2*3", "+5"
// and "hp=5" are refused with "定数 ..."), an operator needs a value on either side and
// "=" a variable or property on its left ("演算子 ..."), a "(" needs its ")", a rand
// argument may not be empty, and a character property of "sys" is refused. An error ends
// the statement it is in; a group or a rand argument that fails counts as 0 and the check
// of the text around it goes on. Values of the game and draws are unknown (dividing by
// them is no error), except a draw between two equal known numbers, so a text gets the
// same verdict every time. An empty text passes.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "project/expr_vocab.h"

// Objects of a word prefix, by their index in g_ExprObjects.
enum : int { kExprMy, kExprTarget, kExprPlayer, kExprSystem };
// Character properties, by their index in g_ExprCharaProps ("v1" .. "v8" are 0 .. 7).
enum : int {
  kExprHp = 8, kExprSp, kExprMaxHp, kExprMaxSp, kExprCharaId, kExprZ, kExprMark, kExprSight,
  kExprPower, kExprImpact, kExprDefence, kExprImpactGuard, kExprStop, kExprScore,
  kExprCharaProps
};
// System properties, by their index in g_ExprSystemProps.
enum : int { kExprTime, kExprScrollX, kExprScrollY, kExprSysScore, kExprLife, kExprSysProps };
// Variable scopes, by their index in g_ExprScopes.
enum : int { kExprCommon, kExprStage };

constexpr int kExprMaxDepth = 256;
// Lives stored as this value are infinite.
constexpr int32_t kInfiniteLives = 999999;

// What an evaluation reads and writes in the game. The game implements it over the
// running character and the play scene; objects are kExprMy, kExprTarget, kExprPlayer.
class cExprHost {
 public:
  virtual ~cExprHost() = default;

  // Whether the object names a character (the target and the player may be missing).
  virtual bool HasChara(int object) = 0;
  // Whether the object's character is the one whose flow runs.
  virtual bool IsRunningChara(int object) = 0;
  // A character property as stored (1- and 2-byte fields read signed).
  virtual int32_t ReadCharaProp(int object, int prop) = 0;
  // Stores a value already brought into the property's range, in the field's width.
  // Changing the sight of the player also recomputes its sight radius and the sight mask.
  virtual void StoreCharaProp(int object, int prop, int32_t value) = 0;
  // A system property as stored (lives 999999 when infinite).
  virtual int32_t ReadSysProp(int prop) = 0;
  // Stores a system property; a scroll speed sets that axis's auto scroll again with its
  // stored on/off flag.
  virtual void StoreSysProp(int prop, int32_t value) = 0;
  // Variables of a scope: how many there are, and one by index (within the count).
  virtual int VariableCount(int scope) = 0;
  virtual int32_t ReadVariable(int scope, int index) = 0;
  virtual void StoreVariable(int scope, int index, int32_t value) = 0;
  // A variable index outside its list: the checked container's error line and close.
  virtual void ReportBadIndex(int scope, int index) = 0;
  // A character other than the running one has fallen to 0 hit points or less.
  virtual void RequestDeathRecheck() = 0;
  // The next value of the one random generator of play, 0 to 32767.
  virtual int NextRandom() = 0;
  // The running character's hp and sp gauges, started with a change.
  virtual void StartHpGauge(int32_t change) = 0;
  virtual void StartSpGauge(int32_t change) = 0;
};

// Where the errors of an evaluation go. `shown` is false for the messages that the game
// keeps to the error log (a missing target, malformed statements); the checker shows
// every error.
class cExprSink {
 public:
  virtual ~cExprSink() = default;
  virtual void Error(const std::string& text, bool shown) = 0;
};

// The game's sink: a shown error in an error box, the others through the error log's
// debug box (silent while the log is off).
class cGameExprSink : public cExprSink {
 public:
  void Error(const std::string& text, bool shown) override;
};
// The editor's sink: every error in an error box.
class cCheckExprSink : public cExprSink {
 public:
  void Error(const std::string& text, bool shown) override;
};

class cExprEngine {
 public:
  // Run mode (a host): reads and writes through the host and stops at the first error.
  cExprEngine(cExprHost& host, cExprSink& sink);
  // Check mode (no host): nothing is read, written or drawn; values that depend on the
  // game are unknown, and the check goes on around a group or an argument that failed.
  explicit cExprEngine(cExprSink& sink);

  ~cExprEngine();
  cExprEngine(const cExprEngine&) = delete;
  cExprEngine& operator=(const cExprEngine&) = delete;

  // The value of a text; 0 on an error. In run mode the text's program is kept for the
  // next run of the same text.
  int32_t ParseCode(const std::string& text);
  // The value of a flat statement (no parentheses).
  int32_t EvalStatement(const std::string& text);

  bool Failed() const { return m_nErrors != 0; }
  int Errors() const { return m_nErrors; }
  void ClearErrors() { m_nErrors = 0; }

  struct Node;
  struct Scratch;

 private:
  struct Token;
  struct Slot;
  struct WordPlan;
  static WordPlan PlanWord(std::string word);
  // `check`: read as the checker does (a "(" without its ")" and an empty rand argument
  // are errors).
  static std::unique_ptr<Node> Compile(const std::string& text, int depth, bool check);
  static std::shared_ptr<const Node> KeptProgram(const std::string& text);
  int32_t Run(const Node& node);
  int32_t Eval(const Node& node, size_t slots);
  bool ReadWord(const WordPlan& plan, Token& token);
  bool Assign(Token& left, const Token& right, int32_t& result);
  void Fail(const std::string& text, bool shown);
  bool Stopped() const { return m_pHost && m_nErrors != 0; }
  std::string Splice(const Slot& slot) const;
  std::string FlatText(const Node& node, size_t slots) const;
  std::string WordText(const Node& node, size_t word, size_t slots) const;

  cExprHost* m_pHost;
  cExprSink& m_Sink;
  int m_nErrors = 0;
  bool m_bUnknown = false;  // check mode: the last value depends on the game
  // Working space, taken from the thread's spare ones and given back, so that running a
  // text allocates nothing once the thread has run a few: the values that replace the
  // groups and draws of the programs being run, innermost last; the words of the
  // statement being evaluated.
  std::unique_ptr<Scratch> m_pScratch;
  std::vector<Slot>& m_Slots;
  std::vector<Token>& m_Tokens;
};

// Runs a text for the running character: 1 when it ran without error. The hp and sp
// gauges start with the change the text made; after an error nothing already assigned
// is undone and no gauge starts.
int RunCode(const std::string& text, cExprHost& host, cExprSink& sink);
int RunCode(const std::string& text, cExprHost& host);  // the game's sink
// The editor's check of a text: 1 when no error was found.
int CheckCode(const std::string& text, cExprSink& sink);
int CheckCode(const std::string& text);  // every error in an error box

// Helpers of the language, shared with the status operations.
// A number word: an optional "-", then decimal digits up to the first other character,
// saturated at the 32-bit limits; no digits give 0.
int32_t ReadNumberWord(const char* text);
// The 64-bit value wrapped to 32 bits, as the machine's registers do.
int32_t WrapInt32(int64_t value);
int32_t ClampInt(int64_t value, int32_t low, int32_t high);
