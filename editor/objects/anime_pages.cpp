/*
 * Implements the two animation database pages on a shared template, cAnimePreviewPage. The
 * template binds the sample controls to its own AnimeSample copy and moves that copy into and out
 * of the edited record through SampleAnime on load and store. It also resets ranges and enables
 * after changes and draws the preview from the shown controls. Subclasses say which animation
 * holds the sample, which one plays and what flying shift applies. The set page samples through
 * its first animation and plays the one chosen in its list, while the animation page uses the
 * record itself. Both open cAnimePatternDlg modally.
 */
#include "editor/objects/anime_pages.h"

#include <new>

#include "base/error_box.h"
#include "base/string_format.h"
#include "editor/objects/database_sheet.h"
#include "editor/objects/graphic_cell_dlg.h"
#include "editor/objects/graphic_kind.h"
#include "editor/objects/graphic_preview.h"
#include "project/block.h"
#include "project/database.h"

namespace {

// These two copy between the record's three sample fields and the bound struct; EditLoaded and
// EditStoring use them as a pair.
AnimeSample SampleOf(const cEdAnime& anime) {
  return {anime.m_nSampleKind, anime.m_nSampleNo, anime.m_nSampleStart};
}

void PutSample(cEdAnime& anime, const AnimeSample& sample) {
  anime.m_nSampleKind = sample.kind;
  anime.m_nSampleNo = sample.cell;
  anime.m_nSampleStart = sample.start;
}

// The rows of the set's animation list: the name and the number of frames.
void SetAnimeRow(std::string& text, int, const cEdAnime& anime) {
  // An animation named Walk with 4 frames shows "Walk ×4".
  StringFormat(text, "%s ×%d", anime.m_strName.c_str(), static_cast<int>(anime.m_vFrame.size()));
}

}  // namespace

// ---- the sample and preview of both pages ----

template <class Rec>
cAnimePreviewPage<Rec>::cAnimePreviewPage(cDatabaseSheet* sheet, int file, cVector<Rec>& list)
    : cDbPage<Rec>(sheet, file, list) {
  // The cell range 1 to 119 and start range 0 to 19 only apply until UpdateEnables sets the ranges
  // from the chosen kind's rule.
  m_SampleTable = {
      ComboRow(kIdcSampleKind, &AnimeSample::kind, GraphicSourceNames, 0),
      EditRow(kIdcSampleCell, &AnimeSample::cell, 1, 119, kIdcSampleCellSpin),
      EditRow(kIdcSampleStart, &AnimeSample::start, 0, 19, kIdcSampleStartSpin),
  };
  this->AddButton(kIdcPicker);
  m_Canvas.InitBinding(kIdcPreview, 32, 32);
}

template <class Rec>
std::vector<uint16_t> cAnimePreviewPage<Rec>::ControlIds() const {
  std::vector<uint16_t> ids = cDbPage<Rec>::ControlIds();
  for (uint16_t id : TableIds(m_SampleTable)) ids.push_back(id);
  ids.push_back(kIdcPreview);
  return ids;
}

template <class Rec>
void cAnimePreviewPage<Rec>::AttachOwn() {
  // The sample controls bind to m_Sample, not the record, so their edits reach the record only
  // through EditStoring.
  this->m_Bound.Bind(this, m_SampleTable, m_Sample);
  AttachControl(this, m_Canvas);
}

template <class Rec>
void cAnimePreviewPage<Rec>::EditLoaded() {
  // An entry with no sample animation leaves m_Sample as it was.
  if (cEdAnime* anime = SampleAnime(this->m_Edit)) m_Sample = SampleOf(*anime);
}

template <class Rec>
void cAnimePreviewPage<Rec>::EditStoring() {
  if (cEdAnime* anime = SampleAnime(this->m_Edit)) PutSample(*anime, m_Sample);
}

