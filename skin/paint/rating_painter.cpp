// Rating: five empty stars over a box, and `value` filled stars over them from the
// left at the same 22-pixel pitch. The filled row keeps y = 7 whatever the height, so
// it covers the empty row only in a box 30 high. Called by SkinPainter for every
// rating and after each change.
#include "skin/paint/control_surface.h"
#include "skin/paint/kind_painters.h"
#include "skin/paint/paint_support.h"

namespace {

constexpr int32_t starCount = 5;
constexpr double firstStarX = 8;
constexpr double starPitch = 22;
constexpr double starSize = 16;
constexpr double filledStarY = 7;

double starX(int32_t star) { return firstStarX + starPitch * (static_cast<double>(star) - 1); }

} // namespace

void paintRatingControl(int32_t windowNumber, int32_t index, int32_t opacity, int32_t opacityGiven)
{
    const SkinWindowRecord* window = paintableWindow(windowNumber);
    if (!window)
        return;
    const SkinRating* rating = window->controls.at<SkinRating>(index);
    if (!rating)
        return;
    ControlSurface surface(*window, rating->rect, opacity, opacityGiven);
    if (!surface.ready())
        return;
    GfxGraphics& graphics = surface.graphics();
    const double w = rating->rect.width, h = rating->rect.height;

    drawImageBytes(graphics, imageOrBuiltin(rating->backImage, SkinBuiltinImage::RatingBox), 0, 0, w, h);
    for (int32_t star = 1; star <= starCount; ++star)
        drawImageBytes(
            graphics, builtinImage(SkinBuiltinImage::StarOff), starX(star), h / 2 - 8, starSize, starSize);
    // The value is not clamped: more than five stars run on past the box, cut off at
    // the control's edge. Stars starting beyond that edge cannot show, so the loop ends
    // there rather than decoding a picture per star of a huge value.
    for (int32_t star = 1; star <= rating->value && starX(star) < w + 1; ++star)
        drawImageBytes(
            graphics, builtinImage(SkinBuiltinImage::StarOn), starX(star), filledStarY, starSize, starSize);
}
