#pragma once

// The title and the credit lines of the title block, in both editions. This is the one place
// to change them: an institution puts in its own names and department here and re-renders
// the pictures.

namespace art::credits {

struct TitleBlock {
    // The method the exercise teaches.
    const char* title;
    const char* subtitle;
    // Three italic lines: the author, the technical assistance, the department.
    const char* lines[3];
};

inline constexpr TitleBlock kBulgarian{
    "Определяне на твърдост по Бринел",
    "Виртуален тест",
    {
        "Автор: преподавателят по дисциплината",
        "Техническо съдействие: лаборантът на катедрата",
        "Катедра „Материалознание и технология на материалите“",
    },
};

inline constexpr TitleBlock kEnglish{
    "Determination of Brinell Hardness",
    "Virtual Test",
    {
        "Author: the course lecturer",
        "Technical assistance: the department's laboratory technician",
        "Department of Materials Science and Technology",
    },
};

} // namespace art::credits
