// Every control of the object editors writes its own field and shows its own field. The
// block, character and item data windows and the ten database pages, over the fixture
// project's records, under Xvfb: each value control a page binds is put, as the author
// puts it, to the ends of what it takes now and back, the window applied after every
// step, and the stored record compared with what the page shows, field by field through
// the record classes (a control whose value lands in another field, or that leaves its
// own, differs there; every other field of the record must stay). The records each step
// left are then stored as entries of their list and shown one after the other: each
// control must show its own field of each. The tables below name, per page and control
// id, the field of the record class the control edits and how it shows it, and a number
// edit's range, which the author finds typing: each end typed is kept, a number past it
// shows the end. A database entry pasted over another shows in every control and keeps
// its fields through the next edit. Each data window page's enable table: which controls
// each control that enables others enables, read from the windows
// (tests/editor/fixture/enable_table.h). And every page of the editor with a colour
// swatch, in one table: what its colour controls are put to shows in the swatch's pixels,
// and no other control changes them.
#include <gtest/gtest.h>

#include <windows.h>
#include <prsht.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/report.h"
#include "editor/controls/bmp_palette.h"
#include "editor/flow/screen_pages.h"
#include "editor/flow/screen_pages_rc.h"
#include "editor/objects/block_page.h"
#include "editor/objects/chara_pages.h"
#include "editor/objects/data_page_opener.h"
#include "editor/objects/data_page_rc.h"
#include "editor/objects/data_page_rules.h"
#include "editor/objects/database_rc.h"
#include "editor/objects/database_sheet.h"
#include "editor/objects/database_tabs.h"
#include "editor/objects/db_page.h"
#include "editor/objects/flow_page_rc.h"
#include "editor/objects/flow_page_rules.h"
#include "editor/objects/item_page.h"
#include "editor/shell/edit_state.h"
#include "editor/shell/project_load.h"
#include "editor/shell/stage_settings_background.h"
#include "editor/shell/world_map_rc.h"
#include "editor/shell/world_map_settings_dlg.h"
#include "project/command.h"
#include "project/database.h"
#include "project/palette.h"
#include "project/prj_option.h"
#include "project/stage.h"
#include "project/world_map.h"
#include "tests/editor/fixture/enable_table.h"
#include "tests/editor/fixture/field_rounds.h"
#include "tests/editor/fixture/fixture_commands.h"
#include "tests/editor/fixture/fixture_project.h"
#include "tests/editor/fixture/page_probe.h"
#include "tests/editor/fixture/record_bytes.h"
#include "tests/editor/objects/objects_window_support.h"
#include "tests/support/test_support.h"

// Both the screen commands' templates and the stage settings' name a background dialog:
// the stage settings' one is meant here.
#undef IDD_BACKGROUND
#include "editor/shell/stage_settings_rc.h"

namespace {

using fixture_project::BytesDiffer;
using fixture_project::RecordBytes;
using page_probe::Shown;

// ---- the fields of the record classes, by page and control ----

template <class Record>
struct FieldRow {
  int page;
  uint16_t id;
  std::string name;
  // The field as its control shows it.
  std::function<Shown(const Record&)> shown;
  // When the control is put among its page's: the inheritance checks (1) after the other
  // controls (0), since a ticked group is copied from the source and stays so; the
  // source (2) last, since another source would copy other groups.
  int order = 0;
  // A number edit's range as its page is described, in the window's state when the
  // control's turn comes (a range that follows a kind: the fixture entry's kind).
  bool ranged = false;
  int64_t low = 0, high = 0;

