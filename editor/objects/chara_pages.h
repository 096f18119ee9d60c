#pragma once
// The character data window "キャラデータ" and its pages: "1" (template 140) the
// inheritance source, the name, the control and faction, the appearance conditions, the
// facing, the clones and the start offsets; "2" (template 200) the display (graphic,
// animation set, Z order, transparency, start and death effects, mark) and the state
// (fixed facing, flying, invincibility, acting as a block, size, auto-scroll, field of
// view); "3" (template 143) the abilities, the action condition and the gains; "4"
// (template 201) the flows. Page 1 keeps the navigation copy and writes the record back;
// pages 2 to 4 read the source and the control from the copy page 1 hands them.

#include <string>
#include <vector>

#include "editor/controls/list.h"
#include "editor/objects/data_page_first.h"
#include "editor/objects/data_sheet.h"
#include "editor/objects/flow_page_core.h"
#include "project/chara.h"

// A character without flows gets one default flow: the flow page edits a selected flow.
void GiveDefaultFlow(cEdChara& chara);

class cCharaBasicPage : public cFirstDataPage<cEdChara> {
 public:
  // A character without flows gets one default flow at once (in the edited record
  // itself, which keeps it even when the window is cancelled).
  explicit cCharaBasicPage(cDataSheet<cEdChara>* sheet);

  cEnableRules Rules() const override;
  void Redraw() override;

 protected:
  const InheritTable& Inherit() const override { return CharaBasicInheritTable(); }
};

class cCharaStatePage : public cDataPage<cEdChara> {
 public:
  cCharaStatePage(cDataSheet<cEdChara>* sheet, cVector<cEdChara>* navigation);

  cEnableRules Rules() const override;
  void Redraw() override;

 protected:
  const InheritTable& Inherit() const override { return CharaStateInheritTable(); }
  void PrepareShow() override;

 private:
  std::vector<std::string> m_vAnimSetRows;
  std::vector<std::string> m_vCharaEffectRows;
};

class cCharaAbilityPage : public cDataPage<cEdChara> {
 public:
  cCharaAbilityPage(cDataSheet<cEdChara>* sheet, cVector<cEdChara>* navigation);

  cEnableRules Rules() const override;
  void Redraw() override;
  std::vector<uint16_t> ControlIds() const override;

 protected:
  const InheritTable& Inherit() const override { return CharaAbilityInheritTable(); }
  void InitBegin() override;

 private:
  // "全範囲" unticks "グループあり".
  void OnActRange();

  std::vector<std::string> m_vEffectRows;
};

// Page "4": the character's flows, through the flow page's core (flow_page_core.h) over
// the page copy's flow list. "継承" copies the source's flows and disables the 24 controls
// of the flows while ticked; OK and Cancel are the dialog's and stay hidden here.
class cCharaFlowPage : public cDataPage<cEdChara> {
 public:
  cCharaFlowPage(cDataSheet<cEdChara>* sheet, cVector<cEdChara>* navigation);

  cEnableRules Rules() const override;
  void Redraw() override;
  std::vector<uint16_t> ControlIds() const override;

  // The lists, for the row dialogs and the tests.
  cList<cEdFlow>& Flows() { return m_Core.Flows(); }
  cList<cEdCommand>& Commands() { return m_Core.Commands(); }
  const cEdFlow& FlowBuffer() const { return m_Core.FlowBuffer(); }

 protected:
  const InheritTable& Inherit() const override { return CharaFlowInheritTable(); }
  void BindOwn() override;
  void InitBegin() override;
  void PrepareShow() override;
  void AfterShow() override;
  void StoreRecord() override;
  bool PageCommand(WPARAM wParam) override;
  void ListCommand(WPARAM wParam) override;
  void OpenPopupAt(POINT screen) override;
  void OnDestroyPage() override;
  void EntryStepped() override;

 private:
  cFlowPageCore m_Core;
};

class cCharaDataSheet : public cDataSheet<cEdChara> {
 public:
  // Becomes the open character data window.
  cCharaDataSheet(cDialog* parent, cWndManager* manager, DataSheetServices services);
  ~cCharaDataSheet() override;

 protected:
  const char* Title() const override { return "キャラデータ"; }
  bool MakePages() override;
};
