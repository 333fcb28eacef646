// Message boxes on Qt: caption and icon of each kind, a worker's report shown
// on the GUI thread while the worker waits, and no waiting once shutdown began.
#include "app/qt/qt_message_service.h"

#include <QtTest>
#include <future>
#include <thread>

#include "session/error_report.h"
#include "tests/qt/viewer_fixture.h"

using namespace prismet;

class QtMessageServiceTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { setTitleText("Prismet"); }
    void noteOnTheGuiThreadIsAnInformationBox();
    void workerWaitsUntilItsBoxIsClosed();
    void afterShutdownBeganWorkersDoNotWait();
    void workersBoxSaysItsWordsOverItsWindow();
};

void QtMessageServiceTest::noteOnTheGuiThreadIsAnInformationBox() {
    QtMessageService service;
    const ScopedMessageService installed(service);
    test::MessageBoxLog log;
    auto answer = test::answerEveryMessageBox(log);
    reportNote("The drawing thread could not be created.");
    reportError(2, 0);
    QCOMPARE(log.texts, (QStringList{"The drawing thread could not be created.", "Read error"}));
    QCOMPARE(log.icons, (std::vector{QMessageBox::Information, QMessageBox::Critical}));
    QCOMPARE(log.captions, (QStringList{"Prismet", "Prismet"}));
}

void QtMessageServiceTest::workerWaitsUntilItsBoxIsClosed() {
    QtMessageService service;
    const ScopedMessageService installed(service);
    std::atomic<bool> returned{false};
    bool waitingWhileShown = false;
    auto answer = test::answerMessageBox(QMessageBox::Ok, [&](QMessageBox* box) {
        QCOMPARE(box->text(), QStringLiteral("Error #32769  /a.stl"));
        waitingWhileShown = !returned && service.waitingCount() == 1;
    });
    std::thread worker([&] {
        reportError(kErrOpen, 0, "/a.stl");
        returned = true;
    });
    QTRY_VERIFY(returned);
    worker.join();
    QVERIFY(waitingWhileShown);
    QCOMPARE(service.waitingCount(), 0);
}

void QtMessageServiceTest::afterShutdownBeganWorkersDoNotWait() {
    QtMessageService service;
    const ScopedMessageService installed(service);
    service.beginShutdown();
    // No event loop runs here: a worker that waited for a box would never return.
    std::async(std::launch::async, [] { reportError(kErrRead, 0, "late"); }).wait();
    QCOMPARE(service.waitingCount(), 0);
    QVERIFY(QApplication::activeModalWidget() == nullptr);
}

// The box of a worker's report opens on the window given, centred, and keeps
// the numbered text folded away as its detail.
void QtMessageServiceTest::workersBoxSaysItsWordsOverItsWindow() {
    QWidget window;
    window.setGeometry(60, 80, 640, 480);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QtMessageService service;
    service.setWindow(&window);
    const ScopedMessageService installed(service);
    test::MessageBoxLog log;
    auto answer = test::answerEveryMessageBox(log);
    std::thread worker(
        [] { reportErrorInWords(kErrOpen, 0, "Cannot read a.stl: the file does not exist", "/a.stl"); });
    QTRY_COMPARE(log.texts.size(), 1);
    worker.join();
    QCOMPARE(log.texts.first(), QStringLiteral("Cannot read a.stl: the file does not exist"));
    QCOMPARE(log.details.first(), QStringLiteral("Error #32769  /a.stl"));
    QCOMPARE(log.parents.front(), &window);
    const QPoint offCentre = log.frames.front().center() - window.frameGeometry().center();
    QVERIFY2(offCentre.manhattanLength() <= 2,
             qPrintable(QStringLiteral("%1, %2").arg(offCentre.x()).arg(offCentre.y())));
}

QTEST_MAIN(QtMessageServiceTest)
#include "qt_message_service_test.moc"
