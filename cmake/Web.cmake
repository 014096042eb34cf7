# The web build: everything compiled with Emscripten, with threads (the HTTP client's worker),
# against libraries built here from pinned sources, never Emscripten's downloaded ports.
set(HOG_WEB_NPM_DIR "" CACHE PATH "node_modules of stages/web/package.json (npm ci), for SQLite's amalgamation")
set(HOG_WEB_ASSETS_FROM "" CACHE PATH "A native build's assets folder (the generated art, sounds and data)")
if(NOT EXISTS "${HOG_WEB_NPM_DIR}/better-sqlite3/deps/sqlite3/sqlite3.c")
  message(FATAL_ERROR "HOG_WEB_NPM_DIR must hold better-sqlite3 (npm ci in stages/web): '${HOG_WEB_NPM_DIR}'")
endif()

add_compile_options(-pthread)
add_link_options(-pthread)

# SQLite from better-sqlite3's copy of the amalgamation (the version the lock file pins).
add_library(hog_sqlite STATIC ${HOG_WEB_NPM_DIR}/better-sqlite3/deps/sqlite3/sqlite3.c)
target_include_directories(hog_sqlite SYSTEM PUBLIC ${HOG_WEB_NPM_DIR}/better-sqlite3/deps/sqlite3)
target_compile_definitions(hog_sqlite PRIVATE SQLITE_OMIT_LOAD_EXTENSION SQLITE_DQS=0 SQLITE_DEFAULT_MEMSTATUS=0
  SQLITE_OMIT_DEPRECATED SQLITE_THREADSAFE=1)
target_compile_options(hog_sqlite PRIVATE -w)
add_library(SQLite::SQLite3 ALIAS hog_sqlite)

# nlohmann-json is header-only: Debian's copy, without the rest of the host's include folder.
set(HOG_WEB_JSON_INCLUDE ${CMAKE_BINARY_DIR}/web-include)
file(MAKE_DIRECTORY ${HOG_WEB_JSON_INCLUDE})
if(NOT EXISTS ${HOG_WEB_JSON_INCLUDE}/nlohmann)
  file(CREATE_LINK /usr/include/nlohmann ${HOG_WEB_JSON_INCLUDE}/nlohmann SYMBOLIC)
endif()
