#pragma once
// The pages of the commands that show something on the screen:
// - "メッセージ" (template 239): a text of up to 29 lines of 39 characters shown at a
//   place for a time, optionally with variables in it, or the erasure of a message by its
//   ID; the common and stage variables to look up and rename (a rename stays whatever the
//   page's result, the common names are saved to their file at once);
// - "エフェクトの実行" (template 234): an effect at a place and scale, or the erasure of
//   the effects;
// - "キャラエフェクトの実行" (213) and "画面エフェクトの実行" (231): an entry of their
//   database with its run type and loop;
// - "ピクチャーの表示" (template 233): a picture with an ID at a place and scale for a
//   time, or the erasure of pictures.
// The message, effect and picture commands pause the game by their pause setting and run
// in parallel otherwise (set on OK); the effect runs of characters and screens are always
// parallel. Their rules are in show_rules.h, their lines in show_lines.h.

#include <cstdint>
#include <string>
#include <vector>

#include "editor/controls/binding.h"
#include "editor/flow/command_page.h"
#include "editor/flow/display_rules.h"
#include "editor/flow/show_pages_rc.h"
#include "project/val_info.h"

// The steps these pages share: the values their controls show, and a rule's view put on
// the controls.
class cShowPage : public cCommandPage {
 protected:
  using cCommandPage::cCommandPage;
  // The value a bound combo shows (-1 with no selection), 0 without it.
  int Shown(unsigned comboId) const;
  bool Ticked(unsigned checkId) const;
  // Enables the controls as the view says (a number edit with its up-down control) and
  // ticks or clears the pause check.
  void ApplyView(const PageView& view);
};

class cMessagePage : public cShowPage {
 public:
  explicit cMessagePage(const CommandPageArgs& args);
  std::vector<uint16_t> BoundIds();

 protected:
  CommandTable Table() override;
  void AttachOwn() override;
  void UpdateView() override;
  bool OwnCommand(WORD id, WORD code) override;

 private:
  // The variables chosen in the two combos (page state, not stored in the command).
  int16_t m_nCommonChoice = 1;
  int16_t m_nStageChoice = 1;
  std::vector<std::string> m_vCommonRows;
  std::vector<std::string> m_vStageRows;
  cgButton m_CommonRename;
  cgButton m_StageRename;
};

class cEffectRunPage : public cShowPage {
 public:
  explicit cEffectRunPage(const CommandPageArgs& args);
  std::vector<uint16_t> BoundIds() { return TableIds(Table()); }

 protected:
  CommandTable Table() override;
  void UpdateView() override;

 private:
  std::vector<std::string> m_vEffects;
};

// The character and screen effect runs: one page over either database.
class cKindEffectRunPage : public cCommandPage {
 public:
  std::vector<uint16_t> BoundIds() { return TableIds(Table()); }

 protected:
  cKindEffectRunPage(WORD templateId, unsigned comboId, const CommandPageArgs& args);
  CommandTable Table() override;
  std::vector<std::string> m_vEntries;

 private:
  unsigned m_nComboId;
};

class cCharaEffectRunPage : public cKindEffectRunPage {
 public:
  explicit cCharaEffectRunPage(const CommandPageArgs& args);
};

class cScrEffectRunPage : public cKindEffectRunPage {
 public:
  explicit cScrEffectRunPage(const CommandPageArgs& args);
};

class cPictureShowPage : public cShowPage {
 public:
  explicit cPictureShowPage(const CommandPageArgs& args);
  std::vector<uint16_t> BoundIds() { return TableIds(Table()); }

 protected:
  CommandTable Table() override;
  void UpdateView() override;

 private:
  std::vector<std::string> m_vPictures;
};

// The templates of these pages with the ids their code binds or touches.
std::vector<BindingTableInfo> ShowPageBindingTables();
