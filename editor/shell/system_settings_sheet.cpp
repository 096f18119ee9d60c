/*
 * Builds the six-page system settings sheet over one cEdSystem record and runs pages 1 to 3. Each
 * page's Table lists binding rows: a control id, a lambda or member pointer that reaches the
 * record field, and the limits of edits and texts. BindControls hands that table and the record to
 * m_Bound, and does nothing when the context has no record. Rules turns the shown values into
 * control states through the page functions of system_settings_logic.h. Page 3 also handles its
 * buttons, and destroying page 1 or 2 stops the context's music and runs the main editor's
 * callback. Apply copies the pages back into the record and saves it to g_szSystemPath.
 */
#include "editor/shell/system_settings_sheet.h"

#include <algorithm>
#include <new>

#include "base/bgm.h"
#include "base/error_box.h"
#include "editor/controls/mci_sound.h"
#include "editor/controls/value_helpers.h"
#include "editor/shell/system_settings_logic.h"
#include "editor/shell/system_settings_rc.h"
#include "project/data_paths.h"
#include "project/database.h"
#include "project/system_data.h"

namespace {

using S = cEdSystem;

const char kPreviewText[] = "abc ABC あいう 剣弾魔龍";
const char kSoundFilter[] = "WaveFile ( *.wav )\0*.wav\0";
const char kLoadFailed[] = "読み込み失敗！";

// The number of elements of a list the page may bind: its length, at most the rows shown.
template <class List>
int Held(const List& list, int rows) {
  // When a list is shorter than the page's rows, the remaining controls stay unbound. For example,
  // a ranking item list of 3 with 5 boxes binds only boxes 0 to 2.
  return std::min<int>(rows, static_cast<int>(list.size()));
}

// Plays BGM database entry `position` (0 is "なし", which plays nothing) on the music
// manager's slot 0; "読み込み失敗！" when it cannot be played.
void PlayBgmEntry(cBgm* bgm, int position, int loop) {
  // position is used directly as an index into Database().m_vBgm, the same index page 3's combos
  // select. Index 0 and any position outside the list return with no sound and no box.
  const cVector<cEdBgm>& music = Database().m_vBgm;
  if (position <= 0 || position >= static_cast<int>(music.size())) return;
  // A null manager, a file that slot 0 cannot take and a failed Play all lead to the same box.
  // loop is the shown state of the row's loop check box.
  if (!bgm || !bgm->SetFile(0, music[position].m_strPath.c_str()) ||
      !bgm->Play(0, 0, loop, 0, 1)) {
    ShowErrorF("%s", kLoadFailed);
  }
}

// The end of pages "1" and "2": the music stops and the main editor takes the settings.
void EndSystemPage(const cSettingsContext& context) {
  // The context's music manager is the one page 3's "再生" buttons play on, and it is stopped before
  // the main editor's callback runs.
  if (context.bgm) context.bgm->Stop();
  if (context.afterDatabaseEdit) context.afterDatabaseEdit();
}

}  // namespace

// ---- page "1" ----

cSystemPage1::cSystemPage1(const cSettingsContext& context) : m_Context(context) {
  // The canvas binding is set up here, before the page's window exists. It is attached to the
  // window later, in BindControls.
  m_Preview.InitBinding(IDC_FONT_PREVIEW, 430, 19);
}

