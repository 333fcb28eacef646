// Deciding what a drop opens.
#include "app/drop_plan.h"

#include "app/model_folder.h"

namespace prismet {

namespace {

DropPlan refuse(DropRefusal why, std::string culprit = {}) {
    DropPlan plan;
    plan.refusal = why;
    plan.culprit = std::move(culprit);
    return plan;
}

}  // namespace

DropPlan planDrop(const DropInput& input) {
    if (input.items.empty()) return refuse(input.hasText ? DropRefusal::text : DropRefusal::nothing);
    // Every item must be a model file: opening part of a drop would leave the
    // user guessing which part was taken.
    for (const DroppedItem& item : input.items) {
        if (item.path.empty()) return refuse(DropRefusal::notLocal);
        if (item.isFolder) return refuse(DropRefusal::folder, item.path);
        if (!isModelFileName(item.path)) return refuse(DropRefusal::unsupported, item.path);
    }
    const std::size_t count = input.items.size();
    if (input.supportModifier) {
        if (count != 1) return refuse(DropRefusal::supportOfOne);
        if (!input.hasModel) return refuse(DropRefusal::noModel, input.items[0].path);
        DropPlan plan;
        plan.action = DropAction::openSupport;
        plan.support = input.items[0].path;
        return plan;
    }
    if (count > 2) return refuse(DropRefusal::tooMany);
    DropPlan plan;
    plan.model = input.items[0].path;
    if (count == 2) {
        plan.action = DropAction::openModelAndSupport;
        plan.support = input.items[1].path;
    } else {
        plan.action = DropAction::openModel;
    }
    return plan;
}

}  // namespace prismet
