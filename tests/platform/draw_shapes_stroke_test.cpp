// Outlines of the drawing API: every stroked shape lands on the expected pixels, and
// the pen's caps, joins, dashes, compound bands, alignment and transform shape the
// stroke; bad counts and dead objects give InvalidParameter and draw nothing.
#include "draw_shapes_fixture.h"

#include <cmath>
#include <functional>
#include <string>

namespace plattest {
namespace {

using namespace plat;

// Adds two helpers for the stroke tests to the shared fixture. Both are static, as they need
// nothing but their arguments; pens and graphics still come from the base class, which deletes
// them after the test.
class DrawShapesStrokeTest : public DrawShapesTest {
protected:
    // A two-point line through gdipDrawLines, the stroke that honours every pen setting.
    static GpStatus line(GpGraphics graphics, GpPen pen, float x1, float y1, float x2, float y2)
    {
        const PointF points[] = { { x1, y1 }, { x2, y2 } };
        return gdipDrawLines(graphics, pen, points, 2);
    }
    // Builds the whole picture and takes one line of it. The index is not checked, so y must be
    // from 0 to the canvas height less 1.
    static std::string row(const DrawCanvas& canvas, int32_t y)
    {
        return picture(canvas)[static_cast<size_t>(y)];
    }
};

TEST_F(DrawShapesStrokeTest, EveryOutlineShapeLandsOnItsPixels)
{
    // A 5 by 3 rectangle at (1, 1) has its far corner at (6, 4), and a stroke colours that corner
    // too. The outline is thus 6 by 4 pixels, one more each way than a fill of the same size.
    const std::vector<std::string> box { "........", ".######.", ".#....#.", ".#....#.", ".######.",
        "........" };
    // A line from x 1 to x 6 colours both end pixels, six in all.
    const std::vector<std::string> bar { "........", "........", ".######.", "........", "........",
        "........" };
    const PointF corners[] = { { 1, 1 }, { 6, 1 }, { 6, 4 }, { 1, 4 } };
    const PointI cornersI[] = { { 1, 1 }, { 6, 1 }, { 6, 4 }, { 1, 4 } };
    // The middle point lies on the line between the others, so it must leave no gap or bump.
    const PointF onRow[] = { { 1, 2 }, { 3, 2 }, { 6, 2 } };
    struct Case {
        const char* name;
        std::function<GpStatus(GpGraphics, GpPen)> draw;
        std::vector<std::string> expected;
    };
    // The open polyline has no left side, as nothing joins the last corner to the first. The
    // curve3 case starts at point 1 and draws one segment, from (6, 1) to (6, 4), hence column 6
    // of rows 1 to 4 and nothing else.
    const Case cases[] = {
        { "integer line", [](GpGraphics g, GpPen p) { return gdipDrawLineI(g, p, 1, 2, 6, 2); }, bar },
        { "lines through collinear points",
            [&](GpGraphics g, GpPen p) { return gdipDrawLines(g, p, onRow, 3); }, bar },
        { "open polyline of three sides",
            [&](GpGraphics g, GpPen p) { return gdipDrawLines(g, p, corners, 4); },
            { "........", ".######.", "......#.", "......#.", ".######.", "........" } },
        { "integer rectangle", [](GpGraphics g, GpPen p) { return gdipDrawRectangleI(g, p, 1, 1, 5, 3); },
            box },
        { "rectangles",
            [](GpGraphics g, GpPen p) {
                // The second rectangle, 1 by 1 at (3, 2), has corners one pixel apart, so its
                // outline is a solid 2 by 2 block.
                const RectF rects[] = { { 1, 1, 5, 3 }, { 3, 2, 1, 1 } };
                return gdipDrawRectangles(g, p, rects, 2);
            },
            { "........", ".######.", ".#.##.#.", ".#.##.#.", ".######.", "........" } },
        { "polygon", [&](GpGraphics g, GpPen p) { return gdipDrawPolygon(g, p, corners, 4); }, box },
        { "integer polygon", [&](GpGraphics g, GpPen p) { return gdipDrawPolygonI(g, p, cornersI, 4); },
            box },
        { "straight Bézier",
            [](GpGraphics g, GpPen p) { return gdipDrawBezier(g, p, 1, 2, 3, 2, 4, 2, 6, 2); }, bar },
        { "curve of tension 0 is its lines",
            [&](GpGraphics g, GpPen p) { return gdipDrawCurve2(g, p, corners, 4, 0); },
            { "........", ".######.", "......#.", "......#.", ".######.", "........" } },
        { "curve3 draws only its segments",
            [&](GpGraphics g, GpPen p) { return gdipDrawCurve3(g, p, corners, 4, 1, 1, 0); },
            { "........", "......#.", "......#.", "......#.", "......#.", "........" } },
        { "closed curve of tension 0 is the polygon",
            [&](GpGraphics g, GpPen p) { return gdipDrawClosedCurve2(g, p, corners, 4, 0); }, box },
        { "integer closed curve of tension 0",
            [&](GpGraphics g, GpPen p) { return gdipDrawClosedCurve2I(g, p, cornersI, 4, 0); }, box },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawCanvas canvas(8, 6);
        GpGraphics graphics = graphicsOn(canvas);
        EXPECT_EQ(c.draw(graphics, pen(1)), GpStatus::Ok);
        EXPECT_EQ(picture(canvas), c.expected);
    }
}

TEST_F(DrawShapesStrokeTest, EllipsesArcsAndPiesFollowTheBoundingBox)
{
    DrawCanvas canvas(11, 11);
    GpGraphics graphics = graphicsOn(canvas);
    // The box from 1 to 9 gives a circle of radius 4 about (5, 5).
    ASSERT_EQ(gdipDrawEllipseI(graphics, pen(1), 1, 1, 8, 8), GpStatus::Ok);
    // The extremes of the ellipse touch the middle of each side; the corners and the
    // centre stay empty.
    for (auto [x, y] : { std::pair { 5, 1 }, { 1, 5 }, { 9, 5 }, { 5, 9 } })
        EXPECT_EQ(canvas.pixel(x, y), white) << x << "," << y;
    // The last two pixels lie just beyond the left and right extremes, so they also catch a stroke
    // that is too thick.
    for (auto [x, y] : { std::pair { 1, 1 }, { 9, 9 }, { 5, 5 }, { 0, 5 }, { 10, 5 } })
        EXPECT_EQ(canvas.pixel(x, y), black) << x << "," << y;
    std::vector<std::string> ellipse = picture(canvas);

    // A whole-turn arc is the ellipse.
    canvas.fill(black);
    // A sweep of 400 degrees is more than a turn and must give the same pixels as the closed
    // ellipse.
    ASSERT_EQ(gdipDrawArc(graphics, pen(1), 1, 1, 8, 8, 0, 400), GpStatus::Ok);
    EXPECT_EQ(picture(canvas), ellipse);

    // A quarter arc from 0 degrees runs clockwise (y down): right to bottom only.
    canvas.fill(black);
    ASSERT_EQ(gdipDrawArcI(graphics, pen(1), 1, 1, 8, 8, 0, 90), GpStatus::Ok);
    // The two ends of the quarter, at 0 and 90 degrees, are drawn; the extremes at the top and the
    // left belong to the rest of the circle.
    EXPECT_EQ(canvas.pixel(9, 5), white);
    EXPECT_EQ(canvas.pixel(5, 9), white);
    EXPECT_EQ(canvas.pixel(5, 1), black);
    EXPECT_EQ(canvas.pixel(1, 5), black);

    // The pie adds the two radii to the centre.
    canvas.fill(black);
    ASSERT_EQ(gdipDrawPie(graphics, pen(1), 1, 1, 8, 8, 0, 90), GpStatus::Ok);
    // The radius at 0 degrees runs from the centre, column 5, to the arc at column 9.
    EXPECT_EQ(row(canvas, 5), ".....#####.");
    // This pixel is on the other radius, the one going down from the centre to (5, 9).
    EXPECT_EQ(canvas.pixel(5, 7), white);
    EXPECT_EQ(canvas.pixel(3, 5), black);
    canvas.fill(black);
    ASSERT_EQ(gdipDrawPieI(graphics, pen(1), 1, 1, 8, 8, 0, 90), GpStatus::Ok);
    EXPECT_EQ(row(canvas, 5), ".....#####.");
}

TEST_F(DrawShapesStrokeTest, CapsExtendOrShapeEachEndOnItsOwn)
{
    // A 3-px line from x 3 to 7 on row 3; aliased flat ends stop at the end pixels.
    struct Case {
        const char* name;
        GpLineCap start, end;
        std::string middleRow;
    };
    // Half the pen's width is 1.5, so a cap on the left reaches 3 - 1.5 = 1.5 and one on the right
    // 7 + 1.5 = 8.5. That adds column 2 or column 8. Square, round and triangle caps reach equally
    // far on the middle row, so their rows look alike.
    const Case cases[] = {
        { "flat", GpLineCap::Flat, GpLineCap::Flat, "...#####..." },
        { "square start only", GpLineCap::Square, GpLineCap::Flat, "..######..." },
        { "square both", GpLineCap::Square, GpLineCap::Square, "..#######.." },
        { "triangle end", GpLineCap::Flat, GpLineCap::Triangle, "...######.." },
        { "round both", GpLineCap::Round, GpLineCap::Round, "..#######.." },
        { "no anchor is flat", GpLineCap::NoAnchor, GpLineCap::NoAnchor, "...#####..." },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawCanvas canvas(11, 7);
        GpGraphics graphics = graphicsOn(canvas);
        GpPen wide = pen(3);
        // The start and end caps are given separately, which lets the cases with two different
        // caps show a mix-up of the ends.
        ASSERT_EQ(gdipSetPenLineCap197819(wide, c.start, c.end, GpDashCap::Flat), GpStatus::Ok);
        ASSERT_EQ(line(graphics, wide, 3, 3, 7, 3), GpStatus::Ok);
        EXPECT_EQ(row(canvas, 3), c.middleRow);
        // The 3-px line covers rows 2 to 4, so row 0 must stay empty whatever the cap.
        EXPECT_EQ(row(canvas, 0), "...........");
    }

    // Anchors are shapes centred on the end, wider than the line.
    DrawCanvas canvas(16, 9);
    GpGraphics graphics = graphicsOn(canvas);
    GpPen anchored = pen(3);
    // Just the end cap is set; the start of the line stays flat.
    ASSERT_EQ(gdipSetPenEndCap(anchored, GpLineCap::SquareAnchor), GpStatus::Ok);
    ASSERT_EQ(line(graphics, anchored, 2, 4, 10, 4), GpStatus::Ok);
    EXPECT_EQ(canvas.pixel(11, 4), white);
    // The line itself covers rows 3 to 5, so white on rows 2 and 6 can come from the anchor alone.
    // It also reaches two columns past the end at x 10.
    EXPECT_EQ(canvas.pixel(12, 2), white);
    EXPECT_EQ(canvas.pixel(12, 6), white);
    // An anchor at the start, x 2, would reach x 4 just as the one at x 10 reaches 12. Black here
    // shows that the start has none.
    EXPECT_EQ(canvas.pixel(4, 2), black);
    EXPECT_EQ(canvas.pixel(14, 4), black);
}

TEST_F(DrawShapesStrokeTest, DashesFollowTheStyleArrayAndOffsetInPenWidths)
{
    struct Case {
        const char* name;
        // ASSERT needs a function returning void. When it fails it leaves this lambda and not the
        // test, so the line is still drawn and compared.
        std::function<void(GpPen)> set;
        std::string row;
    };
    // The dash-dot pattern is 3 on, 1 off, 1 on, 1 off, six pixels long. Three rounds take 18 of
    // the 20 pixels, so the row ends two pixels into the fourth dash.
    const Case cases[] = {
        { "solid", [](GpPen) {}, "####################" },
        { "dash", [](GpPen p) { ASSERT_EQ(gdipSetPenDashStyle(p, GpDashStyle::Dash), GpStatus::Ok); },
            "###.###.###.###.###." },
        { "dot", [](GpPen p) { ASSERT_EQ(gdipSetPenDashStyle(p, GpDashStyle::Dot), GpStatus::Ok); },
            "#.#.#.#.#.#.#.#.#.#." },
        { "dash dot", [](GpPen p) { ASSERT_EQ(gdipSetPenDashStyle(p, GpDashStyle::DashDot), GpStatus::Ok); },
            "###.#.###.#.###.#.##" },
        { "custom array",
            [](GpPen p) {
                // Two on and three off repeat every 5 pixels, four times in the row.
                const float dashes[] = { 2, 3 };
                ASSERT_EQ(gdipSetPenDashArray(p, dashes, 2), GpStatus::Ok);
            },
            "##...##...##...##..." },
        { "custom array with an offset",
            [](GpPen p) {
                const float dashes[] = { 2, 3 };
                ASSERT_EQ(gdipSetPenDashArray(p, dashes, 2), GpStatus::Ok);
                // The pattern starts one pixel in: one pixel of the first dash is left, then the
                // gap of 3. The last pixel is at 19 + 1 = 20, a multiple of 5, and so begins a new
                // dash.
                ASSERT_EQ(gdipSetPenDashOffset(p, 1), GpStatus::Ok);
            },
            "#...##...##...##...#" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawCanvas canvas(20, 3);
        GpGraphics graphics = graphicsOn(canvas);
        GpPen dashed = pen(1);
        c.set(dashed);
        // From 0 to 19 with both ends drawn, the line covers the full 20 columns.
        ASSERT_EQ(line(graphics, dashed, 0, 1, 19, 1), GpStatus::Ok);
        EXPECT_EQ(row(canvas, 1), c.row);
    }

    // Lengths scale with the pen's width: a 2-px dot pen has 2-px dots.
    DrawCanvas canvas(16, 4);
    GpGraphics graphics = graphicsOn(canvas);
    GpPen dots = pen(2);
    ASSERT_EQ(gdipSetPenDashStyle(dots, GpDashStyle::Dot), GpStatus::Ok);
    // At y 1.5 a 2-px pen spans 0.5 to 2.5, which is rows 1 and 2 exactly. On a whole y the width
    // would not fall evenly on two rows.
    ASSERT_EQ(line(graphics, dots, 0, 1.5f, 15, 1.5f), GpStatus::Ok);
    EXPECT_EQ(row(canvas, 1), "##..##..##..##..");
}

TEST_F(DrawShapesStrokeTest, JoinsShapeTheOuterCorner)
{
    // A 6-px polyline turning down at (12, 3): (14, 1) lies in the miter's square,
    // outside the bevel's cut and inside the round join's circle.
    struct Case {
        GpLineJoin join;
        uint32_t expected;
    };
    const Case cases[] = { { GpLineJoin::Miter, white }, { GpLineJoin::MiterClipped, white },
        { GpLineJoin::Bevel, black }, { GpLineJoin::Round, white } };
    // Half the pen is 3, so the miter's tip is at (15, 0) and the bevel cuts from (12, 0) to (15,
    // 3). The pixel (14, 1) is 2 right of the turn and 2 above it: 2 + 2 = 4 is beyond the bevel's
    // 3, while its distance of about 2.83 is within the round join's radius of 3.
    const PointF turn[] = { { 3, 3 }, { 12, 3 }, { 12, 12 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.join));
        DrawCanvas canvas(16, 16);
        GpGraphics graphics = graphicsOn(canvas);
        GpPen wide = pen(6);
        ASSERT_EQ(gdipSetPenLineJoin(wide, c.join), GpStatus::Ok);
        ASSERT_EQ(gdipDrawLines(graphics, wide, turn, 3), GpStatus::Ok);
        EXPECT_EQ(canvas.pixel(14, 1), c.expected);
        // The turning point itself is covered whatever the join, which shows that the stroke was
        // drawn at all.
        EXPECT_EQ(canvas.pixel(12, 3), white);
    }

    // A miter limit of 1 bevels every corner.
    DrawCanvas canvas(16, 16);
    GpGraphics graphics = graphicsOn(canvas);
    GpPen limited = pen(6);
    // The miter of a right angle is about 1.41 times the pen's width, over a limit of 1. The join
    // is left at its default, and the same pixel that was white with a miter above now turns
    // black.
    ASSERT_EQ(gdipSetPenMiterLimit(limited, 1), GpStatus::Ok);
    ASSERT_EQ(gdipDrawLines(graphics, limited, turn, 3), GpStatus::Ok);
    EXPECT_EQ(canvas.pixel(14, 1), black);
}

TEST_F(DrawShapesStrokeTest, CompoundBandsInsetAlignmentAndPenTransformReshapeTheStroke)
{
    // {0, .25, .75, 1} of 8 px: two 2-px lines either side of an empty middle.
    DrawCanvas canvas(20, 17);
    GpGraphics graphics = graphicsOn(canvas);
    GpPen compound = pen(8);
    // The entries are pairs of start and end across the width. The stroke spans y 4 to 12, so the
    // bands lie at 4 to 6 and 10 to 12.
    const float bands[] = { 0, 0.25f, 0.75f, 1 };
    ASSERT_EQ(gdipSetPenCompoundArray(compound, bands, 4), GpStatus::Ok);
    ASSERT_EQ(line(graphics, compound, 3, 8, 16, 8), GpStatus::Ok);
    for (int32_t y : { 5, 11 })
        EXPECT_EQ(canvas.pixel(10, y), white) << y;
    // Rows 7 to 9 are in the gap between the bands; rows 2 and 14 are outside the pen's full
    // width.
    for (int32_t y : { 2, 7, 8, 9, 14 })
        EXPECT_EQ(canvas.pixel(10, y), black) << y;

    // Inset keeps a closed outline's stroke inside it.
    for (GpPenAlignment alignment : { GpPenAlignment::Center, GpPenAlignment::Inset }) {
        SCOPED_TRACE(static_cast<int>(alignment));
        DrawCanvas box(16, 16);
        GpGraphics onBox = graphicsOn(box);
        GpPen wide = pen(4);
        // The left edge is at x 2. A centred 4-px pen covers x 0 to 4 there, an inset one 2 to 6.
        const RectF box10 { 2, 2, 10, 10 };
        ASSERT_EQ(gdipSetPenMode(wide, alignment), GpStatus::Ok);
        ASSERT_EQ(gdipDrawRectangles(onBox, wide, &box10, 1), GpStatus::Ok);
        bool inset = alignment == GpPenAlignment::Inset;
        // Column 1 is within the centred stroke alone and column 5 within the inset one alone, so
        // this pair of pixels tells the two alignments apart.
        EXPECT_EQ(box.pixel(1, 6), inset ? black : white);
        EXPECT_EQ(box.pixel(5, 6), inset ? white : black);
        // An inset stroke ends at x 6 on the left and starts at x 8 on the right, so the middle
        // stays empty either way.
        EXPECT_EQ(box.pixel(7, 7), black);
    }

    // The pen's own transform stretches its width: scale (1, 3) makes a 1-px pen
    // three rows thick on a horizontal line.
    DrawCanvas stretched(12, 9);
    GpGraphics onStretched = graphicsOn(stretched);
    GpPen tall = pen(1);
    // The width of a horizontal line is measured along y, so the y scale of 3 is the one that
    // counts: the stroke spans 2.5 to 5.5, rows 3 to 5.
    ASSERT_EQ(gdipScalePenTransform(tall, 1, 3, GpMatrixOrder::Prepend), GpStatus::Ok);
    ASSERT_EQ(line(onStretched, tall, 2, 4, 9, 4), GpStatus::Ok);
    for (int32_t y = 3; y <= 5; ++y)
        EXPECT_EQ(stretched.pixel(5, y), white) << y;
    EXPECT_EQ(stretched.pixel(5, 2), black);
    EXPECT_EQ(stretched.pixel(5, 6), black);
}

TEST_F(DrawShapesStrokeTest, TranslucentPiecesOfOneStrokeBlendOnce)
{
    // A half-transparent line with a round anchor: where the anchor overlaps the line
    // the pixel is as light as the line alone.
    DrawCanvas canvas(20, 9);
    GpGraphics graphics = graphicsOn(canvas);
    GpPen half = pen(3, 0x80FFFFFF);
    ASSERT_EQ(gdipSetPenLineCap197819(half, GpLineCap::RoundAnchor, GpLineCap::Triangle, GpDashCap::Flat),
        GpStatus::Ok);
    ASSERT_EQ(line(graphics, half, 4, 4, 15, 4), GpStatus::Ok);
    // Column 9 is far from both ends, so this pixel holds the line's own blend and serves as the
    // reference.
    uint32_t alone = canvas.pixel(9, 4);
    EXPECT_NEAR(greenOf(alone), 128, 1);
    // The anchor is centred on x 4, so it lies over the line at columns 4 and 5. Two blends there
    // would give about 192 instead of 128.
    EXPECT_EQ(canvas.pixel(4, 4), alone);
    EXPECT_EQ(canvas.pixel(5, 4), alone);
    EXPECT_EQ(canvas.pixel(4, 2), alone); // the anchor alone
}

TEST_F(DrawShapesStrokeTest, WorldTransformScalesPensButNotTheThinnestLine)
{
    DrawCanvas canvas(12, 12);
    GpGraphics graphics = graphicsOn(canvas);
    ASSERT_EQ(gdipScaleWorldTransform(graphics, 2, 2, GpMatrixOrder::Prepend), GpStatus::Ok);
    // The line lands on x 2 to 8 at y 2 once scaled, so column 5 crosses it. A pen of width 0
    // stays one pixel thick although the scale is 2.
    ASSERT_EQ(line(graphics, pen(0), 1, 1, 4, 1), GpStatus::Ok);
    int32_t rows = 0;
    // Counting the white pixels of a column checks the thickness without fixing the rows it falls
    // on.
    for (int32_t y = 0; y < 12; ++y)
        rows += canvas.pixel(5, y) == white ? 1 : 0;
    EXPECT_EQ(rows, 1);

    // The count runs over the full column, so the thin line has to go first or its row would be
    // added to the next count.
    canvas.fill(black);
    ASSERT_EQ(line(graphics, pen(1), 1, 3, 4, 3), GpStatus::Ok);
    rows = 0;
    for (int32_t y = 0; y < 12; ++y)
        rows += canvas.pixel(5, y) == white ? 1 : 0;
    // A width of 1 times the scale of 2 gives two rows.
    EXPECT_EQ(rows, 2);
}

TEST_F(DrawShapesStrokeTest, DrawPathStrokesItsFigures)
{
    DrawCanvas canvas(8, 6);
    GpGraphics graphics = graphicsOn(canvas);
    GpPath path {};
    ASSERT_EQ(gdipCreatePath(GpFillMode::Alternate, path), GpStatus::Ok);
    // The same rectangle as in the outline test, so the path must give the same 6 by 4 box.
    ASSERT_EQ(gdipAddPathRectangle(path, 1, 1, 5, 3), GpStatus::Ok);
    ASSERT_EQ(gdipDrawPath(graphics, pen(1), path), GpStatus::Ok);
    std::vector<std::string> box { "........", ".######.", ".#....#.", ".#....#.", ".######.", "........" };
    EXPECT_EQ(picture(canvas), box);

    canvas.fill(black);
    // Resetting empties the path but keeps the handle valid, so the next figure can go into the
    // same object.
    ASSERT_EQ(gdipResetPath(path), GpStatus::Ok);
    ASSERT_EQ(gdipAddPathLine(path, 1, 2, 6, 2), GpStatus::Ok);
    ASSERT_EQ(gdipDrawPath(graphics, pen(1), path), GpStatus::Ok);
    EXPECT_EQ(row(canvas, 2), ".######.");
    EXPECT_EQ(gdipDeletePath(path), GpStatus::Ok);
    // The pen is new and the graphics live, so the deleted path is the reason for the refusal.
    EXPECT_EQ(gdipDrawPath(graphics, pen(1), path), GpStatus::InvalidParameter);
}

TEST_F(DrawShapesStrokeTest, BadCountsAndDeadObjectsAreRefusedAndDrawNothing)
{
    DrawCanvas canvas(6, 6);
    GpGraphics graphics = graphicsOn(canvas);
    GpPen live = pen(1);
    // This pen comes from pen(), so it stays in the fixture's list after being deleted here.
    // TearDown deletes it a second time and ignores the status.
    GpPen dead = pen(1);
    ASSERT_EQ(gdipDeletePen(dead), GpStatus::Ok);
    // One array serves many cases through the count passed with it. Joined Béziers need 4 points
    // and then 3 more for each further curve, so 5 and 1 are both wrong counts.
    const PointF points[] = { { 0, 0 }, { 5, 0 }, { 5, 5 }, { 0, 5 }, { 2, 2 } };
    const PointF withNan[] = { { 0, 0 }, { std::nanf(""), 1 } };
    const RectF negative[] = { { 0, 0, -1, 2 } };
    struct Case {
        const char* name;
        GpStatus status;
    };
    // The calls run as the table is built, all on one canvas. In the curve3 case past the end,
    // offset 2 plus 2 segments would need point 4, but with a count of 4 the last is point 3.
    const Case cases[] = {
        { "lines of one point", gdipDrawLines(graphics, live, points, 1) },
        { "lines without points", gdipDrawLines(graphics, live, nullptr, 3) },
        { "lines through NaN", gdipDrawLines(graphics, live, withNan, 2) },
        { "Béziers of five points", gdipDrawBeziers(graphics, live, points, 5) },
        { "Béziers of one point", gdipDrawBeziers(graphics, live, points, 1) },
        { "no rectangles", gdipDrawRectangles(graphics, live, negative, 0) },
        { "rectangle of negative width", gdipDrawRectangles(graphics, live, negative, 1) },
        { "polygon of one point", gdipDrawPolygon(graphics, live, points, 1) },
        { "curve of one point", gdipDrawCurve(graphics, live, points, 1) },
        { "curve3 past the last point", gdipDrawCurve3(graphics, live, points, 4, 2, 2, 0.5f) },
        { "curve3 of no segments", gdipDrawCurve3(graphics, live, points, 4, 0, 0, 0.5f) },
        { "curve3 from a negative offset", gdipDrawCurve3(graphics, live, points, 4, -1, 1, 0.5f) },
        { "closed curve of two points", gdipDrawClosedCurve(graphics, live, points, 2) },
        { "curve of NaN tension", gdipDrawCurve2(graphics, live, points, 3, std::nanf("")) },
        { "arc of infinite sweep", gdipDrawArc(graphics, live, 0, 0, 4, 4, 0, INFINITY) },
        { "ellipse with a dead pen", gdipDrawEllipse(graphics, dead, 0, 0, 4, 4) },
        { "pie with no pen", gdipDrawPie(graphics, GpPen {}, 0, 0, 4, 4, 0, 90) },
        { "path with no path", gdipDrawPath(graphics, live, GpPath {}) },
        { "line on no graphics", gdipDrawLineI(GpGraphics {}, live, 0, 0, 3, 3) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.status, GpStatus::InvalidParameter);
    }
    // The live pen is opaque white, so a stroke from any refused call would leave a '#' here.
    EXPECT_EQ(picture(canvas), std::vector<std::string>(6, "......"));
}

} // namespace
} // namespace plattest
