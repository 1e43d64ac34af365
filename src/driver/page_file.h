// The page file a conversion reads from disk: its bytes, and the check that a page's output
// spares it.
#pragma once

#include <string>

#include "driver/errors.h"

namespace px2dspx {

// The error of a page or folder whose name the system keeps for a device, which cannot be read:
// ConversionError "FileReadError".
ConversionError ReservedNameError(const std::string& path);
// The bytes of the page at path. Raises ConversionError "FileNotFoundError" when nothing is
// there, "LoadError" for a folder, for a page larger than kMaxPageBytes (refused unread) and
// when it cannot be read, and ReservedNameError's error for a reserved name.
std::string ReadPxPage(const std::string& path);
// Raises ConversionError "OutputNameError" when writing output would replace the page at input.
void RefuseReplacingInput(const std::string& input, const std::string& output);

}  // namespace px2dspx
