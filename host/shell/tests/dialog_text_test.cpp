// The bounded text of the host's dialogs.
#include "shell/dialog_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using zamlora::shell::bounded_dialog_text;

struct BoundCase {
  const char* label;
  std::string text;
  std::string shown;
};

class BoundedDialogText : public testing::TestWithParam<BoundCase> {};

TEST_P(BoundedDialogText, CutsAtTheFirstBound) {
  EXPECT_EQ(bounded_dialog_text(GetParam().text, 5, 3), GetParam().shown);
}

// Bounds of 5 characters and 3 lines; "س" is two bytes, "😀" four.
INSTANTIATE_TEST_SUITE_P(Texts, BoundedDialogText,
                         testing::Values(BoundCase{"empty", "", ""},
                                         BoundCase{"at the bound", "abcde", "abcde"},
                                         BoundCase{"one past", "abcdef", "abcde…"},
                                         BoundCase{"arabic by characters", "سلام عليكم", "سلام …"},
                                         BoundCase{"never inside a character", "ab😀😀😀😀", "ab😀😀😀…"},
                                         BoundCase{"lines", "a\nb\nc\nd", "a\nb\nc…"},
                                         BoundCase{"three lines fit", "a\nb\n", "a\nb\n"}),
                         [](const auto& row) {
                           std::string name = row.param.label;
                           for (char& c : name) {
                             if (c == ' ') c = '_';
                           }
                           return name;
                         });

TEST(BoundedDialogText, AMillionCharactersBecomeTheDefaultBound) {
  const std::string shown = bounded_dialog_text(std::string(1'000'000, 'x'));
  EXPECT_EQ(shown, std::string(zamlora::shell::kDialogTextMaxCharacters, 'x') + "…");
}

}  // namespace
