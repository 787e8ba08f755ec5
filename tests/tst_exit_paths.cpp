// The built program ended from outside: SIGTERM and SIGINT end it as the exit
// button does, with code 0; without a display it says so in one line and ends
// with code 1, without the toolkit's abort.

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <QThread>

#include <csignal>

namespace {

// The signals the process has a handler for, from the kernel's own record.
quint64 caughtSignals(qint64 pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) {
        return 0;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("SigCgt:")) {
            return line.mid(7).trimmed().toULongLong(nullptr, 16);
        }
    }
    return 0;
}

bool catches(qint64 pid, int signal) {
    return (caughtSignals(pid) >> (signal - 1)) & 1U;
}

QProcessEnvironment withoutDisplay() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        env.remove(QString::fromLatin1(name));
    }
    return env;
}

} // namespace

class ExitPathsTest : public QObject {
    Q_OBJECT

private slots:
    void signalEndsTheProgramAsTheExitDoes_data();
    void signalEndsTheProgramAsTheExitDoes();
    void withoutADisplayOneLineAndCodeOne_data();
    void withoutADisplayOneLineAndCodeOne();
};

void ExitPathsTest::signalEndsTheProgramAsTheExitDoes_data() {
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM") << SIGTERM;
    QTest::newRow("SIGINT") << SIGINT;
}

void ExitPathsTest::signalEndsTheProgramAsTheExitDoes() {
    QFETCH(int, signal);
    QProcess program;
    QProcessEnvironment env = withoutDisplay();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(BRINELL_PROGRAM), {});
    QVERIFY(program.waitForStarted());
    // Wait until the program has its handler, not for a length of time.
    const QDeadlineTimer deadline(30000);
    while (!catches(program.processId(), signal) && !deadline.hasExpired()) {
        QThread::msleep(5);
    }
    QVERIFY2(catches(program.processId(), signal), "the program never installed its handler");
    ::kill(static_cast<pid_t>(program.processId()), signal);
    QVERIFY(program.waitForFinished(30000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
}

void ExitPathsTest::withoutADisplayOneLineAndCodeOne_data() {
    QTest::addColumn<QString>("variable");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("said");
    QTest::newRow("no display at all") << QString() << QString() << QByteArray("no display");
    // A Wayland session without XWayland: the program still asks for X11.
    QTest::newRow("Wayland only") << "WAYLAND_DISPLAY"
                                  << "wayland-0" << QByteArray("no display");
    QTest::newRow("X server gone") << "DISPLAY"
                                   << ":987" << QByteArray("cannot open the display");
}

void ExitPathsTest::withoutADisplayOneLineAndCodeOne() {
    QFETCH(QString, variable);
    QFETCH(QString, value);
    QFETCH(QByteArray, said);
    QProcess program;
    QProcessEnvironment env = withoutDisplay();
    if (!variable.isEmpty()) {
        env.insert(variable, value);
    }
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(BRINELL_PROGRAM), {});
    QVERIFY(program.waitForFinished(30000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 1);
    const QByteArray stderrText = program.readAllStandardError();
    QCOMPARE(stderrText.count('\n'), 1);
    QVERIFY2(stderrText.contains(said), stderrText.constData());
}

QTEST_GUILESS_MAIN(ExitPathsTest)
#include "tst_exit_paths.moc"
