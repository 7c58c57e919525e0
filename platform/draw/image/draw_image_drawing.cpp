// Image drawing into parallelograms with image attributes, cached bitmaps and the
// metafile enumerations; see draw_image_drawing.h. Every drawing call comes down to
// drawImageCore: a source rectangle of the image mapped affinely onto a
// parallelogram, read from the image's surface (through a processed copy when
// attributes change colours).
#include "platform/draw/image/draw_image_drawing.h"

#include "platform/core/process_state.h"
#include "platform/draw/graphics/draw_registry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace plat {

using namespace draw;

namespace {

// Draws images onto parallelograms and manages the two kinds of object that go with it, image
// attributes and cached bitmaps, each in a handle table. The public calls reduce rectangles,
// integer coordinates and three-point forms to one PointF triple; drawImagePart checks the handles
// and numbers, and drawImageCore builds the matrices and fills the shape. The attribute setters
// just store settings, which take effect when a later draw passes the handle: drawImageCore picks
// one AdjustSettings and runs adjustPixels on a private copy, so the image itself stays unchanged.
// Cached bitmaps skip drawImagePart and enter drawImageCore with their own surface.
struct AdjustSettings {
    std::optional<ColorMatrix> colourMatrix;
    std::optional<ColorMatrix> grayMatrix;
    GpColorMatrixFlags matrixFlags = GpColorMatrixFlags::Default;
    // The low and high colour of the key, both inclusive, compared channel by channel.
    std::optional<std::pair<Argb, Argb>> colourKey;
    std::optional<float> gamma;
    std::optional<float> threshold;

