/*
 * Answers the browser pages by exact path and in one of two languages. handles() tells whether a
 * path belongs here, and handle() wraps page(), which picks the answer, and adds the protective
 * headers to it. page() tries the icon and the prize form first, refuses other methods than GET
 * for the rest, and then builds the event page or one of the fixed texts. The event page reads the
 * database and the clock; the fixed texts depend on path and language alone.
 */
#include "WebPages.h"

#include "Favicon.h"
#include "EventRepo.h"
#include "Html.h"
#include "SessionPool.h"

namespace {

std::string pageFor(bool japanese, const char* ja, const char* en) { return japanese ? ja : en; }

// The text is escaped here, so callers pass plain words and not markup.
Reply problemPage(int status, bool japanese, const char* ja, const char* en, const std::string& icon) {
    return Reply::html(html::page(japanese ? "ja" : "en", "Hogmire",
                                  "<h1>Hogmire</h1><p>" + html::escape(pageFor(japanese, ja, en)) + "</p>", icon),
                       status);
}

} // namespace

// Paths come without a leading slash and must match exactly. A path added here also needs a branch
// in page() or infoPage(), or it is answered with the rules.
bool WebPages::handles(const std::string& path) const {
    return path == "pig/support.php" || path == "pig/credit.php" || path == "pig/rule.php" || path == "pig/event/" ||
           path == "pig/event/index.php" || path == "favicon.ico" || isPrizeForm(path);
}

// The headers are appended once the page is built, so no branch of page() has to remember them,
// and those a page set itself, such as the icon's Cache-Control, are kept.
Reply WebPages::handle(const PageRequest& request, bool maintenance) {
    Reply reply = page(request, maintenance);
    reply.headers.emplace_back("X-Content-Type-Options", "nosniff");
    // This directive and X-Frame-Options both forbid framing; the second serves browsers that do
    // not know frame-ancestors.
    reply.headers.emplace_back("Content-Security-Policy", "frame-ancestors 'none'");
    reply.headers.emplace_back("X-Frame-Options", "DENY");
    // The prize form's address holds its signed link: never hand it on.
    reply.headers.emplace_back("Referrer-Policy", "no-referrer");
    return reply;
}

Reply WebPages::page(const PageRequest& request, bool maintenance) {
    const std::string& path = request.path;
    // The icon comes before the method check and may be kept by the browser for 86400 seconds, one
    // day.
    if (path == "favicon.ico") {
        Reply icon{200, "image/x-icon", favicon::ico(), {}};
        icon.headers.emplace_back("Cache-Control", "max-age=86400");
        return icon;
    }
    // The form has to come before the GET check, because it receives the request whatever its
    // method. It is also the one page here that maintenance replaces; the others are still served.
    if (isPrizeForm(path)) {
        if (maintenance) return prizeForm_.maintenance(request.japanese);
        return prizeForm_.handle(request);
    }
    // The comparison is exact, so HEAD gets the 405 as well.
    if (request.method != "GET") {
        return problemPage(405, request.japanese, "このページは表示専用です。", "This page can only be viewed.",
                           ctx_.baseUrl + "favicon.ico");
    }
    if (path == "pig/event/" || path == "pig/event/index.php") return eventPage(request.japanese);
    return infoPage(path, request.japanese);
}

// The title is escaped but the body goes in as markup, so the body must stay fixed text and never
// take in anything from the request.
Reply WebPages::infoPage(const std::string& path, bool japanese) const {
    const std::string lang = japanese ? "ja" : "en";
    std::string title;
    std::string body;
    if (path == "pig/support.php") {
        title = pageFor(japanese, "サポート", "Support");
        body = pageFor(
            japanese,
            "<p>ホグマイアをご利用いただきありがとうございます。</p><h2>よくある質問</h2>"
            "<p><b>時刻エラーが出ます。</b> "
            "端末の時刻設定を自動にしてください。サーバーの時刻と30分以上ずれていると遊べません。</p>"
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
        body =
            pageFor(japanese, "<p>企画・開発：ホグマイア開発チーム</p><p>サーバー：ホグマイア リファレンスサーバー</p>",
                    "<p>Design and development: the Hogmire team</p><p>Server: the Hogmire reference server</p>");
    } else {
        // The rules are the fallback: rule.php ends here, and so would any path without a branch
        // above.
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
    return Reply::html(html::page(lang, html::escape(title), "<h1>" + html::escape(title) + "</h1>" + body,
                                  ctx_.baseUrl + "favicon.ico"));
}

Reply WebPages::eventPage(bool japanese) {
    auto session = ctx_.pool.lease();
    EventRepo events(*session);
    // The time is read once, so the search for the event and its phase are judged at the same
    // instant, even when an event starts or ends during the request.
    const long long now = ctx_.clock.now();
    const auto e = events.current(now);
    const EventPhase phase = e ? EventRepo::phase(*e, now) : EventPhase::None;
    const std::string title = pageFor(japanese, "イベントランキング", "Event ranking");
    std::string body = "<h1>" + title + "</h1>";
    // A missing event gives None too, so past this return e holds a value and may be dereferenced.
    if (phase == EventPhase::None) {
        body +=
            pageFor(japanese, "<p>現在開催中のイベントはありません。</p>", "<p>No event is running at the moment.</p>");
        return Reply::html(html::page(japanese ? "ja" : "en", title, body, ctx_.baseUrl + "favicon.ico"));
    }
    body += "<p>" + html::escape(Clock::formatLocal(e->startsAt)) + " – " +
            html::escape(Clock::formatLocal(e->endsAt)) + "</p>";
    body +=
        pageFor(japanese,
                "<ul><li>"
                "上級・中級・初級の3コースから1つを選んでエントリーします（ぶた図鑑のコンプ率で選べるコースが変わります"
                "）。</li>"
                "<li>エントリー後は通常通り出荷するだけで、出荷ポイントがコースのランキングに加算されます。</li>"
                "<li>各コース100位までの方に豚肉をプレゼント。200位、300位…のキリ番の方にはレアハントチケット。</li>"
                "<li>同じポイントの方は同じ順位です。</li></ul>",
                "<ul><li>Enter one of three courses, advanced, intermediate or beginner (the courses open to you "
                "depend on how complete your picture book is).</li>"
                "<li>After entering, ship pigs as usual: their points count in your course's ranking.</li>"
                "<li>Places 1 to 100 of each course win pork; places 200, 300, ... win a rare hunting ticket.</li>"
                "<li>Equal points share a place.</li></ul>");
    // None has already returned, so the last arm covers whatever is neither Running nor Tallying.
    const std::string status = phase == EventPhase::Running ? pageFor(japanese, "開催中", "running")
                               : phase == EventPhase::Tallying
                                   ? pageFor(japanese, "期間終了・集計中", "ended, results being tallied")
                                   : pageFor(japanese, "結果発表中", "results are out");
    body += "<p>" + pageFor(japanese, "状態：", "State: ") + html::escape(status) + "</p>";
    return Reply::html(html::page(japanese ? "ja" : "en", title, body, ctx_.baseUrl + "favicon.ico"));
}
