// Random Px pages: value makers per kind of attribute, widgets of every kind, page-level faults.
#include "bench/random_page.h"

#include <array>
#include <cstddef>
#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

namespace px2dspx {

namespace {

// Deterministic numbers (splitmix64): the same seed gives the same page on every host.
class Random {
 public:
  // The seed is taken as the state without mixing, which is enough because Next scrambles each
  // state before returning it. The scrambling steps are all reversible, so two different seeds
  // give two different first numbers.
  explicit Random(std::uint64_t seed) : state_(seed) {}

  std::uint64_t Next() {
    // The state itself moves by a constant and the mixing works on a copy. Feeding the mixed value
    // back into the state would be another generator and change the page of each seed.
    state_ += 0x9E3779B97F4A7C15u;
    std::uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
  }
  // A value in [0, n).
  std::uint32_t Below(std::uint32_t n) { return static_cast<std::uint32_t>(Next() % n); }
  // A value in [low, high].
  int Between(int low, int high) {
    // The number of values is high - low + 1, so both ends can occur: Between(-50, 50) draws from
    // 0 to 100 and subtracts 50. low must not exceed high; with high one below low the count would
    // be zero and Below would divide by it.
    return low + static_cast<int>(Below(static_cast<std::uint32_t>(high - low + 1)));
  }
  // True in `percent` of the calls; PerMille counts in thousandths.
  bool Percent(std::uint32_t percent) { return Below(100) < percent; }
  // For rates below one percent or between two percents: PerMille(15) holds in 1.5 percent of the
  // calls. Like Percent it uses up one number whatever the outcome.
  bool PerMille(std::uint32_t perMille) { return Below(1000) < perMille; }
  // Each entry is equally likely, so listing one twice doubles its weight; several lists below
  // rely on that. The list must not be empty, since its size is the divisor. The result is an
  // owned string, so callers can join it with +.
  std::string Pick(std::initializer_list<std::string_view> items) {
    return std::string(items.begin()[Below(static_cast<std::uint32_t>(items.size()))]);
  }

 private:
  // The whole state of a page in the making. Each draw moves it, so adding, removing or reordering
  // a single draw changes what follows it on the page of a given seed.
  std::uint64_t state_;
};

// Text joined left to right: the operands of << are evaluated in order, unlike those of +, so a
// chain that draws several numbers gives the same page whatever the compiler.
class Joined {
 public:
  // Copies the part at once, so a temporary string returned by Digits or Pick may be passed
  // although it ends with the full expression.
  Joined& operator<<(std::string_view part) {
    text_ += part;
    return *this;
  }
  // Lets a chain stand directly in a return statement or after += where a string is expected.
  operator std::string() const { return text_; }  // NOLINT(google-explicit-constructor)

