/*
 * Serves the form where prize winners enter their address. handle checks the path and the signed
 * query against the current event's results, then shows the form on GET or passes a POST to store.
 * formPage issues a token, keeps its hash in form_tokens and sends the token itself both as a
 * hidden field and as a cookie; store wants the two to agree and the row to be unexpired before it
 * writes the address. A refused address leads back to formPage, which issues a new token.
 */
#include "PrizeFormPage.h"

#include "AddressRules.h"
#include "Crypto.h"
#include "EventRepo.h"
#include "Html.h"
#include "SessionPool.h"

#include <charconv>
#include <optional>

namespace {

constexpr const char* kFormCookie = "hog_form";
// In seconds; the token row and the cookie share it, so both run out together.
constexpr long long kFormLifetime = 3600;
const std::string kPathPrefix = "pig/event/orderRegist_";

std::string say(bool japanese, const std::string& ja, const std::string& en) { return japanese ? ja : en; }

// Escapes the message itself, so callers pass plain text.
Reply messagePage(const PageRequest& r, int status, const std::string& ja, const std::string& en) {
    const std::string text = html::escape(say(r.japanese, ja, en));
    return Reply::html(
        html::page(r.japanese ? "ja" : "en", "Hogmire",
                   "<h1>" + say(r.japanese, "ホグマイア", "Hogmire") + "</h1><p>" + text + "</p>", r.icon),
        status);
}

// Returns the value of the first cookie with exactly this name, or an empty string. It splits at
// the first '=', so the value may contain more of them.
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

// The whole text must be a number: "12a" is refused. A minus sign is accepted and counts towards
// maxDigits, so callers that need a range check it themselves.
std::optional<long long> parseWhole(const std::string& text, std::size_t maxDigits) {
    if (text.empty() || text.size() > maxDigits) return std::nullopt;
    long long v = 0;
    const auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc{} || p != text.data() + text.size()) return std::nullopt;
    return v;
}

// "pig/event/orderRegist_%d.php": the course number in the name.
std::optional<long long> courseInPath(const std::string& path) {
    static const std::string suffix = ".php";
    // The size test refuses a name with nothing between prefix and suffix, and keeps the length
    // worked out below from wrapping under zero.
    if (path.rfind(kPathPrefix, 0) != 0 || path.size() <= kPathPrefix.size() + suffix.size()) return std::nullopt;
    if (path.compare(path.size() - suffix.size(), suffix.size(), suffix) != 0) return std::nullopt;
    const auto course =
        parseWhole(path.substr(kPathPrefix.size(), path.size() - kPathPrefix.size() - suffix.size()), 1);
    if (!course || *course < 1 || *course > 3) return std::nullopt;
    return course;
}

// The first field the address rules refuse, named in the page's language.
std::string addressProblem(const FormBody& form, bool japanese) {
    using address_rules::Fault;
    // Stops at the first fault in the order of fields(), so a second one shows only after the next
    // send.
    for (const auto& f : address_rules::fields()) {
        const std::string label = japanese ? f.ja : f.en;
        switch (address_rules::check(f, form.text(f.name))) {
            // Goes on to the next field of the loop, not merely out of the switch.
            case Fault::None: continue;
            case Fault::Missing:
                return say(japanese, "「" + label + "」を入力してください。", "Please fill in " + label + ".");
            case Fault::TooLong:
                return say(japanese,
                           "「" + label + "」は" + std::to_string(f.maxChars) + "文字以内で入力してください。",
                           label + " may have at most " + std::to_string(f.maxChars) + " characters.");
            case Fault::BadCharacter:
                return say(japanese, "「" + label + "」に使えない文字が含まれています。",
                           label + " holds characters it cannot have.");
        }
    }
    return {};
}

} // namespace

// Tests the prefix only; a path with a bad course number passes here and gets its 400 from handle.
bool PrizeFormPage::isFormPath(const std::string& path) { return path.rfind(kPathPrefix, 0) == 0; }