  FieldRow Range(int64_t lo, int64_t hi) const {
    FieldRow row = *this;
    row.ranged = true;
    row.low = lo;
    row.high = hi;
    return row;
  }
};

// A number, a tick, or a combo position p that stores p + offset.
// R is the record class (given), Base the class that declares the field.
template <class R, class T, class Base>
FieldRow<R> Value(int page, uint16_t id, const char* name, T Base::*field, int offset = 0) {
  return {page, id, name,
          [field, offset](const R& r) { return Shown::Number(int64_t{r.*field} - offset); }};
}

template <class R, class Base>
FieldRow<R> TextField(int page, uint16_t id, const char* name, std::string Base::*field) {
  return {page, id, name, [field](const R& r) { return Shown::Text(r.*field); }};
}

// Inheritance flag `flag` of the record.
template <class R>
FieldRow<R> Flag(int page, uint16_t id, int flag) {
  return {page, id, "m_bbInherit[" + std::to_string(flag) + "]",
          [flag](const R& r) {
            return Shown::Number(InRange(flag, r.m_bbInherit.size()) ? r.m_bbInherit[flag] : -1);
          },
          1};
}

// The inheritance source: the palette, and the entry (position p is entry p + 1).
template <class R>
std::vector<FieldRow<R>> SourceFields() {
  FieldRow<R> palette = Value<R>(0, 1268, "m_nInheritPalette", &R::m_nInheritPalette);
  FieldRow<R> entry = Value<R>(0, 1269, "m_nInheritIndex", &R::m_nInheritIndex, 1);
  palette.order = entry.order = 2;
  return {palette, entry};
}

// A field reached through the record (an element of a list of it).
template <class R, class Read>
FieldRow<R> Nested(int page, uint16_t id, const char* name, Read read) {
  return {page, id, name, [read](const R& r) { return read(r); }};
}

// The first flow's field, as page 4 shows the flow selected first.
template <class T>
FieldRow<cEdChara> FlowValue(uint16_t id, const char* name, T cEdFlow::*field) {
  return Nested<cEdChara>(3, id, name, [field](const cEdChara& c) {
    return c.m_vFlow.empty() ? Shown::Number(-1) : Shown::Number(int64_t{c.m_vFlow[0].*field});
  });
}

template <class R>
void AddFlags(std::vector<FieldRow<R>>& rows, int page, std::vector<uint16_t> checks, int first) {
  for (uint16_t check : checks) rows.push_back(Flag<R>(page, check, first++));
}

std::vector<uint16_t> ChecksFrom(uint16_t first, int count) {
  std::vector<uint16_t> ids;
  for (int i = 0; i < count; ++i) ids.push_back(static_cast<uint16_t>(first + i));
  return ids;
}

// A number edit's row gives its range. The graphic number's, the frame's (the character's
// offset's) and the block's X follow the graphic kind and the action the page shows: they
// are those of the fixture entry the windows edit, "キャラ" and "移動速度変更".
std::vector<FieldRow<cEdBlock>> BlockFields() {
  using B = cEdBlock;
  std::vector<FieldRow<B>> rows = {
      TextField<B>(0, 1002, "m_strName", &B::m_strName),
      Value<B>(0, 1255, "m_nJudgeType", &B::m_nJudgeType),
      Value<B>(0, 1051, "m_bLatch", &B::m_bLatch),
      Value<B>(0, 1254, "m_nGraphicKind", &B::m_nGraphicKind),
      Value<B>(0, 1036, "m_nGraphicNo", &B::m_nGraphicNo).Range(1, 119),
      Value<B>(0, 1038, "m_nFrame", &B::m_nFrame).Range(0, 39),
      Value<B>(0, 1181, "m_bFront", &B::m_bFront),
      Value<B>(0, 1258, "m_bTransparent", &B::m_bTransparent),
      Value<B>(0, 1260, "m_nMarkMode", &B::m_nMarkMode),
      Value<B>(0, 11040, "m_nMarkCell", &B::m_nMarkCell).Range(0, 119),
      Value<B>(0, 1259, "m_nBlockType", &B::m_nBlockType),
      Value<B>(0, 1262, "m_nIgnoreGroup", &B::m_nIgnoreGroup, -1),
      Value<B>(0, 1263, "m_nAction", &B::m_nAction),
      Value<B>(0, 1130, "m_nActionX", &B::m_nActionX).Range(0, 500),
      Value<B>(0, 1270, "m_nItemPalette", &B::m_nItemPalette),
      Value<B>(0, 12640, "m_nItemIndex", &B::m_nItemIndex, 1),
      Value<B>(0, 1182, "m_bNoSummon", &B::m_bNoSummon),
  };
  AddFlags(rows, 0, ChecksFrom(1024, 11), 0);
  for (const FieldRow<B>& row : SourceFields<B>()) rows.push_back(row);
  return rows;
}

std::vector<FieldRow<cEdChara>> CharaFields() {
  using C = cEdChara;
  std::vector<FieldRow<C>> rows = {
      // page "1"
      TextField<C>(0, 1002, "m_strName", &C::m_strName),
      Value<C>(0, 1256, "m_nControl", &C::m_nControl),
      Value<C>(0, 1257, "m_nPlayerNo", &C::m_nPlayerNo),
      Value<C>(0, 1261, "m_nFaction", &C::m_nFaction).Range(0, 7),
      Value<C>(0, 1263, "m_nCharaId", &C::m_nCharaId).Range(0, 99),
      Value<C>(0, 1255, "m_nJudgeType", &C::m_nJudgeType),
      Value<C>(0, 1051, "m_bLatch", &C::m_bLatch),
      Value<C>(0, 1052, "m_bFaceRight", &C::m_bFaceRight),
      Value<C>(0, 1259, "m_nCloneCount", &C::m_nCloneCount).Range(0, 32),
      Value<C>(0, 1040, "m_nOffsetX", &C::m_nOffsetX).Range(-640, 640),
      Value<C>(0, 1046, "m_nOffsetXPerClone", &C::m_nOffsetXPerClone).Range(-640, 640),
      Value<C>(0, 1053, "m_bFlipOffsetX", &C::m_bFlipOffsetX),
      Value<C>(0, 1048, "m_nOffsetY", &C::m_nOffsetY).Range(-640, 640),
      Value<C>(0, 1050, "m_nOffsetYPerClone", &C::m_nOffsetYPerClone).Range(-640, 640),
      Value<C>(0, 1055, "m_bFlipOffsetY", &C::m_bFlipOffsetY),
      // page "2"
      Value<C>(1, 1254, "m_nGraphicKind", &C::m_nGraphicKind),
      Value<C>(1, 1036, "m_nGraphicNo", &C::m_nGraphicNo).Range(1, 119),
      Value<C>(1, 1038, "m_nGraphicOffset", &C::m_nGraphicOffset).Range(-19, 19),
      Value<C>(1, 1263, "m_nAnimSet", &C::m_nAnimSet),
      Value<C>(1, 1256, "m_nZ", &C::m_nZ).Range(0, 7),
      Value<C>(1, 1258, "m_bTransparent", &C::m_bTransparent),
      Value<C>(1, 1270, "m_nStartCharaEffect", &C::m_nStartCharaEffect),
      Value<C>(1, 1452, "m_nStartEffectMode", &C::m_nStartEffectMode),
      Value<C>(1, 1186, "m_bStartEffectLoop", &C::m_bStartEffectLoop),
      Value<C>(1, 1264, "m_nDeathCharaEffect", &C::m_nDeathCharaEffect),
      Value<C>(1, 1179, "m_nDeathEffectMode", &C::m_nDeathEffectMode),
      Value<C>(1, 1260, "m_nMarkMode", &C::m_nMarkMode),
      Value<C>(1, 11040, "m_nMarkCell", &C::m_nMarkCell).Range(0, 119),
      Value<C>(1, 1059, "m_bFixDirection", &C::m_bFixDirection),
      Value<C>(1, 1265, "m_nFly", &C::m_nFly),
      Value<C>(1, 1261, "m_nInvincible", &C::m_nInvincible),
      Value<C>(1, 1271, "m_nInvincibleEffect", &C::m_nInvincibleEffect),
      Value<C>(1, 1262, "m_bBlock", &C::m_bBlock),
      Value<C>(1, 1266, "m_nGiant", &C::m_nGiant, 1),
      Value<C>(1, 1061, "m_bScrollSync", &C::m_bScrollSync),
      Value<C>(1, 1267, "m_nSight", &C::m_nSight),
      Value<C>(1, 1268, "m_nSightRange", &C::m_nSightRange).Range(0, 40),
      // page "3"
      Value<C>(2, 1061, "m_nHp", &C::m_nHp).Range(1, 999999),
      Value<C>(2, 1063, "m_nSp", &C::m_nSp).Range(0, 999999),
      Value<C>(2, 1231, "m_nBodyHitRange", &C::m_nBodyHitRange),
      Value<C>(2, 1065, "m_nBodyPower", &C::m_nBodyPower).Range(-999999, 999999),
      Value<C>(2, 1067, "m_nBodyImpact", &C::m_nBodyImpact).Range(-20, 20),
      Value<C>(2, 1230, "m_nBodyEffect", &C::m_nBodyEffect),
      Value<C>(2, 1081, "m_nDefense", &C::m_nDefense).Range(0, 999999),
      Value<C>(2, 1069, "m_nImpactResist", &C::m_nImpactResist).Range(0, 20),
      Value<C>(2, 1259, "m_nStopEase", &C::m_nStopEase).Range(0, 200),
      Value<C>(2, 1257, "m_nActRange", &C::m_nActRange),
      Value<C>(2, 1078, "m_nActJudge", &C::m_nActJudge),
      Value<C>(2, 1180, "m_bGroup", &C::m_bGroup),
      Value<C>(2, 1079, "m_nGroupNo", &C::m_nGroupNo).Range(0, 59),
      Value<C>(2, 1071, "m_nScore", &C::m_nScore).Range(-999999, 999999),
      Value<C>(2, 1077, "m_bTakeItem", &C::m_bTakeItem),
      // page "4": the first flow
      FlowValue(1096, "flow m_nFlowId", &cEdFlow::m_nFlowId),
      FlowValue(1097, "flow m_nFlowGroup", &cEdFlow::m_nFlowGroup),
      FlowValue(1416, "flow m_bTestPlayOnly", &cEdFlow::m_bTestPlayOnly),
      FlowValue(1089, "flow m_nTrigger", &cEdFlow::m_nTrigger),
      FlowValue(1087, "flow m_nJudgeType", &cEdFlow::m_nJudgeType),
      FlowValue(1088, "flow m_bLatch", &cEdFlow::m_bLatch),
      FlowValue(1081, "flow m_nKeyEase", &cEdFlow::m_nKeyEase).Range(0, 15),
      FlowValue(1433, "flow m_bHoldRepeat", &cEdFlow::m_bHoldRepeat),
      Nested<C>(3, 1468, "flow m_strMemo", [](const C& c) {
        return Shown::Text(c.m_vFlow.empty() ? "<no flow>" : c.m_vFlow[0].m_strMemo);
      }),
  };
  AddFlags(rows, 0, ChecksFrom(1024, 9), 0);
  for (const FieldRow<C>& row : SourceFields<C>()) rows.push_back(row);
  std::vector<uint16_t> page2 = ChecksFrom(1024, 12);
  page2.push_back(11036);
  page2.push_back(1041);
  AddFlags(rows, 1, page2, 9);
  std::vector<uint16_t> page3 = ChecksFrom(1024, 12);
  page3.push_back(11036);
  AddFlags(rows, 2, page3, 23);
  AddFlags(rows, 3, {1024}, 36);
  return rows;
}

std::vector<FieldRow<cEdItem>> ItemFields() {
  using I = cEdItem;
  std::vector<FieldRow<I>> rows = {
      TextField<I>(0, 1002, "m_strName", &I::m_strName),
      Value<I>(0, 1255, "m_nJudgeType", &I::m_nJudgeType),
      Value<I>(0, 1051, "m_bLatch", &I::m_bLatch),
      Value<I>(0, 1040, "m_nOffsetX", &I::m_nOffsetX).Range(-640, 640),
      Value<I>(0, 1048, "m_nOffsetY", &I::m_nOffsetY).Range(-640, 640),
      Value<I>(0, 1254, "m_nGraphicKind", &I::m_nGraphicKind),
      Value<I>(0, 1036, "m_nGraphicNo", &I::m_nGraphicNo).Range(1, 119),
      Value<I>(0, 1038, "m_nFrame", &I::m_nFrame).Range(0, 39),
      Value<I>(0, 1256, "m_nZ", &I::m_nZ).Range(0, 7),
      Value<I>(0, 1258, "m_bTransparent", &I::m_bTransparent),
      Value<I>(0, 1260, "m_nMarkMode", &I::m_nMarkMode),
      Value<I>(0, 11040, "m_nMarkCell", &I::m_nMarkCell).Range(0, 119),
      Value<I>(1, 1266, "m_nGiant", &I::m_nGiant, 1),
      Value<I>(1, 1265, "m_nTakeType", &I::m_nTakeType),
      Value<I>(1, 1177, "m_bShowOverHead", &I::m_bShowOverHead),
      Value<I>(1, 1131, "m_nSound", &I::m_nSound),
  };
  AddFlags(rows, 0, ChecksFrom(1024, 8), 0);
  AddFlags(rows, 1, ChecksFrom(1024, 5), 8);
  for (const FieldRow<I>& row : SourceFields<I>()) rows.push_back(row);
  return rows;
}

// ---- driving a page ----

// The value controls of a page with their kinds, by id.
std::map<uint16_t, int> KindsById(const cDialog& page) {
  std::map<uint16_t, int> kinds;
  for (cControl* control : page_probe::ValueControls(page)) kinds[control->m_nId] = control->m_nKind;
  return kinds;
}

// The page's value controls and the table's rows of the page name the same ids.
template <class Record>
void ExpectTableCoversPage(const std::vector<FieldRow<Record>>& rows, int page,
                           const cDialog& dialog, const char* what) {
  std::set<uint16_t> bound, listed;
  for (const auto& entry : KindsById(dialog)) bound.insert(entry.first);
  for (const FieldRow<Record>& row : rows) {
    if (row.page == page) listed.insert(row.id);
  }
  EXPECT_EQ(bound, listed) << what << " page " << page + 1;
}

// Whether a combo box shows no item for a field it has no item for (a position outside
// its items): it keeps such a value rather than showing or storing another.
bool ShowsNoItemFor(HWND window, int id, int kind, const Shown& shown, const Shown& field) {
  if (kind != kControlSelection || shown.number != -1 || field.isText) return false;
  const int64_t count = ::SendDlgItemMessageA(window, id, CB_GETCOUNT, 0, 0);
  return field.number < 0 || field.number >= count;
}

// One step's check: every row of the page shows its field of the record stored; the rows
// of the other pages kept their fields. A field is reported once (the first step that
// finds it wrong), so that one fault does not bury the others.
template <class Record>
void ExpectFieldsShown(const std::vector<FieldRow<Record>>& rows, int page, HWND window,
                       const std::map<uint16_t, int>& kinds, const Record& before,
                       const Record& after, const std::string& step,
                       std::set<std::string>& reported) {
  for (const FieldRow<Record>& row : rows) {
    const std::string field = row.name + " (page " + std::to_string(row.page + 1) +
                              ", control " + std::to_string(row.id) + ")";
    if (reported.count(field)) continue;
    if (row.page == page) {
      const auto kind = kinds.find(row.id);
      if (kind == kinds.end()) continue;
      const Shown shown = page_probe::ReadItem(window, row.id, kind->second);
      if (row.shown(after) == shown) continue;
      // A combo box showing no item keeps the stored value, which it does not offer.
      if (ShowsNoItemFor(window, row.id, kind->second, shown, row.shown(after)) &&
          row.shown(after) == row.shown(before)) {
        continue;
      }
      ADD_FAILURE() << step << ": " << field << " stored " << row.shown(after) << ", shown "
                    << shown;
    } else {
      if (row.shown(after) == row.shown(before)) continue;
      ADD_FAILURE() << step << ": " << field << " changed from " << row.shown(before) << " to "
                    << row.shown(after);
    }
    reported.insert(field);
  }
}

// Every row of the page shows its field of the record (each field reported once).
template <class Record>
void ExpectRecordShown(const std::vector<FieldRow<Record>>& rows, int page, HWND window,
                       const std::map<uint16_t, int>& kinds, const Record& record,
                       const std::string& which, std::set<std::string>& reported) {
  for (const FieldRow<Record>& row : rows) {
    const auto kind = kinds.find(row.id);
    if (row.page != page || kind == kinds.end()) continue;
    const std::string field = "shown " + row.name + " (page " + std::to_string(row.page + 1) +
                              ", control " + std::to_string(row.id) + ")";
    const Shown shown = page_probe::ReadItem(window, row.id, kind->second);
    if (reported.count(field) || shown == row.shown(record) ||
        ShowsNoItemFor(window, row.id, kind->second, shown, row.shown(record))) {
      continue;
    }
    ADD_FAILURE() << which << ": " << field << " is " << shown << ", the field "
                  << row.shown(record);
    reported.insert(field);
  }
}

std::string StepName(const cControl& control, const Shown& value) {
  std::ostringstream text;
  text << "control " << control.m_nId << " put to " << value;
  return text.str();
}

// ---- the data windows ----

enum { kBlocks = 0, kCharas = 1, kItems = 2 };

cVector<cEdBlock>& StageList(cEdBlock*) { return CurrentStage().m_vPaletteBlock; }
cVector<cEdChara>& StageList(cEdChara*) { return CurrentStage().m_vPaletteChara; }
cVector<cEdItem>& StageList(cEdItem*) { return CurrentStage().m_vPaletteItem; }
cEdBlock*& Edited(cEdBlock*) { return StageEditState().m_lpEditBlock; }
cEdChara*& Edited(cEdChara*) { return StageEditState().m_lpEditChara; }
cEdItem*& Edited(cEdItem*) { return StageEditState().m_lpEditItem; }

cVector<cEdBlock>& CommonList(cEdBlock*) { return CommonPalette().m_vBlock; }
cVector<cEdChara>& CommonList(cEdChara*) { return CommonPalette().m_vChara; }
cVector<cEdItem>& CommonList(cEdItem*) { return CommonPalette().m_vItem; }

class ObjectFieldsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetReportState();
    ClearRecordedBoxes();
    EditConfig() = cEdEditConfig();
    project_ = fixture_project::MakeFixtureProject();
    previousDatabase_ = SetDatabase(&project_.database);
    CommonPalette() = project_.common;
    PrjOption() = project_.options;
    cEdStage& stage = CurrentStage();
    stage = project_.stage;
    cStageEditState& state = StageEditState();
    state.Reset();
    state.m_bStageOpen = 1;
    state.RemakeUndo(stage);
  }

  void TearDown() override {
    ForgetPendingActions();
    CloseSheet();
    StageEditState().Reset();
    StageEditState().m_UndoStore.Clear();
    CurrentStage().SetDefault();
    CommonPalette().SetDefault();
    PrjOption() = cEdPrjOption();
    SetDatabase(previousDatabase_);
  }

  // The window of the kind over stage palette entry index.
  template <class Record>
  void Open(int index) {
    cStageEditState& state = StageEditState();
    state.m_nDataEditKind = kEditStagePalette;
    state.m_nEditPaletteIndex = index;
    Edited(static_cast<Record*>(nullptr)) = &StageList(static_cast<Record*>(nullptr))[index];
    const int kind = std::is_same_v<Record, cEdBlock> ? kBlocks
                     : std::is_same_v<Record, cEdChara> ? kCharas
                                                         : kItems;
    EditConfig().m_nBlockSheetPage = EditConfig().m_nCharaSheetPage =
        EditConfig().m_nItemSheetPage = 0;
    ASSERT_NE(OpenDataSheetWith(kind, nullptr, &manager_, &slot_, [] {}), nullptr);
    // Hidden: what is read and put does not depend on the window being on screen, and
    // drawing the pages' pictures on the display after every message would take most of
    // the run's time.
    ::ShowWindow(slot_->m_hWnd, SW_HIDE);
    Pump();
  }
  const cDialog& PageObject(int page) const { return *slot_->m_Pages[page]; }
  HWND Page(int page) const { return slot_->m_Pages[page]->m_hWnd; }
  int PageCount() const { return static_cast<int>(slot_->m_Pages.size()); }
  void ShowPage(int page) {
    ::SendMessageA(slot_->m_hWnd, PSM_SETCURSEL, static_cast<WPARAM>(page), 0);
    Pump();
  }
  void Pump() { ::Pump(manager_); }
  void PressSheet(int button) {
    ::SendMessageA(slot_->m_hWnd, PSM_PRESSBUTTON, static_cast<WPARAM>(button), 0);
    Pump();
  }
  void CloseSheet() {
    if (slot_) PressSheet(PSBTN_CANCEL);
    delete slot_;
    slot_ = nullptr;
  }

  // The stage palette entry a window edits in its context: the fixture's entry 4 (no
  // source, values between the ends), inheriting from common entry 2 with no group ticked
  // so that every check can be ticked, with the control given.
  template <class Record>
  Record Context() {
    Record record = StageList(static_cast<Record*>(nullptr))[4];
    record.m_nInheritPalette = kPaletteCommon;
    record.m_nInheritIndex = 2;
    std::fill(record.m_bbInherit.begin(), record.m_bbInherit.end(), 0);
    return record;
  }

  // Every value control of every page, in turn (in the rows' order on each page): put to
  // each end it takes now, the window applied after each and the record compared, then
  // the page's controls put back to what they showed (applied with the next step).
  // Controls already exercised are passed by. The records of the steps are kept by page.
  template <class Record>
  void ForwardSteps(const std::vector<FieldRow<Record>>& rows, const Record& context,
                    std::set<std::pair<int, uint16_t>>& exercised,
                    std::set<std::pair<int, uint16_t>>& fixed,
                    std::map<int, std::vector<Record>>& kept) {
    cVector<Record>& list = StageList(static_cast<Record*>(nullptr));
    list.resize(2);
    list[1] = context;
    Open<Record>(1);
    ASSERT_NE(slot_, nullptr);
    std::map<std::pair<int, uint16_t>, int> order;
    std::map<std::pair<int, uint16_t>, const FieldRow<Record>*> rowOf;
    for (const FieldRow<Record>& row : rows) {
      order[{row.page, row.id}] = row.order;
      rowOf[{row.page, row.id}] = &row;
    }
    for (int page = 0; page < PageCount(); ++page) {
      ShowPage(page);
      HWND window = Page(page);
      const std::map<uint16_t, int> kinds = KindsById(PageObject(page));
      ExpectTableCoversPage(rows, page, PageObject(page), "");
      std::vector<cControl*> controls = page_probe::ValueControls(PageObject(page));
      std::stable_sort(controls.begin(), controls.end(), [&](const cControl* a, const cControl* b) {
        return order[{page, a->m_nId}] < order[{page, b->m_nId}];
      });
      for (cControl* control : controls) {
        if (exercised.count({page, control->m_nId}) || !::IsWindowEnabled(control->m_hWnd)) {
          continue;
        }
        const std::vector<Shown> ends = page_probe::EndValues(*control);
        if (ends.empty()) fixed.insert({page, control->m_nId});
        std::vector<Shown> shown;
        for (const cControl* each : controls) shown.push_back(page_probe::ReadShown(*each));
        ExpectRange(rowOf[{page, control->m_nId}], *control, page);
        for (const Shown& value : ends) {
          const Record before = list[1];
          page_probe::PutShown(*control, value);
          Pump();
          PressSheet(PSBTN_APPLYNOW);
          ExpectFieldsShown(rows, page, window, kinds, before, list[1],
                            StepName(*control, value), reported_);
          kept[page].push_back(list[1]);
        }
        // What the steps changed goes back (applied with the next step), the rules' own
        // changes of other controls too, so that the next control starts from the context.
        for (int pass = 0; pass < 2; ++pass) {
          for (size_t i = 0; i < controls.size(); ++i) {
            const cControl& each = *controls[i];
            if (::IsWindowEnabled(each.m_hWnd) && page_probe::ReadShown(each) != shown[i]) {
              page_probe::PutShown(each, shown[i]);
              Pump();
            }
          }
        }
        if (!ends.empty()) exercised.insert({page, control->m_nId});
      }
      PressSheet(PSBTN_APPLYNOW);
    }
    CloseSheet();
  }

  // A number edit's range as the author finds it typing (field_rounds::RangeDiffers): every
  // number edit's row gives one.
  template <class Record>
  void ExpectRange(const FieldRow<Record>* row, const cControl& control, int page) {
    if (control.m_nKind != kControlEdit || !row) return;
    const std::string where = row->name + " (page " + std::to_string(page + 1) + ", control " +
                              std::to_string(control.m_nId) + ")";
    if (!row->ranged) {
      ADD_FAILURE() << where << ": the table gives no range";
      return;
    }
    const std::string range = field_rounds::RangeDiffers(control, row->low, row->high, true);
    Pump();
    EXPECT_EQ(range, "") << where;
  }

  // The kept records as entries 1 on of the stage palette list, shown by stepping with
  // "→" on their page: each control shows its field of each.
  template <class Record>
  void ReverseSteps(const std::vector<FieldRow<Record>>& rows,
                    const std::map<int, std::vector<Record>>& kept) {
    for (const auto& [page, records] : kept) {
      cVector<Record>& list = StageList(static_cast<Record*>(nullptr));
      list.resize(1);
      for (const Record& record : records) list.push_back(record);
      Open<Record>(1);
      ASSERT_NE(slot_, nullptr);
      ShowPage(page);
      const std::map<uint16_t, int> kinds = KindsById(PageObject(page));
      for (size_t i = 0; i < records.size(); ++i) {
        ExpectRecordShown(rows, page, Page(page), kinds, records[i],
                          "entry " + std::to_string(i + 1), reported_);
        Command(Page(page), IDC_NEXT_ENTRY);
        Pump();
      }
      CloseSheet();
    }
  }

  // Both properties over the contexts given; every control that takes two values or more
  // must have been exercised in one of them.
  template <class Record>
  void CheckWindow(const std::vector<FieldRow<Record>>& rows, const std::vector<Record>& contexts) {
    std::set<std::pair<int, uint16_t>> exercised, fixed;
    std::map<int, std::vector<Record>> kept;
    for (const Record& context : contexts) ForwardSteps(rows, context, exercised, fixed, kept);
    for (const FieldRow<Record>& row : rows) {
      const std::pair<int, uint16_t> key = {row.page, row.id};
      EXPECT_TRUE(exercised.count(key) || fixed.count(key)) << row.name << " never set";
    }
    ReverseSteps(rows, kept);
    EXPECT_TRUE(RecordedBoxes().empty());
  }

  // The window of the kind over a stage palette entry inheriting from common entry 2,
  // which holds the entry's own values, so that ticking a check changes what it governs
  // and no value; each page's enable table, then each switch on one page read on another
  // (the pages hand the record on when the author changes pages).
  struct Across {
    int page;
    enable_table::Switch row;
    int readPage;
  };
  template <class Record>
  void CheckEnables(Record record, const std::vector<std::vector<enable_table::Switch>>& pages,
                    const std::vector<Across>& across, const std::string& what) {
    Record source = record;
    source.m_nInheritPalette = kPaletteNone;
    source.m_nInheritIndex = 0;
    std::fill(source.m_bbInherit.begin(), source.m_bbInherit.end(), 0);
    CommonList(static_cast<Record*>(nullptr))[2] = source;
    record.m_nInheritPalette = kPaletteCommon;
    record.m_nInheritIndex = 2;
    cVector<Record>& list = StageList(static_cast<Record*>(nullptr));
    list.resize(2);
    list[1] = record;
    Open<Record>(1);
    ASSERT_NE(slot_, nullptr);
    ASSERT_EQ(static_cast<size_t>(PageCount()), pages.size()) << what;
    const auto pump = [this] { Pump(); };
    for (int page = 0; page < PageCount(); ++page) {
      ShowPage(page);
      enable_table::CheckDialog(PageObject(page), pages[page],
                                what + ", page " + std::to_string(page + 1), pump);
    }
    for (const Across& a : across) {
      ShowPage(a.page);
      enable_table::CheckSwitch(
          PageObject(a.page), a.row,
          what + ", page " + std::to_string(a.page + 1) + " read on page " +
              std::to_string(a.readPage + 1),
          pump, [&] {
            ShowPage(a.readPage);
            const std::set<int> ids = enable_table::EnabledIds(Page(a.readPage));
            ShowPage(a.page);
            return ids;
          });
    }
    CloseSheet();
    EXPECT_TRUE(RecordedBoxes().empty()) << what;
  }

  fixture_project::FixtureProject project_;
  cEdDatabase* previousDatabase_ = nullptr;
  cWndManager manager_;
  cPropSheet* slot_ = nullptr;
  std::set<std::string> reported_;
};

