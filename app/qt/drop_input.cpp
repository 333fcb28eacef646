// Turning a drag's links into local paths, and a refusal into words.
#include "app/qt/drop_input.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QUrl>

namespace prismet {

namespace {
// Translates between Qt's drag data and the plain types of the drop planner. On the way in, each
// dragged link becomes an item with an absolute path; on the way out, a plan's refusal becomes a
// translated sentence. This class exists only to give those free functions a tr() with a
// translation context of its own.
class DropText {
    Q_DECLARE_TR_FUNCTIONS(DropText)
};
}  // namespace

DropInput dropInputFrom(const QMimeData& data, bool supportModifier, bool hasModel) {
    DropInput input;
    input.supportModifier = supportModifier;
    input.hasModel = hasModel;
    input.hasText = data.hasText();
    // Text without links still yields an input with hasText set, so it can be refused as text.
    if (!data.hasUrls()) return input;
    for (const QUrl& url : data.urls()) {
        DroppedItem item;
        if (url.isLocalFile()) {
            const QFileInfo info(url.toLocalFile());
            item.path = info.absoluteFilePath().toStdString();
            item.isFolder = info.isDir();
        }
        // A link that is not a local file is added with an empty path, not skipped, so the planner
        // still sees it.
        input.items.push_back(std::move(item));
    }
    return input;
}

QString dropRefusalText(const DropPlan& plan) {
    // Only the file name is shown, not the path; the refusals without %1 ignore it.
    const QString name = QFileInfo(QString::fromStdString(plan.culprit)).fileName();
    switch (plan.refusal) {
        case DropRefusal::none:
            return {};
        case DropRefusal::nothing:
            return DropText::tr("Nothing to open in that drop");
        case DropRefusal::text:
            return DropText::tr("A text was dropped; drop a model file (STL, OBJ or 3MF)");
        case DropRefusal::notLocal:
            return DropText::tr("Only files on this computer can be opened");
        case DropRefusal::folder:
            return DropText::tr("%1 is a folder; drop a model file (STL, OBJ or 3MF)").arg(name);
        case DropRefusal::unsupported:
            return DropText::tr("%1 is not an STL, OBJ or 3MF file").arg(name);
        case DropRefusal::tooMany:
            return DropText::tr("Drop one model, or a model and its support");
        case DropRefusal::supportOfOne:
            return DropText::tr("Ctrl+drop adds one support file");
        case DropRefusal::noModel:
            return DropText::tr("Open a model before adding %1 as its support").arg(name);
    }
    return {};
}

}  // namespace prismet
