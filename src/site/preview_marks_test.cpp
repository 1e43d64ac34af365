// Tests of what a site run's preview marks: which report entries become marks, and with what.
#include "site/preview_marks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace px2dspx {
namespace {

// Builds a report of seven widgets and checks which of them MarksOfPage turns into marks. The
// helper sets index, record, warnings and needs, and the test then edits entries 5 and 6 in place,
// so those edits have to come before the call. Widgets that have a record and a warning or a need
// are expected in records; of the three with record -1, just the one given a place is expected in
// dropped.
WidgetReport Widget(std::size_t index, int record, std::vector<std::string> warnings = {},
                    std::vector<MapNeed> needs = {}) {
  WidgetReport widget;
  widget.index = index;
  widget.name = "BtBoundLabel";
  widget.record = record;
  widget.warnings = std::move(warnings);
  widget.needs = std::move(needs);
  return widget;
}

TEST(MarksOfPage, WarnedRecordsPlaceholderPointsAndDroppedChildrenWithAPlace) {
  std::vector<WidgetReport> widgets{
      Widget(0, 0),
      Widget(1, 1, {"1 BtBoundLabel (line 4): point ord a is stored as placeholder"},
             {{MapKind::Point, "/a", "stored placeholder 0:AV-0-P85"}}),
      Widget(2, 2, {}, {{MapKind::Point, "/b", "stored err"}}),
      // A picture stored empty is no placeholder point.
      Widget(3, 3, {"3 BtBoundLabel (line 6): picture is stored empty"},
             {{MapKind::Image, "x.png", "stored empty"}}),
      Widget(4, -1),
      Widget(5, -1),
      Widget(6, -1),
  };
  widgets[5].name = "Rect";
  widgets[5].reason = "not a converted kind";
  widgets[5].place = WidgetPlace{180, 110, 230, 110};
  widgets[6].name = "#comment";
  const PreviewMarks marks = MarksOfPage(widgets);

  // ASSERT ends the test on a wrong count, since the indexing below would then read past the end.
  // Widget 0 has a record but no warning or need, which leaves widgets 1, 2 and 3.
  ASSERT_EQ(marks.records.size(), 3u);
  EXPECT_EQ(marks.records[0].record, 1u);
  EXPECT_EQ(marks.records[0].canvasIndex, 1u);
  EXPECT_EQ(marks.records[0].warnings, widgets[1].warnings);
  EXPECT_TRUE(marks.records[0].placeholderPoint);
  // Widget 2 has no warning: its "stored err" need alone earns the mark.
  EXPECT_EQ(marks.records[1].record, 2u);
  EXPECT_TRUE(marks.records[1].placeholderPoint);
  EXPECT_EQ(marks.records[2].record, 3u);
  EXPECT_FALSE(marks.records[2].placeholderPoint);

  ASSERT_EQ(marks.dropped.size(), 1u);
  const DroppedMark& rect = marks.dropped[0];
  EXPECT_EQ(rect.canvasIndex, 5u);
  EXPECT_EQ(rect.element, "Rect");
  EXPECT_EQ(rect.reason, "not a converted kind");
  EXPECT_EQ(rect.left, 180);
  EXPECT_EQ(rect.top, 110);
  EXPECT_EQ(rect.width, 230);
  EXPECT_EQ(rect.height, 110);
}

}  // namespace
}  // namespace px2dspx
