// The expression vocabulary: the codes its word lists give, and the checker's tokens.
#include <gtest/gtest.h>

#include <string>

#include "project/expr_vocab.h"

namespace {

// Each list holds exactly its words, then "".
template <size_t N>
void ExpectWords(const char* const (&table)[N], std::initializer_list<const char*> words) {
  // The table must hold one more slot than the word list, and that last slot is the terminator.
  // For example, g_ExprFunctions with {"rand"} must have N == 2. ASSERT stops the helper before
  // anything indexes past N.
  ASSERT_EQ(N, words.size() + 1);
  size_t i = 0;
  // Because i is incremented inside the index expression, the streamed value is the 1-based
  // position of the word that differs.
  for (const char* word : words) EXPECT_STREQ(table[i++], word) << i;
  EXPECT_STREQ(table[N - 1], "");
}

TEST(ExprVocab, WordCodes) {
  ExpectWords(g_ExprFunctions, {"rand"});
  ExpectWords(g_ExprOperators, {"=", "+", "-", "*", "/", "%"});
  ExpectWords(g_ExprObjects, {"my", "tg", "pl", "sys"});
  ExpectWords(g_ExprScopes, {"C", "S"});
  ExpectWords(g_ExprCharaProps, {"v1", "v2", "v3", "v4", "v5", "v6", "v7", "v8", "hp", "sp",
                                 "mhp", "msp", "cid", "z", "mark", "sight", "power", "imp", "def",
                                 "impd", "stop", "getsc"});
  ExpectWords(g_ExprSystemProps, {"time", "scrlx", "scrly", "score", "life"});
  ExpectWords(CharaVarNames, {"1 キャラ変数-1", "2 キャラ変数-2", "3 キャラ変数-3",
                              "4 キャラ変数-4", "5 キャラ変数-5", "6 キャラ変数-6",
                              "7 キャラ変数-7", "8 キャラ変数-8"});
  ExpectWords(OperatorWords, {"＝", "＋", "－", "×", "÷", "÷ X の余り", "X ％"});
  ExpectWords(CompareWords, {"である", "でない", "以上", "以下", "より上", "より下"});
  ExpectWords(StateCompareWords, {"なら", "でないなら"});
  // The expected levels follow the order of g_ExprOperators: 2 for "=", 1 for "+" and "-", and 0
  // for "*", "/" and "%".
  const int32_t levels[] = {2, 1, 1, 0, 0, 0};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(g_ExprOperatorLevels[i], levels[i]) << g_ExprOperators[i];
}

TEST(ExprVocab, TokenInitialisers) {
  int32_t target = 0;
  ExprToken token;
  // The field checks below read these arguments in order: value 7, target, width 2, minimum 0,
  // maximum 2147483647 (INT32_MAX), property 9 and object 1. A token that is not an operator keeps
  // m_nOperator at -1.
  token.InitCharaProp(7, &target, 2, 0, 2147483647, 9, 1);
  EXPECT_EQ(token.m_nKind, ExprToken::kCharaProp);
  EXPECT_EQ(token.m_nValue, 7);
  EXPECT_EQ(token.m_pTarget, &target);
  EXPECT_EQ(token.m_nWidth, 2);
  EXPECT_EQ(token.m_nMin, 0);
  EXPECT_EQ(token.m_nMax, 2147483647);
  EXPECT_EQ(token.m_nProp, 9);
  EXPECT_EQ(token.m_nObject, 1);
  EXPECT_EQ(token.m_nOperator, -1);

  // Each initialiser sets the whole token: nothing of the previous word is left.
  token.InitValue(-5, &target, ExprToken::kVariable);
  EXPECT_EQ(token.m_nKind, ExprToken::kVariable);
  EXPECT_EQ(token.m_nValue, -5);
  EXPECT_EQ(token.m_pTarget, &target);
  // InitValue takes no width or bounds, so the initialiser supplies them itself: width 4 and the
  // range -999999 to 999999.
  EXPECT_EQ(token.m_nWidth, 4);
  EXPECT_EQ(token.m_nMin, -999999);
  EXPECT_EQ(token.m_nMax, 999999);
  EXPECT_EQ(token.m_nProp, 0);
  EXPECT_EQ(token.m_nObject, 0);
  EXPECT_EQ(token.m_nOperator, -1);

  token.InitSysProp(3, &target, 4, 0, 2147483647, 4, 3);
  EXPECT_EQ(token.m_nKind, ExprToken::kSysProp);
  EXPECT_EQ(token.m_nProp, 4);
  EXPECT_EQ(token.m_nObject, 3);

  // An operator token carries only its code, so InitOperator clears the target and the value.
  token.InitOperator(5);
  EXPECT_EQ(token.m_nKind, ExprToken::kOperator);
  EXPECT_EQ(token.m_nOperator, 5);
  EXPECT_EQ(token.m_pTarget, nullptr);
  EXPECT_EQ(token.m_nValue, 0);
}

}  // namespace
