#pragma once

#include <array>

namespace quorvanel {

// Given names of recruits. Recruit's first draw reaches indices 1..56 and its redraw 0..41, so
// the order matters for which names can come up where.
inline constexpr std::array<const char*, 57> WorkerNames = {
    "タロウ", "ジロウ", "サブロウ", "ケンジ", "ユウタ",   "ショウタ", "ダイスケ", "タクヤ",
    "ヒロシ", "マサオ", "カズヤ",   "リョウ", "ツヨシ",   "マコト",   "ススム",   "ヨシオ",
    "アキラ", "イサム", "オサム",   "トオル", "ノボル",   "ミノル",   "ユウジ",   "コウジ",
    "シンジ", "テツヤ", "ヒデキ",   "マサル", "ケイスケ", "ユウスケ", "はなこ",   "さくら",
    "ゆき",   "あやか", "みさき",   "なつみ", "かおり",   "めぐみ",   "ともこ",   "ゆうこ",
    "まゆみ", "あけみ", "のりこ",   "ひろみ", "えりこ",   "ちはる",   "みどり",   "あおい",
    "さちこ", "ようこ", "れいこ",   "あきこ", "まりこ",   "しずか",   "かすみ",   "はるか",
    "なおみ"};

}  // namespace quorvanel
