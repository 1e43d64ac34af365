// Tests of the dispatch from an object kind to its encoder.
#include "encoders/encode_object.h"

#include <gtest/gtest.h>

#include "encoders/record_test_support.h"

namespace px2dspx {
namespace {

TEST(EncodeObject, EveryRecordKindReachesAnEncoder) {
  // The omni graphic takes its position from its geometry, not from the layout.
  for (int kind = dotText; kind <= dotButton; ++kind) {
    if (kind == dotOmniGraphic) continue;
    RecordFixture f;
    f.Encode(static_cast<btDispObjType>(kind), {{"layout", "11,12,13,14"}});
    EXPECT_EQ(f.I16(2), 11) << kind;
    EXPECT_EQ(f.I16(8), 14) << kind;
  }
}

TEST(EncodeObject, KindsWithoutRecordsDoNothing) {
  for (const int kind : {int{dotDisplay}, int{dotBtnDisp}, int{dotBtnXapp}, int{dotUnknown}, 200}) {
    RecordFixture f;
    f.Start(dotText, {{"layout", "11,12,13,14"}, {"text", "abc"}});
    EncodeObject(f.bag, f.file, static_cast<btDispObjType>(kind));
    EXPECT_EQ(f.Bytes(0, 120), f.TemplateBytes(dotText, false, 0, 120)) << kind;
    EXPECT_TRUE(f.file.stringObjList.empty());
  }
}

}  // namespace
}  // namespace px2dspx