TEST_F(ObjectFieldsTest, BlockPageControlsWriteAndShowTheirOwnFields) {
  CheckWindow(BlockFields(), {Context<cEdBlock>()});
}

TEST_F(ObjectFieldsTest, CharacterPageControlsWriteAndShowTheirOwnFields) {
  // A computer character, then a player character (the field of view is the player's).
  cEdChara computer = Context<cEdChara>();
  computer.m_nControl = cEdChara::kControlComputer;
  cEdChara player = computer;
  player.m_nControl = cEdChara::kControlPlayer;
  CheckWindow(CharaFields(), {computer, player});
}

TEST_F(ObjectFieldsTest, ItemPageControlsWriteAndShowTheirOwnFields) {
  CheckWindow(ItemFields(), {Context<cEdItem>()});
}

// ---- which control enables which ----

using enable_table::Check;
using enable_table::Choice;
using enable_table::Switch;

// The inheritance checks of a page from `first` on, each over the controls of its group.
std::vector<Switch> InheritChecks(uint16_t first, std::vector<std::vector<uint16_t>> groups) {
  std::vector<Switch> rows;
  for (const std::vector<uint16_t>& group : groups) rows.push_back(Check(first++, {}, group));
  return rows;
}

std::vector<Switch> Join(std::vector<std::vector<Switch>> parts) {
  std::vector<Switch> all;
  for (const std::vector<Switch>& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// The inheritance source: "継承しない" disables the entry and the checks from `first` on.
Switch NoSource(uint16_t first, int checks) {
  std::vector<uint16_t> off = {IDC_INHERIT_DATA};
  for (int i = 0; i < checks; ++i) off.push_back(static_cast<uint16_t>(first + i));
  return Choice(IDC_INHERIT_PALETTE, kPaletteCommon, kPaletteNone, off);
}

const std::vector<uint16_t> kConditionGroup = {IDC_CONDITIONS,     IDC_CONDITION_INSERT,
                                               IDC_CONDITION_EDIT, IDC_CONDITION_DELETE,
                                               IDC_JUDGE,          IDC_LATCH};
const std::vector<uint16_t> kGraphicGroup = {IDC_GRAPHIC_KIND, IDC_GRAPHIC_NO, IDC_GRAPHIC_PICK,
                                             IDC_FRAME};
const std::vector<uint16_t> kMarkGroup = {IDC_MARK_MODE, IDC_MARK_CELL, IDC_MARK_PICK};

// The graphic kind: "キャラ" has a frame (an offset) beside the number, "ブロック" none;
// "専用bmp" has no cell list to pick from. The mark cell only with a mark shown.
std::vector<Switch> GraphicAndMark() {
  return {Choice(IDC_GRAPHIC_KIND, kGraphicChara, kGraphicBlock, {IDC_FRAME}),
          Choice(IDC_GRAPHIC_KIND, kGraphicChara, kGraphicExclusive, {IDC_GRAPHIC_PICK}),
          Choice(IDC_MARK_MODE, 1, 0, {IDC_MARK_CELL, IDC_MARK_PICK})};
}

// Every control a rule can enable enabled: a character graphic, a mark shown.
template <class Record>
Record Enabling(Record record) {
  record.m_nGraphicKind = kGraphicChara;
  record.m_nGraphicNo = 1;
  record.m_nMarkMode = 1;
  return record;
}

// The block page: besides the inheritance, an action that takes X and the item's entry.
TEST_F(ObjectFieldsTest, BlockPageControlsEnableExactlyWhatTheirRulesSay) {
  cEdBlock block = Enabling(Context<cEdBlock>());
  block.m_nAction = 1;  // "ジャンプ X=高さ(hbl)"
  block.m_nActionX = 7;
  block.m_nItemPalette = kPaletteCommon;
  block.m_nItemIndex = 1;
  const std::vector<Switch> page = Join(
      {{NoSource(1024, 11)},
       InheritChecks(1024, {{IDC_NAME}, kConditionGroup, kGraphicGroup, {IDC_BLOCK_FRONT},
                            {IDC_TRANSPARENT}, kMarkGroup, {IDC_BLOCK_TYPE},
                            {IDC_BLOCK_IGNORE_GROUP}, {IDC_BLOCK_ACTION, IDC_BLOCK_ACTION_X},
                            {IDC_BLOCK_ITEM_PALETTE, IDC_BLOCK_ITEM_INDEX},
                            {IDC_BLOCK_NO_SUMMON}}),
       GraphicAndMark(),
       {Choice(IDC_BLOCK_ACTION, 1, 0, {IDC_BLOCK_ACTION_X}),
        Choice(IDC_BLOCK_ACTION, 3, 2, {IDC_BLOCK_ACTION_X}),
        Choice(IDC_BLOCK_ITEM_PALETTE, kPaletteCommon, kPaletteNone, {IDC_BLOCK_ITEM_INDEX})}});
  CheckEnables(block, {page}, {}, "blocks");
}

// The four character pages, of a computer character and of a player character, with a
// field of view, a group and a first flow that runs "常時". Page 1's "操作" decides the
// computer's controls of pages 1 to 3 (pages 2 and 3 take it from the record page 1 hands
// them), and its source which checks pages 2 to 4 offer.
TEST_F(ObjectFieldsTest, CharacterPageControlsEnableExactlyWhatTheirRulesSay) {
  const std::vector<uint16_t> flowGroup(FlowInheritCtrls + 1, FlowInheritCtrls + 25);
  const std::vector<uint16_t> computerAbility = {IDC_CHARA_ACT_RANGE, IDC_CHARA_ACT_JUDGE,
                                                 IDC_CHARA_GROUP,     IDC_CHARA_GROUP_NO,
                                                 IDC_CHARA_SCORE,     IDC_CHARA_TAKE_ITEM};
  const cEdChara context = Enabling(Context<cEdChara>());
  for (bool computer : {true, false}) {
    SCOPED_TRACE(computer ? "a computer character" : "a player character");
    auto only = [computer](bool forComputer, std::vector<uint16_t> ids) {
      return forComputer == computer ? ids : std::vector<uint16_t>();
    };
    cEdChara chara = context;
    chara.m_nControl = computer ? cEdChara::kControlComputer : cEdChara::kControlPlayer;
    chara.m_nSight = 1;  // "キャラを中心とした円形"
    chara.m_nSightRange = 5;
    chara.m_nActRange = 0;
    chara.m_bGroup = 1;
    ASSERT_FALSE(chara.m_vFlow.empty());
    chara.m_vFlow[0].m_nTrigger = 0;

    std::vector<Switch> basic = Join(
        {{NoSource(1024, 9)},
         InheritChecks(1024, {{IDC_NAME}, {IDC_CHARA_CONTROL, IDC_CHARA_PLAYER_NO},
                              {IDC_CHARA_FACTION}, {IDC_CHARA_ID}, only(true, kConditionGroup),
                              {IDC_CHARA_FACE_RIGHT}, only(true, {IDC_CHARA_CLONES}),
                              {IDC_CHARA_OFFSET_X, IDC_CHARA_OFFSET_X_CLONE, IDC_CHARA_FLIP_X},
                              {IDC_CHARA_OFFSET_Y, IDC_CHARA_OFFSET_Y_CLONE, IDC_CHARA_FLIP_Y}})});
    std::vector<uint16_t> computerBasic = kConditionGroup;
    computerBasic.push_back(IDC_CHARA_CLONES);
    basic.push_back(computer ? Choice(IDC_CHARA_CONTROL, 1, 0, computerBasic)
                             : Choice(IDC_CHARA_CONTROL, 0, 1, {}, computerBasic));
    std::vector<Switch> state = Join(
        {InheritChecks(1024, {kGraphicGroup,
                              {IDC_CHARA_ANIM_SET},
                              {IDC_CHARA_Z},
                              {IDC_TRANSPARENT},
                              {IDC_CHARA_START_EFFECT, IDC_CHARA_START_MODE, IDC_CHARA_START_LOOP},
                              {IDC_CHARA_DEATH_EFFECT, IDC_CHARA_DEATH_MODE},
                              kMarkGroup,
                              {IDC_CHARA_FIX_DIRECTION},
                              {IDC_CHARA_FLY},
                              {IDC_CHARA_INVINCIBLE, IDC_CHARA_INVINCIBLE_EFFECT},
                              only(true, {IDC_CHARA_BLOCK}),
                              {IDC_CHARA_GIANT}}),
         {Check(IDC_CHARA_INHERIT_SCROLL, {}, {IDC_CHARA_SCROLL_SYNC}),
          Check(IDC_CHARA_INHERIT_SIGHT, {}, only(false, {IDC_CHARA_SIGHT, IDC_CHARA_SIGHT_RANGE}))},
         GraphicAndMark()});
    // The field of view is a player's, its range only for a view that has one.
    if (!computer) state.push_back(Choice(IDC_CHARA_SIGHT, 1, 0, {IDC_CHARA_SIGHT_RANGE}));
    std::vector<Switch> ability = Join(
        {InheritChecks(1024, {{IDC_CHARA_HP},
                              {IDC_CHARA_SP},
                              {IDC_CHARA_BODY_RANGE},
                              {IDC_CHARA_BODY_POWER},
                              {IDC_CHARA_BODY_IMPACT},
                              {IDC_CHARA_BODY_EFFECT},
                              {IDC_CHARA_DEFENSE},
                              {IDC_CHARA_IMPACT_RESIST},
                              {IDC_CHARA_STOP_EASE},
                              only(true, {IDC_CHARA_ACT_RANGE, IDC_CHARA_ACT_JUDGE}),
                              only(true, {IDC_CHARA_GROUP, IDC_CHARA_GROUP_NO}),
                              only(true, {IDC_CHARA_SCORE})}),
         {Check(IDC_CHARA_INHERIT_SCROLL, {}, only(true, {IDC_CHARA_TAKE_ITEM}))}});
    if (computer) {
      // "全範囲" leaves no group; the group's number only for a group.
      ability.push_back(Choice(IDC_CHARA_ACT_RANGE, 0, kActRangeAll,
                               {IDC_CHARA_GROUP, IDC_CHARA_GROUP_NO}));
      ability.push_back(Check(IDC_CHARA_GROUP, {IDC_CHARA_GROUP_NO}));
    }
    const std::vector<Switch> flows = {Check(IDC_FLOW_INHERIT, {}, flowGroup),
                                       Choice(IDC_FLOW_TRIGGER, 0, 1, {IDC_FLOW_GROUP})};

    const int fromControl = computer ? 1 : 0, toControl = 1 - fromControl;
    auto control = [&](std::vector<uint16_t> computerOnly, std::vector<uint16_t> playerOnly) {
      return computer ? Choice(IDC_CHARA_CONTROL, fromControl, toControl, computerOnly, playerOnly)
                      : Choice(IDC_CHARA_CONTROL, fromControl, toControl, playerOnly, computerOnly);
    };
    std::vector<uint16_t> stateChecks = ChecksFrom(1024, 12);
    stateChecks.push_back(IDC_CHARA_INHERIT_SCROLL);
    stateChecks.push_back(IDC_CHARA_INHERIT_SIGHT);
    std::vector<uint16_t> abilityChecks = ChecksFrom(1024, 12);
    abilityChecks.push_back(IDC_CHARA_INHERIT_SCROLL);
    const Switch source = Choice(IDC_INHERIT_PALETTE, kPaletteCommon, kPaletteNone, {});
    auto sourceOf = [&](std::vector<uint16_t> checks) {
      Switch row = source;
      row.on = std::move(checks);
      return row;
    };
    const std::vector<Across> across = {
        {0, control({IDC_CHARA_BLOCK}, {IDC_CHARA_SIGHT, IDC_CHARA_SIGHT_RANGE}), 1},
        {0, control(computerAbility, {}), 2},
        {0, sourceOf(stateChecks), 1},
        {0, sourceOf(abilityChecks), 2},
        {0, sourceOf({IDC_FLOW_INHERIT}), 3},
    };
    CheckEnables(chara, {basic, state, ability, flows}, across, "characters");
  }
}

// The two item pages; page 1's source decides which checks page 2 offers.
TEST_F(ObjectFieldsTest, ItemPageControlsEnableExactlyWhatTheirRulesSay) {
  const std::vector<Switch> basic = Join(
      {{NoSource(1024, 8)},
       InheritChecks(1024, {{IDC_NAME}, kConditionGroup, {IDC_ITEM_OFFSET_X},
                            {IDC_ITEM_OFFSET_Y}, kGraphicGroup, {IDC_ITEM_Z}, {IDC_TRANSPARENT},
                            kMarkGroup}),
       GraphicAndMark()});
  const std::vector<Switch> effects = InheritChecks(
      1024, {{IDC_ITEM_GIANT},
             {IDC_ITEM_TAKE_TYPE},
             {IDC_ITEM_OVER_HEAD},
             {IDC_ITEM_SOUND},
             {IDC_ITEM_EFFECT_INSERT, IDC_ITEM_EFFECT_EDIT, IDC_ITEM_EFFECT_DELETE,
              IDC_ITEM_EFFECTS}});
  const Across source = {
      0, Choice(IDC_INHERIT_PALETTE, kPaletteCommon, kPaletteNone, ChecksFrom(1024, 5)), 1};
  CheckEnables(Enabling(Context<cEdItem>()), {basic, effects}, {source}, "items");
}


// ---- the database pages ----

const char* const kTabNames[kDatabaseFiles] = {
    "animation sets", "animations", "exclusive bitmaps", "sword types", "effects",
    "character effects", "screen effects", "pictures", "sounds", "BGM"};

template <class R>
FieldRow<R> Param(int tab, int i) {
  return {tab, kIdcParamEdits[i], "m_anParam[" + std::to_string(i) + "]",
          [i](const R& r) { return Shown::Number(r.m_anParam[i]); }};
}

// The sample of the animation set's first animation.
template <class T>
FieldRow<cEdAnimeSet> SetSample(uint16_t id, const char* name, T cEdAnime::*field) {
  return Nested<cEdAnimeSet>(kDbAnimeSet, id, name, [field](const cEdAnimeSet& s) {
    return s.m_vAnime.empty() ? Shown::Number(-1) : Shown::Number(int64_t{s.m_vAnime[0].*field});
  });
}

template <class R>
std::vector<FieldRow<R>> MediaFields(int tab) {
  return {TextField<R>(tab, 1002, "m_strName", &R::m_strName),
          Value<R>(tab, 14390, "m_bNameFromFile", &R::m_bNameFromFile),
          TextField<R>(tab, 1003, "m_strPath", &R::m_strPath)};
}

template <class R>
std::vector<FieldRow<R>> KindEffectFields(int tab) {
  std::vector<FieldRow<R>> rows = {TextField<R>(tab, 1002, "m_strName", &R::m_strName),
                                   Value<R>(tab, 1040, "m_nKind", &R::m_nKind, 1)};
  for (int i = 0; i < cEdKindEffect::kParams; ++i) rows.push_back(Param<R>(tab, i));
  return rows;
}

class DatabaseFieldsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TestMusic();
    ResetReportState();
    ClearRecordedBoxes();
    dir_ = std::make_unique<TempDir>("dbfields");
    in_ = std::make_unique<CurrentFolder>(dir_->Path());
    std::filesystem::create_directories("data/database");
    database_ = fixture_project::MakeFixtureProject().database;
    previous_ = SetDatabase(&database_);
  }
  void TearDown() override {
    Close();
    SetDatabase(previous_);
    in_.reset();
    dir_.reset();
  }

  // Hidden unless the test sends keys, which go to the foreground window only.
  void Open(bool shown = false) {
    DatabaseSheetServices services;
    services.music = &TestMusic();
    sheet_ = new cDatabaseSheet(nullptr, &manager_, services);
    ASSERT_EQ(sheet_->Create(), 1);
    manager_.RegisterSheet(sheet_, &sheet_);
    if (!shown) ::ShowWindow(sheet_->m_hWnd, SW_HIDE);  // as the data windows above
    Pump(manager_);
  }
  void Close() {
    if (sheet_) Press(PSBTN_CANCEL);
    delete sheet_;
    sheet_ = nullptr;
  }
  void Press(int button) {
    ::SendMessageA(sheet_->m_hWnd, PSM_PRESSBUTTON, static_cast<WPARAM>(button), 0);
    Pump(manager_);
  }
  HWND ShowTab(int tab) {
    sheet_->SetPage(tab);
    Pump(manager_);
    return sheet_->Page(tab)->m_hWnd;
  }

  // Both properties on one tab: the entry's controls put to their ends and back, the
  // window applied after each step and the database's list compared (the entry shows
  // every field, the other entries keep theirs); then the entries each step left shown
  // one after the other by their rows.
  template <class Rec>
  void CheckTab(int tab, cVector<Rec>& list, int entry, const std::vector<FieldRow<Rec>>& rows) {
    const DatabaseTab& info = kDatabaseTabs[tab];
    std::vector<Rec> kept;
    Open();
    ASSERT_NE(sheet_, nullptr);
    HWND page = ShowTab(tab);
    ASSERT_NE(page, nullptr);
    const cDialog& object = *sheet_->Page(tab);
    ExpectTableCoversPage(rows, tab, object, kTabNames[tab]);
    SelectRow(page, info.listId, entry - info.firstShown);
    const std::map<uint16_t, int> kinds = KindsById(object);
    for (cControl* control : page_probe::ValueControls(object)) {
      if (!::IsWindowEnabled(control->m_hWnd)) continue;
      std::vector<Shown> steps = page_probe::EndValues(*control);
      EXPECT_FALSE(steps.empty()) << kTabNames[tab] << " control " << control->m_nId;
      const size_t ends = steps.size();
      steps.push_back(page_probe::ReadShown(*control));
      for (size_t i = 0; i < steps.size(); ++i) {
        const cVector<Rec> before = list;
        page_probe::PutShown(*control, steps[i]);
        Pump(manager_);
        Press(PSBTN_APPLYNOW);
        const std::string step = std::string(kTabNames[tab]) + ", " + StepName(*control, steps[i]);
        ASSERT_EQ(list.size(), before.size()) << step;
        for (size_t j = 0; j < list.size(); ++j) {
          if (static_cast<int>(j) == entry) {
            ExpectFieldsShown(rows, tab, page, kinds, before[j], list[j], step, reported_);
          } else {
            ExpectFieldsShown(rows, -1, page, kinds, before[j], list[j],
                              step + ", entry " + std::to_string(j), reported_);
          }
        }
        if (i < ends) kept.push_back(list[entry]);
      }
    }
    Close();
    EXPECT_TRUE(RecordedBoxes().empty()) << kTabNames[tab];

    // The kept entries after the first shown one (which the tab needs).
    list.resize(static_cast<size_t>(info.firstShown));
    for (const Rec& record : kept) list.push_back(record);
    Open();
    page = ShowTab(tab);
    for (size_t i = 0; i < kept.size(); ++i) {
      SelectRow(page, info.listId, static_cast<int>(i));
      ExpectRecordShown(rows, tab, page, kinds, kept[i],
                        std::string(kTabNames[tab]) + " entry " + std::to_string(i), reported_);
    }
    Close();
  }

  // A frame dialog of a tab's entry (its first frame), in rounds: in round r each control
  // goes to its upper end when bit r of its number (from 1, in binding order) is set, else
  // to its lower end, and the dialog is OK'd; the window applied, the frame holds what the
  // dialog showed, field by field. Every two controls differ in one round at least. Each
  // time the dialog opens it shows the frame as the round before left it.
  template <class Frame>
  void CheckFrameDialog(int tab, int entry, const char* caption, uint16_t frames,
                        uint16_t command, const std::function<const Frame&()>& frame,
                        const std::vector<FieldRow<Frame>>& rows) {
    int rounds = 0;
    while ((rows.size() + 1) >> rounds) ++rounds;
    Open();
    ASSERT_NE(sheet_, nullptr);
    HWND page = ShowTab(tab);
    SelectRow(page, kDatabaseTabs[tab].listId, entry - kDatabaseTabs[tab].firstShown);
    if (frames) SelectRow(page, frames, 0);
    for (int round = 0; round <= rounds; ++round) {
      const std::string which = std::string(caption) + " round " + std::to_string(round);
      std::map<uint16_t, Shown> shown;
      bool opened = false;
      WhenShown(caption, [&](HWND dialog) {
        opened = true;
        const auto* object = dynamic_cast<const cDialog*>(cWindow::FromWindow(dialog));
        if (!object) return;
        const std::map<uint16_t, int> kinds = KindsById(*object);
        if (round == 0) ExpectTableCoversPage(rows, tab, *object, caption);
        ExpectRecordShown(rows, tab, dialog, kinds, frame(), which, reported_);
        const std::vector<cControl*> controls = page_probe::ValueControls(*object);
        for (size_t i = 0; round < rounds && i < controls.size(); ++i) {
          const std::vector<Shown> ends = page_probe::LowAndHigh(*controls[i]);
          if (!ends.empty()) page_probe::PutShown(*controls[i], ends[((i + 1) >> round) & 1]);
        }
        for (const FieldRow<Frame>& row : rows) {
          const auto kind = kinds.find(row.id);
          if (kind != kinds.end()) shown[row.id] = page_probe::ReadItem(dialog, row.id, kind->second);
        }
        Command(dialog, round < rounds ? kIdcOk : kIdcCancel);
      });
      Command(page, command);
      ForgetPendingActions();
      ASSERT_TRUE(opened) << which;
      if (round == rounds) break;
      Press(PSBTN_APPLYNOW);
      for (const FieldRow<Frame>& row : rows) {
        EXPECT_EQ(row.shown(frame()), shown[row.id]) << which << ": " << row.name;
      }
    }
    Close();
    EXPECT_TRUE(RecordedBoxes().empty()) << caption;
  }

  std::unique_ptr<TempDir> dir_;
  std::unique_ptr<CurrentFolder> in_;
  cEdDatabase database_;
  cEdDatabase* previous_ = nullptr;
  cWndManager manager_;
  cDatabaseSheet* sheet_ = nullptr;
  std::set<std::string> reported_;
};

