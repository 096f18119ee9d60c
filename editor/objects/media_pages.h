#pragma once
// The pages of the database lists that name a file: the character-exclusive bitmaps
// (tab 2, Bmp_CharaExc.dat: a character's own frames, with the large-cell size of a
// giant character), pictures (tab 7), sound effects (tab 8) and BGM (tab 9). The sound
// effect and BGM pages play the file of the entry being edited.

#include "editor/objects/db_page.h"
#include "project/anime_data.h"
#include "project/effect_data.h"

// A page over a record with a name, a name-from-file flag and a path, with the browse
// button 1055 for its path edit 1003.
template <class Rec>
class cFilePage : public cDbPage<Rec> {
 public:
  cFilePage(cDatabaseSheet* sheet, int file, cVector<Rec>& list, const DbBrowse& browse)
      : cDbPage<Rec>(sheet, file, list) {
    this->m_Table.push_back(TextRow<Rec>(kIdcPath, &Rec::m_strPath, kPathBuffer - 1, 0));
    this->UseNameFromFile(&Rec::m_bNameFromFile, kIdcPath);
    this->AddBrowse(browse);
  }
};

class cBmpCharaExcPage : public cFilePage<cEdBmpCharaExc> {
 public:
  cBmpCharaExcPage(cDatabaseSheet* sheet, cVector<cEdBmpCharaExc>& list);
  // Also rebuilds the character-exclusive surfaces, whether or not the page was shown.
  void StoreToDatabase() override;

 protected:
  void UpdateEnables() override;
};

class cPicturePage : public cFilePage<cEdPicture> {
 public:
  cPicturePage(cDatabaseSheet* sheet, cVector<cEdPicture>& list);
};

// A file page with the preview button 1309 "再生", which plays the entry's file.
template <class Rec>
class cPlayablePage : public cFilePage<Rec> {
 public:
  using cFilePage<Rec>::cFilePage;
  std::vector<uint16_t> ControlIds() const override {
    std::vector<uint16_t> ids = cFilePage<Rec>::ControlIds();
    ids.push_back(kIdcPlay);
    return ids;
  }
};

class cSoundPage : public cPlayablePage<cEdSound> {
 public:
  cSoundPage(cDatabaseSheet* sheet, cVector<cEdSound>& list);

 protected:
  DbCommandFlow PageCommand(WPARAM wParam, LPARAM lParam) override;
};

class cBgmPage : public cPlayablePage<cEdBgm> {
 public:
  cBgmPage(cDatabaseSheet* sheet, cVector<cEdBgm>& list);

 protected:
  DbCommandFlow PageCommand(WPARAM wParam, LPARAM lParam) override;
};
