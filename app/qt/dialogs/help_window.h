// The help window ("Prismet Help File"): the program's HTML help pages in a
// browser of their own, opened by the Help menu commands.
#pragma once

#include <QString>
#include <QUrl>
#include <QWidget>

#include "app/help_pages.h"

class QTextBrowser;

namespace prismet {

class HelpWindow : public QWidget {
    Q_OBJECT
public:
    // `location` is the folder that holds the pages: a directory, or a
    // resource folder starting with ':'.
    explicit HelpWindow(QString location = defaultHelpLocation(), QWidget* parent = nullptr);

    // The folder named by the PRISMET_HELP_DIR environment variable when it is
    // set, else the pages built into the program (":/help").
    static QString defaultHelpLocation();

    // Shows the page and brings the window to the front. When the page is
    // missing nothing is shown and false comes back: missing help never stops
    // the program.
    bool showHelpPage(HelpPage page);

    // The address of a page in `location`, empty when the page is missing.
    static QUrl helpPageUrl(const QString& location, HelpPage page);

    QTextBrowser* browser() const { return browser_; }

private:
    QString location_;
    QTextBrowser* browser_;
};

}  // namespace prismet
