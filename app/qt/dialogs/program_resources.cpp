// Registration of the built-in resources and the program icon.
#include "app/qt/dialogs/program_resources.h"

// Q_INIT_RESOURCE declares the registration function and must stay outside
// any namespace.
static void registerPrismetResources() { Q_INIT_RESOURCE(prismet); }

namespace prismet {

void loadProgramResources() { registerPrismetResources(); }

QIcon programIcon() {
    loadProgramResources();
    return QIcon(QStringLiteral(":/icons/prismet.png"));
}

}  // namespace prismet
