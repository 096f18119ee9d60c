#pragma once
// The lists of the play-state records as the screens draw them, with the game's text
// font: the save-slot list, a ranking table and the result box of a cleared stage; and
// the pictures the title and options screens draw once and copy every frame: the title
// menu's box and the options page.
#include <vector>

#include "base/checked.h"
#include "game/draw/draw.h"
#include "game/records/option_data.h"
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

// The title menu's box of width × height, from its top left corner: with the picture menu
// the rows of bmp\GameMode.bmp (entry 48) of the items' kinds, else the items' labels
// with the large font in a window frame (bmp\Window.bmp, entry 45).
void DrawTitleMenuBox(DDSURFACEDATA* box, const std::vector<int>& kinds, int width, int height);

// The options page (640 × 480): the large font's window frame over it, the heading (the
// title item that names the screen) and a row for each shown option item with its label
// and the options' value.
void DrawOptionPage(DDSURFACEDATA* page, const std::vector<int>& kinds,
                    const cOptionData& options);
