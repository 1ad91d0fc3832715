// Whether a process that reads the clipboard belongs to the chat program: its own processes and
// every process they started, however deep.
#include <gtest/gtest.h>

#include "delivery/chat_readers.h"

namespace quillo {
namespace {

TEST(DescendsFromAnyTest, FollowsParentLinksUpToTheChatsProcesses) {
  // 1 system; 10 chat, 11 its browser helper, 12 the helper's renderer; 20 a frame host;
  // 30 an unrelated program, 31 its child; 40 and 41 name each other as parents (ids reused).
  const std::vector<ProcessLink> links{{10, 1}, {11, 10}, {12, 11}, {20, 1}, {30, 1},
                                       {31, 30}, {40, 41}, {41, 40}, {1, 0}};
  struct Case {
    const char* name;
    std::uint32_t process;
    std::vector<std::uint32_t> roots;
    bool expected;
  };
  const Case cases[] = {
      {"a root itself", 10, {10}, true},
      {"a child", 11, {10}, true},
      {"a grandchild", 12, {10}, true},
      {"a child of the second root", 11, {20, 10}, true},
      {"an unrelated program", 30, {10}, false},
      {"an unrelated program's child", 31, {10}, false},
      {"the parent of a root", 1, {10}, false},
      {"a process the list does not hold", 99, {10}, false},
      {"a cycle of parent links", 40, {10}, false},
      {"no process", 0, {10}, false},
      {"no roots", 11, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DescendsFromAny(c.process, c.roots, links), c.expected);
  }
}

}  // namespace
}  // namespace quillo
