#pragma once

// Keeps the master tables of a registered owner current at each start: they are
// rebuilt when the data version changed or the device language is not the one of
// the last start.
class MasterTables {
 public:
  static constexpr int kJapaneseNo = 1;
  static constexpr int kEnglishNo = 2;

  // 1 for the engine's Japanese code, 2 for any other.
  static int countryNo(int engineLanguage);
  // A stored country of 0 means it was never stored: only the version decides then.
  static bool needsRebuild(int versionKey, int storedCountryNo, int currentCountryNo);

  // The registered owner's start: rebuild if needed (first sealing the pigs when no
  // tamper seal exists yet, and switching push notices on), then store `countryNo`
  // and flush. True when the tables were rebuilt.
  static bool refresh(int engineLanguage);
  // The tables from the language's files: init_app and the four imports.
  static void rebuild(int engineLanguage);
};