    // grayMatrix is not counted because adjustPixels consults it only while colourMatrix is set.
    bool any() const { return colourMatrix || colourKey || gamma || threshold; }
};

// The state behind one attributes handle. The colour settings are separate for each adjust type,
// while the wrap mode holds for the whole object. It holds plain values, so copying a record gives
// an independent one.
struct ImageAttributesRecord {
    std::array<AdjustSettings, colorAdjustTypeCount> types;
    GpWrapMode wrap = GpWrapMode::Clamp;
    Argb clampColour = 0;
    bool clamp = false;
};

// A copy of an image's pixels, made once; width and height are those of the surface.
struct CachedBitmapRecord {
    CairoSurfacePtr surface;
    int32_t width = 0;
    int32_t height = 0;
};

HandleTable<GpImageAttributes, ImageAttributesRecord>& attributesTable()
{
    static ProcessState<HandleTable<GpImageAttributes, ImageAttributesRecord>> table;
    return table.get();
}

HandleTable<GpCachedBitmap, CachedBitmapRecord>& cachedTable()
{
    static ProcessState<HandleTable<GpCachedBitmap, CachedBitmapRecord>> table;
    return table.get();
}

struct CairoPatternDeleter {
    void operator()(cairo_pattern_t* pattern) const { cairo_pattern_destroy(pattern); }
};

bool finite(std::initializer_list<float> values)
{
    return std::all_of(values.begin(), values.end(), [](float v) { return std::isfinite(v); });
}

// The type indexes an array without a bounds check, so a number cast to the enum from outside its
// range has to be caught here.
bool validType(GpColorAdjustType type)
{
    int32_t v = static_cast<int32_t>(type);
    return v >= 0 && v < colorAdjustTypeCount;
}

// Gives the setters one test for two errors: null stands for a dead handle as well as for a bad
// type. The pointer leads into the stored record, so writing through it changes the object at
// once.
AdjustSettings* settingsOf(GpImageAttributes attributes, GpColorAdjustType type)
{
    ImageAttributesRecord* record = attributesTable().find(attributes);
    return record && validType(type) ? &record->types[static_cast<size_t>(type)] : nullptr;
}

// A NaN would pass through the sums and the clamp in adjustPixels and reach lround, which has no
// defined result for it.
bool finiteMatrix(const ColorMatrix& matrix)
{
    for (const auto& row : matrix.m)
        for (float v : row)
            if (!std::isfinite(v))
                return false;
    return true;
}

// Applies the adjustments to every pixel of a premultiplied ARGB32 surface.
void adjustPixels(cairo_surface_t* surface, const AdjustSettings& settings)
{
    // Flushed before the direct access to the pixels and marked dirty afterwards, so Cairo and the
    // memory agree. The surface must be an image surface, since others have no data pointer.
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    int32_t width = cairo_image_surface_get_width(surface);
    int32_t height = cairo_image_surface_get_height(surface);
    int32_t stride = cairo_image_surface_get_stride(surface);
    for (int32_t y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int32_t x = 0; x < width; ++x) {
            uint32_t p = row[x];
            uint32_t a8 = p >> 24;
            // Undoes the premultiplication, because the adjustments work on the plain colour:
            // 0x80400000 has red 64 over alpha 128, which is 0.5. Alpha 0 gives 0 instead of a
            // division by zero, and a colour byte above its alpha is held to 1.
            auto channel = [&](int shift) {
                uint32_t v = (p >> shift) & 0xFF;
                return a8 == 0 ? 0.0f : std::min(1.0f, static_cast<float>(v) / static_cast<float>(a8));
            };
            float c[4] = { channel(16), channel(8), channel(0), static_cast<float>(a8) / 255.0f };
            if (settings.colourKey) {
                // Compares in whole bytes, so a red of 0.5 is tested as 128. If low exceeds high
                // in a channel, nothing matches. The alpha bytes of the two key colours play no
                // part.
                auto inside = [&](int shift, float value) {
                    int32_t v = static_cast<int32_t>(std::lround(value * 255.0f));
                    int32_t lo = static_cast<int32_t>((settings.colourKey->first >> shift) & 0xFF);
                    int32_t hi = static_cast<int32_t>((settings.colourKey->second >> shift) & 0xFF);
                    return v >= lo && v <= hi;
                };
                // The three channels must all lie inside their ranges. The key clears alpha before
                // the matrix runs, so a matrix that adds to alpha can make a keyed pixel visible
                // again.
                if (inside(16, c[0]) && inside(8, c[1]) && inside(0, c[2]))
                    c[3] = 0;
            }
            if (settings.colourMatrix) {
                // Exact comparison works because equal bytes divided by the same alpha give equal
                // floats. A fully transparent pixel reads as three zeros and counts as gray.
                bool gray = c[0] == c[1] && c[1] == c[2];
                const ColorMatrix* matrix = &*settings.colourMatrix;
                if (gray && settings.matrixFlags == GpColorMatrixFlags::SkipGrays)
                    matrix = nullptr;
                else if (gray && settings.matrixFlags == GpColorMatrixFlags::AltGray && settings.grayMatrix)
                    matrix = &*settings.grayMatrix;
                if (matrix) {
                    // The inputs are copied first, so that an output channel already written does
                    // not feed the next one. The constant 1 makes the matrix's last row an offset:
                    // with an identity matrix and m[4][0] = 0.2, red 0.5 becomes 0.7.
                    float in[5] = { c[0], c[1], c[2], c[3], 1.0f };
                    for (int j = 0; j < 4; ++j) {
                        float sum = 0;
                        for (int i = 0; i < 5; ++i)
                            sum += in[i] * matrix->m[i][j];
                        c[j] = sum;
                    }
                }
            }
            // The matrix can leave 0..1, and both the gamma power and the packing into bytes need
            // that range.
            for (float& v : c)
                v = std::clamp(v, 0.0f, 1.0f);
            // The comparison is strict: a channel equal to the threshold goes to 0. Alpha is left
            // alone.
            if (settings.threshold)
                for (int i = 0; i < 3; ++i)
                    c[i] = c[i] > *settings.threshold ? 1.0f : 0.0f;
            // Gamma 2 turns 0.5 into 0.25. After a threshold the channels are 0 or 1, which a
            // positive gamma leaves as they are.
            if (settings.gamma)
                for (int i = 0; i < 3; ++i)
                    c[i] = std::pow(c[i], *settings.gamma);
            uint32_t a = static_cast<uint32_t>(std::lround(c[3] * 255.0f));
            // Premultiplies with the rounded alpha rather than the exact one, so a full channel
            // comes out equal to alpha and no colour byte exceeds it, as Cairo's format requires.
            auto pre = [&](float v) { return static_cast<uint32_t>(std::lround(v * static_cast<float>(a))); };
            row[x] = (a << 24) | (pre(c[0]) << 16) | (pre(c[1]) << 8) | pre(c[2]);
        }
    }
    cairo_surface_mark_dirty(surface);
}

// A private copy of the surface's cells (x, y, w, h).
CairoSurfacePtr copyCells(cairo_surface_t* source, int32_t x, int32_t y, int32_t w, int32_t h)
{
    // adjustPixels needs a real image surface with its own memory, which a sub-surface made by
    // cairo_surface_create_for_rectangle is not.
    CairoSurfacePtr copy(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h));
    if (cairo_surface_status(copy.get()) != CAIRO_STATUS_SUCCESS)
        return nullptr;
    cairo_t* cr = cairo_create(copy.get());
    // SOURCE replaces the pixels, alpha included, instead of blending them.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    // The negative offset brings cell (x, y) to (0, 0) of the copy.
    cairo_set_source_surface(cr, source, -x, -y);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(copy.get());
    return copy;
}

