// Rendering the view into a picture file or the clipboard.
#include "app/qt/picture_commands.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>

#include "app/picture_size.h"
#include "app/qt/measure_marks.h"
#include "display/frame_buffers.h"
#include "platform/png_file.h"
#include "session/frame_pass.h"
#include "session/scene_picture.h"

namespace prismet {

namespace {

// Lends the free functions of this source a static tr(). Translations are looked up under the
// context name PictureText, so renaming the class would detach the existing ones.
class PictureText {
    Q_DECLARE_TR_FUNCTIONS(PictureText)
};

// The switch has no default, so a compiler can warn when a new error value is added; none leaves
// it and yields an empty string.
QString sizeErrorText(PictureSizeError error, const QString& text) {
    switch (error) {
        case PictureSizeError::none:
            break;
        case PictureSizeError::malformed:
            return PictureText::tr(
                       "'%1' is not a size. Type the width and height in pixels, for example 1920x1080.")
                .arg(text);
        case PictureSizeError::empty:
            return PictureText::tr("'%1' is empty; the smallest picture is 1x1.").arg(text);
        case PictureSizeError::tooLarge:
            return PictureText::tr("'%1' is larger than the largest picture, %2x%3.")
                .arg(text)
                .arg(kMaxWindowWidth)
                .arg(kMaxWindowHeight);
    }
    return {};
}

}  // namespace

QImage renderPicture(Scene& scene, QSize size, QString* error, const std::vector<Vec3d>& marks) {
    const ScenePicture picture =
        renderScenePicture(scene, size.width(), size.height(), pictureSamples(size.width(), size.height()));
    if (picture.result == kFrameFailed) {
        if (error != nullptr) {
            *error = PictureText::tr("The picture cannot be drawn: %1")
                         .arg(QString::fromStdString(frameFailureCause(picture.failure)));
        }
        return {};
    }
    // This QImage only wraps the picture's bytes. The stride is passed because the rows are
    // packed, while QImage would otherwise expect each to be padded to four bytes: a width of 5
    // gives 15 bytes here, not 16.
    const QImage view(picture.rgb.data(), picture.width, picture.height, picture.width * 3,
                      QImage::Format_RGB888);
    QImage image = view.copy();  // the pixels outlive the picture
    paintMeasureMarks(image, picture.view, marks);
    return image;
}

bool savePicture(Scene& scene, const QString& path, QSize size, QString* error,
                 const std::vector<Vec3d>& marks) {
    // Must not be const as it is in renderPicture: with a const buffer QImage would treat the
    // pixels as read-only and paint on a copy of its own, and the PNG would lack the marks.
    ScenePicture picture =
        renderScenePicture(scene, size.width(), size.height(), pictureSamples(size.width(), size.height()));
    if (picture.result != kFrameFailed && !marks.empty()) {
        // Painted in place: the image only looks at the picture's pixels.
        QImage image(picture.rgb.data(), picture.width, picture.height, picture.width * 3,
                     QImage::Format_RGB888);
        paintMeasureMarks(image, picture.view, marks);
    }
    // Filled by either the failed frame or the failed write, so both end in the one message below.
    std::string reason;
    if (picture.result == kFrameFailed) {
        reason = frameFailureCause(picture.failure);
    } else if (writePngRgb(path.toStdString(), picture.width, picture.height, picture.rgb.data(), false,
                           &reason) == 0) {
        return true;
    }
    // Both values go into a single arg() call, so a "%2" inside the path is not taken for a
    // placeholder.
    if (error != nullptr) {
        *error =
            PictureText::tr("Cannot save the picture as %1: %2").arg(path, QString::fromStdString(reason));
    }
    return false;
}

// The text lives outside the loop, so after a refused size the dialog opens again with what the
// user typed, ready to be corrected.
std::optional<QSize> askPictureSize(QWidget* parent, QSize suggested) {
    QString text = QString::fromStdString(pictureSizeText(suggested.width(), suggested.height()));
    for (;;) {
        bool ok = false;
        text = QInputDialog::getText(parent, PictureText::tr("Save Picture"),
                                     PictureText::tr("Picture size in pixels (width x height):"),
                                     QLineEdit::Normal, text, &ok);
        // Tested before parsing, because a cancelled dialog also returns a string, which would
        // otherwise be answered with an error message.
        if (!ok) return std::nullopt;
        const PictureSize size = parsePictureSize(text.trimmed().toStdString());
        if (size.error == PictureSizeError::none) return QSize(size.width, size.height);
        QMessageBox::warning(parent, PictureText::tr("Save Picture"),
                             sizeErrorText(size.error, text.trimmed()));
    }
}

QString choosePictureFile(QWidget* parent, const QString& suggested) {
    QString path = QFileDialog::getSaveFileName(parent, PictureText::tr("Save Picture"), suggested,
                                                PictureText::tr("PNG images (*.png)"));
    // The first test keeps a cancelled dialog's empty path from turning into ".png". A name like
    // "view" becomes "view.png", while "view.PNG" already has a suffix and stays.
    if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".png");
    return path;
}

}  // namespace prismet