std::vector<BindingRow<cEdSystem>> cSystemPage1::Table() {
  // Page 1 binds only whole members of the record, so building its table needs no record.
  return {
      TextRow(IDC_GAME_TITLE, &S::m_strTitle, 30, 1),
      CheckRow(1318, &S::m_bHideInPause),
      CheckRow(1319, &S::m_bSymbolImage),
      ComboRow(IDC_FONT, &S::m_nFont, FontNames, 0),
      CheckRow(1349, &S::m_bEvenSpacing),
      CheckRow(1360, &S::m_bCommandKillEffect),
      CheckRow(IDC_1UP_AT_CLEAR, &S::m_b1UpAtClear),
      EditRow(IDC_SCORE_PER_1UP, &S::m_nScorePer1Up, 1, 999999, IDC_SCORE_PER_1UP_SPIN),
      CheckRow(1344, &S::m_bTestFlowsAlways),
      CheckRow(1356, &S::m_bReplayKeys),
      CheckRow(IDC_INVINCIBLE_EFFECT, &S::m_bInvincibleEffect),
      EditRow(IDC_INVINCIBLE_SPEED, &S::m_nInvincibleSpeed, 1, 32, IDC_INVINCIBLE_SPEED_SPIN),
      CheckRow(1362, &S::m_bColorAnimation),
      // the compatibility switches
      CheckRow(1358, &S::m_bCompatAutoScroll),
      CheckRow(1359, &S::m_bCompatGiantFlying),
      CheckRow(1364, &S::m_bCompatFlowConditions),
      CheckRow(1365, &S::m_bCompatThunderbolt),
      CheckRow(1366, &S::m_bCompatBlockSummons),
      CheckRow(1367, &S::m_bCompatKeyConditions),
      CheckRow(1368, &S::m_bCompatBlockRiding),
  };
}

void cSystemPage1::BindControls() {
  if (m_Context.system) m_Bound.Bind(this, Table(), *m_Context.system);
  AttachControl(this, m_Preview);
  // Reset after the canvas is attached. Any face is at least 0, so the next DrawPreviews always
  // makes the font anew.
  m_nPreviewFont = -1;
}

ControlStates cSystemPage1::Rules(const ShownValue& shown, int) const {
  return SystemPage1Rules(shown);
}

void cSystemPage1::OnPageDestroy() { EndSystemPage(m_Context); }

void cSystemPage1::DrawPreviews() {
  cCanvas& canvas = m_Preview.m_Ctrl;
  // Nothing is drawn before the page window or the canvas's back buffer DC exists.
  if (!m_hWnd || !canvas.m_Back.m_hDC) return;
  int face = Shown(IDC_FONT);
  // A combo with no selection (negative) or an index past FontNames falls back to kDefaultFont, so
  // FontNames is never indexed out of range.
  if (face < 0 || face >= ItemArrayCount(FontNames)) face = kDefaultFont;
  // The font is remade only when the face changes. Redraws with the same face reuse the font made
  // earlier.
  if (face != m_nPreviewFont) {
    canvas.m_Back.CreateFont(FontNames[face], 0, 16);
    m_nPreviewFont = face;
  }
  // Cleared to black, the text printed at 0,1, then the back buffer copied to the control.
  canvas.m_Back.Clear(RGB(0, 0, 0));
  canvas.m_Back.Printf(0, 1, "%s", kPreviewText);
  canvas.Blt();
}

// ---- page "2" ----

std::vector<BindingRow<cEdSystem>> cSystemPage2::Table(const cEdSystem& system) {
  std::vector<BindingRow<S>> rows;
  // Each lives edit is 1 to 99 with its spin, for the shown modes that m_vnLives holds; the
  // record's fourth mode gets no row.
  for (int mode = 0; mode < Held(system.m_vnLives, kShownPlayModes); ++mode) {
    const LivesRow& row = kLivesRows[mode];
    rows.push_back(EditRowAt<S>(
        row.lives, [mode](S& s) -> int32_t& { return s.m_vnLives[mode]; }, 1, 99, row.spin));
  }
  // m_vnInfinite is capped by its own length, not by m_vnLives's.
  for (int mode = 0; mode < Held(system.m_vnInfinite, kShownPlayModes); ++mode) {
    rows.push_back(CheckRowAt<S>(kLivesRows[mode].infinite,
                                 [mode](S& s) -> int32_t& { return s.m_vnInfinite[mode]; }));
  }
  // The fixed rows are appended after the per-mode rows. Their ids belong to page 2, so ids that
  // page 1 also uses, such as 1356, bind other members here.
  const std::vector<BindingRow<S>> rules = {
      CheckRow(IDC_STORY_SHARE_LIVES, &S::m_bStoryShareLives),
      CheckRow(IDC_STORY_MAP_AFTER_DEATH, &S::m_bStoryMapAfterDeath),
      CheckRow(IDC_STORY_LIVES_ON_MAP, &S::m_bStoryLivesOnMap),
      CheckRow(1345, &S::m_bStoryHighScore),
      CheckRow(1346, &S::m_bStoryTotalScore),
      CheckRow(1349, &S::m_bStoryRestoreVars),
      CheckRow(1361, &S::m_bStoryRetryCleared),
      EditRow(1336, &S::m_nChallengeWorlds, 1, 99, 1343),
      CheckRow(1329, &S::m_bChallengeAllOpen),
      CheckRow(1347, &S::m_bChallengeHighScore),
      CheckRow(1348, &S::m_bChallengeTotalScore),
      CheckRow(1357, &S::m_bChallengeRestoreVars),
      CheckRow(1362, &S::m_bChallengeRetryCleared),
      CheckRow(1359, &S::m_bFreeRestoreVars),
      CheckRow(1360, &S::m_bTestRestoreVars),
  };
  rows.insert(rows.end(), rules.begin(), rules.end());
  for (int mode = 0; mode < Held(system.m_vRanking, kShownPlayModes); ++mode) {
    const RankingRow& row = kRankingRows[mode];
    rows.push_back(
        CheckRowAt<S>(row.on, [mode](S& s) -> int32_t& { return s.m_vRanking[mode].m_bOn; }));
    // Each mode's item boxes are capped by that mode's own m_vbItem length, at most 5, so modes
    // can bind different counts.
    for (int i = 0; i < Held(system.m_vRanking[mode].m_vbItem, 5); ++i) {
      rows.push_back(CheckRowAt<S>(row.items[i], [mode, i](S& s) -> uint8_t& {
        return s.m_vRanking[mode].m_vbItem[i];
      }));
    }
  }
  return rows;
}

