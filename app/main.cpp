// quorlin-radio: the player on the GTK desktop, playing through our media engine, with
// its media session on the desktop's session bus (MPRIS) when there is one. One copy a
// session: a second start raises the first one's window and ends with code 0, unless it
// is given --new-instance.
#include "app/app_windows.h"
#include "app/media_session_bridge.h"
#include "app/start_up.h"
#include "platform/backend/gtk/gtk_backend.h"
#include "platform/core/window_system.h"
#include "platform/desktop/app_instance.h"
#include "platform/desktop/mpris_session.h"
#include "platform/media/stream/stream_media_player.h"
#include "platform/net/directory_client.h"
#include "platform/text/code_page.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

// The desktop entry's name, the metainfo's id and the name of the one copy on the bus.
constexpr const char* applicationId = "org.example.quorlin.radio";

bool asksForNewInstance(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--new-instance") == 0)
            return true;
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    std::string error;
    // Before any window: a copy that hands itself over shows nothing at all.
    std::unique_ptr<plat::AppInstance> instance;
    if (!asksForNewInstance(argc, argv)) {
        plat::AppInstance::Role role = plat::AppInstance::Role::Alone;
        std::string instanceError;
        instance = plat::AppInstance::claim(
            applicationId, [] { postMediaSessionCommand(MediaSessionCommand::Raise); }, role, instanceError);
        if (role == plat::AppInstance::Role::Handed)
            return 0;
        if (!instanceError.empty())
            std::fprintf(stderr, "quorlin-radio: %s; running on its own\n", instanceError.c_str());
    }
    std::unique_ptr<plat::Backend> backend = plat::createGtkBackend(error);
    if (!backend) {
        std::fprintf(stderr, "quorlin-radio: %s\n", error.c_str());
        return 1;
    }
    plat::installBackend(backend.get());
    int exitCode = 0;
    {
        plat::StreamMediaPlayer player;
        setPlayerComponent(&player);
        // Without a session bus (null) the player runs as it does without a desktop.
        std::string busError;
        std::unique_ptr<plat::MprisSession> session = plat::MprisSession::connect(
            { "quorlin-radio", plat::gbkToUtf8("Quorlin在线广播电台"), applicationId }, busError);
        setMediaSession(session.get());
        // Nothing is sent before the first lookup or search (and nothing at all when
        // the settings turn the directory off).
        plat::DirectoryClient directory;
        setStationDirectory(&directory);
        exitCode = startUp();
        setStationDirectory(nullptr);
        setMediaSession(nullptr);
        session.reset();
        setPlayerComponent(nullptr);
    }
    plat::installBackend(nullptr);
    backend.reset();
    instance.reset();
    // The globals are released by the exit handler startUp registered.
    std::exit(exitCode);
}