// Calls visit(tab, list, entry, other, rows) for each tab: its list of the database, an
// entry whose controls are all enabled (the sample of a character, a giant bitmap, a name
// of its own, the kinds that use all five parameters), another entry unlike it, and the
// rows of the tab's page.
template <class Visit>
void ForEachTab(cEdDatabase& db, Visit visit) {
  using S = cEdAnimeSet;
  using A = cEdAnime;
  visit(kDbAnimeSet, db.m_vAnimeSet, 2, 1,
        std::vector<FieldRow<S>>{TextField<S>(kDbAnimeSet, 1002, "m_strName", &S::m_strName),
                                 Value<S>(kDbAnimeSet, 1201, "m_nFlyShift", &S::m_nFlyShift),
                                 Value<S>(kDbAnimeSet, 1199, "m_nInvincibleShift",
                                          &S::m_nInvincibleShift),
                                 Value<S>(kDbAnimeSet, 1263, "m_nBlockShift", &S::m_nBlockShift),
                                 SetSample(1254, "anime 0 m_nSampleKind", &A::m_nSampleKind),
                                 SetSample(1036, "anime 0 m_nSampleNo", &A::m_nSampleNo),
                                 SetSample(1038, "anime 0 m_nSampleStart", &A::m_nSampleStart)});
  visit(kDbAnime, db.m_vAnime, 3, 1,
        std::vector<FieldRow<A>>{TextField<A>(kDbAnime, 1002, "m_strName", &A::m_strName),
                                 Value<A>(kDbAnime, 1254, "m_nSampleKind", &A::m_nSampleKind),
                                 Value<A>(kDbAnime, 1036, "m_nSampleNo", &A::m_nSampleNo),
                                 Value<A>(kDbAnime, 1038, "m_nSampleStart", &A::m_nSampleStart)});
  using X = cEdBmpCharaExc;
  std::vector<FieldRow<X>> exclusive = MediaFields<X>(kDbBmpCharaExc);
  exclusive.push_back(Value<X>(kDbBmpCharaExc, 14391, "m_bHuge", &X::m_bHuge));
  exclusive.push_back(Value<X>(kDbBmpCharaExc, 1266, "m_nHugeSize", &X::m_nHugeSize, 2));
  visit(kDbBmpCharaExc, db.m_vBmpCharaExc, 2, 1, exclusive);
  using W = cEdSwordType;
  visit(kDbSwordType, db.m_vSwordType, 0, 1,
        std::vector<FieldRow<W>>{
            TextField<W>(kDbSwordType, 1002, "m_strName", &W::m_strName),
            Value<W>(kDbSwordType, 14390, "m_bNameFromFile", &W::m_bNameFromFile),
            TextField<W>(kDbSwordType, 1208, "m_strLeftBmp", &W::m_strLeftBmp),
            TextField<W>(kDbSwordType, 1210, "m_strRightBmp", &W::m_strRightBmp)});
  using E = cEdEffect;
  std::vector<FieldRow<E>> effect = MediaFields<E>(kDbEffect);
  effect.push_back(Value<E>(kDbEffect, 11210, "m_nCellWidth", &E::m_nCellWidth));
  effect.push_back(Value<E>(kDbEffect, 11211, "m_nCellHeight", &E::m_nCellHeight));
  effect.push_back(Value<E>(kDbEffect, 1225, "m_bAllowHuge", &E::m_bAllowHuge));
  visit(kDbEffect, db.m_vEffect, 1, 2, effect);
  visit(kDbCharaEffect, db.m_vCharaEffect, 1, 2,
        KindEffectFields<cEdCharaEffect>(kDbCharaEffect));
  visit(kDbScrEffect, db.m_vScrEffect, 1, 2, KindEffectFields<cEdScrEffect>(kDbScrEffect));
  visit(kDbPicture, db.m_vPicture, 1, 2, MediaFields<cEdPicture>(kDbPicture));
  visit(kDbSound, db.m_vSound, 1, 2, MediaFields<cEdSound>(kDbSound));
  visit(kDbBgm, db.m_vBgm, 1, 2, MediaFields<cEdBgm>(kDbBgm));
}

