#include "WebPages.h"

#include "Crypto.h"
#include "EventRepo.h"
#include "Html.h"
#include "SessionPool.h"
#include "TextRules.h"

#include <charconv>
#include <optional>

namespace {

constexpr const char* kFormCookie = "hog_form";
constexpr long long kFormLifetime = 3600;
constexpr long long kOwnerCodeBase = 100000000;

std::string pageFor(bool japanese, const char* ja, const char* en) { return japanese ? ja : en; }

Reply problemPage(int status, const std::string& ja, const std::string& en) {
    return Reply::html(html::page("ja", "Hogmire",
                                  "<h1>ホグマイア / Hogmire</h1><p>" + html::escape(ja) + "</p><p>" + html::escape(en) +
                                      "</p>"),
                       status);
}

std::string cookieValue(const std::string& header, const std::string& name) {
    std::size_t pos = 0;
    while (pos < header.size()) {
        while (pos < header.size() && (header[pos] == ' ' || header[pos] == ';')) ++pos;
        const auto end = header.find(';', pos);
        const std::string pair = header.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
        const auto eq = pair.find('=');
        if (eq != std::string::npos && pair.substr(0, eq) == name) return pair.substr(eq + 1);
        if (end == std::string::npos) break;
        pos = end + 1;
    }
    return {};
}

std::optional<long long> parseWhole(const std::string& text, int base) {
    if (text.empty() || text.size() > 9) return std::nullopt;
    long long v = 0;
    const auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v, base);
    if (ec != std::errc{} || p != text.data() + text.size()) return std::nullopt;
    return v;
}

// "pig/event/orderRegist_%d.php": the course number in the name.
std::optional<long long> courseInPath(const std::string& path) {
    static const std::string prefix = "pig/event/orderRegist_";
    static const std::string suffix = ".php";
    if (path.rfind(prefix, 0) != 0 || path.size() <= prefix.size() + suffix.size()) return std::nullopt;
    if (path.compare(path.size() - suffix.size(), suffix.size(), suffix) != 0) return std::nullopt;
    const auto course = parseWhole(path.substr(prefix.size(), path.size() - prefix.size() - suffix.size()), 10);
    if (!course || *course < 1 || *course > 3) return std::nullopt;
    return course;
}

struct AddressField {
    const char* name;
    const char* ja;
    const char* en;
    std::size_t maxChars;
};
constexpr AddressField kFields[] = {
    {"name", "お名前", "Name", 60},
    {"postal", "郵便番号", "Postal code", 16},
    {"address", "ご住所", "Address", 200},
    {"phone", "電話番号", "Phone", 24},
};

std::string addressProblem(const FormBody& form) {
    for (const auto& f : kFields) {
        const std::string v = form.text(f.name);
        if (v.empty()) return std::string(f.en) + " is missing";
        if (text_rules::strlenUtf8(v) > f.maxChars) return std::string(f.en) + " is too long";
        for (const char c : v) {
            if (static_cast<unsigned char>(c) < 0x20 && c != '\n' && c != '\r') {
                return std::string(f.en) + " holds a control character";
            }
        }
    }
    return {};
}

}  // namespace

bool WebPages::handles(const std::string& path) const {
    return path == "pig/support.php" || path == "pig/credit.php" || path == "pig/rule.php" || path == "pig/event/" ||
           path == "pig/event/index.php" || courseInPath(path).has_value() || path.rfind("pig/event/orderRegist_", 0) == 0;
}

Reply WebPages::handle(const std::string& method, const std::string& path, const FormBody& query,
                       const FormBody& form, const std::string& cookieHeader, bool maintenance) {
    const bool japanese = query.text("l") == "ja";
    if (path.rfind("pig/event/orderRegist_", 0) == 0) {
        if (maintenance) return problemPage(503, "メンテナンス中です。完了をお待ちください。", "Under maintenance. Please try again later.");
        return prizeForm(method, path, query, form, cookieHeader);
    }
    if (method != "GET") return problemPage(405, "このページは表示専用です。", "This page can only be viewed.");
    if (path == "pig/event/" || path == "pig/event/index.php") return eventPage(japanese);
    return infoPage(path, japanese);
}

