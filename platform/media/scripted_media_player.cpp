// The scripted stand-in of the media player; see scripted_media_player.h.
#include "platform/media/scripted_media_player.h"

#include <utility>

namespace plat {

void ScriptedMediaPlayer::setUrl(const std::string& url)
{
    m_url = url;
    m_writtenUrls.push_back(url);
    m_calls.push_back(Call::SetUrl);
    m_channel.beginGeneration();
    runScript(Call::SetUrl);
}

void ScriptedMediaPlayer::play()
{
    m_calls.push_back(Call::Play);
    m_channel.beginGeneration();
    runScript(Call::Play);
}

void ScriptedMediaPlayer::stop()
{
    m_calls.push_back(Call::Stop);
    m_channel.beginGeneration();
    runScript(Call::Stop);
}

int32_t ScriptedMediaPlayer::setStatusChangeHandler(Hwnd host, uint32_t message)
{
    return m_channel.attach(host, message);
}

int32_t ScriptedMediaPlayer::setNowPlayingHandler(Hwnd host, uint32_t message)
{
    return m_channel.attachTitle(host, message);
}

void ScriptedMediaPlayer::reportNowPlaying(const std::string& title, Delivery delivery)
{
    if (delivery == Delivery::Immediate)
        m_channel.setTitleNow(title);
    else
        m_channel.postTitle(m_channel.generation(), title);
}

void ScriptedMediaPlayer::report(int32_t state, Delivery delivery)
{
    if (delivery == Delivery::Immediate)
        m_channel.setStateNow(state);
    else
        m_channel.post(m_channel.generation(), state);
}

void ScriptedMediaPlayer::scriptStates(Call call, std::vector<int32_t> states)
{
    m_scripts[static_cast<int>(call)] = std::move(states);
}

void ScriptedMediaPlayer::clearRecord()
{
    m_calls.clear();
    m_writtenUrls.clear();
}

void ScriptedMediaPlayer::runScript(Call call)
{
    for (int32_t state : m_scripts[static_cast<int>(call)])
        m_channel.post(m_channel.generation(), state);
}

} // namespace plat
