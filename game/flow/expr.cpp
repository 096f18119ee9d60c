#include "game/flow/expr.h"

#include <climits>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/error_box.h"

namespace {

constexpr int32_t kValueLimit = 999999;

// Width and assignment range of each character property. The ranges of hp and sp end at
// the character's maximum, read when the value is assigned.
struct PropRange {
  int32_t width, low, high;
};
constexpr PropRange kCharaPropRanges[kExprCharaProps] = {
    {4, -kValueLimit, kValueLimit}, {4, -kValueLimit, kValueLimit},  // v1 v2
    {4, -kValueLimit, kValueLimit}, {4, -kValueLimit, kValueLimit},  // v3 v4
    {4, -kValueLimit, kValueLimit}, {4, -kValueLimit, kValueLimit},  // v5 v6
    {4, -kValueLimit, kValueLimit}, {4, -kValueLimit, kValueLimit},  // v7 v8
    {4, 0, kValueLimit},             // hp (to the maximum)
    {4, 0, kValueLimit},             // sp (to the maximum)
    {4, 1, kValueLimit},             // mhp
    {4, 1, kValueLimit},             // msp
    {1, 0, 99},                      // cid
    {1, 0, 7},                       // z
    {2, 0, 119},                     // mark
    {1, 0, 40},                      // sight
    {4, -kValueLimit, kValueLimit},  // power
    {1, -20, 20},                    // imp
    {4, 0, kValueLimit},             // def
    {1, 0, 20},                      // impd
    {2, 0, 200},                     // stop
    {4, -kValueLimit, kValueLimit},  // getsc
};
constexpr PropRange kSysPropRanges[kExprSysProps] = {
    {4, 0, 999}, {4, -480, 480}, {4, -480, 480}, {4, 0, kValueLimit}, {4, 0, 99}};

// Index of a word in a word list ended by "", or -1. (Words are looked up for every word
// of every statement run: the first letters are compared before the whole words.)
int FindWord(const char* const* list, const std::string& word) {
  if (word.empty()) return -1;
  for (int i = 0; list[i][0] != '\0'; ++i) {
    if (list[i][0] == word[0] && std::strcmp(list[i] + 1, word.c_str() + 1) == 0) return i;
  }
  return -1;
}

// Whether the text from `start` to `end` is a function name (compared in place, so a long
// word costs no more than a short one).
bool IsFunctionName(const std::string& text, size_t start, size_t end) {
  for (int i = 0; g_ExprFunctions[i][0] != '\0'; ++i) {
    if (text.compare(start, end - start, g_ExprFunctions[i]) == 0) return true;
  }
  return false;
}

// The text up to its first NUL, as the game's strings end there.
std::string UpToNul(const std::string& text) { return text.substr(0, std::strlen(text.c_str())); }

// The closing parenthesis of the one at `open`, counting nested ones; npos when the text
// ends first.
size_t MatchingParen(const std::string& text, size_t open) {
  int depth = 0;
  for (size_t k = open; k < text.size(); ++k) {
    if (text[k] == '(') ++depth;
    if (text[k] == ')' && --depth == 0) return k;
  }
  return std::string::npos;
}

// In check mode a value that depends on the game is written back into the text as this
// word, which reads as a number of unknown value. It is no character of a Shift-JIS text
// (not even a trail byte), so an author cannot type it; messages show it as "?".
constexpr char kUnknownWord = '\x7f';

// The text of a message as the author reads it.
std::string Readable(std::string text) {
  for (char& c : text) {
    if (c == kUnknownWord) c = '?';
  }
  return text;
}

// Whether a word is a number as the checker reads it: an optional "-", then decimal
// digits and nothing else, or the word of an unknown value.
bool IsStrictNumber(const std::string& word) {
  if (word.size() == 1 && word[0] == kUnknownWord) return true;
  const size_t first = !word.empty() && word[0] == '-' ? 1 : 0;
  if (first == word.size()) return false;
  for (size_t k = first; k < word.size(); ++k) {
    if (word[k] < '0' || word[k] > '9') return false;
  }
  return true;
}

// The first "(" of the text that has no ")" to match it, or npos.
size_t FirstUnmatchedParen(const std::string& text) {
  std::vector<size_t> open;
  for (size_t k = 0; k < text.size(); ++k) {
    if (text[k] == '(') open.push_back(k);
    if (text[k] == ')' && !open.empty()) open.pop_back();
  }
  return open.empty() ? std::string::npos : open.front();
}

// Whether a function argument has no word.
bool IsBlank(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

std::string ConstantError(const std::string& word) {
  return "定数 \"" + word + "\" が認識できません！";
}
std::string OperatorError(int op) {
  return std::string("演算子 \"") + g_ExprOperators[op] + "\" の使い方が不正です！";
}

const char* const kMissingParen = "\")\"が見つかりません！";
const char* const kTooDeep = "式の入れ子が深すぎます！";
const char* const kOperatorError = "演算子のエラー（未定義？）";
const char* const kVariableError = "変数の識別エラー（未定義？）";
const char* const kStatusError = "ステータスの識別エラー（未定義？）";

}  // namespace

int32_t ReadNumberWord(const char* text) {
  bool negative = *text == '-';
  if (negative) ++text;
  int64_t value = 0;
  for (; *text >= '0' && *text <= '9'; ++text) {
    value = value * 10 + (*text - '0');
    if (value > int64_t{INT32_MAX} + 1) value = int64_t{INT32_MAX} + 1;
  }
  if (negative) value = -value;
  return ClampInt(value, INT32_MIN, INT32_MAX);
}

int32_t WrapInt32(int64_t value) {
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value)));
}

