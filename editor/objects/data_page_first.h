#pragma once
// The first page of a data window (the block page, character page 1, item page 1): the
// inheritance source (the palette combo 1268 with the items the edit source offers, the
// entry combo 1269 with the entries 1 … count − 1 of the chosen palette as "%03d name",
// position p storing entry p + 1), the appearance conditions, the navigation copy the
// arrows of every page step through, and the write-back by the edit source when the
// window applies. The window's owner step runs when this page's window goes, since the
// first page exists as long as the window.

#include <algorithm>
#include <string>
#include <vector>

#include "editor/objects/data_page.h"
#include "editor/objects/data_page_conditions.h"
#include "editor/shell/project_load.h"
#include "project/palette.h"
#include "project/stage.h"

template <class Record>
class cFirstDataPage : public cDataPage<Record> {
 public:
  using Traits = DataRecordTraits<Record>;

  // refuseDistance: the page refuses to paste distance conditions (blocks and items).
  cFirstDataPage(WORD templateId, cDataSheet<Record>* sheet, bool refuseDistance)
      : cDataPage<Record>(templateId, 0, sheet, Traits::Edited(StageEditState()), nullptr),
        m_Conditions(refuseDistance) {
    TakeNavigation();
  }

  cList<cEdCondition>& ConditionList() { return m_Conditions.List(); }

  std::vector<uint16_t> ControlIds() const override {
    std::vector<uint16_t> ids = cDataPage<Record>::ControlIds();
    ids.push_back(IDC_CONDITIONS);
    return ids;
  }

 protected:
  // Another entry shows its first condition row.
  void EntryStepped() override { m_Conditions.SelectFirst(); }

  // ---- the inheritance source ----
  void AddSourceRows() {
    this->m_Table.push_back(ComboRow<Record, int8_t>(IDC_INHERIT_PALETTE,
                                                     &Record::m_nInheritPalette,
                                                     InheritPaletteItems(this->EditKind()), 0));
    this->m_Table.push_back(
        this->EntryComboRow(IDC_INHERIT_DATA, &Record::m_nInheritIndex, &m_vInheritRows));
  }
  void AddSourceHandlers() {
    this->AddHandler(kControlSelection, IDC_INHERIT_PALETTE, [this] { OnInheritPalette(); });
    this->AddHandler(kControlSelection, IDC_INHERIT_DATA, [this] { this->ApplyInheritChanges(); });
  }
  // The palette chosen: its entries in 1269; "継承しない" clears every flag (those of the
  // other pages too) and makes every group editable. Then the source is applied.
  void OnInheritPalette() {
    const int palette = this->ShownPos(IDC_INHERIT_PALETTE);
    if (palette == kPaletteCommon || palette == kPaletteStage) {
      FillInheritRows(palette);
    } else {
      for (const InheritRow& row : this->Inherit()) this->SetShownCheck(row.check, 0);
      std::fill(this->m_Record.m_bbInherit.begin(), this->m_Record.m_bbInherit.end(), 0);
    }
    this->ApplyInheritChanges();
  }
  void FillInheritRows(int palette) {
    PaletteEntryRows<Record>(m_vInheritRows, palette);
    if (auto* combo = this->template Bound<cCombo<int16_t>>(IDC_INHERIT_DATA)) {
      this->Quietly([&] { combo->SetItemsFromVector(&m_vInheritRows); });
    }
  }
  void PrepareShow() override { FillInheritRows(this->m_Record.m_nInheritPalette); }
  // A stored source that the combo does not offer shows as "継承しない".
  void AfterShow() override {
    if (auto* combo = this->template Bound<cCombo<int8_t>>(IDC_INHERIT_PALETTE)) combo->Adjust();
  }

  // ---- the appearance conditions ----
  void BindOwn() override { m_Conditions.Bind(this, &this->m_Record.m_vCondition); }
  void InitBegin() override { m_Conditions.Init(); }
  bool PageCommand(WPARAM wParam) override { return m_Conditions.Command(this, wParam); }
  void ListCommand(WPARAM wParam) override { m_Conditions.ListCommand(wParam); }
  void OpenPopupAt(POINT screen) override { m_Conditions.OpenPopupAt(this, screen); }
  void OnDestroyPage() override {
    m_Conditions.KeepClipboard();
    if (this->m_lpDataSheet) this->m_lpDataSheet->AfterClose();
  }

  // ---- the navigation copy and the write-back ----
  // The palette list of the edit source, copied.
  void TakeNavigation() {
    cStageEditState& state = StageEditState();
    if (state.m_nDataEditKind == kEditStagePalette) {
      m_vNavigation = Traits::StageList(CurrentStage());
      this->m_lpNavigation = &m_vNavigation;
    } else if (state.m_nDataEditKind == kEditCommonPalette) {
      m_vNavigation = Traits::CommonList(CommonPalette());
      this->m_lpNavigation = &m_vNavigation;
    }
  }

  void OnApply() override {
    KeepLastPage();
    if (this->m_lpDataSheet && this->m_lpDataSheet->GetPage() == this->m_nPageIndex) {
      this->StoreRecord();
    }
    WriteBack();
  }
  void OnReset() override { KeepLastPage(); }
  void KeepLastPage() {
    if (this->m_lpDataSheet) Traits::LastPage(EditConfig()) = this->m_lpDataSheet->GetPage();
  }

  // The page copy written back by the edit source: a placed object after an undo
  // snapshot of its layer, a palette entry with the whole navigation copy (the entries
  // the arrows reached too) followed by the refresh of what inherits from that palette,
  // the project's default record as it stands.
  void WriteBack() {
    cStageEditState& state = StageEditState();
    cEdStage& stage = CurrentStage();
    Record* edited = Traits::Edited(state);
    switch (state.m_nDataEditKind) {
      case kEditMapCell:
        state.PushUndo(stage, Traits::kUndoLayer);
        if (edited) *edited = this->m_Record;
        state.m_bStageModified = 1;
        break;
      case kEditStagePalette:
        this->StoreIntoNavigation();
        Traits::StageList(stage) = m_vNavigation;
        Traits::RefreshAfterStageList(stage);
        state.m_bStageModified = 1;
        break;
      case kEditCommonPalette:
        this->StoreIntoNavigation();
        Traits::CommonList(CommonPalette()) = m_vNavigation;
        Traits::RefreshAfterCommonList(stage);
        state.m_bCommonPaletteModified = 1;
        break;
      case kEditProjectDefault:
        if (edited) *edited = this->m_Record;
        break;
      default:
        break;
    }
  }

  cVector<Record> m_vNavigation;
  std::vector<std::string> m_vInheritRows;
  cAppearanceConditions m_Conditions;
};
