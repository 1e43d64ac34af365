// Image maps, units and navigation links: the bag entries that need more than a copy.
#include "px/nav_links.h"

#include <array>
#include <exception>

#include "px/px_data.h"
#include "vocabulary/ascii_text.h"
#include "vocabulary/bacnet_names.h"
#include "vocabulary/text_helpers.h"

namespace px2dspx {

namespace {

constexpr int kMaxMapImages = 5;
constexpr std::string_view kImageEntryNames[kMaxMapImages] = {"image1", "image2", "image3",
                                                               "image4", "image5"};

}  // namespace

bool ParseNavLink(std::string_view lowered, NavLinkParts& out) {
  out.device.clear();
  out.objectRef.clear();
  out.fileRef.clear();
  try {
    // station:|slot:...|deviceid=D&objecttype=T&objectinst=I&bts:repjobfile:FILE
    std::string_view text = lowered;
    FetchToken(text, '|');
    FetchToken(text, '|');
    FetchToken(text, '=');
    out.device = FetchToken(text, '&');
    FetchToken(text, '=');
    std::string_view objectType = FetchToken(text, '&');
    FetchToken(text, '=');
    const std::string_view instance = FetchToken(text, '&');
    FetchToken(text, ':');
    FetchToken(text, ':');
    out.fileRef = FetchToken(text, '&');
    EraseAll(out.fileRef, "/displays");

    if (SameText(out.device, "tmplDeviceId")) out.device.clear();
    if (SameText(objectType, "tmplObjectId") || SameText(instance, "tmplObjInst")) {
      objectType = {};
    }
    if (!objectType.empty()) {
      out.objectRef = ObjTypeAbbrevByNumber(objectType);
      out.objectRef += '-';
      out.objectRef += instance;
    }
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

void tPxData::AddMap(std::string_view val) {
  std::string lowered = LowerAscii(val);
  EraseAll(lowered, "gx:image ");
  std::string_view text = lowered;
  // keys[k] is the map key at which image k takes over; images are 1-based like their names.
  std::array<std::string_view, kMaxMapImages + 2> keys;
  std::array<std::string, kMaxMapImages + 1> images;
  int position = 1;
  while (!text.empty() && position <= kMaxMapImages) {
    std::string_view entry = FetchToken(text, ';');
    // cppcheck-suppress containerOutOfBounds ; position stays below keys.size() by the loop test
    keys[position] = FetchToken(entry, ':');
    FetchToken(entry, '=');
    std::string image(entry);
    EraseAll(image, "/bitmaps");
    EraseAll(image, "bts:repjobfile:");
    // An entry without an image leaves its position to the next entry, which rewrites the key.
    if (!image.empty()) images[position++] = std::move(image);
  }
  const int kept = position - 1;
  std::string value;
  for (int j = 1; j <= kept; ++j) {
    value = images[j];
    value += '|';
    value += j < kept ? keys[j + 1] : std::string_view("0");
    AddPxData(kImageEntryNames[j - 1], value);
  }
}

void tPxData::AddUnits(std::string_view val) {
  // Units taken from a property list have no literal text.
  if (ContainsText(val, "propertylist[")) val = {};
  const int ndx = IndexOfAttr("units");
  if (ndx < 0) {
    AddPxData("units", val);
  } else if (Value(ndx) != "<?>") {
    SetValue(ndx, val);
  }
}

void tPxData::AddNavLink(std::string_view attr, std::string_view navlink) {
  if (const int ndx = IndexOfAttr("navLink"); ndx >= 0) {
    // Only a "launch" target takes the link, in its own letter case; any other link stands.
    if (SameText(Value(ndx), "launch")) {
      std::string launch = "launch|";
      launch += navlink;
      SetValue(ndx, launch);
    }
    return;
  }

  const std::string link = LowerAscii(navlink);
  if (link.starts_with("station:|")) {
    NavLinkParts parts;
    if (!ParseNavLink(link, parts)) AddPxData(attr, "");
    if (link.find("_disp.px") != std::string::npos) {
      AddPxData(attr, parts.fileRef);
    } else if (link.find("_dev.px") != std::string::npos) {
      if (!parts.device.empty()) {
        parts.fileRef += '|';
        parts.fileRef += parts.device;
      }
      AddPxData(attr, parts.fileRef);
    } else if (link.find("_obj.px") != std::string::npos) {
      std::string target = std::move(parts.objectRef);
      if (!parts.device.empty()) target.insert(0, parts.device + ':');
      if (!target.empty()) target.insert(0, 1, '|');
      parts.fileRef += target;
      AddPxData(attr, parts.fileRef);
    }
    // A station link to no display or template stores nothing.
  } else if (!link.empty()) {
    AddPxData(attr, "launch|" + link);
  } else {
    AddPxData(attr, "");
  }
}

}  // namespace px2dspx
