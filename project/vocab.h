#pragma once
// The names of the choices that flows and commands store as small numbers. Every table is
// an array of names ended by "", a stored value being the index of its name. The command
// type names are in CommandTypes and ItemCommandTypes (project/command.h), the effect
// modes in EffectModeNames (project/chara.h), the movement and shot tables with their
// records (project/move_shot.h), those of conditions in project/condition.h.

#include <cstddef>

// The name of a stored value in a table ended by "": "" for a value outside the table,
// as a value read from a file may be.
template <size_t N>
const char* VocabName(const char* const (&table)[N], int value) {
  return value >= 0 && static_cast<size_t>(value) < N ? table[value] : "";
}

extern const char* const TriggerNames[21];
extern const char* const FlowIdNames[28];
extern const char* const FlowGroupNames[28];
extern const char* const FlowOpNames[7];
extern const char* const FlowOpTargetNames[4];
extern const char* const SelfTargetNames[3];
extern const char* const SelfTargetSystemNames[4];
extern const char* const CalcModeNames[4];
extern const char* const StageClearNames[4];
extern const char* const ClearFacingNames[4];
extern const char* const MessagePosNames[10];
extern const char* const MessageDurationNames[4];
extern const char* const TargetSelectNames[5];
extern const char* const TargetRangeNames[4];
extern const char* const GrantPaletteNames[3];
extern const char* const GrantCommonOnlyNames[2];
extern const char* const EffectPosNames[6];
extern const char* const PictureDurationNames[4];
extern const char* const ShowHideNames[4];
extern const char* const FlowChangeOpNames[4];
extern const char* const FlowChangeTargetNames[28];
