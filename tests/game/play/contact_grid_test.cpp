// The contacts' box index: its answers against comparing every box in turn, and its
// per-faction grids over the characters' boxes.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <list>
#include <random>
#include <vector>

#include "game/play/com_chara.h"
#include "game/play/contact_grid.h"

namespace {

bool AnyByScan(const std::vector<RectD>& boxes, const RectD& box) {
  for (const RectD& b : boxes) {
    if (b.Intersects(box)) return true;
  }
  return false;
}

TEST(ContactGridTest, AnswersAsIntersectsDoes) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // Far apart, so that they land in different cells; one spans the width of the field.
  const std::vector<RectD> boxes = {
      {100, 100, 131, 131},        // a 32 x 32 box
      {-500, -300, -469, -269},    // at negative coordinates
      {0, 2000, 8000, 2010},       // a long one, over many cells
      {5000, 500, 4999, 531},      // of width 0: right is left - 1
      {nan, 0, 10, 10},            // meets nothing
  };
  struct Case {
    const char* name;
    RectD box;
    bool meets;
  };
  const Case cases[] = {
      {"inside", {110, 110, 120, 120}, true},
      {"covering", {0, 0, 300, 300}, true},
      {"edge on its right edge", {131, 100, 140, 131}, true},
      {"edge on its bottom edge", {100, 131, 131, 140}, true},
      {"corner on its top-left corner", {90, 90, 100, 100}, true},
      {"a hair right of it", {131.0001, 100, 140, 131}, false},
      {"a hair above it", {100, 90, 131, 99.999}, false},
      {"far from everything", {3000, 700, 3010, 710}, false},
      {"at negative coordinates", {-480, -280, -470, -270}, true},
      {"beside the negative one", {-468.5, -280, -400, -270}, false},
      {"middle of the long one", {4000, 1990, 4010, 2000}, true},
      {"just under the long one", {4000, 2010.5, 4010, 2020}, false},
      {"across the zero-width one", {4990, 510, 5010, 520}, true},
      {"left of the zero-width one", {4990, 510, 4998, 520}, false},
      {"with a NaN edge", {100, 100, nan, 131}, false},
      {"reaching to infinity", {200, 510, inf, 520}, true},
      {"the whole plane", {-inf, -inf, inf, inf}, true},
  };
  cContactGrid grid;
  grid.Build(boxes);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    EXPECT_EQ(AnyByScan(boxes, k.box), k.meets);
    EXPECT_EQ(grid.AnyIntersects(k.box), k.meets);
  }
}

TEST(ContactGridTest, EmptyGridMeetsNothing) {
  cContactGrid grid;
  EXPECT_FALSE(grid.AnyIntersects({0, 0, 10, 10}));
  grid.Build({{0, 0, 10, 10}});
  grid.Build({});
  EXPECT_FALSE(grid.AnyIntersects({0, 0, 10, 10}));
  const double nan = std::numeric_limits<double>::quiet_NaN();
  grid.Build({{nan, nan, nan, nan}});
  EXPECT_FALSE(grid.AnyIntersects({-1e300, -1e300, 1e300, 1e300}));
}

// Crowds of boxes of every size, some the wrong way round, over a spread of coordinates
// from a few pixels to far beyond any field: the grid answers every question as the scan.
TEST(ContactGridTest, AgreesWithTheScanOnRandomCrowds) {
  std::mt19937 random(12345);
  const double spreads[] = {40, 9000, 1e7, 1e12};
  for (double spread : spreads) {
    SCOPED_TRACE(spread);
    std::uniform_real_distribution<double> where(-spread / 4, spread);
    std::uniform_int_distribution<int> size(-2, 90);
    auto randomBox = [&] {
      const double left = std::floor(where(random)), top = std::floor(where(random));
      return RectD{left, top, left + size(random), top + size(random)};
    };
    for (int count : {1, 7, 300}) {
      std::vector<RectD> boxes;
      for (int i = 0; i < count; ++i) boxes.push_back(randomBox());
      cContactGrid grid;
      grid.Build(boxes);
      int meets = 0;
      for (int q = 0; q < 2000; ++q) {
        const RectD box = randomBox();
        const bool expected = AnyByScan(boxes, box);
        meets += expected ? 1 : 0;
        ASSERT_EQ(grid.AnyIntersects(box), expected)
            << count << " boxes, question " << box.left << "," << box.top << " - " << box.right
            << "," << box.bottom;
      }
      if (spread == 9000 && count == 300) {
        EXPECT_GT(meets, 0);  // the crowd is dense enough that some questions meet
      }
    }
  }
}

// The per-faction indexes answer for the characters' boxes of their own faction, the
// first questions after a change by scanning the list and the later ones from a grid;
// after Invalidate both see the boxes and lists as they are then.
TEST(ContactGridTest, FactionIndexesSeeChangesAfterInvalidate) {
  std::list<cComChara> charas;
  auto add = [&](std::vector<cChara*>& list, double x, double y) {
    cComChara& chara = charas.emplace_back();
    chara.m_ShotBox.rect = RectD{x, y, x + 31, y + 31};
    chara.m_BodyBox.rect = RectD{x + 1000, y, x + 1031, y + 31};
    list.push_back(&chara);
    return &chara;
  };
  std::vector<cChara*> faction1, faction2, none;
  cChara* a = add(faction1, 100, 100);
  add(faction2, 600, 100);
  const RectD atA{110, 110, 120, 120}, atFar{3000, 100, 3010, 110};
  const RectD atBodyOfA{1110, 110, 1120, 120};

  cFactionBoxGrids grids(&cChara::m_ShotBox);
  // Enough questions that every index has answered from its grid too.
  auto ask = [&](int faction, const std::vector<cChara*>& list, const RectD& box) {
    const bool first = grids.AnyIntersects(faction, list, box);
    for (int i = 0; i < 20; ++i) {
      if (grids.AnyIntersects(faction, list, box) != first) {
        ADD_FAILURE() << "the answer changed on question " << i + 2;
      }
    }
    return first;
  };
  EXPECT_TRUE(ask(1, faction1, atA));
  EXPECT_FALSE(ask(2, faction2, atA));          // another faction's index
  EXPECT_FALSE(ask(1, faction1, atBodyOfA));    // not the box indexed
  EXPECT_FALSE(ask(3, none, atA));              // an empty list

  // Moved and filed, then invalidated.
  a->m_ShotBox.rect = RectD{2990, 100, 3021, 131};
  add(faction2, 110, 110);
  grids.Invalidate();
  EXPECT_FALSE(ask(1, faction1, atA));
  EXPECT_TRUE(ask(1, faction1, atFar));
  EXPECT_TRUE(ask(2, faction2, atA));

  // A faction out of range has no index: the caller scans.
  EXPECT_TRUE(grids.AnyIntersects(kFactions, none, atA));
  EXPECT_TRUE(grids.AnyIntersects(-1, none, atA));
}

}  // namespace
