// The flat 2-D drawing API in one include: start-up, graphics, pens and brushes,
// images, fonts and text. The gfx layer wraps it object by object. Saving images and
// their metadata are a library of their own: platform/draw/encoding.
#pragma once

#include "platform/draw/draw_status.h"
#include "platform/draw/geometry/draw_geometry.h"
#include "platform/draw/graphics/draw_graphics.h"
#include "platform/draw/image/draw_image.h"
#include "platform/draw/image/draw_image_drawing.h"
#include "platform/draw/shapes/draw_objects.h"
#include "platform/draw/shapes/draw_shapes.h"
#include "platform/draw/text/draw_string_format.h"
#include "platform/draw/text/draw_text.h"