int32_t ClampInt(int64_t value, int32_t low, int32_t high) {
  if (value < low) return low;
  if (value > high) return high;
  return static_cast<int32_t>(value);
}

void cGameExprSink::Error(const std::string& text, bool shown) {
  if (shown) {
    ShowErrorF("%s", text.c_str());
  } else {
    ShowDebugErrorF("%s", text.c_str());
  }
}

void cCheckExprSink::Error(const std::string& text, bool) { ShowErrorF("%s", text.c_str()); }

// One word of a flat statement; known is false in check mode for a value of the game.
struct cExprEngine::Token : ExprToken {
  bool known = true;
  bool IsOperator() const { return m_nKind == kOperator; }
};

// The value that replaces a group or a draw in the flat text, and whether the checker
// knows it.
struct cExprEngine::Slot {
  int32_t value;
  bool unknown;
};

// What a word of a flat statement names, as far as the word itself says: its object and
// its kind with the index or number it carries. What the game holds is read when the
// word is run.
struct cExprEngine::WordPlan {
  enum Kind { kBadObject, kOperator, kVariable, kCharaProp, kSystemCharaProp, kSysProp, kNumber };
  Kind kind = kNumber;
  int object = kExprMy;
  int index = 0;        // operator, property, or variable index
  int scope = 0;        // variables
  int32_t number = 0;   // numbers
  bool unknownWord = false;  // the checker's word for a value it does not know
  bool strict = true;        // numbers: the word is one as the checker reads it
  std::string prefix;   // kBadObject: the prefix that names no object
};

// A text read once. Its parts in order make up the flat text: text of the source and the
// values of the groups "( ... )" and draws "rand(a,b)" that replace parts of the source,
// or the error that ends the evaluation where the text cannot be read further. The words
// of the flat text are the runs of characters between spaces (a replaced value holds
// none); a word of source text only is classified here.
struct cExprEngine::Node {
  struct Part {
    enum Kind { kText, kGroup, kDraw, kDrawArguments, kStop };
    Kind kind = kText;
    std::string text;          // source text, or the error's message
    std::unique_ptr<Node> a, b;  // the group; the draw's two arguments
  };
  struct Piece {
    int part;           // index into parts
    size_t begin, size; // the source text of a text part
  };
  struct Word {
    std::vector<Piece> pieces;
    size_t slotsBefore = 0;  // the replaced values before the word
    bool planned = false;    // no replaced value in it: plan holds the word
    WordPlan plan;
  };
  bool tooDeep = false;
  std::vector<Part> parts;
  std::vector<Word> words;

