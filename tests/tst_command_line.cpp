// The command line, read as main() reads it and given to the built program:
// --language en or bg picks the edition, Bulgarian without it; a language the
// lab does not have is one line on standard error and code 2, and --help and
// --version print and end with code 0, all three before the toolkit starts.
// An accepted command line goes on to open the windows: without a display the
// program gets that far and ends with the display's code 1.

#include "app/CommandLine.h"

#include <QProcess>
#include <QTest>

using runtime::Edition;
Q_DECLARE_METATYPE(runtime::Edition)

namespace {

QProcessEnvironment withoutDisplay() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        env.remove(QString::fromLatin1(name));
    }
    return env;
}

constexpr int kNoDisplay = 1; // the program's code when it cannot open a window

} // namespace

class CommandLineTest : public QObject {
    Q_OBJECT

private slots:
    void table_data();
    void table();
};

void CommandLineTest::table_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Edition>("edition"); // when the program goes on
    QTest::addColumn<int>("exitCode");    // the program's code without a display
    QTest::addColumn<QString>("out");     // what standard output holds, in part
    QTest::addColumn<QString>("err");     // what standard error holds, in part

    const QString version = QStringLiteral("brinell-virtual-test " BRINELL_VERSION "\n");
    QTest::newRow("en") << QStringList{"--language", "en"} << Edition::English << kNoDisplay
                        << QString() << QString();
    QTest::newRow("en, one word") << QStringList{"--language=en"} << Edition::English << kNoDisplay
                                  << QString() << QString();
    QTest::newRow("bg") << QStringList{"--language", "bg"} << Edition::Bulgarian << kNoDisplay
                        << QString() << QString();
    QTest::newRow("none") << QStringList{} << Edition::Bulgarian << kNoDisplay << QString()
                          << QString();
    QTest::newRow("unknown language")
        << QStringList{"--language", "fr"} << Edition::Bulgarian << 2 << QString()
        << QStringLiteral("brinell-virtual-test: no edition in language \"fr\"; use "
                          "--language bg or --language en\n");
    QTest::newRow("no language given")
        << QStringList{"--language"} << Edition::Bulgarian << 2 << QString()
        << QStringLiteral("Missing value after '--language'");
    QTest::newRow("unknown option") << QStringList{"--colour"} << Edition::Bulgarian << 2
                                    << QString() << QStringLiteral("Unknown option 'colour'");
    QTest::newRow("help") << QStringList{"--help"} << Edition::Bulgarian << 0
                          << QStringLiteral("-l, --language <code>") << QString();
    QTest::newRow("version") << QStringList{"--version"} << Edition::Bulgarian << 0 << version
                             << QString();
}

void CommandLineTest::table() {
    QFETCH(QStringList, arguments);
    QFETCH(Edition, edition);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, err);

    // As main() reads it.
    const commandline::Request request =
        commandline::read(QStringList{QStringLiteral(BRINELL_PROGRAM)} + arguments);
    const bool goesOn = exitCode == kNoDisplay;
    QCOMPARE(request.exitCode.has_value(), !goesOn);
    if (goesOn) {
        QCOMPARE(request.edition, edition);
    } else {
        QCOMPARE(*request.exitCode, exitCode);
    }

    // As the program does it.
    QProcess program;
    program.setProcessEnvironment(withoutDisplay());
    program.start(QStringLiteral(BRINELL_PROGRAM), arguments);
    QVERIFY(program.waitForFinished(20000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), exitCode);
    const QString printed = QString::fromLocal8Bit(program.readAllStandardOutput());
    const QString said = QString::fromLocal8Bit(program.readAllStandardError());
    if (goesOn) {
        // It reached the display, which is not there, and said only that.
        QVERIFY2(printed.isEmpty(), qPrintable(printed));
        QCOMPARE(said.count(QLatin1Char('\n')), 1);
        return;
    }
    QVERIFY2(printed.contains(out), qPrintable(printed));
    QVERIFY2(said.contains(err), qPrintable(said));
    if (exitCode == 0) {
        QVERIFY2(said.isEmpty(), qPrintable(said));
    } else {
        QVERIFY2(printed.isEmpty(), qPrintable(printed));
        QCOMPARE(said.count(QLatin1Char('\n')), 1);
        QVERIFY(said.endsWith(QLatin1Char('\n')));
    }
    if (arguments == QStringList{"--help"}) {
        for (const char* option : {"-h, --help", "-v, --version"}) {
            QVERIFY2(printed.contains(QLatin1String(option)), option);
        }
    }
}

QTEST_MAIN(CommandLineTest)
#include "tst_command_line.moc"
