// prismet: the desktop viewer. `prismet [MODEL [SUPPORT]]` opens the files as
// Read STL and Read Support would.
#include <QApplication>
#include <QCommandLineParser>
#include <memory>
#include <vector>

#include "app/qt/screenshot.h"
#include "app/qt/viewer_session.h"

namespace {

struct CommandLine {
    prismet::ViewerOptions options;
    QString screenshot;
    std::vector<int> commands;
};

CommandLine parseCommandLine(const QApplication& app) {
    QCommandLineParser parser;
    parser.setApplicationDescription("Prismet: a viewer for STL and .OBJ solid models.");
    parser.addHelpOption();
    parser.addPositionalArgument("MODEL", "Model file to open, as Read STL would.", "[MODEL");
    parser.addPositionalArgument("SUPPORT", "Support model to add, as Read Support would.", "[SUPPORT]]");
    const QCommandLineOption screenshot("screenshot", "Save the window as FILE once drawn, then end.",
                                        "FILE");
    const QCommandLineOption command("command", "Run menu command ID once the files are loaded (repeatable).",
                                     "ID");
    const QCommandLineOption noHelp("no-help", "Run without the help window.");
    parser.addOptions({screenshot, command, noHelp});
    parser.process(app);

    CommandLine line;
    line.options.programPath = QApplication::arguments().constFirst().toStdString();
    line.options.files = parser.positionalArguments().mid(0, 2);
    line.options.help = !parser.isSet(noHelp);
    line.screenshot = parser.value(screenshot);
    for (const QString& id : parser.values(command)) line.commands.push_back(id.toInt());
    return line;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Prismet");
    const CommandLine line = parseCommandLine(app);

    prismet::ViewerSession session(line.options);
    std::unique_ptr<prismet::ScreenshotRun> screenshot;
    if (session.start()) {
        if (!line.screenshot.isEmpty()) {
            screenshot = std::make_unique<prismet::ScreenshotRun>(session, line.screenshot, line.commands);
        } else {
            for (const int id : line.commands) session.frame()->runMenuCommand(id);
        }
        QApplication::exec();
    }
    screenshot.reset();
    session.shutdown();
    return 0;
}