template <class Rec>
void cAnimePreviewPage<Rec>::UpdateEnables() {
  auto* kind = this->template Bound<cCombo<uint8_t>>(kIdcSampleKind);
  auto* cell = this->template Bound<cEditVal<int16_t>>(kIdcSampleCell);
  auto* start = this->template Bound<cEditVal<int16_t>>(kIdcSampleStart);
  if (!kind || !cell || !start) return;
  // The kind's rule gives the cell range, whether the start is editable and its range, and whether
  // the picker is enabled. The size of m_vBmpCharaExc is passed in for the rule's bounds.
  const GraphicKindRule rule =
      GraphicKindRules(kind->GetData(), GraphicFrameUse::kSampleStart,
                       static_cast<int>(Database().m_vBmpCharaExc.size()));
  cell->SetRange(static_cast<int16_t>(rule.numberMin), static_cast<int16_t>(rule.numberMax));
  start->Enable(rule.frameEnabled ? 1 : 0);
  // Without frameRangeSet the start edit keeps its previous range.
  if (rule.frameRangeSet) {
    start->SetRange(static_cast<int16_t>(rule.frameMin), static_cast<int16_t>(rule.frameMax));
  }
  for (cgButton& button : this->m_Buttons) {
    if (button.Id() == kIdcPicker) button.m_Ctrl.Enable(rule.pickerEnabled ? 1 : 0);
  }
  // A stored sample that differs from the one shown is shown again by the idle pass.
  const int index = this->List().GetDataIndex();
  // The shown values are compared with the stored entry in m_vWork. A difference only raises the
  // flag; Reserved later writes the stored values into the controls.
  if (index >= 0 && index < static_cast<int>(this->m_vWork.size())) {
    if (cEdAnime* anime = SampleAnime(this->m_vWork[index])) {
      if (anime->m_nSampleNo != cell->TextToValue() ||
          anime->m_nSampleStart != start->TextToValue()) {
        m_bSampleChanged = 1;
      }
    }
  }
  // Only the set page turns this on, so only it redraws after each enable pass.
  if (m_bDrawAfterEnables) DrawPreview(0);
}

template <class Rec>
void cAnimePreviewPage<Rec>::Reserved() {
  // This runs only after initialisation and while the flag is set. The flag is cleared before the
  // null checks, so a missing control does not cause a retry.
  if (!this->m_bInitialised || !m_bSampleChanged) return;
  const int index = this->List().GetDataIndex();
  if (index < 0 || index >= static_cast<int>(this->m_vWork.size())) return;
  m_bSampleChanged = 0;
  cEdAnime* anime = SampleAnime(this->m_vWork[index]);
  auto* cell = this->template Bound<cEditVal<int16_t>>(kIdcSampleCell);
  auto* start = this->template Bound<cEditVal<int16_t>>(kIdcSampleStart);
  if (!anime || !cell || !start) return;
  // Each control is written only when its text differs, so an unchanged control is left alone.
  if (anime->m_nSampleNo != cell->TextToValue()) cell->SetValue(anime->m_nSampleNo);
  if (anime->m_nSampleStart != start->TextToValue()) start->SetValue(anime->m_nSampleStart);
}

template <class Rec>
DbCommandFlow cAnimePreviewPage<Rec>::PageCommand(WPARAM wParam, LPARAM) {
  // Only a picker click is handled here; every path, including after a pick, returns kGoOn.
  if (LOWORD(wParam) != kIdcPicker || HIWORD(wParam) != BN_CLICKED) return DbCommandFlow::kGoOn;
  auto* kind = this->template Bound<cCombo<uint8_t>>(kIdcSampleKind);
  auto* cell = this->template Bound<cEditVal<int16_t>>(kIdcSampleCell);
  cControl* button = nullptr;
  for (cgButton& group : this->m_Buttons) {
    if (group.Id() == kIdcPicker) button = &group.m_Ctrl;
  }
  if (!kind || !cell) return DbCommandFlow::kGoOn;
  int16_t picked = cell->TextToValue();
  // The picker starts from the shown cell and writes back only when it reports a pick.
  if (PickGraphicCellBySource(&picked, kind->GetData(), this, button)) cell->SetValue(picked);
  return DbCommandFlow::kGoOn;
}

template <class Rec>
void cAnimePreviewPage<Rec>::AfterCommand(WPARAM) {
  // After each command the preview animator is rebuilt from the animation PlayedAnime returns;
  // when that is null the animator is left untouched.
  if (const cEdAnime* anime = PlayedAnime()) RebuildAnimation(PreviewAnimator(), *anime);
}