// A borrowed surface with its size, so that image records and cached bitmaps can share
// drawImageCore. The owner must outlive the call.
struct SourceImage {
    cairo_surface_t* surface = nullptr;
    int32_t width = 0;
    int32_t height = 0;
};

// Draws the source rectangle (image pixels) onto the parallelogram whose
// upper-left, upper-right and lower-left corners are `dest`.
GpStatus drawImageCore(GpGraphics graphics, const SourceImage& image, const PointF dest[3], double srcX,
    double srcY, double srcWidth, double srcHeight, const ImageAttributesRecord* attributes)
{
    DrawTarget target(graphics);
    if (target.status() != GpStatus::Ok)
        return target.status();
    // A target may be in order and yet have no Cairo context; the draw then succeeds without doing
    // anything.
    cairo_t* cr = target.cr();
    if (!cr)
        return GpStatus::Ok;

    // Source -> destination, as a Cairo matrix.
    cairo_matrix_t toDest;
    // The columns are the parallelogram's edges per source pixel, and the offset puts the source's
    // corner on dest[0]. With corners (10, 10), (30, 10), (10, 50) and a 10 by 10 source at 0, xx
    // is 2 and yy is 4, so source (5, 5) lands on (20, 30). The divisions rely on a source size
    // above zero.
    toDest.xx = (dest[1].x - dest[0].x) / srcWidth;
    toDest.yx = (dest[1].y - dest[0].y) / srcWidth;
    toDest.xy = (dest[2].x - dest[0].x) / srcHeight;
    toDest.yy = (dest[2].y - dest[0].y) / srcHeight;
    toDest.x0 = dest[0].x - toDest.xx * srcX - toDest.xy * srcY;
    toDest.y0 = dest[0].y - toDest.yx * srcX - toDest.yy * srcY;
    cairo_matrix_t toSource = toDest;
    if (cairo_matrix_invert(&toSource) != CAIRO_STATUS_SUCCESS)
        return GpStatus::Ok; // a flat parallelogram covers nothing

    // A tiled source may reach past the image, since the repeats fill it; a clamped one is cut to
    // the image below.
    const bool tiled = attributes && attributes->wrap != GpWrapMode::Clamp;
    double sx0 = srcX, sy0 = srcY, sx1 = srcX + srcWidth, sy1 = srcY + srcHeight;
    // Only the source rectangle shrinks here. The matrix was built from the uncut one, so the
    // visible part keeps its place and scale.
    if (!tiled) {
        sx0 = std::max(sx0, 0.0);
        sy0 = std::max(sy0, 0.0);
        sx1 = std::min(sx1, static_cast<double>(image.width));
        sy1 = std::min(sy1, static_cast<double>(image.height));
        if (sx1 <= sx0 || sy1 <= sy0)
            return GpStatus::Ok;
    }

    // Clamped, only the whole pixels the source touches are sampled, so the filter
    // pads with the source's own edge pixels; tiled, the whole image repeats.
    int32_t cellX = tiled ? 0 : static_cast<int32_t>(std::floor(sx0));
    int32_t cellY = tiled ? 0 : static_cast<int32_t>(std::floor(sy0));
    int32_t cellW = tiled ? image.width : static_cast<int32_t>(std::ceil(sx1)) - cellX;
    int32_t cellH = tiled ? image.height : static_cast<int32_t>(std::ceil(sy1)) - cellY;
    const AdjustSettings* adjust = nullptr;
    if (attributes) {
        const AdjustSettings& bitmap = attributes->types[static_cast<size_t>(GpColorAdjustType::Bitmap)];
        // The Bitmap settings replace the Default ones as a whole, they are not merged: with a
        // gamma under Bitmap and a matrix under Default, just the gamma applies.
        adjust = bitmap.any() ? &bitmap : &attributes->types[static_cast<size_t>(GpColorAdjustType::Default)];
        if (!adjust->any())
            adjust = nullptr;
    }
    CairoSurfacePtr source;
    // The copy is made solely when colours change, and covers just the sampled cells; otherwise a
    // view of the image's surface is enough.
    if (adjust) {
        source = copyCells(image.surface, cellX, cellY, cellW, cellH);
        if (!source)
            return GpStatus::OutOfMemory;
        adjustPixels(source.get(), *adjust);
    } else {
        source.reset(cairo_surface_create_for_rectangle(image.surface, cellX, cellY, cellW, cellH));
    }
    std::unique_ptr<cairo_pattern_t, CairoPatternDeleter> pattern(
        cairo_pattern_create_for_surface(source.get()));
    cairo_extend_t extend = CAIRO_EXTEND_PAD;
    if (tiled)
        extend = attributes->wrap == GpWrapMode::Tile ? CAIRO_EXTEND_REPEAT : CAIRO_EXTEND_REFLECT;
    cairo_pattern_set_extend(pattern.get(), extend);
    cairo_pattern_set_filter(pattern.get(), imageFilter(target.state()));
    cairo_matrix_t toCell;
    cairo_matrix_init_translate(&toCell, -cellX, -cellY);
    cairo_matrix_t patternMatrix;
    // Cairo wants the way from destination to pattern. toSource is applied first and toCell
    // second, so image position 7.5 with cellX 7 reads position 0.5 of the cut-out.
    cairo_matrix_multiply(&patternMatrix, &toSource, &toCell);
    cairo_pattern_set_matrix(pattern.get(), &patternMatrix);

    // The corners run round the rectangle in order; swapping two would make the outline cross
    // itself.
    double corners[4][2] = { { sx0, sy0 }, { sx1, sy0 }, { sx1, sy1 }, { sx0, sy1 } };
    for (auto& corner : corners) {
        // The clamp that follows keeps far corners within Cairo's range, which ends near 8.4
        // million. It moves just the outline: the pattern matrix is set already, so the picture
        // does not shift.
        cairo_matrix_transform_point(&toDest, &corner[0], &corner[1]);
        // Cairo keeps coordinates in 24.8 fixed point.
        corner[0] = std::clamp(corner[0], -4.0e6, 4.0e6);
        corner[1] = std::clamp(corner[1], -4.0e6, 4.0e6);
    }
    cairo_set_source(cr, pattern.get());
    cairo_move_to(cr, corners[0][0], corners[0][1]);
    for (int i = 1; i < 4; ++i)
        cairo_line_to(cr, corners[i][0], corners[i][1]);
    cairo_close_path(cr);
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // Asked before the fill, which clears the path.
    cairo_fill_extents(cr, &x0, &y0, &x1, &y1);
    // The extents come back in user space, while the area reported below is in device space.
    cairo_user_to_device(cr, &x0, &y0);
    cairo_user_to_device(cr, &x1, &y1);
    cairo_fill(cr);
    // The extents' corners after a rotation need not be the box's: widen to both.
    target.drawn(std::min(x0, x1) - 1, std::min(y0, y1) - 1, std::max(x0, x1) + 1, std::max(y0, y1) + 1);
    return GpStatus::Ok;
}

