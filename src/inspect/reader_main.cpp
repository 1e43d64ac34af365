// Program entry of dspx-inspect: hands the command line to the inspector.
#include <iostream>
#include <string>
#include <vector>

#include "inspect/reader_run.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  return px2dspx::RunInspect(args, std::cout, std::cerr);
}
