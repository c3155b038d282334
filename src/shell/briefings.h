/*
 * Keeps the mission briefings and the formation screens' wording as constants. Briefings turns a
 * MissionIndex result into one briefing, and its spans carry each one's own length, since the
 * texts run from five to eight lines. The floor a text names has to agree with
 * MissionTargetFloors, which is kept apart in rules/missions.h.
 */
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "rules/missions.h"

namespace quorvanel {

// Each mission's briefing without its empty second line; the last line asks to press on.
inline constexpr std::array<std::string_view, 8> Briefing1 = {"MISSION 1",
                                                              "不動産と人材派遣の珍々堂へようこそ",
                                                              "危険な仕事は我が社にお任せください",
                                                              "ふむ、、、今回の依頼は、、、",
                                                              "治安の悪いダンジョン地下2階から",
                                                              "”お弁当”奪回ですね",
                                                              "ではこの中から三名ご指名ください",
                                                              "▼"};
// MissionNo 1 gives index 1 and so this text, whose floor 5 matches MissionTargetFloors[1].
inline constexpr std::array<std::string_view, 6> Briefing2 = {"MISSION 2",
                                                              "メ、メガネ、、メガネ、、、",
                                                              "アレがないともうだめなんです",
                                                              "治安の悪いダンジョン地下5階から",
                                                              "”黒縁メガネ”を探して来てください",
                                                              "▼"};
// Floor 10 here is MissionTargetFloors[2]; changing one means changing the other.
inline constexpr std::array<std::string_view, 8> Briefing3 = {
    "MISSION 3",
    "我が社の看板が台風で飛ばされた",
    "しかも対抗勢力のダミー会社に拾われて",
    "治安の悪いダンジョン地下10階に隠された",
    "看板は新しく作ればいいが",
    "ライバル会社に盗られたことが問題だ",
    "”珍々堂の看板”を探して来てくれ",
    "▼"};
inline constexpr std::array<std::string_view, 6> Briefing4 = {
    "MISSION 4",
    "今度はライバル会社に復讐のチャンスだ",
    "治安の悪いダンジョン地下20階から",
    "”鉄の金庫”を盗んできてもらいたい",
    "この際法律は無視してかまわない",
    "▼"};
// A MissionNo of 4 or more, or a negative one, ends up here: 7 becomes index 4, with target floor
// 100.
inline constexpr std::array<std::string_view, 5> Briefing5 = {
    "MISSION 5", "治安の悪いダンジョンを制圧すべし！", "地下100階まで戦い抜いて生き残ってくれ",
    "死んでも手当は出ないがかまわないね？", "▼"};

// Indexed by MissionIndex.
inline constexpr std::array<std::span<const std::string_view>, MissionCount> Briefings = {
    Briefing1, Briefing2, Briefing3, Briefing4, Briefing5};

// The formation screens' fixed lines.
inline constexpr std::string_view ChoiceTitleSuffix = "人目の選択";
inline constexpr std::string_view CancelLine = "(0) キャンセル";
inline constexpr std::string_view PartyTitle = "パーティー編成";
// One label for each of the three workers the first briefing asks the player to name.
inline constexpr std::array<std::string_view, 3> PartySlotLabels = {"1人目：", "2人目：",
                                                                    "3人目："};
inline constexpr std::string_view PartyQuestion = "コイツラでオゥケィ？";
inline constexpr std::string_view PartyAccept = "(1) OK";

}  // namespace quorvanel
