// Drag and drop on the frame window: the drag's data as a DropInput, and the
// status text that says why a drop was refused.
#pragma once

#include <QMimeData>
#include <QString>

#include "app/drop_plan.h"

namespace prismet {

DropInput dropInputFrom(const QMimeData& data, bool supportModifier, bool hasModel);

// The status bar's words for a refused drop.
QString dropRefusalText(const DropPlan& plan);

}  // namespace prismet
