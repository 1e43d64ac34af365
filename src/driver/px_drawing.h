// The Px page drawn from its own XML as an SVG picture, to be held against the converted preview.
#pragma once

#include <cstddef>
#include <string>

#include "xml/xml_document.h"

namespace px2dspx {

// Most bytes a page's Px drawing and converted preview may take together: five times the
// converted file plus 50 KB.
constexpr std::size_t PxDrawingBudget(std::size_t convertedBytes) {
  return 5 * convertedBytes + (std::size_t{50} << 10);
}

// Draws the canvas as the Px page shows it: the canvas at its view size and colour, every child
// at its place (its layout, or a shape's geom as left, top, width, height), the children of
// panes at their place inside the pane. Labels show their texts in their font size and colours,
// bound values the last part of their ord's slot path, pictures a framed box with the image's
// name, buttons their caption, Rects a filled rectangle, anything else a framed box with its
// element name. Every page text is escaped and long texts are cut; the drawing stops before it
// passes budget bytes and says so in the picture. No file is read.
std::string DrawPxCanvas(XmlNode canvas, std::size_t budget);

// The drawing cut to at most budget bytes, at the end of a widget, saying so in the picture;
// empty when not even the canvas fits.
std::string FitPxDrawing(std::string drawing, std::size_t budget);

}  // namespace px2dspx
