// Text snapshots read back: every character byte, attribute, the palette and the cursor
// come back so that the page draws to the same pixels as the screen it was taken of;
// files that are no text snapshot are refused with a reason.
#include "text_snapshot.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontends/common/text_renderer.h"
#include "frontends/headless/snapshot_writer.h"

namespace {

// All 256 characters under attributes that vary in foreground, background and blink.
std::vector<uint8_t> every_character_page() {
  std::vector<uint8_t> text(4000);
  for (std::size_t cell = 0; cell < 2000; ++cell) {
    text[cell * 2] = static_cast<uint8_t>(cell % 256);
    text[cell * 2 + 1] = static_cast<uint8_t>((cell * 37) % 256);
  }
  return text;
}

std::string snapshot_of(const pc::ScreenView& view) { return frontends::text_snapshot_json(view); }

TEST(TextSnapshot, DrawsAsTheScreenItWasTakenOf) {
  const std::vector<uint8_t> text = every_character_page();
  pc::ScreenView view;
  view.text = text;
  view.cursor_row = 7;
  view.cursor_col = 33;
  view.cursor_visible = true;
  for (std::size_t i = 0; i < view.palette.size(); ++i)
    view.palette[i] = pc::rgb6(static_cast<int>(i * 4), 63 - static_cast<int>(i), static_cast<int>(i * 3));

  std::string error;
  const auto snapshot = snapshot2png::read_text_snapshot(snapshot_of(view), error);
  ASSERT_TRUE(snapshot.has_value()) << error;
  const pc::ScreenView back = snapshot2png::screen_of(*snapshot);
  EXPECT_EQ(back.palette, view.palette);
  EXPECT_EQ(back.cursor_row, 7);
  EXPECT_EQ(back.cursor_col, 33);
  EXPECT_TRUE(back.cursor_visible);
  for (bool blink_on : {true, false}) {
    frontends::IndexedPicture original, drawn;
    frontends::render_screen(view, blink_on, original);
    frontends::render_screen(back, blink_on, drawn);
    ASSERT_EQ(drawn.width, original.width);
    ASSERT_EQ(drawn.height, original.height);
    EXPECT_TRUE(drawn.pixels == original.pixels) << "blink " << blink_on;
  }
  // Byte 0 and the space are the one blank: every other byte comes back as it was.
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] != 0 || at % 2 == 1) {
      ASSERT_EQ(snapshot->text[at], text[at]) << "byte " << at;
    }
  }
}

TEST(TextSnapshot, RefusesWhatIsNoTextSnapshot) {
  const std::vector<uint8_t> text(4000, 0x20);  // blanks with attribute 0x20
  pc::ScreenView view;
  view.text = text;
  const std::string good = snapshot_of(view);
  const std::string row(80, ' ');
  std::string attrs;
  for (int col = 0; col < 80; ++col) attrs += "20";
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string s = good;
    const auto at = s.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return s.replace(at, from.size(), to);
  };
  const struct {
    const char* what;
    std::string json;
  } cases[] = {
      {"not JSON", "{\"mode\":3,"},
      {"an array", "[]"},
      {"no text rows", replaced("\"text\"", "\"texts\"")},
      {"a short row", replaced("\"" + row + "\"", "\"" + row.substr(1) + "\"")},
      {"a long row", replaced("\"" + row + "\"", "\"" + row + "x\"")},
      {"a character the PC lacks", replaced("\"" + row + "\"", "\"" + row.substr(1) + "\xe2\x82\xac\"")},
      {"an attribute that is no hex", replaced(attrs, attrs.substr(1) + "g")},
      {"a palette of 15", replaced("[0,", "[")},
      {"no cursor", replaced("\"cursor\"", "\"pointer\"")},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(snapshot2png::read_text_snapshot(c.json, error).has_value()) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
  std::string error;
  EXPECT_TRUE(snapshot2png::read_text_snapshot(good, error).has_value()) << error;
}

}  // namespace
