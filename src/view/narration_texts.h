/*
 * Looks up a fixed sentence in Japanese or English and fills its numbered slots with the caller's
 * words. NarrationText builds the finished string from the pattern that NarrationPattern finds by
 * scanning NarrationRows for the id. NarrationWord separately turns a Japanese direction or side
 * word into English; NarrationText does not call it, so a caller who wants English words in the
 * slots translates them before passing them in. The tables are compile-time constants, and no
 * state is kept between calls.
 */
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "view/language.h"

namespace quorvanel {

// The narration's own sentences: what the frame does not put in words. `{1}`, `{2}`, ... are
// filled in the order the caller gives them, in both languages.
enum class TNarration : uint8_t {
  TitlePrompt,
  Place,
  Sides,
  StairsHere,
  SearchSpotHere,
  GoalHere,
  ArrivalHere,
  Dark,
  WalkingMenu,
  MorePages,
  BattleBegins,
  StartBattle,
  GoalPrompt,
  MissionAccomplished,
  GameOver,
  WallsOpened,
  WallsChanged,
  Warped,
  FellThrough,
  MapFound,
  Morale,
  HitPoints,
  Fallen,
  LevelNow,
  WorkerStatus,
  Dead,
  GoalFloor,
  NoParty,
  NothingYet,
  SpeechOn,
  SpeechOff,
};

// Both columns share one slot numbering: `{2}` has to mean the same thing in each, though a
// sentence may place its slots in another order.
struct TNarrationRow {
  TNarration Id;
  std::string_view Japanese;
  std::string_view English;
};

// clang-format off
// id                                 Japanese                                        English
inline constexpr auto NarrationRows = std::to_array<TNarrationRow>({
  {TNarration::TitlePrompt,         "タイトル画面。数字キーで始まる。",             "Title screen. Press any digit to start."},
  {TNarration::Place,               "地下{1}階、X{2} Y{3}、{4}向き。",              "Floor {1}, X {2} Y {3}, facing {4}."},
  {TNarration::Sides,               "前は{1}、左は{2}、右は{3}。",                  "Ahead {1}, left {2}, right {3}."},
  {TNarration::StairsHere,          "ここに下り階段がある。",                       "Stairs down are here."},
  {TNarration::SearchSpotHere,      "ここに調べる場所がある。",                     "A spot to search is here."},
  {TNarration::GoalHere,            "ここがゴール。",                               "The goal is here."},
  {TNarration::ArrivalHere,         "到着地点。",                                   "The arrival point."},
  {TNarration::Dark,                "暗闇の中。",                                   "It is dark here."},
  {TNarration::WalkingMenu,         "歩行中：矢印で進む・向きを変える。",           "Walking: arrows step and turn."},
  {TNarration::MorePages,           "数字キーで次へ。",                             "Press a digit for more."},
  {TNarration::BattleBegins,        "戦闘が始まる！",                               "A battle begins!"},
  {TNarration::StartBattle,         "数字キーで戦闘を始める。",                     "Press a digit to start the fight."},
  {TNarration::GoalPrompt,          "数字キーで任務を終える。",                     "Press a digit to end the mission."},
  {TNarration::MissionAccomplished, "任務完了！",                                   "Mission accomplished!"},
  {TNarration::GameOver,            "ゲーム終了。タイトルに戻る。",                 "The game is over; back to the title."},
  {TNarration::WallsOpened,         "周りの壁が開いた。",                           "The walls around you opened."},
  {TNarration::WallsChanged,        "周りの壁が変わった。",                         "The walls around you changed."},
  {TNarration::Warped,              "どこかへ飛ばされた。",                         "You were moved elsewhere on the floor."},
  {TNarration::FellThrough,         "落とし穴に落ちた！",                           "You fell through a pit!"},
  {TNarration::MapFound,            "この階の地図が手に入った。",                   "You found this floor's map."},
  {TNarration::Morale,              "やる気{1}%。",                                 "Morale {1}%."},
  {TNarration::HitPoints,           "{1}のHP {2}/{3}。",                            "{1}: HP {2} of {3}."},
  {TNarration::Fallen,              "{1}が倒れた。",                                "{1} has fallen."},
  {TNarration::LevelNow,            "{1}はレベル{2}になった。",                     "{1} is now level {2}."},
  {TNarration::WorkerStatus,        "{1}、{2}、レベル{3}、HP {4}/{5}。",            "{1}, {2}, level {3}, HP {4} of {5}."},
  {TNarration::Dead,                "死亡。",                                       "Dead."},
  {TNarration::GoalFloor,           "目標は地下{1}階。",                            "The goal is on floor {1}."},
  {TNarration::NoParty,             "パーティーはまだいない。",                     "No party yet."},
  {TNarration::NothingYet,          "まだ何も読み上げていない。",                   "Nothing said yet."},
  {TNarration::SpeechOn,            "読み上げオン。",                               "Speech on."},
  {TNarration::SpeechOff,           "読み上げオフ。",                               "Speech off."},
});
// clang-format on

// The words the sentences take in their slots, the game's first.
inline constexpr std::array<std::array<std::string_view, 2>, 7> NarrationWords = {{
    {"北", "north"},
    {"南", "south"},
    {"東", "east"},
    {"西", "west"},
    {"壁", "wall"},
    {"扉", "door"},
    {"通路", "open"},
}};

// Rows are matched by Id, not by position, so their order need not follow the enum. The first
// match wins, and every language other than English reads the Japanese column.
constexpr std::string_view NarrationPattern(TLanguage language, TNarration id) {
  for (const TNarrationRow& row : NarrationRows) {
    if (row.Id == id) return language == TLanguage::English ? row.English : row.Japanese;
  }
  // An id without a row yields an empty pattern, from which NarrationText makes an empty string.
  return {};
}

// The match is on the whole word: "北" gives "north", while a longer text containing it comes back
// unchanged.
constexpr std::string_view NarrationWord(TLanguage language, std::string_view word) {
  if (language != TLanguage::English) return word;
  for (const auto& pair : NarrationWords) {
    if (pair[0] == word) return pair[1];
  }
  // This is the caller's own view, not a copy, so it is valid only as long as the text behind
  // `word`.
  return word;
}

// For Sides in English, the parts "wall", "door", "open" give "Ahead wall, left door, right open."
inline std::string NarrationText(TLanguage language, TNarration id,
                                 std::initializer_list<std::string_view> parts) {
  const std::string_view pattern = NarrationPattern(language, id);
  std::string out;
  // The scan goes byte by byte. In UTF-8 each byte of a Japanese character is 0x80 or above, so
  // none can be mistaken for a brace or digit. Only the pattern is scanned: a part that itself
  // contains "{2}" is written out as it stands.
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    // The size test keeps both look-ahead reads inside the pattern. A slot holds exactly one digit
    // from 1 to 9; "{10}" fails the closing-brace test and is copied as plain text.
    if (pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 1] >= '1' &&
        pattern[i + 1] <= '9' && pattern[i + 2] == '}') {
      const auto k = static_cast<std::size_t>(pattern[i + 1] - '1');
      // A slot with no matching part vanishes, and the text around it stays.
      if (k < parts.size()) out += *(parts.begin() + k);
      // Skips the digit and leaves `i` on the closing brace, which the loop's own increment then
      // passes.
      i += 2;
      continue;
    }
    out += pattern[i];
  }
  return out;
}

}  // namespace quorvanel
