// The pieces the shot, sword, summon and item-get pages share, apart from their windows:
// the formation and shot move-type relabelling, the shot page's angle-check rules, the
// palette source forms and the database name rows; and the shot command's line, enables
// and preview source.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "editor/flow/command_lines.h"
#include "editor/flow/formation_rules.h"
#include "editor/flow/name_rows.h"
#include "editor/flow/palette_sources.h"
#include "editor/flow/shot_rules.h"
#include "project/block.h"
#include "project/chara.h"
#include "project/item.h"

namespace {

// One row of the parameter-table check: the table name picks the lookup, kind and param are its
// keys, and label, min, max and def are the expected descriptor, with def checked against the
// descriptor's value field.
struct ParamCase {
  const char* table;
  int kind, param;
  const char* label;
  int min, max, def;
};

TEST(CommandSharedRules, FormationAndMoveTypeParameters) {
  // Rows cover entries the tables hold and keys outside them (formation kinds 6, -1 and 255,
  // parameter 4, move kinds 10 and -128), which must come back with an empty label, a 0 to 0 range
  // and a value of 0.
  const ParamCase cases[] = {
      {"formation", 0, 1, "間隔(hbl)", 0, 40, 0},
      {"formation", 2, 1, "角度", 0, 180, 30},
      {"formation", 3, 1, "間隔(hbl)", 0, 40, 0},
      {"formation", 3, 2, "列の数", 1, 50, 1},
      {"formation", 3, 3, "列の間隔(hbl)", 0, 40, 0},
      {"formation", 4, 1, "", 0, 0, 0},
      {"formation", 5, 1, "距離(hbl)", 0, 40, 6},
      {"formation", 5, 2, "", 0, 0, 0},
      // Stored bytes outside the table: empty descriptors.
      {"formation", 6, 1, "", 0, 0, 0},
      {"formation", -1, 1, "", 0, 0, 0},
      {"formation", 255, 1, "", 0, 0, 0},
      {"formation", 0, 4, "", 0, 0, 0},
      {"move", 0, 1, "", 0, 0, 0},
      {"move", 2, 2, "対象勢力", 0, 7, 0},
      {"move", 5, 2, "誘導終了(hbl)", 0, 999, 999},
      {"move", 7, 3, "対象勢力", 0, 7, 0},
      {"move", 8, 1, "波の最大(hbl)", 0, 100, 4},
      {"move", 8, 2, "波の速度", 0, 100, 4},
      {"move", 8, 3, "開始角度", 0, 359, 0},
      {"move", 9, 1, "軌道変更(hbl)", 0, 40, 0},
      {"move", 10, 1, "", 0, 0, 0},
      {"move", -128, 2, "", 0, 0, 0},
  };
  for (const ParamCase& c : cases) {
    // Only the exact name "formation" selects the formation table; any other name falls to
    // ShotMoveParam.
    const bool formation = std::string(c.table) == "formation";
    // info binds a const reference to what the lookup returns, so even a key outside the table
    // must yield a descriptor object to bind to.
    const EffectParamInfo& info = formation ? FormationParam(c.kind, c.param)
                                            : ShotMoveParam(c.kind, c.param);
    // The trace reads like "move 8/3", so a failing row can be found among the 22.
    SCOPED_TRACE(std::string(c.table) + " " + std::to_string(c.kind) + "/" +
                 std::to_string(c.param));
    // EXPECT_STREQ compares the text, not the pointers, so each empty descriptor only needs some
    // empty string.
    EXPECT_STREQ(info.label, c.label);
    EXPECT_EQ(info.minimum, c.min);
    EXPECT_EQ(info.maximum, c.max);
    EXPECT_EQ(info.value, c.def);
  }
}

// Opening keeps the stored values; only a change of kind resets; re-choosing the kind
// shown changes nothing.
TEST(CommandSharedRules, RelabelResetsOnlyOnAChangeOfKind) {
  // Both relabel tables run through the same calls, so the reset rule is checked once per table.
  for (KindRelabelTable table : {FormationRelabel(), ShotMoveRelabel()}) {
    cKindRelabel relabel(table);
    // A fresh relabeller reports kRelabelNoneShown, so the first Apply counts as opening rather
    // than as a change of kind.
    EXPECT_EQ(relabel.LastApplied(), kRelabelNoneShown);
    // Opening on kind 2 sets the ranges but keeps the stored values; each table gives three
    // parameters.
    KindRelabelStep step = relabel.Apply(2, true, true);
    EXPECT_FALSE(step.resetValues);
    EXPECT_TRUE(step.setRanges);
    ASSERT_EQ(step.params.size(), 3u);
    // Applying kind 2 again, the kind already shown, must still not reset.
    step = relabel.Apply(2, true, true);
    EXPECT_FALSE(step.resetValues);
    // Only the move from 2 to 3 resets, and LastApplied then records 3.
    step = relabel.Apply(3, true, true);
    EXPECT_TRUE(step.resetValues);
    EXPECT_EQ(relabel.LastApplied(), 3);
  }
  cKindRelabel formation(FormationRelabel());
  // Kind 0 goes first so that 4 arrives as a change of kind, not as an opening.
  formation.Apply(0, true, true);
  const KindRelabelStep burst = formation.Apply(4, true, true);  // 爆発: nothing to set
  // Each parameter of kind 4 is disabled, unlabelled and 0, matching the empty descriptor at
  // formation 4/1.
  for (const RelabelledParam& param : burst.params) {
    EXPECT_FALSE(param.enabled);
    EXPECT_EQ(param.label, "");
    EXPECT_EQ(param.value, 0);
  }
  // Coming back from 4 re-enables parameters; params[1] carries the label and default 1 of
  // formation 3/2 in the table above, so the list is indexed from parameter 1.
  const KindRelabelStep thunder = formation.Apply(3, true, true);  // 落雷
  ASSERT_EQ(thunder.params.size(), 3u);
  EXPECT_EQ(thunder.params[1].label, "列の数");
  EXPECT_TRUE(thunder.params[2].enabled);
  EXPECT_EQ(thunder.params[1].value, 1);
}

TEST(CommandSharedRules, FormationTargetAndAngleChecks) {
  // Per formation kind: whether a target may be chosen, whether the aim check is enabled and the
  // value it shows, and whether the shift check is enabled.
  struct Case {
    int formation;
    bool target, aimEnabled;
    int aimValue;
    bool shiftEnabled;
  };
  // Kinds outside the table (6 and -1) expect the same as an enabled aim check's value, -1, but
  // with every check off.
  const Case cases[] = {
      {0, false, true, -1, true},  {1, false, true, -1, false}, {2, false, true, -1, true},
      {3, true, false, 1, false},  {4, false, false, 0, false}, {5, true, false, 1, false},
      {6, false, false, -1, false}, {-1, false, false, -1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.formation);
    EXPECT_EQ(FormationTargetEnabled(c.formation), c.target);
    const FormationAngleChecks checks = FormationAngleChecksOf(c.formation);
    EXPECT_EQ(checks.aimEnabled, c.aimEnabled);
    EXPECT_EQ(checks.aimValue, c.aimValue);
    EXPECT_EQ(checks.shiftEnabled, c.shiftEnabled);
  }
}

TEST(CommandSharedRules, PaletteSourceFormsDropTheStageForACommonEntry) {
  struct Case {
    const PaletteSourceForm* form;
    int editKind;
    std::vector<std::string> items;
  };
  // Edit kind 2 drops the stage palette row in every form; only the shot form starts with "なし".
  const Case cases[] = {
      {&kShotItemSource, 0, {"なし", "コモンパレット", "ステージパレット"}},
      {&kShotItemSource, 1, {"なし", "コモンパレット", "ステージパレット"}},
      {&kShotItemSource, 2, {"なし", "コモンパレット"}},
      {&kShotItemSource, 3, {"なし", "コモンパレット", "ステージパレット"}},
      {&kSummonSource, 0, {"コモンパレット", "ステージパレット"}},
      {&kSummonSource, 2, {"コモンパレット"}},
      {&kItemGetSource, 1, {"コモンパレット", "ステージパレット"}},
      {&kItemGetSource, 2, {"コモンパレット"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.form->sourceId) + " kind " + std::to_string(c.editKind));
    // The loop stops at ItemArrayCount, so a form without the stage row must return a shorter
    // array.
    const char* const* items = PaletteSourceItems(*c.form, c.editKind);
    std::vector<std::string> shown;
    for (int i = 0; i < ItemArrayCount(items); ++i) shown.push_back(items[i]);
    EXPECT_EQ(shown, c.items);
  }

  // Source positions to palettes: the shot's 0 is "なし"; the others start at the common
  // palette; positions outside the items name none.
  struct Code {
    const PaletteSourceForm* form;
    int source, code;
  };
  // Shot positions 0 to 2 name none, common and stage; summon and item-get positions start at
  // common; positions past the items or negative give kPaletteNone.
  const Code codes[] = {
      {&kShotItemSource, 0, kPaletteNone},   {&kShotItemSource, 1, kPaletteCommon},
      {&kShotItemSource, 2, kPaletteStage},  {&kShotItemSource, 3, kPaletteNone},
      {&kShotItemSource, -1, kPaletteNone},  {&kSummonSource, 0, kPaletteCommon},
      {&kSummonSource, 1, kPaletteStage},    {&kSummonSource, 2, kPaletteNone},
      {&kItemGetSource, -1, kPaletteNone},   {&kItemGetSource, 1, kPaletteStage},
  };
  for (const Code& c : codes) {
    EXPECT_EQ(PaletteCodeOfSource(*c.form, c.source), c.code)
        << c.form->sourceId << " " << c.source;
    // The entry is enabled exactly when the source names a palette, so the two calls must agree on
    // every row.
    EXPECT_EQ(PaletteEntryEnabled(*c.form, c.source), c.code != kPaletteNone);
  }
}

TEST(CommandSharedRules, PaletteEntryRowsFollowTheSource) {
  // Element 0 of each database stays unnamed; the rows start at element 1, numbered from 001.
  cVector<cEdItem> commonItems(3);
  commonItems[1].m_strName = "coin";
  commonItems[2].m_strName = "key";
  cVector<cEdChara> stageCharas(2);
  stageCharas[1].m_strName = "bat";
  cDataContext context;
  context.common.pItems = &commonItems;
  context.stage.pCharas = &stageCharas;
  // SetDataContext returns the context it replaces, which is put back at the end so later tests do
  // not reach these local vectors.
  cDataContext* previous = SetDataContext(&context);
  std::vector<std::string> rows;
  // Shot source 1 is the common palette, giving the two named items; source 0 names none and
  // empties the rows.
  PaletteSourceRows<cEdItem>(rows, kShotItemSource, 1);
  EXPECT_EQ(rows, (std::vector<std::string>{"001 coin", "002 key"}));
  PaletteSourceRows<cEdItem>(rows, kShotItemSource, 0);
  EXPECT_TRUE(rows.empty());
  // For item-get, source 0 is already the common palette; source 1 reads stage items, which this
  // context does not set, and yields no rows.
  PaletteSourceRows<cEdItem>(rows, kItemGetSource, 0);
  EXPECT_EQ(rows.size(), 2u);
  PaletteSourceRows<cEdItem>(rows, kItemGetSource, 1);  // stage items not connected
  EXPECT_TRUE(rows.empty());
  // Summon source 1 reads the stage characters, whose one entry after element 0 gives "001 bat".
  PaletteSourceRows<cEdChara>(rows, kSummonSource, 1);
  EXPECT_EQ(rows, (std::vector<std::string>{"001 bat"}));
  SetDataContext(previous);
}

// A record with only m_strName, enough for NameRows to read names from.
struct Named {
  std::string m_strName;
};

TEST(CommandSharedRules, NameRowFormats) {
  const std::vector<Named> records = {{"zero"}, {"one"}, {"two"}};
  struct Case {
    NameRowFormat format;
    std::vector<std::string> rows;
  };
  // The formats differ in the first row and numbering: kNamesWithNone adds "なし" and two digits
  // from element 1, kNamesFromEntryOne skips element 0, kNamesIndexPlusOne numbers element 0 as
  // 001, FirstRowNames puts its own text first.
  const Case cases[] = {
      {kNamesWithNone, {"なし", "01 one", "02 two"}},
      {kNamesFromEntryOne, {"001 one", "002 two"}},
      {kNamesIndexPlusOne, {"001 zero", "002 one", "003 two"}},
      {FirstRowNames("BGMの停止"), {"BGMの停止", "001 one", "002 two"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> rows;
    NameRows(rows, records, c.format);
    EXPECT_EQ(rows, c.rows);
  }
  // The stale row shows NameRows replaces rather than appends; an empty database, or one holding
  // only element 0 under kNamesFromEntryOne, leaves nothing.
  std::vector<std::string> rows = {"stale"};
  NameRows(rows, std::vector<Named>{}, kNamesWithNone);  // an empty database: nothing
  EXPECT_TRUE(rows.empty());
  NameRows(rows, std::vector<Named>{{"only"}}, kNamesFromEntryOne);
  EXPECT_TRUE(rows.empty());
}

}  // namespace

namespace {

// The time shows as the line's first field, and parallel 1 prefixes it with "P-", as in "P-10";
// NewShot adds the shot record that BlankCommand alone lacks.
cEdCommand ShotCommand(int tenths, int parallel) {
  cEdCommand command = BlankCommand(0, kCmdShot, static_cast<int16_t>(tenths));
  command.m_bParallel = static_cast<uint8_t>(parallel);
  NewShot(command);
  return command;
}

TEST(ShotRules, LinesOfStoredShots) {
  // fresh sets only count, speed and power, so its formation, direction and move type come from
  // what NewShot stored.
  cEdCommand fresh = ShotCommand(1, 0);
  cEdShot& first = *fresh.GetShot();
  first.m_nCount = 1;
  first.m_nSpeed = 20;
  first.m_nPower = 1;

  cEdCommand spread = ShotCommand(10, 1);
  cEdShot& shot = *spread.GetShot();
  shot.m_nCount = 5;
  shot.m_nFormation = 2;
  shot.m_nClones = 2;
  shot.m_nDirection = 3;
  shot.m_nAngleOffset = -15;
  shot.m_nSpeed = 40;
  shot.m_nPower = 3;
  shot.m_nMoveType = 8;

  // Stored bytes outside the tables name nothing.
  cEdCommand hostile = ShotCommand(2, 0);
  // Formation 6, direction -1 and move type 10 lie outside the tables and print empty; the angle
  // offset 7200 prints as the bare number.
  hostile.GetShot()->m_nFormation = 6;
  hostile.GetShot()->m_nDirection = -1;
  hostile.GetShot()->m_nMoveType = 10;
  hostile.GetShot()->m_nAngleOffset = 7200;

  // Without a shot record the line ends after the command name.
  cEdCommand bare = BlankCommand(0, kCmdShot, 3);  // no shot record

  struct Case {
    const cEdCommand* command;
    const char* line;
  };
  const Case cases[] = {
      {&fresh, "1 ◆ ショット ◆ 直進A 数1(0) 前 速20 威1 直進"},
      {&spread, "P-10 ◆ ショット ◆ 拡散 数5(2) 右-15 速40 威3 ウェーブ"},
      {&hostile, "2 ◆ ショット ◆  数0(0) 7200 速0 威0 "},
      {&bare, "3 ◆ ショット ◆"},
  };
  for (const Case& c : cases) EXPECT_EQ(CommandLineText(*c.command), c.line);
}

TEST(ShotRules, EnablesFollowTheShownValues) {
  struct Case {
    ShotShown shown;
    ShotEnables enables;
  };
  // From the rows: force is on only when the first shown flag is off, accel, range, life and
  // vanish follow the next four flags, and the item entry is on only for 1 and 2, the shot source
  // positions that name a palette.
  const Case cases[] = {
      {{true, false, false, false, false, 0}, {false, false, false, false, false, false}},
      {{false, true, true, true, true, 1}, {true, true, true, true, true, true}},
      {{true, false, true, false, false, 2}, {false, false, true, false, false, true}},
      {{true, true, false, true, false, -1}, {false, true, false, true, false, false}},
      {{true, false, false, false, true, 3}, {false, false, false, false, true, false}},
  };
  // Indexing by position lets SCOPED_TRACE name a failing row by number.
  for (size_t i = 0; i < std::size(cases); ++i) {
    const ShotEnables got = ShotEnablesOf(cases[i].shown);
    const ShotEnables& want = cases[i].enables;
    SCOPED_TRACE(i);
    EXPECT_EQ(got.force, want.force);
    EXPECT_EQ(got.accel, want.accel);
    EXPECT_EQ(got.range, want.range);
    EXPECT_EQ(got.life, want.life);
    EXPECT_EQ(got.vanish, want.vanish);
    EXPECT_EQ(got.itemEntry, want.itemEntry);
  }
}

// The preview copies a picture only from inside the sheet (picture 120 would start at
// x = 128, past the four columns).
TEST(ShotRules, PreviewSourceStaysOnTheSheet) {
  // n is the picture number, the sheet size is in pixels, and x, y, w, h the expected source
  // rectangle; a w of 0 marks an empty part.
  struct Case {
    int n, sheetWidth, sheetHeight;
    int x, y, w, h;
  };
  // A sheet 40 wide clips the cell at x = 32 to 8 pixels, one 470 high clips the cell at y = 464
  // to 6, and a sheet of zero size gives nothing.
  const Case cases[] = {
      {1, 128, 480, 0, 16, 16, 16},    {31, 128, 480, 32, 16, 16, 16},
      {119, 128, 480, 96, 464, 16, 16}, {120, 128, 480, 0, 0, 0, 0},
      {-1, 128, 480, 0, 0, 0, 0},      {31, 40, 480, 32, 16, 8, 16},  // a narrow sheet
      {29, 128, 470, 0, 464, 16, 6},   {5, 0, 0, 0, 0, 0, 0},          // no sheet
  };
  for (const Case& c : cases) {
    const ShotCellPart part = ShotPreviewSource(c.n, c.sheetWidth, c.sheetHeight);
    SCOPED_TRACE(c.n);
    // An empty part's coordinates are not checked.
    if (c.w == 0) {
      EXPECT_TRUE(part.Empty());
      continue;
    }
    EXPECT_EQ(part.x, c.x);
    EXPECT_EQ(part.y, c.y);
    EXPECT_EQ(part.w, c.w);
    EXPECT_EQ(part.h, c.h);
    // Every non-empty part is drawn at the preview's origin.
    EXPECT_EQ(part.toX, 0);
    EXPECT_EQ(part.toY, 0);
  }
}

}  // namespace