  void AddText(const std::string& source, size_t begin, size_t end) {
    if (end > begin) parts.push_back({Part::kText, source.substr(begin, end - begin), {}, {}});
  }
  void AddPart(Part::Kind kind, std::string text, std::unique_ptr<Node> a = {},
               std::unique_ptr<Node> b = {}) {
    parts.push_back({kind, std::move(text), std::move(a), std::move(b)});
  }
  // Splits the flat text into its words and plans those of source text only.
  void SplitWords() {
    Word word;
    size_t slotsBefore = 0;
    auto finish = [&] {
      if (word.pieces.empty()) return;
      word.slotsBefore = slotsBefore;
      for (const Piece& piece : word.pieces) {
        if (parts[static_cast<size_t>(piece.part)].kind != Part::kText) ++slotsBefore;
      }
      word.planned = true;
      std::string text;
      for (const Piece& piece : word.pieces) {
        const Part& part = parts[static_cast<size_t>(piece.part)];
        if (part.kind != Part::kText) {
          word.planned = false;
          break;
        }
        text.append(part.text, piece.begin, piece.size);
      }
      if (word.planned) word.plan = PlanWord(text);
      words.push_back(std::move(word));
      word = Word();
    };
    for (size_t p = 0; p < parts.size(); ++p) {
      const Part& part = parts[p];
      if (part.kind != Part::kText) {
        word.pieces.push_back({static_cast<int>(p), 0, 0});
        continue;
      }
      size_t begin = 0;
      for (size_t k = 0; k <= part.text.size(); ++k) {
        if (k < part.text.size() && part.text[k] != ' ') continue;
        if (k > begin) word.pieces.push_back({static_cast<int>(p), begin, k - begin});
        if (k < part.text.size()) finish();
        begin = k + 1;
      }
    }
    finish();
  }
};

struct cExprEngine::Scratch {
  std::vector<Slot> slots;
  std::vector<Token> tokens;
};

namespace {

// The working spaces of the engines that ended on this thread.
std::vector<std::unique_ptr<cExprEngine::Scratch>>& SpareScratches() {
  thread_local std::vector<std::unique_ptr<cExprEngine::Scratch>> spare;
  return spare;
}

std::unique_ptr<cExprEngine::Scratch> TakeScratch() {
  auto& spare = SpareScratches();
  if (spare.empty()) return std::make_unique<cExprEngine::Scratch>();
  std::unique_ptr<cExprEngine::Scratch> scratch = std::move(spare.back());
  spare.pop_back();
  return scratch;
}

}  // namespace

cExprEngine::cExprEngine(cExprHost& host, cExprSink& sink)
    : m_pHost(&host), m_Sink(sink), m_pScratch(TakeScratch()),
      m_Slots(m_pScratch->slots), m_Tokens(m_pScratch->tokens) {}

cExprEngine::cExprEngine(cExprSink& sink)
    : m_pHost(nullptr), m_Sink(sink), m_pScratch(TakeScratch()),
      m_Slots(m_pScratch->slots), m_Tokens(m_pScratch->tokens) {}

cExprEngine::~cExprEngine() {
  constexpr size_t kSpareScratches = 8;
  m_Slots.clear();
  m_Tokens.clear();
  auto& spare = SpareScratches();
  if (spare.size() < kSpareScratches) spare.push_back(std::move(m_pScratch));
}

void cExprEngine::Fail(const std::string& text, bool shown) {
  ++m_nErrors;
  m_bUnknown = true;
  if (text.empty()) return;
  if (m_pHost) {
    m_Sink.Error(text, shown);
  } else {
    m_Sink.Error(Readable(text), true);  // the checker shows every error
  }
}

