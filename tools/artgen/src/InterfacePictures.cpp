// Buttons, bars, ribbons and signs that carry words: Japanese in parts2/parts4,
// English in their _en twins, the same frame names in both.
#include "Bilingual.h"
#include "Catalogue.h"
#include "Shapes.h"
#include "TextPainter.h"
#include "UiKit.h"

#include <cstdio>

namespace artgen {
namespace {

using ui::State;
using ui::Tone;

constexpr const char* kButtons = "parts2";
constexpr const char* kBars = "parts4";

// Fills the number slots of a picture name: "menubar%02d_%d.png" with 6 and 3 gives
// "menubar06_3.png". A format may use one number or both, since printf ignores surplus arguments,
// which is why "loading0%d.png" works with b left at 0. Names must stay under 64 characters, as
// snprintf cuts off what does not fit.
std::string numbered(const char* format, int a, int b = 0) {
    char buf[64];
    std::snprintf(buf, sizeof buf, format, a, b);
    return buf;
}

// "<stem>.png" resting and "<stem>_.png" pressed.
void popupButton(std::vector<Picture>& out, const std::string& stem, const Words& words, const Tone& tone) {
    for (const State state : {State::Normal, State::Pressed}) {
        const std::string name = stem + (state == State::Pressed ? "_.png" : ".png");
        // The size appears twice, once for the picture and once for the button drawn in it, so the
        // two must change together. The painter captures tone and state by value and so keeps no
        // reference to the loop variable.
        addBilingual(out, kButtons, name, 100, 38, words,
                     [tone, state](cairo_t* cr, const std::string& t) { ui::button(cr, 100, 38, tone, state, t, 17); });
    }
}

void addPopupButtons(std::vector<Picture>& out) {
    popupButton(out, "popup_button_yes", {"はい", "Yes"}, ui::kGreen);
    popupButton(out, "popup_button_no", {"いいえ", "No"}, ui::kRed);
    popupButton(out, "popup_button_ok", {"OK", "OK"}, ui::kGreen);
    popupButton(out, "popup_button_close", {"とじる", "Close"}, ui::kBlue);
    popupButton(out, "popup_button_return", {"農場へもどる", "Back to Farm"}, ui::kOrange);
    popupButton(out, "popup_button_on", {"ON", "ON"}, ui::kGreen);
    popupButton(out, "popup_button_off", {"OFF", "OFF"}, ui::kGrey);
    popupButton(out, "popup_button_setting", {"設定", "Set"}, ui::kBlue);
}

// Small white pictograms on the menu tabs: the center's shop, the farm's barn, the book, the cog.
void tabIcon(cairo_t* cr, int tab, double cx, double cy, const Color& ink) {
    // Drops any path left over from earlier drawing, which the fill below would otherwise paint
    // along with the icon.
    cairo_new_path(cr);
    switch (tab) {
        case 1: // shop with an awning
            cairo_rectangle(cr, cx - 8, cy - 2, 16, 9);
            cairo_move_to(cr, cx - 10, cy - 2);
            cairo_line_to(cr, cx - 7, cy - 8);
            cairo_line_to(cr, cx + 7, cy - 8);
            cairo_line_to(cr, cx + 10, cy - 2);
            cairo_close_path(cr);
            break;
        case 2: // barn
            cairo_move_to(cr, cx - 9, cy + 7);
            cairo_line_to(cr, cx - 9, cy - 2);
            cairo_line_to(cr, cx, cy - 9);
            cairo_line_to(cr, cx + 9, cy - 2);
            cairo_line_to(cr, cx + 9, cy + 7);
            cairo_close_path(cr);
            break;
        case 3: // open book
            // One closed outline: from the top of the spine round the left page to the bottom of
            // the spine, then back up round the right page, which mirrors the left about cx.
            cairo_move_to(cr, cx, cy - 5);
            cairo_curve_to(cr, cx - 4, cy - 8, cx - 8, cy - 8, cx - 10, cy - 6);
            cairo_line_to(cr, cx - 10, cy + 6);
            cairo_curve_to(cr, cx - 7, cy + 4, cx - 3, cy + 4, cx, cy + 7);
            cairo_curve_to(cr, cx + 3, cy + 4, cx + 7, cy + 4, cx + 10, cy + 6);
            cairo_line_to(cr, cx + 10, cy - 6);
            cairo_curve_to(cr, cx + 8, cy - 8, cx + 4, cy - 8, cx, cy - 5);
            cairo_close_path(cr);
            break;
        default: // cog
            shapes::star(cr, cx, cy, 9, 6.5, 8);
            break;
    }
    ink.use(cr);
    cairo_fill(cr);
    // The cog's hub is a translucent black disc, so it has to come after the fill above to darken
    // the middle of the cog.
    if (tab == 4) {
        shapes::ellipse(cr, cx, cy, 3, 3);
        Color{0, 0, 0, 0.35}.use(cr);
        cairo_fill(cr);
    }
}

// The menu bar's four tabs: _1 resting, _2 the selected look (a light face).
void addMenuTabs(std::vector<Picture>& out) {
    const Words words[] = {{"センター", "Center"}, {"農場", "Farm"}, {"図鑑", "Book"}, {"設定", "Option"}};
    const Tone tones[] = {ui::kOrange, ui::kGreen, ui::kBlue, ui::kPurple};
    // Tabs count from 1 to suit the file names and the cases of tabIcon, hence tab - 1 for the
    // arrays.
    for (int tab = 1; tab <= 4; ++tab) {
        const Tone tone = tones[tab - 1];
        for (int look = 1; look <= 2; ++look) {
            addBilingual(out, kButtons, numbered("menu_%d_%d.png", tab, look), 80, 44, words[tab - 1],
                         [tone, look, tab](cairo_t* cr, const std::string& t) {
                             const bool selected = look == 2;
                             // The selected look swaps the colours round: the face turns cream,
                             // the text takes the tab's edge colour, and the tab's usual face
                             // colour moves to the icon.
                             const Tone face = selected ? Tone{Color::hex(0xfff4dc), tone.edge, tone.edge} : tone;
                             ui::button(cr, 80, 44, face, State::Normal, "", 12);
                             // Icons are centred on x 40, half the tab's width. The cog reaches
                             // lowest, with radius 9 about y 14, and ends at 23, just above the
                             // caption box that starts at 24.
                             tabIcon(cr, tab, 40, 14, selected ? tone.face : Color::hex(0xffffff));
                             TextStyle s;
                             s.size = 12;
                             s.color = face.text;
                             s.outline = 1.2;
                             s.outlineColor = selected ? Color::hex(0xffffff) : tone.edge;
                             drawText(cr, t, 4, 24, 72, 15, s);
                         });
        }
    }
}

// Loading letters: English reads 1-8, Japanese 1,2,3,2,4,5,6,7 (the eighth sits lower).
void addLoadingLetters(std::vector<Picture>& out) {
    // The pictures are a set of letters, not the word in order: よみこみちゅう uses み twice, so picture 2
    // is shown again as the fourth letter and ち is picture 4. Both letter arrays and the colours
    // share one index, so each must keep eight entries.
    const char* const ja[] = {"よ", "み", "こ", "ち", "ゅ", "う", "…", "！"};
    const char* const en[] = {"L", "O", "A", "D", "I", "N", "G", "…"};
    const Color colours[] = {Color::hex(0xf06a8a), Color::hex(0xf7a53a), Color::hex(0xe8c020), Color::hex(0x6cc04a),
                             Color::hex(0x52a8e8), Color::hex(0xa77ad8), Color::hex(0xf06a8a), Color::hex(0xf7a53a)};
    for (int i = 0; i < 8; ++i) {
        const Color c = colours[i];
        addBilingual(out, kButtons, numbered("loading0%d.png", i + 1), 26, 30, {ja[i], en[i]},
                     [c](cairo_t* cr, const std::string& t) {
                         TextStyle s;
                         s.size = 24;
                         s.color = c;
                         s.outline = 2.2;
                         s.outlineColor = Color::hex(0xffffff);
                         drawText(cr, t, 0, 0, 26, 30, s);
                     });
    }
}

void addStampsAndRibbons(std::vector<Picture>& out) {
    struct StampDef {
        const char* name;
        int w, h;
        Words words;
        std::uint32_t colour;
        double size;
    };
    const StampDef stamps[] = {
        {"settichu.png", 90, 40, {"設置中", "Installed"}, 0x2f8a3a, 17},
        {"kounyuuzumi.png", 90, 40, {"購入済", "Stored"}, 0xc0392b, 17},
        {"zukancomplete.png", 220, 80, {"コンプリート!!", "COMPLETE!!"}, 0xd4202c, 30},
        {"bonus02.png", 70, 34, {"ボーナス!", "Bonus!"}, 0xe05a00, 14},
        {"bonus03.png", 70, 34, {"2倍!", "x2!"}, 0xd4202c, 18},
        {"event_limit.png", 80, 34, {"期間限定", "Limited"}, 0x8e44ad, 14},
    };
    // Each value the painter needs is copied to a local first, so the lambda captures plain values
    // and not a reference into the table, which is gone once this function returns.
    for (const auto& s : stamps) {
        const Color c = Color::hex(s.colour);
        const int w = s.w, h = s.h;
        const double size = s.size;
        addBilingual(out, kButtons, s.name, w, h, s.words,
                     [c, w, h, size](cairo_t* cr, const std::string& t) { ui::stamp(cr, w, h, c, t, size); });
    }
    struct RibbonDef {
        const char* name;
        Words words;
        std::uint32_t colour;
    };
    const RibbonDef ribbons[] = {
        {"bonusribbon01.png", {"ログインボーナス", "Login Bonus"}, 0xe8364f},
        {"bonusribbon02.png", {"スーパーボーナス", "Super Bonus"}, 0xd4a00a},
        {"bonusribbon03.png", {"ページコンプリート", "Page Complete"}, 0x2f8a5a},
        {"bonusribbon04.png", {"新聞ボーナス", "Paper Bonus"}, 0x2f6fd6},
        {"eventribbon.png", {"イベント開催中", "Event Now On"}, 0x8e44ad},
    };
    for (const auto& r : ribbons) {
        const Color c = Color::hex(r.colour);
        addBilingual(out, kButtons, r.name, 240, 44, r.words,
                     [c](cairo_t* cr, const std::string& t) { ui::ribbon(cr, 240, 44, c, t, 18); });
    }
}

void addSmallButtons(std::vector<Picture>& out) {
    // Both file names are spelt out because the endings differ: _1 and _2 for some buttons, _01
    // and _02 for selectbutton. The suffix rule of popupButton fits none of them.
    struct Def {
        const char* normal;
        const char* pressed;
        int w, h;
        Words words;
        Tone tone;
        double size;
    };
    const Def defs[] = {
        {"rank_button01_1.png", "rank_button01_2.png", 80, 32, {"トップへ", "Top"}, ui::kOrange, 14},
        {"rank_button02_1.png", "rank_button02_2.png", 80, 32, {"自分の順位", "My Rank"}, ui::kBlue, 13},
        {"selectbutton_01.png", "selectbutton_02.png", 64, 30, {"選択", "Select"}, ui::kGreen, 13},
        {"shoot_1.png", "shoot_2.png", 96, 56, {"発射!", "FIRE!"}, ui::kRed, 22},
    };
    for (const auto& d : defs) {
        const Tone tone = d.tone;
        const int w = d.w, h = d.h;
        const double size = d.size;
        for (const State state : {State::Normal, State::Pressed}) {
            addBilingual(out, kButtons, state == State::Normal ? d.normal : d.pressed, w, h, d.words,
                         [=](cairo_t* cr, const std::string& t) { ui::button(cr, w, h, tone, state, t, size); });
        }
    }
}

// Wooden signs on the farm and the notice button.
void sign(cairo_t* cr, double w, double h, const std::string& t, const Color& board) {
    // The post is drawn first so that the board hides its upper end. With h at 52 the post runs
    // from 26 to 51 and the board from 2 to 33.2, an overlap of 7.2 that leaves no gap between
    // them.
    shapes::roundedRect(cr, w / 2 - 3, h * 0.5, 6, h * 0.5 - 1, 2);
    shapes::fillStroke(cr, Color::hex(0x8a5a2a), Color::hex(0x4a2a10), 1);
    shapes::roundedRect(cr, 2, 2, w - 4, h * 0.6, 5);
    shapes::fillStroke(cr, board, board.shade(0.5), 1.5);
    // Two plank lines divide the board into equal thirds: for h of 52 they fall at 12.4 and 22.8
    // on a board 31.2 high.
    for (int i = 1; i < 3; ++i)
        shapes::strokeLine(cr, 5, 2 + i * h * 0.2, w - 5, 2 + i * h * 0.2, board.shade(0.8), 0.6);
    TextStyle s;
    s.size = h * 0.28;
    s.color = Color::hex(0xffffff);
    s.outline = 1.4;
    s.outlineColor = board.shade(0.45);
    drawText(cr, t, 4, 3, w - 8, h * 0.6 - 2, s);
}

void addSigns(std::vector<Picture>& out) {
    struct Def {
        const char* name;
        int w, h;
        Words words;
        std::uint32_t board;
    };
    const Def defs[] = {
        {"annai1.png", 56, 52, {"放牧場", "Field"}, 0x9a6a3a},
        {"annai2.png", 56, 52, {"豚舎", "Pen"}, 0x9a6a3a},
        {"annai_event.png", 76, 60, {"イベント", "Event"}, 0xc0392b},
        {"annai_event2.png", 76, 60, {"結果発表", "Results"}, 0x2f6fd6},
    };
    for (const auto& d : defs) {
        const int w = d.w, h = d.h;
        const Color board = Color::hex(d.board);
        addBilingual(out, kButtons, d.name, w, h, d.words,
                     [=](cairo_t* cr, const std::string& t) { sign(cr, w, h, t, board); });
    }
    // This button has a resting picture only, so it is added directly and not through popupButton,
    // which would make a pressed twin as well.
    addBilingual(out, kButtons, "osirase.png", 70, 40, {"お知らせ", "Notice"},
                 [](cairo_t* cr, const std::string& t) { ui::button(cr, 70, 40, ui::kYellow, State::Normal, t, 14); });
    addBilingual(out, kButtons, "fguid.png", 240, 44, {"エサを置く場所をタッチ!", "Tap where to put the food!"},
                 [](cairo_t* cr, const std::string& t) {
                     // The corner radius of 20 is half the height of 40, so the ends become half
                     // circles. The fill is slightly transparent and lets the background show
                     // through faintly.
                     shapes::roundedRect(cr, 2, 2, 236, 40, 20);
                     shapes::fillStroke(cr, Color{1, 1, 1, 0.9}, Color::hex(0xe05a00), 2.5);
                     TextStyle s;
                     s.size = 17;
                     s.color = Color::hex(0xe05a00);
                     drawText(cr, t, 10, 4, 220, 36, s);
                 });
}

// A stack of gold coins, taller for the bigger point packs.
void coinStack(cairo_t* cr, double x, double bottom, int coins, bool grey) {
    // Coins are drawn from the bottom up, each 5 higher than the last, so a later coin covers part
    // of the one beneath it. Four coins on a bottom of 36 have their centres at 36, 31, 26 and 21.
    const Color gold = grey ? Color::hex(0xd0d0d0) : Color::hex(0xf5c518);
    for (int i = 0; i < coins; ++i) {
        const double y = bottom - i * 5;
        shapes::ellipse(cr, x, y, 11, 4.5);
        shapes::fillStroke(cr, gold, gold.shade(0.55), 1.2);
    }
    // The shine goes on the top coin alone: with four coins on 36 it sits at 36 - 15 - 0.5 = 20.5.
    // With no coins the formula would put a stray shine at bottom + 4.5, which this test prevents.
    if (coins > 0) {
        shapes::ellipse(cr, x, bottom - (coins - 1) * 5 - 0.5, 6, 2.2);
        gold.shade(1.3).use(cr);
        cairo_fill(cr);
    }
}

// parts4 holds the big menu bars; the title bars share parts2 with the buttons.
struct BarDef {
    // The number belongs to the file name, not to the position in the table, and addMenuBars also
    // derives the coins of the point packs from it. The sub line is not used by addTitleBars,
    // whose painter takes a single text.
    int number;
    Words title;
    Words sub;
    Tone tone;
};

void addMenuBars(std::vector<Picture>& out) {
    const BarDef bars[] = {
        {1, {"ランクA 子豚入荷", "Rank A Piglets"}, {"レア3以上が必ず!", "3 stars or better"}, ui::kPurple},
        {2, {"ランクB 子豚入荷", "Rank B Piglets"}, {"良質な子豚", "Good quality"}, ui::kBlue},
        {3, {"ランクC 子豚入荷", "Rank C Piglets"}, {"手軽に入荷", "Easy to buy"}, ui::kGreen},
        {4, {"ハンティング", "Hunting Map"}, {"チケットで狩りへ", "Use a ticket to hunt"}, ui::kBrown},
        {5, {"オーナー登録", "Owner Registration"}, {"", ""}, ui::kOrange},
        {6, {"2000pt", "2000pt"}, {"", ""}, ui::kYellow},
        {7, {"12000pt", "12000pt"}, {"", ""}, ui::kYellow},
        {8, {"60000pt", "60000pt"}, {"", ""}, ui::kOrange},
        {9, {"200000pt", "200000pt"}, {"", ""}, ui::kRed},
        {10, {"はじめに", "Getting Started"}, {"", ""}, ui::kGreen},
        {11, {"お世話のしかた", "Caring for Pigs"}, {"", ""}, ui::kOrange},
        {12, {"出荷について", "Shipping"}, {"", ""}, ui::kBlue},
        {13, {"図鑑について", "Picture Book"}, {"", ""}, ui::kPurple},
        {14, {"ポイントランキング", "Point Ranking"}, {"", ""}, ui::kOrange},
        {15, {"品種別ランキング", "Breed Ranking"}, {"", ""}, ui::kGreen},
        {16, {"出荷数ランキング", "Shipment Ranking"}, {"", ""}, ui::kBlue},
        {17, {"イベントランキング", "Event Ranking"}, {"", ""}, ui::kPurple},
        {18, {"イベント詳細", "Event Details"}, {"", ""}, ui::kPink},
        {19, {"ランキングを見る", "View Rankings"}, {"", ""}, ui::kOrange},
        {20, {"エントリーする", "Enter the Event"}, {"", ""}, ui::kGreen},
        {21, {"初級コース", "Beginner Course"}, {"図鑑コンプ率10%未満", "Book under 10%"}, ui::kGreen},
        {22, {"中級コース", "Intermediate Course"}, {"図鑑コンプ率70%未満", "Book under 70%"}, ui::kBlue},
        {23, {"上級コース", "Advanced Course"}, {"図鑑コンプ率70%以上", "Book 70% or more"}, ui::kRed},
        {24, {"ハントランキング", "Hunt Ranking"}, {"", ""}, ui::kBrown},
    };
    for (const auto& bar : bars) {
        for (int look = 1; look <= 3; ++look) {
            const State state = look == 1 ? State::Normal : look == 2 ? State::Pressed : State::Locked;
            const Tone tone = bar.tone;
            // One string per language goes through addBilingual, so title and sub line travel
            // joined by a newline and the painter splits them again. The newline is added for
            // every bar, with or without a sub line. A title must not contain one of its own,
            // because the split is made at the first.
            const std::string ja = bar.title.ja + "\n" + bar.sub.ja, en = bar.title.en + "\n" + bar.sub.en;
            // Bars 6 to 9 get 1 to 4 coins, so bar 8 shows three. Renumbering one of them changes
            // its coins as well as its file name.
            const int coins = bar.number >= 6 && bar.number <= 9 ? bar.number - 5 : 0; // point packs
            addBilingual(out, kBars, numbered("menubar%02d_%d.png", bar.number, look), 240, 50, {ja, en},
                         [tone, state, coins](cairo_t* cr, const std::string& t) {
                             // For the title "Hunting Map" the newline is at 11, so characters 0
                             // to 10 are the title and the sub line starts at 12. Without a
                             // newline, npos + 1 would wrap to 0 and the whole text would be used
                             // for both.
                             const auto cut = t.find('\n');
                             ui::menuBar(cr, 240, 50, tone, state, t.substr(0, cut), t.substr(cut + 1));
                             // Coins come after the bar so that they lie on top of it, and they
                             // turn grey with the locked look.
                             coinStack(cr, 30, 36, coins, state == State::Locked);
                         });
        }
    }
}

void addTitleBars(std::vector<Picture>& out) {
    // The numbers skip 4 to 6 and 11, so a bar's number cannot be worked out from its place in the
    // table. Each entry yields three looks: resting, pressed and locked, in that order.
    const BarDef bars[] = {
        {1, {"子豚を入荷", "Buy Piglets"}, {}, ui::kPink},      {2, {"アイテム", "Items"}, {}, ui::kGreen},
        {3, {"遊び方", "Game Guide"}, {}, ui::kBlue},           {7, {"出荷履歴", "Shipment History"}, {}, ui::kOrange},
        {8, {"ランキング", "Rankings"}, {}, ui::kPurple},       {9, {"設定", "Settings"}, {}, ui::kGreen},
        {10, {"ポイント購入", "PURCHASE pt"}, {}, ui::kYellow}, {12, {"利用規約", "Rules"}, {}, ui::kBrown},
        {13, {"サポート", "Support"}, {}, ui::kBlue},           {14, {"クレジット", "Credits"}, {}, ui::kPink},
    };
    for (const auto& bar : bars) {
        for (int look = 1; look <= 3; ++look) {
            const State state = look == 1 ? State::Normal : look == 2 ? State::Pressed : State::Locked;
            const Tone tone = bar.tone;
            addBilingual(
                out, kButtons, numbered("titlebar%02d_%d.png", bar.number, look), 280, 42, bar.title,
                [tone, state](cairo_t* cr, const std::string& t) { ui::titleBar(cr, 280, 42, tone, state, t); });
        }
    }
}

} // namespace

// Each helper adds its own family of pictures and hands no result to the next, so a new family
// needs just a function and a call here. The order of the calls is the order in which pictures are
// passed to addBilingual.
void addInterfacePictures(std::vector<Picture>& out) {
    addPopupButtons(out);
    addMenuTabs(out);
    addLoadingLetters(out);
    addStampsAndRibbons(out);
    addSmallButtons(out);
    addSigns(out);
    addMenuBars(out);
    addTitleBars(out);
}

} // namespace artgen
