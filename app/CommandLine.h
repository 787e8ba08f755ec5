#pragma once

#include "runtime/Edition.h"

#include <QString>
#include <QStringList>

#include <optional>

// What the program was asked on its command line: which edition to show
// (--language en or bg; Bulgarian without it), or only to print its options
// (--help) or its version (--version). A language it does not have, or an
// option it does not know, is one line for standard error and exit code 2,
// before any window. It reads the arguments only; it neither prints nor exits
// itself, so that main() decides that before the toolkit starts.

namespace commandline {

struct Request {
    runtime::Edition edition = runtime::Edition::Bulgarian;
    // Set when the program is to end at once with this code, after writing
    // `out` to standard output and `err` to standard error.
    std::optional<int> exitCode;
    QString out;
    QString err;
};

// `arguments` as main() gets them, the program's own name first.
Request read(const QStringList& arguments);

// The exit code of a command line the program cannot follow.
inline constexpr int kUsageError = 2;

} // namespace commandline