Reply WebPages::infoPage(const std::string& path, bool japanese) const {
    const std::string lang = japanese ? "ja" : "en";
    std::string title;
    std::string body;
    if (path == "pig/support.php") {
        title = pageFor(japanese, "サポート", "Support");
        body = pageFor(japanese,
                       "<p>ホグマイアをご利用いただきありがとうございます。</p><h2>よくある質問</h2>"
                       "<p><b>時刻エラーが出ます。</b> 端末の時刻設定を自動にしてください。サーバーの時刻と30分以上ずれていると遊べません。</p>"
                       "<p><b>新聞が届きません。</b> 新聞は毎朝7時に前日の出荷をまとめて届きます。ポストの購読が必要です。</p>"
                       "<p><b>オーナーIDとは？</b> オプションの設定画面に表示されます。お問い合わせの際にお知らせください。</p>",
                       "<p>Thank you for playing Hogmire.</p><h2>Questions</h2>"
                       "<p><b>I get a time error.</b> Set your device clock to automatic. The game needs the device "
                       "clock within 30 minutes of the server's.</p>"
                       "<p><b>No newspaper arrives.</b> The paper comes every morning at 7:00 with the previous "
                       "day's shipments, for subscribers of the post box.</p>"
                       "<p><b>What is my owner ID?</b> It is shown in the settings of the options screen. Please "
                       "quote it when you contact us.</p>");
    } else if (path == "pig/credit.php") {
        title = pageFor(japanese, "クレジット", "Credits");
        body = pageFor(japanese, "<p>企画・開発：ホグマイア開発チーム</p><p>サーバー：ホグマイア リファレンスサーバー</p>",
                       "<p>Design and development: the Hogmire team</p><p>Server: the Hogmire reference server</p>");
    } else {
        title = pageFor(japanese, "遊び方とルール", "Rules");
        body = pageFor(japanese,
                       "<ul><li>子豚を買って育て、大きく育った豚を出荷してポイントを得ます。</li>"
                       "<li>出荷価格は品種の最高価格、体重、エサやり回数で決まります。</li>"
                       "<li>ランキングでは同じポイントのオーナーは同じ順位になります。</li>"
                       "<li>不正な出荷報告は受け付けられません。</li></ul>",
                       "<ul><li>Buy piglets, raise them and ship grown pigs for points.</li>"
                       "<li>A pig's price follows its breed's highest price, its weight and its number of meals.</li>"
                       "<li>Owners with equal points share a rank.</li>"
                       "<li>Shipment reports that break these rules are refused.</li></ul>");
    }
    return Reply::html(html::page(lang, html::escape(title), "<h1>" + html::escape(title) + "</h1>" + body));
}

Reply WebPages::eventPage(bool japanese) {
    auto session = ctx_.pool.lease();
    EventRepo events(*session);
    const long long now = ctx_.clock.now();
    const auto e = events.current(now);
    const EventPhase phase = e ? EventRepo::phase(*e, now) : EventPhase::None;
    const std::string title = pageFor(japanese, "イベントランキング", "Event ranking");
    std::string body = "<h1>" + title + "</h1>";
    if (phase == EventPhase::None) {
        body += pageFor(japanese, "<p>現在開催中のイベントはありません。</p>", "<p>No event is running at the moment.</p>");
        return Reply::html(html::page(japanese ? "ja" : "en", title, body));
    }
    body += "<p>" + html::escape(Clock::formatLocal(e->startsAt)) + " – " + html::escape(Clock::formatLocal(e->endsAt)) +
            "</p>";
    body += pageFor(japanese,
                    "<ul><li>上級・中級・初級の3コースから1つを選んでエントリーします（ぶた図鑑のコンプ率で選べるコースが変わります）。</li>"
                    "<li>エントリー後は通常通り出荷するだけで、出荷ポイントがコースのランキングに加算されます。</li>"
                    "<li>各コース100位までの方に豚肉をプレゼント。200位、300位…のキリ番の方にはレアハントチケット。</li>"
                    "<li>同じポイントの方は同じ順位です。</li></ul>",
                    "<ul><li>Enter one of three courses, advanced, intermediate or beginner (the courses open to you "
                    "depend on how complete your picture book is).</li>"
                    "<li>After entering, ship pigs as usual: their points count in your course's ranking.</li>"
                    "<li>Places 1 to 100 of each course win pork; places 200, 300, ... win a rare hunting ticket.</li>"
                    "<li>Equal points share a place.</li></ul>");
    const std::string status = phase == EventPhase::Running    ? pageFor(japanese, "開催中", "running")
                               : phase == EventPhase::Tallying ? pageFor(japanese, "期間終了・集計中", "ended, results being tallied")
                                                               : pageFor(japanese, "結果発表中", "results are out");
    body += "<p>" + pageFor(japanese, "状態：", "State: ") + html::escape(status) + "</p>";
    return Reply::html(html::page(japanese ? "ja" : "en", title, body));
}

