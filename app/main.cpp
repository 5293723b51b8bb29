#include "ui/app_identity.h"
#include "ui/command_line.h"
#include "ui/first_frame.h"
#include "ui/program.h"
#include "ui/session_end.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    quill::SetApplicationIdentity();
    if (const auto exitCode = quill::AnswerInformationOptions(argc, argv))
        return *exitCode;
    QApplication app(argc, argv);
    quill::Program program;
    quill::SessionEnd sessionEnd([&program] { program.window().writeSettings(); },
                                 [&program] { program.window().close(); });
    quill::PaintFirstFrameWithOneHelper(program.window());
    program.window().show();
    return app.exec();
}
