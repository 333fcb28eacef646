// Message boxes on Qt: caption and icon of each kind, a worker's report shown
// on the GUI thread while the worker waits, and no waiting once shutdown began.
#include "app/qt/qt_message_service.h"

#include <QtTest>
#include <future>
#include <thread>

#include "app/error_report.h"
#include "tests/qt/viewer_fixture.h"

using namespace prismet;

class QtMessageServiceTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { setTitleText("Prismet"); }
    void noteOnTheGuiThreadIsAnInformationBox();
    void workerWaitsUntilItsBoxIsClosed();
    void afterShutdownBeganWorkersDoNotWait();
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

QTEST_MAIN(QtMessageServiceTest)
#include "qt_message_service_test.moc"