// The checks every image call shares, then the drawing. The source rectangle is in
// `unit`, which must measure pixels.
GpStatus drawImagePart(GpGraphics graphics, GpImage image, const PointF dest[3], float srcX, float srcY,
    float srcWidth, float srcHeight, GpUnit unit, GpImageAttributes attributes)
{
    // Dead handles and bad numbers are reported ahead of an unsupported unit, so a call with both
    // faults gets InvalidParameter.
    if (!graphicsTable().find(graphics))
        return GpStatus::InvalidParameter;
    const ImageRecord* record = imageTable().find(image);
    const ImageAttributesRecord* attributesRecord = nullptr;
    // An empty handle means no attributes and is fine; one that is set but no longer in the table
    // is an error.
    if (attributes != GpImageAttributes {}) {
        attributesRecord = attributesTable().find(attributes);
        if (!attributesRecord)
            return GpStatus::InvalidParameter;
    }
    if (!record || !record->surface
        || !finite({ dest[0].x, dest[0].y, dest[1].x, dest[1].y, dest[2].x, dest[2].y, srcX, srcY, srcWidth,
            srcHeight })
        || srcWidth <= 0 || srcHeight <= 0)
        return GpStatus::InvalidParameter;
    if (unit != GpUnit::Pixel && unit != GpUnit::World)
        return GpStatus::NotImplemented;
    // Borrows the surface from the record, which must stay in the table until the draw returns.
    SourceImage source { record->surface.get(), record->width, record->height };
    return drawImageCore(graphics, source, dest, srcX, srcY, srcWidth, srcHeight, attributesRecord);
}

