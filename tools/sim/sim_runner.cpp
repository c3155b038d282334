#include "sim_runner.h"

#include <charconv>
#include <fstream>
#include <istream>
#include <ostream>
#include <vector>

#include "json_writer.h"
#include "model_dump.h"
#include "png_writer.h"

namespace quorvanel {

namespace {

std::vector<std::string_view> SplitWords(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t pos = 0;
  while (pos < line.size()) {
    while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t' || line[pos] == '\r')) {
      ++pos;
    }
    const std::size_t start = pos;
    while (pos < line.size() && line[pos] != ' ' && line[pos] != '\t' && line[pos] != '\r') {
      ++pos;
    }
    if (pos > start) words.push_back(line.substr(start, pos - start));
  }
  return words;
}

std::optional<int64_t> ParseCount(std::string_view text) {
  int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size() || value < 0) return std::nullopt;
  return value;
}

// Shot and dump names become file names in the output folder: nothing that could leave it.
bool IsSafeName(std::string_view name) {
  if (name.empty() || name.front() == '.') return false;
  for (const char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '-' || c == '_' || c == '.';
    if (!ok) return false;
  }
  return true;
}

constexpr int MainRowCodes[10] = {
    ScanCodes::Main0, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A};
constexpr int KeypadCodes[10] = {ScanCodes::Pad0, ScanCodes::Pad1, ScanCodes::Pad2, ScanCodes::Pad3,
                                 ScanCodes::Pad4, ScanCodes::Pad5, ScanCodes::Pad6, ScanCodes::Pad7,
                                 ScanCodes::Pad8, ScanCodes::Pad9};

std::optional<int> DigitOf(std::string_view text) {
  if (text.size() == 1 && text[0] >= '0' && text[0] <= '9') return text[0] - '0';
  return std::nullopt;
}

}  // namespace

TSimRunner::TSimRunner(const TSimOptions& options)
    : Form(Pad, Sound, Surface,
           options.ProgressPath.empty() ? options.OutDir / "quorvanel.dat" : options.ProgressPath,
           options.Seed),
      OutDir(options.OutDir) {
  Form.FormCreate();
}

TSimRunner::~TSimRunner() {
  Form.FormDestroy();
}

void TSimRunner::Tick(bool drawable) {
  Surface.Drawable = drawable;
  ++Ticks;
  Sound.Tick = Ticks;
  Form.Timer1Timer();
}

std::optional<std::string> TSimRunner::KeyEvent(std::string_view key, bool down) {
  const auto send = [&] {
    if (down) {
      Form.FormKeyDown();
    } else {
      Form.FormKeyUp();
    }
  };
  if (const auto digit = DigitOf(key)) {
    down ? Pad.KeyDown(MainRowCodes[*digit]) : Pad.KeyUp(MainRowCodes[*digit]);
    send();
    return std::nullopt;
  }
  if (key.starts_with("kp")) {
    if (const auto digit = DigitOf(key.substr(2))) {
      down ? Pad.KeyDown(KeypadCodes[*digit]) : Pad.KeyUp(KeypadCodes[*digit]);
      send();
      return std::nullopt;
    }
  }
  struct TArrow {
    std::string_view Name;
    int Code;
  };
  for (const TArrow& arrow : {TArrow{"up", ScanCodes::Up}, TArrow{"down", ScanCodes::Down},
                              TArrow{"left", ScanCodes::Left}, TArrow{"right", ScanCodes::Right}}) {
    if (key == arrow.Name) {
      down ? Pad.KeyDown(arrow.Code) : Pad.KeyUp(arrow.Code);
      send();
      return std::nullopt;
    }
  }

  // The controller, like the window's, is only read when the pad is next sampled: at the next
  // tick or key event.
  TKeyPad::TController controller = Pad.ControllerState();
  controller.Connected = true;
  if (key.starts_with("pad")) {
    if (const auto digit = DigitOf(key.substr(3))) {
      const uint32_t bit = 1u << *digit;
      controller.Buttons = down ? controller.Buttons | bit : controller.Buttons & ~bit;
      Pad.SetController(controller);
      return std::nullopt;
    }
  }
  struct TStick {
    std::string_view Name;
    int32_t X;
    int32_t Y;
  };
  for (const TStick& stick : {TStick{"stick-left", -AxisFull, 0},
                              TStick{"stick-right", AxisFull, 0}, TStick{"stick-up", 0, -AxisFull},
                              TStick{"stick-down", 0, AxisFull}, TStick{"stick-center", 0, 0}}) {
    if (key != stick.Name) continue;
    if (stick.X == 0 && stick.Y == 0) {
      controller.X = 0;
      controller.Y = 0;
    } else if (stick.X != 0) {
      controller.X = down ? stick.X : 0;
    } else {
      controller.Y = down ? stick.Y : 0;
    }
    Pad.SetController(controller);
    return std::nullopt;
  }
  return "unknown key '" + std::string(key) + "'";
}

