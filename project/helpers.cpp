/*
 * Shows the project load-error box and clamps integers in place.
 */
#include "project/helpers.h"

#include "base/error_box.h"

void ShowLoadError(const char* path) {
  ShowErrorF(
      "%s の読み込みに失敗しました！\nこのファイルが存在しない場合は「default」フォルダから"
      "「data」フォルダへ同名のファイルをコピーして下さい。",
      path ? path : "");
}

// The lower bound is tested first: with minimum 5 and maximum 3, the value 4 becomes 5 and the
// value 6 becomes 3.
int32_t ClampInt(int32_t* value, int32_t minimum, int32_t maximum) {
  if (*value < minimum) {
    *value = minimum;
  } else if (*value > maximum) {
    *value = maximum;
  }
  return *value;
}