GpStatus drawImageInRect(GpGraphics graphics, GpImage image, float x, float y, float width, float height,
    float srcX, float srcY, float srcWidth, float srcHeight, GpUnit unit, GpImageAttributes attributes)
{
    // Needed although drawImagePart tests its points: with width 0 and a NaN height, the points
    // built below would not show the NaN.
    if (!finite({ x, y, width, height }))
        return GpStatus::InvalidParameter;
    if (width == 0 || height == 0) {
        // Nothing to cover, but the arguments are still checked.
        PointF none[3] = { { x, y }, { x, y }, { x, y } };
        GpStatus status
            = drawImagePart(graphics, image, none, srcX, srcY, srcWidth, srcHeight, unit, attributes);
        return status;
    }
    // The fourth corner follows from these three. A negative width puts the second point left of
    // the first, which mirrors the picture. A sum that overflows to infinity is caught by
    // drawImagePart.
    PointF dest[3] = { { x, y }, { x + width, y }, { x, y + height } };
    return drawImagePart(graphics, image, dest, srcX, srcY, srcWidth, srcHeight, unit, attributes);
}

// On failure the outputs keep their old values, so callers must test the result first.
bool imageSize(GpImage image, float& width, float& height)
{
    const ImageRecord* record = imageTable().find(image);
    if (!record)
        return false;
    width = static_cast<float>(record->width);
    height = static_cast<float>(record->height);
    return true;
}

// Four points are answered with NotImplemented before the pointer is looked at; a null pointer
// matters just for a count of 3. After Ok, points[0] to points[2] may be read.
GpStatus pointsCount(const void* points, int32_t count)
{
    if (count == 4)
        return GpStatus::NotImplemented;
    if (count != 3 || !points)
        return GpStatus::InvalidParameter;
    return GpStatus::Ok;
}

} // namespace

// ---- Image attributes

GpStatus gdipCreateImageAttributes(GpImageAttributes& out)
{
    out = attributesTable().add(ImageAttributesRecord {});
    return GpStatus::Ok;
}

GpStatus gdipCloneImageAttributes(GpImageAttributes attributes, GpImageAttributes& out)
{
    out = GpImageAttributes {};
    const ImageAttributesRecord* record = attributesTable().find(attributes);
    if (!record)
        return GpStatus::InvalidParameter;
    // The clone has its own settings and wrap mode, so later changes to either object do not reach
    // the other.
    out = attributesTable().add(*record);
    return GpStatus::Ok;
}

GpStatus gdipDisposeImageAttributes(GpImageAttributes attributes)
{
    return attributesTable().remove(attributes) ? GpStatus::Ok : GpStatus::InvalidParameter;
}

// Clears the settings of one adjust type; those of the other types and the wrap mode stay.
GpStatus gdipResetImageAttributes(GpImageAttributes attributes, GpColorAdjustType type)
{
    AdjustSettings* settings = settingsOf(attributes, type);
    if (!settings)
        return GpStatus::InvalidParameter;
    *settings = AdjustSettings {};
    return GpStatus::Ok;
}

GpStatus gdipSetImageAttributesColorMatrix(GpImageAttributes attributes, GpColorAdjustType type, bool enable,
    const ColorMatrix* colour, const ColorMatrix* gray, GpColorMatrixFlags flags)
{
    AdjustSettings* settings = settingsOf(attributes, type);
    int32_t flagValue = static_cast<int32_t>(flags);
    if (!settings || flagValue < 0 || flagValue > 2)
        return GpStatus::InvalidParameter;
    // Switching off ignores both matrix pointers, which may be null, but the handle, type and
    // flags have been checked. matrixFlags can stay, as it is read only beside a colour matrix.
    if (!enable) {
        settings->colourMatrix.reset();
        settings->grayMatrix.reset();
        return GpStatus::Ok;
    }
    // The checks finish before anything is stored, so a refused call leaves the earlier matrix in
    // force.
    if (!colour || !finiteMatrix(*colour)
        || (flags == GpColorMatrixFlags::AltGray && (!gray || !finiteMatrix(*gray))))
        return GpStatus::InvalidParameter;
    settings->colourMatrix = *colour;
    // Drops a gray matrix left by an earlier AltGray call, so one is held only while the flags ask
    // for it.
    settings->grayMatrix.reset();
    if (flags == GpColorMatrixFlags::AltGray)
        settings->grayMatrix = *gray;
    settings->matrixFlags = flags;
    return GpStatus::Ok;
}

