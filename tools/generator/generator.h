#pragma once
// The default-project generator: every file of the default project (data files written
// through the project's own record classes, bitmaps, sounds, music) is made by code.
// Each kind of content is one step in its own file, registered with GENERATOR_STEP.

#include <string>

// Where a step writes: the program folder (default\, bmp\, wave\, bgm\, e_bmp\ below it).
struct GeneratorOutput {
  std::string folder;  // ends without a separator
  // The full path of a file of the program folder given with '\' separators, its
  // folders created.
  std::string Path(const std::string& relative) const;
};

using GeneratorStepFn = bool (*)(const GeneratorOutput& out);

// Registers a step; steps run in ascending order (ties in name order).
struct GeneratorStep {
  GeneratorStep(int order, const char* name, GeneratorStepFn run);
};
#define GENERATOR_STEP(order, name, fn) \
  static const GeneratorStep generator_step_##fn(order, name, fn)

// Reports a file written (or failed) on the generator's output.
void GeneratorWrote(const std::string& path);
bool GeneratorFailed(const std::string& what);
