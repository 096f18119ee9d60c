#pragma once
// The lists of the play-state records as the screens draw them, with the game's text
// font: the save-slot list, a ranking table and the result box of a cleared stage.
#include "base/checked.h"
#include "game/draw/draw.h"
#include "game/records/ranking.h"
#include "game/records/save_data.h"

// A frame 320 pixels wide with count rows of 16 from slot `first` on: each row the slot
// number (first + i + 1) and, for a used slot, its save time; separator lines in palette
// colour 240 between the rows.
void DrawSlotList(DDSURFACEDATA* surface, int x, int y, const cVector<cSlotHeader>& headers,
                  int first, int count);

// The ranking list `kind` in a 270 × 350 frame: the title with the System word of the
// kind, each used place with its number, name and value (clear times as mm:ss.hh), the
// switch hint when the genre enables more than one kind, and the mark at the cursor row
// (-1: none). english: the English title.
void DrawTable(DDSURFACEDATA* surface, int x, int y, const cRanking& ranking, int kind,
               int cursor, int genre, bool english);

// The result box of a cleared stage: one row per kind the stage ranks and the genre
// enables (every kind the stage ranks in single-stage play), with its System word and
// the play state's value, and the mark on the rows whose new place (newRanks[kind]) is
// not -1. Nothing when no kind is shown.
void DrawStageResults(DDSURFACEDATA* surface, int x, int y, const int newRanks[5],
                      const cVector<int32_t>& stageRanking, const cSaveData& state, int genre,
                      bool singleStage);
