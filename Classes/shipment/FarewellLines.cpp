/*
 * Picks a pig's parting words from a fixed table of Japanese and English pairs. One breed bypasses
 * the table with a pair of its own. The popup's form is built on the plain line and differs from
 * it just in English.
 */
#include "shipment/FarewellLines.h"

#include <array>

namespace {

struct Line {
  const char* japanese;
  const char* english;
};

// kCount fixes the array's size: an extra pair would not compile, but a missing one would leave
// null pointers at the end, which must not be made into a std::string. Change kCount together with
// the table.
constexpr std::array<Line, FarewellLines::kCount> kLines{{
    {"これからどこに行くの？", "Where are they taking me?"},
    {"お腹いっぱい胸いっぱい", "Well fed and satisfied."},
    {"最近太ってきたんだ…", "I think I gained weight recently."},
    {"夢の国行き？", "Going to my dreamland?"},
    {"今までどうもありがとう", "Thank you for everything."},
    {"なかなか良い車ですね！", "Fancy truck!"},
    {"じゃあまた明日ね！", "See you tomorrow then!"},
    {"どこかでまた会えるよ", "See you again somewhere."},
    {"さらば、ふるさとよ", "Goodbye my hometown."},
    {"これ乗ってみたかったの", "Always wanted to ride this."},
    {"いやだ、行きたくない！", "I don't want to leave!"},
    {"おなかすいた！", "I'm hungry!"},
    {"まだ食べたりないよ", "I want to eat more."},
    {"一緒に行かないの？", "Coming with me?"},
    {"世話になったな", "Your service is appreciated."},
    {"信じてたのに！", "I trusted you!"},
    {"やな予感がするの", "I have a bad feeling about this."},
    {"どこに行くか知ってるよ", "I know where I'm going."},
    {"高く売れるといいな！", "Wish I could worth a good price!"},
    {"え、どういうこと？", "What is this all about?"},
    {"出荷日和ですねー", "A good day to sell pigs."},
    {"行ってきまーす！", "Leaving!"},
    {"泣いてもいいんだよ", "It is okay to cry."},
    {"寂しくなるね…", "Now I'm alone..."},
    {"こんなはずじゃ…！", "This should not be the case...!"},
    {"ヤダヤダヤダヤダ！", "Noooooo~!"},
    {"何でもするからぁ！", "I will do everything!"},
    {"代わりに行って来て？", "Someone replace me please?"},
    {"出荷する…だと？", "Just heard that I'm sold."},
    {"冗談きついなー", "Not funny."},
    {"わかった、行ってくる", "I shall return."},
    {"ついにこの日が…", "This day at last..."},
    {"次いつ会えるの？", "When will we meet again?"},
    {"忘れないでね！", "Remember me."},
    {"ここでお別れなの？", "Should I say goodbye?"},
    {"こわいよーーーー！！！", "So scary!!!"},
    {"大丈夫、心配しないで！", "Don't worry about me!"},
    {"これからどうなるの？", "What will happen from now on?"},
}};

// Kept outside the table, so no index leads to it; the breed number alone selects it.
constexpr Line kThankful{"今までありがとん", "Thank you for everything."};

}  // namespace

std::string FarewellLines::line(int index, int bType, bool japanese) {
  const Line& l = bType == kThankfulBreed ? kThankful : kLines[index >= 0 && index < kCount ? index : 0];
  return japanese ? l.japanese : l.english;
}

std::string FarewellLines::shown(int index, int bType, bool japanese) {
  const std::string text = line(index, bType, japanese);
  // The English line Leaving! becomes "Leaving!" with the marks as part of the text; Japanese
  // passes through unchanged.
  return japanese ? text : "\"" + text + "\"";
}
