/*
 * Builds the pages of the message, effect-run, character and screen effect-run, and picture-show
 * commands. Each constructor gives a new command's default values and builds its combo name lists
 * from the database. Each Table binds every control to a command member or parameter, together
 * with its range. UpdateView reads what the controls show into the rule inputs of show_rules.h,
 * and cShowPage::ApplyView puts the resulting view on the bound controls. ShowPageBindingTables
 * builds every page with empty arguments only to list each template's ids.
 */
#include "editor/flow/show_pages.h"

#include "editor/controls/combo.h"
#include "editor/controls/value_helpers.h"
#include "editor/flow/command_rc.h"
#include "editor/flow/show_lines.h"
#include "editor/flow/show_rules.h"
#include "editor/flow/variable_rename.h"
#include "editor/shell/project_load.h"
#include "project/chara.h"
#include "project/database.h"
#include "project/stage.h"
#include "project/vocab.h"

namespace {

// The message text edit: lines of 39 characters, at most 29 of them.
constexpr int kMessageLineLength = 39;
// This and the line length are handed to the message text's multi-line row.
constexpr int kMessageLines = 29;

// The offsets of every placement range from -999 to 999.
constexpr int32_t kOffsetLimit = 999;
constexpr int32_t kBlockLimit = 511;  // the effect and picture coordinates

// A new command of these pages: time 0, the parallel flag, then the values.
CommandNewRow ShowNewRow(int parallel, std::vector<CommandNewValue> more) {
  CommandNewRow row;
  row.tenths = 0;
  // The parallel flag is always the first value: the message page passes 0 and the other pages
  // pass 1. Each page's own values follow in the order given.
  row.values = {NewValue(MemberOf(&cEdCommand::m_bParallel), parallel)};
  row.values.insert(row.values.end(), more.begin(), more.end());
  return row;
}

// The rows of a placement: the position combo, the coordinates and the offsets.
CommandTable PlacementRows(const char* const* positions, int position, int x, int y,
                           int32_t maxX, int32_t maxY, int offsetX, int offsetY) {
  using R = cEdCommand;
  // Every page that places something uses the same five control ids. Only the position names and
  // the X and Y maxima differ: 20 and 15 for the message, and 511 for effects and pictures, each
  // starting from 0.
  return {
      ComboRowAt<R>(IDC_SHOW_POS, ParamAt(position), positions, 0),
      EditRowAt<R>(IDC_SHOW_X, ParamAt(x), 0, maxX, IDC_SHOW_X_SPIN),
      EditRowAt<R>(IDC_SHOW_Y, ParamAt(y), 0, maxY, IDC_SHOW_Y_SPIN),
      EditRowAt<R>(IDC_SHOW_OFFSET_X, ParamAt(offsetX), -kOffsetLimit, kOffsetLimit,
                   IDC_SHOW_OFFSET_X_SPIN),
      EditRowAt<R>(IDC_SHOW_OFFSET_Y, ParamAt(offsetY), -kOffsetLimit, kOffsetLimit,
                   IDC_SHOW_OFFSET_Y_SPIN),
  };
}

std::vector<uint16_t> WithButtons(std::vector<uint16_t> ids) {
  // The canvas, OK and cancel ids are in every template but in no table, so they are added to the
  // listed ids here.
  ids.insert(ids.end(), {IDC_CMD_CANVAS, IDC_CMD_OK, IDC_CMD_CANCEL});
  return ids;
}

}  // namespace

// ---- shared steps ------------------------------------------------------------------

int cShowPage::Shown(unsigned comboId) const {
  const auto* combo = BoundAt<cCombo<int32_t>>(comboId);
  // A combo id with no bound combo of this type reads as 0.
  return combo ? combo->GetData() : 0;
}

bool cShowPage::Ticked(unsigned checkId) const {
  // Reads the dialog's check state directly, so an indeterminate check counts as not ticked.
  return ::IsDlgButtonChecked(m_hWnd, static_cast<int>(checkId)) == BST_CHECKED;
}

void cShowPage::ApplyView(const PageView& view) {
  for (const auto& [id, on] : view.enables) {
    // Any view id with no bound control on this page is skipped. Entries apply in order, so a
    // later entry for the same id wins.
    if (cControl* control = m_Bound.Find(id)) control->Enable(on ? 1 : 0);
  }
  // kKeep leaves the pause check in whatever state the user set; otherwise it is ticked or
  // cleared.
  if (view.pause == PauseCheck::kKeep) return;
  ::CheckDlgButton(m_hWnd, IDC_SHOW_PAUSE,
                   view.pause == PauseCheck::kTick ? BST_CHECKED : BST_UNCHECKED);
}

