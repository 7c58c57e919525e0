// The local station directory of the directory client's end-to-end tests, inside their
// private network and mount namespace: a test CA and a server certificate for the
// directory's names made with openssl, a private /etc/hosts mapping those names to
// 127.0.0.1 and a CA bundle with the test CA bound over the system's, and the HTTPS
// server (directory_server.py) answering what each test writes into its routes.
#pragma once

#include "tests/e2e/media/local_peers.h"

#include <string>
#include <vector>

namespace e2e {

// The names the private /etc/hosts maps; the first answers the server list.
extern const std::vector<std::string> directoryHosts;
// A name the private /etc/hosts maps too, but the server's certificate does not name.
extern const char* const uncertifiedHost;

struct DirectoryRoute {
    std::string host = "*"; // "*": any
    std::string part; // occurs in the request's path and query
    int status = 200;
    int stallMs = 0;
    int times = 0; // 0: every time
    std::string body; // the answer's bytes
};

struct LoggedRequest {
    std::string host;
    std::string path;
    std::string userAgent;
};

class LocalDirectory {
public:
    // Certificates, the private files bound over the system's, the server. False (with
    // a message on stderr) when any step failed. `alsoMapped`: more names the private
    // /etc/hosts maps to 127.0.0.1 (a catalogue station's own host, say).
    bool start(const std::vector<std::string>& alsoMapped = {});
    void stop();
    // Replaces the routes (and forgets the log); `tag` keeps the counts of `times`
    // apart from those of earlier tests.
    void answer(const std::string& tag, const std::vector<DirectoryRoute>& routes);
    std::vector<LoggedRequest> requests() const;
    // The server list route every test starts from: every name of directoryHosts but
    // the first.
    static DirectoryRoute serverList();

private:
    bool makeCertificates();
    bool bindPrivateFiles(const std::vector<std::string>& alsoMapped);

    TempFolder m_folder;
    ChildProcess m_server;
    int m_bodies = 0;
};

LocalDirectory& localDirectory();

} // namespace e2e
