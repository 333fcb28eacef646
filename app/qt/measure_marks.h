// The measuring marks as the view paints them over its picture, and into a
// saved or copied picture when the user asks for them there.
#pragma once

#include <QImage>
#include <QPainter>
#include <QPointF>
#include <vector>

#include "model/vec3d.h"
#include "scene/frame_renderer.h"

namespace prismet {

// Round markers with a dark rim at `at` (painter coordinates) and the line
// between them, each light on dark so that they show on any shade.
void paintMeasureMarks(QPainter& painter, const std::vector<QPointF>& at);

// Paints the marks of model points `points` into `image`, drawn as `view`
// says (rows top-down). Nothing without points or without a valid view.
void paintMeasureMarks(QImage& image, const ShownView& view, const std::vector<Vec3d>& points);

}  // namespace prismet
