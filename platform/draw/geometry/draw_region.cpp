// Regions of the flat drawing API: a table of immutable combine trees, their bytes,
// and the region functions of draw_geometry.h. Areas are worked out on demand by
// draw_region_area.cpp.
#include "platform/core/process_state.h"
#include "platform/draw/geometry/draw_geometry.h"
#include "platform/draw/geometry/draw_geometry_internal.h"
#include "platform/draw/geometry/draw_region_area.h"
#include "platform/draw/geometry/draw_region_node.h"
#include "platform/draw/graphics/draw_registry.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace plat {

using namespace draw;

namespace {

// A tree deeper than this is replaced by its area, so evaluation never recurses far.
constexpr int32_t maxTreeDepth = 48;
// First word of the body written by regionBytes; gdipCreateRegionRgnData refuses data that starts
// its body with anything else.
constexpr uint32_t regionMagic = 0xDBC01002;
// Leaf tags share one word with the combine modes, which are written as their plain numbers.
// readNode takes 1 to 5 as a combine, so a new tag must stay out of that range.
constexpr uint32_t nodeRect = 0x10000000;
constexpr uint32_t nodePath = 0x10000001;
constexpr uint32_t nodeEmpty = 0x10000002;
constexpr uint32_t nodeInfinite = 0x10000003;
constexpr uint32_t nodeArea = 0x10000004;
// Bounds the recursion in readNode. It is larger than maxTreeDepth, so a deeper tree can still be
// read and is then collapsed to its area.
constexpr int32_t maxParseDepth = 256;

// The tree is never null: newRegion and setRegionTree replace null with the infinite region, and
// the other writers store non-null results. A null from regionTreeOf therefore means an unknown
// handle.
struct RegionRecord {
    RegionTree tree;
};

HandleTable<GpRegion, RegionRecord>& regionTable()
{
    static ProcessState<HandleTable<GpRegion, RegionRecord>> table;
    return table.get();
}

const cairo_matrix_t& identityMatrix()
{
    static const cairo_matrix_t m { 1, 0, 0, 1, 0, 0 };
    return m;
}

// Nodes are const once made, so trees can share subtrees and regions can share trees; an edit
// builds new nodes and swaps the record's pointer.
RegionTree makeNode(RegionNode node) { return std::make_shared<const RegionNode>(std::move(node)); }

bool finiteAll(std::initializer_list<double> values)
{
    return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

bool validMode(GpCombineMode mode)
{
    int32_t v = static_cast<int32_t>(mode);
    return v >= 0 && v <= 5;
}

// Graphics objects are only checked for life by the queries.
bool liveGraphics(GpGraphics graphics) { return graphicsTable().find(graphics) != nullptr; }

// Works the tree out at identity scale, in the region's own units.
Area areaOf(const RegionTree& tree) { return areaOfRegion(tree, identityMatrix(), 0); }

// ---- Bytes: little-endian 32-bit words (and doubles for collapsed areas).

void put32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
// Copies the bit pattern, not the numeric value, so the float comes back exactly.
void putFloat(std::vector<uint8_t>& out, float f)
{
    uint32_t v;
    std::memcpy(&v, &f, 4);
    put32(out, v);
}
void putDouble(std::vector<uint8_t>& out, double d)
{
    uint64_t v;
    std::memcpy(&v, &d, 8);
    // The low word goes first, which makes the eight bytes little-endian as a whole; getDouble
    // reads them in the same order.
    put32(out, static_cast<uint32_t>(v));
    put32(out, static_cast<uint32_t>(v >> 32));
}

// Counts combines as well as leaves: a union of two rectangles is 3 nodes.
int32_t countNodes(const RegionNode& node)
{
    if (node.kind == RegionNode::Kind::Combine)
        return 1 + countNodes(*node.left) + countNodes(*node.right);
    return 1;
}

void writeNode(std::vector<uint8_t>& out, const RegionNode& node)
{
    switch (node.kind) {
    case RegionNode::Kind::Combine:
        // The mode number doubles as the node's tag, followed by the left and then the right
        // subtree. No lengths are stored, so the reader has to walk the tree in this same order.
        put32(out, static_cast<uint32_t>(node.mode));
        writeNode(out, *node.left);
        writeNode(out, *node.right);
        return;
    case RegionNode::Kind::Rect:
        put32(out, nodeRect);
        for (float f : { node.rect.x, node.rect.y, node.rect.width, node.rect.height })
            putFloat(out, f);
        return;
    case RegionNode::Kind::Path: {
        put32(out, nodePath);
        // Layout: count, fill mode, all the points, then one type byte per point. The types rely
        // on being as many as the points, because no second count is written.
        size_t count = node.path.points.size();
        put32(out, static_cast<uint32_t>(count));
        put32(out, static_cast<uint32_t>(node.path.fillMode));
        for (const PointF& p : node.path.points) {
            putFloat(out, p.x);
            putFloat(out, p.y);
        }
        out.insert(out.end(), node.path.types.begin(), node.path.types.end());
        // Pads to a whole word, measured from the start of the body: 5 type bytes after aligned
        // words get 3 zero bytes. Reader::align4 skips the same padding.
        while (out.size() % 4 != 0)
            out.push_back(0);
        return;
    }
    case RegionNode::Kind::Rects:
        // For each band come its two edges, the number of x values and the values themselves, all
        // as doubles apart from the count.
        put32(out, nodeArea);
        put32(out, static_cast<uint32_t>(node.area.size()));
        for (const AreaBand& band : node.area) {
            putDouble(out, band.y0);
            putDouble(out, band.y1);
            put32(out, static_cast<uint32_t>(band.xs.size()));
            for (double x : band.xs)
                putDouble(out, x);
        }
        return;
    case RegionNode::Kind::Empty:
        put32(out, nodeEmpty);
        return;
    case RegionNode::Kind::Infinite:
        put32(out, nodeInfinite);
        return;
    }
}

// The common CRC-32, worked out bit by bit with the reflected polynomial, starting from all ones
// and inverted at the end.
uint32_t crc32(const uint8_t* data, size_t size)
{
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        // The subtraction gives an all-ones mask when the low bit is set and zero when it is not,
        // so the polynomial is applied without a branch.
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Layout: body size, checksum of the body, then the body: magic, node count and tree. An empty
// region has a 12-byte body and takes 20 bytes in all.
std::vector<uint8_t> regionBytes(const RegionTree& tree)
{
    // The body is built in a vector of its own because its size and checksum come before it, and
    // so that the padding in writeNode counts from the body's start.
    std::vector<uint8_t> body;
    put32(body, regionMagic);
    put32(body, static_cast<uint32_t>(countNodes(*tree)));
    writeNode(body, *tree);
    std::vector<uint8_t> out;
    put32(out, static_cast<uint32_t>(body.size()));
    put32(out, crc32(body.data(), body.size()));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

// Reads the words back in order and reports failure instead of passing the end. m_at never exceeds
// m_size, so the subtraction that gives the bytes left cannot wrap. The bytes are not copied and
// must outlive the reader.
class Reader {
public:
    Reader(const uint8_t* data, size_t size)
        : m_data(data)
        , m_size(size)
    {
    }
    bool get32(uint32_t& v)
    {
        if (m_size - m_at < 4)
            return false;
        v = 0;
        // Assembled byte by byte, so the result depends neither on the machine's byte order nor on
        // the alignment of the data.
        for (int i = 0; i < 4; ++i)
            v |= static_cast<uint32_t>(m_data[m_at + static_cast<size_t>(i)]) << (8 * i);
        m_at += 4;
        return true;
    }
    bool getFloat(float& f)
    {
        uint32_t v;
        if (!get32(v))
            return false;
        std::memcpy(&f, &v, 4);
        // Infinities and NaN count as read failures, so the nodes built from these values hold
        // finite numbers.
        return std::isfinite(f);
    }
    bool getDouble(double& d)
    {
        uint32_t lo, hi;
        if (!get32(lo) || !get32(hi))
            return false;
        uint64_t v = (static_cast<uint64_t>(hi) << 32) | lo;
        std::memcpy(&d, &v, 8);
        return std::isfinite(d);
    }
    bool getBytes(std::vector<uint8_t>& out, size_t count)
    {
        if (m_size - m_at < count)
            return false;
        out.assign(m_data + m_at, m_data + m_at + count);
        m_at += count;
        return true;
    }
    // Clamped to the end of the data, in case the last word is cut short.
    void align4() { m_at = std::min(m_size, (m_at + 3) & ~size_t(3)); }
    size_t left() const { return m_size - m_at; }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_at = 0;
};

// Reads one node and, for a combine, both subtrees. A failure at any level gives null, and the
// callers above pass it up, so a partly read tree is never returned.
RegionTree readNode(Reader& in, int32_t depth)
{
    uint32_t type;
    if (depth > maxParseDepth || !in.get32(type))
        return nullptr;
    RegionNode node;
    // Mode 0 is not accepted, since combineRegions answers Replace with the new region and makes
    // no node for it.
    if (type >= 1 && type <= 5) {
        node.kind = RegionNode::Kind::Combine;
        node.mode = static_cast<GpCombineMode>(type);
        node.left = readNode(in, depth + 1);
        if (!node.left)
            return nullptr;
        node.right = readNode(in, depth + 1);
        if (!node.right)
            return nullptr;
        // The depth is worked out from the children and not read from the data;
        // gdipCreateRegionRgnData relies on it to decide whether to collapse the tree.
        node.depth = 1 + std::max(node.left->depth, node.right->depth);
        return makeNode(std::move(node));
    }
    switch (type) {
    case nodeRect:
        node.kind = RegionNode::Kind::Rect;
        if (!in.getFloat(node.rect.x) || !in.getFloat(node.rect.y) || !in.getFloat(node.rect.width)
            || !in.getFloat(node.rect.height))
            return nullptr;
        return makeNode(std::move(node));
    case nodePath: {
        node.kind = RegionNode::Kind::Path;
        uint32_t count, fill;
        // A point takes 8 bytes and its type 1, so a count above a ninth of the bytes left cannot
        // be real. With 90 bytes left, 10 points pass and 11 are refused before memory is reserved
        // for them.
        if (!in.get32(count) || !in.get32(fill) || fill > 1 || count > in.left() / 9)
            return nullptr;
        node.path.fillMode = static_cast<GpFillMode>(fill);
        node.path.points.resize(count);
        for (PointF& p : node.path.points)
            if (!in.getFloat(p.x) || !in.getFloat(p.y))
                return nullptr;
        if (!in.getBytes(node.path.types, count))
            return nullptr;
        in.align4();
        return makeNode(std::move(node));
    }
    case nodeArea: {
        node.kind = RegionNode::Kind::Rects;
        uint32_t bands;
        // A band takes at least 20 bytes: two doubles and a count.
        if (!in.get32(bands) || bands > in.left() / 20)
            return nullptr;
        double previousBottom = -INFINITY;
        for (uint32_t i = 0; i < bands; ++i) {
            AreaBand band;
            uint32_t n;
            // The x values come in pairs of left and right edges, so their number must be even and
            // not zero. A band may touch the one above it but not overlap it.
            if (!in.getDouble(band.y0) || !in.getDouble(band.y1) || !in.get32(n) || n == 0 || n % 2 != 0
                || n > in.left() / 8 || !(band.y1 > band.y0) || band.y0 < previousBottom)
                return nullptr;
            band.xs.resize(n);
            for (double& x : band.xs)
                if (!in.getDouble(x))
                    return nullptr;
            // Bands must keep their rules (sorted, disjoint, intervals increasing), so
            // every later operation can trust them without re-sorting.
            for (size_t k = 0; k + 1 < band.xs.size(); ++k)
                if (!(band.xs[k] < band.xs[k + 1]))
                    return nullptr;
            previousBottom = band.y1;
            node.area.push_back(std::move(band));
        }
        return makeNode(std::move(node));
    }
    case nodeEmpty:
        node.kind = RegionNode::Kind::Empty;
        return makeNode(std::move(node));
    case nodeInfinite:
        node.kind = RegionNode::Kind::Infinite;
        return makeNode(std::move(node));
    default:
        return nullptr;
    }
}

// The current tree is the left operand and the new one the right, which matters for Exclude and
// Complement. An unknown handle or mode leaves the region unchanged.
GpStatus combineWith(GpRegion region, const RegionTree& other, GpCombineMode mode)
{
    RegionRecord* record = regionTable().find(region);
    if (!record || !validMode(mode))
        return GpStatus::InvalidParameter;
    record->tree = combineRegions(record->tree, other, mode);
    return GpStatus::Ok;
}

// Bands are sorted from top to bottom, so the first and last give the vertical extent; x has to be
// searched across all bands. An empty area gives a zero rectangle.
RectF boundsOfArea(const Area& area)
{
    if (area.empty())
        return {};
    double x0 = INFINITY, x1 = -INFINITY;
    for (const AreaBand& band : area) {
        x0 = std::min(x0, band.xs.front());
        x1 = std::max(x1, band.xs.back());
    }
    return { static_cast<float>(x0), static_cast<float>(area.front().y0), static_cast<float>(x1 - x0),
        static_cast<float>(area.back().y1 - area.front().y0) };
}

bool areaHolds(const Area& area, double x, double y)
{
    for (const AreaBand& band : area)
        if (y >= band.y0 && y < band.y1) {
            // Counts the edges at or left of x; an odd count means inside. For edges 10 and 20, x
            // = 10 counts 1 and is inside, while x = 20 counts 2 and is outside. Top and bottom
            // work the same way, so adjoining bands never both hold a point.
            size_t index
                = static_cast<size_t>(std::upper_bound(band.xs.begin(), band.xs.end(), x) - band.xs.begin());
            return index % 2 == 1;
        }
    // Reached when y falls in no band, above, below or in a gap.
    return false;
}

// On entry count is the room in rects and on return the number written. If there is less room than
// rectangles, the first ones are given and the call still succeeds. Null is accepted with a count
// of 0.
template <typename Rect> GpStatus regionScans(GpRegion region, Rect* rects, int32_t& count, GpMatrix matrix)
{
    const RegionRecord* record = regionTable().find(region);
    cairo_matrix_t m;
    if (!record || (!rects && count > 0) || count < 0 || !matrixOf(matrix, m, true))
        return GpStatus::InvalidParameter;
    Area area = snapArea(areaOfRegion(record->tree, m, 0), 0);
    int32_t written = 0;
    for (const AreaBand& band : area)
        for (size_t i = 0; i + 1 < band.xs.size() && written < count; i += 2) {
            using V = decltype(Rect::x);
            // The element type follows the rectangle's own x member, so one body serves the float
            // and integer forms.
            rects[written++] = Rect { static_cast<V>(band.xs[i]), static_cast<V>(band.y0),
                static_cast<V>(band.xs[i + 1] - band.xs[i]), static_cast<V>(band.y1 - band.y0) };
        }
    count = written;
    return GpStatus::Ok;
}

} // namespace

namespace draw {

// One shared node serves all infinite regions, which is possible because nodes are never changed.
RegionTree regionInfinite()
{
    static const RegionTree infinite = [] {
        RegionNode node;
        node.kind = RegionNode::Kind::Infinite;
        return makeNode(std::move(node));
    }();
    return infinite;
}

RegionTree regionEmpty()
{
    // Relies on a default RegionNode being of the Empty kind.
    static const RegionTree empty = makeNode(RegionNode {});
    return empty;
}

RegionTree regionFromRect(const RectF& rect)
{
    RegionNode node;
    node.kind = RegionNode::Kind::Rect;
    // A rectangle of negative size covers the same area as its normalised form.
    node.rect = rect;
    // Moves the origin to the other edge: x 30 with width -20 becomes x 10 with width 20.
    if (node.rect.width < 0) {
        node.rect.x += node.rect.width;
        node.rect.width = -node.rect.width;
    }
    if (node.rect.height < 0) {
        node.rect.y += node.rect.height;
        node.rect.height = -node.rect.height;
    }
    return makeNode(std::move(node));
}

// Takes a copy of the path data, so later edits to the path, or its deletion, do not reach the
// region.
RegionTree regionFromPath(const PathData& path)
{
    RegionNode node;
    node.kind = RegionNode::Kind::Path;
    node.path = path;
    return makeNode(std::move(node));
}

// Looks only at the node kind. A null tree counts as infinite, so a caller with a handle has to
// rule out an unknown one first; gdipIsInfiniteRegion compares areas instead.
bool regionIsInfinite(const RegionTree& region)
{
    return !region || region->kind == RegionNode::Kind::Infinite;
}

// Joins two trees under a new node without working out any area, unless a shortcut applies or the
// tree gets too deep. Null on either side stands for the infinite region.
RegionTree combineRegions(const RegionTree& region, const RegionTree& other, GpCombineMode mode)
{
    RegionTree a = region ? region : regionInfinite();
    RegionTree b = other ? other : regionInfinite();
    using Kind = RegionNode::Kind;
    if (mode == GpCombineMode::Replace)
        return b;
    // Infinite leaves the other side unchanged and Empty wins, so both cases return an existing
    // tree and add no depth. For Union the two roles swap.
    if (mode == GpCombineMode::Intersect) {
        if (a->kind == Kind::Infinite || b->kind == Kind::Empty)
            return b;
        if (b->kind == Kind::Infinite || a->kind == Kind::Empty)
            return a;
    }
    if (mode == GpCombineMode::Union) {
        if (a->kind == Kind::Infinite || b->kind == Kind::Empty)
            return a;
        if (b->kind == Kind::Infinite || a->kind == Kind::Empty)
            return b;
    }
    // Exclude takes the right side away from the left and Complement the left from the right, so
    // each is empty when the side it starts from is.
    if ((mode == GpCombineMode::Exclude && a->kind == Kind::Empty)
        || (mode == GpCombineMode::Complement && b->kind == Kind::Empty))
        return regionEmpty();
    RegionNode node;
    node.kind = Kind::Combine;
    node.mode = mode;
    node.left = a;
    node.right = b;
    node.depth = 1 + std::max(a->depth, b->depth);
    RegionTree tree = makeNode(std::move(node));
    // With a limit of 48, a combine that would reach depth 49 is replaced by a single leaf, and
    // later combines count from that leaf again.
    if (tree->depth <= maxTreeDepth)
        return tree;
    RegionNode collapsed;
    collapsed.kind = Kind::Rects;
    // The area is fixed at identity scale here. A later transform works on these bands and no
    // longer on the original shapes.
    collapsed.area = areaOf(tree);
    return makeNode(std::move(collapsed));
}

// Builds a transformed tree and leaves the given one alone, since other regions may share it.
// Infinite and Empty are the same under a transform and come back as they are.
RegionTree transformRegion(const RegionTree& region, const cairo_matrix_t& m)
{
    using Kind = RegionNode::Kind;
    if (!region || region->kind == Kind::Infinite || region->kind == Kind::Empty)
        return region;
    RegionNode node = *region;
    switch (node.kind) {
    case Kind::Rect:
        // Without rotation or skew a rectangle stays a rectangle, so its two opposite corners are
        // enough.
        if (m.yx == 0 && m.xy == 0) {
            double x0 = node.rect.x, y0 = node.rect.y;
            double x1 = x0 + node.rect.width, y1 = y0 + node.rect.height;
            cairo_matrix_transform_point(&m, &x0, &y0);
            cairo_matrix_transform_point(&m, &x1, &y1);
            // A negative scale swaps the corners, hence min and fabs: x from 10 to 30 scaled by -2
            // gives -20 and -60, stored as x -60 with width 40.
            return regionFromRect(
                { static_cast<float>(std::min(x0, x1)), static_cast<float>(std::min(y0, y1)),
                    static_cast<float>(std::fabs(x1 - x0)), static_cast<float>(std::fabs(y1 - y0)) });
        } else {
            // Once rotated or skewed, a rectangle no longer fits the Rect kind. It becomes a
            // closed path of four corners, and the recursive call moves its points in the Path
            // case.
            const RectF& r = node.rect;
            PathData path;
            path.points = { { r.x, r.y }, { r.x + r.width, r.y }, { r.x + r.width, r.y + r.height },
                { r.x, r.y + r.height } };
            path.types = { PathPointTypeStart, PathPointTypeLine, PathPointTypeLine,
                static_cast<uint8_t>(PathPointTypeLine | PathPointTypeCloseSubpath) };
            RegionNode p;
            p.kind = Kind::Path;
            p.path = std::move(path);
            return transformRegion(makeNode(std::move(p)), m);
        }
    case Kind::Path:
        for (PointF& p : node.path.points) {
            double x = p.x, y = p.y;
            cairo_matrix_transform_point(&m, &x, &y);
            p = { static_cast<float>(x), static_cast<float>(y) };
        }
        return makeNode(std::move(node));
    case Kind::Rects:
        // Bands have horizontal edges and cannot be mapped point by point, so the area is worked
        // out afresh under the matrix and stored as bands again.
        node.area = areaOfRegion(region, m, 0);
        return makeNode(std::move(node));
    case Kind::Combine:
        // Both children are replaced in the copied node; its mode and depth remain right because
        // the shape of the tree does not change.
        node.left = transformRegion(node.left, m);
        node.right = transformRegion(node.right, m);
        return makeNode(std::move(node));
    default:
        return region;
    }
}

// Returns a shared pointer of its own, so the tree stays alive even if the region is changed or
// deleted meanwhile. Null means an unknown handle.
RegionTree regionTreeOf(GpRegion region)
{
    const RegionRecord* record = regionTable().find(region);
    return record ? record->tree : nullptr;
}

bool setRegionTree(GpRegion region, RegionTree tree)
{
    RegionRecord* record = regionTable().find(region);
    if (!record)
        return false;
    record->tree = tree ? tree : regionInfinite();
    return true;
}

GpRegion newRegion(RegionTree tree)
{
    return regionTable().add(RegionRecord { tree ? tree : regionInfinite() });
}

// Builds the union straight into one band list, so many rectangles make a single leaf and not a
// deep tree. Entries with non-finite numbers are skipped.
GpRegion newRegionFromRects(const std::vector<RectF>& rects)
{
    Area area;
    for (const RectF& r : rects) {
        if (!finiteAll({ r.x, r.y, r.width, r.height }))
            continue;
        // min and max accept negative sizes. The sum is done in double, since a float sum can lose
        // the size: 16777216 + 1 would stay 16777216.
        double x0 = std::min<double>(r.x, static_cast<double>(r.x) + r.width);
        double x1 = std::max<double>(r.x, static_cast<double>(r.x) + r.width);
        double y0 = std::min<double>(r.y, static_cast<double>(r.y) + r.height);
        double y1 = std::max<double>(r.y, static_cast<double>(r.y) + r.height);
        area = combineAreas(area, areaOfRect(x0, y0, x1, y1), GpCombineMode::Union);
    }
    if (area.empty())
        return newRegion(regionEmpty());
    RegionNode node;
    node.kind = RegionNode::Kind::Rects;
    node.area = std::move(area);
    return newRegion(makeNode(std::move(node)));
}

// Adds the region to the context's path as rectangles in device space, worked out under the
// current matrix.
void appendRegionTree(cairo_t* cr, const RegionTree& region)
{
    cairo_matrix_t ctm;
    cairo_get_matrix(cr, &ctm);
    // Cairo samples device pixels at their centres, half a unit into each cell.
    Area area = snapArea(areaOfRegion(region, ctm, 0.5), 0.5);
    // The rectangles are already in device units; with the old matrix still set they would be
    // transformed twice.
    cairo_identity_matrix(cr);
    for (const AreaBand& band : area)
        for (size_t i = 0; i + 1 < band.xs.size(); i += 2)
            cairo_rectangle(cr, band.xs[i], band.y0, band.xs[i + 1] - band.xs[i], band.y1 - band.y0);
    // Cairo stores path points in device space as they are added, so restoring the matrix does not
    // move them.
    cairo_set_matrix(cr, &ctm);
}

bool appendRegion(cairo_t* cr, GpRegion region)
{
    RegionTree tree = regionTreeOf(region);
    if (!tree)
        return false;
    appendRegionTree(cr, tree);
    return true;
}

RectF regionBounds(const RegionTree& region) { return boundsOfArea(areaOf(region)); }

// Decided by area, not by node kind: the intersection of two separate rectangles is a Combine node
// and still empty.
bool regionIsEmpty(const RegionTree& region) { return areaOf(region).empty(); }

bool regionHoldsPoint(const RegionTree& region, double x, double y)
{
    return areaHolds(areaOf(region), x, y);
}

bool regionTouchesRect(const RegionTree& region, const RectF& rect)
{
    Area box = areaOfRect(
        rect.x, rect.y, static_cast<double>(rect.x) + rect.width, static_cast<double>(rect.y) + rect.height);
    return !combineAreas(areaOf(region), box, GpCombineMode::Intersect).empty();
}

} // namespace draw

GpStatus gdipCreateRegion(GpRegion& out)
{
    out = newRegion(regionInfinite());
    return GpStatus::Ok;
}

GpStatus gdipCreateRegionRect(const RectF& rect, GpRegion& out)
{
    if (!finiteAll({ rect.x, rect.y, rect.width, rect.height }))
        return GpStatus::InvalidParameter;
    out = newRegion(regionFromRect(rect));
    return GpStatus::Ok;
}

GpStatus gdipCreateRegionRectI(const RectI& rect, GpRegion& out)
{
    return gdipCreateRegionRect({ static_cast<float>(rect.x), static_cast<float>(rect.y),
                                    static_cast<float>(rect.width), static_cast<float>(rect.height) },
        out);
}

GpStatus gdipCreateRegionPath(GpPath path, GpRegion& out)
{
    const PathData* data = pathData(path);
    if (!data)
        return GpStatus::InvalidParameter;
    // The data pointer belongs to the path's record; regionFromPath copies from it straight away.
    out = newRegion(regionFromPath(*data));
    return GpStatus::Ok;
}

GpStatus gdipCreateRegionRgnData(const uint8_t* data, int32_t size, GpRegion& out)
{
    // Sixteen bytes cover the size, checksum, magic and node count; the tree that follows is
    // checked by readNode.
    if (!data || size < 16)
        return GpStatus::InvalidParameter;
    Reader header(data, static_cast<size_t>(size));
    uint32_t bodySize, checksum, magic, nodes;
    // The stated size must match the bytes given before the checksum runs, so crc32 stays within
    // the buffer. For 20 bytes the body size has to be 12.
    if (!header.get32(bodySize) || !header.get32(checksum) || bodySize != static_cast<uint32_t>(size) - 8
        || crc32(data + 8, bodySize) != checksum)
        return GpStatus::InvalidParameter;
    Reader body(data + 8, bodySize);
    if (!body.get32(magic) || magic != regionMagic || !body.get32(nodes))
        return GpStatus::InvalidParameter;
    RegionTree tree = readNode(body, 0);
    // Bytes left over after the tree are refused, so the data must be exactly one region.
    if (!tree || body.left() != 0)
        return GpStatus::InvalidParameter;
    // Brings a tree read from bytes under the same depth limit that combineRegions keeps.
    if (tree->depth > maxTreeDepth) {
        RegionNode collapsed;
        collapsed.kind = RegionNode::Kind::Rects;
        collapsed.area = areaOf(tree);
        tree = makeNode(std::move(collapsed));
    }
    out = newRegion(tree);
    return GpStatus::Ok;
}

// Handle 0 is a bad argument; other handles are reported as not implemented, and the output is not
// touched.
GpStatus gdipCreateRegionHrgn(Hgdiobj hrgn, GpRegion&)
{
    return hrgn == 0 ? GpStatus::InvalidParameter : GpStatus::NotImplemented;
}

// The two regions share one tree. They still change independently, since an edit replaces a
// region's pointer and not the nodes.
GpStatus gdipCloneRegion(GpRegion region, GpRegion& out)
{
    RegionTree tree = regionTreeOf(region);
    if (!tree)
        return GpStatus::InvalidParameter;
    out = newRegion(tree);
    return GpStatus::Ok;
}

GpStatus gdipDeleteRegion(GpRegion region)
{
    return regionTable().remove(region) ? GpStatus::Ok : GpStatus::InvalidParameter;
}

GpStatus gdipSetInfinite(GpRegion region)
{
    RegionRecord* record = regionTable().find(region);
    if (!record)
        return GpStatus::InvalidParameter;
    record->tree = regionInfinite();
    return GpStatus::Ok;
}

GpStatus gdipSetEmpty(GpRegion region)
{
    RegionRecord* record = regionTable().find(region);
    if (!record)
        return GpStatus::InvalidParameter;
    record->tree = regionEmpty();
    return GpStatus::Ok;
}

GpStatus gdipCombineRegionRect(GpRegion region, const RectF& rect, GpCombineMode mode)
{
    if (!finiteAll({ rect.x, rect.y, rect.width, rect.height }))
        return GpStatus::InvalidParameter;
    return combineWith(region, regionFromRect(rect), mode);
}

GpStatus gdipCombineRegionRectI(GpRegion region, const RectI& rect, GpCombineMode mode)
{
    return gdipCombineRegionRect(region,
        { static_cast<float>(rect.x), static_cast<float>(rect.y), static_cast<float>(rect.width),
            static_cast<float>(rect.height) },
        mode);
}

GpStatus gdipCombineRegionPath(GpRegion region, GpPath path, GpCombineMode mode)
{
    const PathData* data = pathData(path);
    if (!data)
        return GpStatus::InvalidParameter;
    return combineWith(region, regionFromPath(*data), mode);
}

GpStatus gdipCombineRegionRegion(GpRegion region, GpRegion other, GpCombineMode mode)
{
    // Holds its own reference to the other tree, so combining a region with itself works.
    RegionTree tree = regionTreeOf(other);
    if (!tree)
        return GpStatus::InvalidParameter;
    return combineWith(region, tree, mode);
}

GpStatus gdipTranslateRegion(GpRegion region, float dx, float dy)
{
    RegionRecord* record = regionTable().find(region);
    if (!record || !finiteAll({ dx, dy }))
        return GpStatus::InvalidParameter;
    cairo_matrix_t m;
    cairo_matrix_init_translate(&m, dx, dy);
    record->tree = transformRegion(record->tree, m);
    return GpStatus::Ok;
}

GpStatus gdipTranslateRegionI(GpRegion region, int32_t dx, int32_t dy)
{
    return gdipTranslateRegion(region, static_cast<float>(dx), static_cast<float>(dy));
}

GpStatus gdipTransformRegion(GpRegion region, GpMatrix matrix)
{
    RegionRecord* record = regionTable().find(region);
    cairo_matrix_t m;
    if (!record || !matrixOf(matrix, m))
        return GpStatus::InvalidParameter;
    record->tree = transformRegion(record->tree, m);
    return GpStatus::Ok;
}

GpStatus gdipGetRegionBounds(GpRegion region, GpGraphics graphics, RectF& bounds)
{
    RegionTree tree = regionTreeOf(region);
    if (!tree || !liveGraphics(graphics))
        return GpStatus::InvalidParameter;
    bounds = regionBounds(tree);
    return GpStatus::Ok;
}

GpStatus gdipGetRegionBoundsI(GpRegion region, GpGraphics graphics, RectI& bounds)
{
    RectF f;
    GpStatus status = gdipGetRegionBounds(region, graphics, f);
    if (status != GpStatus::Ok)
        return status;
    // Rounds outwards so that the box covers the area: x 0.5 with width 1 spans 0.5 to 1.5 and
    // becomes x 0 with width 2.
    double x0 = std::floor(f.x), y0 = std::floor(f.y);
    double x1 = std::ceil(static_cast<double>(f.x) + f.width),
           y1 = std::ceil(static_cast<double>(f.y) + f.height);
    bounds = { static_cast<int32_t>(x0), static_cast<int32_t>(y0), static_cast<int32_t>(x1 - x0),
        static_cast<int32_t>(y1 - y0) };
    return GpStatus::Ok;
}

GpStatus gdipGetRegionDataSize(GpRegion region, uint32_t& size)
{
    RegionTree tree = regionTreeOf(region);
    if (!tree)
        return GpStatus::InvalidParameter;
    // Builds the full byte form just to measure it, so the answer agrees with gdipGetRegionData as
    // long as the region is not changed in between.
    size = static_cast<uint32_t>(regionBytes(tree).size());
    return GpStatus::Ok;
}

GpStatus gdipGetRegionData(GpRegion region, uint8_t* buffer, uint32_t bufferSize, uint32_t* filled)
{
    RegionTree tree = regionTreeOf(region);
    if (!tree || !buffer)
        return GpStatus::InvalidParameter;
    std::vector<uint8_t> bytes = regionBytes(tree);
    // A buffer larger than needed is accepted. When it is too small, neither buffer nor filled is
    // written.
    if (bufferSize < bytes.size())
        return GpStatus::InsufficientBuffer;
    std::copy(bytes.begin(), bytes.end(), buffer);
    if (filled)
        *filled = static_cast<uint32_t>(bytes.size());
    return GpStatus::Ok;
}

GpStatus gdipGetRegionHRgn(GpRegion region, GpGraphics graphics, Hgdiobj& hrgn)
{
    RegionTree tree = regionTreeOf(region);
    if (!tree || !liveGraphics(graphics))
        return GpStatus::InvalidParameter;
    // Only the infinite region has an answer here, the null handle; other regions are reported as
    // not implemented and hrgn keeps its value.
    if (!regionIsInfinite(tree))
        return GpStatus::NotImplemented;
    hrgn = 0;
    return GpStatus::Ok;
}

GpStatus gdipIsEmptyRegion(GpRegion region, GpGraphics graphics, bool& result)
{
    RegionTree tree = regionTreeOf(region);
    if (!tree || !liveGraphics(graphics))
        return GpStatus::InvalidParameter;
    result = regionIsEmpty(tree);
    return GpStatus::Ok;
}

GpStatus gdipIsInfiniteRegion(GpRegion region, GpGraphics graphics, bool& result)
{
    RegionTree tree = regionTreeOf(region);
    if (!tree || !liveGraphics(graphics))
        return GpStatus::InvalidParameter;
    // Infinite by area too: a union that reaches every edge of the infinite rectangle.
    Area area = areaOf(tree);
    // Xor leaves what lies in one area but not the other, so an empty result means that the two
    // are the same.
    Area whole = areaOf(regionInfinite());
    result = combineAreas(area, whole, GpCombineMode::Xor).empty();
    return GpStatus::Ok;
}

GpStatus gdipIsEqualRegion(GpRegion region, GpRegion other, GpGraphics graphics, bool& result)
{
    RegionTree a = regionTreeOf(region);
    RegionTree b = regionTreeOf(other);
    if (!a || !b || !liveGraphics(graphics))
        return GpStatus::InvalidParameter;
    // Compares the areas and not the trees, so regions built by different steps are equal if they
    // cover the same places.
    result = combineAreas(areaOf(a), areaOf(b), GpCombineMode::Xor).empty();
    return GpStatus::Ok;
}

GpStatus gdipIsVisibleRegionPoint(GpRegion region, float x, float y, GpGraphics graphics, bool& result)
{
    RegionTree tree = regionTreeOf(region);
    // Unlike in the bounds query, the graphics object is optional: the default handle is accepted,
    // and another one must be alive.
    if (!tree || !finiteAll({ x, y }) || (graphics != GpGraphics {} && !liveGraphics(graphics)))
        return GpStatus::InvalidParameter;
    result = regionHoldsPoint(tree, x, y);
    return GpStatus::Ok;
}

GpStatus gdipIsVisibleRegionPointI(GpRegion region, int32_t x, int32_t y, GpGraphics graphics, bool& result)
{
    return gdipIsVisibleRegionPoint(region, static_cast<float>(x), static_cast<float>(y), graphics, result);
}

GpStatus gdipIsVisibleRegionRect(
    GpRegion region, float x, float y, float width, float height, GpGraphics graphics, bool& result)
{
    RegionTree tree = regionTreeOf(region);
    if (!tree || !finiteAll({ x, y, width, height })
        || (graphics != GpGraphics {} && !liveGraphics(graphics)))
        return GpStatus::InvalidParameter;
    // True when the rectangle overlaps the region in some area; it need not lie wholly inside.
    result = regionTouchesRect(tree, { x, y, width, height });
    return GpStatus::Ok;
}

GpStatus gdipIsVisibleRegionRectI(
    GpRegion region, int32_t x, int32_t y, int32_t width, int32_t height, GpGraphics graphics, bool& result)
{
    return gdipIsVisibleRegionRect(region, static_cast<float>(x), static_cast<float>(y),
        static_cast<float>(width), static_cast<float>(height), graphics, result);
}

GpStatus gdipGetRegionScansCount(GpRegion region, uint32_t& count, GpMatrix matrix)
{
    RegionTree tree = regionTreeOf(region);
    cairo_matrix_t m;
    if (!tree || !matrixOf(matrix, m, true))
        return GpStatus::InvalidParameter;
    // The same evaluation and snapping as in regionScans, so under the same matrix this count is
    // the room that the scans need.
    Area area = snapArea(areaOfRegion(tree, m, 0), 0);
    uint32_t n = 0;
    // Two x values make one rectangle: a band with edges 0, 10, 20 and 30 counts as 2.
    for (const AreaBand& band : area)
        n += static_cast<uint32_t>(band.xs.size() / 2);
    count = n;
    return GpStatus::Ok;
}

GpStatus gdipGetRegionScans(GpRegion region, RectF* rects, int32_t& count, GpMatrix matrix)
{
    return regionScans(region, rects, count, matrix);
}

GpStatus gdipGetRegionScansI(GpRegion region, RectI* rects, int32_t& count, GpMatrix matrix)
{
    return regionScans(region, rects, count, matrix);
}

} // namespace plat
