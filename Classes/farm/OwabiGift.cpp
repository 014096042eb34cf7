/*
 * Turns an operator gift's id, value and message into texts for display, and books the gift into
 * the settings. The id becomes a Kind once, in of(); grant() then works from that Content alone.
 */
#include "farm/OwabiGift.h"

#include "engine/storage/SettingsStore.h"
#include "farm/FarmPoints.h"
#include "store/SettingsKeys.h"
#include "store/Util.h"

namespace {
struct Words {
  const char* prefix;
  const char* suffix;
};

// The number goes between prefix and suffix, as Japanese and English put the item's name on
// opposite sides of it. Other kinds get two empty strings, which leaves the bare number.
Words middleWords(OwabiGift::Kind kind, bool japanese) {
  switch (kind) {
    case OwabiGift::Kind::Rare:
      return japanese ? Words{"レアハントチケットが ", ""} : Words{"", " Rare Hunting Ticket"};
    case OwabiGift::Kind::Nomal:
      return japanese ? Words{"ノーマルハントチケットが ", ""} : Words{"", " Nomal Hunting Ticket"};
    case OwabiGift::Kind::Point: return japanese ? Words{"ポイントが ", ""} : Words{"", " Point"};
    default: return {"", ""};
  }
}

void addTickets(const IntKey& key, int value) { Settings::set(key, Settings::get(key) + value); }
}  // namespace

OwabiGift::Kind OwabiGift::kindOf(const std::string& id) {
  if (id == "rare") return Kind::Rare;
  if (id == "nomal") return Kind::Nomal;
  if (id == "point") return Kind::Point;
  if (id == "contact") return Kind::Contact;
  return Kind::Other;
}

OwabiGift::Content OwabiGift::of(const std::string& id, int value, const std::string& comment, bool japanese) {
  Content c;
  c.kind = kindOf(id);
  c.value = value;
  c.title = japanese ? "運営より" : "Notice";
  c.comment = Util::split(comment, '/');
  // A contact message has nothing to count, so its grant lines stay empty.
  if (c.kind == Kind::Contact) return c;
  const Words words = middleWords(c.kind, japanese);
  c.grant = {japanese ? "運営より、" : "Here are the", words.prefix + std::to_string(value) + words.suffix,
             japanese ? "届きました。" : "from the game master",
             japanese ? "※すでに受け取り済みです" : "※Already Received"};
  return c;
}

// Contact and Other add neither tickets nor points but are still marked as given.
int OwabiGift::grant(const Content& content) {
  const IntKey* tickets = content.kind == Kind::Rare    ? &SettingsKeys::rare_chiket
                          : content.kind == Kind::Nomal ? &SettingsKeys::nomal_chiket
                                                        : nullptr;
  // The tickets and the given mark ride the same flush as the points.
  if (tickets != nullptr) addTickets(*tickets, content.value);
  Settings::set(SettingsKeys::isOwabiGet, true);
  // Called with 0 for ticket gifts too, since this call is what stores the settings changed above.
  const int points = FarmPoints::add(content.kind == Kind::Point ? content.value : 0);
  if (points < 0) {
    // Undoes the steps above: with 5 tickets and a gift of 3, the count goes to 8 and back to 5.
    if (tickets != nullptr) addTickets(*tickets, -content.value);
    Settings::set(SettingsKeys::isOwabiGet, false);
  }
  return points;
}
