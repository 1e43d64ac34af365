// Widget templates of the generated pages; the index makes every widget's texts and points differ.
#include "bench/page_generator.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace px2dspx {

namespace {

// Builds a whole Px page as one string from a fixed head, a run of widget lines and a fixed tail.
// GeneratePage cycles through one of two template tables and hands each template with its widget
// number to AppendWidget, which copies it and swaps marker characters for that number, a point ord
// or a generated shape. Shapes take their coordinates from a Sequence seeded with the widget
// number, so the page depends on nothing but the count and the style and repeats from run to run.
constexpr std::string_view kHead =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<px version=\"1.0\" media=\"workbench:WbPxMedia\">\n"
    "  <import><module name=\"bajaui\" ord=\"module://bajaui\"/></import>\n"
    "  <content>\n    <BtScrollPane>\n"
    "      <BtCanvasPane name=\"content\" viewSize=\"1600.0,1200.0\" background=\"white\"\n"
    "          backgroundColor=\"#FFF4F4F0\" displayDescription=\"Generated plant page\"\n"
    "          backgroundImage=\"bts:repjobfile:/bitmaps/site/plant/plantroom.bmp\">\n";
// Closes the canvas, scroll pane, content and px elements that kHead leaves open, in reverse
// order. An element opened in the head needs its end tag here, or the page is no longer
// well-formed XML.
constexpr std::string_view kTail =
    "      </BtCanvasPane>\n    </BtScrollPane>\n  </content>\n</px>\n";

// Ends in a slash because the templates go straight on with object and property:
// "@analogInput_~/presentValue" in widget 5 becomes
// "station:|bts:bacdev:1234|slot:virtual|virtual:/analogInput_5/presentValue".
constexpr std::string_view kOrd = "station:|bts:bacdev:1234|slot:virtual|virtual:/";

// One widget per converted kind, in kind order; "~" is replaced by the widget's number and "@" by
// the ord of the station's virtual points.
constexpr std::array<std::string_view, 13> kTypical = {
    R"w(<BtLabel name="label~" layout="16.0,8.0,420.0,28.0" text="Plant room ~ supply" font="bold 12pt Tahoma" foreground="#FF102040" background="transparent" halign="left" valign="center"/>)w",
    R"w(<BtWebUIViewItem name="trend~" layout="500,48,500,300" URI="/trend/viewer?device=1234&amp;log=trendlog_~"/>)w",
    R"w(<BtBorderPane name="frame~" layout="8,48,480,300"><BtTitle text="Boiler ~" font="10pt Arial"/></BtBorderPane>)w",
    R"w(<BtDateTime name="clock~" layout="880,700,128,20" font="9pt Arial" foreground="#FF000000" background="#FFFFFFFF"/>)w",
    R"w(<BtBoundLabel name="value~" layout="24,80,120,20" font="10pt Arial" foreground="#FF000000" background="rgb(255,255,224)" halign="right"><BtBoundLabelBinding ord="@analogInput_~/presentValue" units="degF" displayFactor="1.0" precision="1" trendContextMenu="true"/></BtBoundLabel>)w",
    R"w(<BtSetPointFieldEditor name="setpoint~" layout="160,80,90,22" font="10pt Arial"><BtSetPointBinding ord="@analogValue_~/priorityArray;index=8" commandPriority="10" confirmedDataEntry="true" securityLevel="2" displayFactor="1.0" precision="1"/><BtUnitBinding ord="@analogValue_~/units"/></BtSetPointFieldEditor>)w",
    R"w(<BtCheckBox name="enable~" layout="24,112,160,20" text="Boiler ~ enabled" font="9pt Arial" textToIconAlign="left"><BtUserItemBinding ord="@binaryValue_~/presentValue" securityLevel="1"/></BtCheckBox>)w",
    R"w(<BtUserBitmapItem name="pump~" layout="24,150,48,48" toolTipText="Primary circulation pump ~, variable speed" scaleToFit="true"><BtUserItemBinding ord="@binaryOutput_~/presentValue" offImage="bts:repjobfile:/bitmaps/site/pumps/pump_off.bmp" onImage="bts:repjobfile:/bitmaps/site/pumps/pump_on.bmp" alarmContextMenu="true"/></BtUserBitmapItem>)w",
    R"w(<BtUserAnimatedItem name="fan~" layout="90,150,48,48" toolTipText="Supply fan ~ of the air handling unit"><BtUserItemBinding ord="@binaryOutput_~/presentValue" offImage="bts:repjobfile:/bitmaps/site/fans/fan_stop.gif" onImage="bts:repjobfile:/bitmaps/site/fans/fan_run.gif"/></BtUserAnimatedItem>)w",
    R"w(<BtUserAnalogItem name="tank~" layout="160,150,32,96"><BtUserItemBinding ord="@analogInput_~/presentValue" map="gx:image 0:a=bts:repjobfile:/bitmaps/site/tank/tank0.bmp;50:b=bts:repjobfile:/bitmaps/site/tank/tank50.bmp;75:c=bts:repjobfile:/bitmaps/site/tank/tank75.bmp"/></BtUserAnalogItem>)w",
    R"w(<BtOmniItem name="shape~" geom="M 220.5 150.25 L 320.5 150.25 A 20 20 0 0 1 340.5 170.25 L 340.5 246 L 220.5 246 Z" fill="#8080C0FF" foreground="#FF000000" font="8pt Arial" text="Boiler ~" useValue="true" showText="true" navLink="station:|slot:/config|deviceid=1234&amp;objecttype=0&amp;objectinst=~&amp;bts:repjobfile:/displays/site/plant/boiler_obj.px"><BtSpectrumBinding ord="@analogInput_~/presentValue" highColor="#FFFF0000" midColor="#8000FF00" lowColor="#FF0000FF"/><BtOmniBinding ord="@analogValue_~/presentValue" bindingType="upperSetpoint"/></BtOmniItem>)w",
    R"w(<BtUserImageItem name="logo~" layout="880,8,128,48" Image="bts:repjobfile:/bitmaps/site/brand/logo.png" scaleToFit="true"/>)w",
    R"w(<BtPushButton name="button~" layout="24,360,140,28" text="Boiler room ~" font="9pt Arial" navLink="station:|slot:/config|deviceid=&amp;objecttype=&amp;objectinst=&amp;bts:repjobfile:/displays/site/plant/~_disp.px"/>)w",
};

// The same kinds as a detailed engineering page writes them: long captions (some of two lines),
// several bindings, state texts and colours, four-state pictures, five-step image maps, omni
// limits from points, and links to templates. "^" is replaced by a generated shape path.
constexpr std::array<std::string_view, 13> kDetailed =
    {
        R"w(<BtLabel name="supplyHeader~" layout="16.0,8.0,620.0,44.0" text="Plant room ~ &#8211; primary heating circuit, supply header after the mixing valve&amp;#xD;&amp;#xA;Measured at the plate heat exchanger outlet upstream of the distribution pumps&amp;#xD;&amp;#xA;Alarm above 95 degF for longer than ten minutes, reported to the operator workstation" font="bold italic 12pt Tahoma" foreground="#FF102040" background="transparent" halign="left" valign="center" transparent="true" toolTipText="Supply header of plant room ~"/>)w",
        R"w(<BtWebUIViewItem name="supplyTrend~" layout="640,48,560,320" enabled="true" URI="/trend/viewer?device=1234&amp;log=trendlog_~&amp;start=today-7d&amp;end=now&amp;series=analogInput_~,analogValue_~,binaryOutput_~&amp;height=320&amp;width=560&amp;title=Plant%20room%20~%20supply%20and%20return%20temperatures&amp;style=line&amp;legend=bottom&amp;refresh=60&amp;units=degF&amp;yAxisMin=40&amp;yAxisMax=220&amp;showAlarms=true"/>)w",
        R"w(<BtBorderPane name="boilerFrame~" layout="8,48,620,320" borderStyle="etched" insets="4,4,4,4" toolTipText="Boiler ~ with its burner management, circulation and flue gas monitoring"><BtTitle text="Boiler ~ &#8211; burner, circulation pump and flue gas monitoring" font="bold 10pt Arial" foreground="#FF202020" background="#FFE8E8E8" halign="left"/></BtBorderPane>)w",
        R"w(<BtDateTime name="clock~" layout="1080,700,160,20" font="9pt Arial" foreground="#FF000000" background="#FFFFFFFF" halign="center" valign="center" format="YYYY-MM-DD hh:mm:ss" showSeconds="true" timeZone="station" toolTipText="Station time of plant room ~"/>)w",
        R"w(<BtBoundLabel name="supplyTemp~" layout="24,80,120,20" toolTipText="Supply water temperature of circuit ~" font="10pt Arial" foreground="#FF000000" background="rgba(255,255,224,0.85)" halign="right" valign="center" vscroll="false" hscroll="false"><BtBoundLabelBinding ord="@analogInput_~/presentValue" units="degF" displayFactor="1.8" precision="1" trendContextMenu="true" alarmContextMenu="true" ptSchedContextMenu="false" activeText="Above limit" inactiveText="Normal" nullText="No value" activeColor="#FFFF4040" inactiveColor="#FF000000" nullColor="#FF808080" defaultColor="#FF000000"/><BtUnitBinding ord="@analogInput_~/units"/></BtBoundLabel>)w",
        R"w(<BtSetPointFieldEditor name="supplySetpoint~" layout="160,80,90,22" toolTipText="Supply water temperature set point of circuit ~" font="10pt Arial" foreground="#FF000080" background="#FFFFFFFF" halign="right"><BtSetPointBinding ord="@analogValue_~/priorityArray;index=8" commandPriority="10" confirmedDataEntry="true" securityLevel="2" displayFactor="1.0" precision="1" units="degF" activeText="Commanded" inactiveText="Relinquished" nullText="---" trendContextMenu="true" alarmContextMenu="true"/><BtUnitBinding ord="@analogValue_~/units"/><BtValueBinding ord="@analogValue_~/relinquishDefault"/></BtSetPointFieldEditor>)w",
        R"w(<BtCheckBox name="boilerEnable~" layout="24,112,220,20" text="Boiler ~ enabled for the heating sequence (lead/lag rotation weekly)" toolTipText="Releases boiler ~ to the sequencer" font="9pt Arial" textToIconAlign="left" foreground="#FF000000" background="transparent" halign="left"><BtUserItemBinding ord="@binaryValue_~/presentValue" commandPriority="8" confirmedDataEntry="true" securityLevel="1"/><BtValueBinding ord="@binaryValue_~/outOfService"/></BtCheckBox>)w",
        R"w(<BtUserBitmapItem name="pump~" layout="24,150,48,48" toolTipText="Primary circulation pump ~, variable speed" scaleToFit="true" readOnly="false"><BtUserItemBinding ord="@binaryOutput_~/presentValue" offImage="bts:repjobfile:/bitmaps/site/pumps/primary_pump_off.bmp" onImage="bts:repjobfile:/bitmaps/site/pumps/primary_pump_on.bmp" alarmOffImage="bts:repjobfile:/bitmaps/site/pumps/primary_pump_alarm.bmp" alarmOnImage="bts:repjobfile:/bitmaps/site/pumps/primary_pump_alarm_on.bmp" alarmContextMenu="true" trendContextMenu="true" commandPriority="8" securityLevel="3"/></BtUserBitmapItem>)w",
        R"w(<BtUserAnimatedItem name="fan~" layout="90,150,48,48" toolTipText="Supply fan ~ of the air handling unit" scaleToFit="true" readOnly="true"><BtUserItemBinding ord="@binaryOutput_~/presentValue" offImage="bts:repjobfile:/bitmaps/site/fans/supply_fan_stop.gif" onImage="bts:repjobfile:/bitmaps/site/fans/supply_fan_run.gif" alarmOffImage="bts:repjobfile:/bitmaps/site/fans/supply_fan_fault.gif" alarmOnImage="bts:repjobfile:/bitmaps/site/fans/supply_fan_fault_run.gif" alarmContextMenu="true" ptSchedContextMenu="true"/></BtUserAnimatedItem>)w",
        R"w(<BtUserAnalogItem name="tankLevel~" layout="160,150,32,96" toolTipText="Buffer tank ~ charge level" scaleToFit="true"><BtUserItemBinding ord="@analogInput_~/presentValue" map="gx:image 0:a=bts:repjobfile:/bitmaps/site/tank/buffer_tank_0.bmp;20:b=bts:repjobfile:/bitmaps/site/tank/buffer_tank_20.bmp;40:c=bts:repjobfile:/bitmaps/site/tank/buffer_tank_40.bmp;60:d=bts:repjobfile:/bitmaps/site/tank/buffer_tank_60.bmp;80:e=bts:repjobfile:/bitmaps/site/tank/buffer_tank_80.bmp" Other="bts:repjobfile:/bitmaps/site/tank/buffer_tank_unknown.bmp" alarmLow="bts:repjobfile:/bitmaps/site/tank/buffer_tank_low.bmp" alarmHigh="bts:repjobfile:/bitmaps/site/tank/buffer_tank_high.bmp" trendContextMenu="true" alarmContextMenu="true"/></BtUserAnalogItem>)w",
        R"w(<BtOmniItem name="boilerShape~" geom="^" fill="#8080C0FF" foreground="#FF000000" font="8pt Arial" text="Boiler ~ water level" useValue="true" showPoint="false" showText="true" showTooltip="true" navLink="station:|slot:/config|deviceid=1234&amp;objecttype=0&amp;objectinst=~&amp;bts:repjobfile:/displays/site/plant/boiler_obj.px"><BtSpectrumBinding ord="@analogInput_~/presentValue" highColor="#FFFF0000" midColor="#8000FF00" lowColor="#FF0000FF" precision="1" units="degF" degradeBehavior="disable"/><BtOmniBinding ord="@analogValue_~/presentValue" bindingType="upperSetpoint"/><BtOmniBinding ord="@analogValue_~/highLimit" bindingType="upperExtent"/><BtOmniBinding ord="@analogValue_~/lowLimit" bindingType="lowerExtent"/><BtOmniBinding ord="@analogValue_~/relinquishDefault" bindingType="lowerSetpoint"/></BtOmniItem>)w",
        R"w(<BtUserImageItem name="logo~" layout="1080,8,160,48" Image="bts:repjobfile:/bitmaps/site/brand/company_logo_large.png" scaleToFit="true" readOnly="true" toolTipText="Facility management, building ~"/>)w",
        R"w(<BtPushButton name="toBoiler~" layout="24,380,180,28" text="Boiler room ~ details and burner history" toolTipText="Opens the device template of boiler room ~ in a new window" font="bold 9pt Arial" newWindow="true" noMenu="false" transparent="false" navLink="station:|slot:/config|deviceid=1234&amp;objecttype=&amp;objectinst=&amp;bts:repjobfile:/displays/site/plant/~_dev.px"><BtSecurityBinding ord="@device_1234/presentValue" securityLevel="2"/></BtPushButton>)w",
};

// Deterministic number sequence for shape coordinates.
class Sequence {
 public:
  // The widget number is spread over many bits before the first draw, so neighbouring shapes start
  // from states that lie far apart: number 1 starts at 2654448106, number 2 at 5308883867 where
  // size_t has 64 bits.
  explicit Sequence(std::size_t seed) : state_(seed * 2654435761u + 12345u) {}
  // A value in [0, range).
  std::uint32_t Next(std::uint32_t range) {
    // A linear congruential step. The product and sum wrap modulo 2^64, which is defined for
    // unsigned types and is part of the sequence; a signed or narrower state would change the
    // coordinates.
    state_ = state_ * 6364136223846793005u + 1442695040888963407u;
    // The low bits of such a sequence repeat after short cycles, so the top 31 bits are used. The
    // range must not be zero because it is the divisor; the calls below pass 16000 and 12000.
    return static_cast<std::uint32_t>(state_ >> 33) % range;
  }

