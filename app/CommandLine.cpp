/*
 * Turns the argument list into a Request without printing or exiting. A parse error or an unknown
 * language gives exit code kUsageError and one line in err. Help and version give exit code 0 with
 * text in out. Otherwise only the edition is filled in. The checks run in a fixed order, so help
 * wins over version, and both win over a bad language value.
 */
#include "CommandLine.h"

#include <QCommandLineParser>

namespace commandline {

namespace {

const QString kName = QStringLiteral("brinell-virtual-test");

#ifndef BRINELL_VERSION
// Builds that do not define the version print it as "0".
#define BRINELL_VERSION "0"
#endif

} // namespace

Request read(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Virtual Test: a guided Brinell hardness test in a virtual laboratory."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Print these options and end."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Print the version and end."));
    const QCommandLineOption language(
        {QStringLiteral("l"), QStringLiteral("language")},
        QStringLiteral("The edition to show: bg (Bulgarian, the default) or en (English)."),
        QStringLiteral("code"), QStringLiteral("bg"));
    parser.addOptions({help, version, language});

    Request request;
    // An unknown option, or --language with no value, fails here, and errorText names the problem.
    if (!parser.parse(arguments)) {
        request.exitCode = kUsageError;
        request.err =
            kName + QStringLiteral(": ") + parser.errorText() + QStringLiteral(" (see --help)\n");
        return request;
    }
    if (parser.isSet(help)) {
        request.exitCode = 0;
        // The parser's own help text names the program after the application
        // object, which does not exist yet.
        request.out = QStringLiteral("Usage: %1 [options]\n%2\n\nOptions:\n")
                          .arg(kName, parser.applicationDescription());
        // A one-letter name gets one dash and a longer name two, and a value name is appended. The
        // language row reads "-l, --language <code>" (21 characters), which the -26 field width
        // pads on the right to 26 before the description.
        for (const QCommandLineOption& option : {help, version, language}) {
            QStringList names;
            for (const QString& name : option.names()) {
                names << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
            }
            QString spelled = names.join(QStringLiteral(", "));
            if (!option.valueName().isEmpty()) {
                spelled += QStringLiteral(" <%1>").arg(option.valueName());
            }
            request.out += QStringLiteral("  %1  %2\n").arg(spelled, -26).arg(option.description());
        }
        return request;
    }
    if (parser.isSet(version)) {
        request.exitCode = 0;
        request.out =
            kName + QStringLiteral(" ") + QStringLiteral(BRINELL_VERSION) + QLatin1Char('\n');
        return request;
    }
    const QString code = parser.value(language);
    const auto edition = runtime::editionFor(code);
    // A code that editionFor does not recognise, such as "de", yields no edition and ends with
    // kUsageError instead of falling back to Bulgarian.
    if (!edition) {
        request.exitCode = kUsageError;
        request.err = kName + QStringLiteral(": no edition in language \"%1\"; "
                                             "use --language bg or --language en\n")
                                  .arg(code);
        return request;
    }
    request.edition = *edition;
    return request;
}

} // namespace commandline
