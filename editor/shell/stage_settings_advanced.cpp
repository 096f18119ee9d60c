/*
 * Builds the binding tables that tie the controls of the two advanced stage settings pages to
 * fields of the stage, and hands them to m_Bound in BindControls; which controls are enabled is
 * left to the shared rule functions. The first page's rows are its fixed settings, then a side
 * switch and a margin for each side of each removal area the stage holds. The second page's rows
 * come from kHitBoxRows: a width and a height edit per hit box, plus a position combo where the
 * box has one, then a display combo and a colour combo for each of the four box slots. Each row
 * reaches its field through a member pointer or a lambda that is run against the bound stage.
 */
#include "editor/shell/stage_settings_advanced.h"

#include <algorithm>
#include <string>

#include "editor/shell/stage_settings_logic.h"
#include "editor/shell/stage_settings_rc.h"
#include "project/stage.h"

namespace {

// The first element of an array member of the stage.
template <auto Member>
int32_t* Array(cEdStageBase& stage) {
  // Used as a function pointer in kHitBoxRows: Array<&B::m_anPlayerBlockBox> returns the stage's
  // m_anPlayerBlockBox array, which the row then indexes.
  return stage.*Member;
}

using B = cEdStageBase;

// A removal area's side switches and margins, by side (left, right, top, bottom).
int32_t cEdStageParam::* const kSides[4] = {&cEdStageParam::m_bLeft, &cEdStageParam::m_bRight,
                                            &cEdStageParam::m_bTop, &cEdStageParam::m_bBottom};
// Indexed by the same side number as kSides, so the switch row and the margin row of one side
// always refer to the same side.
int32_t cEdStageParam::* const kMargins[4] = {&cEdStageParam::m_nLeft, &cEdStageParam::m_nRight,
                                              &cEdStageParam::m_nTop, &cEdStageParam::m_nBottom};

// The display combo and colour combo of the player's boxes, by the stage's slot (block,
// character, shot, item boxes).
const uint16_t kBoxShowIds[4] = {IDC_BLOCK_BOX_SHOW, IDC_CHARA_BOX_SHOW, IDC_SHOT_BOX_SHOW,
                                 IDC_ITEM_BOX_SHOW};
// Parallel to kBoxShowIds and to the stage's m_anBoxShow and m_anBoxColor arrays, index for index.
const uint16_t kBoxColorIds[4] = {IDC_BLOCK_BOX_COLOR, IDC_CHARA_BOX_COLOR, IDC_SHOT_BOX_COLOR,
                                  IDC_ITEM_BOX_COLOR};

}  // namespace

// ---- "高度な設定" ----

std::vector<BindingRow<cEdStageBase>> cStageAdvancedPage::Table(const cEdStageBase& stage) {
  std::vector<BindingRow<B>> rows = {
      EditRow(IDC_FRAME_RATE, &B::m_nFps, 30, 120, IDC_FRAME_RATE_SPIN),
      ComboRow(IDC_HIT_LEVEL, &B::m_nHitLevel, HitLevelNames, 1),
      ComboRow(IDC_SHOT_PRECISION, &B::m_nShotPrecision, ShotPrecisionNames, 0),
      CheckRow(IDC_USE_Z, &B::m_bUseZ),
      CheckRow(IDC_NO_DAMAGE_OFF_SCREEN, &B::m_bNoDamageOffScreen),
  };
  // Rows are made only for areas present both in the stage and in the dialog, so no lambda indexes
  // past m_vParam. A stage with fewer than kStageParamCount areas gets fewer rows.
  const int areas = std::min<int>(kStageParamCount, static_cast<int>(stage.m_vParam.size()));
  for (int g = 0; g < areas; ++g) {
    for (int s = 0; s < 4; ++s) {
      // Control ids run four per area in side order: for area 1, bottom side (s = 3), the offset
      // is 4*1+3 = 7 from IDC_REMOVAL_SIDE, IDC_REMOVAL_MARGIN and IDC_REMOVAL_MARGIN_SPIN alike.
      const int i = 4 * g + s;
      // g and s are captured by value, so each row keeps its own area and side after the loop
      // moves on; m_vParam[g] is looked up each time the row is used.
      rows.push_back(CheckRowAt<B>(IDC_REMOVAL_SIDE + i, [g, s](B& st) -> int32_t& {
        return st.m_vParam[g].*kSides[s];
      }));
      rows.push_back(EditRowAt<B>(
          IDC_REMOVAL_MARGIN + i,
          [g, s](B& st) -> int32_t& { return st.m_vParam[g].*kMargins[s]; }, 0, 99,
          IDC_REMOVAL_MARGIN_SPIN + i));
    }
  }
  return rows;
}

void cStageAdvancedPage::BindControls() {
  // Without a stage in the context nothing is bound.
  if (!m_Context.stage) return;
  B& stage = *m_Context.stage;
  m_Bound.Bind(this, Table(stage), stage);
}

// The changed control's id is ignored; the states depend only on the values shown.
ControlStates cStageAdvancedPage::Rules(const ShownValue& shown, int) const {
  return StageAdvancedRules(shown);
}

// ---- "高度な設定2" ----

