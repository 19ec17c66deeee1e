// Stands in for the start-up program in tests: appends its argument list, one line per
// run, to args.txt in the current directory and ends with status 3.
#include <cstdio>

int main(int argc, char** argv) {
  std::FILE* f = std::fopen("args.txt", "a");
  if (!f) return 1;
  for (int i = 0; i < argc; ++i) std::fprintf(f, "%s%s", i ? " " : "", argv[i]);
  std::fprintf(f, "\n");
  std::fclose(f);
  return 3;
}
