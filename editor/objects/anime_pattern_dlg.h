#pragma once
// The animation pattern dialog (template 221 "アニメパターン"): the frames of one
// animation (an animation of the set being edited, or an animation of Anime.dat), each a
// frame number, a display time and the flag that runs the frame's command, with a still
// preview of the selected frame drawn with the animation's sample. It edits a copy of
// the frames; OK writes them into the animation.

#include <cstdint>

#include "base/checked.h"
#include "editor/controls/binding.h"
#include "editor/controls/input_dialogs.h"
#include "editor/objects/anime_preview.h"
#include "editor/objects/frame_list.h"
#include "project/anime_data.h"

class cAnimePatternDlg : public cItemDialog {
 public:
  // The context's record is the animation (a cEdAnime); the opener names where it
  // opened the dialog from in Origin() just before.
  cAnimePatternDlg(WORD templateId, cDialog* parent, cWndManager* manager, int kind,
                   int centreOnList, cControl* list, const ItemEditContext& context);

  static AnimePatternOrigin& Origin();

  LRESULT MessageProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) override;
  int OnCommand(WPARAM wParam, LPARAM lParam) override;
  void AttachPrompt() override;
  void Redraw();

  cEdAnime* m_lpTarget = nullptr;
  AnimePatternOrigin m_Origin;
  cVector<cEdAnimeFrame> m_vWork;
  cEdAnimeFrame m_Frame;  // the selected frame, which the controls edit
  cFrameList<cEdAnimeFrame> m_Frames;
  cgCheck<int32_t> m_Run;
  cgEditVal<int32_t> m_Cell;
  cgEditVal<int32_t> m_Time;
  cgCanvas m_Canvas;
};
