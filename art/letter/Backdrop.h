#pragma once

#include "Credits.h"
#include "Fonts.h"
#include "Lettering.h"
#include "Photographs.h"

#include <QImage>

#include <limits>
#include <vector>

class QPainter;

namespace art {

// What the four setup-screen backgrounds share: the diagonal ground, the two framed
// photographs and the title block, large (title screen) or small (the other three).
// The title block is lettered in the words given, at the sizes of the Bulgarian lines.
// It knows nothing of callouts, faces or buttons.
class Backdrop {
public:
    enum class TitleBlock { Large, Small };

    Backdrop(const Fonts& fonts, const Photographs& photos, const credits::TitleBlock& words);

    // Ground, photographs and title block on a fresh background picture; the title block's
    // lines are added to `notes` under the name `picture`. Credit lines whose ink would reach
    // right of `creditsRight` are set smaller, from the same top, so that they end there.
    QImage compose(TitleBlock block, const QString& picture,
                   std::vector<lettering::Placement>& notes,
                   double creditsRight = std::numeric_limits<double>::infinity()) const;

    // The bare ground, as under the Next buttons.
    static QImage ground();

private:
    void paintPhotographs(QPainter& painter) const;
    void paintTitleBlock(QPainter& painter, TitleBlock block, const QString& picture,
                         std::vector<lettering::Placement>& notes, double creditsRight) const;

    const Fonts& fonts_;
    const Photographs& photos_;
    const credits::TitleBlock& words_;
};

} // namespace art
