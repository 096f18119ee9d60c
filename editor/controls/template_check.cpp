/*
 * Loads a dialog template from the program's own resources and checks its control ids against the
 * ids the code uses, giving one text per problem. TemplateProblems reports a template that cannot
 * be read on its own; otherwise it lists ids standing twice first, then the listed ids the
 * template lacks.
 */
#include "editor/controls/template_check.h"

#include <windows.h>

#include <algorithm>

bool LoadDialogTemplateResource(uint16_t templateId, DialogTemplateInfo* info) {
  // Each step runs only when the one before gave a result; a null module means the program itself,
  // and type 5 is the standard dialog resource type.
  HRSRC found = ::FindResourceA(nullptr, MAKEINTRESOURCEA(templateId), MAKEINTRESOURCEA(5));
  HGLOBAL loaded = found ? ::LoadResource(nullptr, found) : nullptr;
  const auto* data = loaded ? static_cast<const uint8_t*>(::LockResource(loaded)) : nullptr;
  return data && ReadDialogTemplate(data, ::SizeofResource(nullptr, found), info);
}

std::vector<std::string> TemplateProblems(uint16_t templateId, const std::vector<uint16_t>& ids) {
  DialogTemplateInfo info;
  if (!LoadDialogTemplateResource(templateId, &info)) {
    return {"template " + std::to_string(templateId) + " missing or not whole"};
  }
  std::vector<std::string> problems;
  for (uint32_t id : DuplicateControlIds(info.ids)) {
    problems.push_back("control " + std::to_string(id) + " twice in the template");
  }
  for (uint16_t id : ids) {
    if (std::find(info.ids.begin(), info.ids.end(), id) == info.ids.end()) {
      problems.push_back("control " + std::to_string(id) + " missing");
    }
  }
  return problems;
}