void cSystemPage2::BindControls() {
  if (m_Context.system) m_Bound.Bind(this, Table(*m_Context.system), *m_Context.system);
}

ControlStates cSystemPage2::Rules(const ShownValue& shown, int changedId) const {
  // changedId is passed on because page 2's story map switches are cleared when a change turns
  // sharing off.
  return SystemPage2Rules(shown, changedId);
}

void cSystemPage2::OnPageDestroy() { EndSystemPage(m_Context); }

// ---- page "3" ----

cSystemPage3::cSystemPage3(const cSettingsContext& context) : m_Context(context) {
  // The names are made once, from the database, with "なし" first. A combo's selected index is later
  // used by PlayBgmEntry as a Database().m_vBgm index.
  MakeNameList(m_vBgmNames, Database().m_vBgm, "なし", 0, 3, 0);
}

std::vector<BindingRow<cEdSystem>> cSystemPage3::Table(const cEdSystem& system,
                                                       const std::vector<std::string>* bgmNames) {
  std::vector<BindingRow<S>> rows;
  // Stock targets and reset boxes are capped separately, each by its own list. Reset ids are
  // IDC_STOCK_RESET + k, so row 3 is 1460.
  for (int k = 0; k < Held(system.m_vbStock, kStockTargets); ++k) {
    rows.push_back(
        CheckRowAt<S>(kStockTargetIds[k], [k](S& s) -> uint8_t& { return s.m_vbStock[k]; }));
  }
  for (int k = 0; k < Held(system.m_vbResetAfterDeath, kStockTargets); ++k) {
    rows.push_back(CheckRowAt<S>(IDC_STOCK_RESET + k, [k](S& s) -> uint8_t& {
      return s.m_vbResetAfterDeath[k];
    }));
  }
  for (int k = 0; k < Held(system.m_vstrSound, kSystemSounds); ++k) {
    rows.push_back(TextRowAt<S>(
        SoundRowOf(k).path, [k](S& s) -> std::string& { return s.m_vstrSound[k]; }, 260, 0));
  }
  for (int r = 0; r < Held(system.m_vnScreenBgm, kScreenMusic); ++r) {
    // No static name table is given (nullptr), so the combo takes its items from bgmNames, the
    // page's list.
    rows.push_back(ComboRowAt<S>(
        kMusicRows[r].combo, [r](S& s) -> int32_t& { return s.m_vnScreenBgm[r]; }, nullptr, 0,
        bgmNames));
  }
  for (int r = 0; r < Held(system.m_vbScreenLoop, kScreenMusic); ++r) {
    rows.push_back(CheckRowAt<S>(kMusicRows[r].loop,
                                 [r](S& s) -> uint8_t& { return s.m_vbScreenLoop[r]; }));
  }
  rows.push_back(ComboRow(IDC_BITMAP_FORMAT, &S::m_nBitmapFormat, BitmapFormatNames, 0));
  // Each colour edit is 0 to 255 and uses the spin at the next id; red is 1410 with spin 1411.
  const uint16_t colourIds[3] = {IDC_TRANSPARENT_R, IDC_TRANSPARENT_G, IDC_TRANSPARENT_B};
  for (int c = 0; c < 3; ++c) {
    rows.push_back(EditRowAt<S>(
        colourIds[c], [c](S& s) -> uint8_t& { return s.m_abTransparent[c]; }, 0, 255,
        colourIds[c] + 1));
  }
  return rows;
}