std::string cExprEngine::Splice(const Slot& slot) const {
  if (!m_pHost && slot.unknown) return std::string(1, kUnknownWord);
  return std::to_string(slot.value);
}

// Reads a text as the evaluation scans it: a "(" that starts a word opens a group up to
// its matching ")", and "rand" followed by "(" a draw whose arguments are split at the
// commas outside nested parentheses; each is replaced by its value, after which the word
// goes on (a "(" later in the same word is text). Any other "(" is text.
std::unique_ptr<cExprEngine::Node> cExprEngine::Compile(const std::string& text, int depth,
                                                        bool check) {
  auto node = std::make_unique<Node>();
  if (depth > kExprMaxDepth) {
    node->tooDeep = true;
    return node;
  }
  if (text.find('(') == std::string::npos) {
    node->AddText(text, 0, text.size());
    node->SplitWords();
    return node;
  }
  // The checker refuses a "(" without its ")" wherever it stands, when the scan reaches it.
  const size_t unmatched = check ? FirstUnmatchedParen(text) : std::string::npos;
  size_t done = 0;   // the source text before this is in the parts
  size_t start = 0;  // where the current word starts
  bool replaced = false;  // the current word holds a replaced value
  size_t k = 0;
  while (k < text.size()) {
    const char c = text[k];
    if (c == ' ') {
      start = ++k;
      replaced = false;
      continue;
    }
    if (c != '(') {
      ++k;
      continue;
    }
    if (k == unmatched) {
      node->AddText(text, done, k);
      node->AddPart(Node::Part::kStop, kMissingParen);
      return node;
    }
    if (k == start && !replaced) {
      const size_t close = MatchingParen(text, k);
      node->AddText(text, done, k);
      if (close == std::string::npos) {
        node->AddPart(Node::Part::kStop, kMissingParen);
        return node;
      }
      node->AddPart(Node::Part::kGroup, "",
                    Compile(text.substr(k + 1, close - k - 1), depth + 1, check));
      done = k = close + 1;
      replaced = true;
      continue;
    }
    if (replaced || !IsFunctionName(text, start, k)) {
      ++k;  // not a function: the text stays as it is
      continue;
    }
    const std::string name = text.substr(start, k - start);
    std::vector<std::string> args(1);
    size_t close = std::string::npos;
    int nesting = 0;
    for (size_t j = k + 1; j < text.size(); ++j) {
      const char d = text[j];
      if (d == ')' && nesting == 0) {
        close = j;
        break;
      }
      if (d == '(') ++nesting;
      if (d == ')') --nesting;
      if (d == ',' && nesting == 0) {
        args.emplace_back();
      } else {
        args.back() += d;
      }
    }
    node->AddText(text, done, start);
    if (close == std::string::npos) {
      node->AddPart(Node::Part::kStop, "関数 " + name + " で\")\"が見つかりません！");
      return node;
    }
    // The game counts an empty argument (and fails on it); the checker refuses it.
    if (args.size() != 2 || (check && (IsBlank(args[0]) || IsBlank(args[1])))) {
      node->AddPart(Node::Part::kDrawArguments, "関数 " + name + " の引数が不正です！");
    } else {
      node->AddPart(Node::Part::kDraw, "", Compile(args[0], depth + 1, check),
                    Compile(args[1], depth + 1, check));
    }
    done = k = close + 1;
    replaced = true;
  }
  node->AddText(text, done, text.size());
  node->SplitWords();
  return node;
}

// The programs of the texts the game has run (on this thread), a bounded number of them;
// a very long text is read for each run.
std::shared_ptr<const cExprEngine::Node> cExprEngine::KeptProgram(const std::string& text) {
  constexpr size_t kKeptPrograms = 1024;
  constexpr size_t kLongestKeptText = 4096;
  thread_local std::unordered_map<std::string, std::shared_ptr<const Node>> kept;
  if (text.size() > kLongestKeptText) return Compile(text, 0, false);
  auto found = kept.find(text);
  if (found != kept.end()) return found->second;
  if (kept.size() >= kKeptPrograms) kept.clear();
  std::shared_ptr<const Node> program = Compile(text, 0, false);
  kept.emplace(text, program);
  return program;
}

