// prismet: the desktop viewer. `prismet [MODEL [SUPPORT]]` opens the files as
// Open Model and Open Support would.
#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <memory>
#include <string_view>
#include <vector>

#include "app/qt/screenshot.h"
#include "app/qt/translations.h"
#include "app/qt/viewer_preferences.h"
#include "app/qt/viewer_session.h"
#include "platform/progress_output.h"
#include "prismet_version.h"

namespace {

struct CommandLine {
    prismet::ViewerOptions options;
    QString screenshot;
    std::vector<int> commands;
};

// With `helpOrVersionOnly`, answers --help and --version and returns
// otherwise, leaving every other option, Qt's own among them, to the full pass.
CommandLine parseCommandLine(const QCoreApplication& app, bool helpOrVersionOnly = false) {
    QCommandLineParser parser;
    parser.setApplicationDescription("Prismet: a viewer for STL, OBJ and 3MF solid models.");
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    parser.addPositionalArgument("MODEL", "Model file to open, as File > Open Model would.", "[MODEL");
    parser.addPositionalArgument("SUPPORT", "Support model to add, as File > Open Support would.",
                                 "[SUPPORT]]");
    const QCommandLineOption screenshot("screenshot", "Save the window as FILE once drawn, then end.",
                                        "FILE");
    const QCommandLineOption command("command", "Run menu command ID once the files are loaded (repeatable).",
                                     "ID");
    const QCommandLineOption noHelp("no-help", "Run without the help window.");
    parser.addOptions({screenshot, command, noHelp});
    if (helpOrVersionOnly) {
        parser.parse(QCoreApplication::arguments());
        if (parser.isSet(help) || parser.isSet("help-all")) parser.showHelp(0);
        if (parser.isSet(version)) parser.showVersion();
        return {};
    }
    parser.process(app);

    CommandLine line;
    line.options.programPath = QCoreApplication::arguments().constFirst().toStdString();
    line.options.files = parser.positionalArguments().mid(0, 2);
    line.options.help = !parser.isSet(noHelp);
    line.screenshot = parser.value(screenshot);
    for (const QString& id : parser.values(command)) line.commands.push_back(id.toInt());
    return line;
}

// --help and --version are answered before QApplication exists, which would
// need a display.
bool asksForHelpOrVersion(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--") break;
        if (arg == "-h" || arg == "--help" || arg == "-?" || arg == "--help-all" || arg == "-v" ||
            arg == "--version")
            return true;
    }
    return false;
}

// Runs the --command ids once the files of the command line are loaded.
void runCommandsAfterLoads(prismet::FrameWindow& frame, const std::vector<int>& commands) {
    auto run = [&frame, commands] {
        for (const int id : commands) frame.runMenuCommand(id);
    };
    if (!frame.loadPending()) {
        run();
        return;
    }
    // Lives with the frame until the last load is done.
    auto* waiter = new QObject(&frame);
    QObject::connect(&frame, &prismet::FrameWindow::loadDone, waiter, [&frame, run, waiter] {
        if (frame.loadPending()) return;
        QObject::disconnect(&frame, nullptr, waiter, nullptr);
        waiter->deleteLater();
        run();
    });
}

}  // namespace

int main(int argc, char** argv) {
    if (asksForHelpOrVersion(argc, argv)) {
        const QCoreApplication core(argc, argv);
        QCoreApplication::setApplicationName("prismet");  // as the program is called
        QCoreApplication::setApplicationVersion(PRISMET_VERSION);
        parseCommandLine(core, true);
    }
    QApplication app(argc, argv);
    // QSettings keep the preferences in ~/.config/Prismet/Prismet.conf.
    QApplication::setOrganizationName("Prismet");
    QApplication::setApplicationName("Prismet");
    QApplication::setApplicationVersion(PRISMET_VERSION);
    QGuiApplication::setDesktopFileName("prismet");
    prismet::installTranslations(QLocale());
    const CommandLine line = parseCommandLine(app);
    // The core's progress lines are for whoever debugs it; stdout stays empty.
    if (qEnvironmentVariableIsSet("PRISMET_PROGRESS")) prismet::setProgressOutput(stderr);

    prismet::ViewerSession session(line.options);
    prismet::restoreFramingPreference(session.viewer().scene);
    prismet::restoreViewerPreferences(session.viewer().preferences);
    std::unique_ptr<prismet::ScreenshotRun> screenshot;
    if (session.start()) {
        if (!line.screenshot.isEmpty()) {
            screenshot = std::make_unique<prismet::ScreenshotRun>(session, line.screenshot, line.commands);
        } else {
            runCommandsAfterLoads(*session.frame(), line.commands);
        }
        QApplication::exec();
    }
    screenshot.reset();
    session.shutdown();
    return 0;
}
