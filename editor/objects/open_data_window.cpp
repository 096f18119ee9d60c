/*
 * Gives condition pages and lines the open data window's actor names and the common and
 * current-stage variable names.
 */
#include "editor/objects/open_data_window.h"

#include "editor/objects/condition_lines.h"
#include "editor/shell/project_load.h"
#include "project/stage.h"

void FillActorCombo(std::vector<std::string>& names, int withSystem) {
  FillActorNames(names, CurrentDataWindow(), withSystem != 0);
}

void ConditionListLine(std::string& text, int, const cEdCondition& condition) {
  std::vector<std::string> actors;
  // The line's actor names include the system entry.
  FillActorCombo(actors, 1);
  ConditionLineNames names;
  names.actors = &actors;
  names.common = &CommonVariableNames();
  names.stage = &CurrentStage().m_vValInfo;
  FormatConditionLine(text, condition, names);
}
