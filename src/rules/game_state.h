#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/field_list.h"

namespace quorvanel {

// The progress record, 109 bytes in the file: byte 0 unused, the floor marks of floors 1..100,
// the missions accomplished and a tag that is 100 in a valid record.
struct TProgressRecord {
  // Index f is the mark of floor f; index 0 is the unused byte, saved back as it was loaded.
  std::array<uint8_t, 101> FloorMarks{};
  int32_t MissionNo = 0;
  int32_t ProgressTag = 0;
};

inline constexpr int MessageLineCount = 20;

// InputHold in frames: while it is above 0 the pad delivers nothing. A new game starts held; a
// delivered input sets it, and the step that used the input adds to that.
inline constexpr int32_t HoldAtStart = 5;
inline constexpr int32_t HoldAfterInput = 3;
// Added by a command, a turn, a bump, a turned page or a fall: anything but a step.
inline constexpr int32_t HoldAfterCommand = 3;
// Added by a step to the next cell; a kick through a door adds it once more.
inline constexpr int32_t HoldAfterStep = 1;

// Every game-state variable, under its own name. Values the game does not set when it is made start
// at zero.
struct TGameState {
  // Mode variables.
  bool InGame = false;
  bool PartyReady = false;
  int32_t CampMenu = 0;
  int32_t BattlePhase = 0;
  uint8_t EventPrompt = 0;

  int32_t TitleTick = 0;
  int32_t FormationStage = 0;
  int32_t TargetFloor = 0;
  int32_t Motivation = 0;
  int32_t EncounterSteps = 0;
  int32_t SearchResult = 0;
  bool OopsNotice = false;
  bool WarpPending = false;
  bool ExamineCell = false;
  int32_t BattleCursor = 0;
  std::array<int32_t, 3> BattleTarget{};

  std::array<std::string, MessageLineCount> MessageLines;
  int32_t MessageSlot = 0;

  // The input pad.
  int32_t PadX = 0;
  int32_t PadY = 0;
  int32_t PadDigit = 0;
  int32_t PadCode = 0;
  std::array<int32_t, 7> InputHistory{};
  std::array<int32_t, 10> ButtonDigit{};
  int32_t InputHold = 0;

  TProgressRecord Progress;
};

// Every game-state variable, once, under its own name: the dump and the tests walk this list,
// so a variable added to the state and here cannot drop out of either. The progress record's
// fields are listed by their own names.
template <RecordOrConst<TGameState> TState, typename TVisit>
constexpr void ForEachField(TState& s, TVisit&& visit) {
  visit("InGame", s.InGame);
  visit("PartyReady", s.PartyReady);
  visit("CampMenu", s.CampMenu);
  visit("BattlePhase", s.BattlePhase);
  visit("EventPrompt", s.EventPrompt);
  visit("TitleTick", s.TitleTick);
  visit("FormationStage", s.FormationStage);
  visit("TargetFloor", s.TargetFloor);
  visit("Motivation", s.Motivation);
  visit("EncounterSteps", s.EncounterSteps);
  visit("SearchResult", s.SearchResult);
  visit("OopsNotice", s.OopsNotice);
  visit("WarpPending", s.WarpPending);
  visit("ExamineCell", s.ExamineCell);
  visit("BattleCursor", s.BattleCursor);
  visit("BattleTarget", s.BattleTarget);
  visit("MessageLines", s.MessageLines);
  visit("MessageSlot", s.MessageSlot);
  visit("PadX", s.PadX);
  visit("PadY", s.PadY);
  visit("PadDigit", s.PadDigit);
  visit("PadCode", s.PadCode);
  visit("InputHistory", s.InputHistory);
  visit("ButtonDigit", s.ButtonDigit);
  visit("InputHold", s.InputHold);
  visit("FloorMarks", s.Progress.FloorMarks);
  visit("MissionNo", s.Progress.MissionNo);
  visit("ProgressTag", s.Progress.ProgressTag);
}

// The battle message list.
using TStringList = std::vector<std::string>;

}  // namespace quorvanel
