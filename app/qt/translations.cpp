// Loading the viewer's and Qt's translations and handing them to the core.
#include "app/qt/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>
#include <string>

#include "platform/translation.h"

namespace prismet {

namespace {

std::unique_ptr<QTranslator> viewerTranslator;
std::unique_ptr<QTranslator> qtTranslator;

// The core asks with UTF-8 English texts; an unchanged answer means there is
// no translation, and the core keeps its own English.
bool translateWithQt(const char* context, const char* sourceText, std::string& text) {
    const QByteArray shown = QCoreApplication::translate(context, sourceText).toUtf8();
    if (shown == sourceText) return false;
    text.assign(shown.constData(), static_cast<std::size_t>(shown.size()));
    return true;
}

}  // namespace

bool installTranslations(const QLocale& locale) {
    removeTranslations();
    auto viewer = std::make_unique<QTranslator>();
    if (!viewer->load(locale, QStringLiteral("prismet"), QStringLiteral("_"), QStringLiteral(":/i18n"))) {
        return false;
    }
    QCoreApplication::installTranslator(viewer.get());
    viewerTranslator = std::move(viewer);
    // Qt's own texts (the standard buttons) when the system has them.
    auto qt = std::make_unique<QTranslator>();
    if (qt->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(qt.get());
        qtTranslator = std::move(qt);
    }
    installTranslator(&translateWithQt);
    return true;
}

void removeTranslations() {
    installTranslator(nullptr);
    for (std::unique_ptr<QTranslator>* t : {&viewerTranslator, &qtTranslator}) {
        if (*t) QCoreApplication::removeTranslator(t->get());
        t->reset();
    }
}

}  // namespace prismet
