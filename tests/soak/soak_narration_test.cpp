/*
 * Hands BrokenNarration a table of lines, each with the language it should be in, and checks only
 * whether a fault comes back, not which one.
 */
#include <gtest/gtest.h>

#include <string>

#include "soak.h"

namespace quorvanel {
namespace {

TEST(SoakNarrationTest, AnEmptyAnUnfilledOrAnUntranslatedLineIsAFault) {
  const struct {
    const char* Line;
    TLanguage Language;
    // True where a fault is expected; the last two rows fail for a single Japanese name in an
    // English line.
    bool Broken;
  } cases[] = {
      {"Floor 1, X 0 Y 9, facing north.", TLanguage::English, false},
      {"You got the \"lunch box\"! Press a digit for more. ▼", TLanguage::English, false},
      {"地下1階、X0 Y9、北向き。", TLanguage::Japanese, false},
      {"", TLanguage::English, true},
      {". ", TLanguage::Japanese, true},
      {"{1}: HP 3 of 50.", TLanguage::English, true},
      {"{1}のHP 3/50。", TLanguage::Japanese, true},
      {"タロウ: HP 3 of 50.", TLanguage::English, true},
      {"Thug A attacks! 暴漢B", TLanguage::English, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(BrokenNarration(c.Line, c.Language).has_value(), c.Broken) << c.Line;
  }
}

}  // namespace
}  // namespace quorvanel
