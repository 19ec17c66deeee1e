// snapshot2png: draws a text snapshot of the headless harness (NNNN.json) as the indexed
// PNG that the window shows for it, with the PC font and the snapshot's palette. The
// README's pictures of text screens are made so (scripts/readme-pictures).
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>

#include "frontends/common/png_writer.h"
#include "frontends/common/text_renderer.h"
#include "text_snapshot.h"

int main(int argc, char** argv) {
  const std::string usage = "usage: snapshot2png SNAPSHOT.json OUT.png";
  if (argc == 2 && std::string(argv[1]) == "--help") {
    std::cout << usage << "\n";
    return 0;
  }
  if (argc != 3) {
    std::cerr << "snapshot2png: " << usage << "\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in.is_open()) {
    std::cerr << "snapshot2png: cannot read '" << argv[1] << "'\n";
    return 1;
  }
  std::stringstream json;
  json << in.rdbuf();
  std::string error;
  const std::optional<snapshot2png::TextSnapshot> snapshot = snapshot2png::read_text_snapshot(json.str(), error);
  if (!snapshot) {
    std::cerr << "snapshot2png: " << argv[1] << ": " << error << "\n";
    return 1;
  }
  frontends::IndexedPicture picture;
  frontends::render_screen(snapshot2png::screen_of(*snapshot), true, picture);
  if (!frontends::write_indexed_png(argv[2], picture.width, picture.height, picture.pixels, snapshot->palette,
                                    &error)) {
    std::cerr << "snapshot2png: " << error << "\n";
    return 1;
  }
  return 0;
}