TEST_F(DatabaseFieldsTest, EveryPageControlWritesAndShowsItsOwnField) {
  ForEachTab(database_, [this](int tab, auto& list, int entry, int, const auto& rows) {
    CheckTab(tab, list, entry, rows);
  });
}

// A paste over an entry (Ctrl+C on one row, Ctrl+V on another) shows the pasted entry in
// every control of the page, and a change of one field afterwards keeps every other
// field of the paste.
TEST_F(DatabaseFieldsTest, APastedEntryIsShownAndKeptThroughTheNextEdit) {
  ForEachTab(database_, [this](int tab, auto& list, int entry, int other, const auto& rows) {
    using Rec = typename std::decay_t<decltype(list)>::value_type;
    const DatabaseTab& info = kDatabaseTabs[tab];
    const std::string what = std::string(kTabNames[tab]) + ", entry " + std::to_string(entry) +
                             " pasted over entry " + std::to_string(other);
    ASSERT_NE(RecordBytes(list[entry]), RecordBytes(list[other])) << what;
    Rec expected = list[entry];
    expected.m_strName = "貼り付け後";
    Open(true);
    ASSERT_NE(sheet_, nullptr);
    HWND page = ShowTab(tab);
    HWND entries = ::GetDlgItem(page, info.listId);
    auto key = [&](int row, WPARAM letter) {
      SelectRow(page, info.listId, row - info.firstShown);
      ::SetActiveWindow(sheet_->m_hWnd);
      ::SetFocus(entries);
      EXPECT_EQ(FilterKey(manager_, entries, letter, true), 1) << what;
      Pump(manager_);
    };
    key(entry, 'C');
    key(other, 'V');
    // The editor's loop runs its idle pass before the author's next step.
    IdlePass(manager_, sheet_);
    const std::map<uint16_t, int> kinds = KindsById(*sheet_->Page(tab));
    ExpectRecordShown(rows, tab, page, kinds, list[entry], what, reported_);
    SetItemText(page, kIdcName, expected.m_strName.c_str());
    Pump(manager_);
    Press(PSBTN_APPLYNOW);
    EXPECT_EQ(BytesDiffer(RecordBytes(expected), RecordBytes(list[other])), "") << what;
    Close();
    EXPECT_TRUE(RecordedBoxes().empty()) << what;
  });
}

