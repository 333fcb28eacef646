// Saves a picture of a widget when PRISMET_SCREENSHOT_DIR names a folder, so
// the GUI tests double as the screenshot maker (run them under Xvfb).
#pragma once

#include <QDir>
#include <QPainter>
#include <QPixmap>
#include <QTest>
#include <QWidget>

namespace prismet::test {

inline void saveScreenshot(QWidget& widget, const QString& fileName) {
    const QString folder = qEnvironmentVariable("PRISMET_SCREENSHOT_DIR");
    if (folder.isEmpty()) return;
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    QTest::qWait(50);  // let the style finish its first paint
    QVERIFY(widget.grab().save(QDir(folder).filePath(fileName)));
}

// The same for a box open over `window`: the window's picture with the box's
// drawn where it stands, as the user sees the two.
inline void saveScreenshotWithBox(QWidget& window, QWidget& box, const QString& fileName) {
    const QString folder = qEnvironmentVariable("PRISMET_SCREENSHOT_DIR");
    if (folder.isEmpty()) return;
    QTest::qWait(50);  // let both finish their first paint
    QPixmap shot = window.grab();
    QPainter painter(&shot);
    painter.drawPixmap(box.mapToGlobal(QPoint(0, 0)) - window.mapToGlobal(QPoint(0, 0)), box.grab());
    painter.end();
    QVERIFY(shot.save(QDir(folder).filePath(fileName)));
}

}  // namespace prismet::test
