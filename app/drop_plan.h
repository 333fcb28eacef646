// What a drop on the viewer's window asks for: the files it opens and as
// what, or why it is refused. The front end turns the drag's data into a
// DropInput; the decision itself needs no display.
#pragma once

#include <string>
#include <vector>

namespace prismet {

struct DroppedItem {
    std::string path;  // local path; empty for a link that is not a local file
    bool isFolder = false;
};

struct DropInput {
    std::vector<DroppedItem> items;  // the dropped links, in the drag's order
    bool hasText = false;            // the drag carries text (no links)
    bool supportModifier = false;    // Ctrl held: the file is the current model's support
    bool hasModel = false;           // a model is open
};

enum class DropAction { refuse, openModel, openModelAndSupport, openSupport };

enum class DropRefusal {
    none,
    nothing,       // no link and no text
    text,          // text, not a file
    notLocal,      // a link that names no local file
    folder,        // a folder among the items
    unsupported,   // a file that is no STL, OBJ or 3MF
    tooMany,       // more than a model and its support
    supportOfOne,  // Ctrl with more than one file
    noModel,       // Ctrl, but no model to add the support to
};

struct DropPlan {
    DropAction action = DropAction::refuse;
    DropRefusal refusal = DropRefusal::none;
    std::string model;    // openModel, openModelAndSupport
    std::string support;  // openModelAndSupport, openSupport
    std::string culprit;  // the item a refusal names, when one is to blame
};

DropPlan planDrop(const DropInput& input);

}  // namespace prismet
