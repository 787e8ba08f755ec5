#include "ScreenRuntime.h"

#include "WindowFront.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>

#include <algorithm>

namespace runtime {

ScreenRuntime::ScreenRuntime(Clock& clock)
    : time(clock)
    , preparer(clock.makeTicker([this] {
        preparer->stop();
        prepare(toPrepare);
    }))
    , errorBox([](const QString& message) {
        QMessageBox::critical(nullptr, QStringLiteral("Virtual Test"), message);
    }) {}

ScreenRuntime::~ScreenRuntime() {
    prepared.clear(); // never loaded: nothing refers to them
    // Destroy in reverse load order: later screens may refer to earlier ones.
    while (!screens.empty()) {
        screens.pop_back();
    }
    while (!unloadedScreens.empty()) {
        unloadedScreens.pop_back();
    }
}

void ScreenRuntime::add(const QString& name, Factory factory, const QString& nextScreen) {
    factories[name] = std::move(factory);
    if (!nextScreen.isEmpty()) {
        nextScreens[name] = nextScreen;
    }
}

Screen& ScreenRuntime::load(const QString& name) {
    if (Screen* screen = loaded(name)) {
        return *screen;
    }
    std::unique_ptr<Screen> created;
    if (auto ahead = builtAhead(name); ahead != prepared.end()) {
        created = std::move(ahead->second);
        prepared.erase(ahead);
        created->releaseTimers(); // they count from now, as if it were built now
    } else {
        auto factory = factories.find(name);
        Q_ASSERT_X(factory != factories.end(), "ScreenRuntime", "unknown screen");
        created = factory->second(*this);
    }
    Screen& screen = *created;
    screens.emplace_back(name, std::move(created));
    return screen;
}

bool ScreenRuntime::show(const QString& name) {
    if (!knows(name)) {
        return false;
    }
    const bool fresh = loaded(name) == nullptr;
    Screen& screen = load(name);
    if (fresh || !screen.isVisible()) {
        if (front) {
            // The client area where the front one's is: a window made ahead
            // does not know its frame yet, so the frame's corner would do.
            screen.setGeometry(QRect(front->geometry().topLeft(), screen.size()));
        } else if (const QScreen* desktop = QGuiApplication::primaryScreen()) {
            const QRect area = desktop->availableGeometry();
            screen.move(area.center() - screen.rect().center());
        }
    }
    screen.show();
    bringToFront(screen);
    front = &screen;
    if (auto next = nextScreens.find(name); next != nextScreens.end()) {
        toPrepare = next->second;
        preparer->start(kPrepareAfter);
    }
    emit shown(name);
    return true;
}

void ScreenRuntime::prepare(const QString& name) {
    if (exited || !knows(name) || loaded(name) || builtAhead(name) != prepared.end()) {
        return;
    }
    holdingTimers = true;
    auto created = factories.at(name)(*this);
    holdingTimers = false;
    // The style's polish and the window itself, which showing would otherwise
    // do at the moment of the hand-over.
    created->ensurePolished();
    created->winId();
    prepared.emplace_back(name, std::move(created));
}

ScreenRuntime::NamedScreens::iterator ScreenRuntime::builtAhead(const QString& name) {
    return std::ranges::find(prepared, name, &NamedScreens::value_type::first);
}

Screen* ScreenRuntime::loaded(const QString& name) const {
    for (const auto& [loadedName, screen] : screens) {
        if (loadedName == name) {
            return screen.get();
        }
    }
    return nullptr;
}

QStringList ScreenRuntime::loadedNames() const {
    QStringList names;
    for (const auto& entry : screens) {
        names << entry.first;
    }
    return names;
}

void ScreenRuntime::noteInFront(Screen& screen) {
    if (screen.isLoaded()) {
        front = &screen;
    }
}

void ScreenRuntime::unloadAll() {
    preparer->stop();
    exited = true;
    if (screens.empty()) {
        return;
    }
    front = nullptr;
    // Move them out first, so that a close event arriving meanwhile finds
    // nothing left to unload.
    auto leaving = std::move(screens);
    screens.clear();
    for (auto& entry : leaving) {
        entry.second->unload();
        unloadedScreens.push_back(std::move(entry.second));
    }
    emit allUnloaded();
}

void ScreenRuntime::runtimeError(const QString& message) {
    if (code != 0) {
        return;
    }
    code = 1;
    qCritical("%s", qPrintable(message));
    // No timer may run on (and fail again) while the box waits for the student.
    preparer->stop();
    for (auto& entry : screens) {
        entry.second->stopTimers();
    }
    errorBox(message);
    unloadAll();
}

} // namespace runtime
