// What a screen reader finds on the screens, read through the toolkit's
// accessibility interfaces (the ones its bridge to the desktop's bus serves):
// each control a student acts on with its role and name, the readouts as
// read-only text under the lettering of their callouts, what each screen is
// for on its background, and a description for every photograph. The same
// tree read from outside over the real bus is tests/a11y/read-tree.sh.

#include "runtime/PictureBox.h"
#include "runtime/TextBox.h"
#include "screens/Schedule.h"
#include "screens/result/Form10.h"
#include "screens/setup/Form2.h"
#include "screens/setup/Form3.h"
#include "screens/setup/Form4.h"
#include "screens/setup/form1.h"
#include "support/Harness.h"

#include <QAccessible>
#include <QTest>

using namespace std::chrono_literals;

namespace {

struct Node {
    QAccessible::Role role;
    QString name;
    QString description;
    QAccessibleInterface* iface;
};

// Every node of a window's tree that is not invisible, depth first.
void shownNodes(QAccessibleInterface* iface, QList<Node>& out) {
    if (iface->state().invisible) {
        return;
    }
    out << Node{iface->role(), iface->text(QAccessible::Name),
                iface->text(QAccessible::Description), iface};
    for (int i = 0; i < iface->childCount(); ++i) {
        shownNodes(iface->child(i), out);
    }
}

QList<Node> shownNodes(QWidget& window) {
    QList<Node> nodes;
    shownNodes(QAccessible::queryAccessibleInterface(&window), nodes);
    return nodes;
}

// "role name" of each control a student can act on, in tree order.
QStringList actionable(QWidget& window) {
    QStringList found;
    for (const Node& node : shownNodes(window)) {
        if (node.role == QAccessible::Button || node.role == QAccessible::RadioButton) {
            found << QStringLiteral("%1 %2").arg(
                node.role == QAccessible::Button ? "button" : "radio", node.name);
        }
    }
    found.sort();
    return found;
}

QString backgroundDescription(QWidget& window) {
    for (const Node& node : shownNodes(window)) {
        if (node.role == QAccessible::Pane && !node.description.isEmpty()) {
            return node.description;
        }
    }
    return {};
}

} // namespace

class ScreenReaderTest : public QObject {
    Q_OBJECT

private slots:
    void everyActiveControlHasItsRoleAndName();
    void readoutsAreReadOnlyTextNamedByTheirCallout();
    void everyPhotographIsDescribed();
    void imprintIsDescribedByItsScaleNotItsAnswer();
    void pressActionIsTheClickAndOnlyWhileShown();
};

void ScreenReaderTest::everyActiveControlHasItsRoleAndName() {
    testing::Harness h;
    h.startOnTitle();
    form1& title = h.screens.screen<form1>();
    QCOMPARE(actionable(title), QStringList{"button НАЧАЛО"});
    QVERIFY(backgroundDescription(title).contains(QStringLiteral("Задача:")));

    testing::clickOn(title.Picture2);
    Form2& form2 = h.screens.screen<Form2>();
    QCOMPARE(backgroundDescription(form2), QStringLiteral("ИЗБЕРЕТЕ НАТОВАРВАЩО ТЯЛО"));
    const QStringList loads{"radio за 1000 kg (9 807 N)", "radio за 1500 kg (14 710 N)",
                            "radio за 2000 kg (19 614 N)", "radio за 3000 kg (29 430 N)",
                            "radio за 750 kg (7 355 N)"};
    // The hidden Next button is not there for the reader.
    QCOMPARE(actionable(form2), loads);
    testing::clickOn(form2.Option2);
    QCOMPARE(actionable(form2), QStringList{"button ПРОДЪЛЖЕНИЕ"} + loads);
    // The window is named by its caption, and the reader meets the loads in
    // reading order, top to bottom, not in the order they are stacked.
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&form2);
    QCOMPARE(window->role(), QAccessible::Window);
    QCOMPARE(window->text(QAccessible::Name), QStringLiteral("Form2"));
    QStringList radios;
    for (const Node& node : shownNodes(form2)) {
        if (node.role == QAccessible::RadioButton) {
            radios << node.name.section(QLatin1Char(' '), 1, 2);
        }
    }
    QCOMPARE(radios, (QStringList{"750 kg", "1000 kg", "1500 kg", "2000 kg", "3000 kg"}));

    testing::clickOn(form2.Picture2);
    Form3& form3 = h.screens.screen<Form3>();
    QCOMPARE(backgroundDescription(form3),
             QStringLiteral("Изберете диаметъра на сферичния проникващ накрайник"));
    testing::clickOn(form3.Option4);
    QCOMPARE(actionable(form3), (QStringList{"button ПРОДЪЛЖЕНИЕ", "radio 10 mm", "radio 5 mm"}));

    testing::clickOn(form3.Picture2);
    Form4& form4 = h.screens.screen<Form4>();
    QCOMPARE(backgroundDescription(form4), QStringLiteral("Изберете време на задържане под товар"));
    testing::clickOn(form4.Option3);
    QCOMPARE(actionable(form4), (QStringList{"button ПРОДЪЛЖЕНИЕ", "radio 10 s", "radio 40 s"}));

    testing::clickOn(form4.Picture2);
    h.clock.advanceTo(schedule::kResultOpens + 3999ms);
    Form10& result = h.screens.screen<Form10>();
    QVERIFY(actionable(result).isEmpty());
    h.clock.advanceTo(schedule::kResultOpens + 4000ms);
    QCOMPARE(actionable(result),
             QStringList{"button СЛЕД ПРИКЛЮЧВАНЕ НА ИЗМЕРВАНЕТО ЩРАКНЕТЕ ТУК ЗА КРАЙ НА "
                         "ЕКСПЕРИМЕНТА"});
    QVERIFY(backgroundDescription(result).startsWith(QStringLiteral("Измерете диаметъра")));
}