// The frames' dialogs: a sword type's position, an effect's frame and an animation's
// pattern, each on the first frame of an entry.
TEST_F(DatabaseFieldsTest, EveryFrameDialogControlWritesAndShowsItsOwnField) {
  using W = cEdSwordFrame;
  CheckFrameDialog<W>(kDbSwordType, 0, "ソードの位置", kIdcSwordFrames, kIdcSwordEdit,
                      [this]() -> const W& { return database_.m_vSwordType[0].m_vFrame[0]; },
                      {Value<W>(kDbSwordType, 1040, "m_nOffsetX", &W::m_nOffsetX),
                       Value<W>(kDbSwordType, 1048, "m_nOffsetY", &W::m_nOffsetY),
                       Value<W>(kDbSwordType, 1053, "m_bMirrorX", &W::m_bMirrorX),
                       Value<W>(kDbSwordType, 1055, "m_bMirrorY", &W::m_bMirrorY),
                       Value<W>(kDbSwordType, 1128, "m_nDirection", &W::m_nDirection),
                       Value<W>(kDbSwordType, 1216, "m_nSrcX", &W::m_nSrcX),
                       Value<W>(kDbSwordType, 1218, "m_nSrcY", &W::m_nSrcY),
                       Value<W>(kDbSwordType, 11210, "m_nWidth", &W::m_nWidth),
                       Value<W>(kDbSwordType, 11211, "m_nHeight", &W::m_nHeight),
                       Value<W>(kDbSwordType, 1113, "m_nTime", &W::m_nTime)});
  using E = cEdEffectFrame;
  CheckFrameDialog<E>(kDbEffect, 1, "アニメ", kIdcEffectFrames, kIdcEffectEdit,
                      [this]() -> const E& { return database_.m_vEffect[1].m_vFrame[0]; },
                      {Value<E>(kDbEffect, 1202, "m_nCell", &E::m_nCell),
                       Value<E>(kDbEffect, 1204, "m_nTime", &E::m_nTime)});
  using A = cEdAnimeFrame;
  CheckFrameDialog<A>(kDbAnime, 3, "アニメパターン", 0, kIdcAnimePattern,
                      [this]() -> const A& { return database_.m_vAnime[3].m_vFrame[0]; },
                      {Value<A>(kDbAnime, 1202, "m_nCell", &A::m_nCell),
                       Value<A>(kDbAnime, 1204, "m_nTime", &A::m_nTime),
                       Value<A>(kDbAnime, 1201, "m_bCommand", &A::m_bCommand)});
}