GpStatus gdipSetImageAttributesColorKeys(
    GpImageAttributes attributes, GpColorAdjustType type, bool enable, Argb low, Argb high)
{
    AdjustSettings* settings = settingsOf(attributes, type);
    if (!settings)
        return GpStatus::InvalidParameter;
    // With low 0xFF000000 and high 0xFF101010, colours whose three channels lie in 0..16 turn
    // transparent. The order of low and high is not checked.
    if (enable)
        settings->colourKey = std::make_pair(low, high);
    else
        settings->colourKey.reset();
    return GpStatus::Ok;
}

GpStatus gdipSetImageAttributesGamma(
    GpImageAttributes attributes, GpColorAdjustType type, bool enable, float gamma)
{
    AdjustSettings* settings = settingsOf(attributes, type);
    // Zero would turn all channels white and a negative exponent would send black to infinity, so
    // gamma must be positive. When switching off, the number is not looked at.
    if (!settings || (enable && (!std::isfinite(gamma) || gamma <= 0)))
        return GpStatus::InvalidParameter;
    if (enable)
        settings->gamma = gamma;
    else
        settings->gamma.reset();
    return GpStatus::Ok;
}

GpStatus gdipSetImageAttributesThreshold(
    GpImageAttributes attributes, GpColorAdjustType type, bool enable, float threshold)
{
    AdjustSettings* settings = settingsOf(attributes, type);
    // The range is not limited: channels lie in 0..1, so a threshold of 1 or more makes them all 0
    // and a negative one makes them all 1.
    if (!settings || (enable && !std::isfinite(threshold)))
        return GpStatus::InvalidParameter;
    if (enable)
        settings->threshold = threshold;
    else
        settings->threshold.reset();
    return GpStatus::Ok;
}

GpStatus gdipSetImageAttributesWrapMode(
    GpImageAttributes attributes, GpWrapMode wrap, Argb colour, bool clamp)
{
    ImageAttributesRecord* record = attributesTable().find(attributes);
    int32_t v = static_cast<int32_t>(wrap);
    // Tests the raw number, since drawImageCore treats whatever is neither Clamp nor Tile as a
    // reflecting mode.
    if (!record || v < 0 || v > 4)
        return GpStatus::InvalidParameter;
    record->wrap = wrap;
    record->clampColour = colour;
    record->clamp = clamp;
    return GpStatus::Ok;
}

// ---- Cached bitmaps

GpStatus gdipCreateCachedBitmap(GpImage image, GpGraphics graphics, GpCachedBitmap& out)
{
    out = GpCachedBitmap {};
    const ImageRecord* record = imageTable().find(image);
    // The graphics has to be alive, but nothing is taken from it: the copy has the same ARGB32
    // form for any target.
    if (!record || !record->surface || !graphicsTable().find(graphics))
        return GpStatus::InvalidParameter;
    CachedBitmapRecord cached;
    // The pixels are copied, so the cached bitmap stays valid after the image is disposed or
    // redrawn.
    cached.surface = copyCells(record->surface.get(), 0, 0, record->width, record->height);
    if (!cached.surface)
        return GpStatus::OutOfMemory;
    cached.width = record->width;
    cached.height = record->height;
    out = cachedTable().add(std::move(cached));
    return GpStatus::Ok;
}

GpStatus gdipDeleteCachedBitmap(GpCachedBitmap cached)
{
    return cachedTable().remove(cached) ? GpStatus::Ok : GpStatus::InvalidParameter;
}

GpStatus gdipDrawCachedBitmap(GpGraphics graphics, GpCachedBitmap cached, int32_t x, int32_t y)
{
    const CachedBitmapRecord* record = cachedTable().find(cached);
    if (!graphicsTable().find(graphics) || !record)
        return GpStatus::InvalidParameter;
    // An empty bitmap would make drawImageCore divide by zero.
    if (record->width == 0 || record->height == 0)
        return GpStatus::Ok;
    float fx = static_cast<float>(x), fy = static_cast<float>(y);
    float w = static_cast<float>(record->width), h = static_cast<float>(record->height);
    // The destination has the bitmap's own size, so one bitmap pixel covers one unit of the
    // target.
    PointF dest[3] = { { fx, fy }, { fx + w, fy }, { fx, fy + h } };
    SourceImage source { record->surface.get(), record->width, record->height };
    return drawImageCore(graphics, source, dest, 0, 0, w, h, nullptr);
}

// ---- Drawing

