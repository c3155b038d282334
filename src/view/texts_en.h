#pragma once

#include <array>

#include "view/translation.h"

namespace quorvanel {

// Every text the game shows, in English. Each Text must fit where its Source is drawn, with the
// longest name and the largest number a slot can hold (the table's fit test draws them all).
// A language more is a table like this one and its row in TextTable.
// clang-format off
// kind                 game's text                                  English
inline constexpr auto EnglishTexts = std::to_array<TTextPair>({
  // The briefings, one line for one line.
  {TTextKind::Line,    "不動産と人材派遣の珍々堂へようこそ",        "Welcome to Chinchindo, Homes & Staff."},
  {TTextKind::Line,    "危険な仕事は我が社にお任せください",        "Leave the dangerous work to us."},
  {TTextKind::Line,    "ふむ、、、今回の依頼は、、、",              "Hmm... so this job is..."},
  {TTextKind::Line,    "治安の悪いダンジョン地下2階から",           "From floor 2 of the lawless dungeon,"},
  {TTextKind::Line,    "”お弁当”奪回ですね",                        "you want your \"lunch box\" back."},
  {TTextKind::Line,    "ではこの中から三名ご指名ください",          "Now, please pick three of our staff."},
  {TTextKind::Line,    "メ、メガネ、、メガネ、、、",                "M-my glasses... my glasses..."},
  {TTextKind::Line,    "アレがないともうだめなんです",              "I'm helpless without them."},
  {TTextKind::Line,    "治安の悪いダンジョン地下5階から",           "From floor 5 of the lawless dungeon,"},
  {TTextKind::Line,    "”黒縁メガネ”を探して来てください",          "find my \"black-rimmed glasses\"."},
  {TTextKind::Line,    "我が社の看板が台風で飛ばされた",            "A typhoon blew away our signboard,"},
  {TTextKind::Line,    "しかも対抗勢力のダミー会社に拾われて",      "and a rival's front firm picked it up"},
  {TTextKind::Line,    "治安の悪いダンジョン地下10階に隠された",    "and hid it on floor 10 of the dungeon."},
  {TTextKind::Line,    "看板は新しく作ればいいが",                  "A new sign is easy to make, but"},
  {TTextKind::Line,    "ライバル会社に盗られたことが問題だ",        "losing it to a rival is not."},
  {TTextKind::Line,    "”珍々堂の看板”を探して来てくれ",            "Find the \"Chinchindo signboard\"."},
  {TTextKind::Line,    "今度はライバル会社に復讐のチャンスだ",      "Now it's our turn for revenge."},
  {TTextKind::Line,    "治安の悪いダンジョン地下20階から",          "From floor 20 of the lawless dungeon,"},
  {TTextKind::Line,    "”鉄の金庫”を盗んできてもらいたい",          "steal the rival's \"iron safe\"."},
  {TTextKind::Line,    "この際法律は無視してかまわない",            "Never mind the law this time."},
  {TTextKind::Line,    "治安の悪いダンジョンを制圧すべし！",        "Conquer the lawless dungeon!"},
  {TTextKind::Line,    "地下100階まで戦い抜いて生き残ってくれ",     "Fight down to floor 100 and live."},
  {TTextKind::Line,    "死んでも手当は出ないがかまわないね？",      "No pay if you die. Fine with you?"},
  {TTextKind::Line,    "▼",                                         "▼"},

  // The formation.
  {TTextKind::Line,    "{n}人目の選択",                             "Worker {1}: choose a class"},
  {TTextKind::Line,    "(0) キャンセル",                            "(0) Cancel"},
  {TTextKind::Line,    "パーティー編成",                            "Your party"},
  {TTextKind::Line,    "{n}人目：{class}@{name}",                   "{1}: {3} the {2}"},
  {TTextKind::Line,    "コイツラでオゥケィ？",                      "Are these guys OK?"},

  // The walking menu, the camp and the prompts.
  {TTextKind::Line,    "(0) キャンプ",                              "(0) Camp"},
  {TTextKind::Line,    "(1) けやぶる",                              "(1) Kick"},
  {TTextKind::Line,    "(2) 調べる",                                "(2) Examine"},
  {TTextKind::Line,    "キャンプ：",                                "Camp:"},
  {TTextKind::Line,    "下り階段がある",                            "Stairs lead down."},
  {TTextKind::Line,    "(1) 下る",                                  "(1) Go down"},
  {TTextKind::Line,    "ここに何かある！",                          "Something is here!"},
  {TTextKind::Line,    "(1) 調べる",                                "(1) Search it"},
  {TTextKind::Line,    "”お弁当”を手に入れた",                      "You got the \"lunch box\"!"},
  {TTextKind::Line,    "”黒縁メガネ”を手に入れた",                  "You got the \"black-rimmed glasses\"!"},
  {TTextKind::Line,    "”珍々堂の看板”を手に入れた",                "You got the \"Chinchindo signboard\"!"},
  {TTextKind::Line,    "”鉄の金庫”を手に入れた",                    "You got the \"iron safe\"!"},
  {TTextKind::Line,    "ここでゲームは終わりです",                  "This is where the game ends."},

  // The panels' labels.
  {TTextKind::Line,    "レベル",                                    "Level"},
  {TTextKind::Line,    "経験値",                                    "Exp"},
  {TTextKind::Line,    "攻撃力",                                    "Attack"},
  {TTextKind::Line,    "守備力",                                    "Defence"},
  {TTextKind::Line,    "素早さ",                                    "Speed"},
  {TTextKind::Line,    "やる気:",                                   "Morale:"},
  {TTextKind::Line,    "現在位置",                                  "Position"},
  {TTextKind::Line,    "目標地点",                                  "Goal"},
  {TTextKind::Line,    "地下 {n}階 X:{n}/Y:{n}",                    "Floor {1}  X:{2}/Y:{3}"},
  {TTextKind::Line,    "地下 {n}階",                                "Floor {1}"},

  // The battle: its menus, then its log, a name and what happened.
  {TTextKind::Line,    "ここって治安が悪いねぇ。。。",              "Rough part of town, huh..."},
  {TTextKind::Line,    "{name}:",                                   "{1}:"},
  {TTextKind::Line,    "{name}:{command}>",                         "{1}:{2}>"},
  {TTextKind::Line,    "({n}) {command}",                           "({1}) {2}"},
  {TTextKind::Line,    "({n}) {class}",                             "({1}) {2}"},
  {TTextKind::Line,    "({n}) {name}",                              "({1}) {2}"},
  {TTextKind::Line,    "(DEAD) {name}",                             "(DEAD) {1}"},
  {TTextKind::Line,    "全滅した",                                  "The party was wiped out."},
  {TTextKind::Line,    "戦闘に勝利した",                            "You won the battle!"},
  {TTextKind::Line,    "{name}のレベルが上がった",                  "{1} gained a level!"},
  {TTextKind::Line,    "{name}は動けない",                          "{1} cannot move."},
  {TTextKind::Line,    "{name}の攻撃",                              "{1} attacks!"},
  {TTextKind::Line,    "{name}には当たらなかったらしい",            "It seems {1} was missed."},
  {TTextKind::Line,    "{name}に{n}ダメージ",                       "{2} damage to {1}."},
  {TTextKind::Line,    "{name}をやっつけた",                        "{1} was beaten!"},
  {TTextKind::Line,    "{name}は身を守っている",                    "{1} is on guard."},
  {TTextKind::Line,    "{name}のワープで戦闘離脱",                  "{1} warps the party out!"},
  {TTextKind::Line,    "{name}のショック",                          "{1} uses Shock!"},
  {TTextKind::Line,    "{name}はビリッときた",                      "{1} got zapped!"},
  {TTextKind::Line,    "{name}のダイナマイト",                      "{1} throws dynamite!"},
  {TTextKind::Line,    "{name}は力尽きた",                          "{1} collapsed."},
  {TTextKind::Line,    "{name}の回復術",                            "{1} casts a heal!"},
  {TTextKind::Line,    "{name}には効果がない",                      "It has no effect on {1}."},
  {TTextKind::Line,    "{name}は全快した",                          "{1} is fully healed!"},

  // Battle commands and camp abilities.
  {TTextKind::Command, "攻撃",                                      "Attack"},
  {TTextKind::Command, "防御",                                      "Defend"},
  {TTextKind::Command, "ワープ",                                    "Warp"},
  {TTextKind::Command, "ショック",                                  "Shock"},
  {TTextKind::Command, "ダイナマイト",                              "Dynamite"},
  {TTextKind::Command, "回復",                                      "Heal"},
  {TTextKind::Command, "全回復",                                    "Full heal"},

  // The classes.
  {TTextKind::Class,   "剣客",                                      "Swordsman"},
  {TTextKind::Class,   "ガンナー",                                  "Gunner"},
  {TTextKind::Class,   "回復術士",                                  "Healer"},
  {TTextKind::Class,   "ショッカー",                                "Shocker"},
  {TTextKind::Class,   "発破",                                      "Blaster"},
  {TTextKind::Class,   "転移術士",                                  "Warper"},
  {TTextKind::Class,   "シーフ",                                    "Thief"},

  // The enemies.
  {TTextKind::Name,    "暴漢",                                      "Thug"},
  {TTextKind::Name,    "暴漢A",                                     "Thug A"},
  {TTextKind::Name,    "暴漢B",                                     "Thug B"},
  {TTextKind::Name,    "外人",                                      "Stranger"},
  {TTextKind::Name,    "テロリスト",                                "Terrorist"},
  {TTextKind::Name,    "テロリストA",                               "Terrorist A"},
  {TTextKind::Name,    "テロリストB",                               "Terrorist B"},
  {TTextKind::Name,    "革命家",                                    "Revolutionary"},
  {TTextKind::Name,    "革命家A",                                   "Revolutionary A"},
  {TTextKind::Name,    "革命家B",                                   "Revolutionary B"},

  // The workers, romanised.
  {TTextKind::Name,    "タロウ",   "Taro"},     {TTextKind::Name, "ジロウ",   "Jiro"},
  {TTextKind::Name,    "サブロウ", "Saburo"},   {TTextKind::Name, "ケンジ",   "Kenji"},
  {TTextKind::Name,    "ユウタ",   "Yuta"},     {TTextKind::Name, "ショウタ", "Shota"},
  {TTextKind::Name,    "ダイスケ", "Daisuke"},  {TTextKind::Name, "タクヤ",   "Takuya"},
  {TTextKind::Name,    "ヒロシ",   "Hiroshi"},  {TTextKind::Name, "マサオ",   "Masao"},
  {TTextKind::Name,    "カズヤ",   "Kazuya"},   {TTextKind::Name, "リョウ",   "Ryo"},
  {TTextKind::Name,    "ツヨシ",   "Tsuyoshi"}, {TTextKind::Name, "マコト",   "Makoto"},
  {TTextKind::Name,    "ススム",   "Susumu"},   {TTextKind::Name, "ヨシオ",   "Yoshio"},
  {TTextKind::Name,    "アキラ",   "Akira"},    {TTextKind::Name, "イサム",   "Isamu"},
  {TTextKind::Name,    "オサム",   "Osamu"},    {TTextKind::Name, "トオル",   "Toru"},
  {TTextKind::Name,    "ノボル",   "Noboru"},   {TTextKind::Name, "ミノル",   "Minoru"},
  {TTextKind::Name,    "ユウジ",   "Yuji"},     {TTextKind::Name, "コウジ",   "Koji"},
  {TTextKind::Name,    "シンジ",   "Shinji"},   {TTextKind::Name, "テツヤ",   "Tetsuya"},
  {TTextKind::Name,    "ヒデキ",   "Hideki"},   {TTextKind::Name, "マサル",   "Masaru"},
  {TTextKind::Name,    "ケイスケ", "Keisuke"},  {TTextKind::Name, "ユウスケ", "Yusuke"},
  {TTextKind::Name,    "はなこ",   "Hanako"},   {TTextKind::Name, "さくら",   "Sakura"},
  {TTextKind::Name,    "ゆき",     "Yuki"},     {TTextKind::Name, "あやか",   "Ayaka"},
  {TTextKind::Name,    "みさき",   "Misaki"},   {TTextKind::Name, "なつみ",   "Natsumi"},
  {TTextKind::Name,    "かおり",   "Kaori"},    {TTextKind::Name, "めぐみ",   "Megumi"},
  {TTextKind::Name,    "ともこ",   "Tomoko"},   {TTextKind::Name, "ゆうこ",   "Yuko"},
  {TTextKind::Name,    "まゆみ",   "Mayumi"},   {TTextKind::Name, "あけみ",   "Akemi"},
  {TTextKind::Name,    "のりこ",   "Noriko"},   {TTextKind::Name, "ひろみ",   "Hiromi"},
  {TTextKind::Name,    "えりこ",   "Eriko"},    {TTextKind::Name, "ちはる",   "Chiharu"},
  {TTextKind::Name,    "みどり",   "Midori"},   {TTextKind::Name, "あおい",   "Aoi"},
  {TTextKind::Name,    "さちこ",   "Sachiko"},  {TTextKind::Name, "ようこ",   "Yoko"},
  {TTextKind::Name,    "れいこ",   "Reiko"},    {TTextKind::Name, "あきこ",   "Akiko"},
  {TTextKind::Name,    "まりこ",   "Mariko"},   {TTextKind::Name, "しずか",   "Shizuka"},
  {TTextKind::Name,    "かすみ",   "Kasumi"},   {TTextKind::Name, "はるか",   "Haruka"},
  {TTextKind::Name,    "なおみ",   "Naomi"},
});
// clang-format on

}  // namespace quorvanel
