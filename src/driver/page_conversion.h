// One page file converted into its output file: read, checked, converted, written.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "driver/conversion.h"
#include "driver/conversion_report.h"
#include "px/site_map.h"

namespace px2dspx {

// What converting a page file asks for besides its input and output.
struct PageFileOptions {
  // A site map whose rows replace points, links and pictures; none converts the page as it
  // stands. Only read, so conversions side by side may share one.
  const SiteMap* map = nullptr;
  // Whether the report is gathered: the canvas's warnings and what became of each child.
  bool report = false;
  // Whether a page with any warning fails and is not written; its warnings are gathered for it.
  bool strict = false;
  // Whether the page is written as Px draws it (ConversionOptions::pxColours).
  bool pxColours = false;
  // Whether the output's folders are made first, for an output in a tree of folders that is
  // being made; the output is then written by its path's UTF-8 form, "/" between its parts.
  bool makeFolders = false;
  // Whether the written file is handed back, to be read again (for a preview).
  bool keepFile = false;
  // Whether the page is also drawn as Px shows it (see DrawPxCanvas).
  bool pxDrawing = false;
};

// How a page file's conversion ended.
struct PageFileOutcome {
  // The report as far as the conversion came, also when it failed; empty unless gathered.
  PageReport page;
  std::vector<WidgetReport> widgets;
  // The written file, with keepFile.
  std::optional<ConvertedFile> file;
  // The Px drawing, with pxDrawing.
  std::string pxDrawing;
  // The error line of the failure ("TypeName: message"); empty when the output was written.
  std::string error;
};

// Converts the page file at input into the legacy file at output (UTF-8 paths), written
// atomically. Fails, writing nothing, when the page cannot be read, when output would replace
// it, when the conversion fails, when a strict run finds a warning (StrictError) and when the
// file cannot be written; the page is read first, and its text is let go before this returns.
PageFileOutcome ConvertPageFile(const std::string& input, const std::string& output,
                                const PageFileOptions& options);

// Writes the bytes atomically at path, making its folders first, for a file in a tree of folders
// that is being made. A folder that cannot be made fails the write, whose error names the file.
void WriteMakingFolders(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

}  // namespace px2dspx
