// A scripted run for pictures of the window: run some menu commands, wait
// until the model is loaded and drawn, save the window as an image and quit.
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <vector>

namespace prismet {

class ViewerSession;

class ScreenshotRun final : public QObject {
    Q_OBJECT

public:
    // Starts watching `session`; `commands` run once the files are loaded.
    ScreenshotRun(ViewerSession& session, QString path, std::vector<int> commands);

private:
    void check();
    bool settled() const;

    ViewerSession& session_;
    QString path_;
    std::vector<int> commands_;
    bool commandsRun_ = false;
    int quietChecks_ = 0;
    int lastImageCount_ = -1;
    QTimer timer_;
};

}  // namespace prismet
