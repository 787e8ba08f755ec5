// A whole run in the English edition beside the same run in Bulgarian, on the
// virtual clock: the student's clicks through the setup screens, then every
// moment of the run's schedule, just before and at it, then the exit button.
// At every step the two runs stand alike, control for control: which screens
// are loaded and in front, and each control's place, visibility, text, choice
// and picture name. And every picture with words that the English screen in
// front shows is painted from its English twin; by the end every twin has been
// on screen.

#include "runtime/PictureBox.h"
#include "runtime/Pictures.h"
#include "runtime/Screen.h"
#include "screens/Schedule.h"
#include "screens/result/Form10.h"
#include "screens/setup/Form2.h"
#include "screens/setup/Form3.h"
#include "screens/setup/Form4.h"
#include "screens/setup/form1.h"
#include "support/Harness.h"

#include <QAbstractButton>
#include <QDirIterator>
#include <QLineEdit>
#include <QSet>
#include <QTest>

#include <functional>

using namespace std::chrono_literals;
using runtime::Edition;

namespace {

struct Step {
    QString name;
    std::function<void(testing::Harness&)> act;
};

// The run's steps: the setup clicks (load row 2, the 10 mm ball, 40 s), then
// the run's table of moments, then the exit.
std::vector<Step> steps() {
    using testing::clickOn;
    std::vector<Step> out{
        {"title screen", [](testing::Harness& h) { h.startOnTitle(); }},
        {"start", [](testing::Harness& h) { clickOn(h.screens.screen<form1>().Picture2); }},
        {"load chosen",
         [](testing::Harness& h) { clickOn(testing::loadOption(h.screens.screen<Form2>(), 2)); }},
        {"load's Next", [](testing::Harness& h) { clickOn(h.screens.screen<Form2>().Picture2); }},
        {"ball chosen", [](testing::Harness& h) { clickOn(h.screens.screen<Form3>().Option4); }},
        {"ball's Next", [](testing::Harness& h) { clickOn(h.screens.screen<Form3>().Picture2); }},
        {"dwell chosen", [](testing::Harness& h) { clickOn(h.screens.screen<Form4>().Option3); }},
        {"dwell's Next", [](testing::Harness& h) { clickOn(h.screens.screen<Form4>().Picture2); }},
    };
    for (const schedule::HandOver& step : schedule::kRun) {
        const QString screen = QString::fromLatin1(step.screen.data(), step.screen.size());
        const auto at = step.at;
        out.push_back(
            {"just before " + screen, [at](testing::Harness& h) { h.clock.advanceTo(at - 1ms); }});
        out.push_back({screen + " shown", [at](testing::Harness& h) { h.clock.advanceTo(at); }});
    }
    out.push_back({"exit button shown", [](testing::Harness& h) {
                       h.clock.advanceTo(schedule::kResultOpens + 4000ms);
                   }});
    out.push_back({"exit clicked",
                   [](testing::Harness& h) { clickOn(h.screens.screen<Form10>().Picture9); }});
    return out;
}

QString rect(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Everything the student could see or the screens could read, in words.
QStringList stateOf(const testing::Harness& h) {
    QStringList lines;
    const runtime::Screen* front = h.screens.inFront();
    lines << QStringLiteral("in front: %1, ended: %2")
                 .arg(front ? front->windowTitle() : QStringLiteral("none"))
                 .arg(h.ended);
    for (const QString& name : h.screens.loadedNames()) {
        const runtime::Screen* screen = h.screens.loaded(name);
        lines << name + QStringLiteral(" at ") + rect(screen->geometry()) +
                     (screen->isHidden() ? QStringLiteral(" hidden") : QString());
        for (const QWidget* control : screen->findChildren<QWidget*>()) {
            QString line = QLatin1String(control->metaObject()->className()) + QLatin1Char(' ') +
                           rect(control->geometry()) +
                           (control->isHidden() ? QStringLiteral(" hidden") : QString());
            if (const auto* box = qobject_cast<const runtime::PictureBox*>(control)) {
                line += QLatin1Char(' ') + box->picture();
            }
            if (const auto* text = qobject_cast<const QLineEdit*>(control)) {
                line += QStringLiteral(" \"%1\"").arg(text->text());
            }
            if (const auto* button = qobject_cast<const QAbstractButton*>(control)) {
                line += button->isChecked() ? QStringLiteral(" checked") : QString();
            }
            lines << line;
        }
    }
    return lines;
}

// Checks that every picture with words on the screen in front is painted from
// its English twin, where the twin's lettering differs from the original's;
// adds their names to `seen`.
void checkTwinsShown(const testing::Harness& h, const QString& step, QSet<QString>& seen) {
    const runtime::Screen* front = h.screens.inFront();
    if (!front) {
        return;
    }
    for (runtime::PictureBox* box : front->findChildren<runtime::PictureBox*>()) {
        const QString& name = box->picture();
        if (!box->isVisible() || name.isEmpty() || pictures::resolved(name) == name) {
            continue;
        }
        // The box alone, as it paints itself, without the controls on it.
        QImage painted(box->size(), QImage::Format_RGB32);
        box->render(&painted, QPoint(), QRegion(), QWidget::DrawWindowBackground);
        const QImage twin = pictures::get(name);
        const QImage original = QImage(name).convertToFormat(QImage::Format_RGB32);
        const QRect shown = twin.rect() & box->rect();
        int lettered = 0;
        int likeTwin = 0;
        for (int y = shown.top(); y <= shown.bottom(); ++y) {
            for (int x = shown.left(); x <= shown.right(); ++x) {
                if (twin.pixel(x, y) != original.pixel(x, y)) {
                    ++lettered;
                    likeTwin += painted.pixel(x, y) == twin.pixel(x, y) ? 1 : 0;
                }
            }
        }
        // A focus frame may cover a few of them.
        QVERIFY2(lettered > 0 && likeTwin >= lettered * 95 / 100,
                 qPrintable(QStringLiteral("%1: %2 shows %3 of %4 lettered pixels of its twin")
                                .arg(step, name)
                                .arg(likeTwin)
                                .arg(lettered)));
        seen << name;
    }
}

// The names of every picture that has an English twin.
QSet<QString> twinned() {
    QSet<QString> names;
    QDirIterator it(QStringLiteral(":/assets/en"), {QStringLiteral("*.jpg")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        names << it.next().replace(QLatin1String(":/assets/en/"), QLatin1String(":/assets/"));
    }
    return names;
}

} // namespace

class EnglishRunTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { pictures::useEdition(Edition::Bulgarian); }
    void runsAsTheBulgarianRunShowingTheTwins();
};

void EnglishRunTest::runsAsTheBulgarianRunShowingTheTwins() {
    const std::vector<Step> run = steps();
    std::vector<QStringList> bulgarian;
    {
        pictures::useEdition(Edition::Bulgarian);
        testing::Harness h;
        for (const Step& step : run) {
            step.act(h);
            bulgarian.push_back(stateOf(h));
        }
        QVERIFY(h.ended);
    }

    pictures::useEdition(Edition::English);
    testing::Harness h;
    QSet<QString> seen;
    for (std::size_t i = 0; i < run.size(); ++i) {
        run[i].act(h);
        checkTwinsShown(h, run[i].name, seen);
        if (QTest::currentTestFailed()) {
            return;
        }
        const QStringList english = stateOf(h);
        if (english != bulgarian[i]) {
            for (qsizetype k = 0; k < std::min(english.size(), bulgarian[i].size()); ++k) {
                if (english[k] != bulgarian[i][k]) {
                    qWarning("English: %s\nBulgarian: %s", qPrintable(english[k]),
                             qPrintable(bulgarian[i][k]));
                    break;
                }
            }
        }
        QVERIFY2(english == bulgarian[i], qPrintable(run[i].name + " differs"));
    }
    QVERIFY(h.ended);
    QCOMPARE(seen, twinned());
}

QTEST_MAIN(EnglishRunTest)
#include "tst_english_run.moc"
