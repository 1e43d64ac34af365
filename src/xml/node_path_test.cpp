// Finding a node by a path of element names.
#include "xml/node_path.h"

#include <gtest/gtest.h>

namespace px2dspx {
namespace {

TEST(FindNodeByPathTest, TakesTheFirstMatchAtEachLevelWithoutBacktracking) {
  const XmlDocument doc =
      XmlDocument::Parse("<px><content><other/></content><content><BtScrollPane/></content></px>");
  EXPECT_TRUE(FindNodeByPath(doc.DocumentElement(), "px/content"));
  EXPECT_TRUE(FindNodeByPath(doc.DocumentElement(), "/px/content/other"));
  // The walk commits to the first content, whose only child is other; the second content, which
  // holds BtScrollPane, is not tried.
  EXPECT_FALSE(FindNodeByPath(doc.DocumentElement(), "px/content/BtScrollPane"));
  EXPECT_FALSE(FindNodeByPath(doc.DocumentElement(), "PX"));
  // With no segment to match, the loop is skipped and the result is no node, not the start node.
  EXPECT_FALSE(FindNodeByPath(doc.DocumentElement(), ""));
}

}  // namespace
}  // namespace px2dspx
