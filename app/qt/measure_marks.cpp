// Painting the measuring marks.
#include "app/qt/measure_marks.h"

#include <QColor>
#include <QPen>

#include "scene/pixel_ray.h"

namespace prismet {

void paintMeasureMarks(QPainter& painter, const std::vector<QPointF>& at) {
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor dark(0, 0, 0, 200);
    const QColor light(255, 220, 0);
    // Starting at 1 draws no line for zero points or one. The 2 wide light stroke over the 4 wide
    // dark one leaves a rim of 1 on each side.
    for (std::size_t i = 1; i < at.size(); ++i) {
        painter.setPen(QPen(dark, 4));
        painter.drawLine(at[i - 1], at[i]);
        painter.setPen(QPen(light, 2));
        painter.drawLine(at[i - 1], at[i]);
    }
    painter.setPen(QPen(dark, 2));
    painter.setBrush(light);
    // The markers come last so that they cover the line ends.
    for (const QPointF& p : at) painter.drawEllipse(p, 4.5, 4.5);
}

void paintMeasureMarks(QImage& image, const ShownView& view, const std::vector<Vec3d>& points) {
    if (points.empty() || !view.valid || image.isNull()) return;
    std::vector<QPointF> at;
    at.reserve(points.size());
    for (const Vec3d& p : points) {
        // The added 0.5 aims at the pixel's centre: in an image 100 rows high, picture row 0
        // becomes 100 - 1 - 0 + 0.5 = 99.5, the middle of the lowest row.
        const PicturePoint picture = pictureOfPoint(view.screen, view.sampleFactor, p);
        // Picture rows count up from the bottom, the image's down from the top.
        at.emplace_back(picture.x + 0.5, image.height() - 1 - picture.y + 0.5);
    }
    QPainter painter(&image);
    paintMeasureMarks(painter, at);
}

}  // namespace prismet
