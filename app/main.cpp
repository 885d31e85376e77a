/*
 * Program entry: answers or refuses the command line before any application object exists, then
 * creates the application and its three forms and runs it. Any std::exception is shown through the
 * application, and the exit code is 0 afterwards as well.
 */
#include "app/command_line.h"
#include "app/main_form.h"
#include "app/spreadsheet_office.h"
#include "core/number_text.h"
#include "dialogs/Unit2.h"
#include "dialogs/Unit3.h"
#include "platform/application.h"
#include "platform/temp_folders.h"

int main(int argc, char* argv[])
{
    if (const std::optional<int> exitCode = AnswerCommandLine(argc, argv))
        return *exitCode;
    TApplication application(argc, argv);
    try {
        SetDecimalSeparatorFromLocale();
        // This object and the one below stay alive until Run returns and the try block ends.
        const LeftoverCleanUp cleanUp;
        const SpreadsheetOffice office;
        // --unpaced: runs go as fast as they compute, for timing by hand.
        const bool paced = !application.arguments().contains(QStringLiteral("--unpaced"));
        application.CreateForm(Form1, RunOptions{.paced = paced});
        application.CreateForm(Form2);
        application.CreateForm(Form3);
        application.Run();
    } catch (const std::exception& error) {
        application.ShowException(error);
    }
    return 0;
}
