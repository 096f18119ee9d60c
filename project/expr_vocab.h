#pragma once
// The vocabulary of the expression language that the "コードの実行" command runs and of
// the variable conditions and operations: the words of a statement, the editor's words
// for operations and comparisons, and the token the editor's expression checker builds
// for each word of a statement. Each word list is ended by ""; the index of a word is its
// code.

#include <cstdint>

// Words of a statement.
extern const char* const g_ExprFunctions[2];      // "rand"
extern const char* const g_ExprOperators[7];      // "=", "+", "-", "*", "/", "%"
extern const int32_t g_ExprOperatorLevels[6];     // by operator; level 0 is applied first
extern const char* const g_ExprObjects[5];        // "my", "tg", "pl", "sys"
extern const char* const g_ExprScopes[3];         // "C" common, "S" stage variable
extern const char* const g_ExprCharaProps[23];    // "v1" ... "getsc"
extern const char* const g_ExprSystemProps[6];    // "time" ... "life"

// The editor's words.
extern const char* const CharaVarNames[9];      // "1 キャラ変数-1" ... "8 キャラ変数-8"
extern const char* const OperatorWords[8];      // "＝" ... "X ％"
extern const char* const CompareWords[7];       // "である" ... "より下"
extern const char* const StateCompareWords[3];  // "なら", "でないなら"

// One word of a statement as the expression checker sees it.
struct ExprToken {
  enum { kNumber, kVariable, kCharaProp, kSysProp, kOperator };

  // A number or a variable: width 4, limits -999999 and 999999, no operator.
  void InitValue(int32_t value, int32_t* target, int32_t kind);
  // A character or system property: its width, limits, property and object index.
  void InitCharaProp(int32_t value, int32_t* target, int32_t width, int32_t minimum,
                     int32_t maximum, int32_t prop, int32_t object);
  void InitSysProp(int32_t value, int32_t* target, int32_t width, int32_t minimum,
                   int32_t maximum, int32_t prop, int32_t object);
  // An operator: its index in g_ExprOperators.
  void InitOperator(int32_t op);

  int32_t m_nKind = kNumber;
  int32_t m_nValue = 0;
  int32_t* m_pTarget = nullptr;  // the integer an assignment writes; null for numbers
  int32_t m_nWidth = 0;          // bytes of the target
  int32_t m_nOperator = -1;      // -1: not an operator
  int32_t m_nMin = 0;            // the range an assigned value is brought into
  int32_t m_nMax = 0;
  int32_t m_nProp = 0;           // property index (kinds 2 and 3)
  int32_t m_nObject = 0;         // object index (g_ExprObjects)
};
