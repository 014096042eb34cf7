#pragma once
#include <string>

// A PostgreSQL cluster of our own in a temporary folder, reached over a unix socket in
// that folder. PostgreSQL refuses to run as root, so under root it runs as "nobody".
class PgCluster {
public:
    // The cluster shared by the test run, started on first use; throws with a clear
    // message when the PostgreSQL programs are missing or the cluster cannot start.
    static PgCluster& shared();
    ~PgCluster();

    // A fresh empty database; returns its postgresql:// address.
    std::string createDatabase();

private:
    PgCluster();
    std::string dir_;
    std::string user_;
    int databases_ = 0;
};