Reply WebPages::prizeForm(const std::string& method, const std::string& path, const FormBody& query,
                          const FormBody& form, const std::string& cookieHeader) {
    const auto course = courseInPath(path);
    const auto code = parseWhole(query.text("uuid"), 16);
    const auto rank = parseWhole(query.text("rank"), 10);
    if (!course || !code || !rank || *code < 1 || *code > kOwnerCodeBase - 2) {
        return problemPage(400, "このアドレスは正しくありません。", "This address is not valid.");
    }
    const long long owner = kOwnerCodeBase - *code;
    auto session = ctx_.pool.lease();
    auto& s = *session;
    EventRepo events(s);
    const long long now = ctx_.clock.now();
    const auto e = events.current(now);
    const auto place = e && EventRepo::phase(*e, now) == EventPhase::Results ? events.placeOf(e->id, owner, *course)
                                                                             : std::nullopt;
    if (!place || *place != *rank || *place > EventRepo::kPrizePlaces) {
        return problemPage(403, "このアドレスは入賞者専用です。", "This form is only for the prize winners of the event.");
    }
    const auto stored = s.query("SELECT 1 FROM prize_addresses WHERE event_id = $1 AND owner_no = $2", {e->id, owner});
    if (!stored.empty()) {
        return problemPage(200, "送付先は受け付け済みです。変更はサポートまでご連絡ください。",
                           "Your address has been received. To change it, please contact support.");
    }
    const std::string self = html::escape(ctx_.baseUrl + path + "?uuid=" + query.text("uuid") + "&rank=" +
                                          std::to_string(*rank));
    if (method == "POST") {
        const std::string token = form.text("csrf");
        const std::string cookie = cookieValue(cookieHeader, kFormCookie);
        const SqlParams tokenKey{crypto::sha256Hex(token), e->id, owner, now};
        const bool known = !token.empty() && crypto::constantTimeEqual(token, cookie) &&
                           !s.query("SELECT 1 FROM form_tokens WHERE token_hash = $1 AND event_id = $2 AND owner_no = $3 "
                                    "AND expires_at > $4",
                                    tokenKey)
                                .empty();
        if (!known) {
            return problemPage(403, "フォームの有効期限が切れました。もう一度開き直してください。",
                               "This form has expired or was not sent from our page. Please open it again.");
        }
        const std::string problem = addressProblem(form);
        if (!problem.empty()) {
            return problemPage(400, "入力に誤りがあります：" + problem, "Please check the form: " + problem);
        }
        inTransaction(s, [&] {
            s.query("DELETE FROM form_tokens WHERE token_hash = $1", {tokenKey[0]});
            s.query("INSERT INTO prize_addresses (event_id, owner_no, course, place, name, postal_code, address, phone, "
                    "stored_at) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9) ON CONFLICT (event_id, owner_no) DO NOTHING",
                    {e->id, owner, *course, *place, form.text("name"), form.text("postal"), form.text("address"),
                     form.text("phone"), now});
        });
        return problemPage(200, "送付先を受け付けました。ありがとうございました。", "Thank you, your address has been received.");
    }
    if (method != "GET") return problemPage(405, "このページは表示専用です。", "This page can only be viewed.");
    const std::string token = crypto::randomHex(24);
    s.query("DELETE FROM form_tokens WHERE expires_at <= $1", {now});
    s.query("INSERT INTO form_tokens (token_hash, event_id, owner_no, expires_at) VALUES ($1, $2, $3, $4)",
            {crypto::sha256Hex(token), e->id, owner, now + kFormLifetime});
    std::string body = "<h1>入賞おめでとうございます！ / Congratulations!</h1><p>" + std::to_string(*place) +
                       "位 / Place " + std::to_string(*place) + "</p><form method=\"post\" action=\"" + self +
                       "\"><input type=\"hidden\" name=\"csrf\" value=\"" + token + "\">";
    for (const auto& f : kFields) {
        body += "<label>" + std::string(f.ja) + " / " + f.en + "<input name=\"" + f.name + "\" maxlength=\"" +
                std::to_string(f.maxChars) + "\" required></label>";
    }
    body += "<p><button type=\"submit\">送信 / Send</button></p></form>";
    Reply reply = Reply::html(html::page("ja", "Hogmire", body));
    reply.headers.emplace_back("Set-Cookie", std::string(kFormCookie) + "=" + token +
                                                 "; Path=/; HttpOnly; SameSite=Strict; Max-Age=" +
                                                 std::to_string(kFormLifetime));
    reply.headers.emplace_back("Cache-Control", "no-store");
    return reply;
}
