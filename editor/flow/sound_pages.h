#pragma once
// The pages of the sound-effect and BGM commands:
// - "効果音の再生" (template 228): an entry of the sound database (from entry 1), played
//   the moment it is chosen, and whether it stays silent while the character is off the
//   screen;
// - "BGMの再生" (template 229): an entry of the BGM database, or "BGMの停止", and the loop;
//   "再生" plays the chosen music on the editor's music manager until the page closes,
//   whichever way it closes (OK, Cancel, Escape, the close box, its owner going).
// Neither has a time group: a new command gets time 0, runs in parallel and names entry 1.

#include <cstdint>
#include <string>
#include <vector>

#include "editor/controls/dialog_bindings.h"
#include "editor/flow/command_page.h"

class cSoundPlayPage : public cCommandPage {
 public:
  explicit cSoundPlayPage(const CommandPageArgs& args);
  std::vector<uint16_t> BoundIds() { return TableIds(Table()); }

 protected:
  CommandTable Table() override;
  bool OwnCommand(WORD id, WORD code) override;

 private:
  std::vector<std::string> m_vNames;
};

class cBgmPlayPage : public cCommandPage {
 public:
  explicit cBgmPlayPage(const CommandPageArgs& args);
  std::vector<uint16_t> BoundIds() { return TableIds(Table()); }
  // The music stops as the page's window goes.
  LRESULT MessageProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) override;

 protected:
  CommandTable Table() override;
  bool OwnCommand(WORD id, WORD code) override;

 private:
  // "再生": the BGM entry chosen (not "BGMの停止") on music slot 0, channel 0.
  void PlayChosen();

  std::vector<std::string> m_vNames;
};

// The bound controls of the two templates, for the check of every template.
std::vector<BindingTableInfo> SoundBindingTables();
