// Saves a picture of a widget when PRISMET_SCREENSHOT_DIR names a folder, so
// the GUI tests double as the screenshot maker (run them under Xvfb).
#pragma once

#include <QDir>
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

}  // namespace prismet::test
