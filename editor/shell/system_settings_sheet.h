#pragma once
// The system settings of the finished game, "システムの設定": a sheet of six pages over
// cEdSystem, saved to System.dat. Pages "1" to "3" (this file's .cpp): the title, the
// general switches, the font with its preview and the compatibility switches; the play
// modes' lives, ranking and rules; the stock, the system sounds, the screens' music and
// the bitmap format. Pages "4" to "6" (system_settings_pages.cpp): the status window and
// the menus, the vocabulary, the System.ini keys and defaults.

#include <cstdint>
#include <string>
#include <vector>

#include "editor/shell/settings_page.h"

class cEdSystem;

// Page "1". Its end (as page "2"'s) stops the music and runs the main editor's step after
// a database edit.
class cSystemPage1 : public cSettingsPage {
 public:
  explicit cSystemPage1(const cSettingsContext& context);
  static std::vector<BindingRow<cEdSystem>> Table();

  cgCanvas m_Preview;

 protected:
  void BindControls() override;
  ControlStates Rules(const ShownValue& shown, int changedId) const override;
  void OnPageDestroy() override;
  // The chosen face on the canvas: "abc ABC あいう 剣弾魔龍" in white on black.
  void DrawPreviews() override;

 private:
  cSettingsContext m_Context;
  int m_nPreviewFont = -1;  // the face the canvas's font was made for
};

class cSystemPage2 : public cSettingsPage {
 public:
  explicit cSystemPage2(const cSettingsContext& context) : m_Context(context) {}
  // The rows over the record (the ranking items each mode's record holds).
  static std::vector<BindingRow<cEdSystem>> Table(const cEdSystem& system);

 protected:
  void BindControls() override;
  ControlStates Rules(const ShownValue& shown, int changedId) const override;
  void OnPageDestroy() override;

 private:
  cSettingsContext m_Context;
};

class cSystemPage3 : public cSettingsPage {
 public:
  explicit cSystemPage3(const cSettingsContext& context);
  static std::vector<BindingRow<cEdSystem>> Table(const cEdSystem& system,
                                                  const std::vector<std::string>* bgmNames);

 protected:
  void BindControls() override;
  ControlStates Rules(const ShownValue& shown, int changedId) const override;
  void OnPageCommand(int id, int code) override;

 private:
  void PlayMusic(int row);
  void ChooseSound(int row);
  void PlaySound(int row);

  cSettingsContext m_Context;
  std::vector<std::string> m_vBgmNames;
};

class cSystemPage4 : public cSettingsPage {
 public:
  explicit cSystemPage4(const cSettingsContext& context) : m_Context(context) {}
  static std::vector<BindingRow<cEdSystem>> Table(const cEdSystem& system);

 protected:
  void BindControls() override;
  ControlStates Rules(const ShownValue& shown, int changedId) const override;

 private:
  cSettingsContext m_Context;
};

class cSystemPage5 : public cSettingsPage {
 public:
  explicit cSystemPage5(const cSettingsContext& context) : m_Context(context) {}
  static std::vector<BindingRow<cEdSystem>> Table(const cEdSystem& system);

 protected:
  void BindControls() override;

 private:
  cSettingsContext m_Context;
};

// Page "6": each System.ini row shows its default by the kind the record holds (a number
// 0 to 99 with its spin, or a text of 260 characters without one).
class cSystemPage6 : public cSettingsPage {
 public:
  explicit cSystemPage6(const cSettingsContext& context) : m_Context(context) {}
  static std::vector<BindingRow<cEdSystem>> Table(const cEdSystem& system);

 protected:
  void BindControls() override;

 private:
  cSettingsContext m_Context;
};

class cSystemSheet : public cSettingsSheet {
 public:
  cSystemSheet(cDialog* parent, cWndManager* manager, const cSettingsContext& context)
      : cSettingsSheet(parent, manager, context) {}
  // The six pages and the sheet; 0 when it cannot be made.
  int Create();
  // Every page's controls into the record (pages never shown copy nothing), which is
  // saved to System.dat.
  void Apply() override;
};
