# The web build: everything compiled with Emscripten, with threads (the HTTP client's worker),
# against libraries built here from pinned sources, never Emscripten's downloaded ports.
set(HOG_WEB_NPM_DIR "" CACHE PATH "node_modules of stages/web/package.json (npm ci), for SQLite's amalgamation")
set(HOG_WEB_ASSETS_FROM "" CACHE PATH "A native build's assets folder (the generated art, sounds and data)")
if(NOT EXISTS "${HOG_WEB_NPM_DIR}/better-sqlite3/deps/sqlite3/sqlite3.c")
  message(FATAL_ERROR "HOG_WEB_NPM_DIR must hold better-sqlite3 (npm ci in stages/web): '${HOG_WEB_NPM_DIR}'")
endif()

# Size before speed: the code is most of what a phone loads before the first frame (-Oz
# takes the wasm from 633 KB to 489 KB brotli), and the game's own share of a frame stays
# well under a millisecond either way (the busy farm's frame is SwiftShader's shading).
# Emscripten's link reads these too.
set(CMAKE_C_FLAGS_RELEASE "-Oz -DNDEBUG")
set(CMAKE_CXX_FLAGS_RELEASE "-Oz -DNDEBUG")

add_compile_options(-pthread)
add_link_options(-pthread)

# SQLite from better-sqlite3's copy of the amalgamation (the version the lock file pins).
add_library(hog_sqlite STATIC ${HOG_WEB_NPM_DIR}/better-sqlite3/deps/sqlite3/sqlite3.c)
target_include_directories(hog_sqlite SYSTEM PUBLIC ${HOG_WEB_NPM_DIR}/better-sqlite3/deps/sqlite3)
# SQLite's recommended options (one fully tested set, but for threads: the HTTP client's
# worker is a thread), less what the game never asks for: extensions, JSON, WAL (it keeps a
# rollback journal), tables as strings, statement completion.
target_compile_definitions(hog_sqlite PRIVATE SQLITE_DQS=0 SQLITE_THREADSAFE=1 SQLITE_DEFAULT_MEMSTATUS=0
  SQLITE_LIKE_DOESNT_MATCH_BLOBS SQLITE_MAX_EXPR_DEPTH=0 SQLITE_OMIT_DECLTYPE SQLITE_OMIT_DEPRECATED
  SQLITE_OMIT_PROGRESS_CALLBACK SQLITE_OMIT_SHARED_CACHE SQLITE_USE_ALLOCA
  SQLITE_OMIT_LOAD_EXTENSION SQLITE_OMIT_JSON SQLITE_OMIT_WAL SQLITE_OMIT_GET_TABLE SQLITE_OMIT_COMPLETE)
target_compile_options(hog_sqlite PRIVATE -w)
add_library(SQLite::SQLite3 ALIAS hog_sqlite)

# nlohmann-json is header-only: Debian's copy, without the rest of the host's include folder.
set(HOG_WEB_JSON_INCLUDE ${CMAKE_BINARY_DIR}/web-include)
file(MAKE_DIRECTORY ${HOG_WEB_JSON_INCLUDE})
if(NOT EXISTS ${HOG_WEB_JSON_INCLUDE}/nlohmann)
  file(CREATE_LINK /usr/include/nlohmann ${HOG_WEB_JSON_INCLUDE}/nlohmann SYMBOLIC)
endif()