int32_t cExprEngine::ParseCode(const std::string& text) {
  m_bUnknown = false;
  const std::string flat = UpToNul(text);
  if (m_pHost) return Run(*KeptProgram(flat));
  return Run(*Compile(flat, 0, true));
}

int32_t cExprEngine::EvalStatement(const std::string& text) {
  m_bUnknown = false;
  Node node;
  node.AddText(text, 0, std::strlen(text.c_str()));
  node.SplitWords();
  return Eval(node, m_Slots.size());
}

// Runs a program: its groups and draws in the order of the text, each replaced by its
// value, then the flat statement.
int32_t cExprEngine::Run(const Node& node) {
  if (node.tooDeep) {
    Fail(kTooDeep, true);
    return 0;
  }
  const size_t slots = m_Slots.size();
  // The program's values leave the stack however it ends.
  struct SlotScope {
    std::vector<Slot>& stack;
    size_t size;
    ~SlotScope() { stack.resize(size); }
  } scope{m_Slots, slots};
  for (const Node::Part& part : node.parts) {
    switch (part.kind) {
      case Node::Part::kText:
        break;
      case Node::Part::kGroup: {
        const int errors = m_nErrors;
        const int32_t value = Run(*part.a);
        if (Stopped()) return 0;
        // A group the checker refused counts as a known 0, and the check goes on.
        if (m_nErrors != errors) {
          m_Slots.push_back({0, false});
        } else {
          m_Slots.push_back({value, m_bUnknown});
        }
        break;
      }
      case Node::Part::kDraw: {
        if (m_pHost) {
          const int32_t a = Run(*part.a);
          if (Stopped()) return 0;
          const int32_t b = Run(*part.b);
          if (Stopped()) return 0;
          const int64_t low = a < b ? a : b;
          const int64_t high = a < b ? b : a;
          m_Slots.push_back(
              {static_cast<int32_t>(low + m_pHost->NextRandom() % (high - low + 1)), false});
          break;
        }
        // The checker draws nothing: an argument it refused counts as a known 0, and only
        // a draw between two equal known numbers is known (it is that number).
        int32_t arg[2];
        bool known[2];
        const Node* const nodes[2] = {part.a.get(), part.b.get()};
        for (int i = 0; i < 2; ++i) {
          const int errors = m_nErrors;
          arg[i] = Run(*nodes[i]);
          const bool failed = m_nErrors != errors;
          if (failed) arg[i] = 0;
          known[i] = failed || !m_bUnknown;
        }
        m_bUnknown = !(known[0] && known[1] && arg[0] == arg[1]);
        m_Slots.push_back({arg[0], m_bUnknown});
        break;
      }
      case Node::Part::kDrawArguments:
        Fail(part.text, true);
        return 0;
      case Node::Part::kStop:
        Fail(part.text, true);
        return 0;
    }
  }
  m_bUnknown = false;
  return Eval(node, slots);
}

// The text of a word of the flat statement after its object prefixes, with the values
// that replaced its groups and draws.
std::string cExprEngine::WordText(const Node& node, size_t word, size_t slots) const {
  const Node::Word& w = node.words[word];
  std::string text;
  size_t slot = slots + w.slotsBefore;
  for (const Node::Piece& piece : w.pieces) {
    const Node::Part& part = node.parts[static_cast<size_t>(piece.part)];
    if (part.kind == Node::Part::kText) {
      text.append(part.text, piece.begin, piece.size);
    } else {
      text += Splice(m_Slots[slot++]);
    }
  }
  const size_t dot = text.rfind('.');
  return dot == std::string::npos ? text : text.substr(dot + 1);
}

