#pragma once

// The words of one edition of the lettered pictures, Bulgarian or English, and where that
// edition's pictures go under the repository root. Every other choice of the pictures
// (places, sizes, colours, fonts, and the letter sizes, which follow the Bulgarian lines
// in both editions) stays with the code that letters them, so the two editions differ in
// their words alone. Units (kg, N, mm, s) and figures are the same in both. It letters
// nothing itself.

#include "Credits.h"

#include <QString>
#include <QStringList>

#include <array>

namespace art {

struct Edition {
    QString name;   // "bg" or "en"
    QString assets; // the folder its pictures go to: "assets" or "assets/en"

    // Title block (its words stand in Credits.h), title screen.
    const credits::TitleBlock* titleBlock;
    QString taskHeading;
    QString task; // one paragraph, justified into four lines
    QString start;

    // Load screen: the prompt and the five faces. Face 2 is set in pieces: its head ends
    // just before the misprinted "67" and its tail follows the last 7.
    QString loadPrompt;
    std::array<QString, 5> faces;
    QString face2Head;
    QString next;

    // Ball screen: the two callout labels ahead of the readouts, the instruction.
    QString loadLabel;
    QString forceLabel;
    QStringList ballInstruction; // three lines

    // Dwell screen and the run: the parameter callouts.
    QStringList forceLines;       // two lines
    QStringList dwellInstruction; // three lines
    QStringList dwellLines;       // the run's dwell callout
    QStringList ballLines;        // the ball callout

    // Run captions.
    QStringList placing;
    QStringList loading;
    QStringList holding;
    QStringList removing;
    QStringList measuring;

    // Result screen.
    QString imprint;
    QStringList resultInstruction; // four lines
    QStringList exit;              // four lines

    // The path of one of this edition's pictures, from its place under assets/
    // ("form1/picture1.jpg").
    QString path(const QString& picture) const;

    static const Edition& bulgarian();
    static const Edition& english();
};

} // namespace art
