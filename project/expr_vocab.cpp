/*
 * Defines the statement and editor word lists and the initializers with which the expression
 * checker turns each word into a token. Every initializer starts from a default-constructed token
 * (InitSysProp does so through InitCharaProp), so any field it does not set keeps its default,
 * such as m_nOperator -1 for values and a null target for operators.
 */
#include "project/expr_vocab.h"

const char* const g_ExprFunctions[2] = {"rand", ""};
const char* const g_ExprOperators[7] = {"=", "+", "-", "*", "/", "%", ""};
// Levels by operator index: "=" is 2, "+" and "-" are 1, and "*", "/" and "%" are 0, so in a + b *
// c the product is applied first.
const int32_t g_ExprOperatorLevels[6] = {2, 1, 1, 0, 0, 0};
const char* const g_ExprObjects[5] = {"my", "tg", "pl", "sys", ""};
const char* const g_ExprScopes[3] = {"C", "S", ""};
const char* const g_ExprCharaProps[23] = {
    "v1",  "v2",  "v3",   "v4",    "v5",    "v6",  "v7",  "v8",   "hp",   "sp",    "mhp", "msp",
    "cid", "z",   "mark", "sight", "power", "imp", "def", "impd", "stop", "getsc", ""};
const char* const g_ExprSystemProps[6] = {"time", "scrlx", "scrly", "score", "life", ""};

const char* const CharaVarNames[9] = {
    "1 キャラ変数-1", "2 キャラ変数-2", "3 キャラ変数-3", "4 キャラ変数-4", "5 キャラ変数-5",
    "6 キャラ変数-6", "7 キャラ変数-7", "8 キャラ変数-8", ""};
const char* const OperatorWords[8] = {"＝", "＋", "－", "×", "÷", "÷ X の余り", "X ％", ""};
const char* const CompareWords[7] = {"である", "でない", "以上", "以下", "より上", "より下", ""};
const char* const StateCompareWords[3] = {"なら", "でないなら", ""};

namespace {

constexpr int32_t kValueLimit = 999999;

}  // namespace

void ExprToken::InitValue(int32_t value, int32_t* target, int32_t kind) {
  *this = ExprToken();
  m_nKind = kind;
  m_nValue = value;
  m_pTarget = target;
  m_nWidth = 4;
  m_nMin = -kValueLimit;
  m_nMax = kValueLimit;
}

void ExprToken::InitCharaProp(int32_t value, int32_t* target, int32_t width, int32_t minimum,
                              int32_t maximum, int32_t prop, int32_t object) {
  *this = ExprToken();
  m_nKind = kCharaProp;
  m_nValue = value;
  m_pTarget = target;
  m_nWidth = width;
  m_nMin = minimum;
  m_nMax = maximum;
  m_nProp = prop;
  m_nObject = object;
}

void ExprToken::InitSysProp(int32_t value, int32_t* target, int32_t width, int32_t minimum,
                            int32_t maximum, int32_t prop, int32_t object) {
  // InitCharaProp sets every field; only the kind is then replaced, so a system-property token
  // differs from a character-property token in nothing else.
  InitCharaProp(value, target, width, minimum, maximum, prop, object);
  m_nKind = kSysProp;
}

void ExprToken::InitOperator(int32_t op) {
  *this = ExprToken();
  m_nKind = kOperator;
  m_nOperator = op;
}
