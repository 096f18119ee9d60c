// The control groups that many command pages share, written once.
#include "editor/controls/value_helpers.h"
#include "editor/flow/command_page.h"
#include "editor/flow/command_rc.h"
#include "editor/flow/name_rows.h"
#include "project/database.h"

CommandTable cCommandPage::TimeGroup(int16_t minTime) {
  return {
      EditRow<cEdCommand>(IDC_CMD_TIME, &cEdCommand::m_nTime, minTime, 9999, IDC_CMD_TIME_SPIN),
      EditRow<cEdCommand>(IDC_CMD_CLONE_TIME, &cEdCommand::m_nTimePerClone, -500, 500,
                          IDC_CMD_CLONE_TIME_SPIN),
      CheckRow<cEdCommand>(IDC_CMD_PARALLEL, &cEdCommand::m_bParallel),
  };
}

CommandTable cCommandPage::AnimSoundGroup(int parts) {
  CommandTable rows;
  if (parts & kGroupAnime) {
    NameRows(m_vAnimeNames, Database().m_vAnime, kNamesWithNone);
    rows.push_back(ComboRow<cEdCommand>(IDC_CMD_ANIME, &cEdCommand::m_nAnime, nullptr, 0,
                                        &m_vAnimeNames));
  }
  if (parts & kGroupSound) {
    NameRows(m_vSoundNames, Database().m_vSound, kNamesWithNone);
    rows.push_back(ComboRow<cEdCommand>(IDC_CMD_SOUND, &cEdCommand::m_nSound, nullptr, 0,
                                        &m_vSoundNames));
    m_bSoundPreview = true;
  }
  if (parts & kGroupOffscreen) {
    rows.push_back(CheckRow<cEdCommand>(IDC_CMD_OFFSCREEN_MUTE, &cEdCommand::m_bSoundOffscreenMute));
  }
  return rows;
}