GpStatus gdipDrawImage(GpGraphics graphics, GpImage image, float x, float y)
{
    float width = 0, height = 0;
    if (!imageSize(image, width, height))
        return GpStatus::InvalidParameter;
    // The picture's size serves as destination and source alike, so the scale is 1.
    return drawImageInRect(graphics, image, x, y, width, height, 0, 0, width, height, GpUnit::Pixel, {});
}

// Floats hold whole numbers exactly up to 16777216; coordinates beyond that may be rounded.
GpStatus gdipDrawImageI(GpGraphics graphics, GpImage image, int32_t x, int32_t y)
{
    return gdipDrawImage(graphics, image, static_cast<float>(x), static_cast<float>(y));
}

GpStatus gdipDrawImageRectI(
    GpGraphics graphics, GpImage image, int32_t x, int32_t y, int32_t width, int32_t height)
{
    float imageWidth = 0, imageHeight = 0;
    if (!imageSize(image, imageWidth, imageHeight))
        return GpStatus::InvalidParameter;
    return drawImageInRect(graphics, image, static_cast<float>(x), static_cast<float>(y),
        static_cast<float>(width), static_cast<float>(height), 0, 0, imageWidth, imageHeight, GpUnit::Pixel,
        {});
}

// The image is looked up here just for its size; the points and their count are judged by
// gdipDrawImagePointsRect.
GpStatus gdipDrawImagePoints(GpGraphics graphics, GpImage image, const PointF* points, int32_t count)
{
    float width = 0, height = 0;
    if (!imageSize(image, width, height))
        return GpStatus::InvalidParameter;
    return gdipDrawImagePointsRect(graphics, image, points, count, 0, 0, width, height, GpUnit::Pixel, {});
}

GpStatus gdipDrawImagePointsI(GpGraphics graphics, GpImage image, const PointI* points, int32_t count)
{
    // The check comes before the conversion because the loop reads three points.
    GpStatus status = pointsCount(points, count);
    if (status != GpStatus::Ok)
        return status;
    PointF converted[3];
    for (int i = 0; i < 3; ++i)
        converted[i] = PointF { static_cast<float>(points[i].x), static_cast<float>(points[i].y) };
    return gdipDrawImagePoints(graphics, image, converted, 3);
}

GpStatus gdipDrawImagePointRect(GpGraphics graphics, GpImage image, float x, float y, float srcX, float srcY,
    float srcWidth, float srcHeight, GpUnit srcUnit)
{
    // The source size doubles as the destination size, so the part is drawn unscaled. Where the
    // source reaches past the image, that share of the destination stays untouched.
    return drawImageInRect(
        graphics, image, x, y, srcWidth, srcHeight, srcX, srcY, srcWidth, srcHeight, srcUnit, {});
}

GpStatus gdipDrawImagePointRectI(GpGraphics graphics, GpImage image, int32_t x, int32_t y, int32_t srcX,
    int32_t srcY, int32_t srcWidth, int32_t srcHeight, GpUnit srcUnit)
{
    return gdipDrawImagePointRect(graphics, image, static_cast<float>(x), static_cast<float>(y),
        static_cast<float>(srcX), static_cast<float>(srcY), static_cast<float>(srcWidth),
        static_cast<float>(srcHeight), srcUnit);
}

GpStatus gdipDrawImageRectRect(GpGraphics graphics, GpImage image, float dstX, float dstY, float dstWidth,
    float dstHeight, float srcX, float srcY, float srcWidth, float srcHeight, GpUnit srcUnit,
    GpImageAttributes attributes)
{
    return drawImageInRect(graphics, image, dstX, dstY, dstWidth, dstHeight, srcX, srcY, srcWidth, srcHeight,
        srcUnit, attributes);
}

GpStatus gdipDrawImageRectRectI(GpGraphics graphics, GpImage image, int32_t dstX, int32_t dstY,
    int32_t dstWidth, int32_t dstHeight, int32_t srcX, int32_t srcY, int32_t srcWidth, int32_t srcHeight,
    GpUnit srcUnit, GpImageAttributes attributes)
{
    auto f = [](int32_t v) { return static_cast<float>(v); };
    return gdipDrawImageRectRect(graphics, image, f(dstX), f(dstY), f(dstWidth), f(dstHeight), f(srcX),
        f(srcY), f(srcWidth), f(srcHeight), srcUnit, attributes);
}