// ---- "メッセージ" --------------------------------------------------------------------

cMessagePage::cMessagePage(const CommandPageArgs& args)
    : cShowPage(IDD_MESSAGE, args.owner, args.context, args.manager, args.list,
                args.centreOnList,
                ShowNewRow(0, {NewValue(ParamAt(kMsgKeepInside), 1),
                               NewValue(ParamAt(kMsgTime), 30), NewValue(ParamAt(kMsgPause), 1),
                               NewValue(ParamAt(kMsgFrame), 1),
                               NewValue(ParamAt(kMsgInterval), 1)})) {
  // Names the parameter that holds this page's pause setting.
  m_nPauseParam = kMsgPause;
  // The combo rows are built once here, from the common names and from the current stage's
  // variable names. A rename rewrites them through RenameComboVariable.
  MakeNumberedNames(m_vCommonRows, CommonVariableNames());
  MakeNumberedNames(m_vStageRows, CurrentStage().m_vValInfo);
  m_CommonRename.InitBinding(IDC_MSG_COMMON_RENAME);
  m_StageRename.InitBinding(IDC_MSG_STAGE_RENAME);
}

CommandTable cMessagePage::Table() {
  using R = cEdCommand;
  // The two variable combos read and write these page members rather than the command, so choosing
  // a variable never changes the stored command.
  auto common = [this](cEdCommand&) -> int16_t& { return m_nCommonChoice; };
  auto stage = [this](cEdCommand&) -> int16_t& { return m_nStageChoice; };
  CommandTable table = {
      MultiLineTextRowAt<R>(IDC_MSG_TEXT, MemberOf(&cEdCommand::m_strText), 1,
                            kMessageLineLength, kMessageLines),
      CheckRowAt<R>(IDC_MSG_SHOW_VARS, ParamAt(kMsgShowVars)),
      CheckRowAt<R>(IDC_MSG_AUTO_UPDATE, ParamAt(kMsgAutoUpdate)),
      EditRowAt<R>(IDC_MSG_INTERVAL, ParamAt(kMsgInterval), 1, 9999, IDC_MSG_INTERVAL_SPIN),
      ComboRowAt<R>(IDC_MSG_COMMON, common, nullptr, 1, &m_vCommonRows),
      ComboRowAt<R>(IDC_MSG_STAGE, stage, nullptr, 1, &m_vStageRows),
      CheckRowAt<R>(IDC_MSG_FRAME, ParamAt(kMsgFrame)),
      CheckRowAt<R>(IDC_MSG_ERASE, ParamAt(kMsgErase)),
      CheckRowAt<R>(IDC_MSG_ID_ON, ParamAt(kMsgIdOn)),
      EditRowAt<R>(IDC_MSG_ID, ParamAt(kMsgId), 0, 999, IDC_MSG_ID_SPIN),
  };
  // Message coordinates run from 0 to 20 across and from 0 to 15 down.
  AppendRows(table, PlacementRows(MessagePosNames, kMsgPosition, kMsgX, kMsgY, 20, 15,
                                  kMsgOffsetX, kMsgOffsetY));
  AppendRows(table, {
                        CheckRowAt<R>(IDC_MSG_KEEP_INSIDE, ParamAt(kMsgKeepInside)),
                        CheckRowAt<R>(IDC_SHOW_FOLLOW, ParamAt(kMsgFollow)),
                        ComboRowAt<R>(IDC_SHOW_DURATION, ParamAt(kMsgDurationMode),
                                      MessageDurationNames, 0),
                        EditRowAt<R>(IDC_SHOW_TIME, ParamAt(kMsgTime), 1, 9999,
                                     IDC_SHOW_TIME_SPIN),
                        CheckRowAt<R>(IDC_SHOW_PAUSE, ParamAt(kMsgPause)),
                    });
  return table;
}

std::vector<uint16_t> cMessagePage::BoundIds() {
  // The rename buttons are attached by AttachOwn rather than by the table, so their ids are added
  // to the table's ids.
  std::vector<uint16_t> ids = TableIds(Table());
  ids.insert(ids.end(), {IDC_MSG_COMMON_RENAME, IDC_MSG_STAGE_RENAME});
  return ids;
}

void cMessagePage::AttachOwn() {
  AttachControl(this, m_CommonRename);
  AttachControl(this, m_StageRename);
}

