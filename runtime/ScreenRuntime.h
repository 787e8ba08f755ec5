#pragma once

#include "Clock.h"
#include "Screen.h"

#include <QObject>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <vector>

// The frame the screens live in. It creates a screen the first time it is
// shown or referred to, shows it and brings it to the front, keeps the list of
// loaded screens in the order they were loaded, and unloads them all at the
// exit, which ends the program. A Show of a loaded screen only brings it to
// the front: nothing of it is reset. A screen that hands over to a next one
// (S::kNextScreen) has that one built half a second after it is shown, hidden
// and with its timers held, so that the hand-over only maps a window that
// exists; it counts as loaded, and its timers start, only when it is shown or
// referred to, as if it had been built then. New windows open exactly where
// the window in front is (the first one centred), so the student sees one
// place whose content changes. A run-time error (a 16-bit overflow) stops
// every timer, says so once, on standard error and in a message box, and ends
// the program with a non-zero code. It does not hide, reorder or reload
// screens.

namespace runtime {

class ScreenRuntime : public QObject {
    Q_OBJECT
public:
    using Factory = std::function<std::unique_ptr<Screen>(ScreenRuntime&)>;

    explicit ScreenRuntime(Clock& clock);
    ~ScreenRuntime() override;

    Clock& clock() const { return time; }

    // Makes a screen known by its form name; S::kName is its name.
    template <class S> void add() {
        Factory factory = [](ScreenRuntime& runtime) { return std::make_unique<S>(runtime); };
        if constexpr (requires { S::kNextScreen; }) {
            add(QString::fromLatin1(S::kName), std::move(factory),
                QString::fromLatin1(S::kNextScreen));
        } else {
            add(QString::fromLatin1(S::kName), std::move(factory));
        }
    }
    void add(const QString& name, Factory factory, const QString& nextScreen = {});
    bool knows(const QString& name) const { return factories.contains(name); }

    // Loads (if needed) and shows the screen, in front of all others. Returns
    // false, doing nothing, for a screen this program does not have.
    bool show(const QString& name);
    template <class S> void show() { show(QString::fromLatin1(S::kName)); }

    // A reference to another screen: loads it without showing when needed.
    // The readouts call it on every tick, so the name is made once per screen.
    template <class S> S& screen() {
        static const QString name = QString::fromLatin1(S::kName);
        return static_cast<S&>(load(name));
    }

    // Builds a screen ahead of its moment: hidden, with its window made and its
    // timers held. It is not loaded: loaded() does not list it and nothing of
    // it runs until it is shown or referred to. Does nothing for a screen that
    // is loaded or built already, or after the exit.
    void prepare(const QString& name);
    static constexpr std::chrono::milliseconds kPrepareAfter{500};

    // The loaded screen of that name, or none.
    Screen* loaded(const QString& name) const;
    QStringList loadedNames() const;
    Screen* inFront() const { return front; }

    // Unloads every loaded screen in load order: its timers stop and its
    // window closes. Then allUnloaded() is emitted; the program ends on it.
    // Safe inside a handler of the screen being unloaded: screens are
    // destroyed only with the runtime.
    void unloadAll();

    // A run-time error: the one line goes to standard error and to the error
    // box, then every screen is unloaded and the program ends with exitCode() 1.
    // Only the first error is reported; the handler that called it must stop.
    void runtimeError(const QString& message);
    int exitCode() const { return code; }

    // Shows the error to the student; a modal message box unless replaced
    // (the tests record it instead). Runs after every timer has stopped.
    using ErrorBox = std::function<void(const QString& message)>;
    void setErrorBox(ErrorBox box) { errorBox = std::move(box); }

    // Called by a screen that the window manager brought to the front.
    void noteInFront(Screen& screen);

signals:
    // A screen was shown (loaded if needed) and brought to the front.
    void shown(const QString& name);
    void allUnloaded();

private:
    friend class Screen;

    using NamedScreens = std::vector<std::pair<QString, std::unique_ptr<Screen>>>;

    Screen& load(const QString& name);
    NamedScreens::iterator builtAhead(const QString& name);

    Clock& time;
    std::map<QString, Factory> factories;
    std::map<QString, QString> nextScreens; // the screen each one hands over to
    NamedScreens screens;
    NamedScreens prepared;      // built ahead, not loaded
    bool holdingTimers = false; // while a screen is built ahead
    bool exited = false;
    QString toPrepare;
    std::unique_ptr<Ticker> preparer;
    std::vector<std::unique_ptr<Screen>> unloadedScreens;
    Screen* front = nullptr;
    ErrorBox errorBox;
    int code = 0;
};

} // namespace runtime