// The points are upper-left, upper-right and lower-left, and go straight to drawImagePart, which
// tests them for finite values.
GpStatus gdipDrawImagePointsRect(GpGraphics graphics, GpImage image, const PointF* points, int32_t count,
    float srcX, float srcY, float srcWidth, float srcHeight, GpUnit srcUnit, GpImageAttributes attributes)
{
    GpStatus status = pointsCount(points, count);
    if (status != GpStatus::Ok)
        return status;
    return drawImagePart(graphics, image, points, srcX, srcY, srcWidth, srcHeight, srcUnit, attributes);
}

GpStatus gdipDrawImagePointsRectI(GpGraphics graphics, GpImage image, const PointI* points, int32_t count,
    int32_t srcX, int32_t srcY, int32_t srcWidth, int32_t srcHeight, GpUnit srcUnit,
    GpImageAttributes attributes)
{
    // Tested before points is read. The call at the end passes a count of 3, which is the one
    // count that gets this far.
    GpStatus status = pointsCount(points, count);
    if (status != GpStatus::Ok)
        return status;
    PointF converted[3];
    for (int i = 0; i < 3; ++i)
        converted[i] = PointF { static_cast<float>(points[i].x), static_cast<float>(points[i].y) };
    return gdipDrawImagePointsRect(graphics, image, converted, 3, static_cast<float>(srcX),
        static_cast<float>(srcY), static_cast<float>(srcWidth), static_cast<float>(srcHeight), srcUnit,
        attributes);
}

// ---- Metafile enumeration

GpStatus gdipEnumerateMetafileDestPoint(
    GpGraphics, GpMetafile, const PointF&, EnumerateMetafileProc, void*, GpImageAttributes)
{
    // The enumeration calls from here on answer without reading their arguments, so the callback
    // is not run and a dead handle gets the same status as a live one.
    return GpStatus::NotImplemented;
}

GpStatus gdipEnumerateMetafileDestPointI(
    GpGraphics, GpMetafile, const PointI&, EnumerateMetafileProc, void*, GpImageAttributes)
{
    return GpStatus::NotImplemented;
}

GpStatus gdipEnumerateMetafileDestPoints(
    GpGraphics, GpMetafile, const PointF*, int32_t, EnumerateMetafileProc, void*, GpImageAttributes)
{
    return GpStatus::NotImplemented;
}

GpStatus gdipEnumerateMetafileDestPointsI(
    GpGraphics, GpMetafile, const PointI*, int32_t, EnumerateMetafileProc, void*, GpImageAttributes)
{
    return GpStatus::NotImplemented;
}

GpStatus gdipEnumerateMetafileDestRect(
    GpGraphics, GpMetafile, const RectF&, EnumerateMetafileProc, void*, GpImageAttributes)
{
    return GpStatus::NotImplemented;
}

GpStatus gdipEnumerateMetafileDestRectI(
    GpGraphics, GpMetafile, const RectI&, EnumerateMetafileProc, void*, GpImageAttributes)
{
    return GpStatus::NotImplemented;
}

GpStatus gdipEnumerateMetafileSrcRectDestPoint(GpGraphics, GpMetafile, const PointF&, const RectF&, GpUnit,
    EnumerateMetafileProc, void*, GpImageAttributes)
{
    return GpStatus::NotImplemented;
}

GpStatus gdipEnumerateMetafileSrcRectDestPointI(GpGraphics, GpMetafile, const PointI&, const RectI&, GpUnit,
    EnumerateMetafileProc, void*, GpImageAttributes)
{
    return GpStatus::NotImplemented;
}

GpStatus gdipEnumerateMetafileSrcRectDestPoints(GpGraphics, GpMetafile, const PointF*, int32_t, const RectF&,
    GpUnit, EnumerateMetafileProc, void*, GpImageAttributes)
{
    return GpStatus::NotImplemented;
}

GpStatus gdipEnumerateMetafileSrcRectDestPointsI(GpGraphics, GpMetafile, const PointI*, int32_t, const RectI&,
    GpUnit, EnumerateMetafileProc, void*, GpImageAttributes)
{
    return GpStatus::NotImplemented;
}

GpStatus gdipEnumerateMetafileSrcRectDestRect(GpGraphics, GpMetafile, const RectF&, const RectF&, GpUnit,
    EnumerateMetafileProc, void*, GpImageAttributes)
{
    return GpStatus::NotImplemented;
}

GpStatus gdipEnumerateMetafileSrcRectDestRectI(GpGraphics, GpMetafile, const RectI&, const RectI&, GpUnit,
    EnumerateMetafileProc, void*, GpImageAttributes)
{
    return GpStatus::NotImplemented;
}

} // namespace plat