void cMessagePage::UpdateView() {
  MessageShown shown;
  shown.erase = Ticked(IDC_MSG_ERASE);
  shown.showVars = Ticked(IDC_MSG_SHOW_VARS);
  shown.autoUpdate = Ticked(IDC_MSG_AUTO_UPDATE);
  shown.position = Shown(IDC_SHOW_POS);
  shown.timeMode = Shown(IDC_SHOW_DURATION);
  // The ID check is read even when erasing, because the message rule enables the ID edit in both
  // cases.
  shown.idOn = Ticked(IDC_MSG_ID_ON);
  ApplyView(MessageView(shown));
}

bool cMessagePage::OwnCommand(WORD id, WORD code) {
  // Only button clicks are handled here; any other notification or any other button returns false.
  if (code != BN_CLICKED) return false;
  switch (id) {
    case IDC_MSG_COMMON_RENAME:
      // The common names are saved at once; a failed save is shown.
      if (RenameComboVariable(this, BoundAt<cCombo<int16_t>>(IDC_MSG_COMMON),
                              CommonVariableNames(), m_vCommonRows, &m_CommonRename.m_Ctrl)) {
        // This is reached only when RenameComboVariable returns true; when it returns false,
        // nothing is written.
        SaveCommonVariableNames(m_hWnd);
      }
      return true;
    case IDC_MSG_STAGE_RENAME:
      // The stage's names are saved with the stage.
      RenameComboVariable(this, BoundAt<cCombo<int16_t>>(IDC_MSG_STAGE),
                          CurrentStage().m_vValInfo, m_vStageRows, &m_StageRename.m_Ctrl);
      // Returned whether or not the rename took place; nothing is written here, because the names
      // live in the current stage's variable list.
      return true;
    default:
      return false;
  }
}

// ---- "エフェクトの実行" --------------------------------------------------------------

cEffectRunPage::cEffectRunPage(const CommandPageArgs& args)
    : cShowPage(IDD_EFFECT_RUN, args.owner, args.context, args.manager, args.list,
                args.centreOnList,
                ShowNewRow(1, {NewValue(ParamAt(kEffectNumber), 1),
                               NewValue(ParamAt(kEffectScale), 100)})) {
  m_nPauseParam = kEffectPause;
  // The effect combo lists the database's effects with "エフェクトの消去" as an extra name. The rule and
  // the list line treat effect 0 as the erasure.
  MakeNameList(m_vEffects, Database().m_vEffect, "エフェクトの消去", 0, 3, 0);
}

CommandTable cEffectRunPage::Table() {
  using R = cEdCommand;
  CommandTable table = {
      ComboRowAt<R>(IDC_EFFECT, ParamAt(kEffectNumber), nullptr, 0, &m_vEffects),
  };
  // Effect coordinates run from 0 to 511 on both axes.
  AppendRows(table, PlacementRows(EffectPosNames, kEffectPosition, kEffectX, kEffectY,
                                  kBlockLimit, kBlockLimit, kEffectOffsetX, kEffectOffsetY));
  // The scale runs from 1 to 1000 and a new command starts at 100; the pause check follows.
  AppendRows(table, {
                        EditRowAt<R>(IDC_SHOW_SCALE, ParamAt(kEffectScale), 1, 1000,
                                     IDC_SHOW_SCALE_SPIN),
                        CheckRowAt<R>(IDC_SHOW_PAUSE, ParamAt(kEffectPause)),
                    });
  return table;
}

void cEffectRunPage::UpdateView() {
  // The effect rule reads only the chosen effect and the chosen position.
  ApplyView(EffectRunView(Shown(IDC_EFFECT), Shown(IDC_SHOW_POS)));
}

// ---- "キャラエフェクトの実行" and "画面エフェクトの実行" -------------------------------

cKindEffectRunPage::cKindEffectRunPage(WORD templateId, unsigned comboId,
                                       const CommandPageArgs& args)
    : cCommandPage(templateId, args.owner, args.context, args.manager, args.list,
                   args.centreOnList, ShowNewRow(1, {NewValue(ParamAt(kKindEffectEntry), 1)})),
      m_nComboId(comboId) {}

// This page derives from cCommandPage rather than cShowPage and sets no pause parameter or view
// rule. The subclass supplies the combo id, because the two templates use different ones.
CommandTable cKindEffectRunPage::Table() {
  using R = cEdCommand;
  return {
      ComboRowAt<R>(static_cast<int>(m_nComboId), ParamAt(kKindEffectEntry), nullptr, 0,
                    &m_vEntries),
      ComboRowAt<R>(IDC_EFFECT_RUN_TYPE, ParamAt(kKindEffectRunType), EffectModeNames, 0),
      CheckRowAt<R>(IDC_EFFECT_LOOP, ParamAt(kKindEffectLoop)),
  };
}

