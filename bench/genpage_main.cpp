// px-genpage WIDGETS [typical|detailed]: writes a generated Px page to standard output.
#include <cstdlib>
#include <iostream>
#include <string_view>

#include "bench/page_generator.h"

int main(int argc, char** argv) {
  const std::string_view style = argc > 2 ? argv[2] : "typical";
  if (argc < 2 || (style != "typical" && style != "detailed")) {
    std::cerr << "usage: px-genpage WIDGETS [typical|detailed]\n";
    return 2;
  }
  const auto widgets = std::strtoul(argv[1], nullptr, 10);
  std::cout << px2dspx::GeneratePage(
      widgets, style == "detailed" ? px2dspx::PageStyle::Detailed : px2dspx::PageStyle::Typical);
  return 0;
}
