// Help window: finds the help pages and shows them in a text browser.
#include "app/qt/dialogs/help_window.h"

#include <QDir>
#include <QFileInfo>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "app/qt/dialogs/program_resources.h"

namespace prismet {

namespace {
// Shows help pages from a directory or from Qt's resource system in one reusable window. The
// constructor keeps the folder, and each request joins it with the page's file name, turns the
// result into a URL and loads that into the browser. An empty URL means the page is missing and
// ends the request before the window appears.
constexpr int kWidth = 640;
constexpr int kHeight = 520;
}  // namespace

// Qt::Window keeps this a top-level window even when it has a parent.
HelpWindow::HelpWindow(QString location, QWidget* parent)
    : QWidget(parent, Qt::Window), location_(std::move(location)), browser_(new QTextBrowser(this)) {
    setWindowTitle(tr("Prismet Help File"));
    setWindowIcon(programIcon());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);
    browser_->setOpenLinks(true);
    browser_->setOpenExternalLinks(false);
    resize(kWidth, kHeight);
}

QString HelpWindow::defaultHelpLocation() {
    QString fromEnvironment = qEnvironmentVariable("PRISMET_HELP_DIR");
    if (!fromEnvironment.isEmpty()) return fromEnvironment;
    // Paths under ":/" can be found only once the resources are registered.
    loadProgramResources();
    return QStringLiteral(":/help");
}

QUrl HelpWindow::helpPageUrl(const QString& location, HelpPage page) {
    const std::string_view name = helpPageFile(page);
    const QString path = QDir(location).filePath(QString::fromLatin1(name.data(), qsizetype(name.size())));
    if (!QFileInfo(path).isFile()) return {};
    // QTextBrowser needs a URL here: ":/help/a.html" becomes "qrc:/help/a.html".
    if (path.startsWith(QLatin1Char(':'))) return QUrl(QStringLiteral("qrc") + path);
    return QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
}

bool HelpWindow::showHelpPage(HelpPage page) {
    const QUrl url = helpPageUrl(location_, page);
    if (url.isEmpty()) return false;
    browser_->setSource(url);
    show();
    raise();
    activateWindow();
    return true;
}

}  // namespace prismet
