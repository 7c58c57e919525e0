// quorlin-radio: the player on the GTK desktop, playing through libVLC, with its media
// session on the desktop's session bus (MPRIS) when there is one.
#include "app/app_windows.h"
#include "app/start_up.h"
#include "platform/backend/gtk/gtk_backend.h"
#include "platform/core/window_system.h"
#include "platform/desktop/mpris_session.h"
#include "platform/media/vlc/vlc_media_player.h"
#include "platform/net/directory_client.h"
#include "platform/text/code_page.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

int main()
{
    std::string error;
    std::unique_ptr<plat::Backend> backend = plat::createGtkBackend(error);
    if (!backend) {
        std::fprintf(stderr, "quorlin-radio: %s\n", error.c_str());
        return 1;
    }
    plat::installBackend(backend.get());
    int exitCode = 0;
    {
        plat::VlcMediaPlayer player;
        setPlayerComponent(&player);
        // Without a session bus (null) the player runs as it does without a desktop.
        std::string busError;
        std::unique_ptr<plat::MprisSession> session = plat::MprisSession::connect(
            { "quorlin-radio", plat::gbkToUtf8("Quorlin在线广播电台"), "quorlin-radio" }, busError);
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
    // The globals are released by the exit handler startUp registered.
    std::exit(exitCode);
}
