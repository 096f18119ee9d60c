#pragma once
// Shared by the generator steps that draw the default bitmaps.

// The bitmaps are written after the data files.
constexpr int kBitmapStepOrder = 50;

class IndexedImage;
// bmp\Character1.bmp as the character step draws it (the title picture shows its cast).
IndexedImage CharacterSheetOne();