template <class Rec>
void cAnimePreviewPage<Rec>::DrawPreview(int tick) {
  cDibDC& back = m_Canvas.m_Ctrl.m_Back;
  if (!this->m_bInitialised || !back.m_hDC) return;
  back.Clear(0);
  auto* kind = this->template Bound<cCombo<uint8_t>>(kIdcSampleKind);
  auto* cell = this->template Bound<cEditVal<int16_t>>(kIdcSampleCell);
  auto* start = this->template Bound<cEditVal<int16_t>>(kIdcSampleStart);
  if (!kind || !cell || !start) return;
  // The frame is the shown start plus the flying shift plus the animator's value: Update when
  // ticking, GetImage otherwise. Start 3, shift 10 and value 2 draw frame 15.
  int frame = start->TextToValue() + FlyingShift();
  cAnimator& animator = PreviewAnimator();
  if (!animator.m_vAnime.empty()) frame += tick ? animator.Update() : animator.GetImage();
  DrawPreviewGraphic(back, 0, 0, kind->GetData(), cell->TextToValue(), frame);
  m_Canvas.m_Ctrl.Blt();
}

// Explicit instantiations for the two record types the pages use.
template class cAnimePreviewPage<cEdAnimeSet>;
template class cAnimePreviewPage<cEdAnime>;

// ---- the animation set page ----

cAnimeSetPage::cAnimeSetPage(cDatabaseSheet* sheet, cVector<cEdAnimeSet>& list)
    : cAnimePreviewPage<cEdAnimeSet>(sheet, kDbAnimeSet, list) {
  using S = cEdAnimeSet;
  m_Table.push_back(EditRow(kIdcFlyShift, &S::m_nFlyShift, 0, 999, kIdcFlyShiftSpin));
  m_Table.push_back(
      EditRow(kIdcInvincibleShift, &S::m_nInvincibleShift, 0, 999, kIdcInvincibleShiftSpin));
  m_Table.push_back(EditRow(kIdcBlockShift, &S::m_nBlockShift, 0, 999, kIdcBlockShiftSpin));
  AddButton(kIdcEditPattern);
  // The animation list edits m_Edit.m_vAnime in place, with rows formatted by SetAnimeRow.
  m_Animes.InitBinding(kIdcSetAnimes, nullptr, &m_Edit.m_vAnime, nullptr, &SetAnimeRow, 0,
                       cEdAnimeSet::kAnimeCount, cEdAnimeSet::kAnimeCount, 0, 0, 0, 0);
  m_bDrawAfterEnables = 1;
}

cAnimeSetPage::~cAnimeSetPage() { SafeDelete(m_lpPattern); }

std::vector<uint16_t> cAnimeSetPage::ControlIds() const {
  std::vector<uint16_t> ids = cAnimePreviewPage<cEdAnimeSet>::ControlIds();
  ids.push_back(kIdcSetAnimes);
  return ids;
}

cEdAnime* cAnimeSetPage::SampleAnime(cEdAnimeSet& entry) {
  // The set's sample lives in its first animation, so an empty set has none.
  return entry.m_vAnime.empty() ? nullptr : &entry.m_vAnime[0];
}

const cEdAnime* cAnimeSetPage::PlayedAnime() {
  const int index = m_Animes.m_Ctrl.GetDataIndex();
  if (index < 0 || index >= static_cast<int>(m_Edit.m_vAnime.size())) return nullptr;
  return &m_Edit.m_vAnime[index];
}

int cAnimeSetPage::FlyingShift() {
  // The shift applies only when IsFlyingRow accepts the chosen row, and then it is the fly-shift
  // edit's shown value, not the stored one.
  if (!IsFlyingRow(m_Animes.m_Ctrl.GetDataIndex())) return 0;
  auto* shift = Bound<cEditVal<int32_t>>(kIdcFlyShift);
  return shift ? shift->TextToValue() : 0;
}

void cAnimeSetPage::AttachOwn() {
  cAnimePreviewPage<cEdAnimeSet>::AttachOwn();
  AttachControl(this, m_Animes);
}

void cAnimeSetPage::InitEnd() {
  // Selects the first animation, then runs the enable pass once the page is built.
  m_Animes.m_Ctrl.SetCurSel(0, 1);
  UpdateEnables();
}