 private:
  std::string text_;
};

using Attributes = std::vector<std::pair<std::string, std::string>>;

// Both bounds are included and may be negative. Leading zeros do not occur, so Digits(r, 0, 99)
// after a decimal point gives ".7" as well as ".70".
std::string Digits(Random& r, int low, int high) { return std::to_string(r.Between(low, high)); }

// A name with its ASCII letters' case changed here and there, now and then.
std::string MixCase(Random& r, std::string_view name) {
  std::string out(name);
  // Leaves 88 percent of the names as they are, after one draw. The other 12 percent take two more
  // draws, and further ones per letter when the change is not to the whole name.
  if (!r.Percent(12)) return out;
  const bool whole = r.Percent(30);
  const bool upper = r.Percent(50);
  for (char& c : out) {
    if (!whole && !r.Percent(30)) continue;
    // With a whole change all letters go the same way, "layout" to "LAYOUT". Otherwise each chosen
    // letter is flipped from its own case, "viewSize" perhaps to "vIewsize". Bytes outside the
    // ASCII letters pass both tests below unchanged, so UTF-8 sequences stay intact.
    const bool flipUp = whole ? upper : (c >= 'a' && c <= 'z');
    if (flipUp && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (!flipUp && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

// Attribute value text: markup characters escaped, CR, LF and tab written as references.
std::string Escape(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 8);
  for (const char c : text) {
    switch (c) {
      // The ampersand is escaped too, even when it begins something that looks like a reference:
      // "&#xD;" from Text is written as "&amp;#xD;" and reads back as those five characters, not
      // as a line break. Each input character is handled once, so the inserted references are not
      // escaped again.
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      // An XML parser turns a literal CR, LF or tab in an attribute value into a space. Written as
      // character references they reach the reader unchanged.
      case '\r':
        out += "&#xD;";
        break;
      case '\n':
        out += "&#xA;";
        break;
      case '\t':
        out += "&#9;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string Word(Random& r) {
  // Besides plain words the list holds markup characters, quotes, blanks and characters of two,
  // three and four UTF-8 bytes. The result is raw text and must go through Escape before it is put
  // into an attribute or between tags.
  return r.Pick({"Boiler",  "supply", "return", "Pump",     "AHU",    "fan",         "zone",
                 "Chiller", "valve",  "temp",   "setpoint", "alarm",  "room",        "floor",
                 "east",    "WEST",   "level",  "flow",     "Kühler", "Température", "Luftmenge",
                 "温度",    "Ω",      "€",      "🔥",        "a&b",    "<x>",         "\"q\"",
                 "%%LF%%",  "'",      "0",      "-",        "  "});
}

std::string Text(Random& r) {
  std::string out;
  // One text in twelve or so runs to 20 to 60 words; the rest have 0 to 5, so empty captions occur
  // as well.
  const int words = r.Percent(8) ? r.Between(20, 60) : r.Between(0, 5);
  for (int i = 0; i < words; ++i) {
    // In one gap of ten the words run together without a space.
    if (i > 0) out += r.Percent(90) ? " " : "";
    out += Word(r);
    if (r.Percent(8)) out += "&#xD;&#xA;";  // the line break as the drawing tool writes it
    // The first three are real control characters, which Escape turns into references. The last is
    // literal text that looks like a reference and is escaped like any other ampersand.
    if (r.Percent(3)) out += r.Pick({"\r\n", "\n", "\t", "&#xA;"});
    if (r.Percent(10)) out += Digits(r, 0, 999);
  }
  return out;
}

std::string Number(Random& r) {
  // Fourteen of the twenty cases fall to the default, a plain number from 0 to 20. The first two
  // cases hold malformed texts and values at or beyond the ends of the signed 32-bit range, the
  // next two decimals with one side missing, such as ".7" and "12.".
  switch (r.Below(20)) {
    case 0:
      return r.Pick({"", " 5", "5 ", "abc", "1,5", "+4", "0x1F", "$10", "x7", "1e3"});
    case 1:
      return r.Pick({"99999999999", "-2147483649", "2147483647", "007", "-05", "1.2.3"});
    case 2:
      return "." + Digits(r, 0, 99);
    case 3:
      return Digits(r, -50, 50) + ".";
    case 4:
    case 5:
      return Joined() << Digits(r, 0, 400) << "." << Digits(r, 0, 99);
    default:
      return Digits(r, 0, 20);
  }
}

std::string Bool(Random& r) {
  // The exact spellings "true" and "false" stand twice, so they make up 4 of the 14 entries; the
  // rest are other cases, other words, digits and an empty value.
  return r.Pick({"true", "false", "true", "false", "True", "FALSE", "yes", "no", "1", "0", "",
                 "always", "t", "never"});
}

std::string Align(Random& r) {
  return r.Pick(
      {"left", "right", "center", "Center", "RIGHT", "top", "bottom", "middle", "", "c", "r"});
}

std::string LayoutToken(Random& r) {
  // Seventeen of twenty-four tokens are whole numbers from 0 to 1600. The others bring malformed
  // text, values just outside the signed 32-bit range, negatives and fractions.
  switch (r.Below(24)) {
    case 0:
      return r.Pick({"1:", "12:3", "", " 10", "10 ", "abc", "1e2", "-0.5"});
    case 1:
      return r.Pick({"2147483648", "-2147483649", "1.5.5", "0.5", "2.5", "+3"});
    case 2:
      return Digits(r, -400, -1);
    case 3:
    case 4:
    case 5:
      return Joined() << Digits(r, 0, 1600) << "." << Digits(r, 0, 9);
    case 6:
      // Two draws stand next to each other after the point, giving two to four decimals: 5 and 40
      // make ".540".
      return Joined() << Digits(r, 0, 1600) << "." << Digits(r, 0, 99) << Digits(r, 0, 99);
    default:
      return Digits(r, 0, 1600);
  }
}

std::string Layout(Random& r) {
  // Mostly four parts. One layout in twenty takes a random count from 0 to 6, so it may be empty,
  // too short or too long, or by chance still four.
  const int parts = r.Percent(5) ? r.Between(0, 6) : 4;
  // Chosen once for the whole text, so one layout uses the same separator throughout. ",," puts an
  // empty part between two tokens.
  const std::string separator = r.Percent(4) ? r.Pick({";", " ", ", ", ",,", "|"}) : ",";
  std::string out;
  for (int i = 0; i < parts; ++i) {
    if (i > 0) out += separator;
    out += LayoutToken(r);
  }
  return out;
}

std::string Font(Random& r) {
  // These few replace the entire font, with the size missing, misplaced or run into the face name.
  // The steps after this build the usual order of styles, size and face, as in "bold 12pt Tahoma".
  if (r.Percent(3)) {
    return r.Pick({"", "bold Arial", "12PT Arial", "bold ptArial", "pt", "Arial 12"});
  }
  std::string out;
  if (r.Percent(30)) out += r.Pick({"bold ", "Bold ", "BOLD "});
  if (r.Percent(15)) out += r.Pick({"italic ", "Italic "});
  if (r.Percent(5)) out += "plain ";
  switch (r.Below(12)) {
    case 0:
      out += Joined() << Digits(r, 6, 20) << "." << Digits(r, 0, 9) << "pt";
      break;
    case 1:
      // Here just the size part is odd, so the styles before it and the face after it are still in
      // their usual places.
      out += r.Pick({"x12ptx", "012pt", "-8pt", "1,2pt", "99999pt", "12pt12pt"});
      break;
    default:
      out += Digits(r, 6, 36) + "pt";
      break;
  }
  if (r.Percent(5)) return out;  // no face: an empty face name
  out += ' ';
  // " Arial " follows the space added above, so its face name is preceded by two blanks and ends
  // in one.
  out += r.Pick({"Arial", "Tahoma", "Courier New", "Segoe UI", "MS Sans Serif", "Verdana",
                 "Times New Roman", "Meiryö", "A Very Long Face Name Beyond Thirty-Two Bytes",
                 " Arial ", "sans-serif"});
  return out;
}

std::string Hex(Random& r, int digits) {
  // Has 22 characters, the ten digits once and the letters A to F in both cases, so a given letter
  // is twice as likely as a given digit and case is mixed within one colour. A length of 0 gives
  // an empty string.
  static constexpr std::string_view kHex = "0123456789ABCDEFabcdef";
  std::string out;
  for (int i = 0; i < digits; ++i) out += kHex[r.Below(static_cast<std::uint32_t>(kHex.size()))];
  return out;
}

std::string Color(Random& r) {
  // Eight of twenty cases reach the default, eight digits whose first pair comes from a short
  // list. The others cover names, 3 and 6 digits, digits without "#", lengths from 0 to 10 and the
  // function forms.
  switch (r.Below(20)) {
    case 0:
    case 1:
      return r.Pick({"red", "Blue", "WHITE", "black", "gray", "grey", "cornflowerblue",
                     "rebeccapurple", "transparent", "Transparent", "lightgoldenrodyellow",
                     "notacolour", "navy", "Yellow", "darkseagreen", "none"});
    case 2:
      return "#" + Hex(r, 3);
    case 3:
    case 4:
    case 5:
      return "#" + Hex(r, 6);
    case 6:
      return Hex(r, 6);
    case 7:
      return "#" + Hex(r, r.Between(0, 10));
    case 8:
      // Red goes up to 300 while the other two stop at 255, so some colours have one component out
      // of range.
      return Joined() << "rgb(" << Digits(r, 0, 300) << "," << Digits(r, 0, 255) << ","
                      << Digits(r, 0, 255) << ")";
    case 9:
      // The opening is picked separately from the four values that follow, so "rgb(" can carry a
      // fourth value and "(" stands without a name. The third value runs from -5 to 999, past both
      // ends of a byte.
      return Joined() << r.Pick({"rgba(", "rgb(", "RGBA(", "hsl(", "("}) << Digits(r, 0, 255) << ","
                      << Digits(r, 0, 255) << r.Pick({",", ", ", " ,"}) << Digits(r, -5, 999) << ","
                      << r.Pick({"0.5", "1", "0", "0.125", ".25", "1.0", "2.555", ""}) << ")";
    case 10:
      return r.Pick({"", "#", "rgb", "rgb()", "rgba(1,2)", "#GG0000", "#12 456", "1E90FF",
                     "#1E90FF0", "#FF1E90FF", "rgb(1;2;3)"});
    case 11:
      if (r.Percent(3)) return "12#456";  // a "#" inside the digits: the conversion fails
      return "#" + Hex(r, 8);
    default:
      return Joined() << "#" << r.Pick({"FF", "80", "00", "ff", "7F"}) << Hex(r, 6);
  }
}

// An image reference: the usual repository form and forms around it.
std::string ImageRef(Random& r) {
  // Stem and extension are drawn apart, so any stem can meet a missing, doubled or oddly cased
  // extension, such as "tank.png.old".
  const std::string name =
      Joined() << r.Pick({"pump", "Fan_Run", "valve", "tank", "logo", "x", "Kühler", "a b", "p"})
               << r.Pick({".bmp", ".BMP", ".gif", ".png", ".jpg", "", ".png.old", ".jpeg", ".Gif"});
  const std::string folder(r.Pick({"/bitmaps/site/", "/bitmaps/", "/Bitmaps/", "/images/", "/",
                                   "/bitmaps/bitmaps/", "/site/bitmaps/"}));
  // Two thirds of the references take the default form. The name and folder are already drawn, so
  // case 2 and case 3 simply leave the folder out, and the draws before the switch are the same
  // for all forms.
  switch (r.Below(12)) {
    case 0:
      return "image(bts:repjobfile:" + folder + name + ")";
    case 1:
      return "repjobfile:" + folder + name;
    case 2:
      return r.Pick({"module://icons/", "file:^", "BTS:REPJOBFILE:", ""}) + name;
    case 3:
      return "bts:repjobfile:" + name;
    default:
      return "bts:repjobfile:" + folder + name;
  }
}

std::string ObjectTypeName(Random& r) {
  // Names in their usual spelling stand beside other letter cases, template placeholders, numbered
  // and unnumbered proprietary types and names of no type at all. Ord joins the result to an
  // instance with an underscore.
  return r.Pick({"analogInput",
                 "analogOutput",
                 "analogValue",
                 "binaryInput",
                 "binaryOutput",
                 "binaryValue",
                 "multiStateInput",
                 "multiStateValue",
                 "multiStateOutput",
                 "calendar",
                 "schedule",
                 "trendlog",
                 "loop",
                 "notificationClass",
                 "accumulator",
                 "proprietary130",
                 "proprietary",
                 "AnalogInput",
                 "ANALOGVALUE",
                 "tmplObjectId",
                 "unknownType",
                 "device",
                 "lift",
                 "staging",
                 "av",
                 "BV"});
}

std::string PropertyName(Random& r) {
  // "presentValue" is listed three times and so makes up 3 of 20 draws, 5 of 20 with its two other
  // spellings. The empty entry gives an ord that ends in a slash.
  return r.Pick({"presentValue",    "presentValue",
                 "presentValue",    "priorityArray",
                 "units",           "highLimit",
                 "lowLimit",        "relinquishDefault",
                 "outOfService",    "statusFlags",
                 "PresentValue",    "PRESENTVALUE",
                 "proprietary512",  "proprietary",
                 "description",     "objectName",
                 "unknownProperty", "",
                 "eventState",      "covIncrement"});
}

std::string Instance(Random& r) {
  // BACnet object instances have 22 bits, so 4194303 is the largest value that fits and 4194304
  // the first that does not. Thirteen or more of sixteen draws stay small, from 0 to 2000.
  switch (r.Below(16)) {
    case 0:
      return r.Pick({"", "tmplObjInst", "00", "4194303", "4194304", "-1", "x"});
    case 1:
      // Six digits followed by three make a nine-digit number, far beyond the 22-bit range.
      return Joined() << Digits(r, 100000, 999999) << Digits(r, 100, 999);
    default:
      return Digits(r, 0, 2000);
  }
}

std::string Device(Random& r) {
  switch (r.Below(16)) {
    case 0:
      return r.Pick({"", "tmplDeviceId", "TMPLDEVICEID", "abc", "-5", "0x10"});
    case 1:
      return Digits(r, 100000000, 999999999);  // nine digits
    case 2:
      // Seven digits up to the top of the 22-bit range, so these are long but still fit.
      return Digits(r, 1000000, 4194303);
    default:
      return Digits(r, 1, 9999);
  }
}

// An ord of a binding: the station's virtual point in its usual form, and forms just off it.
std::string Ord(Random& r) {
  // Object, property and device are drawn into variables before the text is put together. The +
  // chains below then hold at most one draw each, which keeps the result independent of the order
  // in which a compiler evaluates operands.
  std::string object = std::string(ObjectTypeName(r));
  if (!r.Percent(5)) object += "_" + Instance(r);
  // Replaces the object built so far; the draws spent on its type and instance are not taken back.
  if (r.Percent(3)) object = "device_" + Digits(r, 1, 9999);
  if (r.Percent(2)) object += ";x=1";
  std::string property(PropertyName(r));
  // Adds an array index such as ";index=8". Key and value are picked separately, so a misspelled
  // key can carry a good value and a good key an empty or non-numeric one. The last key has no
  // "=", which yields ";index8".
  if (r.Percent(12)) {
    property += r.Pick({";index=", ";index=", ";Index=", ":index=", ";idx=", "?index=", ";index"});
    property += r.Pick({"8", "1", "16", "0", "300", "", "x", "65536"});
  }
  const std::string device = Device(r);
  std::string ord;
  // Cases 0 to 10 each change one thing about the form, and the remaining 29 of 40 draws give the
  // usual one, for example
  // "station:|bts:bacdev:12|slot:virtual|virtual:/analogInput_5/presentValue".
  switch (r.Below(40)) {
    case 0:
      ord = "station:|slot:/Drivers/BacnetNetwork/" + device + "/points/" + object;
      break;
    case 1:
      ord = "station:|bts:bacdev:" + device + "|virtual:/" + object + "/" + property;
      break;
    case 2:
      ord = "station: | bts:bacdev:" + device + " | slot:virtual|virtual:/ " + object + " / " +
            property;
      break;
    case 3:
      ord = "station:|bts:bacdev:" + device + "|slot:virtual|virtual:/" + object;
      break;
    case 4:
      ord = "station:|bts:bacdev:" + device + "|slot:virtual|virtual:/" + object + "/";
      break;
    case 5:
      ord = "station:|bts:bacdev:" + device + "|slot:virtual|virtual:/" + object + "/" + property +
            "/" + r.Pick({"x", "extra/more", ""});
      break;
    case 6:
      ord = "/" + object + "/" + property;
      break;  // no station part
    case 7:
      ord = r.Pick({"", "err", "notepad.exe", "slot:/", "station:|", "|||", "/",
                    "station:|bts:bacdev:", "h:\\x", "station:|bts:bacdev:\t9"});
      break;
    case 8:
      // The three separators are drawn independently, so an ord may mix right and wrong ones. Now
      // and then all of them come out as "|", which is the usual form again.
      ord = Joined() << "station:" << r.Pick({":", "||", "|"}) << "bts:bacdev:" << device
                     << r.Pick({":", "|", "||", "/"}) << "slot:virtual" << r.Pick({":", "|", "/"})
                     << "virtual:/" << object << "/" << property;
      break;
    case 9:  // longer than most: a long device or a long property name
      // Lengthens the property by 100 to 200 letters, which makes it an unknown name as well as a
      // long one.
      ord = "station:|bts:bacdev:" + device + "|slot:virtual|virtual:/" + object + "/" + property +
            std::string(static_cast<std::size_t>(r.Between(100, 200)), 'v');
      break;
    case 10:
      ord = "station:|bts:bacdev:" + device + "|slot:virtual|virtual:/" + object + "/" + property +
            "|x";
      break;
    default:
      ord = "station:|bts:bacdev:" + device + "|slot:virtual|virtual:/" + object + "/" + property;
  }
  // Applies to all forms above and may append blanks, quotes or markup characters; Write escapes
  // them when the attribute is written.
  if (r.Percent(2)) ord += std::string(Word(r));
  return ord;
}

// A navigation link: display, device and object templates, launch links and forms around them.
std::string NavLink(Random& r) {
  // Three values in four are plain numbers from 0 to 30, the rest come from the list of odd forms
  // passed in. The list is used within the call and not kept.
  const auto field = [&r](std::initializer_list<std::string_view> odd) {
    if (r.Percent(75)) return Digits(r, 0, 30);
    return r.Pick(odd);
  };
  const std::string device =
      r.Percent(70) ? Digits(r, 1, 9999) : r.Pick({"", "tmplDeviceId", "TmplDeviceId", "x"});
  const std::string type = field({"", "tmplObjectId", "$2", "0x2", "x2", "-1", "abc", "999", "1 "});
  const std::string instance = field({"", "tmplObjInst", "TMPLOBJINST", "4194303", "x"});
  // Prefix, stem and ending are drawn separately, so a link may point to a file without a folder,
  // without an ending or with two endings in a row.
  const std::string file =
      Joined() << r.Pick({"bts:repjobfile:/displays/site/",
                          "bts:repjobfile:", "bts:repjobfile:/Displays/", "/displays/", ""})
               << r.Pick({"plant", "AHU_1", "boiler", "Kühler", "x"})
               << r.Pick({"_disp.px", "_dev.px", "_obj.px", "_DISP.PX", "_Obj.px", ".px",
                          "_disp.px_dev.px", ""});
  // Eight of fourteen draws reach the default, the full link with device, type, instance and file.
  // The plain "&" between the keys is right here, because Escape writes it as "&amp;" later.
  switch (r.Below(14)) {
    case 0:
      return r.Pick({"", "notepad.exe", "C:\\Tools\\trend.exe -d 5", "http://h/p", "Launch", "top",
                     "previous"});
    case 1:  // keys in another order
      return "station:|slot:/config|objecttype=" + type + "&deviceid=" + device +
             "&objectinst=" + instance + "&" + file;
    case 2:
      return "station:|slot:/config|deviceid=" + device;
    case 3:
      return "station:|" + file + "|deviceid=" + device + "&objecttype=" + type + "&";
    case 4:
      // A different notation altogether: the file comes first and the object follows as device,
      // type letters and instance, as in "site/a/1_obj.px|12:AV-3".
      return "site/a/1_obj.px|" + device + ":AV-" + instance;
    case 5:
      return "Station:|slot:/config|deviceid=" + device + "&objecttype=" + type +
             "&objectinst=" + instance + "&" + file;
    default:
      return "station:|slot:/config|deviceid=" + device + "&objecttype=" + type +
             "&objectinst=" + instance + "&" + file;
  }
}

// An image map of the analog picture: up to seven entries, some without a usable image.
std::string Map(Random& r) {
  // The normal prefix is listed twice among five. The last form lacks the blank, so the first key
  // follows "image" directly.
  std::string out(r.Pick({"gx:image ", "gx:image ", "GX:Image ", "", "gx:image"}));
  // With no entries the map is the bare prefix, or an empty text.
  const int entries = r.Between(0, 7);
  for (int i = 0; i < entries; ++i) {
    if (i > 0) out += ';';
    // Keys are drawn without regard to the entries before, so they need not ascend and the same
    // key can come twice.
    const std::string key = r.Percent(85) ? Digits(r, -10, 100) : r.Pick({"", "x", "1.5"});
    switch (r.Below(12)) {
      case 0:
        out += key + ":" + ImageRef(r);
        break;  // no "="
      case 1:
        out += key + "=" + ImageRef(r);
        break;  // no ":"
      case 2:
        out += key + ":a=";
        break;  // no image
      case 3:
        out += key + ":a=bts:repjobfile:/bitmaps";
        break;
      default:
        // The letter follows the entry's position, so the third entry with key 50 reads "50:c="
        // and then the image. Seven entries at most keep it between "a" and "g".
        out += key + ":" + std::string(1, static_cast<char>('a' + i)) + "=" + ImageRef(r);
    }
  }
  return out;
}

std::string Units(Random& r) {
  return r.Pick({"degF", "degC", "°C", "%", "kW", "Pa", "propertyList[2]", "PropertyList[", "",
                 "<?>", "m³/h", "percent"});
}

std::string PathNumber(Random& r) {
  // Negative and oddly written numbers take two of the forty cases. A long path has hundreds of
  // numbers, so even these rare forms turn up in it regularly.
  switch (r.Below(40)) {
    case 0:
      return r.Pick({"1e2", "1e-5", "-0", "0.", ".5", "-.5", "1e"});
    case 1:
      return Joined() << Digits(r, -500, -1) << "." << Digits(r, 0, 99);
    case 2:
    case 3:
    case 4:
    case 5:
      return Joined() << Digits(r, 0, 1600) << "." << Digits(r, 0, 99);
    default:
      return Digits(r, 0, 1600);
  }
}

std::string PathPoint(Random& r) {
  // Includes a comma, doubled blanks and a tab as separators; the single blank is listed three
  // times out of seven.
  return Joined() << PathNumber(r) << r.Pick({" ", " ", " ", ",", ", ", "  ", "\t"})
                  << PathNumber(r);
}

// A path text of the omni graphic: every command letter, odd spacing and now and then a fault.
std::string PathText(Random& r) {
  // Returns a path that is empty, has no command letter or starts with something other than a
  // complete move.
  if (r.Percent(2)) return r.Pick({"", "   ", "10 10", "Z", "M", "L 5 5"});
  if (r.PerMille(15)) {
    // Whole paths with one fault each, such as a missing operand, a leftover number or a zero arc
    // radius. 1e39 is beyond the range of a float but fits a double, while 1e400 is beyond both.
    return r.Pick({"M 1E5 2", "M +1 2", "M1.5.5 2", "M 10 10 H", "M 10 10 L 20 20 30",
                   "M 0 0 A 0 0 0 0 1 10 10", "M 1e39 0", "M 0 0 H,10", "M 0 0 L 1e400 0"});
  }
  std::string out = Joined() << r.Pick({"M ", "M", "m ", " M "}) << PathPoint(r);
  // One path in twenty is long, 100 to 400 segments. The rest have up to 12, and with 0 the path
  // is the starting move alone.
  const int segments = r.Percent(5) ? r.Between(100, 400) : r.Between(0, 12);
  for (int i = 0; i < segments; ++i) {
    // The string has 24 letters: ten commands in both cases and then L and C twice more, so a
    // capital L or C is three times as likely as another letter. The bound must match the length;
    // 25 would reach the terminating null.
    const char letter = "MmLlHhVvCcSsQqTtAaZzLLCC"[r.Below(24)];
    out += ' ';
    out += letter;
    // One letter in five is followed directly by its first number, as in "L5 5".
    out += r.Percent(80) ? " " : "";
    switch (letter) {
      case 'H':
      case 'h':
      case 'V':
      case 'v':
        out += PathNumber(r);
        break;
      case 'C':
      case 'c':
        out += Joined() << PathPoint(r) << " " << PathPoint(r) << " " << PathPoint(r);
        break;
      case 'S':
      case 's':
      case 'Q':
      case 'q':
        out += Joined() << PathPoint(r) << " " << PathPoint(r);
        break;
      case 'A':
      case 'a':
        // Two radii, a rotation, two flags and the end point. The radii start at 1, so a zero
        // radius comes from the fault list above alone. "0,1" separates the flags by a comma, and
        // "2 0.5" holds values that are no flags.
        out += Joined() << Digits(r, 1, 50) << " " << Digits(r, 1, 50) << " " << Digits(r, 0, 90)
                        << " " << r.Pick({"0 1", "1 0", "0 0", "1 1", "0,1", "2 0.5"}) << " "
                        << PathPoint(r);
        break;
      case 'Z':
      case 'z':
        break;
      default:
        out += PathPoint(r);
        // Covers move, line and smooth quadratic commands, where a second point without a new
        // letter repeats the command.
        if (r.Percent(20)) out += " " + PathPoint(r);  // a repeated group
    }
  }
  // Closes the path, leaves trailing white space or adds "x", which is no path command.
  if (r.Percent(10)) out += r.Pick({" Z", " z ", "Z", " x", "\n"});
  return out;
}

// A value of some kind for an attribute the widget does not usually carry.
std::string AnyValue(Random& r) {
  // The kind of value is drawn without looking at the attribute, so it usually does not suit the
  // name it is given to. Texts take two of the eight cases.
  switch (r.Below(8)) {
    case 0:
      return Color(r);
    case 1:
      return Number(r);
    case 2:
      return Bool(r);
    case 3:
      return ImageRef(r);
    case 4:
      return Ord(r);
    case 5:
      return Layout(r);
    default:
      return Text(r);
  }
}

// The places that pick a stray attribute draw an index below 81. A new name therefore goes before
// the last entry, and both the array size and those three bounds have to grow with it.
constexpr std::array<std::string_view, 82> kAttributeNames = {"activeColor",
                                                              "activeText",
                                                              "alarmColor",
                                                              "alarmContextMenu",
                                                              "alarmHigh",
                                                              "alarmLow",
                                                              "alarmOffImage",
                                                              "alarmOnImage",
                                                              "background",
                                                              "backgroundColor",
                                                              "backgroundImage",
                                                              "bindingType",
                                                              "colorBackgrnd",
                                                              "colorForegrnd",
                                                              "commandPriority",
                                                              "confirmedDataEntry",
                                                              "defaultColor",
                                                              "degradeBehavior",
                                                              "displayDescription",
                                                              "displayFactor",
                                                              "fill",
                                                              "font",
                                                              "foreground",
                                                              "geom",
                                                              "halign",
                                                              "highColor",
                                                              "hscroll",
                                                              "Image",
                                                              "inactiveColor",
                                                              "inactiveText",
                                                              "layout",
                                                              "lowColor",
                                                              "lowerExtent",
                                                              "lowerSetpoint",
                                                              "map",
                                                              "midColor",
                                                              "name",
                                                              "navLink",
                                                              "newWindow",
                                                              "noMenu",
                                                              "nullColor",
                                                              "nullText",
                                                              "offImage",
                                                              "onImage",
                                                              "ord",
                                                              "Other",
                                                              "point",
                                                              "precision",
                                                              "ptSchedContextMenu",
                                                              "readOnly",
                                                              "scaleToFit",
                                                              "securityLevel",
                                                              "useValue",
                                                              "showPoint",
                                                              "showText",
                                                              "showTooltip",
                                                              "target",
                                                              "text",
                                                              "textToIconAlign",
                                                              "transparent",
                                                              "trendContextMenu",
                                                              "units",
                                                              "upperExtent",
                                                              "upperSetpoint",
                                                              "URI",
                                                              "valign",
                                                              "viewSize",
                                                              "vscroll",
                                                              "image1",
                                                              "image2",
                                                              "image3",
                                                              "image4",
                                                              "image5",
                                                              "NewFile",
                                                              "DisplayType",
                                                              "OverwriteFile",
                                                              "Create",
                                                              "StyleFile",
                                                              "TDMHeader",
                                                              "TDMData",
                                                              "CreateObject",
                                                              "-err-"};

// kAttributeNames ends in "-err-", the name of no attribute; it is never picked.

// The value of a known attribute, by the form that attribute takes.
std::string ValueFor(Random& r, std::string_view name) {
  // Compares exactly, including case. That works because Add passes the name as the tables spell
  // it and keeps the changed spelling for the page alone.
  const auto is = [name](std::initializer_list<std::string_view> names) {
    for (const std::string_view n : names) {
      if (n == name) return true;
    }
    return false;
  };
  if (is({"layout"})) return Layout(r);
  if (is({"viewSize"})) {
    // Fifteen percent get a layout text instead, which normally has four parts where a size has
    // two.
    if (!r.Percent(85)) return Layout(r);
    return Joined() << LayoutToken(r) << "," << LayoutToken(r);
  }
  if (is({"font"})) return Font(r);
  // Leaves out the first letter so that both "activeColor" and "colorForegrnd" match. The tests
  // run from top to bottom and the first match decides, so a broader test moved up would take
  // names away from the later ones.
  if (name.find("olor") != std::string_view::npos || is({"background", "foreground", "fill"})) {
    return Color(r);
  }
  if (name.find("Image") != std::string_view::npos || is({"Other", "alarmLow", "alarmHigh"})) {
    return ImageRef(r);
  }
  if (name.find("ContextMenu") != std::string_view::npos ||
      is({"confirmedDataEntry", "readOnly", "scaleToFit", "useValue", "showPoint", "showText",
          "showTooltip", "transparent", "newWindow", "noMenu", "hscroll", "vscroll"})) {
    return Bool(r);
  }
  if (is({"halign", "valign", "textToIconAlign"})) return Align(r);
  // The wide range runs from just below 256 to just above 65535, so it crosses the limits of one
  // and two bytes.
  if (is({"securityLevel"})) return r.Percent(15) ? Digits(r, 250, 70000) : Number(r);
  if (is({"commandPriority", "precision", "displayFactor"})) return Number(r);
  if (is({"ord", "point", "upperExtent", "upperSetpoint", "lowerExtent", "lowerSetpoint"})) {
    // One point in five is written in a short notation like "1234:AV-7-P87[8]" instead of as an
    // ord.
    return r.Percent(80) ? Ord(r) : "1234:AV-" + Digits(r, 0, 99) + "-P87[8]";
  }
  if (is({"navLink"})) return NavLink(r);
  if (is({"map"})) return Map(r);
  if (is({"units"})) return Units(r);
  if (is({"geom"})) return PathText(r);
  if (is({"URI"})) {
    return Joined() << "/trend/viewer?device=" << Digits(r, 1, 9999) << "&log=" << Text(r);
  }
  if (is({"target"}))
    return r.Pick({"launch", "Launch", "top", "previous", "display", "DISPLAY", "", "_blank"});
  if (is({"degradeBehavior"})) return r.Pick({"disable", "none", "hide", ""});
  if (is({"bindingType"})) {
    return r.Pick({"upperSetpoint", "upperExtent", "lowerSetpoint", "lowerExtent", "UPPEREXTENT",
                   "value", ""});
  }
  // Joins image and number in one value, as in "bts:repjobfile:/bitmaps/site/pump.bmp|50".
  if (name.starts_with("image")) return Joined() << ImageRef(r) << "|" << Digits(r, 0, 100);
  // The fallback for captions and state texts, and for names in the table that no test above
  // knows, so a new name without a test gets a random text.
  return Text(r);
}

// An element: name, attributes and children already written.
struct Element {
  std::string name;
  // Values are kept raw, and Write escapes them. Escaping them earlier would do it twice.
  Attributes attributes;
  // Finished markup that Write copies without escaping. Elements are therefore built from the
  // inside out, and plain text has to be escaped by whoever adds it.
  std::vector<std::string> children;
};

// Appends the attribute unless one of that exact spelling is there (the page would not load).
void Put(Attributes& attributes, std::string name, std::string value) {
  // Attribute names are case-sensitive in XML, so "layout" and "LAYOUT" may stand together while a
  // second "layout" would make the page malformed. The first value stays and the later one is
  // dropped.
  for (const auto& attribute : attributes) {
    if (attribute.first == name) return;
  }
  attributes.emplace_back(std::move(name), std::move(value));
}

void Add(Random& r, Attributes& attributes, std::string_view name, std::uint32_t percent) {
  if (!r.Percent(percent)) return;
  // Spelling and value are drawn in separate statements, since the order of evaluation between
  // function arguments is not fixed. The value is drawn even when Put then drops it, so a
  // duplicate still moves the generator on.
  std::string spelled = MixCase(r, name);
  Put(attributes, std::move(spelled), ValueFor(r, name));
}

std::string Write(Random& r, const Element& element) {
  std::string out = "<" + element.name;
  for (const auto& [name, value] : element.attributes) {
    // A line break now and then separates attributes just as well as a blank does in XML.
    out += r.Percent(97) ? " " : "\n   ";
    out += name;
    out += "=\"";
    out += Escape(value);
    out += '"';
  }
  // The end tag below repeats element.name, so a name whose case was changed still closes
  // correctly.
  if (element.children.empty()) return out + "/>";
  out += '>';
  for (const std::string& child : element.children) out += child;
  return out + "</" + element.name + ">";
}

// A binding element below a widget, with the attributes such bindings carry.
std::string Binding(Random& r, std::string_view name, const std::vector<std::string_view>& more) {
  Element binding{MixCase(r, name), {}, {}};
  Add(r, binding.attributes, "ord", 95);
  // Each extra attribute gets its own 45 percent chance, so a binding can have all or none of
  // them. They appear in the order of the list.
  for (const std::string_view attribute : more) Add(r, binding.attributes, attribute, 45);
  if (r.Percent(10)) Add(r, binding.attributes, kAttributeNames[r.Below(81)], 100);
  // Nests one binding in another. The call can recurse, but each level goes on with a chance of 3
  // percent, so the depth stays small.
  if (r.Percent(3)) binding.children.push_back(Binding(r, "BtValueBinding", {}));
  return Write(r, binding);
}

// In kind order, so kind k is entry k - 1. The cases in Widget use the same numbers; moving a name
// here without its case would give an element the attributes of another kind.
constexpr std::array<std::string_view, 13> kWidgetNames = {
    "BtLabel",          "BtWebUIViewItem",  "BtBorderPane",
    "BtDateTime",       "BtBoundLabel",     "BtSetPointFieldEditor",
    "BtCheckBox",       "BtUserBitmapItem", "BtUserAnimatedItem",
    "BtUserAnalogItem", "BtOmniItem",       "BtUserImageItem",
    "BtPushButton"};

// Used for the binding of a bound label. The order here becomes the order of the attributes on the
// page.
const std::vector<std::string_view> kValueTexts = {
    "activeText",       "inactiveText",      "nullText",
    "activeColor",      "inactiveColor",     "nullColor",
    "defaultColor",     "alarmColor",        "units",
    "displayFactor",    "precision",         "trendContextMenu",
    "alarmContextMenu", "ptSchedContextMenu"};

const std::vector<std::string_view> kPictureBinding = {
    "offImage",         "onImage",           "alarmOffImage",      "alarmOnImage",
    "alarmContextMenu", "trendContextMenu",  "ptSchedContextMenu", "commandPriority",
    "securityLevel",    "confirmedDataEntry"};

// One widget of the kind (1 to 13) with its attributes and bindings.
std::string Widget(Random& r, int kind) {
  // kind must lie between 1 and 13, because it indexes the name table unchecked.
  Element w{MixCase(r, kWidgetNames[static_cast<std::size_t>(kind - 1)]), {}, {}};
  Attributes& a = w.attributes;
  if (r.Percent(60)) Put(a, "name", "w" + Digits(r, 0, 9999));
  Add(r, a, "layout", 95);
  // Drawn for all kinds, also those that have no use for it, and applied in one place or another
  // below: on the element itself or on the title of a border pane.
  const bool withFont = r.Percent(97);
  switch (kind) {
    case 1:
      Add(r, a, "text", 90);
      if (withFont) Add(r, a, "font", 100);
      for (auto n : {"foreground", "background", "halign", "valign", "transparent", "colorForegrnd",
                     "colorBackgrnd", "alarmColor"}) {
        Add(r, a, n, 40);
      }
      break;
    case 2:
      Add(r, a, "URI", 90);
      for (auto n : {"activeColor", "inactiveColor", "nullColor", "halign", "valign", "alarmColor",
                     "colorBackgrnd", "transparent"}) {
        Add(r, a, n, 25);
      }
      break;
    case 3: {
      // A border pane carries its caption on a child element, so text, font and colours go there.
      // One pane in twenty leaves the finished title out, after its draws were made.
      Element title{MixCase(r, "BtTitle"), {}, {}};
      Add(r, title.attributes, "text", 90);
      if (withFont) Add(r, title.attributes, "font", 100);
      Add(r, title.attributes, "foreground", 40);
      Add(r, title.attributes, "background", 40);
      if (r.Percent(95)) w.children.push_back(Write(r, title));
      break;
    }
    case 4:
    case 5:
    case 6:
    case 7:
      // Four kinds share the font and colour attributes; the tests on kind below add what sets
      // them apart. Kind 4 gets no binding here.
      if (withFont) Add(r, a, "font", 100);
      for (auto n : {"foreground", "background", "halign", "valign", "transparent", "alarmColor",
                     "colorForegrnd"}) {
        Add(r, a, n, 40);
      }
      if (kind == 5) {
        Add(r, a, "hscroll", 30);
        Add(r, a, "vscroll", 30);
        // One label in twenty gets a binding element that belongs to other widgets, still with the
        // value texts of a bound label.
        w.children.push_back(
            Binding(r, r.Percent(95) ? "BtBoundLabelBinding" : "BtUserItemBinding", kValueTexts));
      }
      if (kind == 6) {
        w.children.push_back(
            Binding(r, "BtSetPointBinding",
                    {"commandPriority", "confirmedDataEntry", "securityLevel", "displayFactor",
                     "precision", "units", "activeText", "inactiveText", "nullText"}));
      }
      if (kind == 7) {
        Add(r, a, "text", 90);
        Add(r, a, "textToIconAlign", 50);
        w.children.push_back(Binding(r, "BtUserItemBinding",
                                     {"commandPriority", "confirmedDataEntry", "securityLevel",
                                      "defaultColor", "alarmColor"}));
      }
      // The unit binding is added after the value binding, so it is the second child of the
      // widget.
      if ((kind == 5 || kind == 6) && r.Percent(40)) {
        w.children.push_back(Binding(r, "BtUnitBinding", {}));
      }
      break;
    case 8:
    case 9:
      Add(r, a, "scaleToFit", 50);
      Add(r, a, "readOnly", 30);
      w.children.push_back(Binding(r, "BtUserItemBinding", kPictureBinding));
      break;
    case 10:
      Add(r, a, "scaleToFit", 50);
      // "map" is listed twice for two chances of 45 percent, about 70 percent together. If both
      // hit with the same spelling Put keeps the first; with different spellings the binding
      // carries two maps.
      w.children.push_back(Binding(r, "BtUserItemBinding",
                                   {"map", "map", "Other", "alarmLow", "alarmHigh", "image1",
                                    "commandPriority", "trendContextMenu", "securityLevel"}));
      break;
    case 11: {
      Add(r, a, "geom", 97);
      if (withFont) Add(r, a, "font", 100);
      for (auto n : {"fill", "foreground", "text", "useValue", "showPoint", "showText",
                     "showTooltip", "navLink", "transparent"}) {
        Add(r, a, n, 50);
      }
      if (r.Percent(80)) {
        w.children.push_back(
            Binding(r, "BtSpectrumBinding",
                    {"highColor", "midColor", "lowColor", "precision", "units", "displayFactor",
                     "degradeBehavior", "securityLevel", "name"}));
      }
      // Each limit draws its type independently, so the same limit can occur twice on one shape
      // and others not at all.
      const int limits = r.Between(0, 5);
      for (int i = 0; i < limits; ++i) {
        Element omni{MixCase(r, "BtOmniBinding"), {}, {}};
        // Attributes are written in the order they were added, so this puts bindingType before ord
        // in one binding of ten and after it otherwise.
        const bool typeFirst = r.Percent(10);
        if (typeFirst) Add(r, omni.attributes, "bindingType", 100);
        Add(r, omni.attributes, "ord", 95);
        if (!typeFirst) Add(r, omni.attributes, "bindingType", 95);
        Add(r, omni.attributes, "precision", 20);
        w.children.push_back(Write(r, omni));
      }
      break;
    }
    case 12:
      Add(r, a, "Image", 90);
      Add(r, a, "scaleToFit", 50);
      Add(r, a, "readOnly", 30);
      break;
    // Kind 13, the push button. A new kind needs its own case above this, or it is filled in like
    // a button.
    default:
      Add(r, a, "text", 90);
      if (withFont) Add(r, a, "font", 100);
      Add(r, a, "target", 25);
      Add(r, a, "navLink", 80);
      for (auto n : {"newWindow", "noMenu", "transparent", "degradeBehavior"}) Add(r, a, n, 30);
      if (r.Percent(30)) w.children.push_back(Binding(r, "BtSecurityBinding", {"securityLevel"}));
      if (r.Percent(10)) w.children.push_back(Binding(r, "BtNavBinding", {"navLink"}));
      break;
  }
  // Now and then an attribute of another kind, or one repeated in another letter case.
  if (r.Percent(15)) Add(r, a, kAttributeNames[r.Below(81)], 100);
  // Repeats the first attribute in capitals, "name" as "NAME", with a value of a random kind. If
  // the name is in capitals already, the comparison below skips it and no value is drawn.
  if (r.Percent(3) && !a.empty()) {
    std::string upper = a.front().first;
    for (char& c : upper) c = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
    if (upper != a.front().first) Put(a, upper, AnyValue(r));
  }
  if (r.Percent(3)) Put(a, "toolTipText", Text(r));
  if (r.Percent(2)) w.children.push_back("<!-- note -->");
  // Character data between the child elements; it is escaped here because Write copies children as
  // they are.
  if (r.Percent(2)) w.children.push_back(Escape(Text(r)));
  if (r.Percent(2)) {
    // Puts a binding one level deeper than usual, below an element that is no binding.
    w.children.push_back("<BtWrapper>" + Binding(r, "BtUserItemBinding", {}) + "</BtWrapper>");
  }
  return Write(r, w);
}

// A canvas child that is no converted widget.
std::string OtherChild(Random& r) {
  switch (r.Below(6)) {
    case 0:
      // Markup characters are harmless inside an XML comment, but "--" is not allowed there. No
      // entry of Word contains it, and the blanks keep a lone "-" away from the closing mark.
      return "<!-- " + std::string(Word(r)) + " -->";
    case 1:
      // The added letter makes sure that the text is neither empty nor blank even when Text
      // returns nothing.
      return Escape(Text(r)) + "x";
    case 2:
      return "<" + r.Pick({"Header", "Launch", "CommandLine", "Unknown", "Display"}) +
             " layout=\"1,2,3,4\" text=\"t\"/>";
    case 3:
      return "<BtLabel/>";  // no properties: left out
    case 4:
      return "<BtLabel text=\"only one\"/>";
    default:
      // The first entry ends in a blank and is a label without attributes; the others are a
      // prefixed name and two names that merely resemble widget names.
      return "<" + r.Pick({"BtLabel ", "px:BtLabel", "BtFoo", "btlabelx"}) + "/>";
  }
}

std::string FileName(Random& r) {
  std::string stem(r.Pick({"plant", "AHU_1", "Boiler Room", "pump-3", "Kühler", "p", "Floor.2",
                           "CHILLER", "a_disp.px", "x"}));
  // The number follows the stem directly, as in "plant42_disp.px". No stem or suffix holds a path
  // separator, so the result can be appended to a folder as a single file name.
  stem += Digits(r, 0, 99);
  const std::string suffix =
      r.Percent(70) ? "_disp.px"
                    : r.Pick({"_DISP.px", "_Disp.PX", "_dev.px", "_DEV.px", "_obj.px", "_Obj.px",
                              ".px", ".xml", "", "_disp.px_dev.px", "_disp.pxx", ".err"});
  return stem + std::string(suffix);
}

// The page text as UTF-16 little-endian with a byte-order mark (code points above U+FFFF as pairs).
std::string ToUtf16(std::string_view utf8) {
  // The two bytes FF FE are the byte-order mark of the little-endian form and match the
  // low-byte-first order in which put writes each unit.
  std::string out = "\xFF\xFE";
  const auto put = [&out](std::uint32_t unit) {
    out += static_cast<char>(unit & 0xFF);
    out += static_cast<char>(unit >> 8);
  };
  for (std::size_t i = 0; i < utf8.size();) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    // The lead byte tells the length of the sequence. The test takes well-formed UTF-8 for
    // granted; a stray continuation byte would count as the start of two bytes.
    const std::size_t n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    std::uint32_t cp = n == 1 ? b : n == 2 ? (b & 0x1Fu) : n == 3 ? (b & 0x0Fu) : (b & 0x07u);
    for (std::size_t k = 1; k < n && i + k < utf8.size(); ++k) {
      // Adds six bits per continuation byte: for E6 B8 A9 the value goes from 6 to 1B8 to 6E29.
      // The bound in the loop keeps a cut sequence from reading past the end.
      cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3Fu);
    }
    i += n;
    if (cp >= 0x10000) {
      // Splits the value into two units of ten bits each: U+1F525 less 10000 is F525, which gives
      // D83D and DD25.
      put(0xD800 + ((cp - 0x10000) >> 10));
      put(0xDC00 + ((cp - 0x10000) & 0x3FF));
    } else {
      put(cp);
    }
  }
  return out;
}

// The page text in Latin-1: characters beyond U+00FF become "?".
std::string ToLatin1(std::string_view utf8) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    if (b < 0x80) {
      out += static_cast<char>(b);
      ++i;
    } else if (b < 0xE0 && i + 1 < utf8.size()) {
      const auto next = static_cast<unsigned char>(utf8[i + 1]);
      // Two bytes hold up to U+07FF, so the result still has to be checked: C3 BC gives FC and is
      // kept as one byte, while the two bytes of U+03A9 exceed FF and become "?".
      const std::uint32_t cp = ((b & 0x1Fu) << 6) | (next & 0x3Fu);
      out += cp <= 0xFF ? static_cast<char>(cp) : '?';
      i += 2;
    } else {
      out += '?';
      // Skips the whole sequence, so a character of three or four bytes leaves a single "?". The
      // step may pass the end of the text, which the loop condition allows for.
      i += b < 0xF0 ? 3 : 4;
    }
  }
  return out;
}

std::string CanvasAttributes(Random& r) {
  // Uses an element without a name just to collect and write the attributes, so the canvas gets
  // the same duplicate check and escaping as the widgets.
  Element canvas{"", {}, {}};
  Add(r, canvas.attributes, "viewSize", 85);
  Add(r, canvas.attributes, "backgroundColor", 60);
  Add(r, canvas.attributes, "backgroundImage", 50);
  if (r.Percent(50)) {
    std::string spelled = MixCase(r, "displayDescription");
    Put(canvas.attributes, std::move(spelled), Text(r));
  }
  if (r.Percent(10)) Add(r, canvas.attributes, kAttributeNames[r.Below(81)], 100);
  if (r.Percent(30)) Put(canvas.attributes, "name", "content");
  std::string out = Write(r, canvas);  // "<" then the attributes and "/>"
  // Cuts one character in front and two at the end. What remains begins with the white space
  // before the first attribute, so it can follow the element name directly. Without attributes the
  // text is "</>" and the result is empty.
  return out.substr(1, out.size() - 3);
}

}  // namespace

RandomPage GenerateRandomPage(std::uint64_t seed) {
  Random r(seed);
  // The file name is the first thing drawn, so a change to the page's contents leaves the name of
  // a given seed alone.
  RandomPage page{FileName(r), {}};

  // Which of the page's frames: the usual one, or one that fails or is left out as a whole.
  const std::uint32_t frame = r.Below(1000);
  std::string media = "workbench:WbPxMedia";
  // The tests on frame use separate ranges of one draw, so a page has at most one of these frame
  // variants. This one covers 1 percent of the pages; the ranges below are 4, 8, 4 and 20 in a
  // thousand.
  if (frame < 10) media = r.Pick({"", "workbench:WbPxMediaX", "WORKBENCH:wbpxmedia"});
  std::string root = frame >= 10 && frame < 14 ? "px:px" : "px";
  const std::string canvasName =
      frame >= 14 && frame < 22 ? r.Pick({"btCanvasPane", "BtCanvas"}) : "BtCanvasPane";
  std::string scrollName = frame >= 22 && frame < 26 ? "BtScrollpane" : "BtScrollPane";

  int widgets = r.Percent(10) ? r.Between(0, 2) : r.Between(3, 40);
  const bool crowded = frame >= 26 && frame < 46;  // near the limit of 1024 canvas children
  // Falls on both sides of 1024. The count includes comments and text from OtherChild and leaves
  // out the entity label, so the number of child elements can differ from it.
  if (crowded) widgets = r.Between(1010, 1030);

  std::string text;
  const bool declared = r.Percent(95);
  if (declared) text += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  // The same flag decides about the declaration here and the label using the entity at the end of
  // the canvas, because a reference to an undeclared entity is an error.
  const bool entity = r.Percent(1);
  if (entity) text += "<!DOCTYPE px [<!ENTITY site \"Plant &amp; boiler\">]>\n";
  text += "<" + root + " version=\"1.0\"";
  // An empty media text gives media="" in half the cases and no attribute at all in the other
  // half. For a non-empty text the second operand is not evaluated and draws nothing.
  if (!media.empty() || r.Percent(50)) text += " media=\"" + media + "\"";
  text += ">\n  <import><module name=\"bajaui\" ord=\"module://bajaui\"/></import>\n  <content>\n";
  if (r.Percent(2)) text += "    <BtScrollPane/>\n";  // an empty first scroll pane
  text += "    <" + scrollName + ">\n      <" + canvasName + CanvasAttributes(r) + ">\n";
  for (int i = 0; i < widgets; ++i) {
    text += crowded || r.Percent(90) ? "        " : "";
    if (crowded) {
      // Crowded pages are filled with labels and odd children, so their thousand-odd entries stay
      // short compared with shapes and pictures.
      text += r.Percent(80) ? Widget(r, 1) : OtherChild(r);
    } else {
      text += r.Percent(93) ? Widget(r, r.Between(1, 13)) : OtherChild(r);
    }
    text += "\n";
  }
  if (entity) text += "        <BtLabel text=\"&site;\" layout=\"1,1,1,1\" font=\"8pt Arial\"/>\n";
  text += "      </" + canvasName + ">\n    </" + scrollName + ">\n  </content>\n</" + root + ">\n";

  // Page-level faults and encodings.
  const std::uint32_t fault = r.Below(1000);
  // One draw decides about damage and encoding together, in separate ranges. A page is thus either
  // damaged or re-encoded, and the two converters get the text whole. About nine pages in ten have
  // neither.
  if (fault < 8) {
    // The new length is at least one byte short of the full text. The cut can fall anywhere, also
    // inside a tag or a multi-byte character.
    text.resize(r.Below(static_cast<std::uint32_t>(text.size())));  // cut short
  } else if (fault < 12) {
    // Any byte position, so the insertion can land in a tag, a value, a comment or plain text, and
    // not each landing place makes the page malformed.
    const std::uint32_t at = r.Below(static_cast<std::uint32_t>(text.size()));
    text.insert(at, r.Pick({"<", "&", "\"", "</x>"}));
  } else if (fault < 14) {
    text.clear();
  } else if (fault < 17) {
    // C3 announces a two-byte character, but 28 is an ordinary "(" and no continuation byte.
    text.insert(text.size() / 2, "\xC3\x28");  // a malformed UTF-8 sequence
  } else if (fault < 20) {
    text += "<px/>";  // a second root element
  }
  // The declaration is required because the search below relies on it: without "UTF-8" in the
  // text, find could return npos and replace would throw.
  if (fault >= 30 && fault < 55 && declared) {
    // The name in the declaration is changed before the conversion. Afterwards a zero byte follows
    // each ASCII letter and the search would no longer find it.
    text.replace(text.find("UTF-8"), 5, "UTF-16");
    text = ToUtf16(text);
  } else if (fault >= 55 && fault < 75 && declared) {
    // One byte form serves both names: the two encodings agree from A0 to FF, where the accented
    // letters and signs of the word and unit lists lie.
    text.replace(text.find("UTF-8"), 5, r.Pick({"ISO-8859-1", "windows-1252"}));
    text = ToLatin1(text);
  } else if (fault >= 75 && fault < 85) {
    // The UTF-8 byte-order mark goes before everything else, also before the XML declaration,
    // which otherwise has to start the document.
    text.insert(0, "\xEF\xBB\xBF");
  }
  page.bytes = std::move(text);
  return page;
}

}  // namespace px2dspx