const HitBoxRow kHitBoxRows[16] = {
    // the player: walking and flying against blocks, against characters, against items
    // and shots
    {12862, 1312, 1313, 11232, 11177, 1314, Array<&B::m_anPlayerBlockBox>, 0,
     Array<&B::m_anPlayerBlockAnchor>, 0, 32, 16, 24, 1},
    {12863, 1315, 1316, 11237, 11182, 1317, Array<&B::m_anPlayerBlockBox>, 2,
     Array<&B::m_anPlayerBlockAnchor>, 1, 32, 16, 16, 0},
    {12860, 1270, 1271, 11224, 11169, 1286, Array<&B::m_anPlayerCharaBox>, 0,
     Array<&B::m_anPlayerCharaAnchor>, 0, 32, 16, 24, 1},
    {12861, 1304, 1305, 11230, 11175, 1306, Array<&B::m_anPlayerCharaBox>, 2,
     Array<&B::m_anPlayerCharaAnchor>, 1, 32, 16, 16, 0},
    {1287, 1272, 1273, 11225, 11170, 0, Array<&B::m_anPlayerVsItemBox>, 0, nullptr, 0, 32, 16,
     16, -1},
    {1290, 1276, 1277, 11226, 11171, 0, Array<&B::m_anPlayerVsShotBox>, 0, nullptr, 0, 32, 12, 8,
     -1},
    // the enemies
    {1326, 1320, 1321, 11238, 11183, 1322, Array<&B::m_anEnemyBlockBox>, 0,
     Array<&B::m_anEnemyBlockAnchor>, 0, 32, 16, 24, 1},
    {1327, 1323, 1324, 11239, 11184, 1325, Array<&B::m_anEnemyBlockBox>, 2,
     Array<&B::m_anEnemyBlockAnchor>, 1, 32, 16, 16, 0},
    {1291, 1280, 1281, 11227, 11172, 1310, Array<&B::m_anEnemyCharaBox>, 0,
     Array<&B::m_anEnemyCharaAnchor>, 0, 32, 12, 24, 1},
    {1308, 1307, 1309, 11231, 11176, 1311, Array<&B::m_anEnemyCharaBox>, 2,
     Array<&B::m_anEnemyCharaAnchor>, 1, 32, 12, 16, 0},
    {1292, 1288, 1289, 11229, 11174, 0, Array<&B::m_anEnemyVsShotBox>, 0, nullptr, 0, 32, 30, 30,
     -1},
    // items, the player's shots and the enemies' shots
    {1293, 1282, 1283, 11228, 11173, 0, Array<&B::m_anItemCharaBox>, 0, nullptr, 0, 32, 28, 28,
     -1},
    {1300, 1284, 1285, 11233, 11178, 0, Array<&B::m_anPlayerShotBox>, 0, nullptr, 0, 16, 16, 16,
     -1},
    {1301, 1294, 1295, 11234, 11179, 0, Array<&B::m_anPlayerShotBox>, 2, nullptr, 0, 16, 16, 16,
     -1},
    {1302, 1296, 1297, 11235, 11180, 0, Array<&B::m_anEnemyShotBox>, 0, nullptr, 0, 16, 16, 16,
     -1},
    {1303, 1298, 1299, 11236, 11181, 0, Array<&B::m_anEnemyShotBox>, 2, nullptr, 0, 16, 16, 16,
     -1},
};

// For example, the second row gives width m_anPlayerBlockBox[2] and height [3], each limited to
// 1..32, and a position combo on m_anPlayerBlockAnchor[1].
std::vector<BindingRow<cEdStageBase>> cStageAdvancedPage2::Table() {
  std::vector<BindingRow<B>> rows;
  for (const HitBoxRow& row : kHitBoxRows) {
    // Copied out of the row so the lambdas capture plain values.
    const auto box = row.box;
    const int index = row.index;
    rows.push_back(EditRowAt<B>(
        row.widthId, [box, index](B& st) -> int32_t& { return box(st)[index]; }, 1, row.max,
        row.widthSpin));
    rows.push_back(EditRowAt<B>(
        row.heightId, [box, index](B& st) -> int32_t& { return box(st)[index + 1]; }, 1, row.max,
        row.heightSpin));
    // Rows with anchorId 0 carry a null anchors pointer, which is therefore never called.
    if (row.anchorId) {
      const auto anchors = row.anchors;
      const int anchor = row.anchorIndex;
      rows.push_back(ComboRowAt<B>(
          row.anchorId, [anchors, anchor](B& st) -> int32_t& { return anchors(st)[anchor]; },
          BoxAnchorNames, 0));
    }
  }
  // Four slots in kBoxShowIds order, each getting a display combo and a colour combo.
  for (int slot = 0; slot < 4; ++slot) {
    rows.push_back(ComboRowAt<B>(
        kBoxShowIds[slot], [slot](B& st) -> int32_t& { return st.m_anBoxShow[slot]; },
        BoxShowNames, 0));
    rows.push_back(ComboRowAt<B>(
        kBoxColorIds[slot], [slot](B& st) -> int32_t& { return st.m_anBoxColor[slot]; },
        BoxColorNames, 0));
  }
  return rows;
}

void cStageAdvancedPage2::BindControls() {
  // The stage is bound through its cEdStageBase part, the type the table's rows are written for.
  if (m_Context.stage) m_Bound.Bind(this, Table(), static_cast<B&>(*m_Context.stage));
}

void cStageAdvancedPage2::AfterFirstDisplay() {
  for (const HitBoxRow& row : kHitBoxRows) {
    std::string label;
    // Reads the label's current text, up to 1024 characters, which HitBoxLabel combines with the
    // row's default width, height and position.
    GetDlgItemString(m_hWnd, row.label, label, 1024);
    const std::string shown =
        HitBoxLabel(label, row.defaultWidth, row.defaultHeight, row.defaultAnchor);
    SetItemTextIfChanged(m_hWnd, row.label, shown.c_str());
  }
}

ControlStates cStageAdvancedPage2::Rules(const ShownValue& shown, int) const {
  return StageAdvanced2Rules(shown);
}