// ---- the colour swatches ----

std::string Rgb(COLORREF colour) {
  return "R" + std::to_string(GetRValue(colour)) + " G" + std::to_string(GetGValue(colour)) +
         " B" + std::to_string(GetBValue(colour));
}

// The colour at the middle of a swatch, as its window shows it.
std::string SwatchColour(HWND dialog, uint16_t id) {
  HWND swatch = ::GetDlgItem(dialog, id);
  HDC dc = ::GetDC(swatch);
  const COLORREF colour = ::GetPixel(dc, 16, 16);
  ::ReleaseDC(swatch, dc);
  return Rgb(colour);
}

// Entry n of the main palette as a window shows it.
COLORREF PaletteRgb(int64_t n) {
  const PaletteColor& c = GetMainPalette().entries[static_cast<size_t>(n)];
  return RGB(c.red, c.green, c.blue);
}

// A page of the editor with a colour swatch: the controls whose values give its colour,
// in order, and the colour they give; the controls an author uses for another thing than
// the colour shown (a choice of what the swatch is for); and how it runs: run(check) opens
// it over fixture values, runs check on the window that holds the controls once it shows,
// and closes it without storing.
struct SwatchPage {
  std::string name;
  uint16_t swatch;
  std::vector<uint16_t> colours;
  std::function<COLORREF(const std::vector<int64_t>& values)> colour;
  std::vector<uint16_t> apart;
  std::function<void(const std::function<void(HWND)>& check)> run;
};

