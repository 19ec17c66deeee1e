// vfrecord: the station's record files for researchers (see `vfrecord --help`).
#include <iostream>
#include <string>
#include <vector>

#include "commands.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return vfrecord::run_vfrecord(args, std::cout, std::cerr);
}
