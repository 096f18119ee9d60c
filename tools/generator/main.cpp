// korvane_generate <program folder>: writes the default project into the program folder.
// korvane_generate --icons <folder>: writes the programs' icons (Game.ico, Editor.ico).
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/generator/generator.h"
#include "tools/generator/program_icon.h"

namespace {

// One registered step: steps run by ascending order, and the name breaks ties and is printed
// before the step runs.
struct Registered {
  int order;
  std::string name;
  GeneratorStepFn run;
};

// A function-local static is built on first call, so it already exists when the first
// GeneratorStep constructor pushes onto it, whatever order other files' static objects are built
// in.
std::vector<Registered>& Steps() {
  static std::vector<Registered> steps;
  return steps;
}

}  // namespace

// Steps may register in any order; main sorts a copy before running them.
GeneratorStep::GeneratorStep(int order, const char* name, GeneratorStepFn run) {
  Steps().push_back({order, name, run});
}

// Turns backslashes into slashes and creates the parent folders, so folder "out" with
// "bmp\\back\\Field.bmp" gives "out/bmp/back/Field.bmp"; a folder that cannot be made is ignored
// here and only shows when the file write fails.
std::string GeneratorOutput::Path(const std::string& relative) const {
  std::string path = folder + "/";
  for (char c : relative) path += c == '\\' ? '/' : c;
  std::filesystem::path parent = std::filesystem::path(path).parent_path();
  std::error_code ignored;
  std::filesystem::create_directories(parent, ignored);
  return path;
}

void GeneratorWrote(const std::string& path) { std::printf("  wrote %s\n", path.c_str()); }

// Always returns false, so a step can end with `return GeneratorFailed(...)`.
bool GeneratorFailed(const std::string& what) {
  std::fprintf(stderr, "generator: %s\n", what.c_str());
  return false;
}

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--icons") return WriteProgramIcons(argv[2]) ? 0 : 1;
  if (argc != 2) {
    std::fprintf(stderr, "usage: korvane_generate <program folder>\n");
    return 2;
  }
  GeneratorOutput out{argv[1]};
  // Trailing separators are stripped so that Path does not build a double slash: "out//" becomes
  // "out".
  while (!out.folder.empty() && (out.folder.back() == '/' || out.folder.back() == '\\')) {
    out.folder.pop_back();
  }
  std::vector<Registered> steps = Steps();
  std::stable_sort(steps.begin(), steps.end(), [](const Registered& a, const Registered& b) {
    return a.order != b.order ? a.order < b.order : a.name < b.name;
  });
  int failures = 0;
  // A failing step does not stop the later ones; any failure makes the exit code 1.
  for (const Registered& step : steps) {
    std::printf("%s\n", step.name.c_str());
    if (!step.run(out)) {
      std::fprintf(stderr, "generator: step \"%s\" failed\n", step.name.c_str());
      ++failures;
    }
  }
  return failures ? 1 : 0;
}