// There is no request at hand, so it fills in just the two fields that messagePage reads.
Reply PrizeFormPage::maintenance(bool japanese) const {
    PageRequest r;
    r.japanese = japanese;
    r.icon = ctx_.baseUrl + "favicon.ico";
    return messagePage(r, 503, "メンテナンス中です。完了をお待ちください。",
                       "Under maintenance. Please try again later.");
}

Reply PrizeFormPage::handle(const PageRequest& r) {
    const auto course = courseInPath(r.path);
    const auto owner = PrizeLink::ownerOfCode(r.query.text("uuid"));
    const auto rank = parseWhole(r.query.text("rank"), 3);
    if (!course || !owner || !rank)
        return messagePage(r, 400, "このアドレスは正しくありません。", "This address is not valid.");
    const auto until = parseWhole(r.query.text("until"), 12);
    // Leased only after the address has been parsed, so a malformed one takes no connection from
    // the pool.
    auto session = ctx_.pool.lease();
    EventRepo events(*session);
    const long long now = ctx_.clock.now();
    const auto e = events.current(now);
    const bool published = e && EventRepo::phase(*e, now) == EventPhase::Results;
    // Without published results the claim carries event 0, but place is then empty and the test
    // below refuses before the signature is looked at.
    const PrizeClaim claim{published ? e->id : 0, *owner, *course, *rank};
    const auto place = published ? events.placeOf(e->id, *owner, *course) : std::nullopt;
    // The stored placement is compared as well as the signature, so a link whose rank no longer
    // matches the results is refused. The empty checks must come before the dereferences.
    if (!place || *place != *rank || *place > EventRepo::kPrizePlaces || !until ||
        !ctx_.prizeLinks.signs(claim, *until, r.query.text("sig"))) {
        return messagePage(
            r, 403, "このページは入賞者専用です。ゲームのイベントのお知らせから開いてください。",
            "This form is only for the prize winners. Please open it from the event notice in the game.");
    }
    // A form already opened may still be sent after its link has run out.
    if (r.method == "GET" && *until <= now) {
        return messagePage(r, 403,
                           "このリンクは有効期限が切れました。ゲームのイベントのお知らせからもう一度開いてください。",
                           "This link has expired. Please open the form again from the event notice in the game.");
    }
    // e holds a value from here on, because place is only set for a published event. The question
    // is per event and owner, not per course: a winner in two courses leaves one address.
    if (!session->query("SELECT 1 FROM prize_addresses WHERE event_id = $1 AND owner_no = $2", {e->id, *owner})
             .empty()) {
        return messagePage(r, 200, "送付先は受け付け済みです。変更はサポートまでご連絡ください。",
                           "Your address has been received. To change it, please contact support.");
    }
    if (r.method == "POST") return store(*session, r, claim, now);
    if (r.method != "GET") return messagePage(r, 405, "このページは表示専用です。", "This page can only be viewed.");
    return formPage(*session, r, claim, "", 200, now);
}

Reply PrizeFormPage::store(SqlSession& s, const PageRequest& r, const PrizeClaim& claim, long long now) {
    const std::string token = r.form.text("csrf");
    const std::string cookie = cookieValue(r.cookieHeader, kFormCookie);
    // The database holds only the hash of a token, so the lookup hashes the one sent. Event and
    // owner are part of the key, so a token issued for another winner does not count.
    const SqlParams tokenKey{crypto::sha256Hex(token), claim.eventId, claim.owner, now};
    // The empty test comes first because an empty field would otherwise equal a missing cookie.
    // The query runs only once field and cookie agree.
    const bool known = !token.empty() && crypto::constantTimeEqual(token, cookie) &&
                       !s.query(
                             "SELECT 1 FROM form_tokens WHERE token_hash = $1 AND event_id = $2 AND owner_no = $3 "
                             "AND expires_at > $4",
                             tokenKey)
                            .empty();
    if (!known) {
        return messagePage(r, 403, "フォームの有効期限が切れました。もう一度開き直してください。",
                           "This form has expired or was not sent from our page. Please open it again.");
    }
    const std::string problem = addressProblem(r.form, r.japanese);
    // The new form replaces the cookie, so the token of the refused page no longer matches it.
    if (!problem.empty()) return formPage(s, r, claim, problem, 400, now);
    // One transaction for both statements, so a failed insert does not use up the token.
    inTransaction(s, [&] {
        s.query("DELETE FROM form_tokens WHERE token_hash = $1", {tokenKey[0]});
        // Two sends at once may both get past the check in handle; the conflict clause then keeps
        // the address stored first, and both see the same thanks.
        s.query(
            "INSERT INTO prize_addresses (event_id, owner_no, course, place, name, postal_code, address, phone, "
            "stored_at) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9) ON CONFLICT (event_id, owner_no) DO NOTHING",
            {claim.eventId, claim.owner, claim.course, claim.place, r.form.text("name"), r.form.text("postal"),
             r.form.text("address"), r.form.text("phone"), now});
    });
    return messagePage(r, 200, "送付先を受け付けました。ありがとうございました。",
                       "Thank you, your address has been received.");
}

