// Item sheets (bmp\Item.bmp, bmp\Item_Mini.bmp), the text symbols (bmp\Symbol.bmp) and
// the block marks (bmp\Mark.bmp).

#include <string>
#include <utility>
#include <vector>

#include "tools/generator/bitmaps.h"
#include "tools/generator/bmp_writer.h"
#include "tools/generator/generator.h"
#include "tools/generator/icons.h"
#include "tools/generator/palette.h"
#include "tools/generator/pixel_font.h"
#include "tools/generator/sprite_sheets.h"

namespace {

// Maps each item's position on the sheet to the icon drawn there. ItemSheet draws only the
// positions listed, so an item left out gets nothing drawn in its cells. The list is built once,
// on the first call, and returned by reference.
const std::vector<std::pair<int, Icon>>& ItemIcons() {
  static const std::vector<std::pair<int, Icon>> items = {
      {sheet::kCoin, Icon::kCoin},           {sheet::kRedGem, Icon::kRedGem},
      {sheet::kBlueGem, Icon::kBlueGem},     {sheet::kGreenGem, Icon::kGreenGem},
      {sheet::kHeart, Icon::kHeart},         {sheet::kExtraLife, Icon::kExtraLife},
      {sheet::kRedPotion, Icon::kRedPotion}, {sheet::kBluePotion, Icon::kBluePotion},
      {sheet::kKey, Icon::kKey},             {sheet::kStar, Icon::kStar},
      {sheet::kApple, Icon::kApple},         {sheet::kCherries, Icon::kCherries},
      {sheet::kClock, Icon::kClock},         {sheet::kShield, Icon::kShield},
      {sheet::kBoots, Icon::kBoots},         {sheet::kBomb, Icon::kBomb},
      {sheet::kChest, Icon::kChest},         {sheet::kGoldCrown, Icon::kCrown},
      {sheet::kMushroom, Icon::kMushroom},   {sheet::kScroll, Icon::kScroll},
  };
  return items;
}

// Item i: two frames side by side, 15 items to a column pair.
IndexedImage ItemSheet(int cell) {
  // The sheet is sixteen cells across and fifteen down: eight column pairs of two frames, with
  // room for items 0 to 119. ItemSheet(32) feeds Item.bmp and ItemSheet(16) feeds Item_Mini.bmp.
  IndexedImage image(16 * cell, 15 * cell);
  for (const auto& [item, icon] : ItemIcons()) {
    for (int frame = 0; frame < 2; ++frame) {
      // Example with cell 32: item 17 is in column pair 17 / 15 = 1, so frame 0 starts at x 64 and
      // frame 1 at x 96. It is in row 17 % 15 = 2, so y is 64.
      DrawIcon(image, (item / 15) * 2 * cell + frame * cell, (item % 15) * cell, cell, icon, frame);
    }
  }
  return image;
}

// Symbol for the letter L at (16 × (L − 'a'), 0), in the 16-pixel cells of font 1.
IndexedImage SymbolSheet() {
  // Entry i belongs to the letter 'a' + i, so inserting an entry shifts every later letter. For
  // example, 'd' is the red gem, drawn at x 48.
  static const Icon symbols[26] = {
      Icon::kHeart,     Icon::kStar,      Icon::kCoin,    Icon::kRedGem,    Icon::kKey,
      Icon::kClock,     Icon::kShield,    Icon::kApple,   Icon::kRedPotion, Icon::kBomb,
      Icon::kArrowUp,   Icon::kArrowDown, Icon::kArrowLeft, Icon::kArrowRight, Icon::kRing,
      Icon::kCross,     Icon::kTriangle,  Icon::kSquare,  Icon::kNote,      Icon::kDrop,
      Icon::kSun,       Icon::kMoon,      Icon::kFlower,  Icon::kSkull,     Icon::kSmile,
      Icon::kBolt};
  IndexedImage image(26 * 16, 16);
  for (int i = 0; i < 26; ++i) DrawIcon(image, i * 16, 0, 16, symbols[i], 0);
  return image;
}

// Mark m at ((m div 15) × 32, (m mod 15) × 32): pictures, then digits and letters.
IndexedImage MarkSheet() {
  // Eight columns of fifteen 32-pixel cells, numbered down each column as in the item sheet.
  IndexedImage image(256, 480);
  auto at = [&](int mark, int inset) {
    return std::pair<int, int>{(mark / 15) * 32 + inset, (mark % 15) * 32 + inset};
  };
  const std::vector<std::pair<int, Icon>> pictures = {
      {sheet::kMarkDot, Icon::kRing},          {sheet::kMarkUp, Icon::kArrowUp},
      {sheet::kMarkDown, Icon::kArrowDown},    {sheet::kMarkLeft, Icon::kArrowLeft},
      {sheet::kMarkRight, Icon::kArrowRight},  {sheet::kMarkJump, Icon::kSpring},
      {sheet::kMarkNoJump, Icon::kNoEntry},    {sheet::kMarkFast, Icon::kFastArrows},
      {sheet::kMarkSlow, Icon::kSlowArrows},   {sheet::kMarkDanger, Icon::kSkull},
      {sheet::kMarkItem, Icon::kGift},         {sheet::kMarkStar, Icon::kStar},
      {sheet::kMarkLock, Icon::kLock},
  };
  for (const auto& [mark, icon] : pictures) {
    // Inset 6 centres the 20-pixel icons: 6 + 20 + 6 = 32.
    const auto [x, y] = at(mark, 6);
    DrawIcon(image, x, y, 20, icon);
  }
  BigTextStyle style;
  style.sx = 2;
  style.sy = 2;
  style.ramp = pal::kGold;
  style.topShade = 15;
  style.bottomShade = 10;
  style.outline = pal::kLineBlack;
  // Centres one character in its cell from its measured size; a glyph 12 pixels wide starts 10
  // pixels in.
  auto letter = [&](int mark, char c) {
    const std::string text(1, c);
    const auto [x, y] = at(mark, 0);
    DrawBigText(image, x + (32 - BigTextWidth(text, style)) / 2,
                y + (32 - BigTextHeight(style)) / 2, text, style);
  };
  letter(sheet::kMarkQuestion, '?');
  letter(sheet::kMarkExclaim, '!');
  // Digits fill ten consecutive marks from kMarkDigits and letters 26 from kMarkLetters, so '0' +
  // d and 'A' + l follow the mark order.
  for (int d = 0; d < 10; ++d) letter(sheet::kMarkDigits + d, char('0' + d));
  for (int l = 0; l < 26; ++l) letter(sheet::kMarkLetters + l, char('A' + l));
  return image;
}

bool WriteItemSheets(const GeneratorOutput& out) {
  // The && chain stops at the first write that fails, so the sheets after it are neither built nor
  // written and the step reports false.
  return WriteIndexedBmp(out.Path("bmp\\Item.bmp"), ItemSheet(32)) &&
         WriteIndexedBmp(out.Path("bmp\\Item_Mini.bmp"), ItemSheet(16)) &&
         WriteIndexedBmp(out.Path("bmp\\Symbol.bmp"), SymbolSheet()) &&
         WriteIndexedBmp(out.Path("bmp\\Mark.bmp"), MarkSheet());
}

}  // namespace

GENERATOR_STEP(kBitmapStepOrder, "bitmaps: items, symbols and marks", WriteItemSheets);
