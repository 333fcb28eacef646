// The Solid inside a public Model, and a Model around a finished Solid.
#pragma once

#include <memory>
#include <utility>

#include "model/solid.h"
#include "prismet/model.h"

namespace prismet {

struct ModelAccess {
    // The model's Solid; null for an empty default Model.
    static const std::shared_ptr<const Solid>& solidOf(const Model& model) { return model.solid_; }

    // `solid` must be prepared (facet flags and bounds) and is never changed
    // again: every copy of the Model reads it.
    static Model wrap(std::shared_ptr<const Solid> solid) {
        Model model;
        model.solid_ = std::move(solid);
        return model;
    }
};

}  // namespace prismet
