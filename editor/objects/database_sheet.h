#pragma once
// The database window: a modeless property sheet "データベース" with one page per
// database list, in file order. Each page edits a working copy; Apply (OK or the apply
// button) stores the pages that were shown into the database set and writes the ten
// files. However the window ends, the music stops and the owner's step after the
// window runs (which shows and enables the editor's windows again).

#include <functional>
#include <memory>
#include <vector>

#include "base/bgm.h"
#include "base/checked.h"
#include "editor/controls/dib_dc.h"
#include "editor/controls/prop_sheet.h"
#include "project/anime_data.h"
#include "project/data_paths.h"

class cDbPageBase;

// What the window uses of the program around it.
struct DatabaseSheetServices {
  // The editor's music manager: the BGM page plays on it, the end of the window stops it.
  cBgm* music = nullptr;
  // The owner's step once the window has ended.
  std::function<void()> afterEdit;
  // Rebuilds the character-exclusive surfaces from the entries ("%s の読み込みに失敗！"
  // and 0 for a file that cannot be loaded); null when the program draws none.
  using CharaExcLoader = int (*)(std::vector<std::unique_ptr<cDibDC>>& surfaces,
                                 const cVector<cEdBmpCharaExc>& entries);
  CharaExcLoader loadCharaExc = nullptr;
  // The surfaces it rebuilds.
  std::vector<std::unique_ptr<cDibDC>>* charaExcSurfaces = nullptr;
};

class cDatabaseSheet : public cPropSheet {
 public:
  // The lists get their pages' entries at once (default records appended to a shorter
  // list), even when the window is then cancelled.
  cDatabaseSheet(cDialog* parent, cWndManager* manager, DatabaseSheetServices services);
  ~cDatabaseSheet() override;

  // Makes the ten pages and the sheet window; 0 when either cannot be made.
  int Create();
  // Stores the shown pages once into the database set, then saves the ten files.
  void Apply();
  // The preview step of the idle pass: tick 1 advances the animation of the animation
  // set and animation pages; other pages redraw.
  void Draw(int tick);
  // Tab 0 or 1 is current: the editor's idle pass runs at 60 passes a second.
  bool ShowsAnimatedPreview() const;
  // The end of editing (the first page's window goes): the music stops, then the
  // owner's step runs, once.
  void EndEditing();

  cDbPageBase* Page(int tab) const { return m_apPage[tab]; }
  const DatabaseSheetServices& Services() const { return m_Services; }

 private:
  cDbPageBase* m_apPage[kDatabaseFiles] = {};
  DatabaseSheetServices m_Services;
  int m_bEnded = 0;
};

// The character-exclusive bitmap page's part of Apply: the surfaces are rebuilt from the
// database's list; a failure is reported with "キャラの専用bmpの生成に失敗しました！".
void RebuildCharaExcBitmaps(const DatabaseSheetServices& services);