std::optional<std::string> TSimRunner::RunLine(std::string_view line) {
  if (const std::size_t hash = line.find('#'); hash != std::string_view::npos) {
    line = line.substr(0, hash);
  }
  const std::vector<std::string_view> words = SplitWords(line);
  if (words.empty()) return std::nullopt;
  const std::string_view command = words[0];
  const auto argument = [&]() -> std::optional<std::string_view> {
    if (words.size() == 2) return words[1];
    return std::nullopt;
  };

  if (command == "tick" || command == "lost") {
    if (words.size() > 2) return "too many arguments to " + std::string(command);
    int64_t count = 1;
    if (words.size() == 2) {
      const auto parsed = ParseCount(words[1]);
      if (!parsed) return "bad tick count '" + std::string(words[1]) + "'";
      count = *parsed;
    }
    for (int64_t i = 0; i < count; ++i) Tick(command == "tick");
    return std::nullopt;
  }
  if (command == "seed") {
    const auto text = argument();
    if (!text) return "seed needs one number";
    uint32_t seed = 0;
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), seed);
    if (error != std::errc{} || end != text->data() + text->size()) {
      return "bad seed '" + std::string(*text) + "'";
    }
    Form.Rng.Seed = seed;
    return std::nullopt;
  }
  if (command == "down" || command == "up" || command == "tap") {
    const auto key = argument();
    if (!key) return std::string(command) + " needs one key";
    if (command == "tap") {
      if (auto error = KeyEvent(*key, true)) return error;
      return KeyEvent(*key, false);
    }
    return KeyEvent(*key, command == "down");
  }
  if (command == "shot" || command == "dump") {
    const auto name = argument();
    if (!name) return std::string(command) + " needs one name";
    if (!IsSafeName(*name)) return "bad file name '" + std::string(*name) + "'";
    if (command == "shot") {
      const auto path = OutDir / (std::string(*name) + ".png");
      if (!WritePng(path, Surface.LastFrame())) return "cannot write " + path.string();
      return std::nullopt;
    }
    const auto path = OutDir / (std::string(*name) + ".json");
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << Dump() << "\n";
    if (!file) return "cannot write " + path.string();
    return std::nullopt;
  }
  return "unknown command '" + std::string(command) + "'";
}

bool TSimRunner::RunScript(std::istream& script, std::ostream& errors) {
  std::string line;
  int64_t number = 0;
  while (std::getline(script, line)) {
    ++number;
    if (const auto error = RunLine(line)) {
      errors << "line " << number << ": " << *error << "\n";
      return false;
    }
  }
  return true;
}

std::string TSimRunner::Dump() {
  TJsonWriter json;
  json.BeginObject();
  json.Key("tick").Value(Ticks);
  json.Key("seed").Value(Form.Rng.Seed);
  json.Key("state").BeginObject();
  DumpState(json, Form.State);
  json.EndObject();
  json.Key("cues").BeginArray();
  for (std::size_t i = CuesDumped; i < Sound.Cues.size(); ++i) {
    const TCue& cue = Sound.Cues[i];
    json.BeginArray().Value(cue.Tick).Value(cue.Play ? "play" : "stop").Value(cue.Wave).EndArray();
  }
  json.EndArray();
  CuesDumped = Sound.Cues.size();
  json.Key("messageLines").Values(Form.State.MessageLines);
  if (Form.Maze) DumpMaze(json.Key("maze"), *Form.Maze);
  if (Form.Workers) DumpWorkers(json.Key("workers"), *Form.Workers);
  if (Form.Enemies) DumpEnemies(json.Key("enemies"), *Form.Enemies);
  json.Key("battleLog").BeginArray();
  if (Form.BattleLog) {
    for (const std::string& line : *Form.BattleLog) json.Value(line);
  }
  json.EndArray();
  json.EndObject();
  return json.Text();
}

}  // namespace quorvanel
