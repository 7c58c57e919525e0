// The local station directory of the end-to-end tests; see local_directory.h.
#include "tests/e2e/net/local_directory.h"

#include "tests/e2e/bounded_wait.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <sys/mount.h>
#include <unistd.h>

namespace e2e {

// Sets up a private HTTPS station directory on loopback for the tests. start() has openssl make a
// CA and a server certificate in a temporary folder, binds a hosts file and a CA bundle over the
// system ones, then launches the Python server and waits until it is ready. The certificates come
// first because the bundle contains the new CA and the server is handed the new key. From then on
// answer() and requests() reach the server only through two files in that folder, the routes table
// and the request log.
const std::vector<std::string> directoryHosts = { "all.api.radio-browser.info", "de1.api.radio-browser.info",
    "fi1.api.radio-browser.info", "nl1.api.radio-browser.info" };
const char* const uncertifiedHost = "uncertified.api.radio-browser.info";

namespace {

constexpr const char* systemBundle = "/etc/ssl/certs/ca-certificates.crt";

// A file that cannot be opened reads as an empty string; no error is reported.
std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

bool run(const std::vector<std::string>& argv, const std::string& log)
{
    // The tool's output goes to the log, which is copied to stderr only on failure.
    if (runToEnd(argv, log, 30s))
        return true;
    std::fprintf(stderr, "directory e2e: %s failed:\n%s\n", argv[0].c_str(), readFile(log).c_str());
    return false;
}

bool bindOver(const std::string& ours, const char* target)
{
    // A bind mount ignores the filesystem type and data, hence the nulls. It hides the target
    // under our file and leaves the target's own contents unchanged.
    if (mount(ours.c_str(), target, nullptr, MS_BIND, nullptr) == 0)
        return true;
    std::fprintf(
        stderr, "directory e2e: cannot bind %s over %s: %s\n", ours.c_str(), target, std::strerror(errno));
    return false;
}

} // namespace

LocalDirectory& localDirectory()
{
    // Built on the first call, so main and the tests share one folder and one server.
    static LocalDirectory directory;
    return directory;
}

bool LocalDirectory::makeCertificates()
{
    const std::string f = m_folder.path() + "/";
    std::string names;
    // Gives "DNS:all.api.radio-browser.info,DNS:de1.api.radio-browser.info" and so on.
    // uncertifiedHost is left out, so a client that checks names must refuse the certificate
    // there.
    for (const std::string& host : directoryHosts)
        names += (names.empty() ? "DNS:" : ",DNS:") + host;
    m_folder.write("server.ext",
        "subjectAltName=" + names + "\nbasicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n");
    // Signing reads the files of the two runs before it, so the && order matters. The extensions
    // are passed at signing because x509 -req does not take them from the request by default, and
    // -nodes leaves the keys unencrypted so that nothing asks for a passphrase.
    return run({ "openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                   "-nodes", "-keyout", f + "ca.key", "-out", f + "ca.crt", "-days", "2", "-subj",
                   "/CN=Quorlin Test CA", "-addext", "basicConstraints=critical,CA:TRUE", "-addext",
                   "keyUsage=critical,keyCertSign,cRLSign" },
               f + "openssl-ca.log")
        && run(
            { "openssl", "req", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                "-keyout", f + "server.key", "-out", f + "server.csr", "-subj", "/CN=" + directoryHosts[0] },
            f + "openssl-csr.log")
        && run(
            { "openssl", "x509", "-req", "-in", f + "server.csr", "-CA", f + "ca.crt", "-CAkey", f + "ca.key",
                "-CAcreateserial", "-out", f + "server.crt", "-days", "2", "-extfile", f + "server.ext" },
            f + "openssl-sign.log");
}

bool LocalDirectory::bindPrivateFiles(const std::vector<std::string>& alsoMapped)
{
    std::string hosts = "127.0.0.1 localhost\n127.0.0.1";
    for (const std::string& host : directoryHosts)
        hosts += " " + host;
    for (const std::string& host : alsoMapped)
        hosts += " " + host;
    m_folder.write("hosts", hosts + " " + uncertifiedHost + "\n");
    // The system's bundle must be read before the bind below hides it under the same path. Its own
    // roots stay in front of the test CA.
    m_folder.write("ca-certificates.crt", readFile(systemBundle) + readFile(m_folder.file("ca.crt")));
    return bindOver(m_folder.file("hosts"), "/etc/hosts")
        && bindOver(m_folder.file("ca-certificates.crt"), systemBundle);
}

bool LocalDirectory::start(const std::vector<std::string>& alsoMapped)
{
    // With an empty folder path the file names would become "/ca.key" and the like, in the root
    // directory.
    if (m_folder.path().empty() || !makeCertificates() || !bindPrivateFiles(alsoMapped))
        return false;
    m_folder.write("routes", "");
    m_folder.write("requests.log", "");
    const std::string script = std::string(QUORLIN_SOURCE_DIR) + "/tests/e2e/net/directory_server.py";
    if (!m_server.start({ "python3", script, m_folder.file("server.crt"), m_folder.file("server.key"),
                            m_folder.file("routes"), m_folder.file("requests.log"), m_folder.file("ready") },
            m_folder.file("server.log")))
        return false;
    bool ready = false;
    // The wait also ends when the server process is gone, so `ready` is what tells success from an
    // early exit.
    waitUntil(
        [&] {
            ready = access(m_folder.file("ready").c_str(), F_OK) == 0 && isListening(443);
            return ready || !m_server.running();
        },
        10s, 10ms);
    if (ready)
        return true;
    std::fprintf(stderr, "directory e2e: the server did not start:\n%s\n",
        readFile(m_folder.file("server.log")).c_str());
    return false;
}

void LocalDirectory::stop() { m_server.stop(); }

void LocalDirectory::answer(const std::string& tag, const std::vector<DirectoryRoute>& routes)
{
    std::string table;
    for (const DirectoryRoute& route : routes) {
        // "-" marks an empty body. Other bodies get a file of their own, since spaces or newlines
        // in them would break the table, and the counter keeps rising so that a later answer never
        // reuses a name.
        std::string body = "-";
        if (!route.body.empty()) {
            body = m_folder.file("body" + std::to_string(++m_bodies));
            m_folder.write("body" + std::to_string(m_bodies), route.body);
        }
        // One line per route, split by spaces: with tag "t", serverList() gives "t
        // all.api.radio-browser.info /json/servers 200 0 0" and the body's path.
        table += tag + " " + route.host + " " + route.part + " " + std::to_string(route.status) + " "
            + std::to_string(route.stallMs) + " " + std::to_string(route.times) + " " + body + "\n";
    }
    // The log is emptied before the new routes appear, so clearing it cannot drop a request they
    // answered.
    m_folder.write("requests.log", "");
    m_folder.write("routes", table);
}

std::vector<LoggedRequest> LocalDirectory::requests() const
{
    std::vector<LoggedRequest> out;
    std::istringstream lines(readFile(m_folder.file("requests.log")));
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        LoggedRequest request;
        // Fields are split at whitespace; a short line leaves the later ones empty but still
        // counts as a request.
        fields >> request.host >> request.path >> request.userAgent;
        out.push_back(request);
    }
    return out;
}

DirectoryRoute LocalDirectory::serverList()
{
    std::string body = "[";
    // Starts at 1 because host 0 serves the list itself; the comma comes from the second entry on,
    // giving three entries.
    for (size_t i = 1; i < directoryHosts.size(); ++i)
        body += std::string(i > 1 ? "," : "") + R"({"ip":"127.0.0.1","name":")" + directoryHosts[i] + R"("})";
    DirectoryRoute route;
    route.host = directoryHosts[0];
    route.part = "/json/servers";
    route.body = body + "]";
    return route;
}

} // namespace e2e
