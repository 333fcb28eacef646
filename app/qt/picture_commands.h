// File › Save Picture and Edit › Copy Picture: the view as prismet-render
// draws it, at the window's size or one the user types, anti-aliased with
// pictureSamples() (app/picture_size.h) as prismet-render's --antialias.
#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <QWidget>
#include <optional>
#include <vector>

#include "model/vec3d.h"
#include "scene/scene.h"

namespace prismet {

// The scene drawn at `size` by a renderer of its own, anti-aliased, with
// the measuring marks of `marks` (model points) painted over it when there
// are any. A null image with the reason in `error` when no frame can be drawn
// at that size.
QImage renderPicture(Scene& scene, QSize size, QString* error, const std::vector<Vec3d>& marks = {});

// Draws the scene at `size` (with `marks` as renderPicture) and writes it as
// PNG, with the same writer as prismet-render. False with the reason in
// `error`.
bool savePicture(Scene& scene, const QString& path, QSize size, QString* error,
                 const std::vector<Vec3d>& marks = {});

// Asks for "WIDTH x HEIGHT" with `suggested` filled in; a text that is no
// size is answered with a message that says why, and asked again. Nothing
// when the dialog is cancelled.
std::optional<QSize> askPictureSize(QWidget* parent, QSize suggested);

// The file dialog for the PNG; ".png" is added to a name without suffix.
// Empty when it was cancelled.
QString choosePictureFile(QWidget* parent, const QString& suggested);

}  // namespace prismet
