#pragma once
// Where the default bitmaps keep their pictures, for the steps that write the default
// project's data (palettes, databases, the default stage) to refer to.
//
// Graphic number 0 of blocks, characters and items is the empty record, so every sheet
// leaves its first cell empty and the pictures start at 1.

namespace sheet {

// bmp\Character1.bmp: one character per 32-pixel row (graphic g is row g mod 15 of sheet
// g div 15 + 1), frames of 32 × 32 across, drawn facing left; the game mirrors each cell
// for facing right. Frames 4-7 repeat 0-3 brightened (the anime set's invincible shift of
// 4) and frames 8-11 repeat 0-3 (its block shift of 8).
enum CharaFrame {
  kStand = 0,
  kWalk1 = 1,
  kWalk2 = 2,
  kJump = 3,
  kInvincibleFrames = 4,
  kBlockFrames = 8,
  kAttack = 12,
  kHurt = 13,
  kDown = 14,
  kCheer = 15,
};
enum CharaGraphic {
  kHero = 1,
  kHeroTwo = 2,
  kSlime = 3,
  kBeetle = 4,
  kBird = 5,
  kHedgehog = 6,
  kGhost = 7,
  kBat = 8,
  kGuard = 9,
  kFrog = 10,
  kVillager = 11,
  kFish = 12,
};
// bmp\Character2.bmp holds the same characters in other colours (graphics 15 + n).
constexpr int kRecolouredCharaBase = 15;

// bmp\Block.bmp: cell c at ((c div 15) × 32, (c mod 15) × 32).
enum BlockCell {
  kGrassTop = 1,
  kDirt = 2,
  kGrassLeft = 3,
  kGrassRight = 4,
  kBrick = 5,
  kStone = 6,
  kHardBlock = 7,
  kBonusBlock = 8,
  kUsedBlock = 9,
  kCrate = 10,
  kIce = 11,
  kPlatform = 12,   // a thin wooden ledge
  kBridge = 13,
  kSpikes = 14,
  kSpring = 15,
  kConveyorLeft = 16,
  kConveyorRight = 17,
  kLava = 18,
  kWater = 19,
  kWaterTop = 20,
  kSandTop = 21,
  kSand = 22,
  kSnowTop = 23,
  kSnow = 24,
  kCaveRock = 25,
  kCastleWall = 26,
  kPillar = 27,
  kPillarTop = 28,
  kLadder = 29,
  kCloud = 30,
  // Scenery drawn behind characters (not solid by their records).
  kBush = 31,
  kFlowers = 32,
  kTallGrass = 33,
  kTreeTrunk = 34,
  kTreeTop = 35,
  kFence = 36,
  kSignArrow = 37,
  kDoor = 38,
  kDoorTop = 39,
  kTorch = 40,
  kGoalFlag = 41,
  kGoalPole = 42,
  kWindow = 43,
  kVine = 44,
};

// bmp\Item.bmp: item i at ((i div 15) × 64 + frame × 32, (i mod 15) × 32), two frames;
// bmp\Item_Mini.bmp holds the same at half size.
enum ItemGraphic {
  kCoin = 1,
  kRedGem = 2,
  kBlueGem = 3,
  kGreenGem = 4,
  kHeart = 5,
  kExtraLife = 6,
  kRedPotion = 7,
  kBluePotion = 8,
  kKey = 9,
  kStar = 10,
  kApple = 11,
  kCherries = 12,
  kClock = 13,
  kShield = 14,
  kBoots = 15,
  kBomb = 16,
  kChest = 17,
  kGoldCrown = 18,
  kMushroom = 19,
  kScroll = 20,
};

// bmp\Shot.bmp: shot s is column pair s div 30 (two 16 × 16 frames), row s mod 30, drawn
// flying left.
enum ShotGraphic {
  kEnergyBall = 1,
  kFireball = 2,
  kIceShard = 3,
  kArrow = 4,
  kThrowingStar = 5,
  kBubble = 6,
  kSpark = 7,
  kBullet = 8,
  kLeaf = 9,
  kNote = 10,
  kRock = 11,
  kBeam = 12,
  kHeartShot = 13,
  kPoisonDrop = 14,
  kBoomerang = 15,
  kBombShot = 16,
};

// bmp\Mark.bmp: mark m at ((m div 15) × 32, (m mod 15) × 32).
enum MarkCell {
  kMarkDot = 0,
  kMarkUp = 1,
  kMarkDown = 2,
  kMarkLeft = 3,
  kMarkRight = 4,
  kMarkJump = 5,
  kMarkNoJump = 6,
  kMarkFast = 7,
  kMarkSlow = 8,
  kMarkDanger = 9,
  kMarkItem = 10,
  kMarkQuestion = 11,
  kMarkExclaim = 12,
  kMarkStar = 13,
  kMarkLock = 14,
  kMarkDigits = 15,   // 15-24: the digits 0-9
  kMarkLetters = 30,  // 30-55: the letters A-Z
};

// bmp\WorldMapChip.bmp: chip g at (32 × (g mod 5), 32 × (g div 5)). The default chips
// 0-4 cannot be walked, 5-9 can.
enum MapChip {
  kChipSea = 0,
  kChipMountain = 1,
  kChipForest = 2,
  kChipRocks = 3,
  kChipDeepSea = 4,
  kChipGrass = 5,
  kChipSand = 6,
  kChipRoad = 7,
  kChipBridge = 8,
  kChipFlowers = 9,
  kChipTown = 10,
  kChipCastle = 11,
  kChipCave = 12,
  kChipSnow = 13,
  kChipShallows = 14,
};

// bmp\WorldEvent.bmp: one event graphic per row; column 0 not cleared, column 1 cleared.
enum EventGraphic {
  kEventStage = 0,
  kEventRoad = 1,
  kEventGate = 2,
  kEventCastle = 3,
  kEventTower = 4,
  kEventStar = 5,
};

}  // namespace sheet
