#pragma once

#include <string>

#include "engine/storage/SettingsStore.h"

// Every key of the settings store, with its type and default. Read and write them
// through the helpers at the bottom so a key is never used with the wrong type:
//   const int points = Settings::get(SettingsKeys::point_key);
//   Settings::set(SettingsKeys::tutorial_step, 3);
//   eng::SettingsStore::shared().flush();
// Key names are case-sensitive and shared with the platform side.

struct IntKey {
  const char* name;
  int defaultValue;
};
struct BoolKey {
  const char* name;
  bool defaultValue;
};
struct TextKey {
  const char* name;
  const char* defaultValue;
};
// An integer covered by the tamper seal: readable here, written only through
// TamperCheck::storePoints (there is deliberately no Settings::set for it).
struct SealedIntKey {
  const char* name;
  int defaultValue;
};
// A family of boolean keys formed from a number ("virgin_%d"), default false.
struct BoolFamily {
  const char* format;
};

namespace SettingsKeys {

// --- Owner, account and general ---
inline constexpr IntKey ownerNo{"ownerNo", 0};  // 0: no owner registered yet
inline constexpr TextKey owner{"owner", ""};
// The stored owner name has not reached the server yet: the next start sends it.
inline constexpr BoolKey ownerNameUnsent{"ownerNameUnsent", false};
inline constexpr IntKey countryNo{"countryNo", 0};      // language of the last start: 1 Japanese, 2 English
inline constexpr IntKey version_key{"version_key", 0};  // master data version; not kMasterDataVersion -> rebuild
inline constexpr int kMasterDataVersion = 3;
// Sealed: change it only through TamperCheck::storePoints, which writes the
// balance and its seal in one flush. A balance written any other way is taken
// back to the sealed one by the next check.
inline constexpr SealedIntKey point_key{"point_key", 0};
inline constexpr int kStartingPoints = 3000;
inline constexpr TextKey login_time{"login_time", ""};  // local date-time text
inline constexpr IntKey login_count{"login_count", 0};
inline constexpr BoolKey login_bool{"login_bool", false};
// Every scene reads "isSound" with false, except the center, which reads it with true.
inline constexpr BoolKey isSound{"isSound", false};
inline constexpr BoolKey isSoundInCenter{"isSound", true};
inline constexpr BoolKey isPush{"isPush", false};
inline constexpr BoolKey isNewClick2{"isNewClick2", false};

// --- Start-up data from the server ---
inline constexpr TextKey readPaper_time{"readPaper_time", ""};
inline constexpr BoolKey isPaperRead{"isPaperRead", false};
inline constexpr BoolKey isPaperBonusGet{"isPaperBonusGet", false};
inline constexpr IntKey ranker_rank{"ranker_rank", 0};
inline constexpr IntKey getter_rank{"getter_rank", 0};
inline constexpr IntKey p_pigSum{"p_pigSum", 0};
inline constexpr IntKey p_pigSum_ago{"p_pigSum_ago", 0};
inline constexpr IntKey p_ownerSum{"p_ownerSum", 0};
inline constexpr IntKey p_rankerSum{"p_rankerSum", 0};
inline constexpr TextKey p_rankStr{"p_rankStr", ""};
inline constexpr IntKey p_getterSum{"p_getterSum", 0};
inline constexpr TextKey p_getterStr{"p_getterStr", ""};
inline constexpr TextKey owabi_id{"owabi_id", ""};
inline constexpr IntKey owabi_val{"owabi_val", 0};  // 0: no gift
inline constexpr TextKey owabi_comment{"owabi_comment", ""};
inline constexpr BoolKey isOwabiGet{"isOwabiGet", false};
// The server's number of the stored gift (0: the server gave none); sent back once the
// gift has been received, so the server hands it out until then.
inline constexpr IntKey owabi_no{"owabi_no", 0};
// A paper has been stored but its notices and gift not yet: the next start asks for them
// even on the same day.
inline constexpr BoolKey isOwabiDue{"isOwabiDue", false};
inline constexpr BoolKey isEvent{"isEvent", false};
inline constexpr IntKey eventStatus{"eventStatus", 0};  // 0 running, 1 tallying, 2 results out
inline constexpr BoolKey isEntry{"isEntry", false};
inline constexpr BoolKey isResultRead{"isResultRead", false};
inline constexpr BoolKey isResult2Read{"isResult2Read", false};
inline constexpr BoolKey isRanker{"isRanker", false};
inline constexpr BoolKey isRanker2{"isRanker2", false};
inline constexpr IntKey rankingNo{"rankingNo", 0};

// --- Farm ---
inline constexpr IntKey tutorial_step{"tutorial_step", 0};
inline constexpr BoolKey unchi_tutorial{"unchi_tutorial", false};
inline constexpr BoolKey shipment_tutorial{"shipment_tutorial", false};
inline constexpr BoolKey zukan_tutorial{"zukan_tutorial", false};
inline constexpr BoolKey wakuchin_tutorial{"wakuchin_tutorial", false};
inline constexpr BoolKey friendEvent{"friendEvent", false};
inline constexpr BoolKey isNoticeRead{"isNoticeRead", false};
// The pig handed to the shipment scene. Clearing them (removing the keys) makes
// them read 0 again.
inline constexpr IntKey pigNo_key{"pigNo_key", 0};
inline constexpr IntKey pigType_key{"pigType_key", 0};
// The operator's notice, stored by the start-up chain from the notice answer
// (0: none, the button is hidden); read by the farm.
inline constexpr IntKey notice_id{"notice_id", 0};
inline constexpr TextKey notice_url{"notice_url", ""};
inline constexpr TextKey notice_comment{"notice_comment", ""};
// Written by no part of the game (a platform-side writer may).
inline constexpr IntKey friend_no{"friend_no", 0};
inline constexpr IntKey new_friend{"new_friend", 0};

// --- Center and hunts ---
inline constexpr IntKey nomal_chiket{"nomal_chiket", 0};
inline constexpr IntKey rare_chiket{"rare_chiket", 0};
inline constexpr IntKey use_chiket{"use_chiket", 0};  // 1 normal, 2 rare
inline constexpr IntKey area_key{"area_key", 0};      // 3 washing hunt, 4 practice, others challenge
inline constexpr BoolKey isAboutView{"isAboutView", false};
inline constexpr BoolKey isHunt2{"isHunt2", false};
inline constexpr BoolKey isHunt3{"isHunt3", false};
inline constexpr IntKey pigHuntCount{"pigHuntCount", 0};
inline constexpr IntKey recordHuntCount{"recordHuntCount", 0};
inline constexpr IntKey startHuntCount{"startHuntCount", 0};
inline constexpr IntKey startPigSum{"startPigSum", 0};
inline constexpr BoolFamily huntPrize{"huntPrize_%d"};  // streak prizes 10, 20, 30, 50

// --- Picture book ---
inline constexpr BoolFamily page{"page_%d"};  // pages 1 to 14
inline constexpr BoolKey page_all{"page_all", false};
inline constexpr BoolKey v130{"v130", false};
inline constexpr BoolFamily virgin{"virgin_%d"};  // one per breed number

// --- Events ---
inline constexpr IntKey eventRank{"eventRank", 0};  // 0: never entered

// --- Tamper check (see TamperCheck) ---
inline constexpr TextKey tamper_seal{"tamper_seal", ""};
inline constexpr TextKey tamper_pending{"tamper_pending", ""};

// The key of one member: keyName(huntPrize, 10) is "huntPrize_10".
std::string keyName(const BoolFamily& family, int number);

}  // namespace SettingsKeys

// Typed access to the shared settings store.
namespace Settings {

inline int get(const IntKey& key) { return eng::SettingsStore::shared().getInteger(key.name, key.defaultValue); }
inline int get(const SealedIntKey& key) { return eng::SettingsStore::shared().getInteger(key.name, key.defaultValue); }
inline bool get(const BoolKey& key) { return eng::SettingsStore::shared().getBool(key.name, key.defaultValue); }
inline std::string get(const TextKey& key) {
  return eng::SettingsStore::shared().getString(key.name, key.defaultValue);
}
inline void set(const IntKey& key, int value) { eng::SettingsStore::shared().setInteger(key.name, value); }
inline void set(const BoolKey& key, bool value) { eng::SettingsStore::shared().setBool(key.name, value); }
inline void set(const TextKey& key, const std::string& value) {
  eng::SettingsStore::shared().setString(key.name, value);
}
inline bool get(const BoolFamily& family, int number) {
  return eng::SettingsStore::shared().getBool(SettingsKeys::keyName(family, number), false);
}
inline void set(const BoolFamily& family, int number, bool value) {
  eng::SettingsStore::shared().setBool(SettingsKeys::keyName(family, number), value);
}

}  // namespace Settings
