/*
 * Builds the command dialog's table of choices and its overrides of the chooser. LauncherOf maps
 * each command type to the launcher of its page, or null for none. CommandChoices pairs those
 * launchers with the buttons and templates of CommandPageRecords once, on first use, and the
 * dialog takes that table by default. ChoiceEnabled disables any choice without a launcher, and
 * Choose writes the list flag and the chosen type into the row's command before the page opens.
 */
#include "editor/flow/command_dialog.h"

#include <utility>

#include "editor/flow/chara_change_pages.h"
#include "editor/flow/command_dialog_table.h"
#include "editor/flow/flow_op_pages.h"
#include "editor/flow/move_pages.h"
#include "editor/flow/run_code_page.h"
#include "editor/flow/screen_pages.h"
#include "editor/flow/shot_page.h"
#include "editor/flow/show_pages.h"
#include "editor/flow/sound_pages.h"
#include "editor/flow/status_op_lines.h"
#include "editor/flow/status_op_pages.h"
#include "editor/flow/summon_pages.h"
#include "editor/flow/sword_page.h"
#include "editor/flow/warp_pages.h"
#include "editor/shell/project_load.h"

namespace {

// A linear movement page of one type, constructible from the launcher's arguments alone.
template <int Type>
class cLinearMovePageOf : public cLinearMovePage {
 public:
  // The type is a template argument because LaunchCommandPage builds a page from CommandPageArgs
  // alone, so each movement type needs its own class.
  explicit cLinearMovePageOf(const CommandPageArgs& args) : cLinearMovePage(Type, args) {}
};

// The launchers of the pages built so far, index = type.
using Launcher = int (*)(cChooserDlg&, uint16_t);
// Types not listed, including 0 and values past the table, get null, which leaves their button
// disabled.
Launcher LauncherOf(int type) {
  switch (type) {
    case kCmdWait: return &LaunchCommandPage<cWaitPage>;
    case kCmdLineMove: return &LaunchCommandPage<cLinearMovePageOf<kCmdLineMove>>;
    case kCmdGroundMove: return &LaunchCommandPage<cLinearMovePageOf<kCmdGroundMove>>;
    case kCmdCircleMove: return &LaunchCommandPage<cCircleMovePage>;
    case kCmdChargeMove: return &LaunchCommandPage<cLinearMovePageOf<kCmdChargeMove>>;
    case kCmdHomingMove: return &LaunchCommandPage<cLinearMovePageOf<kCmdHomingMove>>;
    case kCmdAvoidMove: return &LaunchCommandPage<cLinearMovePageOf<kCmdAvoidMove>>;
    case kCmdStopMove: return &LaunchCommandPage<cMoveDisablePage>;
    case kCmdTurn: return &LaunchCommandPage<cTurnPage>;
    case kCmdJump: return &LaunchCommandPage<cJumpPage>;
    case kCmdShot: return &LaunchCommandPage<cShotPage>;
    case kCmdSword: return &LaunchCommandPage<cSwordPage>;
    case kCmdSummonBlock: return &LaunchCommandPage<cBlockSummonPage>;
    case kCmdSummonChara: return &LaunchCommandPage<cCharaSummonPage>;
    case kCmdSummonItem: return &LaunchCommandPage<cItemSummonPage>;
    case kCmdFlowOp: return &LaunchCommandPage<cFlowOpPage>;
    case kCmdStageClear: return &LaunchCommandPage<cStageClearPage>;
    case kCmdGameWait: return &LaunchCommandPage<cGameWaitPage>;
    case kCmdMessage: return &LaunchCommandPage<cMessagePage>;
    case kCmdWarp: return &LaunchCommandPage<cWarpPage>;
    case kCmdTarget: return &LaunchCommandPage<cTargetPage>;
    case kCmdCode: return &LaunchCommandPage<cRunCodePage>;
    case kCmdStatus: return &LaunchCommandPage<cStatusOpPage>;
    case kCmdStatus2: return &LaunchCommandPage<cStatusOp2Page>;
    case kCmdGetItem: return &LaunchCommandPage<cItemGetPage>;
    case kCmdGraphic: return &LaunchCommandPage<cGraphicChangePage>;
    case kCmdAnimeSet: return &LaunchCommandPage<cAnimSetChangePage>;
    case kCmdAnime: return &LaunchCommandPage<cAnimRunPage>;
    case kCmdEffect: return &LaunchCommandPage<cEffectRunPage>;
    case kCmdCharaEffect: return &LaunchCommandPage<cCharaEffectRunPage>;
    case kCmdScrEffect: return &LaunchCommandPage<cScrEffectRunPage>;
    case kCmdPicture: return &LaunchCommandPage<cPictureShowPage>;
    case kCmdScreenColor: return &LaunchCommandPage<cScreenColorPage>;
    case kCmdBackground: return &LaunchCommandPage<cBackgroundChangePage>;
    case kCmdSound: return &LaunchCommandPage<cSoundPlayPage>;
    case kCmdBgm: return &LaunchCommandPage<cBgmPlayPage>;
    default: return nullptr;
  }
}

}  // namespace

const std::vector<ChooserEntry>& CommandChoices() {
  static const std::vector<ChooserEntry> choices = [] {
    // Entry 0 is left default, so it has no button and is never chosen.
    std::vector<ChooserEntry> entries(kCommandTypes);
    for (int type = 1; type < kCommandTypes; ++type) {
      const CommandPageRecord& record = CommandPageRecords()[static_cast<size_t>(type)];
      // Each entry copies the record's button and template; a null launcher keeps the button but
      // disables it.
      entries[static_cast<size_t>(type)] = {record.button, record.templateId, LauncherOf(type)};
    }
    // Records 37 to 45: hidden buttons without a choice.
    entries.resize(kCommandPageRecords);
    // The entries the resize appends are default, so ChoiceOfButton and ButtonOfChoice find no
    // choice there and the chooser's constructor binds no button for them.
    return entries;
  }();
  return choices;
}

// The status lines' common list is pointed at the editor's names on every construction, before any
// status page can open from this dialog.
cCommandDlg::cCommandDlg(WORD templateId, cDialog* parent, cWndManager* manager, int kind,
                         int centreOnList, cControl* list, const ItemEditContext& context,
                         std::vector<ChooserEntry> choices)
    : cChooserDlg(templateId, parent, manager, kind, centreOnList, list, context,
                  std::move(choices)) {
  // The lines of the list name the editor's common variables.
  StatusLineVariableLists().common = &CommonVariableNames();
}

// The bounds are checked so that an index past the table is disabled rather than read out of
// range.
bool cCommandDlg::ChoiceEnabled(int index) const {
  return index > 0 && static_cast<size_t>(index) < m_Entries.size() &&
         m_Entries[static_cast<size_t>(index)].launch != nullptr;
}

void cCommandDlg::Choose(int index) {
  cEdCommand& command = Command();
  // Narrowed to int8_t: the list flag is 0 or 1 and the types run to 36, so both fit.
  command.m_bItemCommand = static_cast<int8_t>(m_nListFlag);
  command.m_nType = static_cast<int8_t>(index);
}

cItemDialog* NewCommandDialog(WORD templateId, cDialog* parent, cWndManager* manager,
                              int kind, int centreOnList, cControl* list,
                              const ItemEditContext& context) {
  // The dialog is built with the constructor's default table, CommandChoices.
  return MakeItemDialog<cCommandDlg>(templateId, parent, manager, kind, centreOnList, list,
                                     context);
}
