// Generator of varied, mostly valid Px pages from a seed, for differential runs of the converter.
#pragma once

#include <cstdint>
#include <string>

namespace px2dspx {

// One generated page: the file name it is meant to be converted under and its bytes.
struct RandomPage {
  std::string fileName;
  std::string bytes;
};

// The page of `seed`, the same for the same seed on every host: widgets of every converted kind
// with attribute names in mixed case, colours, fonts, layouts, ords, links, maps, images and paths
// in their usual forms and just off them, now and then non-ASCII or malformed values, canvases
// near the child limit, other encodings, and a few pages that fail as a whole.
RandomPage GenerateRandomPage(std::uint64_t seed);

}  // namespace px2dspx
