// Test support: the live entries of a property bag as comparable name/value pairs.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "px/px_data.h"

namespace px2dspx {

using BagEntries = std::vector<std::pair<std::string, std::string>>;

// The bag's entries in order, copied so that they can be compared after the bag changes.
inline BagEntries EntriesOf(const tPxData& bag) {
  BagEntries result;
  for (int i = 0; i < bag.Count(); ++i) {
    result.emplace_back(std::string(bag.Keyname(i)), std::string(bag.Value(i)));
  }
  return result;
}

}  // namespace px2dspx
