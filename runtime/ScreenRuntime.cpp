#include "ScreenRuntime.h"

#include "WindowFront.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>

namespace runtime {

ScreenRuntime::ScreenRuntime(Clock& clock)
    : time(clock)
    , errorBox([](const QString& message) {
        QMessageBox::critical(nullptr, QStringLiteral("Virtual Test"), message);
    }) {}

ScreenRuntime::~ScreenRuntime() {
    // Destroy in reverse load order: later screens may refer to earlier ones.
    while (!screens.empty()) {
        screens.pop_back();
    }
    while (!unloadedScreens.empty()) {
        unloadedScreens.pop_back();
    }
}

void ScreenRuntime::add(const QString& name, Factory factory) {
    factories[name] = std::move(factory);
}

Screen& ScreenRuntime::load(const QString& name) {
    if (Screen* screen = loaded(name)) {
        return *screen;
    }
    auto factory = factories.find(name);
    Q_ASSERT_X(factory != factories.end(), "ScreenRuntime", "unknown screen");
    auto created = factory->second(*this);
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
            screen.move(front->pos());
        } else if (const QScreen* desktop = QGuiApplication::primaryScreen()) {
            const QRect area = desktop->availableGeometry();
            screen.move(area.center() - screen.rect().center());
        }
    }
    screen.show();
    bringToFront(screen);
    front = &screen;
    emit shown(name);
    return true;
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
    for (auto& entry : screens) {
        entry.second->stopTimers();
    }
    errorBox(message);
    unloadAll();
}

} // namespace runtime
