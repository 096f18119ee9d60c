/*
 * Builds the two sound command pages over their command parameters. The sound-effect page plays
 * each entry the moment it is picked. The BGM page previews the chosen music with its "再生" button
 * and stops it when its window is destroyed. Both tables store the chosen entry in parameter 0,
 * and the BGM page's check stores the loop in parameter 1. SoundBindingTables constructs throwaway
 * pages only to read the ids their tables bind.
 */
#include "editor/flow/sound_pages.h"

#include <utility>

#include "base/bgm.h"
#include "base/error_box.h"
#include "editor/controls/combo.h"
#include "editor/controls/mci_sound.h"
#include "editor/controls/value_helpers.h"
#include "editor/flow/command_rc.h"
#include "editor/flow/sound_pages_rc.h"
#include "editor/shell/editor_app.h"
#include "project/database.h"

// ---- "効果音の再生" ------------------------------------------------------------------

cSoundPlayPage::cSoundPlayPage(const CommandPageArgs& args)
    : cCommandPage(IDD_SOUND_PLAY, args.owner, args.context, args.manager, args.list,
                   args.centreOnList, NoTimeNewRow(1, {NewValue(ParamAt(0), 1)})) {
  MakeNumberedNames(m_vNames, Database().m_vSound);
}

CommandTable cSoundPlayPage::Table() {
  using R = cEdCommand;
  // The combo's offset of 1 makes its first row store entry 1.
  return {
      ComboRowAt<R>(IDC_CMD_SOUND, ParamAt(0), nullptr, 1, &m_vNames),
      CheckRow<R>(IDC_CMD_OFFSCREEN_MUTE, &cEdCommand::m_bSoundOffscreenMute),
  };
}

bool cSoundPlayPage::OwnCommand(WORD id, WORD code) {
  // Every notification from the sound combo counts as handled, but only a change of selection
  // plays the entry now shown; other ids go back to the base page.
  if (id != IDC_CMD_SOUND) return false;
  if (code == CBN_SELCHANGE) {
    if (const auto* sound = BoundAt<cCombo<int32_t>>(IDC_CMD_SOUND)) {
      PlaySoundEntry(m_hWnd, sound->GetData());
    }
  }
  return true;
}

// ---- "BGMの再生" ---------------------------------------------------------------------

cBgmPlayPage::cBgmPlayPage(const CommandPageArgs& args)
    : cCommandPage(IDD_BGM_PLAY, args.owner, args.context, args.manager, args.list,
                   args.centreOnList, NoTimeNewRow(1, {NewValue(ParamAt(0), 1)})) {
  // The stop row comes first, and with the combo's offset 0 it stores 0, which PlayChosen refuses
  // to play.
  MakeNameList(m_vNames, Database().m_vBgm, "BGMの停止", 0, 3, 0);
}

CommandTable cBgmPlayPage::Table() {
  using R = cEdCommand;
  return {
      ComboRowAt<R>(IDC_BGM_CHOICE, ParamAt(0), nullptr, 0, &m_vNames),
      CheckRowAt<R>(IDC_BGM_LOOP, ParamAt(1)),
  };
}

bool cBgmPlayPage::OwnCommand(WORD id, WORD code) {
  // Only the "再生" button is handled here, and any notification code from it counts as handled; the
  // button is not a table row.
  if (id != IDC_BGM_PLAY) return false;
  if (code == BN_CLICKED) PlayChosen();
  return true;
}

LRESULT cBgmPlayPage::MessageProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // The music "再生" started ends with the page: every way out (OK, Cancel, Escape, the
  // close box, the owner closing) destroys the window.
  if (message == WM_DESTROY) EditorBgm().Stop();
  return cCommandPage::MessageProc(wnd, message, wParam, lParam);
}

void cBgmPlayPage::PlayChosen() {
  const auto* choice = BoundAt<cCombo<int32_t>>(IDC_BGM_CHOICE);
  if (!choice) return;
  const int entry = choice->GetData();
  const auto& music = Database().m_vBgm;
  // Skips 0 (the stop row) and any number past the list, e.g. entry 5 when 5 entries are loaded
  // (indices 0 to 4).
  if (entry < 1 || static_cast<size_t>(entry) >= music.size()) return;
  cBgm& bgm = EditorBgm();
  // The loop check is the command's, not the preview's: the preview repeats, as the
  // database page's does, until the page closes.
  bgm.SetFile(0, music[static_cast<size_t>(entry)].m_strPath.c_str());
  // A failed start shows an error box; the file set on slot 0 stays as it is.
  if (!bgm.Play(0, 0, 1, 0, 1)) ShowError("読み込み失敗！");
}

// ---- the templates -------------------------------------------------------------------

std::vector<BindingTableInfo> SoundBindingTables() {
  const CommandPageArgs none;
  // The pages are built with empty arguments only to read their tables' ids; the play button is
  // added because OwnCommand handles it outside the table.
  std::vector<uint16_t> bgm = cBgmPlayPage(none).BoundIds();
  bgm.push_back(IDC_BGM_PLAY);
  return {
      CommandPageTemplate(IDD_SOUND_PLAY, "効果音の再生", cSoundPlayPage(none).BoundIds()),
      CommandPageTemplate(IDD_BGM_PLAY, "BGMの再生", std::move(bgm)),
  };
}
