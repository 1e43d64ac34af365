// The values of the display header, read from the canvas's own attributes.
#pragma once

#include "legacy/file_image.h"
#include "px/px_data.h"
#include "px/widget_notes.h"
#include "xml/xml_document.h"

namespace px2dspx {

// Empties the bag, collects the canvas element's own attributes into it and reads from them the
// values of the display header: view size, background colour and image, description. Without a
// backgroundColor, a plain colour given as the canvas's "background" is the page colour; with
// pxColours, a canvas that gives neither has no page colour (the viewer's own). With notes, what
// the report tells about the canvas is noted there.
DisplayHeader ReadDisplayHeader(tPxData& bag, XmlNode canvas, CanvasNotes* notes = nullptr,
                                bool pxColours = false);

}  // namespace px2dspx
