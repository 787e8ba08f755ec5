#pragma once

// The title and the credit lines of the title block. This is the one place to change them:
// an institution puts in its own names and department here and re-renders the pictures.

namespace art::credits {

// The method the exercise teaches.
inline constexpr const char* kTitle = "Определяне на твърдост по Бринел";
inline constexpr const char* kSubtitle = "Виртуален тест";

// Three italic lines: the author, the technical assistance, the department.
inline constexpr const char* kCreditLines[3] = {
    "Автор: преподавателят по дисциплината",
    "Техническо съдействие: лаборантът на катедрата",
    "Катедра „Материалознание и технология на материалите“",
};

} // namespace art::credits
