// The virtual-point form of ords that the conversion report checks.
#include "driver/conversion_report.h"

#include <gtest/gtest.h>

namespace px2dspx {
namespace {

TEST(IsVirtualPointOrdTest, AcceptsOnlyTheBacnetVirtualPointForm) {
  const struct {
    const char* ord;
    bool expected;
  } cases[] = {
      {"station:|bts:bacdev:1234|slot:virtual|virtual:/analogInput_3/presentValue", true},
      {"station:|bts:bacdev:1234|slot:virtual|virtual:/analogValue_7/priorityArray;index=8", true},
      {"station: | bts:bacdev:1234 | slot:virtual|virtual:/analogInput_3/presentValue", true},
      {"station:|bts:bacdev:|slot:virtual|virtual:/analogInput_3/presentValue", false},
      {"station:|bts:bacdev:1234|slot:virtual|virtual:/analogInput3/presentValue", false},
      {"station:|bts:bacdev:1234|slot:virtual|virtual:/analogInput_3", false},
      {"station:|bts:bacdev:1234|slot:virtual|virtual:/analogInput_3/", false},
      {"station:|bts:bacdev:1234|slot:virtual|virtual:/analogInput_3/presentValue/x", false},
      {"station:|slot:/Drivers/BacnetNetwork/ahu1/points/SupplyTemp", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsVirtualPointOrd(c.ord), c.expected) << c.ord;
}

}  // namespace
}  // namespace px2dspx
