#include "editor/objects/media_pages.h"

#include "base/error_box.h"
#include "editor/controls/mci_sound.h"
#include "editor/objects/database_sheet.h"
#include "project/chara.h"

namespace {

const char* const kMediaBitmapFilter = "BitmapFile ( *.bmp )";
const char* const kPlayFailed = "読み込み失敗！";

// The size of a giant character's cells (n × n) is the combo's position + 2.
constexpr int kHugeSizeOffset = 2;

}  // namespace

cBmpCharaExcPage::cBmpCharaExcPage(cDatabaseSheet* sheet, cVector<cEdBmpCharaExc>& list)
    : cFilePage(sheet, kDbBmpCharaExc, list,
                {kIdcBrowse, "bmp\\chara_sp\\", "専用bmpの選択", kMediaBitmapFilter, "bmp", kIdcPath}) {
  using B = cEdBmpCharaExc;
  m_Table.push_back(CheckRow(kIdcHuge, &B::m_bHuge));
  m_Table.push_back(ComboRow(kIdcHugeSize, &B::m_nHugeSize, CellScaleNames, kHugeSizeOffset));
}

void cBmpCharaExcPage::StoreToDatabase() {
  cFilePage<cEdBmpCharaExc>::StoreToDatabase();
  if (m_lpDatabase) RebuildCharaExcBitmaps(m_lpDatabase->Services());
}

void cBmpCharaExcPage::UpdateEnables() {
  ApplyNameFromFile();
  auto* huge = Bound<cCheck<int32_t>>(kIdcHuge);
  auto* size = Bound<cCombo<int32_t>>(kIdcHugeSize);
  if (huge && size) size->Enable(huge->GetCheck() ? 1 : 0);
}

cPicturePage::cPicturePage(cDatabaseSheet* sheet, cVector<cEdPicture>& list)
    : cFilePage(sheet, kDbPicture, list,
                {kIdcBrowse, "bmp\\picture\\", "ビットマップの選択", kMediaBitmapFilter, "bmp",
                 kIdcPath}) {}

cSoundPage::cSoundPage(cDatabaseSheet* sheet, cVector<cEdSound>& list)
    : cPlayablePage(sheet, kDbSound, list,
                    {kIdcBrowse, "wave", "効果音の選択", "WaveFile ( *.wav )", "wav", kIdcPath}) {}

// "再生" plays the file on the editor's sound player by its extension (WAV on the wave
// device, MIDI on the sequencer); another kind of file, or one the device cannot open,
// shows the box and the command goes on.
DbCommandFlow cSoundPage::PageCommand(WPARAM wParam, LPARAM) {
  if (LOWORD(wParam) == kIdcPlay && HIWORD(wParam) == BN_CLICKED && !m_Edit.m_strPath.empty()) {
    if (!MciPlayFile(m_hWnd, EditorSound(), 0, m_Edit.m_strPath.c_str(), 0)) {
      ShowError(kPlayFailed);
    }
  }
  return DbCommandFlow::kGoOn;
}

cBgmPage::cBgmPage(cDatabaseSheet* sheet, cVector<cEdBgm>& list)
    : cPlayablePage(sheet, kDbBgm, list,
                    {kIdcBrowse, "bgm\\", "BGMの選択", "BgmFile ( *.mid;*.ogg )", "mid;ogg",
                     kIdcPath}) {}

// "再生" plays the file on the editor's music slot 0, again from its start when it plays
// already; a file no player can play shows the box and ends the command.
DbCommandFlow cBgmPage::PageCommand(WPARAM wParam, LPARAM) {
  if (LOWORD(wParam) != kIdcPlay || HIWORD(wParam) != BN_CLICKED || m_Edit.m_strPath.empty()) {
    return DbCommandFlow::kGoOn;
  }
  cBgm* music = m_lpDatabase ? m_lpDatabase->Services().music : nullptr;
  if (!music) return DbCommandFlow::kGoOn;
  music->SetFile(0, m_Edit.m_strPath.c_str());
  if (!music->Play(0, 0, 1, 0, 1)) {
    ShowError(kPlayFailed);
    return DbCommandFlow::kEnd;
  }
  return DbCommandFlow::kGoOn;
}
