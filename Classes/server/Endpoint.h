#pragma once

// One game-server endpoint: its path under the base URL and the tag that names the
// call in the log.
struct Endpoint {
  const char* path;
  const char* tag;
};

// Every endpoint the game calls.
namespace Endpoints {

inline constexpr Endpoint owners{"pig/owners.php", "send name"};
inline constexpr Endpoint timeCheck{"pig/ntimer.php", "request adchange"};
// The shipment scene asks the same clock under its own tag.
inline constexpr Endpoint wrongCheck{"pig/ntimer.php", "request wrongcheck"};
inline constexpr Endpoint news{"pig/news.php", "request paper"};
inline constexpr Endpoint notice{"pig/notice_and_new.php", "request notice"};
inline constexpr Endpoint owabi{"pig/owabi.php", "request owabi"};
inline constexpr Endpoint adChange{"pig/adChange.php", "request adchange"};
inline constexpr Endpoint eventResult{"pig/event_result.php", "request eventResult"};
inline constexpr Endpoint eventResult2{"pig/event_result2.php", "request eventResult2"};
inline constexpr Endpoint bye{"pig/bye.php", "request byeSend"};
inline constexpr Endpoint rankingType{"pig/ranking_103.php", "type rannking"};
inline constexpr Endpoint rankingGet{"pig/ranking_103.php", "rank get"};
inline constexpr Endpoint ownerName{"pig/owner_name.php", "name change"};
inline constexpr Endpoint eventEntry{"pig/event_entry.php", "request eventEntry"};
inline constexpr Endpoint huntRanking{"pig/hunt_ranking.php", "rank get"};
// The signed address of the owner's own prize form (the form opens only with it).
inline constexpr Endpoint prizeForm{"pig/prize_form.php", "request prizeForm"};

}  // namespace Endpoints
