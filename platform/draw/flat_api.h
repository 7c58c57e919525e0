// The flat 2-D drawing API in one include: start-up, graphics, pens and brushes,
// images, fonts and text. The gfx layer wraps it object by object.
#pragma once

#include "platform/draw/draw_geometry.h"
#include "platform/draw/draw_graphics.h"
#include "platform/draw/draw_guid.h"
#include "platform/draw/draw_image.h"
#include "platform/draw/draw_image_drawing.h"
#include "platform/draw/draw_image_encode.h"
#include "platform/draw/draw_image_metadata.h"
#include "platform/draw/draw_objects.h"
#include "platform/draw/draw_shapes.h"
#include "platform/draw/draw_status.h"
#include "platform/draw/draw_string_format.h"
#include "platform/draw/draw_text.h"