// The flat text of a program with the values that replaced its groups and draws.
std::string cExprEngine::FlatText(const Node& node, size_t slots) const {
  std::string text;
  size_t slot = slots;
  for (const Node::Part& part : node.parts) {
    if (part.kind == Node::Part::kText) {
      text += part.text;
    } else {
      text += Splice(m_Slots[slot++]);
    }
  }
  return text;
}

cExprEngine::WordPlan cExprEngine::PlanWord(std::string word) {
  WordPlan plan;
  // Object prefixes: each "." ends one, the last one counts.
  size_t dot;
  while ((dot = word.find('.')) != std::string::npos) {
    std::string prefix = word.substr(0, dot);
    plan.object = FindWord(g_ExprObjects, prefix);
    word.erase(0, dot + 1);
    if (plan.object < 0 || word.empty()) {
      plan.kind = WordPlan::kBadObject;
      plan.prefix = std::move(prefix);
      return plan;
    }
  }
  const int op = FindWord(g_ExprOperators, word);
  if (op >= 0) {
    plan.kind = WordPlan::kOperator;
    plan.index = op;
    return plan;
  }
  const int prop = FindWord(g_ExprCharaProps, word);
  const int sysProp = FindWord(g_ExprSystemProps, word);
  if (word[0] == 'C' || word[0] == 'S') {
    plan.kind = WordPlan::kVariable;
    plan.scope = word[0] == 'C' ? kExprCommon : kExprStage;
    plan.index = ReadNumberWord(word.c_str() + 1);
  } else if (prop >= 0) {
    plan.kind = plan.object == kExprSystem ? WordPlan::kSystemCharaProp : WordPlan::kCharaProp;
    plan.index = prop;
  } else if (sysProp >= 0) {
    plan.kind = WordPlan::kSysProp;
    plan.index = sysProp;
  } else {
    plan.kind = WordPlan::kNumber;
    plan.number = ReadNumberWord(word.c_str());
    plan.unknownWord = word[0] == kUnknownWord;
    plan.strict = IsStrictNumber(word);
  }
  return plan;
}

// A planned word as a token, with what the game holds read now; false when the word
// cannot be evaluated (its error is reported).
bool cExprEngine::ReadWord(const WordPlan& plan, Token& token) {
  if (plan.kind == WordPlan::kBadObject) {
    Fail("オブジェクト \"" + plan.prefix + ".\" が認識できません！", true);
    return false;
  }
  if (plan.kind == WordPlan::kOperator) {
    token.InitOperator(plan.index);
    return true;
  }
  const int object = plan.object;
  if (!m_pHost) {
    // Check mode: every object is there and nothing is read.
    token.known = false;
  } else if (object != kExprSystem && !m_pHost->HasChara(object)) {
    Fail("", false);  // no target: silent
    return false;
  }
  const bool known = token.known;
  switch (plan.kind) {
    case WordPlan::kVariable: {
      int32_t value = 0;
      if (m_pHost) {
        if (plan.index < 0 || plan.index >= m_pHost->VariableCount(plan.scope)) {
          m_pHost->ReportBadIndex(plan.scope, plan.index);
          Fail("", false);
          return false;
        }
        value = m_pHost->ReadVariable(plan.scope, plan.index);
      }
      token.InitValue(value, nullptr, ExprToken::kVariable);
      token.m_nObject = plan.scope;
      token.m_nProp = plan.index;
      token.known = known;
      return true;
    }
    case WordPlan::kSystemCharaProp:
      Fail(kStatusError, false);
      return false;
    case WordPlan::kCharaProp: {
      const PropRange& range = kCharaPropRanges[plan.index];
      const int32_t value = m_pHost ? m_pHost->ReadCharaProp(object, plan.index) : 0;
      token.InitCharaProp(value, nullptr, range.width, range.low, range.high, plan.index,
                          object);
      token.known = known;
      return true;
    }
    case WordPlan::kSysProp: {
      const PropRange& range = kSysPropRanges[plan.index];
      int32_t value = m_pHost ? m_pHost->ReadSysProp(plan.index) : 0;
      if (plan.index == kExprLife && value == kInfiniteLives) value = 0;
      token.InitSysProp(value, nullptr, range.width, range.low, range.high, plan.index,
                        object);
      token.known = known;
      return true;
    }
    default:
      token.InitValue(plan.number, nullptr, ExprToken::kNumber);
      token.known = m_pHost || !plan.unknownWord;
      return true;
  }
}

