#include "game/flow/expr.h"

#include <climits>
#include <cstring>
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

// Index of a word in a word list ended by "", or -1.
int FindWord(const char* const* list, const std::string& word) {
  for (int i = 0; list[i][0] != '\0'; ++i) {
    if (word == list[i]) return i;
  }
  return -1;
}

// Whether the text from `start` to its end is a function name (compared in place, so a
// long word costs no more than a short one).
bool IsFunctionName(const std::string& text, size_t start) {
  for (int i = 0; g_ExprFunctions[i][0] != '\0'; ++i) {
    if (text.compare(start, std::string::npos, g_ExprFunctions[i]) == 0) return true;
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
  const size_t first = word[0] == '-' ? 1 : 0;
  if (first == word.size()) return false;
  for (size_t k = first; k < word.size(); ++k) {
    if (word[k] < '0' || word[k] > '9') return false;
  }
  return true;
}

// The first "(" of the text that has no ")" to match it, or npos.
size_t FirstUnmatchedParen(const std::string& text) {
  std::vector<size_t> open;
  size_t first = std::string::npos;
  for (size_t k = 0; k < text.size(); ++k) {
    if (text[k] == '(') open.push_back(k);
    if (text[k] == ')' && !open.empty()) open.pop_back();
  }
  if (!open.empty()) first = open.front();
  return first;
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

cExprEngine::cExprEngine(cExprHost& host, cExprSink& sink) : m_pHost(&host), m_Sink(sink) {}

cExprEngine::cExprEngine(cExprSink& sink) : m_pHost(nullptr), m_Sink(sink) {}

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

std::string cExprEngine::Splice(int32_t value) const {
  if (!m_pHost && m_bUnknown) return std::string(1, kUnknownWord);
  return std::to_string(value);
}

int32_t cExprEngine::ParseCode(const std::string& text) {
  m_bUnknown = false;
  return Parse(UpToNul(text), 0);
}

int32_t cExprEngine::EvalStatement(const std::string& text) {
  m_bUnknown = false;
  return Eval(UpToNul(text));
}

int32_t cExprEngine::Parse(const std::string& text, int depth) {
  if (depth > kExprMaxDepth) {
    Fail(kTooDeep, true);
    return 0;
  }
  if (text.find('(') == std::string::npos) return Eval(text);  // already flat
  // The checker refuses a "(" without its ")" wherever it stands, when the scan reaches it.
  const size_t unmatched = m_pHost ? std::string::npos : FirstUnmatchedParen(text);
  // The flat text is written in one pass: a parenthesis that starts a word and a function
  // call are evaluated where they stand and their value takes their place; the rest is
  // copied as it is.
  std::string flat;
  flat.reserve(text.size());
  size_t start = 0;  // where the current word starts in the flat text
  size_t k = 0;
  while (k < text.size()) {
    const char c = text[k];
    if (c == '(' && k == unmatched) {
      Fail(kMissingParen, true);
      return 0;
    }
    if (c == '(' && flat.size() == start) {
      const size_t close = MatchingParen(text, k);
      if (close == std::string::npos) {
        Fail(kMissingParen, true);
        return 0;
      }
      const int errors = m_nErrors;
      const int32_t value = Parse(text.substr(k + 1, close - k - 1), depth + 1);
      if (Stopped()) return 0;
      // A group the checker refused counts as 0, and the check goes on.
      flat += m_nErrors != errors ? std::string("0") : Splice(value);
      k = close + 1;
      continue;
    }
    if (c == '(' && IsFunctionName(flat, start)) {
      size_t close = 0;
      int32_t value = 0;
      if (!ParseFunction(text, flat.substr(start), k, depth, close, value)) return 0;
      flat.resize(start);
      flat += Splice(value);
      k = close + 1;
      continue;
    }
    flat += c;  // not a function: the text stays as it is
    ++k;
    if (c == ' ') start = flat.size();
  }
  m_bUnknown = false;
  return Eval(flat);
}

// The value of the call "name(a,b)" whose parenthesis opens at `open` of the text, and
// the place of its closing parenthesis; false when the evaluation stops.
bool cExprEngine::ParseFunction(const std::string& text, const std::string& name, size_t open,
                                int depth, size_t& close, int32_t& value) {
  std::vector<std::string> args(1);
  close = std::string::npos;
  int nesting = 0;
  for (size_t k = open + 1; k < text.size(); ++k) {
    char c = text[k];
    if (c == ')' && nesting == 0) {
      close = k;
      break;
    }
    if (c == '(') ++nesting;
    if (c == ')') --nesting;
    if (c == ',' && nesting == 0) {
      args.emplace_back();
    } else {
      args.back() += c;
    }
  }
  if (close == std::string::npos) {
    Fail("関数 " + name + " で\")\"が見つかりません！", true);  // the checker stops before
    return false;
  }
  value = 0;
  // The game counts an empty argument (and fails on it); the checker refuses it.
  if (args.size() != 2 || (!m_pHost && (IsBlank(args[0]) || IsBlank(args[1])))) {
    Fail("関数 " + name + " の引数が不正です！", true);
    return false;
  }
  int32_t arg[2];
  bool known[2];
  for (int i = 0; i < 2; ++i) {
    const int errors = m_nErrors;
    arg[i] = Parse(args[i], depth + 1);
    if (Stopped()) return false;
    // An argument the checker refused counts as 0.
    if (m_nErrors != errors) arg[i] = 0;
    known[i] = m_nErrors != errors || !m_bUnknown;
  }
  if (m_pHost) {
    const int64_t low = arg[0] < arg[1] ? arg[0] : arg[1];
    const int64_t high = arg[0] < arg[1] ? arg[1] : arg[0];
    value = static_cast<int32_t>(low + m_pHost->NextRandom() % (high - low + 1));
  } else {
    // The checker draws nothing: only a draw between two equal known numbers is known.
    value = arg[0];
    m_bUnknown = !(known[0] && known[1] && arg[0] == arg[1]);
  }
  return true;
}

bool cExprEngine::Classify(const std::string& word, int object, Token& token) {
  const int op = FindWord(g_ExprOperators, word);
  if (op >= 0) {
    token.InitOperator(op);
    return true;
  }
  if (!m_pHost) {
    // Check mode: every object is there and nothing is read.
    token.known = false;
  } else if (object != kExprSystem && !m_pHost->HasChara(object)) {
    Fail("", false);  // no target: silent
    return false;
  }
  const int prop = FindWord(g_ExprCharaProps, word);
  const int sysProp = FindWord(g_ExprSystemProps, word);
  if (word[0] == 'C' || word[0] == 'S') {
    const int scope = word[0] == 'C' ? kExprCommon : kExprStage;
    const int32_t index = ReadNumberWord(word.c_str() + 1);
    int32_t value = 0;
    if (m_pHost) {
      if (index < 0 || index >= m_pHost->VariableCount(scope)) {
        m_pHost->ReportBadIndex(scope, index);
        Fail("", false);
        return false;
      }
      value = m_pHost->ReadVariable(scope, index);
    }
    const bool known = token.known;
    token.InitValue(value, nullptr, ExprToken::kVariable);
    token.m_nObject = scope;
    token.m_nProp = index;
    token.known = known;
  } else if (prop >= 0) {
    if (object == kExprSystem) {
      Fail(kStatusError, false);
      return false;
    }
    const PropRange& range = kCharaPropRanges[prop];
    const int32_t value = m_pHost ? m_pHost->ReadCharaProp(object, prop) : 0;
    const bool known = token.known;
    token.InitCharaProp(value, nullptr, range.width, range.low, range.high, prop, object);
    token.known = known;
  } else if (sysProp >= 0) {
    const PropRange& range = kSysPropRanges[sysProp];
    int32_t value = m_pHost ? m_pHost->ReadSysProp(sysProp) : 0;
    if (sysProp == kExprLife && value == kInfiniteLives) value = 0;
    const bool known = token.known;
    token.InitSysProp(value, nullptr, range.width, range.low, range.high, sysProp, object);
    token.known = known;
  } else {
    if (!m_pHost && !IsStrictNumber(word)) {
      Fail(ConstantError(word), true);
      return false;
    }
    token.InitValue(ReadNumberWord(word.c_str()), nullptr, ExprToken::kNumber);
    token.known = m_pHost || word[0] != kUnknownWord;
  }
  return true;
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

int32_t cExprEngine::Eval(const std::string& text) {
  std::vector<Token> tokens;
  tokens.reserve(16);
  size_t pos = 0;
  while (pos <= text.size()) {
    size_t end = text.find(' ', pos);
    if (end == std::string::npos) end = text.size();
    std::string word = text.substr(pos, end - pos);
    pos = end + 1;
    if (word.empty()) continue;  // runs of spaces separate like one

    // Object prefixes: each "." ends one, the last one counts.
    int object = kExprMy;
    bool badObject = false;
    size_t begin = 0;  // where the rest of the word starts
    size_t dot;
    while ((dot = word.find('.', begin)) != std::string::npos) {
      const std::string prefix = word.substr(begin, dot - begin);
      object = FindWord(g_ExprObjects, prefix);
      begin = dot + 1;
      if (object < 0 || begin == word.size()) {
        Fail("オブジェクト \"" + prefix + ".\" が認識できません！", true);
        badObject = true;
        break;
      }
    }
    word.erase(0, begin);
    Token token;
    if (badObject || !Classify(word, object, token)) return 0;
    tokens.push_back(token);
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
            Fail("0除算が行われました！(" + text + ")", true);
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
