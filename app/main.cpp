#include "app/main_form.h"
#include "dialogs/Unit2.h"
#include "dialogs/Unit3.h"
#include "platform/application.h"
#include "core/number_text.h"

int main(int argc, char* argv[])
{
    TApplication application(argc, argv);
    try {
        SetDecimalSeparatorFromLocale();
        application.CreateForm(Form1);
        application.CreateForm(Form2);
        application.CreateForm(Form3);
        application.Run();
    } catch (const std::exception& error) {
        application.ShowException(error);
    }
    return 0;
}
