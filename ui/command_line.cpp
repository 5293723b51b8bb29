#include "ui/command_line.h"

#include "ui/platform/standard_output.h"

#include <QCommandLineParser>
#include <QCoreApplication>

namespace quill
{

namespace
{

// The exit code of an answer: 1 when it could not be written.
int Answer(const QString& text)
{
    return WriteStandardOutput(text) ? 0 : 1;
}

} // namespace

std::optional<int> AnswerInformationOptions(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Visual Basic snippets and Chr chains for text-packet code.\n"
                       "Without an option it opens its window; Qt's own options, such as\n"
                       "-platform, are taken as Qt documents them."));
    // A help option of its own: Qt's adds --help-all, which is answered only by
    // QCommandLineParser::process(), and process() would also end the program
    // on options it does not know, Qt's own among them.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Displays this help."));
    parser.addOption(help);
    const QCommandLineOption version = parser.addVersionOption();
    // Unknown options make parse() return false; they are ignored.
    parser.parse(arguments);

    if (parser.isSet(version))
        return Answer(QCoreApplication::applicationName() + u' ' +
                      QCoreApplication::applicationVersion() + u'\n');
    if (parser.isSet(help)) {
        // The usage line names the program as it was started, which the parser
        // takes from the application object; this one needs no display.
        const QCoreApplication app(argc, argv);
        return Answer(parser.helpText());
    }
    return std::nullopt;
}

} // namespace quill