 private:
  // Moves on with each draw, so the order in which a shape asks for its coordinates is part of the
  // result. Pass the object by reference; a copy would replay the same numbers.
  std::uint64_t state_;
};

// A coordinate with two decimals, as drawing tools write them.
void AppendCoordinate(std::string& out, Sequence& seq, std::uint32_t base, std::uint32_t range) {
  // Draws whole hundredths, so no floating-point formatting is involved. A range of 160 gives 0 to
  // 15999, which keeps the offset at 159.99 or less, just under the range.
  const std::uint32_t hundredths = seq.Next(range * 100);
  out += std::to_string(base + hundredths / 100);
  out += '.';
  const std::uint32_t fraction = hundredths % 100;
  // Without the padding 5 hundredths would read as 5 tenths. With base 237 and a draw of 1205 the
  // whole part is 237 + 12 = 249, the fraction is 5, and the text is "249.05".
  if (fraction < 10) out += '0';
  out += std::to_string(fraction);
}

// Places a point in a box 160 wide and 120 high whose corner is (left, top). x is drawn before y
// in separate statements, which fixes the order of the two draws.
void AppendPoint(std::string& out, Sequence& seq, std::uint32_t left, std::uint32_t top) {
  AppendCoordinate(out, seq, left, 160);
  out += ' ';
  AppendCoordinate(out, seq, top, 120);
}

// A closed outline of lines, curves and a few arcs: about 5 kB and 300 points.
std::string ShapePath(std::size_t number) {
  // One sequence serves the entire outline, seeded by the number alone, so a widget's shape stays
  // the same however many widgets the page has.
  Sequence seq(number);
  // Moves the shape's box about the canvas by widget number: number 11 gets left 200 + 407 = 607
  // and top 100 + 583 = 683. The largest corner is (1399, 999), and with the box size added the
  // points stay below 1559 and 1119, inside the 1600 by 1200 viewSize of kHead.
  const auto left = static_cast<std::uint32_t>(200 + (number * 37) % 1200);
  const auto top = static_cast<std::uint32_t>(100 + (number * 53) % 900);
  std::string path = "M ";
  AppendPoint(path, seq, left, top);
  // The 180 segments are 30 rounds of six: three lines, two curves and one arc. That makes 90 line
  // points, 180 curve points and 30 arc end points, 301 with the starting point. Changing the
  // count or the mix changes the page size that the benchmarks measure.
  for (int segment = 0; segment < 180; ++segment) {
    switch (segment % 6) {
      case 0:
      case 2:
      case 4:
        path += " L ";
        AppendPoint(path, seq, left, top);
        break;
      case 1:
      case 3:
        path += " C ";
        // A cubic curve takes two control points and an end point, so three points follow one
        // letter. They are separated here because AppendPoint writes no space around its pair.
        for (int p = 0; p < 3; ++p) {
          if (p > 0) path += ' ';
          AppendPoint(path, seq, left, top);
        }
        break;
      default:
        // Radii, rotation and the two flags are fixed; just the end point is drawn. This keeps the
        // flags at valid 0 and 1 values whatever the sequence gives.
        path += " A 12.5 8.25 0 0 1 ";
        AppendPoint(path, seq, left, top);
        break;
    }
  }
  // Joins the last point back to the start, so the fill covers a closed outline.
  path += " Z";
  return path;
}

// Copies one template onto the end of the page, one character at a time, replacing the markers on
// the way. Inserted text is not scanned again. The three marker characters cannot appear literally
// in a template, since there is no escape for them.
void AppendWidget(std::string& page, std::string_view widget, std::size_t number) {
  // Formatted once, because a template uses its number several times, in names, captions, links
  // and point ords.
  const std::string digits = std::to_string(number);
  page += "        ";
  for (const char c : widget) {
    if (c == '~') {
      page += digits;
    } else if (c == '@') {
      page += kOrd;
    } else if (c == '^') {
      // By far the largest insertion, about 5 kB for one character. In the tables it occurs in the
      // detailed omni item alone, so one detailed widget in thirteen carries such a path.
      page += ShapePath(number);
    } else {
      page += c;
    }
  }
  page += '\n';
}

}  // namespace

// Zero widgets give a valid page with an empty canvas, just head and tail. The count need not be a
// multiple of thirteen: 16 widgets hold the first three kinds twice and the other ten once.
std::string GeneratePage(std::size_t widgets, PageStyle style) {
  // Binding a reference to either table works because both arrays have the same type, length
  // included. A template added to one table alone would stop this line from compiling.
  const auto& templates = style == PageStyle::Detailed ? kDetailed : kTypical;
  std::string page(kHead);
  // An estimate of bytes per widget plus room for head and tail, which spares repeated regrowth:
  // 128 typical widgets reserve 128 * 300 + 1024 = 39424 bytes. It is no limit; the string still
  // grows if the templates get longer.
  page.reserve(widgets * (style == PageStyle::Detailed ? 1100 : 300) + 1024);
  for (std::size_t i = 0; i < widgets; ++i) {
    // The kind repeats every thirteen widgets while the number keeps counting from 1, so index 13
    // is again a label but carries the number 14 and stays distinct from the first.
    AppendWidget(page, templates[i % templates.size()], i + 1);
  }
  page += kTail;
  return page;
}

}  // namespace px2dspx
