// One picture of every command page the command dialog can open, each at the defaults of
// a new command, for people to check the layouts side by side
// (pictures/command_pages.png in the test's folder). The pages come from the dialog's
// own choices, so every page that gains a launcher appears here by itself.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "editor/flow/command_bindings.h"
#include "editor/flow/command_dialog.h"
#include "editor/flow/command_rc.h"
#include "project/command.h"
#include "tests/e2e/driver.h"
#include "tests/editor/flow/condition_window_support.h"
#include "tests/support/png_writer.h"

namespace {

using namespace flow_test;

// Builds one contact sheet of every command page the chooser can launch. For each type with a
// launcher, it opens cCommandDlg on a blank new command, presses that type's button, captures the
// page and cancels it. The page is found by the caption its binding table gives it. The pictures
// are then laid out in rows of kSheetColumns with kGap pixels around each cell and written as one
// PNG. Which pages appear follows only from CommandChoices and CommandBindingTables.
constexpr int kSheetColumns = 4;
constexpr int kGap = 8;

TEST(CommandContactSheet, EveryPageWithALauncherAtItsDefaults) {
  // Page captions keyed by template id. Each step below is paired with the caption of the window
  // it acts on, so a launcher whose template has no binding table fails the assertion rather than
  // waiting for a window it cannot name.
  std::map<uint16_t, std::string> captions;
  for (const BindingTableInfo& table : CommandBindingTables()) {
    captions[table.templateId] = table.name;
  }
  const std::vector<ChooserEntry>& choices = CommandChoices();
  std::vector<e2e::Picture> pictures;
  // Type 0 is skipped, and types whose entry has no launcher have no page to open and stay off the
  // sheet.
  for (int type = 1; type < kCommandTypes; ++type) {
    const ChooserEntry& entry = choices[static_cast<size_t>(type)];
    if (!entry.launch) continue;
    const auto caption = captions.find(entry.templateId);
    ASSERT_NE(caption, captions.end()) << "type " << type << " has no checked template";
    cEdCommand command;
    ItemEditContext context;
    context.record = &command;
    // A new row makes the chooser show its buttons first, so the page opens at the defaults of a
    // new command rather than the blank command's own fields.
    context.newRow = 1;
    cCommandDlg chooser(IDD_COMMAND, nullptr, nullptr, 1, 0, nullptr, context, choices);
    e2e::Picture picture;
    RunSteps({{"コマンド", [&entry](HWND dialog) { Press(dialog, entry.button); }},
              {caption->second, [&picture](HWND page) {
                 ShowModalNow(page);
                 EXPECT_TRUE(e2e::Screenshot(page, "", &picture));
                 Press(page, IDC_CMD_CANCEL);
               }}});
    // The page is cancelled, so the chooser ends with 0; StepsDone checks that both steps actually
    // ran.
    EXPECT_EQ(chooser.DoModal(0), 0) << type;
    EXPECT_TRUE(StepsDone()) << type;
    // Only pictures with a width are placed, so a failed screenshot leaves a gap in neither the
    // sheet nor its layout.
    if (picture.width > 0) pictures.push_back(std::move(picture));
  }
  ASSERT_FALSE(pictures.empty());

  // The pictures in rows of four, each row as high as its highest picture, on grey.
  const int rows = (static_cast<int>(pictures.size()) + kSheetColumns - 1) / kSheetColumns;
  // Each column is as wide as its widest picture and each row as high as its highest; 10 pictures,
  // for example, give (10 + 3) / 4 = 3 rows, with pictures 0, 4 and 8 in column 0.
  std::vector<int> columnWidth(kSheetColumns, 0), rowHeight(static_cast<size_t>(rows), 0);
  for (size_t i = 0; i < pictures.size(); ++i) {
    int& width = columnWidth[i % kSheetColumns];
    int& height = rowHeight[i / kSheetColumns];
    width = std::max(width, pictures[i].width);
    height = std::max(height, pictures[i].height);
  }
  // A gap before the first column and after every column: four columns 300 wide give 8 + 4 × (300
  // + 8) = 1240 pixels.
  int sheetWidth = kGap, sheetHeight = kGap;
  for (int width : columnWidth) sheetWidth += width + kGap;
  for (int height : rowHeight) sheetHeight += height + kGap;
  // Three bytes per pixel, every byte 0x80, so any space a smaller picture leaves in its cell
  // stays grey.
  std::vector<uint8_t> rgb(static_cast<size_t>(sheetWidth) * sheetHeight * 3, 0x80);
  int top = kGap;
  for (int row = 0; row < rows; ++row) {
    int left = kGap;
    for (int column = 0; column < kSheetColumns; ++column) {
      const size_t index = static_cast<size_t>(row * kSheetColumns + column);
      if (index >= pictures.size()) break;
      const e2e::Picture& picture = pictures[index];
      // Pictures are packed rows of width × 3 bytes, each copied whole to its cell's top-left
      // corner.
      for (int y = 0; y < picture.height; ++y) {
        std::copy_n(&picture.rgb[static_cast<size_t>(y) * picture.width * 3],
                    static_cast<size_t>(picture.width) * 3,
                    &rgb[(static_cast<size_t>(top + y) * sheetWidth + left) * 3]);
      }
      // Steps by the column's width, not the picture's, so the cells line up down the sheet.
      left += columnWidth[static_cast<size_t>(column)] + kGap;
    }
    top += rowHeight[static_cast<size_t>(row)] + kGap;
  }
  // Relative to the working directory; the stream is a temporary, closed before file_size reads
  // the result.
  std::filesystem::create_directories("pictures");
  std::ofstream("pictures/command_pages.png", std::ios::binary)
      << EncodePng(sheetWidth, sheetHeight, rgb);
  EXPECT_GT(std::filesystem::file_size("pictures/command_pages.png"), 0u);
}

}  // namespace