// On every screen of a whole run: each readout is read-only text, named, and
// offers what it shows.
void ScreenReaderTest::readoutsAreReadOnlyTextNamedByTheirCallout() {
    testing::Harness h;
    testing::throughDwellScreen(h, 3, true, true);
    h.clock.advanceTo(schedule::kResultOpens + 100ms);
    const QStringList callouts{"Натоварващо тяло за", "Натоварваща сила",
                               "Диаметър на сферичния проникващ накрайник",
                               "Време на задържане под товар"};
    int readouts = 0;
    for (const QString& name : h.screens.loadedNames()) {
        for (runtime::TextBox* box : h.screens.loaded(name)->findChildren<runtime::TextBox*>()) {
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(box);
            const QString where = name + QLatin1Char(' ') + iface->text(QAccessible::Name);
            QCOMPARE(iface->role(), QAccessible::StaticText);
            QVERIFY2(iface->state().readOnly, qPrintable(where));
            QVERIFY2(callouts.contains(iface->text(QAccessible::Name)), qPrintable(where));
            QAccessibleTextInterface* text = iface->textInterface();
            QVERIFY(text);
            QVERIFY2(!box->text().isEmpty(), qPrintable(where));
            QCOMPARE(text->text(0, text->characterCount()), box->text());
            ++readouts;
        }
    }
    QCOMPARE(readouts, 2 + 3 + 3 + 4 + 4 * 4); // Form3, Form4, Form6, Form5 and the rest
    // The dwell callout on the result screen reads "40 s".
    Form10& result = h.screens.screen<Form10>();
    QCOMPARE(QAccessible::queryAccessibleInterface(&result.Text1)->text(QAccessible::Value),
             QStringLiteral("40 s"));
}

// Every photograph of every sequence says what it shows, each its own words.
void ScreenReaderTest::everyPhotographIsDescribed() {
    testing::Harness h;
    testing::throughDwellScreen(h, 1, false, false);
    h.clock.advanceTo(schedule::kResultOpens + 100ms);
    int photographs = 0;
    for (const QString& name : h.screens.loadedNames()) {
        QStringList descriptions;
        for (runtime::PictureBox* box :
             h.screens.loaded(name)->findChildren<runtime::PictureBox*>()) {
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(box);
            if (iface->role() != QAccessible::Graphic) {
                continue;
            }
            const QString description = iface->text(QAccessible::Description);
            QVERIFY2(!description.isEmpty(), qPrintable(name + QLatin1Char(' ') + box->picture()));
            descriptions << description;
            ++photographs;
        }
        // Frames of one sequence are told apart; the imprints share their words.
        if (name != QLatin1String("Form10")) {
            const qsizetype all = descriptions.size();
            descriptions.removeDuplicates();
            QCOMPARE(descriptions.size(), all);
        }
    }
    // 10, 5 and 10 frames, 7 and 7, the 8 imprints, and 6 captions.
    QCOMPARE(photographs, 10 + 5 + 10 + 7 + 7 + 8 + 6);
}

void ScreenReaderTest::imprintIsDescribedByItsScaleNotItsAnswer() {
    testing::Harness h;
    testing::throughDwellScreen(h, 5, false, true);
    h.clock.advanceTo(schedule::kResultOpens + 100ms);
    Form10& result = h.screens.screen<Form10>();
    QStringList descriptions;
    for (int number = 1; number <= 8; ++number) {
        descriptions << QAccessible::queryAccessibleInterface(&result.imprintBox(number))
                            ->text(QAccessible::Description);
    }
    descriptions.removeDuplicates();
    // One text for all eight, so it cannot carry any imprint's diameter.
    QCOMPARE(descriptions.size(), 1);
    QVERIFY(descriptions[0].contains(QStringLiteral("0,05 mm")));
}

void ScreenReaderTest::pressActionIsTheClickAndOnlyWhileShown() {
    testing::Harness h;
    h.startOnTitle();
    QAccessibleInterface* start =
        QAccessible::queryAccessibleInterface(&h.screens.screen<form1>().Picture2);
    QVERIFY(start->actionInterface()->actionNames().contains(
        QAccessibleActionInterface::pressAction()));
    start->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    Form2& form2 = h.screens.screen<Form2>();
    QCOMPARE(h.screens.inFront(), &form2);
    QAccessibleInterface* next = QAccessible::queryAccessibleInterface(&form2.Picture2);
    QVERIFY(next->state().invisible);
    next->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(h.screens.loadedNames(), (QStringList{"form1", "Form2"}));
    // A reader checks an option as a click does: the screen's handler runs.
    QAccessible::queryAccessibleInterface(&form2.Option5)
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::toggleAction());
    QVERIFY(form2.Option5.isChecked() && form2.t == 3000);
    QVERIFY(!next->state().invisible);
    next->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(h.screens.inFront()->windowTitle(), QStringLiteral("Form3"));
}

QTEST_MAIN(ScreenReaderTest)
#include "tst_screen_reader.moc"
