// px-genpage WIDGETS [PADDING]: writes a generated Px page to standard output.
#include <cstdlib>
#include <iostream>
#include <string>

#include "bench/page_generator.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: px-genpage WIDGETS [PADDING]\n";
    return 2;
  }
  const auto widgets = std::strtoul(argv[1], nullptr, 10);
  const auto padding = argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 0UL;
  std::cout << px2dspx::GeneratePage(widgets, padding);
  return 0;
}
