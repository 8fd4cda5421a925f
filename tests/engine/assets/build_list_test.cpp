// The build list file: indices, names and files of the scenes, refused whole when wrong.
#include <gtest/gtest.h>

#include "engine/assets/build_list.h"
#include "engine/assets/scene_error.h"
#include "tests/engine/platform/temp_folder.h"

using namespace eng;
using rt::test::TempFolder;
using rt::test::writeText;

namespace {

// Each test starts with four scene files in a folder, and list() puts the build list beside them.
// There is no D.json among them, which is what the missing file row relies on.
struct BuildList : ::testing::Test {
  TempFolder folder;
  void SetUp() override {
    for (const char* f : {"A.json", "B.json", "C.json", "other.json"}) writeText(folder / f, "{}");
  }
  std::string list(const std::string& text) {
    writeText(folder / "build.json", text);
    return folder / "build.json";
  }
};

// The field must equal the error's field exactly, while the reason need only be a part of the
// error's reason.
struct BadList {
  const char* title;
  const char* text;
  const char* field;
  const char* reason;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of BadList.
// Failures then show the title instead of raw bytes.
void PrintTo(const BadList& c, std::ostream* os) { *os << c.title; }

// Some rows break more than one rule and so also fix which error is reported. In the gap row index
// 1 is empty and the game's scene B is missing too, yet the gap must be named. In the malformed
// row, column 20 is the closing quote of "name", the token found where a comma belongs.
const BadList kBadLists[] = {
    {"duplicate index", R"({"scenes": [{"index": 0, "name": "A"}, {"index": 0, "name": "B"}]})", "scenes[1].index",
     "the index 0 of \"B\" is also the index of \"A\""},
    {"duplicate name", R"({"scenes": [{"index": 0, "name": "A"}, {"index": 1, "name": "A", "file": "B.json"}]})",
     "scenes[1].name", "the name \"A\" is also the name of scene 0"},
    {"missing file", R"({"scenes": [{"index": 0, "name": "A"}, {"index": 1, "name": "D"}]})", "scenes[1].file",
     "the scene \"D\" has no file"},
    {"gap", R"({"scenes": [{"index": 0, "name": "A"}, {"index": 2, "name": "C"}]})", "scenes",
     "no scene has the index 1 (the indices run from 0 without gaps; the next one is 2, \"C\")"},
    {"no scene 0", R"({"scenes": [{"index": 1, "name": "A"}]})", "scenes", "no scene has the index 0"},
    {"needed scene missing", R"({"scenes": [{"index": 0, "name": "A"}]})", "scenes",
     "the game needs the scene \"B\" at index 1, and no scene has that index"},
    {"needed scene elsewhere", R"({"scenes": [{"index": 0, "name": "A"}, {"index": 1, "name": "C"}, {"index": 2, "name": "B"}]})",
     "scenes", "the game needs the scene \"B\" at index 1, not \"C\""},
    {"scene the game does not know",
     R"({"scenes": [{"index": 0, "name": "A"}, {"index": 1, "name": "B"}, {"index": 2, "name": "C"}]})", "scenes[2]",
     "the game has no scene \"C\" at index 2 (it knows 2 scenes)"},
    {"negative index", R"({"scenes": [{"index": -1, "name": "A"}]})", "scenes[0].index", "expected a whole number from 0"},
    {"no name", R"({"scenes": [{"index": 0}]})", "scenes[0].name", "expected a scene name, got nothing"},
    {"unknown key", R"({"scenes": [{"index": 0, "name": "A", "path": "A.json"}]})", "scenes[0].path", "unknown key \"path\""},
    {"not a list", R"({"scenes": {}})", "", "a build list holds one object"},
    {"malformed", "{\"scenes\": [\n  {\"index\": 0 \"name\": \"A\"}]}", "", "malformed JSON at line 2, column 20"},
};

// WithParamInterface is used and not TestWithParam, because BuildList already derives from
// ::testing::Test and a second such base would be ambiguous.
class BadLists : public BuildList, public ::testing::WithParamInterface<BadList> {};

}  // namespace

TEST_F(BuildList, ReadsIndicesNamesAndFilesInIndexOrder) {
  const auto entries = readBuildList(list(R"({"scenes": [
      // files default to NAME.json beside the list
      {"index": 1, "name": "B", "file": "other.json"},
      {"index": 0, "name": "A"}
    ]})"),
                                     {{0, "A"}, {1, "B"}});
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].index, 0);
  EXPECT_EQ(entries[0].name, "A");
  EXPECT_EQ(entries[0].file, folder / "A.json");
  EXPECT_EQ(entries[1].name, "B");
  EXPECT_EQ(entries[1].file, folder / "other.json");
}

TEST_P(BadLists, AreRefusedWithOneError) {
  const BadList& c = GetParam();
  const std::string path = list(c.text);
  try {
    readBuildList(path, {{0, "A"}, {1, "B"}});
    FAIL() << "accepted";
  } catch (const SceneError& e) {
    EXPECT_EQ(e.file(), path);
    EXPECT_EQ(e.field(), c.field);
    EXPECT_NE(e.reason().find(c.reason), std::string::npos) << e.reason();
  }
}

// Test names may hold only letters, digits and underscores, so "no scene 0" becomes no_scene_0.
// Titles must still differ after this, since GoogleTest refuses duplicate names.
INSTANTIATE_TEST_SUITE_P(Table, BadLists, ::testing::ValuesIn(kBadLists), [](const auto& info) {
  std::string n;
  for (const char* p = info.param.title; *p; ++p) n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
  return n;
});