void cSystemPage3::BindControls() {
  if (m_Context.system) {
    m_Bound.Bind(this, Table(*m_Context.system, &m_vBgmNames), *m_Context.system);
  }
}

ControlStates cSystemPage3::Rules(const ShownValue& shown, int) const {
  return SystemPage3Rules(shown);
}

void cSystemPage3::OnPageCommand(int id, int code) {
  // Only clicks count. The id is compared with every music and sound row, so a click on sound row
  // 2's "参照" calls ChooseSound(2).
  if (code != BN_CLICKED) return;
  for (int r = 0; r < kScreenMusic; ++r) {
    if (id == kMusicRows[r].play) PlayMusic(r);
  }
  for (int k = 0; k < kSystemSounds; ++k) {
    const SoundRow row = SoundRowOf(k);
    if (id == row.browse) ChooseSound(k);
    if (id == row.play) PlaySound(k);
  }
}

void cSystemPage3::PlayMusic(int row) {
  // Plays what the combo and the loop box show now, not the values stored in the record.
  PlayBgmEntry(m_Context.bgm, Shown(kMusicRows[row].combo), Shown(kMusicRows[row].loop));
}

void cSystemPage3::ChooseSound(int row) {
  // The chosen file goes into the row's path edit. It reaches the record only when the pages are
  // copied back.
  ChooseFileInto(m_hWnd, SoundRowOf(row).path, "wave\\", "効果音の選択", kSoundFilter, "wav");
}

void cSystemPage3::PlaySound(int row) {
  std::string path;
  // Reads the shown path, up to MAX_PATH. An empty edit plays nothing and shows no box.
  GetDlgItemString(m_hWnd, SoundRowOf(row).path, path, MAX_PATH);
  if (path.empty()) return;
  // A missing sound device in the context or a failed MCI play both show the load-failed box.
  if (!m_Context.sound || !MciPlayFile(m_hWnd, *m_Context.sound, 0, path.c_str(), 0)) {
    ShowErrorF("%s", kLoadFailed);
  }
}

// ---- the sheet ----

int cSystemSheet::Create() {
  // Each page keeps its own copy of the sheet's context. The last argument is 1 for pages 1 and 2
  // and 0 for the rest.
  AddOwnedPage(new (std::nothrow) cSystemPage1(m_Context), IDD_SYSTEM_PAGE1, 1);
  AddOwnedPage(new (std::nothrow) cSystemPage2(m_Context), IDD_SYSTEM_PAGE2, 1);
  AddOwnedPage(new (std::nothrow) cSystemPage3(m_Context), IDD_SYSTEM_PAGE3, 0);
  AddOwnedPage(new (std::nothrow) cSystemPage4(m_Context), IDD_SYSTEM_PAGE4, 0);
  AddOwnedPage(new (std::nothrow) cSystemPage5(m_Context), IDD_SYSTEM_PAGE5, 0);
  AddOwnedPage(new (std::nothrow) cSystemPage6(m_Context), IDD_SYSTEM_PAGE6, 0);
  return CreateSheet("システムの設定");
}

void cSystemSheet::Apply() {
  PagesToData();
  // The controls are copied into the record first. The record is then saved only when one exists,
  // with the sheet's caption.
  if (m_Context.system) SaveOrReport(m_hWnd, *m_Context.system, g_szSystemPath, "システムの設定");
}
