// Maps the main window's pictures to the embedded asset files.
#include "app/app_images.h"

#include "quorlin_app_assets.h"

#include <string_view>

namespace {

SkinImage bytesOf(std::string_view file) { return SkinImage(file.begin(), file.end()); }

} // namespace

SkinImage appPicture(AppPicture picture)
{
    switch (picture) {
    case AppPicture::Background:
        return bytesOf(app_assets::main_background_png());
    case AppPicture::PlayOn:
        return bytesOf(app_assets::play_on_png());
    case AppPicture::PlayOff:
        return bytesOf(app_assets::play_off_png());
    case AppPicture::PreviousNormal:
        return bytesOf(app_assets::previous_normal_png());
    case AppPicture::PreviousHover:
        return bytesOf(app_assets::previous_hover_png());
    case AppPicture::NextNormal:
        return bytesOf(app_assets::next_normal_png());
    case AppPicture::NextHover:
        return bytesOf(app_assets::next_hover_png());
    case AppPicture::MoreNormal:
        return bytesOf(app_assets::more_normal_png());
    case AppPicture::MoreHover:
        return bytesOf(app_assets::more_hover_png());
    case AppPicture::ChooseNormal:
        return bytesOf(app_assets::choose_normal_png());
    case AppPicture::ChooseHover:
        return bytesOf(app_assets::choose_hover_png());
    }
    return {};
}

std::span<const uint8_t> windowIconBytes()
{
    std::string_view file = app_assets::quorlin_ico();
    return { reinterpret_cast<const uint8_t*>(file.data()), file.size() };
}
