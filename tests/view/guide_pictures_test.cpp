// The player's guide shows pictures made by the runner from the scripts in docs/shots: they must
// be what the game draws today, in both languages, and the guides must show each of them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "png_reader.h"
#include "sim_runner.h"
#include "test_support.h"
#include "view/language.h"
#include "view/shot_frames.h"

namespace quorvanel {
namespace {

namespace fs = std::filesystem;

// These three paths are built from one another as the program starts, so DocsDir has to be defined
// first: constants in one source file are initialised from top to bottom.
const fs::path DocsDir = fs::path(QUORVANEL_SOURCE_DIR) / "docs";
const fs::path ShotsDir = DocsDir / "shots";
const fs::path ImagesDir = DocsDir / "images";

// Appended to failure messages, hence the leading semicolon.
constexpr const char* Remake =
    "; remake the pictures with scripts/guide-shots and look at every one before committing";

// Each guide and the language its pictures are in.
struct TGuide {
  const char* File;
  TLanguage Language;
};
constexpr TGuide Guides[] = {{"guide.md", TLanguage::English},
                             {"guide.ja.md", TLanguage::Japanese}};

// Looks at the top level of the folder only and returns the scripts in whatever order the file
// system lists them. Both tests visit all of them, so the order decides nothing but the order of
// the reports.
std::vector<fs::path> ShotScripts() {
  std::vector<fs::path> scripts;
  for (const fs::directory_entry& entry : fs::directory_iterator(ShotsDir)) {
    if (entry.path().extension() == ".txt") scripts.push_back(entry.path());
  }
  return scripts;
}

// The start seed a script names in its "# Run with --seed N." line, as scripts/guide-shots
// reads it.
std::optional<uint32_t> ScriptSeed(const fs::path& script) {
  std::ifstream in(script);
  // The whole line must match, including the full stop at the end. At most ten digits are taken,
  // so the largest value, 9999999999, still fits the 64-bit result of stoull and the conversion
  // cannot throw.
  const std::regex seedLine(R"(^# Run with --seed ([0-9]{1,10})\.$)");
  std::smatch match;
  for (std::string line; std::getline(in, line);) {
    if (std::regex_match(line, match, seedLine)) {
      const unsigned long long seed = std::stoull(match[1]);
      // Ten digits can exceed a 32-bit seed: 4294967295 is accepted, 4294967296 gives no seed
      // instead of being cut down to 0.
      if (seed > UINT32_MAX) return std::nullopt;
      return static_cast<uint32_t>(seed);
    }
  }
  // A script that cannot be opened yields no lines and ends here too.
  return std::nullopt;
}

fs::path LanguageDir(TLanguage language) {
  return ImagesDir / std::string(LanguageCode(language));
}

// The pictures a guide's text shows, as paths below docs/.
std::set<std::string> PicturesShown(const fs::path& guide) {
  std::ifstream in(guide);
  std::stringstream text;
  text << in.rdbuf();
  // The regex iterators point into this string, so it needs a name and must live as long as the
  // loop.
  const std::string body = text.str();
  std::set<std::string> shown;
  // Takes Markdown images whose target ends in .png: from "![Map](images/x/map.png)" group 1 is
  // "images/x/map.png". A target followed by a title is not matched, because the path may hold no
  // space.
  const std::regex picture(R"(!\[[^\]]*\]\(([^)\s]+\.png)\))");
  for (auto it = std::sregex_iterator(body.begin(), body.end(), picture);
       it != std::sregex_iterator(); ++it) {
    shown.insert((*it)[1]);
  }
  return shown;
}

// Runs each script once per guide, in that guide's language, and compares the shots with the kept
// pictures. A missing or differing picture is recorded and the loop goes on, so one run lists all
// that need remaking; a script that fails to run or writes no shot ends the test.
TEST(GuidePicturesTest, EveryPictureIsWhatTheRunnerDrawsNow) {
  const std::vector<fs::path> scripts = ShotScripts();
  ASSERT_FALSE(scripts.empty()) << ShotsDir;
  for (const fs::path& script : scripts) {
    const std::optional<uint32_t> seed = ScriptSeed(script);
    ASSERT_TRUE(seed.has_value()) << script << " has no '# Run with --seed N.' line";
    const std::vector<std::string> names = testing::ShotNames(script);
    ASSERT_FALSE(names.empty()) << script;
    for (const TGuide& guide : Guides) {
      // Declared before the runner that writes into it, so it is destroyed after the runner. Each
      // run has its own folder, so a shot left by another run cannot stand in for one this run
      // failed to write.
      testing::TTempDir dir;
      TSimOptions options;
      options.Seed = *seed;
      options.OutDir = dir.Path;
      options.PaintForShotsOnly = true;
      options.Language = guide.Language;
      TSimRunner sim(options);
      std::ifstream in(script);
      std::ostringstream errors;
      ASSERT_TRUE(sim.RunScript(in, errors)) << script << ": " << errors.str();
      const std::string code(LanguageCode(guide.Language));
      for (const std::string& name : names) {
        const fs::path kept = LanguageDir(guide.Language) / (name + ".png");
        const auto want = ReadPng(kept);
        const auto got = ReadPng(dir.Path / (name + ".png"));
        ASSERT_TRUE(got.has_value()) << script << " wrote no " << name << ".png";
        if (!want.has_value()) {
          ADD_FAILURE() << "cannot read " << kept << Remake;
          continue;
        }
        const int differing = testing::DifferingPixels(*got, *want);
        if (differing == 0) continue;
        // The language code is in the name because both guides use the same shot names; without it
        // the second language's frame would overwrite the first's.
        const fs::path now =
            fs::path(QUORVANEL_BINARY_DIR) / ("guide-" + code + "-" + name + ".png");
        fs::copy_file(dir.Path / (name + ".png"), now, fs::copy_options::overwrite_existing);
        ADD_FAILURE() << kept << ": " << differing << " pixels differ from what "
                      << script.filename() << " draws now (in " << now << ")" << Remake;
      }
    }
  }
}

// Ties three sets together: the names the scripts shoot, the files in each language's folder and
// the pictures each guide shows. Every file must have a script, every shown path must exist in the
// guide's own folder, and every name shot must be shown.
TEST(GuidePicturesTest, EachPictureComesFromOneScriptAndEachGuideShowsItsOwn) {
  // Which script makes each picture: a name shot by two scripts would leave one of them unseen.
  std::map<std::string, fs::path> madeBy;
  for (const fs::path& script : ShotScripts()) {
    for (const std::string& name : testing::ShotNames(script)) {
      // When the name is already there, emplace changes nothing and returns the earlier entry, so
      // it->second is the first script. One script shooting the same name twice passes.
      const auto [it, fresh] = madeBy.emplace(name, script);
      EXPECT_TRUE(fresh || it->second == script)
          << name << " is shot by both " << it->second << " and " << script;
    }
  }
  // With no names the last loop below would check nothing and pass.
  ASSERT_FALSE(madeBy.empty());

  for (const TGuide& guide : Guides) {
    const fs::path dir = LanguageDir(guide.Language);
    const std::string folder = "images/" + std::string(LanguageCode(guide.Language)) + "/";
    // Nothing in the folder that no script makes any more: it could not be remade.
    for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
      EXPECT_TRUE(madeBy.contains(entry.path().stem().string()) &&
                  entry.path().extension() == ".png")
          << entry.path() << " is made by no script in " << ShotsDir << Remake;
    }
    const std::set<std::string> shown = PicturesShown(DocsDir / guide.File);
    for (const std::string& path : shown) {
      EXPECT_TRUE(path.starts_with(folder))
          << guide.File << " shows " << path << ", not from " << folder;
      EXPECT_TRUE(fs::is_regular_file(DocsDir / path)) << guide.File << " shows missing " << path;
    }
    for (const auto& [name, script] : madeBy) {
      EXPECT_TRUE(shown.contains(folder + name + ".png"))
          << guide.File << " does not show " << folder << name << ".png";
    }
  }
}

}  // namespace
}  // namespace quorvanel