bool cExprEngine::Assign(Token& left, const Token& right, int32_t& result) {
  if (left.m_nKind == ExprToken::kNumber || left.IsOperator()) {
    // A number or a result cannot be assigned to.
    if (m_pHost) {
      Fail(kVariableError, false);
    } else {
      Fail(OperatorError(0), true);
    }
    return false;
  }
  result = ClampInt(right.m_nValue, left.m_nMin, left.m_nMax);
  if (!m_pHost) return true;
  cExprHost& host = *m_pHost;
  const int object = left.m_nObject;
  switch (left.m_nKind) {
    case ExprToken::kVariable:
      host.StoreVariable(left.m_nObject, left.m_nProp, result);
      break;
    case ExprToken::kCharaProp:
      switch (left.m_nProp) {
        case kExprHp:
        case kExprSp: {
          const int maxProp = left.m_nProp == kExprHp ? kExprMaxHp : kExprMaxSp;
          result = ClampInt(right.m_nValue, 0, host.ReadCharaProp(object, maxProp));
          host.StoreCharaProp(object, left.m_nProp, result);
          if (left.m_nProp == kExprHp && result < 1 && !host.IsRunningChara(object)) {
            host.RequestDeathRecheck();
          }
          break;
        }
        case kExprMaxHp:
        case kExprMaxSp: {
          host.StoreCharaProp(object, left.m_nProp, result);
          const int valueProp = left.m_nProp == kExprMaxHp ? kExprHp : kExprSp;
          host.StoreCharaProp(object, valueProp,
                              ClampInt(host.ReadCharaProp(object, valueProp), 1, result));
          break;
        }
        default:
          host.StoreCharaProp(object, left.m_nProp, result);
      }
      break;
    case ExprToken::kSysProp:
      if (left.m_nProp == kExprLife && host.ReadSysProp(kExprLife) == kInfiniteLives) {
        host.StoreSysProp(kExprLife, kInfiniteLives);
      } else {
        host.StoreSysProp(left.m_nProp, result);
      }
      break;
  }
  return true;
}