DbCommandFlow cAnimeSetPage::PageCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const int code = HIWORD(wParam);
  if (id == kIdcSetAnimes) {
    if (code == LBN_SELCHANGE) {
      // A single click only reads the selection; a double click opens the pattern dialog, as the
      // button does.
      m_Animes.m_Ctrl.ReadSel();
    } else if (code == LBN_DBLCLK) {
      OpenPattern();
    }
    return DbCommandFlow::kGoOn;
  }
  if (id == kIdcEditPattern && code == BN_CLICKED) {
    OpenPattern();
    return DbCommandFlow::kGoOn;
  }
  return cAnimePreviewPage<cEdAnimeSet>::PageCommand(wParam, lParam);
}

// The pattern dialog on the selected animation of the set, previewed with the set's
// sample (the animation keeps its own: opening the dialog changes nothing); OK writes the
// set back.
void cAnimeSetPage::OpenPattern() {
  const int index = m_Animes.m_Ctrl.GetDataIndex();
  if (index < 0 || index >= static_cast<int>(m_Edit.m_vAnime.size())) return;
  AnimePatternOrigin& origin = cAnimePatternDlg::Origin();
  origin.fromSetPage = true;
  origin.row = index;
  // The origin takes the sample from animation 0 and the fly offset from the shown edit, whichever
  // row is chosen.
  const AnimeSample sample = SampleOf(m_Edit.m_vAnime[0]);
  origin.sampleKind = sample.kind;
  origin.sampleNo = sample.cell;
  origin.sampleStart = sample.start;
  auto* shift = Bound<cEditVal<int32_t>>(kIdcFlyShift);
  origin.flyOffset = shift ? shift->TextToValue() : 0;
  if (m_Animes.m_Ctrl.OpenItemDlg(m_lpPattern, kTemplateAnimePattern, m_lpWndManager, 0, 1)) {
    List().StoreEdit();
  }
}

void cAnimeSetPage::OnNotify(const NMHDR& header) {
  // Only PSN_APPLY is handled, and only when a database is attached.
  if (header.code == static_cast<UINT>(PSN_APPLY) && m_lpDatabase) m_lpDatabase->Apply();
}

void cAnimeSetPage::OnDestroy() {
  if (m_lpDatabase) m_lpDatabase->EndEditing();
}

// ---- the animation page ----

cAnimePage::cAnimePage(cDatabaseSheet* sheet, cVector<cEdAnime>& list)
    : cAnimePreviewPage<cEdAnime>(sheet, kDbAnime, list) {
  AddButton(kIdcAnimePattern);
}

cAnimePage::~cAnimePage() { SafeDelete(m_lpPattern); }

DbCommandFlow cAnimePage::PageCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) != kIdcAnimePattern || HIWORD(wParam) != BN_CLICKED) {
    return cAnimePreviewPage<cEdAnime>::PageCommand(wParam, lParam);
  }
  // With no chosen entry no dialog opens.
  if (List().GetDataIndex() < 0) return DbCommandFlow::kGoOn;
  AnimePatternOrigin& origin = cAnimePatternDlg::Origin();
  // Unlike on the set page, the origin is reset to its defaults; the dialog reaches m_Edit through
  // the context instead.
  origin = AnimePatternOrigin();
  cControl* button = nullptr;
  for (cgButton& group : m_Buttons) {
    if (group.Id() == kIdcAnimePattern) button = &group.m_Ctrl;
  }
  ItemEditContext context;
  context.record = &m_Edit;
  // The managed windows stay disabled during the modal dialog and are re-enabled on both paths,
  // including out of memory.
  EnableManagedWindows(m_lpWndManager, 0);
  SafeDelete(m_lpPattern);
  m_lpPattern = new (std::nothrow)
      cAnimePatternDlg(kTemplateAnimePattern, this, m_lpWndManager, 1, 1, button, context);
  if (!m_lpPattern) {
    OutOfMemory();
  } else {
    m_lpPattern->DoModal(0);
    // The dialog is deleted as soon as it closes, so m_lpPattern is null between clicks.
    SafeDelete(m_lpPattern);
  }
  EnableManagedWindows(m_lpWndManager, 1);
  return DbCommandFlow::kGoOn;
}
