#pragma once
#include <string>

// Bytes over a plain loopback socket, for requests a well-behaved client would not send
// and for seeing exactly what comes back.
struct RawExchange {
    std::string data;    // everything read
    bool closed = false; // the server closed the connection (else the wait ran out)
};

// Sends `bytes` and reads until the server closes or `waitMs` passes without data.
RawExchange rawExchange(unsigned short port, const std::string& bytes, int waitMs = 2000);

// An open connection that sends nothing; -1 when the connect failed.
int rawConnect(unsigned short port);

// The status of one HTTP/1.1 exchange on a fresh connection, 0 when no answer came within
// `waitMs`; `headers` gets the header block.
int rawStatus(unsigned short port, const std::string& method, const std::string& target, const std::string& body,
              int waitMs, std::string* headers = nullptr);
