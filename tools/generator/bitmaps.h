#pragma once
// Shared by the generator steps that draw the default bitmaps.

// The bitmaps are written after the data files.
constexpr int kBitmapStepOrder = 50;