// The form; after a refused post it names the field and keeps what was typed.
Reply PrizeFormPage::formPage(SqlSession& s, const PageRequest& r, const PrizeClaim& claim, const std::string& problem,
                              int status, long long now) {
    const std::string token = crypto::randomHex(24);
    // Clears out expired tokens whenever a form is built. The boundary agrees with store, which
    // accepts only expires_at later than now.
    s.query("DELETE FROM form_tokens WHERE expires_at <= $1", {now});
    s.query("INSERT INTO form_tokens (token_hash, event_id, owner_no, expires_at) VALUES ($1, $2, $3, $4)",
            {crypto::sha256Hex(token), claim.eventId, claim.owner, now + kFormLifetime});
    const bool ja = r.japanese;
    // The form posts back to the same signed address, because handle repeats its checks for the
    // POST. The language is added so that the answer comes in the one shown.
    const std::string self =
        html::escape(ctx_.baseUrl + r.path + "?uuid=" + r.query.text("uuid") + "&rank=" + r.query.text("rank") +
                     "&until=" + r.query.text("until") + "&sig=" + r.query.text("sig") + (ja ? "&l=ja" : "&l=en"));
    std::string body = "<h1>" + say(ja, "入賞おめでとうございます！", "Congratulations!") + "</h1><p>" +
                       say(ja, std::to_string(claim.place) + "位", "Place " + std::to_string(claim.place)) + "</p>";
    if (!problem.empty()) body += "<p class=\"problem\" role=\"alert\">" + html::escape(problem) + "</p>";
    body +=
        "<form method=\"post\" action=\"" + self + "\"><input type=\"hidden\" name=\"csrf\" value=\"" + token + "\">";
    for (const auto& f : address_rules::fields()) {
        const std::string value = problem.empty() ? std::string{} : html::escape(r.form.text(f.name));
        // These limits only guide the browser; addressProblem applies the rules again to what
        // arrives.
        const std::string attributes =
            std::string(" name=\"") + f.name + "\" maxlength=\"" + std::to_string(f.maxChars) + "\" required";
        body += "<label>" + std::string(ja ? f.ja : f.en) +
                (f.multiLine ? "<textarea" + attributes + " rows=\"4\">" + value + "</textarea>"
                             : "<input" + attributes + " value=\"" + value + "\">") +
                "</label>";
    }
    body += "<p><button type=\"submit\">" + say(ja, "送信", "Send") + "</button></p></form>";
    Reply reply = Reply::html(html::page(ja ? "ja" : "en", "Hogmire", body, r.icon), status);
    // Over plain http a browser would not send back a Secure cookie, and store would then refuse
    // each post.
    const bool https = ctx_.baseUrl.rfind("https://", 0) == 0;
    // SameSite=Strict makes the browser leave the cookie out of posts started by other sites, so
    // those fail the comparison in store.
    reply.headers.emplace_back("Set-Cookie", std::string(kFormCookie) + "=" + token +
                                                 "; Path=/; HttpOnly; SameSite=Strict; Max-Age=" +
                                                 std::to_string(kFormLifetime) + (https ? "; Secure" : ""));
    // The page carries a token and perhaps a typed address, so no cache should keep it.
    reply.headers.emplace_back("Cache-Control", "no-store");
    return reply;
}
