// Program entry of px2dspx: hands the command line to the driver.
#include <iostream>
#include <string>
#include <vector>

#include "driver/run.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return px2dspx::Run(args, std::cout, std::cerr);
}