// Evaluates the flat statement of a program whose replaced values start at m_Slots[slots].
int32_t cExprEngine::Eval(const Node& node, size_t slots) {
  std::vector<Token>& tokens = m_Tokens;
  tokens.clear();
  for (size_t w = 0; w < node.words.size(); ++w) {
    const Node::Word& word = node.words[w];
    WordPlan built;
    const WordPlan* plan = &word.plan;
    if (!word.planned) {
      size_t slot = slots + word.slotsBefore;
      if (word.pieces.size() == 1) {
        // A value alone reads as the number it is (the checker's unknown word when it is
        // not known).
        const Slot& value = m_Slots[slot];
        built.kind = WordPlan::kNumber;
        built.unknownWord = !m_pHost && value.unknown;
        built.number = built.unknownWord ? 0 : value.value;
      } else {
        std::string text;
        for (const Node::Piece& piece : word.pieces) {
          const Node::Part& part = node.parts[static_cast<size_t>(piece.part)];
          if (part.kind == Node::Part::kText) {
            text.append(part.text, piece.begin, piece.size);
          } else {
            text += Splice(m_Slots[slot++]);
          }
        }
        built = PlanWord(text);
      }
      plan = &built;
    }
    // The checker reads a number word strictly: the game would read the digits it
    // begins with and drop the rest.
    if (!m_pHost && plan->kind == WordPlan::kNumber && !plan->strict) {
      Fail(ConstantError(WordText(node, w, slots)), true);
      return 0;
    }
    Token& token = tokens.emplace_back();
    if (!ReadWord(*plan, token)) return 0;  // an error ends the statement
  }
  if (tokens.empty()) {
    // An empty statement is 0 to the game, and an error there; the checker accepts it
    // with an unknown value.
    if (m_pHost) {
      Fail(kOperatorError, false);
    } else {
      m_bUnknown = true;
    }
    return 0;
  }

  // Each level in one pass from the left, compacting the words in place: an operator of
  // the level takes the value before it (already reduced) and the word after it, and its
  // result stands in their place.
  bool evaluated = false;
  Token last;
  for (int level = 0; level <= 2; ++level) {
    size_t kept = 0;  // the words before it are this level's result so far
    for (size_t i = 0; i < tokens.size(); ++i) {
      const Token& op = tokens[i];
      if (!op.IsOperator() || g_ExprOperatorLevels[op.m_nOperator] != level) {
        if (kept != i) tokens[kept] = op;
        ++kept;
        continue;
      }
      if (kept == 0 || i + 1 == tokens.size() || tokens[kept - 1].IsOperator() ||
          tokens[i + 1].IsOperator()) {
        if (m_pHost) {
          Fail(kOperatorError, false);
        } else {
          Fail(OperatorError(op.m_nOperator), true);
        }
        return 0;
      }
      Token& left = tokens[kept - 1];
      const Token& right = tokens[i + 1];
      const int64_t a = left.m_nValue, b = right.m_nValue;
      bool known = left.known && right.known;
      int32_t value = 0;
      switch (op.m_nOperator) {
        case 0:  // =
          if (!Assign(left, right, value)) return 0;
          // The checker does not know the maximum that hp and sp are brought into.
          known = m_pHost || (right.known && !(left.m_nKind == ExprToken::kCharaProp &&
                                               (left.m_nProp == kExprHp ||
                                                left.m_nProp == kExprSp)));
          break;
        case 1: value = WrapInt32(a + b); break;
        case 2: value = WrapInt32(a - b); break;
        case 3: value = WrapInt32(a * b); break;
        default:  // / and %
          if (b == 0 && right.known) {
            Fail("0除算が行われました！(" + FlatText(node, slots) + ")", true);
            return 0;
          } else if (b != 0) {
            value = op.m_nOperator == 4 ? WrapInt32(a / b) : WrapInt32(a % b);
          }
      }
      Token result;
      result.InitValue(value, nullptr, ExprToken::kNumber);
      result.known = known;
      left = result;
      last = result;
      evaluated = true;
      ++i;  // the word after the operator is taken
    }
    tokens.resize(kept);
  }
  const Token& value = evaluated ? last : tokens.back();
  m_bUnknown = !value.known;
  return value.m_nValue;
}

int RunCode(const std::string& text, cExprHost& host, cExprSink& sink) {
  const int32_t hp = host.ReadCharaProp(kExprMy, kExprHp);
  const int32_t sp = host.ReadCharaProp(kExprMy, kExprSp);
  cExprEngine engine(host, sink);
  engine.ParseCode(text);
  if (engine.Failed()) return 0;
  const int32_t newHp = host.ReadCharaProp(kExprMy, kExprHp);
  const int32_t newSp = host.ReadCharaProp(kExprMy, kExprSp);
  if (newHp != hp) host.StartHpGauge(newHp - hp);
  if (newSp != sp) host.StartSpGauge(newSp - sp);
  return 1;
}

int RunCode(const std::string& text, cExprHost& host) {
  cGameExprSink sink;
  return RunCode(text, host, sink);
}

int CheckCode(const std::string& text, cExprSink& sink) {
  cExprEngine engine(sink);
  engine.ParseCode(text);
  return engine.Failed() ? 0 : 1;
}

int CheckCode(const std::string& text) {
  cCheckExprSink sink;
  return CheckCode(text, sink);
}
