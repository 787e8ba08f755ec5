// The two editions' words. The Bulgarian lines are the originals; the English ones say the
// same as a materials laboratory would print it, short enough for the same places.

#include "Edition.h"

namespace art {

// Joins the edition's folder and the picture with one slash and makes no further checks.
// english().path("form1/picture1.jpg") gives "assets/en/form1/picture1.jpg", and bulgarian() gives
// "assets/form1/picture1.jpg"; a picture that starts with a slash yields a doubled one.
QString Edition::path(const QString& picture) const {
    return assets + QLatin1Char('/') + picture;
}

// A function-local static, built on the first call and kept until the program ends, so callers may
// hold the returned reference. Its titleBlock points at the constexpr credits::kBulgarian, which
// lives just as long.
const Edition& Edition::bulgarian() {
    // Designated initializers must follow the declaration order of Edition's members, so a new
    // field goes in the same place here, in english() and in the struct. face2Head is faces[1] cut
    // just before its "67", character for character, so changing one means changing the other. The
    // line counts given in Edition.h hold here: three for ballInstruction, four for
    // resultInstruction and exit.
    static const Edition words{
        .name = QStringLiteral("bg"),
        .assets = QStringLiteral("assets"),
        .titleBlock = &credits::kBulgarian,
        .taskHeading = QStringLiteral("Задача:"),
        .task = QStringLiteral("Да се проведе изпитване на твърдост по метода на Бринел и да се "
                               "определи числото на твърдост по Бринел HB на дадения материал."),
        .start = QStringLiteral("НАЧАЛО"),
        .loadPrompt = QStringLiteral("ИЗБЕРЕТЕ НАТОВАРВАЩО ТЯЛО"),
        .faces = {QStringLiteral("за 750 kg ( 7 355 N )"),
                  QStringLiteral("за 1000 kg ( 9 8067 N )"),
                  QStringLiteral("за 1500 kg ( 14 710 N )"),
                  QStringLiteral("за 2000 kg ( 19 614 N )"),
                  QStringLiteral("за 3 000 kg ( 29 430 N )")},
        .face2Head = QStringLiteral("за 1000 kg ( 9 80"),
        .next = QStringLiteral("ПРОДЪЛЖЕНИЕ"),
        .loadLabel = QStringLiteral("Натоварващо тяло за"),
        .forceLabel = QStringLiteral("Натоварваща сила"),
        .ballInstruction = {QStringLiteral("Изберете диаметъра на"),
                            QStringLiteral("сферичния проникващ"), QStringLiteral("накрайник")},
        .forceLines = {QStringLiteral("Натоварваща"), QStringLiteral("сила")},
        .dwellInstruction = {QStringLiteral("Изберете време"), QStringLiteral("на задържане"),
                             QStringLiteral("под товар")},
        .dwellLines = {QStringLiteral("Време на"), QStringLiteral("задържане"),
                       QStringLiteral("под товар")},
        .ballLines = {QStringLiteral("Диаметър на"), QStringLiteral("сферичния"),
                      QStringLiteral("проникващ"), QStringLiteral("накрайник")},
        .placing = {QStringLiteral("ПОСТАВЯНЕ НА"), QStringLiteral("ПРОБНОТО ТЯЛО")},
        .loading = {QStringLiteral("НАТОВАРВАНЕ")},
        .holding = {QStringLiteral("ЗАДЪРЖАНЕ")},
        .removing = {QStringLiteral("СВАЛЯНЕ НА"), QStringLiteral("ПРОБНОТО ТЯЛО")},
        .measuring = {QStringLiteral("ИЗМЕРВАНЕ НА"), QStringLiteral("ОТПЕЧАТЪКА")},
        .imprint = QStringLiteral("Отпечатък"),
        .resultInstruction = {QStringLiteral("Измерете диаметъра на отпечатъка и"),
                              QStringLiteral("заедно с характеристиките на"),
                              QStringLiteral("експеримента го използвайте за"),
                              QStringLiteral("попълване на протокола от изпитанието")},
        .exit = {QStringLiteral("СЛЕД ПРИКЛЮЧВАНЕ"), QStringLiteral("НА ИЗМЕРВАНЕТО"),
                 QStringLiteral("ЩРАКНЕТЕ ТУК"), QStringLiteral("ЗА КРАЙ НА ЕКСПЕРИМЕНТА")},
    };
    return words;
}

// Built the same way as bulgarian(), with the same fields in the same order; only the words
// differ.
const Edition& Edition::english() {
    // assets is "assets/en" so that ContactSheet's twin sort, which strips "/en/" from a path,
    // pairs each English picture with its Bulgarian original. exitButton sizes both editions' exit
    // lines by the widest Bulgarian one, so an English exit line wider than that leaves the
    // lettering extent and makes it throw. face2Head here is likewise faces[1] up to just before
    // "67".
    static const Edition words{
        .name = QStringLiteral("en"),
        .assets = QStringLiteral("assets/en"),
        .titleBlock = &credits::kEnglish,
        .taskHeading = QStringLiteral("Task:"),
        .task = QStringLiteral("Carry out a hardness test by the Brinell method and determine "
                               "the Brinell hardness number HB of the given material."),
        .start = QStringLiteral("START"),
        .loadPrompt = QStringLiteral("CHOOSE THE LOADING WEIGHT"),
        .faces = {QStringLiteral("for 750 kg ( 7 355 N )"),
                  QStringLiteral("for 1000 kg ( 9 8067 N )"),
                  QStringLiteral("for 1500 kg ( 14 710 N )"),
                  QStringLiteral("for 2000 kg ( 19 614 N )"),
                  QStringLiteral("for 3 000 kg ( 29 430 N )")},
        .face2Head = QStringLiteral("for 1000 kg ( 9 80"),
        .next = QStringLiteral("CONTINUE"),
        .loadLabel = QStringLiteral("Loading weight for"),
        .forceLabel = QStringLiteral("Loading force"),
        .ballInstruction = {QStringLiteral("Choose the diameter of"),
                            QStringLiteral("the spherical"), QStringLiteral("indenter")},
        .forceLines = {QStringLiteral("Loading"), QStringLiteral("force")},
        .dwellInstruction = {QStringLiteral("Choose the"), QStringLiteral("dwell time"),
                             QStringLiteral("under load")},
        .dwellLines = {QStringLiteral("Dwell"), QStringLiteral("time"),
                       QStringLiteral("under load")},
        .ballLines = {QStringLiteral("Diameter"), QStringLiteral("of the"),
                      QStringLiteral("spherical"), QStringLiteral("indenter")},
        .placing = {QStringLiteral("PLACING THE"), QStringLiteral("SPECIMEN")},
        .loading = {QStringLiteral("LOADING")},
        .holding = {QStringLiteral("HOLDING")},
        .removing = {QStringLiteral("REMOVING THE"), QStringLiteral("SPECIMEN")},
        .measuring = {QStringLiteral("MEASURING THE"), QStringLiteral("IMPRINT")},
        .imprint = QStringLiteral("Imprint"),
        .resultInstruction = {QStringLiteral("Measure the diameter of the imprint and,"),
                              QStringLiteral("together with the characteristics"),
                              QStringLiteral("of the experiment, use it to fill in"),
                              QStringLiteral("the test report.")},
        .exit = {QStringLiteral("AFTER FINISHING"), QStringLiteral("THE MEASUREMENT"),
                 QStringLiteral("CLICK HERE"), QStringLiteral("TO END THE EXPERIMENT")},
    };
    return words;
}

} // namespace art
