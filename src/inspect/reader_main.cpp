// Program entry of dspx-inspect: hands the command line, as UTF-8, to the inspector.
#include <iostream>

#include "inspect/reader_run.h"
#include "platform/platform.h"

int main(int argc, char** argv) {
  return px2dspx::RunInspect(px2dspx::ProgramArguments(argc, argv), std::cout, std::cerr);
}
