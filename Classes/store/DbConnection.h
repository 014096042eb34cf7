#pragma once

#include <sqlite3.h>

#include <sys/stat.h>

#include <optional>
#include <string>
#include <unordered_map>

// One open connection to a database file and the statements prepared on it, all
// finalized when it closes. A connection that failed to open logs "cannot open
// database" and is !ok().
//
// Every commit that reaches the disk (a COMMIT, or a write outside a transaction)
// is reported to eng::DurableWrites.
class DbConnection {
 public:
  explicit DbConnection(const std::string& path);
  ~DbConnection();
  DbConnection(const DbConnection&) = delete;
  DbConnection& operator=(const DbConnection&) = delete;

  bool ok() const { return db_ != nullptr; }
  sqlite3* handle() const { return db_; }
  const std::string& path() const { return path_; }

  // Runs a statement without values (BEGIN, COMMIT, ROLLBACK, PRAGMA); true on success.
  bool exec(const char* sql);

  // The statement for this text, prepared once and kept; nullptr (and a log line)
  // when it cannot be prepared. `failureLog` replaces the "database error" line.
  sqlite3_stmt* take(const std::string& sql, const char* failureLog = nullptr);
  // Hands a statement from take() back, reset and with its values cleared.
  void giveBack(sqlite3_stmt* statement);
  // After a step that completed: reports the write if it committed by itself.
  void noteStep(sqlite3_stmt* statement);

  // False once the file on disk was replaced, removed, cut or rewritten by anything
  // but this connection since its last commit.
  bool fileUnchanged() const;

 private:
  struct FileState {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    long modifiedSec = 0;
    long modifiedNsec = 0;
    bool operator==(const FileState&) const = default;
  };
  std::optional<FileState> fileState() const;
  void committed();

  struct Cached {
    sqlite3_stmt* statement = nullptr;
    bool out = false;
  };
  std::string path_;
  sqlite3* db_ = nullptr;
  std::optional<FileState> file_;
  std::unordered_map<std::string, Cached> statements_;
  std::unordered_map<sqlite3_stmt*, std::string> sqlOf_;
};