// Each colour control put to its ends and a value between: the swatch shows the colour
// of what the colour controls show. Then every other control the author can change put
// to its ends and back: the swatch stays as it was, and still shows that colour.
void CheckSwatch(const SwatchPage& page, HWND window) {
  const auto* dialog = dynamic_cast<const cDialog*>(cWindow::FromWindow(window));
  ASSERT_NE(dialog, nullptr) << page.name;
  HWND top = ::GetAncestor(window, GA_ROOT);
  ::ShowWindow(top, SW_SHOWNA);
  ::RedrawWindow(top, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  const std::vector<cControl*> controls = field_rounds::ValueControls(*dialog);
  auto find = [&controls](uint16_t id) -> cControl* {
    for (cControl* control : controls) {
      if (control->m_nId == id) return control;
    }
    return nullptr;
  };
  auto expected = [&] {
    std::vector<int64_t> values;
    for (uint16_t id : page.colours) values.push_back(field_rounds::Read(*find(id)).number);
    return Rgb(page.colour(values));
  };
  for (uint16_t id : page.colours) ASSERT_NE(find(id), nullptr) << page.name << " control " << id;
  EXPECT_EQ(SwatchColour(window, page.swatch), expected()) << page.name << ", as opened";
  for (uint16_t id : page.colours) {
    const cControl& control = *find(id);
    std::vector<Shown> values = field_rounds::Ends(control);
    values.push_back(field_rounds::Inside(control, id));
    for (const Shown& value : values) {
      field_rounds::Put(control, value);
      EXPECT_EQ(SwatchColour(window, page.swatch), expected())
          << page.name << ", colour control " << id << " put to " << value;
    }
  }
  for (const cControl* control : controls) {
    const uint16_t id = control->m_nId;
    if (std::count(page.colours.begin(), page.colours.end(), id) ||
        std::count(page.apart.begin(), page.apart.end(), id) ||
        !::IsWindowEnabled(control->m_hWnd) ||
        (control->m_nKind == kControlEdit &&
         (::GetWindowLongA(control->m_hWnd, GWL_STYLE) & ES_READONLY))) {
      continue;
    }
    std::vector<Shown> values = field_rounds::Ends(*control);
    values.push_back(field_rounds::Read(*control));
    const std::string kept = SwatchColour(window, page.swatch);
    for (const Shown& value : values) {
      field_rounds::Put(*control, value);
      const std::string shown = SwatchColour(window, page.swatch);
      EXPECT_EQ(shown, kept) << page.name << ", control " << id << " put to " << value;
      if (shown != kept) break;
    }
  }
  EXPECT_EQ(SwatchColour(window, page.swatch), expected())
      << page.name << ", after the other controls";
}

// A palette whose entries all differ, so that a swatch of one entry is no other's.
MainPalette DistinctPalette() {
  MainPalette palette = GetMainPalette();
  for (size_t i = 0; i < palette.entries.size(); ++i) {
    const auto n = static_cast<uint8_t>(i);
    palette.entries[i] = {n, static_cast<uint8_t>(255 - n), static_cast<uint8_t>(n * 37 + 11), 0};
  }
  return palette;
}

// The character-effect page of a colour change, the screen colour command's page, the
// world map's settings and a stage background layer's dialog.
TEST_F(DatabaseFieldsTest, EverySwatchShowsItsColourControlsAndNoOtherControl) {
  const MainPalette saved = GetMainPalette();
  GetMainPalette() = DistinctPalette();
  fixture_project::FixtureProject project = fixture_project::MakeFixtureProject();
  cEdCharaEffect& change = database_.m_vCharaEffect[2];
  change.m_nKind = 13;  // "色変化": p4 is the colour
  const int32_t params[cEdKindEffect::kParams] = {10, 2, 3, 100, 0};
  std::copy(params, params + cEdKindEffect::kParams, change.m_anParam);
  cEdCommand command = fixture_project::EveryFlowCommand(true)[kCmdScreenColor - 1];
  ASSERT_EQ(command.m_nType, kCmdScreenColor);
  cEdBackground layer = project.stage.m_vBackground.back();
  const cEdWorldMap savedMap = WorldMap();
  WorldMap() = project.worldMap;

  auto palette = [](const std::vector<int64_t>& v) { return PaletteRgb(v[0]); };
  // A modal page: check runs once it shows, then its Cancel closes it.
  auto modal = [](const char* caption, std::function<void()> open) {
    return [run = field_rounds::ModalRunner(caption, std::move(open))](
               const std::function<void(HWND)>& check) {
      field_rounds::Visit visit;
      visit.act = check;
      visit.confirm = false;
      EXPECT_TRUE(run(visit));
    };
  };
  const std::vector<SwatchPage> pages = {
      // The kind decides whether the page has a swatch at all.
      {"character effects", kIdcSwatch, {kIdcParamEdits[3]}, palette, {kIdcEffectKind},
       [this](const std::function<void(HWND)>& check) {
         Open(true);
         ASSERT_NE(sheet_, nullptr);
         HWND page = ShowTab(kDbCharaEffect);
         const DatabaseTab& info = kDatabaseTabs[kDbCharaEffect];
         SelectRow(page, info.listId, 2 - info.firstShown);
         check(page);
         Close();
       }},
      {"画面の色を変更", IDC_COLOR_SWATCH, {IDC_COLOR_RED, IDC_COLOR_GREEN, IDC_COLOR_BLUE},
       [](const std::vector<int64_t>& v) {
         return RGB(static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[2]));
       },
       {},
       modal("画面の色を変更",
             [&command] {
               ItemEditContext context;
               context.record = &command;
               CommandPageArgs args;
               args.context = &context;
               cScreenColorPage page(args);
               page.DoModal(0);
             })},
      {"ワールドマップの設定", IDC_SET_SWATCH, {IDC_SET_BACK_COLOR}, palette, {},
       modal("ワールドマップの設定",
             [this] {
               cWorldSettingDlg dialog(nullptr, &manager_);
               dialog.DoModal(0);
             })},
      {"背景", IDC_BG_SWATCH, {IDC_BG_COLOR}, palette, {},
       modal("背景", [&layer, this] {
         ItemEditContext context;
         context.record = &layer;
         cBackgroundDlg dialog(IDD_BACKGROUND, nullptr, &manager_, 1, 0, nullptr, context);
         dialog.DoModal(0);
       })},
  };
  for (const SwatchPage& page : pages) {
    page.run([&page](HWND window) { CheckSwatch(page, window); });
  }
  EXPECT_TRUE(RecordedBoxes().empty());
  WorldMap() = savedMap;
  GetMainPalette() = saved;
}

}  // namespace
