#pragma once

#include <QString>

#include <initializer_list>
#include <span>

class QWidget;

namespace runtime {
class PictureBox;
class TextBox;
} // namespace runtime

// What a screen reader says about the screens, in the words of their artwork:
// each button by its lettering, each readout by the lettering of the callout
// it sits in, each screen by the prompt or caption that says what it is for
// (the description of its background), and each photograph by a short
// description of what it shows. The imprint photographs are described by
// their measuring scale, never by their diameter, which the student is to
// read off. The screens call these as they build their controls; this file
// holds the words and nothing else. Bulgarian, the lab's language.

namespace speech {

// Button lettering.
inline constexpr const char* kStart = "НАЧАЛО";
inline constexpr const char* kNext = "ПРОДЪЛЖЕНИЕ";
inline constexpr const char* kExit =
    "СЛЕД ПРИКЛЮЧВАНЕ НА ИЗМЕРВАНЕТО ЩРАКНЕТЕ ТУК ЗА КРАЙ НА ЕКСПЕРИМЕНТА";

// Callout lettering, the names of the readouts.
inline constexpr const char* kLoad = "Натоварващо тяло за";
inline constexpr const char* kForce = "Натоварваща сила";
inline constexpr const char* kBall = "Диаметър на сферичния проникващ накрайник";
inline constexpr const char* kDwell = "Време на задържане под товар";

// What each screen is for, as its lettering says it.
inline constexpr const char* kTitleTask =
    "Определяне на твърдост по Бринел. Виртуален тест. Задача: Да се проведе изпитване на "
    "твърдост по метода на Бринел и да се определи числото на твърдост по Бринел HB на дадения "
    "материал.";
inline constexpr const char* kLoadPrompt = "ИЗБЕРЕТЕ НАТОВАРВАЩО ТЯЛО";
inline constexpr const char* kBallPrompt = "Изберете диаметъра на сферичния проникващ накрайник";
inline constexpr const char* kDwellPrompt = "Изберете време на задържане под товар";
inline constexpr const char* kPlacing = "ПОСТАВЯНЕ НА ПРОБНОТО ТЯЛО";
inline constexpr const char* kLoading = "НАТОВАРВАНЕ";
inline constexpr const char* kHolding = "ЗАДЪРЖАНЕ";
inline constexpr const char* kRemoving = "СВАЛЯНЕ НА ПРОБНОТО ТЯЛО";
inline constexpr const char* kMeasuring = "ИЗМЕРВАНЕ НА ОТПЕЧАТЪКА";
inline constexpr const char* kResultPrompt =
    "Измерете диаметъра на отпечатъка и заедно с характеристиките на експеримента го "
    "използвайте за попълване на протокола от изпитанието";

// The load faces of the load screen as they read on screen (face 2 patched).
inline constexpr const char* kLoadFaces[5] = {"за 750 kg (7 355 N)", "за 1000 kg (9 807 N)",
                                              "за 1500 kg (14 710 N)", "за 2000 kg (19 614 N)",
                                              "за 3000 kg (29 430 N)"};

// The photographs of each sequence, in playing order.
extern const char* const kPlacingFrames[10];
extern const char* const kLoadingFrames[5];
extern const char* const kRemovalFrames[10];
extern const char* const kMicroscopeFrames[7];
extern const char* const kEyepieceFrames[7];
extern const char* const kImprint;

// Names a control (a button, an option, a readout) as a screen reader says it.
void name(QWidget& control, const char* words);
// Describes a picture: what a screen is for on its background, what a photograph shows.
void describe(QWidget& picture, const char* words);
// Describes the frames of a sequence, in playing order, one text each.
void describeFrames(std::initializer_list<runtime::PictureBox*> frames,
                    std::span<const char* const> descriptions);
// The readouts of the test run: load, force, ball diameter and, after the dwell, dwell time.
void nameReadouts(runtime::TextBox& load, runtime::TextBox& force, runtime::TextBox& ball,
                  runtime::TextBox* dwell = nullptr);

} // namespace speech
