// vfrecord: the station's record files for researchers (see `vfrecord --help`).
#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "commands.h"

int main(int argc, char** argv) {
  // A file-size limit fails the write, which then leaves no part of its file behind,
  // instead of ending the program in the middle of it.
  std::signal(SIGXFSZ, SIG_IGN);
  std::vector<std::string> args(argv + 1, argv + argc);
  return vfrecord::run_vfrecord(args, std::cout, std::cerr);
}
