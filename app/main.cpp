// quorlin-radio: the player on the GTK desktop, playing through libVLC.
#include "app/app_windows.h"
#include "app/start_up.h"
#include "platform/backend/gtk/gtk_backend.h"
#include "platform/core/window_system.h"
#include "platform/media/vlc/vlc_media_player.h"

#include <cstdio>
#include <cstdlib>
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
        exitCode = startUp();
        setPlayerComponent(nullptr);
    }
    plat::installBackend(nullptr);
    backend.reset();
    // The globals are released by the exit handler startUp registered.
    std::exit(exitCode);
}
