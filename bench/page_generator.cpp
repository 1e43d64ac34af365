// Widget templates of the generated pages; the index makes every widget's texts and points differ.
#include "bench/page_generator.h"

#include <array>
#include <string_view>

namespace px2dspx {

namespace {

constexpr std::string_view kHead =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<px version=\"1.0\" media=\"workbench:WbPxMedia\">\n"
    "  <import><module name=\"bajaui\" ord=\"module://bajaui\"/></import>\n"
    "  <content>\n    <BtScrollPane>\n"
    "      <BtCanvasPane name=\"content\" viewSize=\"1600.0,1200.0\" background=\"white\"\n"
    "          backgroundColor=\"#FFF4F4F0\" displayDescription=\"Generated plant page\"\n"
    "          backgroundImage=\"bts:repjobfile:/bitmaps/site/plant/plantroom.bmp\">\n";
constexpr std::string_view kTail = "      </BtCanvasPane>\n    </BtScrollPane>\n  </content>\n</px>\n";

constexpr std::string_view kOrd = "station:|bts:bacdev:1234|slot:virtual|virtual:/";

// One widget per converted kind; "#" is replaced by the widget's number.
constexpr std::array<std::string_view, 13> kWidgets = {
    R"w(<BtLabel name="label#" layout="16.0,8.0,420.0,28.0" text="Plant room # supply" font="bold 12pt Tahoma" foreground="#FF102040" background="transparent" halign="left" valign="center"/>)w",
    R"w(<BtWebUIViewItem name="trend#" layout="500,48,500,300" URI="/trend/viewer?device=1234&amp;log=trendlog_#"/>)w",
    R"w(<BtBorderPane name="frame#" layout="8,48,480,300"><BtTitle text="Boiler #" font="10pt Arial"/></BtBorderPane>)w",
    R"w(<BtDateTime name="clock#" layout="880,700,128,20" font="9pt Arial" foreground="#FF000000" background="#FFFFFFFF"/>)w",
    R"w(<BtBoundLabel name="value#" layout="24,80,120,20" font="10pt Arial" foreground="#FF000000" background="rgb(255,255,224)" halign="right"><BtBoundLabelBinding ord="@analogInput_#/presentValue" units="degF" displayFactor="1.0" precision="1" trendContextMenu="true"/></BtBoundLabel>)w",
    R"w(<BtSetPointFieldEditor name="setpoint#" layout="160,80,90,22" font="10pt Arial"><BtSetPointBinding ord="@analogValue_#/priorityArray;index=8" commandPriority="10" confirmedDataEntry="true" securityLevel="2" displayFactor="1.0" precision="1"/><BtUnitBinding ord="@analogValue_#/units"/></BtSetPointFieldEditor>)w",
    R"w(<BtCheckBox name="enable#" layout="24,112,160,20" text="Boiler # enabled" font="9pt Arial" textToIconAlign="left"><BtUserItemBinding ord="@binaryValue_#/presentValue" securityLevel="1"/></BtCheckBox>)w",
    R"w(<BtUserBitmapItem name="pump#" layout="24,150,48,48" scaleToFit="true"><BtUserItemBinding ord="@binaryOutput_#/presentValue" offImage="bts:repjobfile:/bitmaps/site/pumps/pump_off.bmp" onImage="bts:repjobfile:/bitmaps/site/pumps/pump_on.bmp" alarmContextMenu="true"/></BtUserBitmapItem>)w",
    R"w(<BtUserAnimatedItem name="fan#" layout="90,150,48,48"><BtUserItemBinding ord="@binaryOutput_#/presentValue" offImage="bts:repjobfile:/bitmaps/site/fans/fan_stop.gif" onImage="bts:repjobfile:/bitmaps/site/fans/fan_run.gif"/></BtUserAnimatedItem>)w",
    R"w(<BtUserAnalogItem name="tank#" layout="160,150,32,96"><BtUserItemBinding ord="@analogInput_#/presentValue" map="gx:image 0:a=bts:repjobfile:/bitmaps/site/tank/tank0.bmp;50:b=bts:repjobfile:/bitmaps/site/tank/tank50.bmp;75:c=bts:repjobfile:/bitmaps/site/tank/tank75.bmp"/></BtUserAnalogItem>)w",
    R"w(<BtOmniItem name="shape#" geom="M 220.5 150.25 L 320.5 150.25 A 20 20 0 0 1 340.5 170.25 L 340.5 246 L 220.5 246 Z" fill="#8080C0FF" foreground="#FF000000" font="8pt Arial" text="Boiler #" useValue="true" showText="true" navLink="station:|slot:/config|deviceid=1234&amp;objecttype=0&amp;objectinst=#&amp;bts:repjobfile:/displays/site/plant/boiler_obj.px"><BtSpectrumBinding ord="@analogInput_#/presentValue" highColor="#FFFF0000" midColor="#8000FF00" lowColor="#FF0000FF"/><BtOmniBinding ord="@analogValue_#/presentValue" bindingType="upperSetpoint"/></BtOmniItem>)w",
    R"w(<BtUserImageItem name="logo#" layout="880,8,128,48" Image="bts:repjobfile:/bitmaps/site/brand/logo.png" scaleToFit="true"/>)w",
    R"w(<BtPushButton name="button#" layout="24,360,140,28" text="Boiler room #" font="9pt Arial" navLink="station:|slot:/config|deviceid=&amp;objecttype=&amp;objectinst=&amp;bts:repjobfile:/displays/site/plant/#_disp.px"/>)w",
};

void AppendWidget(std::string& page, std::string_view widget, std::size_t number,
                  std::size_t padding) {
  const std::string digits = std::to_string(number);
  page += "        ";
  bool padded = padding == 0;
  for (const char c : widget) {
    if (c == ' ' && !padded) {
      // An attribute no widget kind takes, so the size grows but not the converted content.
      page += " description=\"";
      page.append(padding, 'x');
      page += '"';
      padded = true;
    }
    if (c == '#') {
      page += digits;
    } else if (c == '@') {
      page += kOrd;
    } else {
      page += c;
    }
  }
  page += '\n';
}

}  // namespace

std::string GeneratePage(std::size_t widgets, std::size_t padding) {
  std::string page(kHead);
  page.reserve(widgets * (300 + padding) + 1024);
  for (std::size_t i = 0; i < widgets; ++i) {
    AppendWidget(page, kWidgets[i % kWidgets.size()], i + 1, padding);
  }
  page += kTail;
  return page;
}

}  // namespace px2dspx
