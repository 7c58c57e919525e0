// The player's media session on the desktop: MPRIS 2 on the session bus. Owns its own
// bus connection, the well-known name org.mpris.MediaPlayer2.<name> (with an
// ".instance<pid>" suffix when another copy holds it) and the object
// /org/mpris/MediaPlayer2 with the interfaces org.mpris.MediaPlayer2 and
// org.mpris.MediaPlayer2.Player; announces changes with PropertiesChanged. Calls from
// the bus arrive on GLib's default main context (the GTK backend's wait) and go
// straight to the handlers. Created by the program's entry; UI thread only.
#pragma once

#include "platform/shell/media_session.h"

#include <memory>
#include <string>

namespace plat {

struct MprisIdentity {
    std::string busName; // the part after org.mpris.MediaPlayer2.
    std::string identity; // the player's name for people, UTF-8
    std::string desktopEntry; // the desktop file's name without ".desktop"
};

class MprisSession final : public MediaSession {
public:
    // Connects to the session bus, exports the object and takes the name. Null, with
    // the reason in `error`, when there is no session bus or the object cannot be
    // exported; the player then runs without a session.
    static std::unique_ptr<MprisSession> connect(const MprisIdentity& identity, std::string& error);
    // Gives up the name and closes the connection.
    ~MprisSession() override;
    MprisSession(const MprisSession&) = delete;
    MprisSession& operator=(const MprisSession&) = delete;

    void setHandlers(MediaSessionHandlers handlers) override;
    void update(const MediaSessionState& state) override;
    const MediaSessionState& state() const override;

    // The well-known name taken (for tests and the log).
    const std::string& busName() const;

    struct Bus; // the GDBus side, defined in the .cpp

private:
    explicit MprisSession(std::unique_ptr<Bus> bus);
    std::unique_ptr<Bus> m_bus;
};

} // namespace plat
