// Under a locale with a decimal comma, which QApplication applies to the
// process, the status texts still use a point.
#include <QApplication>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "scene/frame_renderer.h"
#include "tests/qt/viewer_fixture.h"

using namespace prismet;

class LocaleTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void timingTextKeepsThePoint();
    void drawnFrameShowsTimingWithAPoint();
};

void LocaleTest::initTestCase() {
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", 0.5);
    if (std::string(text) != "0,5") QSKIP("no locale with a decimal comma could be made (localedef)");
}

void LocaleTest::timingTextKeepsThePoint() {
    QCOMPARE(QString::fromStdString(frameStatusText(0.25, 40.0)), QStringLiteral("0.250 40.0K tps"));
}

void LocaleTest::drawnFrameShowsTimingWithAPoint() {
    ViewerOptions options;
    options.files = {test::kModel};
    test::RunningViewer viewer(options);
    const QRegularExpression timing(QStringLiteral("^\\d+\\.\\d{3} \\d+\\.\\dK tps$"));
    QTRY_VERIFY2(timing.match(viewer.field(1)).hasMatch(), qPrintable(viewer.field(1)));
}

// Makes a German locale in a temporary directory and selects it before
// QApplication takes the locale from the environment.
int main(int argc, char** argv) {
    QTemporaryDir locales;
    const std::string dir = locales.path().toStdString();
    const std::string make = "localedef -i de_DE -f UTF-8 '" + dir + "/de_DE.UTF-8' >/dev/null 2>&1";
    if (locales.isValid() && std::system(make.c_str()) == 0) {
        ::setenv("LOCPATH", dir.c_str(), 1);
        ::setenv("LC_ALL", "de_DE.UTF-8", 1);
    }
    QApplication app(argc, argv);
    LocaleTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "locale_test.moc"
