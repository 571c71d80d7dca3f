#include "base/pstring.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace tolvik {
namespace {

// A record read from a damaged file may hold a length byte above the
// field's size: the text is the whole field and never the bytes after it.
TEST(PString, LengthByteAboveTheFieldCountsAsTheField) {
  struct {
    PString<8> field;
    char after[8];
  } record;
  std::memset(static_cast<void*>(&record), 'x', sizeof record);
  std::memcpy(record.field.Chars, "ABCDEFGH", 8);
  record.field.Len = 255;

  EXPECT_EQ(record.field.View(), "ABCDEFGH");
  EXPECT_EQ(record.field.Size(), 8u);
  EXPECT_TRUE(record.field.Full());
  EXPECT_FALSE(record.field.Push('!')) << "a full field does not grow";
  EXPECT_EQ(std::string(record.after, 8), "xxxxxxxx");
  record.field.Pop();
  EXPECT_EQ(record.field.View(), "ABCDEFG");
  EXPECT_EQ(PString<80>(record.field).View(), "ABCDEFG");
}

}  // namespace
}  // namespace tolvik