cCharaEffectRunPage::cCharaEffectRunPage(const CommandPageArgs& args)
    : cKindEffectRunPage(IDD_CHARA_EFFECT_RUN, IDC_CHARA_EFFECT, args) {
  // The list is built from the character effects, with "なし" as its extra name.
  MakeNameList(m_vEntries, Database().m_vCharaEffect, "なし", 0, 3, 0);
}

cScrEffectRunPage::cScrEffectRunPage(const CommandPageArgs& args)
    : cKindEffectRunPage(IDD_SCR_EFFECT_RUN, IDC_SCR_EFFECT, args) {
  MakeNameList(m_vEntries, Database().m_vScrEffect, "なし", 0, 3, 0);
}

// ---- "ピクチャーの表示" --------------------------------------------------------------

cPictureShowPage::cPictureShowPage(const CommandPageArgs& args)
    : cShowPage(IDD_PICTURE_SHOW, args.owner, args.context, args.manager, args.list,
                args.centreOnList,
                ShowNewRow(1, {NewValue(ParamAt(kPictureNumber), 1),
                               NewValue(ParamAt(kPictureFront), 1),
                               NewValue(ParamAt(kPictureScale), 100),
                               NewValue(ParamAt(kPictureTime), 10)})) {
  m_nPauseParam = kPicturePause;
  // The extra name says that an erasure without an ID erases every picture.
  MakeNameList(m_vPictures, Database().m_vPicture, "ピクチャーの消去(ID非設定なら全消去)", 0, 3,
               0);
}

CommandTable cPictureShowPage::Table() {
  using R = cEdCommand;
  CommandTable table = {
      ComboRowAt<R>(IDC_PICTURE_NUMBER, ParamAt(kPictureNumber), nullptr, 0, &m_vPictures),
  };
  // Pictures use the effect position names and the same coordinate range of 0 to 511.
  AppendRows(table, PlacementRows(EffectPosNames, kPicturePosition, kPictureX, kPictureY,
                                  kBlockLimit, kBlockLimit, kPictureOffsetX, kPictureOffsetY));
  AppendRows(table, {
                        CheckRowAt<R>(IDC_PICTURE_FRONT, ParamAt(kPictureFront)),
                        EditRowAt<R>(IDC_SHOW_SCALE, ParamAt(kPictureScale), 1, 1000,
                                     IDC_SHOW_SCALE_SPIN),
                        ComboRowAt<R>(IDC_SHOW_DURATION, ParamAt(kPictureDurationMode),
                                      PictureDurationNames, 0),
                        EditRowAt<R>(IDC_SHOW_TIME, ParamAt(kPictureTime), 1, 9999,
                                     IDC_SHOW_TIME_SPIN),
                        CheckRowAt<R>(IDC_SHOW_PAUSE, ParamAt(kPicturePause)),
                        CheckRowAt<R>(IDC_SHOW_FOLLOW, ParamAt(kPictureFollow)),
                        CheckRowAt<R>(IDC_PICTURE_ID_ON, ParamAt(kPictureIdOn)),
                        EditRowAt<R>(IDC_PICTURE_ID, ParamAt(kPictureId), 0, 999,
                                     IDC_PICTURE_ID_SPIN),
                    });
  return table;
}

void cPictureShowPage::UpdateView() {
  PictureShown shown;
  // The chosen picture comes from the combo's data, so 0 means the erasure.
  shown.picture = Shown(IDC_PICTURE_NUMBER);
  shown.position = Shown(IDC_SHOW_POS);
  shown.timeMode = Shown(IDC_SHOW_DURATION);
  shown.idOn = Ticked(IDC_PICTURE_ID_ON);
  ApplyView(PictureShowView(shown));
}

// ---- the templates -------------------------------------------------------------------

std::vector<BindingTableInfo> ShowPageBindingTables() {
  // Pages are constructed with default arguments only to collect their ids. Each constructor still
  // builds its name lists from the database, and the message page also reads the common names and
  // the current stage.
  const CommandPageArgs none;
  return {
      {IDD_MESSAGE, "メッセージ", WithButtons(cMessagePage(none).BoundIds())},
      {IDD_EFFECT_RUN, "エフェクトの実行", WithButtons(cEffectRunPage(none).BoundIds())},
      {IDD_CHARA_EFFECT_RUN, "キャラエフェクトの実行",
       WithButtons(cCharaEffectRunPage(none).BoundIds())},
      {IDD_SCR_EFFECT_RUN, "画面エフェクトの実行", WithButtons(cScrEffectRunPage(none).BoundIds())},
      {IDD_PICTURE_SHOW, "ピクチャーの表示", WithButtons(cPictureShowPage(none).BoundIds())},
  };
}
