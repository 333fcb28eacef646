// The user interface in the system's language: the viewer's translation from
// the built-in resources, Qt's own for its standard buttons, and the core's
// translator hook backed by them.
#pragma once

#include <QLocale>

namespace prismet {

// Replaces the installed translations by those for `locale`'s languages and
// installs the core's translator. Returns false, leaving English, when the
// viewer has no translation for any of them. GUI thread, before the worker
// threads start.
bool installTranslations(const QLocale& locale);

// Removes the translations and the core's translator: English again.
void removeTranslations();

}  // namespace prismet
