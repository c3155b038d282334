#include "shell/assets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/asset_ids.h"
#include "files/bmp_reader.h"
#include "shell/embedded_files.h"

namespace quorvanel {
namespace {

namespace fs = std::filesystem;

using TBytes = std::vector<uint8_t>;

TBytes ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return TBytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TBytes Embedded(std::string_view fileName) {
  const std::span<const uint8_t> bytes = EmbeddedAsset(fileName);
  return TBytes(bytes.begin(), bytes.end());
}

uint32_t U16(const TBytes& bytes, std::size_t at) {
  return bytes[at] | (bytes[at + 1] << 8);
}
uint32_t U32(const TBytes& bytes, std::size_t at) {
  return U16(bytes, at) | (U16(bytes, at + 2) << 16);
}
std::string Tag(const TBytes& bytes, std::size_t at) {
  return std::string(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                     bytes.begin() + static_cast<std::ptrdiff_t>(at + 4));
}
void PutU32(TBytes& bytes, std::size_t at, uint32_t value) {
  for (std::size_t i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

// round(22050 * ms / 1000) in floating point, independent of the integer game the tools use.
std::size_t SampleCount(int32_t milliseconds) {
  return static_cast<std::size_t>(std::llround(22050.0 * milliseconds / 1000.0));
}

// Samples of an embedded wave, centred on zero and scaled to +-1.
std::vector<double> Signal(std::string_view name) {
  const TBytes file = Embedded(std::string(name) + ".wav");
  std::vector<double> samples;
  if (file.size() < 44) return samples;
  for (std::size_t i = 0; i < U32(file, 40) && 44 + i < file.size(); ++i) {
    samples.push_back((file[44 + i] - 128) / 128.0);
  }
  return samples;
}

// The file names the two lists give, as assets/ and the embedded table must hold them.
std::set<std::string> AssetFileNames() {
  std::set<std::string> names;
  for (const TWaveInfo& wave : WaveList) names.insert(WaveFileName(wave.Id));
  for (const TPictureInfo& picture : PictureList) names.insert(PictureFileName(picture.Id));
  return names;
}

std::string Lowered(std::string_view text) {
  std::string lowered(text);
  for (char& c : lowered) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lowered;
}

bool IsPlainName(std::string_view name) {
  return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0;
  });
}

// An id indexes its list, and each entry's name is its own: the file, the cue the dumps record
// and the picture a group shows all go by it. Names differ even without case, as a Windows
// folder holds the files.
template <typename TList>
void ExpectIdsInOrderUnderNamesOfTheirOwn(const TList& list) {
  std::set<std::string> names;
  for (std::size_t i = 0; i < list.size(); ++i) {
    SCOPED_TRACE(list[i].Name);
    EXPECT_EQ(static_cast<std::size_t>(list[i].Id), i);
    EXPECT_TRUE(IsPlainName(list[i].Name));
    EXPECT_TRUE(names.insert(Lowered(list[i].Name)).second) << "a name given twice";
  }
}

TEST(AssetListsTest, EachIdHasOneEntryInIdOrderUnderANameOfItsOwn) {
  ExpectIdsInOrderUnderNamesOfTheirOwn(WaveList);
  ExpectIdsInOrderUnderNamesOfTheirOwn(PictureList);
}

TEST(AssetListsTest, EachIdFindsItsOwnEntryNameAndFile) {
  for (const TWaveInfo& entry : WaveList) {
    SCOPED_TRACE(entry.Name);
    EXPECT_EQ(&WaveInfo(entry.Id), &entry);
    EXPECT_EQ(WaveName(entry.Id), entry.Name);
    EXPECT_EQ(WaveFileName(entry.Id), std::string(entry.Name) + ".wav");
  }
  for (const TPictureInfo& entry : PictureList) {
    SCOPED_TRACE(entry.Name);
    EXPECT_EQ(PictureName(entry.Id), entry.Name);
    EXPECT_EQ(PictureFileName(entry.Id), std::string(entry.Name) + ".bmp");
  }
}

// Every id reaches an embedded file, and no two ids the same one: a table entry whose name
// matches no file would leave its wave silent or its picture blank, and nothing else would say.
TEST(AssetListsTest, EveryIdNamesAnEmbeddedAsset) {
  std::set<const uint8_t*> seen;
  for (const TWaveInfo& wave : WaveList) {
    SCOPED_TRACE(wave.Name);
    const std::span<const uint8_t> bytes = WaveAsset(wave.Id);
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(bytes.data(), EmbeddedAsset(std::string(wave.Name) + ".wav").data());
    EXPECT_TRUE(seen.insert(bytes.data()).second);
  }
  for (const TPictureInfo& picture : PictureList) {
    SCOPED_TRACE(picture.Name);
    const std::span<const uint8_t> bytes = PictureAsset(picture.Id);
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(bytes.data(), EmbeddedAsset(std::string(picture.Name) + ".bmp").data());
    EXPECT_TRUE(seen.insert(bytes.data()).second);
  }
  // Nor is any embedded file left that no id reaches.
  EXPECT_EQ(seen.size(), EmbeddedFileCount);
  std::set<std::string> embedded;
  for (std::size_t i = 0; i < EmbeddedFileCount; ++i) embedded.insert(EmbeddedFiles[i].Name);
  EXPECT_EQ(embedded, AssetFileNames());
}

// The lengths and the one loop a player hears. The generator makes each file as long as the
// wave list says, so the files and the list cannot tell a changed length between them: the
// lengths are written down once more here, by file name, and checked against the files.
TEST(AssetListsTest, WavesLastAndLoopAsTheGameDocumentsThem) {
  const std::map<std::string, int32_t> documented = {
      {"Command.wav", 96}, {"Sentou.wav", 6400}, {"Step.wav", 50},    {"oops.wav", 150},
      {"Happa.wav", 252},  {"Kaihuku.wav", 130}, {"Warp.wav", 207},   {"Elec.wav", 164},
      {"Level.wav", 946},  {"Attack.wav", 195},  {"Damage.wav", 129}, {"Damage2.wav", 212}};
  std::map<std::string, int32_t> lengths;
  for (const TWaveInfo& wave : WaveList) {
    const TBytes file = Embedded(WaveFileName(wave.Id));
    ASSERT_GE(file.size(), 44u) << wave.Name;
    // The nearest whole millisecond to the file's length.
    lengths[WaveFileName(wave.Id)] =
        static_cast<int32_t>(std::lround(1000.0 * U32(file, 40) / 22050.0));
    // Only the battle theme loops.
    EXPECT_EQ(wave.Looped, wave.Id == TWave::Sentou) << wave.Name;
  }
  EXPECT_EQ(lengths, documented);
}

TEST(AssetFilesTest, PicturesHaveTheExactBitmapHeader) {
  // 14-byte file header, 40-byte info header, 256 colours of 4 bytes, rows of 140 bytes
  // (already a multiple of 4).
  constexpr uint32_t DataOffset = 14 + 40 + 256 * 4;
  constexpr uint32_t FileSize = DataOffset + 140 * 150;
  for (const TPictureInfo& expected : PictureList) {
    SCOPED_TRACE(expected.Name);
    const TBytes file = Embedded(std::string(expected.Name) + ".bmp");
    ASSERT_EQ(file.size(), FileSize);
    EXPECT_EQ(file[0], 'B');
    EXPECT_EQ(file[1], 'M');
    EXPECT_EQ(U32(file, 2), FileSize);
    EXPECT_EQ(U32(file, 6), 0u);
    EXPECT_EQ(U32(file, 10), DataOffset);
    EXPECT_EQ(U32(file, 14), 40u);
    EXPECT_EQ(U32(file, 18), 140u);
    EXPECT_EQ(U32(file, 22), 150u);  // positive: bottom-up rows
    EXPECT_EQ(U16(file, 26), 1u);
    EXPECT_EQ(U16(file, 28), 8u);
    EXPECT_EQ(U32(file, 30), 0u);  // BI_RGB
    EXPECT_EQ(U32(file, 34), 140u * 150u);
    EXPECT_EQ(U32(file, 46), 256u);
    // Colour 0 is the black background.
    EXPECT_EQ(U32(file, 54), 0u);
  }
}

TEST(AssetFilesTest, WavesHaveTheExactRiffLayoutAndLength) {
  EXPECT_EQ(SampleCount(96), 2117u);
  EXPECT_EQ(SampleCount(6400), 141120u);
  for (const TWaveInfo& wave : WaveList) {
    SCOPED_TRACE(wave.Name);
    const TBytes file = Embedded(std::string(wave.Name) + ".wav");
    const std::size_t samples = SampleCount(wave.Milliseconds);
    // An odd data chunk is followed by one pad byte.
    ASSERT_EQ(file.size(), 44 + samples + samples % 2);
    EXPECT_EQ(Tag(file, 0), "RIFF");
    EXPECT_EQ(U32(file, 4), file.size() - 8);
    EXPECT_EQ(Tag(file, 8), "WAVE");
    EXPECT_EQ(Tag(file, 12), "fmt ");
    EXPECT_EQ(U32(file, 16), 16u);
    EXPECT_EQ(U16(file, 20), 1u);  // PCM
    EXPECT_EQ(U16(file, 22), 1u);  // mono
    EXPECT_EQ(U32(file, 24), 22050u);
    EXPECT_EQ(U32(file, 28), 22050u);
    EXPECT_EQ(U16(file, 32), 1u);
    EXPECT_EQ(U16(file, 34), 8u);
    EXPECT_EQ(Tag(file, 36), "data");
    EXPECT_EQ(U32(file, 40), samples);
  }
}

TEST(AssetFilesTest, EmbeddedBytesAreTheCommittedFiles) {
  const fs::path dir = fs::path(QUORVANEL_SOURCE_DIR) / "assets";
  std::set<std::string> onDisk;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
    const std::string ext = entry.path().extension().string();
    if (ext == ".bmp" || ext == ".wav") onDisk.insert(entry.path().filename().string());
  }
  EXPECT_EQ(onDisk, AssetFileNames());
  for (const std::string& name : AssetFileNames()) {
    EXPECT_EQ(Embedded(name), ReadFile(dir / name)) << name;
  }
  EXPECT_TRUE(EmbeddedAsset("Enemy5.bmp").empty());
}

// The generator is run through a POSIX shell.
#ifndef _WIN32
class TScratchDir {
 public:
  TScratchDir() {
    std::string pattern = (fs::temp_directory_path() / "quorvanel-assets-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) Path = pattern;
  }
  ~TScratchDir() {
    std::error_code ignored;
    if (!Path.empty()) fs::remove_all(Path, ignored);
  }
  fs::path Path;
};

// Runs the generator through the shell; the paths come from the build, quoted whole. A cross
// build's generator runs under the emulator the build names, as a command line of its own.
int RunGenerator(const fs::path& generator, const fs::path& out, std::string_view redirect = {}) {
#ifdef QUORVANEL_EMULATOR
  std::string command = QUORVANEL_EMULATOR " ";
#else
  std::string command;
#endif
  for (const fs::path* part : {&generator, &out}) {
    command.append(" '").append(part->string()).append("'");
  }
  command.append(redirect);
  return std::system(command.c_str());
}

TEST(AssetGeneratorTest, RerunReproducesTheCommittedFilesByteForByte) {
  const fs::path generator = fs::path(QUORVANEL_BINARY_DIR) / "quorvanel-assetgen";
  ASSERT_TRUE(fs::exists(generator)) << "build quorvanel-assetgen first";
  TScratchDir scratch;
  ASSERT_FALSE(scratch.Path.empty());
  ASSERT_EQ(RunGenerator(generator, scratch.Path), 0);

  std::set<std::string> written;
  for (const fs::directory_entry& entry : fs::directory_iterator(scratch.Path)) {
    written.insert(entry.path().filename().string());
  }
  EXPECT_EQ(written, AssetFileNames());
  const fs::path committed = fs::path(QUORVANEL_SOURCE_DIR) / "assets";
  for (const std::string& name : AssetFileNames()) {
    const TBytes fresh = ReadFile(scratch.Path / name);
    EXPECT_FALSE(fresh.empty()) << name;
    EXPECT_EQ(fresh, ReadFile(committed / name)) << name << " differs from a fresh run";
  }
}

TEST(AssetGeneratorTest, RefusesAMissingOutputDirectory) {
  const fs::path generator = fs::path(QUORVANEL_BINARY_DIR) / "quorvanel-assetgen";
  ASSERT_TRUE(fs::exists(generator));
  TScratchDir scratch;
  ASSERT_FALSE(scratch.Path.empty());
  EXPECT_NE(RunGenerator(generator, scratch.Path / "missing" / "deeper", " 2>/dev/null"), 0);
}

uint32_t GetU16(const TBytes& bytes, std::size_t at) {
  return bytes[at] | (uint32_t{bytes[at + 1]} << 8);
}

uint32_t GetU32(const TBytes& bytes, std::size_t at) {
  return GetU16(bytes, at) | (GetU16(bytes, at + 2) << 16);
}

// The Windows program's icon holds the desktop icon's own PNGs, each entry naming its size,
// 256 as 0, and where its PNG is.
TEST(AssetGeneratorTest, WindowsIconHoldsTheDesktopIconsPngsOfEachSize) {
  const fs::path generator = fs::path(QUORVANEL_BINARY_DIR) / "quorvanel-assetgen";
  ASSERT_TRUE(fs::exists(generator));
  TScratchDir scratch;
  ASSERT_FALSE(scratch.Path.empty());
  const auto run = [&](const std::string& arguments) {
#ifdef QUORVANEL_EMULATOR
    const std::string emulator = QUORVANEL_EMULATOR " ";
#else
    const std::string emulator;
#endif
    return std::system((emulator + "'" + generator.string() + "' " + arguments).c_str());
  };
  ASSERT_EQ(run("--icons '" + scratch.Path.string() + "' 16 48 256"), 0);
  const fs::path ico = scratch.Path / "quorvanel.ico";
  ASSERT_EQ(run("--ico '" + ico.string() + "' 16 48 256"), 0);
  const TBytes file = ReadFile(ico);
  ASSERT_GE(file.size(), 6u + 3 * 16);
  EXPECT_EQ(GetU16(file, 0), 0u);
  EXPECT_EQ(GetU16(file, 2), 1u);
  ASSERT_EQ(GetU16(file, 4), 3u);
  std::size_t end = 6 + 3 * 16;
  for (std::size_t i = 0; i < 3; ++i) {
    const int side = std::array{16, 48, 256}[i];
    SCOPED_TRACE(side);
    const std::size_t entry = 6 + 16 * i;
    EXPECT_EQ(file[entry], side % 256);
    EXPECT_EQ(file[entry + 1], side % 256);
    EXPECT_EQ(GetU16(file, entry + 4), 1u);
    EXPECT_EQ(GetU16(file, entry + 6), 32u);
    const TBytes png = ReadFile(scratch.Path / ("quorvanel-" + std::to_string(side) + ".png"));
    ASSERT_FALSE(png.empty());
    const uint32_t size = GetU32(file, entry + 8);
    const uint32_t offset = GetU32(file, entry + 12);
    // One after the other, nothing between and nothing after.
    EXPECT_EQ(offset, end);
    ASSERT_LE(std::size_t{offset} + size, file.size());
    EXPECT_EQ(TBytes(file.begin() + offset, file.begin() + offset + size), png);
    end = std::size_t{offset} + size;
  }
  EXPECT_EQ(end, file.size());
  // An icon file cannot hold a larger side.
  EXPECT_NE(run("--ico '" + ico.string() + "' 512 2>/dev/null"), 0);
}
#endif

bool IsBlack(const TCanvas& picture, int32_t x, int32_t y) {
  return picture.Pixel(x, y) == Colors::Black;
}

bool SamePixels(const TCanvas& a, const TCanvas& b) {
  return a.Width() == b.Width() && a.Height() == b.Height() &&
         std::equal(a.Pixels(), a.Pixels() + std::size_t{3} * a.Width() * a.Height(), b.Pixels());
}

TEST(PictureListTest, FindsEachIdsOwnPictureAndNothingElse) {
  const TPictureList pictures = DecodePictures();
  std::set<const TCanvas*> found;
  for (const TPictureInfo& expected : PictureList) {
    SCOPED_TRACE(expected.Name);
    const TCanvas* picture = pictures.Find(expected.Id);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Width(), 140);
    EXPECT_EQ(picture->Height(), 150);
    EXPECT_TRUE(SamePixels(*picture, DecodeBmp(Embedded(std::string(expected.Name) + ".bmp"))));
    found.insert(picture);
  }
  EXPECT_EQ(found.size(), PictureList.size());
  // An id past the list, as a damaged cast would make, finds nothing rather than memory after it.
  EXPECT_EQ(pictures.Find(static_cast<TPicture>(PictureList.size())), nullptr);
  EXPECT_EQ(TPictureList().Find(TPicture::Enemy1), nullptr);
}

TEST(PictureListTest, DecodedPixelsFollowTheColourTableBottomRowFirst) {
  for (const TPictureInfo& expected : PictureList) {
    SCOPED_TRACE(expected.Name);
    const TBytes file = Embedded(std::string(expected.Name) + ".bmp");
    const TCanvas picture = DecodeBmp(file);
    ASSERT_EQ(picture.Width(), 140);
    ASSERT_EQ(picture.Height(), 150);
    int mismatches = 0;
    for (int32_t y = 0; y < 150; ++y) {
      for (int32_t x = 0; x < 140; ++x) {
        const uint8_t index = file[1078 + static_cast<std::size_t>((149 - y) * 140 + x)];
        const std::size_t entry = 54 + 4 * std::size_t{index};
        const TColor expected =
            (TColor{file[entry + 2]} << 16) | (TColor{file[entry + 1]} << 8) | file[entry];
        if (picture.Pixel(x, y) != expected) ++mismatches;
      }
    }
    EXPECT_EQ(mismatches, 0);
  }
}

TEST(PictureListTest, EachPictureIsAFullLengthFigureOnBlack) {
  const TPictureList pictures = DecodePictures();
  for (const TPictureInfo& expected : PictureList) {
    SCOPED_TRACE(expected.Name);
    const TCanvas& picture = *pictures.Find(expected.Id);
    for (int32_t x : {0, 1, 138, 139}) {
      for (int32_t y : {0, 1, 148, 149}) EXPECT_TRUE(IsBlack(picture, x, y)) << x << "," << y;
    }
    // The body fills the middle of the picture.
    int solid = 0;
    for (int32_t y = 60; y < 90; ++y) {
      for (int32_t x = 62; x < 78; ++x) solid += IsBlack(picture, x, y) ? 0 : 1;
    }
    EXPECT_GE(solid, 30 * 16 * 9 / 10);
    // From head to feet it spans most of the height.
    int32_t top = 150;
    int32_t bottom = -1;
    for (int32_t y = 0; y < 150; ++y) {
      for (int32_t x = 0; x < 140; ++x) {
        if (IsBlack(picture, x, y)) continue;
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
    EXPECT_LE(top, 16);
    EXPECT_GE(bottom, 140);
  }
}

TEST(PictureListTest, NightPicturesAreTheSameFiguresInOtherColours) {
  const TPictureList pictures = DecodePictures();
  for (const auto& [plain, other] : {std::pair{TPicture::Enemy1, TPicture::Enemy1a},
                                     std::pair{TPicture::Enemy2, TPicture::Enemy2a},
                                     std::pair{TPicture::Enemy3, TPicture::Enemy3a},
                                     std::pair{TPicture::Enemy4, TPicture::Enemy4a}}) {
    SCOPED_TRACE(PictureName(plain));
    const TCanvas& day = *pictures.Find(plain);
    const TCanvas& night = *pictures.Find(other);
    int shapeDifferences = 0;
    int recoloured = 0;
    for (int32_t y = 0; y < 150; ++y) {
      for (int32_t x = 0; x < 140; ++x) {
        if (IsBlack(day, x, y) != IsBlack(night, x, y)) ++shapeDifferences;
        if (!IsBlack(day, x, y) && day.Pixel(x, y) != night.Pixel(x, y)) ++recoloured;
      }
    }
    EXPECT_EQ(shapeDifferences, 0);
    EXPECT_GT(recoloured, 1000);
  }
}

TEST(PictureListTest, SecondPictureLeavesTheColumnsTheTitleOverlapsBlack) {
  // The title screen puts Enemy2 at x = 165 and Enemy3 at x = 295, over Enemy2's last ten
  // columns; whatever stood there would be cut off.
  const TPictureList pictures = DecodePictures();
  const TCanvas& second = *pictures.Find(TPicture::Enemy2);
  int lit = 0;
  for (int32_t y = 0; y < 150; ++y) {
    for (int32_t x = 130; x < 140; ++x) lit += IsBlack(second, x, y) ? 0 : 1;
  }
  EXPECT_EQ(lit, 0);
}

TEST(DecodeBmpTest, ReadsTopDownRowsToo) {
  TBytes file = Embedded("Enemy3.bmp");
  ASSERT_EQ(file.size(), 1078u + 140 * 150);
  TBytes flipped = file;
  for (std::size_t row = 0; row < 150; ++row) {
    std::copy_n(file.begin() + static_cast<std::ptrdiff_t>(1078 + row * 140), 140,
                flipped.begin() + static_cast<std::ptrdiff_t>(1078 + (149 - row) * 140));
  }
  PutU32(flipped, 22, static_cast<uint32_t>(-150));
  const TCanvas bottomUp = DecodeBmp(file);
  const TCanvas topDown = DecodeBmp(flipped);
  ASSERT_EQ(topDown.Width(), 140);
  ASSERT_EQ(topDown.Height(), 150);
  EXPECT_TRUE(std::equal(bottomUp.Pixels(), bottomUp.Pixels() + 140 * 150 * 3, topDown.Pixels()));
}

// The layout check alone, on the fields of a 140 x 150 picture with damage whose sums or products
// pass when taken modulo 2^32 (as a 32-bit size_t takes them).
TEST(DecodeBmpTest, LayoutSumsDoNotWrapAt32Bits) {
  constexpr uint64_t Size = 1078 + 140 * 150;
  const TBmpFields good = {1078, 40, 140, 150, 8, 0, 256};
  const std::optional<TBmpLayout> layout = LayOutBmp(good, Size);
  ASSERT_TRUE(layout.has_value());
  EXPECT_EQ(layout->Width, 140);
  EXPECT_EQ(layout->Height, 150);
  EXPECT_TRUE(layout->BottomUp);
  EXPECT_EQ(layout->Colours, 256u);
  EXPECT_EQ(layout->PaletteAt, 54u);
  EXPECT_EQ(layout->DataAt, 1078u);
  EXPECT_EQ(layout->Stride, 140u);
  EXPECT_FALSE(LayOutBmp(good, Size - 1).has_value());

  struct TDamage {
    const char* What;
    TBmpFields Fields;
  };
  const TDamage damages[] = {
      // 14 + 0xFFFFFFF0 is 2 modulo 2^32: the colour table would start inside the file header.
      {"info header larger than the file", {1078, 0xFFFFFFF0u, 140, 150, 8, 0, 256}},
      // 0xFFFFFFFF + 140 x 150 is 20 999 modulo 2^32.
      {"pixel data past the end", {0xFFFFFFFFu, 40, 140, 150, 8, 0, 256}},
      {"pixel data just past the end", {0xFFFFFFFFu - 140 * 150 + 1079, 40, 140, 150, 8, 0, 256}},
      // Rows of 2^31 bytes: 150 of them are 0 modulo 2^32.
      {"far too wide", {1078, 40, 0x7FFFFFFFu, 150, 8, 0, 256}},
      {"rows that wrap to nothing", {1078, 40, 0x40000000u, 4, 8, 0, 256}},
      // 2^14 x (2^18 + 1) is 2^14 modulo 2^32, which the file would hold.
      {"rows that wrap to a few", {1078, 40, 0x4000u, 0x40001u, 8, 0, 256}},
      {"top-down rows that wrap", {1078, 40, 0x40000000u, static_cast<uint32_t>(-4), 8, 0, 256}},
  };
  for (const TDamage& damage : damages) {
    SCOPED_TRACE(damage.What);
    EXPECT_FALSE(LayOutBmp(damage.Fields, Size).has_value());
  }
}

TEST(DecodeBmpTest, RejectsDamagedFilesWithoutCrashing) {
  const TBytes good = Embedded("Enemy1.bmp");
  ASSERT_EQ(good.size(), 1078u + 140 * 150);
  ASSERT_EQ(DecodeBmp(good).Width(), 140);

  constexpr std::size_t All = SIZE_MAX;
  constexpr std::size_t Nowhere = SIZE_MAX;
  struct TDamage {
    const char* What;
    std::size_t Keep;  // bytes left after truncation
    std::size_t At;    // offset of a little-endian field overwritten with Value
    uint32_t Value;
    int FieldBytes;
  };
  const TDamage damages[] = {
      {"empty", 0, Nowhere, 0, 0},
      {"magic only", 2, Nowhere, 0, 0},
      {"cut inside the info header", 53, Nowhere, 0, 0},
      {"cut inside the colour table", 14 + 40 + 100, Nowhere, 0, 0},
      {"last pixel missing", good.size() - 1, Nowhere, 0, 0},
      {"half the rows missing", 1078 + 75 * 140, Nowhere, 0, 0},
      {"wrong magic", All, 1, 'N', 1},
      {"24 bits per pixel", All, 28, 24, 2},
      {"run-length compressed", All, 30, 1, 4},
      {"zero width", All, 18, 0, 4},
      {"negative width", All, 18, static_cast<uint32_t>(-140), 4},
      {"zero height", All, 22, 0, 4},
      {"most negative height", All, 22, 0x80000000u, 4},
      {"too tall for the data", All, 22, 151, 4},
      {"far too wide", All, 18, 0x7FFFFFFFu, 4},
      {"257 colours", All, 46, 257, 4},
      {"info header larger than the file", All, 14, 0xFFFFFFF0u, 4},
      {"short info header", All, 14, 12, 4},
      {"pixel data past the end", All, 10, 0xFFFFFFFFu, 4},
      {"rows that wrap 32 bits", All, 18, 0x40000000u, 4},
  };
  for (const TDamage& damage : damages) {
    SCOPED_TRACE(damage.What);
    TBytes bytes = good;
    if (damage.Keep != All) bytes.resize(damage.Keep);
    for (int i = 0; damage.At != Nowhere && i < damage.FieldBytes; ++i) {
      bytes[damage.At + static_cast<std::size_t>(i)] =
          static_cast<uint8_t>(damage.Value >> (8 * i));
    }
    const TCanvas picture = DecodeBmp(bytes);
    EXPECT_EQ(picture.Width(), 0);
    EXPECT_EQ(picture.Height(), 0);
  }

  // Random bytes behind a valid magic, at every length up to well past the headers.
  uint32_t state = 12345;
  TBytes garbage = {'B', 'M'};
  int decoded = 0;
  for (int i = 0; i < 1200; ++i) {
    state = state * 1103515245u + 12345u;
    garbage.push_back(static_cast<uint8_t>(state >> 24));
    decoded += DecodeBmp(garbage).Width() > 0 ? 1 : 0;
  }
  EXPECT_EQ(decoded, 0);
}

TEST(WaveContentTest, EveryWaveIsAudibleWithoutClipping) {
  for (const TWaveInfo& wave : WaveList) {
    SCOPED_TRACE(wave.Name);
    const std::vector<double> samples = Signal(wave.Name);
    ASSERT_EQ(samples.size(), SampleCount(wave.Milliseconds));
    double energy = 0;
    double peak = 0;
    for (double s : samples) {
      energy += s * s;
      peak = std::max(peak, std::abs(s));
    }
    const double rms = std::sqrt(energy / static_cast<double>(samples.size()));
    EXPECT_GT(rms, 0.08);
    // Loud enough to be heard over the theme, but clear of both rails.
    EXPECT_GE(peak, 0.6);
    EXPECT_LE(peak, 0.95);
  }
}

TEST(WaveContentTest, OneShotsStartAndEndInSilence) {
  for (const TWaveInfo& wave : WaveList) {
    if (wave.Looped) continue;
    SCOPED_TRACE(wave.Name);
    const std::vector<double> samples = Signal(wave.Name);
    ASSERT_FALSE(samples.empty());
    EXPECT_LE(std::abs(samples.front()), 2 / 128.0);
    EXPECT_LE(std::abs(samples.back()), 2 / 128.0);
  }
}

TEST(WaveContentTest, ThemeLoopsWithoutAClick) {
  const std::vector<double> samples = Signal(WaveName(TWave::Sentou));
  ASSERT_EQ(samples.size(), SampleCount(WaveInfo(TWave::Sentou).Milliseconds));
  std::vector<double> steps;
  for (std::size_t i = 1; i < samples.size(); ++i) {
    steps.push_back(std::abs(samples[i] - samples[i - 1]));
  }
  std::sort(steps.begin(), steps.end());
  const double typical = steps[steps.size() * 9 / 10];
  EXPECT_GT(typical, 0);
  EXPECT_LE(std::abs(samples.front() - samples.back()), typical);
  // Not silent at the seam either: the music carries on through it.
  double nearSeam = 0;
  for (std::size_t i = 0; i < 200; ++i) {
    nearSeam =
        std::max({nearSeam, std::abs(samples[i]), std::abs(samples[samples.size() - 1 - i])});
  }
  EXPECT_GT(nearSeam, 0.05);
}

}  // namespace
}  // namespace quorvanel
