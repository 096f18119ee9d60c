#pragma once
// The releases at which the records of the ten database files changed, oldest first.
// A member that entered the format at a release is registered only for files of that
// release or later; each class's Read upgrades what older files lacked.

// cEdAnime: the editor's preview sample (number, kind, start cell).
constexpr int kVersionAnimeSample = 55;
// cEdAnimeSet: the flying cell shift, and four basic animations instead of two.
constexpr int kVersionAnimeSetFlying = 119;
// cEdAnimeSet: animations 2 and 3 are the flying ones ("飛行", "飛行移動").
constexpr int kVersionAnimeSetFlyingNames = 128;
// cEdSwordFrame: the two mirror flags for a character facing right.
constexpr int kVersionSwordMirror = 138;
// cEdSwordType, cEdEffect, cEdPicture, cEdSound, cEdBgm: the name-follows-file flag.
constexpr int kVersionNameFromFile = 151;
// cEdBmpCharaExc: the name-follows-file flag.
constexpr int kVersionBmpNameFromFile = 152;
// Every name-follows-file flag read from an older file is dropped (reset to 0).
constexpr int kVersionNameFromFileKept = 153;
// cEdBmpCharaExc: huge characters and their size.
constexpr int kVersionHugeChara = 172;
// cEdCharaEffect, cEdScrEffect: the wave and circle roughness parameters; older
// records get the defaults of their kind.
constexpr int kVersionEffectRoughness = 511;
